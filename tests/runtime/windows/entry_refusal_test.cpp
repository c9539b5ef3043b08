// Typed text against the entry rules, driven headless: what an entry shows
// of its value, what a typed text leaves in the variable, which texts are
// refused and what the window says about them, and how a refusal holds the
// focus until the entry is corrected, through OK's accept-all pass too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/entry_rules.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

using T = ControlType;

// The variables an entry of the form may stand for.
struct Typed {
    String<20> text{"VAT"};
    String<5> code;
    std::int32_t number = 45;
    std::uint8_t byte = 0;
    std::int32_t date = 0;
    std::int32_t time = 0;
    DecimalField<8, 2> amount;
    std::vector<std::string> seen;   // "Event:label" as the loop hands them on
    bool completed = false;

    void bindTo(Window &w)
    {
        w.bindVariable("LOC:Text", text);
        w.bindVariable("LOC:Code", code);
        w.bindVariable("LOC:Number", number);
        w.bindVariable("LOC:Byte", byte);
        w.bindVariable("LOC:Date", date);
        w.bindVariable("LOC:Time", time);
        w.bindVariable("LOC:Amount", amount);
    }
};

// One entry under test, the one after it, and OK, which runs the pass.
WindowDef entryForm(std::string picture, std::string use, std::uint32_t flags = 0)
{
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = "Entry",
        .controls = {
            {.type = T::Entry, .feq = "?Typed", .picture = std::move(picture), .use = std::move(use), .flags = flags},
            {.type = T::Entry, .feq = "?Next", .picture = "@s20", .use = "LOC:Text"},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        },
    };
}

struct EntryRefusal : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    Typed vars;

    Window &open(WindowDef def)
    {
        drv.start([this, def = std::move(def)] {
            Window w(def);
            vars.bindTo(w);
            w.open();
            while (w.accept()) {
                const Event &e = w.event();
                vars.seen.push_back(std::string(eventName(e.code)) + (e.control ? ":" + w.at(e.control).label : ""));
                if (e.code == event::Accepted && e.control == w.feq("?OK"))
                    w.acceptAll();
                else if (e.code == event::Completed) {
                    vars.completed = true;
                    w.endLoop();
                }
            }
        });
        return drv.window("Entry");
    }
    // The variable the entry stands for, as text.
    std::string stored(Window &w) { return std::string(CLIP(w.contents(w.feq("?Typed")).text())); }
};

struct TypedCase {
    const char *picture;
    const char *use;
    const char *typed;
    const char *stored;   // the variable afterwards; nullptr: refused, the variable as it was
    const char *shows;    // what the entry shows once taken
    const char *said;     // the refusal; "" when taken
};

const std::string kMarch14 = std::to_string(DATE(3, 14, 2025));
const std::string kLeapDay = std::to_string(DATE(2, 29, 2024));

const TypedCase kTypedCases[] = {
    {"@s15", "LOC:Text", "Harbour Joinery", "Harbour Joinery", "Harbour Joinery", ""},
    {"@s15", "LOC:Text", "Harbour Joinery Ltd", nullptr, nullptr, "Enter at most 15 characters"},
    {"@s30", "LOC:Code", "ABCDEF", nullptr, nullptr, "Enter at most 5 characters"},   // the field is smaller
    {"", "LOC:Code", "VAT  ", "VAT", "VAT", ""},
    {"", "LOC:Code", "Harbour", nullptr, nullptr, "Enter at most 5 characters"},
    {"@n_8b", "LOC:Number", "1200", "1200", "1200", ""},
    {"@n_8b", "LOC:Number", "", "0", "", ""},
    {"@n_8b", "LOC:Number", "abc", nullptr, nullptr, "Enter a number"},
    {"@n_8b", "LOC:Number", "123456789", nullptr, nullptr, "Enter at most 8 characters"},
    {"", "LOC:Number", "12abc", nullptr, nullptr, "Enter a number"},
    {"@n3", "LOC:Byte", "300", nullptr, nullptr, "Enter a number from 0 to 255"},
    {"@n-15.2b", "LOC:Amount", "1234.5", "1234.50", "1,234.50", ""},
    {"@n-15.2b", "LOC:Amount", "-12.345", "-12.35", "-12.35", ""},
    {"@n-15.2b", "LOC:Amount", "abc", nullptr, nullptr, "Enter a number"},
    {"@n-15.2b", "LOC:Amount", "10000000000000", nullptr, nullptr, "Enter a number of at most 13 digits before the point"},
    {"@d17b", "LOC:Date", "3/14/2025", kMarch14.c_str(), "03/14/2025", ""},
    // Typed in the picture's form, a date the calendar has not says what is
    // wrong with it; only a text not in the form is told the form.
    {"@d17b", "LOC:Date", "02/30/2025", nullptr, nullptr, "Day 30 does not exist in February 2025"},
    {"@d17b", "LOC:Date", "02/29/2025", nullptr, nullptr, "Day 29 does not exist in February 2025"},
    {"@d17b", "LOC:Date", "2/29/2024", kLeapDay.c_str(), "02/29/2024", ""},
    {"@d17b", "LOC:Date", "13/45/2025", nullptr, nullptr, "Enter a month from 1 to 12"},
    {"@d17b", "LOC:Date", "03/14/1700", nullptr, nullptr, "Enter a year from 1801 to 9999"},
    {"@d17b", "LOC:Date", "03/14", nullptr, nullptr, "Enter a date as mm/dd/yyyy"},
    {"@d17b", "LOC:Date", "3/145/2025", nullptr, nullptr, "Enter a date as mm/dd/yyyy"},
    {"@d6", "LOC:Date", "31/04/2025", nullptr, nullptr, "Day 31 does not exist in April 2025"},
    {"@d4", "LOC:Date", "Smarch 1, 2025", nullptr, nullptr, "Enter a date as month dd, yyyy"},
    {"@t1", "LOC:Time", "25:00", nullptr, nullptr, "Enter a time as hh:mm"},
    {"@t3", "LOC:Time", "13:75pm", nullptr, nullptr, "Enter a time as hh:mm"},
    {"@P###-##-####P", "LOC:Text", "12-34", nullptr, nullptr, "Enter it as ###-##-####"},
};

TEST_F(EntryRefusal, WhatATypedTextLeavesAndWhatIsSaid)
{
    for (const TypedCase &c : kTypedCases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.use + " \"" + c.typed + "\"");
        vars = Typed{};
        Window &w = open(entryForm(c.picture, c.use));
        const int typed = w.feq("?Typed");
        const std::string before = stored(w);
        const int beeps = drv.view().beeps();
        drv.typeAndLeave(w, "?Typed", c.typed);
        EXPECT_EQ(w.refusal(), c.said);
        if (c.stored) {
            EXPECT_EQ(stored(w), c.stored);
            EXPECT_EQ(drv.shows(w, "?Typed"), c.shows);
            EXPECT_EQ(vars.seen.back(), "Accepted:?Typed");
            EXPECT_EQ(drv.view().beeps(), beeps);
        } else {
            EXPECT_EQ(stored(w), before);
            EXPECT_EQ(drv.shows(w, "?Typed"), c.typed) << "kept as typed, for correction";
            EXPECT_EQ(vars.seen.back(), "Rejected:?Typed");
            EXPECT_EQ(w.focus(), typed);
            EXPECT_EQ(w.refused(), typed);
            EXPECT_EQ(drv.view().beeps(), beeps + 1);
        }
        drv.close(w);
    }
}

// A value shows without the padding of its picture, so what is typed after
// a click anywhere in it starts where the text ends; the picture's width,
// or the text field's room where smaller, is the most it takes.
TEST_F(EntryRefusal, AnEntryShowsItsValueWithoutItsPaddingAndTakesItsWidth)
{
    const struct {
        const char *picture;
        const char *use;
        const char *shows;
        int limit;
    } cases[] = {
        {"@s15", "LOC:Text", "VAT", 15},      {"", "LOC:Code", "", 5},         {"@n_8b", "LOC:Number", "45", 8},
        {"@n-15.2b", "LOC:Amount", "", 15},   {"@d17b", "LOC:Date", "", 10},   {"@n3", "LOC:Byte", "0", 3},
        {"", "LOC:Number", "45", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.use);
        vars = Typed{};
        Window &w = open(entryForm(c.picture, c.use));
        EXPECT_EQ(drv.shows(w, "?Typed"), c.shows);
        EXPECT_EQ(entryLimit(w.at(w.feq("?Typed"))), c.limit);
        drv.close(w);
    }
}

// Refused: the focus stays, leaving again is refused again, the text stays
// through a DISPLAY of the whole window, OK's pass stops on it with the same
// words; corrected, the refusal ends and OK completes.
TEST_F(EntryRefusal, ARefusalHoldsTheFocusUntilTheEntryIsCorrected)
{
    Window &w = open(entryForm("@d17b", "LOC:Date"));
    const int date = w.feq("?Typed");
    drv.typeAndLeave(w, "?Typed", "02/30/2025");
    ASSERT_EQ(w.refusal(), "Day 30 does not exist in February 2025");

    drv.focus(w, "?Next");   // the Tab's focus, reaching the next entry first
    EXPECT_EQ(w.focus(), date);
    drv.typeAndLeave(w, "?Typed", "02/30/2025");
    EXPECT_EQ(vars.seen.back(), "Rejected:?Typed") << "left unchanged, refused again";
    EXPECT_EQ(drv.view().beeps(), 2);
    w.display();
    EXPECT_EQ(drv.shows(w, "?Typed"), "02/30/2025");

    vars.seen.clear();
    drv.press(w, "?OK");
    EXPECT_FALSE(vars.completed);
    EXPECT_FALSE(w.inAcceptAll());
    EXPECT_EQ(vars.seen, std::vector<std::string>{"Accepted:?OK"}) << "the pass stopped before handing the date on";
    EXPECT_EQ(w.focus(), date);
    EXPECT_EQ(w.refusal(), "Day 30 does not exist in February 2025");
    EXPECT_EQ(vars.date, 0);

    drv.typeAndLeave(w, "?Typed", "03/14/2025");
    EXPECT_EQ(w.refusal(), "");
    EXPECT_EQ(w.refused(), 0);
    drv.focus(w, "?Next");
    EXPECT_EQ(w.focus(), w.feq("?Next"));
    drv.press(w, "?OK");
    EXPECT_TRUE(vars.completed);
    EXPECT_EQ(vars.date, DATE(3, 14, 2025));
}

// A blank required entry stops the pass with words too; a procedure refuses
// through the same means, and displaying the entry itself ends its refusal.
TEST_F(EntryRefusal, ThePassAndAProcedureRefuseAlike)
{
    Window &w = open(entryForm("@s15", "LOC:Code", attr::Required));
    drv.press(w, "?OK");
    EXPECT_FALSE(vars.completed);
    EXPECT_EQ(w.refusal(), kRequiredMessage);
    EXPECT_EQ(w.focus(), w.feq("?Typed"));

    const int next = w.feq("?Next");
    w.refuse(next, "Enter a longer name");
    EXPECT_EQ(w.refused(), next);
    EXPECT_EQ(w.focus(), next);
    w.display(next);
    EXPECT_EQ(w.refusal(), "");
}

// An OK that a refusal stops says so in a box the user cannot miss, naming
// the field by its prompt (else its status text) and what it takes; a
// refusal as the user leaves a field is told in the status bar alone. A
// procedure's refusal during the pass is told alike.
TEST_F(EntryRefusal, ARefusedOKIsToldInABoxNamingTheField)
{
    const WindowDef form{
        .label = "P1$WINDOW",
        .caption = "Entry",
        .controls = {
            {.type = T::Prompt, .text = "&Start Date:"},
            {.type = T::Entry, .feq = "?Typed", .picture = "@d17b", .use = "LOC:Date"},
            {.type = T::Entry, .feq = "?Code", .picture = "@s5", .use = "LOC:Code", .flags = attr::Required,
             .msg = "Department code"},
            {.type = T::Prompt, .text = "Short &Name:"},
            {.type = T::Entry, .feq = "?Next", .picture = "@s20", .use = "LOC:Text"},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        },
    };
    std::vector<std::string> problems;
    auto script = std::make_shared<ScriptPresenter>([&](const std::string &p) { problems.push_back(p); });
    const std::shared_ptr<DialogPresenter> before = installDialogPresenter(script);
    drv.start([&] {
        Window w(form);
        vars.bindTo(w);
        w.open();
        while (w.accept()) {
            const Event &e = w.event();
            if (e.code == event::Accepted && e.control == w.feq("?OK"))
                w.acceptAll();
            else if (e.code == event::Accepted && e.control == w.feq("?Next") && w.inAcceptAll()
                     && CLIP(vars.text.str()).size() < 3)
                w.refuse(e.control, "Enter three letters or more");
            else if (e.code == event::Completed)
                vars.completed = true;
        }
    });
    Window &w = drv.window("Entry");
    const struct {
        const char *label, *typed;   // typed and left before OK
        const char *box;             // what OK's box says
    } steps[] = {
        {"?Typed", "02/30/2025", "Start Date: Day 30 does not exist in February 2025"},
        {"?Typed", "03/14/2025", "Department code: This entry must be filled in"},
        {"?Code", "ADM", "Short Name: Enter three letters or more"},
    };
    drv.typeAndLeave(w, "?Next", "VA");   // refused only by OK's pass
    for (const auto &s : steps) {
        SCOPED_TRACE(s.box);
        drv.typeAndLeave(w, s.label, s.typed);
        EXPECT_TRUE(script->shown().empty()) << "leaving a field refused says it in the status bar alone";
        script->expectMessage(s.box, button::Ok);
        drv.press(w, "?OK");
        ASSERT_EQ(script->shown().size(), 1u);
        EXPECT_EQ(script->shown().front().message.text, s.box);
        EXPECT_EQ(w.refusal(), std::string(s.box).substr(std::string(s.box).find(": ") + 2));
        EXPECT_FALSE(vars.completed);
        script = std::make_shared<ScriptPresenter>([&](const std::string &p) { problems.push_back(p); });
        installDialogPresenter(script);
    }
    drv.typeAndLeave(w, "?Next", "VAT");
    drv.press(w, "?OK");
    EXPECT_TRUE(vars.completed);
    EXPECT_TRUE(script->shown().empty());
    drv.close(w);
    installDialogPresenter(before);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace tevo
