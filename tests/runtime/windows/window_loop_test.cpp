// The event loop of windows on logical threads, driven headless: events of
// the window beneath wait while a window of the same thread is open over it,
// private events, refusing a close, the accept-all pass with its required
// stop, the touched rule, typed text a picture refuses, popup menus,
// timers, a list scrolled sideways, and a program closing with nested
// windows open.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/threads/threads.h"

#include "runtime/values/fixedstring.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

using T = ControlType;

// The caption is the one thing a caller varies, because drv.window and drv.isOpen look windows up
// by it; windows open at the same time need different ones. A test that needs nothing but a loop
// may leave the LOC: names unbound.
WindowDef plainDef(std::string caption)
{
    // The MouseRight alert is what lets drv.key send that key; Insert is not listed, and the popup
    // test expects it to throw. ?Code is the one Required entry, so it alone can halt the
    // accept-all pass by being blank, and the order of the entries here is the order in which the
    // pass accepts them.
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = std::move(caption),
        .alerts = {key::MouseRight},
        .controls = {
            {.type = T::Entry, .feq = "?Code", .picture = "@s6", .use = "LOC:Code", .flags = attr::Required},
            {.type = T::Entry, .feq = "?Qty", .picture = "@n5", .use = "LOC:Qty"},
            {.type = T::Entry, .feq = "?Note", .picture = "@s20", .use = "LOC:Note"},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
            {.type = T::Button, .feq = "?Close", .text = "&Close"},
        },
    };
}

// A window's events as "Name" or "Name:label", with a few reactions that
// the tests below ask for.
struct Recorder {
    // Grows in the order the loop hands events out. A test clears it before an action to see just
    // what that action causes.
    std::vector<std::string> seen;
    // The three variables are bound to the window, which writes to them directly, so a Recorder
    // has to outlive the window and its loop. They can still be read once the window is gone.
    String<6> code;
    std::int32_t qty = 0;
    String<20> note;
    int stopOn = 0;          // a control whose Accepted in the pass stops it
    // Starts at -1 to keep "no popup asked yet" apart from 0, the answer when nothing was chosen.
    int popupAnswer = -1;

    // Called before open, so that the window opens showing what the variables hold, such as a qty
    // of 5 set by the test.
    void bindTo(Window &w)
    {
        w.bindVariable("LOC:Code", code);
        w.bindVariable("LOC:Qty", qty);
        w.bindVariable("LOC:Note", note);
    }
    // An event without a control is logged by its bare name, one with a control as in
    // "Accepted:?Qty". Private events have no name and come out as hex: User + 1 gives "Event
    // 0x401".
    void note_(Window &w)
    {
        const Event &e = w.event();
        std::string s = eventName(e.code);
        if (e.control)
            s += ":" + w.at(e.control).label;
        seen.push_back(s);
    }
    // Runs w's loop until it ends.
    void run(Window &w)
    {
        // Each event is logged before the reaction to it, so whatever a reaction causes comes
        // later in seen. ?OK starts the pass, whose Accepted events come back through this same
        // loop until Completed ends it. ?Close only posts CloseWindow, so that event is logged too
        // before the loop ends.
        while (w.accept()) {
            note_(w);
            // The order of the branches matters: ?OK and ?Close are taken before stopOn is looked
            // at, so stopOn works for the entries only. The inAcceptAll test keeps an entry's
            // ordinary Accepted, as from typing into it, from being treated as a stop; a stopOn of
            // 0 matches no control.
            const Event &e = w.event();
            if (e.code == event::Accepted && e.control == w.feq("?OK"))
                w.acceptAll();
            else if (e.code == event::Accepted && e.control == w.feq("?Close"))
                w.post(event::CloseWindow);
            else if (e.code == event::Accepted && w.inAcceptAll() && e.control == stopOn)
                w.stopAcceptAll(stopOn);
            else if (e.code == event::Completed)
                w.endLoop();
            else if (e.code == event::AlertKey && e.key == key::MouseRight)
                popupAnswer = w.popup("Escape|-|Key Sequence|File Sequence");
        }
    }
};

struct Loop : ::testing::Test {
    // The order of these members is needed: the scheduler is built with the clock's address and
    // the driver with the scheduler, and they are destroyed in reverse.
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};

    // A "Form" window whose loop r runs on a thread of its own.
    Window &startForm(Recorder &r)
    {
        // The thread keeps a reference to r after this method has returned, so the caller's
        // Recorder must live as long as the loop. When start returns, the thread has already
        // opened its window and is waiting in accept, which is why the window can be looked up
        // right after.
        drv.start([&r] {
            Window w(plainDef("Form"));
            r.bindTo(w);
            w.open();
            r.run(w);
        });
        // This refers to a local of the thread's function and dangles as soon as the loop ends. A
        // test that needs the id afterwards has to read it before the action that closes the
        // window.
        return drv.window("Form");
    }
};

// Two loops nest on one logical thread: the handler of User + 1 in the outer loop opens the second
// window and runs its loop to the end, and the outer accept is not called again until that
// returns.
TEST_F(Loop, EventsOfTheWindowBeneathWaitUntilTheWindowOverItCloses)
{
    Recorder outer, inner;
    int outerId = 0, innerId = 0;
    const int thread = drv.start([&] {
        Window a(plainDef("Outer"));
        outer.bindTo(a);
        a.open();
        // The ids are copied out because events are addressed by id, and because waitClosed is
        // asked about the inner window after its object is gone.
        outerId = a.id();
        while (a.accept()) {
            outer.note_(a);
            // Leaves the loop directly, without a CloseWindow event; the window then goes out of
            // scope and the thread's function returns.
            if (a.event().code == event::Accepted && a.field() == a.feq("?Close"))
                break;
            if (a.event().code == event::User + 1) {
                Window b(plainDef("Inner"));
                inner.bindTo(b);
                b.open();
                innerId = b.id();
                inner.run(b);
            }
        }
    });
    ASSERT_TRUE(postEvent(thread, Event{.code = event::User + 1, .window = outerId}));
    drv.settle();
    ASSERT_TRUE(drv.isOpen("Inner"));
    // Stays valid while the outer loop runs, that is up to the press of ?Close near the end;
    // nothing may use it after that.
    Window &a = drv.window("Outer");
    EXPECT_TRUE(a.blocked());
    EXPECT_FALSE(drv.window("Inner").blocked());
    EXPECT_THROW(drv.press(a, "?Close"), std::logic_error);   // a user cannot reach it

    // For the window beneath, addressed; for the running loop, unaddressed.
    postEvent(thread, Event{.code = event::User + 2, .window = outerId});
    // Names no window, so the loop now running gets it: 0x403 turns up in the inner log, while
    // 0x402, posted earlier but addressed to the outer window, has to wait.
    POST(event::User + 3, 0, thread);
    drv.settle();
    // Just the opening and the event that opened the inner window; 0x402 is still held back. Once
    // the inner window has closed, the same log gains 0x402, so it was delayed and not lost.
    EXPECT_EQ(outer.seen, (std::vector<std::string>{"OpenWindow", "Event 0x401"}));
    drv.close(drv.window("Inner"));
    EXPECT_TRUE(drv.waitClosed(innerId));
    EXPECT_EQ(inner.seen, (std::vector<std::string>{"OpenWindow", "Event 0x403", "CloseWindow"}));
    EXPECT_EQ(outer.seen, (std::vector<std::string>{"OpenWindow", "Event 0x401", "Event 0x402"}));
    EXPECT_FALSE(a.blocked());
    drv.press(a, "?Close");
    EXPECT_EQ(sched.liveThreads(), 0u);
}

TEST_F(Loop, ACloseRefusedOnceKeepsTheWindowAPostedEventComesAfterTheCurrentOneAStaleAnswerNever)
{
    std::vector<std::string> seen;
    drv.start([&] {
        Window w(plainDef("Refuser"));
        w.open();
        int closes = 0;
        while (w.accept()) {
            seen.push_back(eventName(w.event().code));
            if (w.event().code == event::OpenWindow) {
                // Posting from inside a handler queues the event. "posted" is therefore logged
                // before "Event 0x407", which arrives at a later accept.
                w.post(event::User + 7);
                seen.push_back("posted");
            }
            // The count goes up on CloseWindow events only, as && skips it for others. The first
            // close is refused while its event is being handled; the second is left alone, so the
            // next accept ends the loop.
            if (w.event().code == event::CloseWindow && ++closes == 1)
                w.keepOpen();
        }
        seen.push_back("ended");
    });
    // An answer whose caller no longer waits never reaches the loop.
    postEvent(drv.window("Refuser").thread(), Event{.code = event::PopupChosen, .key = 1, .parameter = 99});
    drv.close(drv.window("Refuser"));
    EXPECT_TRUE(drv.isOpen("Refuser"));
    drv.close(drv.window("Refuser"));
    EXPECT_FALSE(drv.isOpen("Refuser"));
    // Comparing the whole log also shows that the PopupChosen event never came through, since it
    // would stand among these entries.
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "posted", "Event 0x407", "CloseWindow", "CloseWindow",
                                              "ended"}));
}

TEST_F(Loop, AcceptAllPassStopsOnABlankRequiredFieldWithTheFocusOnIt)
{
    Recorder r;
    Window &w = startForm(r);
    // Fills ?Qty and leaves ?Code blank, so that the pass has a required field to stop on. The
    // events so far are then cleared from the log.
    drv.type(w, "?Qty", "12");
    r.seen.clear();
    drv.press(w, "?OK");
    // The pass halts at ?Code before an Accepted is sent for it, so neither the later entries nor
    // Completed appear.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"Accepted:?OK"}));
    EXPECT_EQ(w.focus(), w.feq("?Code"));
    EXPECT_FALSE(w.inAcceptAll());

    // A handler stops the pass at its own control.
    drv.type(w, "?Code", "A1");
    r.stopOn = w.feq("?Qty");
    r.seen.clear();
    drv.press(w, "?OK");
    // ?Code is filled now and passes; ?Qty is accepted and its handler stops the pass there, so
    // ?Note and Completed do not follow.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"Accepted:?OK", "Accepted:?Code", "Accepted:?Qty"}));
    EXPECT_EQ(w.focus(), w.feq("?Qty"));

    r.stopOn = 0;
    r.seen.clear();
    // Read now because this press completes the pass, which ends the loop and destroys the window
    // that w refers to.
    const int id = w.id();
    drv.press(w, "?OK");
    // The pass accepts the three entries in order and no button: an Accepted for ?Close would have
    // been logged here.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"Accepted:?OK", "Accepted:?Code", "Accepted:?Qty",
                                                "Accepted:?Note", "Completed"}));
    EXPECT_TRUE(drv.waitClosed(id));
    EXPECT_EQ(r.code.str(), "A1");
    EXPECT_EQ(r.qty, 12);
}

TEST_F(Loop, LeavingAnUnchangedEntryAcceptsItOnlyWhenTouched)
{
    Recorder r;
    Window &w = startForm(r);
    drv.typeAndLeave(w, "?Note", "first");
    drv.typeAndLeave(w, "?Note", "first");     // unchanged
    EXPECT_EQ(r.seen, (std::vector<std::string>{"OpenWindow", "Accepted:?Note"}));
    // This property is the touched mark. With it set, the next leave is accepted although the text
    // is still "first"; that leave uses the mark up, so the one after it adds nothing to the log.
    ASSERT_TRUE(w.setPropNumber(w.feq("?Note"), 0x7C9B, 1));
    drv.typeAndLeave(w, "?Note", "first");
    drv.typeAndLeave(w, "?Note", "first");     // the mark counts once
    EXPECT_EQ(r.seen, (std::vector<std::string>{"OpenWindow", "Accepted:?Note", "Accepted:?Note"}));
}

TEST_F(Loop, TextThePictureCannotReadIsRejectedAndTheVariableKept)
{
    Recorder r;
    // Set before the window opens and different from the default 0, so that a variable kept can be
    // told from one reset.
    r.qty = 5;
    Window &w = startForm(r);
    // Puts the focus on another entry first, so that finding it on ?Qty afterwards is not simply
    // how the test began.
    drv.focus(w, "?Note");
    drv.type(w, "?Qty", "ten");
    EXPECT_EQ(r.seen.back(), "Rejected:?Qty");
    EXPECT_EQ(r.qty, 5);
    // The refused text stays on the screen for the user to correct while the variable keeps 5, so
    // the two differ until a readable text is entered.
    EXPECT_EQ(drv.shows(w, "?Qty"), "ten");
    EXPECT_EQ(w.focus(), w.feq("?Qty"));
    EXPECT_EQ(drv.view().beeps(), 1);
    EXPECT_EQ(w.refusal(), "Enter a number");
    drv.type(w, "?Qty", "42");
    EXPECT_EQ(r.qty, 42);
    EXPECT_EQ(drv.shows(w, "?Qty"), "42");
    EXPECT_EQ(w.refusal(), "");
}

// Text the view hands over that the user did not edit (on its way while a
// lookup the focus left for set the variable, say) never overrides the
// variable; edited text is taken as ever.
TEST_F(Loop, TextTheUserDidNotEditNeverOverridesTheVariable)
{
    Recorder r;
    r.qty = 5;
    Window &w = startForm(r);
    const int qty = w.feq("?Qty");
    // The text from before the lookup, showing 5. It plays the stale text that the view hands over
    // once the variable is already 7.
    const std::string before = drv.shows(w, "?Qty");
    r.qty = 7;   // as the lookup sets it and shows it
    w.display(qty);
    // The final false says the user did not edit the text. If either event were taken at its word,
    // qty would fall back to 5.
    postEvent(w.thread(), userLeft(w.id(), qty, before, false));
    postEvent(w.thread(), userTyped(w.id(), qty, before, false));
    drv.settle();
    EXPECT_EQ(r.qty, 7);
    EXPECT_EQ(drv.shows(w, "?Qty"), "7");
    // The typed event still gives the procedure its Accepted; it is just the stale text that is
    // left out.
    EXPECT_EQ(r.seen.back(), "Accepted:?Qty");
    // Without the last argument the text counts as edited, so this "9" does replace the 7.
    postEvent(w.thread(), userTyped(w.id(), qty, "9"));
    drv.settle();
    EXPECT_EQ(r.qty, 9);
}

TEST_F(Loop, PopupMenuIsAnsweredThroughTheViewWhileOtherThreadsRun)
{
    Recorder r;
    Window &w = startForm(r);
    // Scripts a single answer, so the second right click finds none left and popup returns 0,
    // replacing the 2 of the first.
    drv.view().answerPopups({2});
    drv.key(w, "", key::MouseRight);
    EXPECT_EQ(r.popupAnswer, 2);
    EXPECT_EQ(drv.view().lastPopup(), (std::vector<std::string>{"Escape", "-", "Key Sequence", "File Sequence"}));
    drv.key(w, "", key::MouseRight);      // no script left: nothing chosen
    EXPECT_EQ(r.popupAnswer, 0);
    EXPECT_THROW(drv.key(w, "", key::Insert), std::logic_error);   // not alerted
}

TEST_F(Loop, ASpinTurnedIsANewSelectionThatTheVariableFollows)
{
    std::int32_t copies = 1;
    std::vector<std::string> seen;
    drv.start([&] {
        Window w(WindowDef{.label = "P1$WINDOW", .caption = "Copies",
                           .controls = {{.type = T::Spin, .feq = "?Copies", .picture = "@n3", .use = "LOC:Copies",
                                         .low = 1, .high = 99}}});
        w.bindVariable("LOC:Copies", copies);
        w.open();
        // Logs the variable as it stands while the event is handled, which shows that it is
        // already updated when NewSelection arrives.
        while (w.accept())
            seen.push_back(eventName(w.event().code) + " " + std::to_string(copies));
    });
    Window &w = drv.window("Copies");
    // Both turns are queued before the loop runs. Each is still handled with its own value, giving
    // 2 and then 3 rather than 3 twice.
    postEvent(w.thread(), userChanged(w.id(), w.feq("?Copies"), "2"));
    postEvent(w.thread(), userChanged(w.id(), w.feq("?Copies"), "3"));
    drv.settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow 1", "NewSelection 2", "NewSelection 3"}));
    EXPECT_EQ(drv.shows(w, "?Copies"), "3");
}

TEST_F(Loop, TimerEventsComeUntilStopped)
{
    int ticks = 0;
    drv.start([&] {
        Window w(plainDef("Clock"));
        w.open();
        w.setProp(0, Prop::Timer, 10);
        // The third tick stops the timer from within its own handler. The clock is moved on by
        // five seconds later, and a timer still running would push ticks past 3.
        while (w.accept())
            if (w.event().code == event::Timer && ++ticks == 3)
                w.setTimer(0);
    });
    EXPECT_TRUE(drv.waitUntil([&] { return ticks == 3; }));
    clock.advance(std::chrono::seconds(5));
    drv.settle();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(drv.window("Clock").prop(0, "Timer").text(), "0");
}

TEST_F(Loop, AWindowItsThreadLeftOpenIsClosedWhenTheThreadEnds)
{
    struct Closes : WindowView {
        int count = 0;
        void closed(Window &) override { ++count; }
    } view;
    // The view is a local of this test, so the former one must be put back before the test returns
    // or the global pointer would dangle.
    WindowView *before = setWindowView(&view);
    // Held outside the thread's function so that the object survives its return. A Window local to
    // the lambda would be destroyed there, and the test could not tell who closed it.
    auto leaked = std::make_unique<Window>(plainDef("Leaked"));
    drv.start([&] { leaked->open(); });
    EXPECT_EQ(sched.liveThreads(), 0u);
    EXPECT_EQ(findWindow("Leaked"), nullptr);
    EXPECT_FALSE(leaked->isOpen());
    EXPECT_EQ(view.count, 1);
    setWindowView(before);
}

TEST_F(Loop, ClosingTheProgramEndsNestedWindowsInnermostFirst)
{
    std::vector<std::string> ended;
    // Each thread nests one window in another, which makes four. The lambda copies i because the
    // thread goes on using it after the loop variable has changed.
    for (int i = 0; i < 2; ++i)
        drv.start([&, i] {
            Window a(plainDef("Outer" + std::to_string(i)));
            a.open();
            while (a.accept())
                if (a.event().code == event::OpenWindow) {
                    Window b(plainDef("Inner" + std::to_string(i)));
                    b.open();
                    while (b.accept()) {
                    }
                    // Runs while the outer handler is still active, so the outer loop cannot end
                    // before the inner one has.
                    ended.push_back("Inner" + std::to_string(i));
                }
            ended.push_back("Outer" + std::to_string(i));
        });
    ASSERT_EQ(openWindows().size(), 4u);
    sched.requestClose();
    EXPECT_TRUE(sched.run());
    ASSERT_EQ(ended.size(), 4u);
    // Gives a name's position in the log, or the log's size if it is absent, so the size is
    // checked first. Order is compared within each thread only; how the two threads interleave is
    // left open.
    const auto at = [&](const char *name) { return std::find(ended.begin(), ended.end(), name) - ended.begin(); };
    EXPECT_LT(at("Inner0"), at("Outer0"));
    EXPECT_LT(at("Inner1"), at("Outer1"));
    EXPECT_TRUE(openWindows().empty());
}

// A list scrolled sideways by the user: its model's first column shown
// moves, the fixed first column keeps its place and the third takes the
// second's; the procedure hears nothing, and a column the list has not
// changes nothing.
TEST_F(Loop, AListScrolledSidewaysMovesItsColumnsButNotItsFixedOne)
{
    std::vector<std::string> seen;
    drv.start([&] {
        Window w(WindowDef{.label = "P1$WINDOW", .caption = "Columns",
                           .controls = {{.type = T::List, .feq = "?List", .at = {0, 0, 100, 60},
                                         .format = "40LF~A~40L~B~40L~C~"}}});
        w.open();
        while (w.accept())
            seen.push_back(eventName(w.event().code));
    });
    Window &w = drv.window("Columns");
    // The model belongs to the window and is read live: the same reference shows the new scroll
    // position after each scroll.
    const ListModel &list = *w.list(w.feq("?List"));
    const int first = drv.headerCell(w, "?List", 1).first;
    const int second = drv.headerCell(w, "?List", 2).first;

    // The argument is the first column to show after the fixed one. At 3 the second column is
    // scrolled out, and the third starts where the second did.
    drv.scrollSideways(w, "?List", 3);
    EXPECT_EQ(list.hScrollPos(), 3);
    EXPECT_EQ(drv.headerCell(w, "?List", 1).first, first) << "the fixed column stays";
    EXPECT_EQ(drv.headerCell(w, "?List", 3).first, second) << "the third in the second's place";
    drv.scrollSideways(w, "?List", 4);
    EXPECT_EQ(list.hScrollPos(), 3) << "no fourth column";
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow"}));
}

} // namespace
} // namespace tevo
