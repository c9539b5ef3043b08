// The people list of vantry_fixture.h on a logical thread whose loop hands
// every event to HandleMyEvents, with the dialogs and message boxes
// answered by a script: the family's windows are opened by posting the
// popup's events, as a choice in the popup does, and driven headless.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "listenhance/vantry_graph_window.h"
#include "runtime/dialogs/script.h"
#include "runtime/system/beep.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window_view.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {

struct VantryDialogDriver {
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    PeopleList p;

    std::shared_ptr<BeepRecorder> beeps = std::make_shared<BeepRecorder>();

    VantryDialogDriver()
    {
        installDialogPresenter(script);
        installBeeper(beeps);
    }
    ~VantryDialogDriver()
    {
        // Windows left open by a failed test close innermost first.
        if (p.w && p.w->isOpen())
            for (const int thread = p.w->thread(); Window *top = topWindow(thread);)
                drv.close(*top);
        installDialogPresenter(nullptr);
        installBeeper(nullptr);
        EXPECT_EQ(script->problems(), "");
    }
    VantryDialogDriver(const VantryDialogDriver &) = delete;
    VantryDialogDriver &operator=(const VantryDialogDriver &) = delete;

    // The list bound and its design taken as the default; `prepare` runs
    // before the loop (to set the owner's options).
    void open(std::function<void()> prepare = {})
    {
        p.add("Cole", "B", 40, "Oslo");
        p.add("Abel", "C", 30, "Bergen");
        drv.start([this, prepare] {
            p.bind();
            p.v.GetBBSize("People", "LIST", 0);
            if (prepare)
                prepare();
            while (p.w->accept())
                p.v.HandleMyEvents();
            p.v.Kill();
        });
    }
    // A family event posted for the list's column `column`, as the popup
    // shown for a right click on that column posts it.
    void popup(int code, int column)
    {
        p.w->list(p.list())->setLastPress({1, column, 0});
        p.w->post(code);
        drv.settle();
    }
    // A spin turned (or typed into without leaving it) to `text`.
    void spin(Window &w, std::string_view label, std::string text)
    {
        postEvent(w.thread(), userChanged(w.id(), w.feq(label), std::move(text)));
        drv.settle();
    }
    Value list(Prop prop, int column = 0) const { return p.w->prop(p.list(), prop, column); }
    long number(Prop prop, int column = 0) const { return long(list(prop, column).number().toInt64()); }
    // "Graph on" the list's column `column`, as the popup posts it, the
    // columns graphing rows or (2) totals.
    void graphOn(int column, int graphType = 0)
    {
        for (std::size_t k = 1; k <= p.v.SQ->records(); ++k) {
            p.v.SQ->get(k);
            p.v.SQ->buffer().GRAPHTYPE = std::uint8_t(graphType);
            p.v.SQ->put();
        }
        p.v.CurrentCol = column;
        p.w->post(0x42F);
        drv.settle();
    }
    // The graph's window while it is open.
    Window *graph() const
    {
        Window *w = topWindow(p.w->thread());
        return w && w->definition().label == kVantryGraphLabel ? w : nullptr;
    }
    // The owner's graph hook: each row filed under the text of the graphed
    // field, counting rows and adding the age in hundredths to the total;
    // `filed` counts the calls.
    void fileRowsByField(int *filed = nullptr)
    {
        p.v.fileForGraph = [this, filed](std::int16_t field, std::string &) {
            if (filed)
                ++*filed;
            const PersonRow &row = p.rows.buffer();
            VantryGraphQueue &q = *p.v.QSel;
            q.buffer().NAME = std::string(trimBoth(fieldAt(p.rows.layout(), &p.rows.buffer(), field - 1).text()));
            if (q.getByKey("NAME")) {
                ++q.buffer().COUNT;
                q.buffer().TOTAL = q.buffer().TOTAL.value() + Decimal::divide(row.AGE, 100, 2);
                q.put();
                return;
            }
            q.buffer().COUNT = 1;
            q.buffer().TOTAL = Decimal::divide(row.AGE, 100, 2);
            q.add("NAME");
        };
    }
};

struct VantryDialogs : ::testing::Test, VantryDialogDriver {};

} // namespace tevo::testing
