// The runtime's per-window event registration, text dropped on a list and
// the queued key press, driven headless: a callback answering 0 lets the
// event go on and anything else takes it, a callback running a loop of its
// own window is not entered again and leaves the outer event current, a list
// takes dropped text only while it accepts text, and a queued Tab lands where
// the focus is when the loop takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/values/queue.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

WindowDef registrationDef()
{
    using T = ControlType;
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = "Registered",
        .controls = {
            {.type = T::List, .feq = "?Rows", .from = "Queue:Rows", .alerts = {key::Insert, key::Delete}},
            {.type = T::Entry, .feq = "?Name", .picture = "@s20", .use = "LOC:Name"},
            {.type = T::Button, .feq = "?OK", .text = "&OK"},
            {.type = T::Button, .feq = "?Close", .text = "&Close"},
        },
    };
}

struct RegRow {
    String<20> name;
};

// What the loop handed on, as "Name:label key text".
std::string seenAs(Window &w)
{
    const Event &e = w.event();
    std::string s = eventName(e.code);
    if (e.control)
        s += ":" + w.at(e.control).label;
    if (e.key)
        s += " " + std::to_string(e.key);
    if (!e.text.empty())
        s += " " + e.text;
    return s;
}

struct WindowEvents : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::vector<std::string> handed;      // what the loop saw
    std::vector<std::string> called;      // what the callbacks saw
    String<20> name;

    // The window on a thread of its own; setup registers before the loop.
    Window &start(std::function<void(Window &)> setup)
    {
        drv.start([this, setup] {
            Queue rows(layoutOf<RegRow>("Queue:Rows", "", {field("NAME", &RegRow::name)}));
            Window w(registrationDef());
            w.bindQueue("?Rows", rows);
            w.bindVariable("LOC:Name", name);
            w.open();
            setup(w);
            while (w.accept()) {
                if (w.event().code == event::OpenWindow)
                    continue;
                handed.push_back(seenAs(w));
                if (w.event().code == event::Accepted && w.field() == w.feq("?Close"))
                    break;
            }
        });
        return drv.window("Registered");
    }
};

TEST_F(WindowEvents, ACallbackAnsweringZeroLetsTheEventGoOnAnyOtherAnswerTakesIt)
{
    int answer = 0;
    Window &w = start([&](Window &win) {
        win.registerEvent(event::AlertKey, win.feq("?Rows"), [&] {
            called.push_back("first " + seenAs(win));
            return answer;
        });
        win.registerEvent(event::AlertKey, 0, [&] {
            called.push_back("any " + seenAs(win));
            return 0;
        });
    });
    drv.key(w, "?Rows", key::Insert);
    answer = 1;
    drv.key(w, "?Rows", key::Delete);
    EXPECT_EQ(called, (std::vector<std::string>{"first AlertKey:?Rows 45", "any AlertKey:?Rows 45",
                                                "first AlertKey:?Rows 46"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"AlertKey:?Rows 45"}));
    drv.press(w, "?Close");
}

TEST_F(WindowEvents, AnUnregisteredCallbackIsNoLongerCalledAndOtherControlsAndEventsNeverReachOne)
{
    int registration = 0;
    Window &w = start([&](Window &win) {
        registration = win.registerEvent(event::Accepted, win.feq("?OK"), [&] {
            called.push_back("ok");
            return 1;
        });
    });
    drv.press(w, "?OK");
    drv.key(w, "?Rows", key::Insert);
    w.unregisterEvent(registration);
    drv.press(w, "?OK");
    EXPECT_EQ(called, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"AlertKey:?Rows 45", "Accepted:?OK"}));
    drv.press(w, "?Close");
}

// A callback that runs a loop of the same window (an edit in place) sees the
// events that loop takes only through that loop, and the event it was called
// for is current again when it returns.
TEST_F(WindowEvents, ACallbackRunningANestedLoopIsNotEnteredAgainAndTheOuterEventStaysCurrent)
{
    std::vector<std::string> nested;
    Window &w = start([&](Window &win) {
        win.registerEvent(event::AlertKey, 0, [&] {
            called.push_back("outer " + seenAs(win));
            while (win.accept()) {
                nested.push_back(seenAs(win));
                if (win.event().code == event::Accepted && win.field() == win.feq("?OK"))
                    break;
            }
            return 0;
        });
    });
    drv.key(w, "?Rows", key::Insert);
    drv.key(w, "?Rows", key::Delete);   // inside the nested loop: not the callback's again
    drv.press(w, "?OK");
    EXPECT_EQ(called, (std::vector<std::string>{"outer AlertKey:?Rows 45"}));
    EXPECT_EQ(nested, (std::vector<std::string>{"AlertKey:?Rows 46", "Accepted:?OK"}));
    EXPECT_EQ(handed, (std::vector<std::string>{"AlertKey:?Rows 45"}));
    drv.press(w, "?Close");
}

TEST_F(WindowEvents, TextDroppedOnAListReachesTheLoopOnlyWhileTheListAcceptsText)
{
    Window &w = start([](Window &) {});
    drv.drop(w, "?Rows", "Name;Smith");
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(w.prop(w.feq("?Rows"), Prop::DropText).text(), "0");
    ASSERT_TRUE(w.setProp(w.feq("?Rows"), "DropText", 1));
    drv.drop(w, "?Rows", "Name;Smith");
    ASSERT_TRUE(w.setProp(w.feq("?Rows"), Prop::DropText, 0));
    drv.drop(w, "?Rows", "Name;Jones");
    EXPECT_EQ(handed, (std::vector<std::string>{"Drop:?Rows Name;Smith"}));
    drv.press(w, "?Close");
}

// The key is resolved when the loop takes it: after what was queued before
// it, where the focus is then; a key not alerted there goes nowhere.
TEST_F(WindowEvents, AQueuedKeyReachesTheLoopAsTheAlertOfTheControlFocusedWhenItIsTaken)
{
    Window &w = start([](Window &) {});
    const int rows = w.feq("?Rows"), entry = w.feq("?Name");
    w.at(entry).alerts.push_back(key::Tab);
    w.select(rows);
    w.pressKey(key::Tab);        // the list does not alert Tab
    drv.settle();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(w.focus(), rows);

    w.post(event::User + 1);
    w.pressKey(key::Tab);        // queued behind the private event
    w.select(entry);             // where the focus is when it is taken
    w.pressKey(key::Insert);     // alerted on the list only
    drv.settle();
    EXPECT_EQ(handed, (std::vector<std::string>{"Event 0x401", "AlertKey:?Name 9"}));
    EXPECT_EQ(w.focus(), entry);
    drv.press(w, "?Close");
}

} // namespace
} // namespace tevo
