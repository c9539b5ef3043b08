// MDI synchronisation with two logical threads opening windows at once
// under a manual clock: what TakeEvent answers for each window's events in
// order, the second thread waiting in its constructor until the first's
// window is active, the first gain-focus passing and later focus changes
// taking the section again, the deferred close, a minimised window opening
// without being made active, and destruction releasing only what the
// object holds. Repeated, since the threads interleave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/windowmanager.h"
#include "runtime/threads/threads.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/headless.h"
#include "windowaddons/mdi_synchronization.h"

namespace tevo::testing {
namespace {

const WindowDefRegistration mdiSyncDef("tevotest$addons_mdisync", {
    .label = "P1$CHILD",
    .caption = "Child",
    .at = {0, 0, 120, 60},
    .controls = {{.type = ControlType::Button, .feq = "?Close", .text = "Close"}},
});

// What each window's loop saw, one line per event: who, the event, and
// what TakeEvent answered; the shared log puts both threads in one order.
struct MdiSyncRun {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::vector<std::string> log;
    int done = 0;

    static std::string name(const Event &e)
    {
        if (e.code == event::Notify)
            return "notify " + LongToHex(e.notifyCode).substr(5);
        return eventName(e.code);
    }
    void child(const std::string &who, bool minimised = false)
    {
        MDISynchronization sync;
        log.push_back(who + " constructed");
        Window w(windowDef("tevotest$addons_mdisync", "P1$CHILD"), who);
        w.open();
        if (minimised)
            w.setProp(0, Prop::Iconize, 1);
        while (w.accept()) {
            const Event &e = w.event();
            const int taken = sync.TakeEvent();
            if (e.code == event::OpenWindow || e.code == event::Notify || e.code == event::GainFocus ||
                e.code == event::CloseWindow)
                log.push_back(who + " " + name(e) + " " + std::to_string(taken) +
                              (sync.Locked ? " locked" : ""));
            if (!taken && e.code == event::Accepted)
                POST(event::CloseWindow);
        }
        log.push_back(who + " closed");
        ++done;
    }
    std::vector<std::string> of(const std::string &who) const
    {
        std::vector<std::string> mine;
        for (const std::string &line : log)
            if (line.starts_with(who + " "))
                mine.push_back(line.substr(who.size() + 1));
        return mine;
    }
    std::size_t at(const std::string &line) const
    {
        return std::size_t(std::find(log.begin(), log.end(), line) - log.begin());
    }
};

TEST(MdiSynchronization, TwoThreadsOpeningAtOnceTakeTurnsAndEachWindowSeesItsEventsInOrder)
{
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        MdiSyncRun run;
        START([&] { run.child("A"); });
        START([&] { run.child("B"); });
        run.drv.settle();
        const std::vector<std::string> opening = {
            "constructed",
            "OpenWindow 1 locked",          // swallowed; notifies itself
            "notify 203 1 locked",          // not yet active: made active, notified again
            "notify 203 0",                 // active: released, open-window posted again
            "OpenWindow 0",                 // the window's own open handling
        };
        EXPECT_EQ(run.of("A"), opening);
        EXPECT_EQ(run.of("B"), opening);
        // B's constructor waited until A's window was active and released.
        EXPECT_LT(run.at("A notify 203 0"), run.at("B constructed"));
        EXPECT_EQ(MDISynchronization::Section().depth(), 0);

        Window &a = run.drv.window("A");
        Window &b = run.drv.window("B");
        // The first gain-focus after creation passes; a later one (B being
        // the active window now) takes the section again, makes A active,
        // and passes once A is.
        for (int i = 0; i < 2; ++i)
            postEvent(a.thread(), Event{.code = event::GainFocus, .window = a.id()});
        run.drv.settle();
        const std::vector<std::string> ofA = run.of("A");
        ASSERT_EQ(ofA.size(), 10u) << ::testing::PrintToString(run.log);
        const std::vector<std::string> focus(ofA.begin() + 5, ofA.end());
        EXPECT_EQ(focus, (std::vector<std::string>{"GainFocus 0", "GainFocus 1 locked", "notify 206 1 locked",
                                                   "notify 206 1", "GainFocus 0"}));
        EXPECT_EQ(MDISynchronization::Section().depth(), 0);

        // The close is deferred by one round and then handled; afterwards
        // everything passes.
        run.drv.press(b, "?Close");
        const std::vector<std::string> ofB = run.of("B");
        ASSERT_GE(ofB.size(), 5u);
        const std::vector<std::string> closing(ofB.begin() + 5, ofB.end());
        EXPECT_EQ(closing, (std::vector<std::string>{"CloseWindow 1", "notify 201 1", "CloseWindow 0", "closed"}));
        run.drv.press(a, "?Close");
        EXPECT_EQ(run.done, 2);
        EXPECT_EQ(MDISynchronization::Section().depth(), 0);
    }
}

TEST(MdiSynchronization, AMinimisedWindowOpensAtOnceWithoutBeingMadeActive)
{
    MdiSyncRun run;
    START([&] { run.child("A", true); });
    run.drv.settle();
    EXPECT_EQ(run.of("A"), (std::vector<std::string>{"constructed", "OpenWindow 1 locked", "notify 203 0",
                                                     "OpenWindow 0"}));
    Window &a = run.drv.window("A");
    EXPECT_FALSE(a.prop(0, Prop::Active).truth());
    EXPECT_EQ(MDISynchronization::Section().depth(), 0);
    postEvent(a.thread(), Event{.code = event::Accepted, .control = a.feq("?Close"), .window = a.id()});
    run.drv.settle();
    EXPECT_EQ(run.done, 1);
}

TEST(MdiSynchronization, TheFirstGainFocusPassesWithoutTakingTheSectionAgain)
{
    MdiSyncRun run;
    run.drv.start([&] {
        MDISynchronization sync;
        EXPECT_EQ(sync.Locked, 1);
        EXPECT_EQ(sync.GainFlag, 1);
        EXPECT_FALSE(sync.TakeEvent(Event{.code = event::GainFocus}));
        EXPECT_EQ(MDISynchronization::Section().depth(), 1);
        EXPECT_EQ(sync.GainFlag, 0);
        // A notification of someone else's is the window's own.
        EXPECT_FALSE(sync.TakeEvent(Event{.code = event::Notify, .notifyCode = 0x999}));
        EXPECT_FALSE(sync.TakeEvent(Event{.code = event::Accepted, .control = 1}));
        ++run.done;
    });
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(MDISynchronization::Section().depth(), 0);   // released by the destructor
}

TEST(MdiSynchronization, DestructionReleasesOnlyWhatTheObjectHolds)
{
    MdiSyncRun run;
    run.drv.start([&] {
        MDISynchronization first;
        {
            MDISynchronization second;   // the same thread: entered again
            EXPECT_EQ(MDISynchronization::Section().depth(), 2);
            second.Release();
            second.Release();   // held no more: nothing
            EXPECT_EQ(MDISynchronization::Section().depth(), 1);
        }
        EXPECT_EQ(MDISynchronization::Section().depth(), 1);   // the second held nothing
        EXPECT_TRUE(MDISynchronization::Section().heldByMe());
        first.Wait();   // already held: not entered twice
        EXPECT_EQ(MDISynchronization::Section().depth(), 1);
        ++run.done;
    });
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(MDISynchronization::Section().depth(), 0);
}

TEST(MdiSynchronization, AddedToARealWindowManagerItDefersTheOpeningAndTheClose)
{
    MdiSyncRun run;
    std::uint8_t closeFlag = 0;
    START([&] {
        MDISynchronization sync;
        Window w(windowDef("tevotest$addons_mdisync", "P1$CHILD"), "Managed");
        WindowManager wm("Managed");
        wm.Init();
        wm.Open(w);
        wm.AddItem(sync);
        wm.Ask();
        wm.Kill();
        closeFlag = sync.CloseFlag;
        ++run.done;
    });
    run.drv.settle();
    Window &w = run.drv.window("Managed");
    EXPECT_TRUE(w.prop(0, Prop::Active).truth());
    EXPECT_EQ(MDISynchronization::Section().depth(), 0);
    run.drv.close(w);
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(closeFlag, 1);   // the close went round once before the manager saw it
}

TEST(MdiSynchronization, AddedToAWindowManagerItAnswersThroughTheComponentContract)
{
    MdiSyncRun run;
    run.drv.start([&] {
        MDISynchronization sync;
        WindowComponent &component = sync;
        EXPECT_FALSE(component.TakeEvent(Event{.code = event::GainFocus}));   // the first passes
        EXPECT_TRUE(component.TakeEvent(Event{.code = event::CloseWindow}));  // deferred
        EXPECT_TRUE(component.TakeEvent(Event{.code = event::Notify, .notifyCode = event::CloseWindow}));
        EXPECT_EQ(sync.CloseFlag, 1);
        EXPECT_FALSE(component.TakeEvent(Event{.code = event::OpenWindow}));   // closing: all pass
        ++run.done;
    });
    EXPECT_EQ(run.done, 1);
}

} // namespace
} // namespace tevo::testing
