// Every window definition the program registers, opened under the Qt view
// (offscreen) and checked as drawn, page by page (runtime/support/
// window_check.h): each control inside its window, not covered, its text
// whole in the font it stands for, no raw "&" or key name shown, and Tab
// reaching every control that takes input. The few deliberate exceptions
// are listed with their reasons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include <string>
#include <vector>

#include "dictionary/pick_list.h"
#include "dictionary/records_ledger.h"
#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/support/window_check.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {
namespace {

using testing::DrawnFault;

// A fault the check may find and the reason it stands. Module and label of
// the definition, the control ("" any), the fault's kind.
struct Exception {
    const char *module;
    const char *label;
    const char *control;
    const char *what;
    const char *reason;
};

// None today: every registered window passes.
const std::vector<Exception> kExceptions = {};

bool excepted(const std::string &module, const std::string &label, const DrawnFault &f)
{
    for (const Exception &e : kExceptions)
        if (equalsNoCase(e.module, module) && equalsNoCase(e.label, label)
            && (!*e.control || equalsNoCase(e.control, f.control)) && f.what == e.what)
            return true;
    return false;
}

class EveryWindow : public testing::QtViewFixture {
protected:
    // The definition opened on a logical thread of its own, checked on
    // every page, closed; the faults, or what stopped it opening.
    std::vector<DrawnFault> check(const WindowDef &def)
    {
        Window *open = nullptr;
        bool ended = false;
        std::string failed;
        START([&] {
            try {
                Window w(def);
                w.open();
                open = &w;
                while (w.accept()) {
                }
            } catch (const std::exception &e) {
                failed = e.what();
            }
            open = nullptr;
            ended = true;
        });
        settle();
        std::vector<DrawnFault> faults;
        if (!open)
            return {{"window", "did not open", failed}};
        if (QtWindow *win = view_.window(open->id()))
            faults = testing::checkEveryPage(*win, [this] { settle(); });
        else
            faults.push_back({"window", "not on screen", {}});
        if (open)
            open->post(event::CloseWindow);
        for (int i = 0; i < 20 && !ended; ++i)
            settle();
        if (!ended)
            faults.push_back({"window", "did not close", {}});
        return faults;
    }
};

TEST_F(EveryWindow, IsDrawnWholeAndReachableByTab)
{
    // Measured in the faces the windows stand for, not a fallback.
    ASSERT_EQ(QFontInfo(qtFont(resolveFont({}, defaultWindowFont()))).family(), "Liberation Sans");
    const std::vector<RegisteredWindowDef> defs = registeredWindowDefs();
    ASSERT_GT(defs.size(), 50u) << "the libraries' definitions are registered";
    std::string report;
    int faults = 0;
    for (const RegisteredWindowDef &d : defs) {
        for (const DrawnFault &f : check(*d.def)) {
            if (excepted(d.module, d.def->label, f))
                continue;
            ++faults;
            report += "\n  " + d.module + " " + d.def->label + " \"" + d.def->caption + "\": " + testing::faultText(f);
        }
    }
    EXPECT_EQ(faults, 0) << report;
}

// The neighbouring ledgers' pick lists are made from a row of data when
// called, not registered: their shape is checked with a tab and without.
TEST_F(EveryWindow, PickListsMadeWhenCalledAreDrawnWholeToo)
{
    constexpr PickColumn columns[] = {{"DEP:CODE", "Code", 24, "s3"}, {"DEP:NAME", "Name", 120, "s30"}};
    for (const char *tab : {"", "By Name"}) {
        const PickListSpec spec{.procedure = "SelectDepartment",
                                .caption = "Select a Department",
                                .file = FileId::Dept,
                                .key = DeptRecord::NameKey,
                                .locatorField = "DEP:NAME",
                                .columns = columns,
                                .tab = tab};
        std::string report;
        for (const DrawnFault &f : check(pickListWindow(spec)))
            report += "\n  " + testing::faultText(f);
        EXPECT_TRUE(report.empty()) << "tab \"" << tab << "\":" << report;
    }
}

} // namespace
} // namespace tevo
