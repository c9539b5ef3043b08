// The outside-control host's life cycle with the recording fake: the order
// of initialisation and sizing by kind and AppType and whether the
// container is shown; preparation returning before the host window exists;
// the init marker passed on when its holder is killed early and taken over
// from one that never completes; OcxThread turning 0 before Kill; the
// registry entry removed by its own key; nothing left after destruction;
// the locks' fault mends; targeting the object's own windows; Wait across
// midnight.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/windowmanager.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/trace.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/values/anyvalue.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/recording_control.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

using testing::RecordingControl;

// Takes host objects through preparation, initialisation, sizing and killing, and compares the
// order of the steps and the window targeted at each. TracedPelmor writes its steps into a trail
// that several objects can share, while PelmorLife runs a caller's window whose loop carries out
// the actions a test puts in its map. A kind-"F" object opens its window on a second logical
// thread, so drv.settle() has to run before the outcome can be read. The module must be started
// before the first object and shut down after the threads have ended. The locks and the wait are
// tested without that fixture.
WindowDef pelmorCallerDef()
{
    return WindowDef{
        .label = "P1$PELMORCALLER",
        .caption = "Caller",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 200, 100}},
        },
    };
}

// A host object that notes each step it takes and the window it found
// targeted ("@caller" or "@host").
class TracedPelmor : public PelmorCommonClass {
public:
    // The trail is kept by reference and must outlive the object. The name is put in front of each
    // step, so that two objects writing to one trail can be told apart.
    TracedPelmor(std::string name, std::vector<std::string> &trail) : name_(std::move(name)), trail_(trail) {}

    // Has to be set before the first step is taken: note() compares the targeted window with it,
    // and with 0 left here a step on the caller's window would be noted as being on the host.
    int callerWindow = 0;
    bool initialisesItself = false;   // AppType 8: the derived class runs Init
    // Starts at a count the tests never expect, so a comparison with 1 or 0 fails if the step that
    // fills it in did not run. The same goes for the count after the kill.
    std::size_t registryDuringInit = 99;
    std::size_t registryAfterKill = 99;
    std::vector<int> eventsTaken;

    // The step is noted before InitCommon, which may wait for another object's initialisation; a
    // waiting object therefore already has Init in the trail. The registry is counted after
    // InitCommon, which makes the entry, and AppName is set before InitOcx, which creates the
    // control it names.
    void Init() override
    {
        note("Init");
        InitCommon();
        registryDuringInit = pelmorOcxRegistryCount();
        AppName = RecordingControl::kProgId;
        InitOcx();
    }
    void InitTemplateSettings() override
    {
        note("InitTemplateSettings");
        PelmorCommonClass::InitTemplateSettings();
    }
    void InitComplete() override
    {
        note("InitComplete");
        InitCompleteCommon();
    }
    // Codes go into a list of their own and not into the trail, so window events do not disturb
    // the comparison of steps.
    void TakeEvent(std::int32_t code) override { eventsTaken.push_back(code); }
    // Neither sizing step calls the base class: the tests look at when and where they are called,
    // and no size is changed.
    void SyncOcxWidth() override { note("SyncOcxWidth"); }
    void SyncOcxHeight() override { note("SyncOcxHeight"); }
    // Stands for a derived class that starts its own initialisation once its window opens. Without
    // the flag nothing happens here, and an AppType 8 object stays uninitialised.
    void TakeWindowEvent(Window &w) override
    {
        if (initialisesItself && w.event().code == event::OpenWindow)
            Init();
    }
    // OcxThread is noted before KillCommon gets to change it, and the registry is counted after
    // KillCommon, which takes the entry out.
    void Kill() override
    {
        note("Kill OcxThread=" + std::to_string(OcxThread));
        KillCommon();
        registryAfterKill = pelmorOcxRegistryCount();
    }
    void KillComplete() override
    {
        note("KillComplete");
        PelmorCommonClass::KillComplete();
    }

private:
    void note(const std::string &step)
    {
        // With no target at all the step counts as being on the host, since only a match with the
        // caller's window gives the other mark.
        const Window *t = target();
        trail_.push_back(name_ + step + (t && t->id() == callerWindow ? "@caller" : "@host"));
    }
    std::string name_;
    std::vector<std::string> &trail_;
};

// A caller's window on a logical thread of its own; User + n runs
// actions[n] inside its loop.
struct PelmorLife : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::vector<std::string> trail;
    // Keyed by the n in User + n. The entries hold references to objects of the test, so one must
    // not be posted again after its object has gone.
    std::map<int, std::function<void(Window &)>> actions;
    int callerThread = 0;
    int callerWindow = 0;

    PelmorLife()
    {
        testing::registerRecordingControl(ComponentRegistry::instance());
        pelmorModuleStartup();
    }
    // The window is looked up by its number because a test may have closed it already. The module
    // is shut down last, after settle has let the loops end, as they still use it while closing.
    ~PelmorLife() override
    {
        if (callerWindow && findWindow(callerWindow))
            drv.close(*findWindow(callerWindow));
        drv.settle();
        pelmorModuleShutdown();
    }

    void startCaller(const std::function<void(Window &)> &onOpen)
    {
        // The function is copied into the thread's lambda. It runs after the window has opened but
        // before the loop takes its first event, so what it does happens before the caller has
        // yielded there.
        callerThread = drv.start([this, onOpen] {
            Window w(pelmorCallerDef());
            w.open();
            callerWindow = w.id();
            onOpen(w);
            // A code without an entry is passed over. Codes below User give a negative key, which
            // no test uses.
            while (w.accept())
                if (auto it = actions.find(w.event().code - event::User); it != actions.end())
                    it->second(w);
        });
        drv.settle();
    }
    void act(int n)
    {
        POST(event::User + n, 0, callerThread);
        drv.settle();
    }
    // Prepares a kind-"F" object from the caller's window.
    void prepareF(TracedPelmor &o, int appType)
    {
        // The type is set before InitPrepare, as it decides the order of the steps. Slots are 10
        // plus the type, 16 for type 6, which keeps them clear of the low numbers the tests use
        // themselves.
        o.AppType = Decimal(appType);
        actions[10 + appType] = [&o](Window &w) {
            o.callerWindow = w.id();
            o.InitPrepare(0);
        };
        act(10 + appType);
    }
    void closeF(TracedPelmor &o)
    {
        // The close is asked for in the caller's loop, and the settling in act() lets the host
        // thread finish before the test goes on to destroy the object.
        actions[1] = [&o](Window &) { o.CloseOcxWindow(); };
        act(1);
    }
};

// For a kind-"W" object the test calls the steps itself, so the type does not change their order.
// For kind "F" the host calls them: type 2 sizes after completion, types 6, 20 and 9 before Init,
// and type 8 takes no step by itself. The container stays hidden for kind "F" with types 2, 6 and
// 8.
TEST_F(PelmorLife, InitialisationAndSizingFollowTheKindAndAppType)
{
    struct Case {
        bool kindF;
        int appType;
        std::vector<std::string> steps;
        bool containerShown;
    };
    const std::vector<std::string> callerOrder = {"Init@caller", "InitTemplateSettings@caller", "InitComplete@caller"};
    const std::vector<std::string> sizeFirst = {"SyncOcxWidth@caller", "SyncOcxHeight@caller", "Init@host",
                                                "InitTemplateSettings@caller", "InitComplete@caller"};
    const std::vector<Case> cases = {
        {false, 2, callerOrder, true},
        {false, 6, callerOrder, true},
        {false, 8, callerOrder, true},
        {false, 20, callerOrder, true},
        {false, 9, callerOrder, true},
        {true, 2,
         {"Init@host", "InitTemplateSettings@caller", "InitComplete@caller", "SyncOcxWidth@caller",
          "SyncOcxHeight@caller"},
         false},
        {true, 6, sizeFirst, false},
        {true, 8, {}, false},
        {true, 20, sizeFirst, true},
        {true, 9, sizeFirst, true},
    };
    // One caller serves the ten cases in turn, so each object must leave the module and the window
    // fit for the next one.
    startCaller([](Window &) {});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kindF ? "F " : "W ") + std::to_string(c.appType));
        trail.clear();
        TracedPelmor o("", trail);
        if (c.kindF) {
            prepareF(o, c.appType);
            ASSERT_NE(o.OcxWindow.get(), nullptr);
            EXPECT_NE(o.OcxWindow->thread(), callerThread);
            EXPECT_EQ(o.OcxThread, o.OcxWindow->thread());
            EXPECT_EQ(o.OcxWindow->prop(0, Prop::Hide).text(), "0");   // WindowHide 0
        } else {
            // Preparation, Init, template settings and completion have to be called in this order
            // and inside the caller's loop, where the caller's window is the target.
            actions[2] = [&](Window &w) {
                o.AppType = Decimal(c.appType);
                o.callerWindow = w.id();
                o.InitPrepare(w.feq("?Ocx"));
                o.Init();
                o.InitTemplateSettings();
                o.InitComplete();
            };
            act(2);
            EXPECT_EQ(o.OcxThread, callerThread);
        }
        EXPECT_EQ(trail, c.steps);
        Window *holder = o.OcxWindow.get();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->prop(o.OcxCtrl, Prop::Hide).text() == "0", c.containerShown);
        // Just kind "F" with type 8 expects no steps; its container is there but holds no control.
        const bool initialised = !c.steps.empty();
        EXPECT_EQ(o.InitCompleteFlag, initialised ? 1 : 0);
        EXPECT_EQ(holder->prop(o.OcxCtrl, Prop::OleProgId).text(), initialised ? RecordingControl::kProgId : "");
        // Without an Init the count was not taken and still has its starting value.
        if (initialised) {
            EXPECT_EQ(o.registryDuringInit, 1u);
        }

        trail.clear();
        if (c.kindF) {
            closeF(o);
            // The kill runs on the host's side, where OcxThread is 0 by then. The object that was
            // never initialised is killed in the same two steps.
            EXPECT_EQ(trail, (std::vector<std::string>{"Kill OcxThread=0@host", "KillComplete@host"}));
        } else {
            // There is no host thread to do it here, so the test calls both steps; OcxThread still
            // names the caller's thread when the first one begins.
            actions[3] = [&](Window &) {
                o.Kill();
                o.KillComplete();
            };
            act(3);
            EXPECT_EQ(trail, (std::vector<std::string>{"Kill OcxThread=" + std::to_string(callerThread) + "@caller",
                                                       "KillComplete@caller"}));
        }
        EXPECT_EQ(o.registryAfterKill, 0u);
        EXPECT_EQ(o.OcxThread, 0);
        EXPECT_EQ(o.InitCompleteFlag, 0);
        EXPECT_FALSE(o.OcxWindow);
        EXPECT_FALSE(o.ParentWindow);
        EXPECT_EQ(pelmorModule().InitMarker, 0);
    }
    // Every preparation counted; only the objects that completed.
    EXPECT_EQ(pelmorModule().PreparedCount, 10);
    // Five types in two kinds make ten preparations, and kind "F" with type 8 is the one that did
    // not complete. Killing an object takes nothing off either count.
    EXPECT_EQ(pelmorModule().CompletedCount, 9);
    EXPECT_EQ(sched.liveThreads(), 1u);   // every host thread has ended
}

TEST_F(PelmorLife, PreparationOfKindFReturnsBeforeTheHostWindowExists)
{
    TracedPelmor o("", trail);
    o.AppType = Decimal(6);
    // The starting values are the opposite of what is expected, so the checks fail if the function
    // that fills them in never ran.
    struct Seen {
        int ocxCtrl = -1;
        bool ocxWindow = true;
        int ocxThread = 0;
        bool hostOpen = true;
    } seen;
    startCaller([&](Window &w) {
        o.callerWindow = w.id();
        o.InitPrepare(0);
        // Read before the caller yields. The host thread already has its number but has not run
        // yet, so there is no container, no window reference and no open window on it.
        seen = {o.OcxCtrl, bool(o.OcxWindow), o.OcxThread, topWindow(o.OcxThread) != nullptr};
    });
    EXPECT_EQ(seen.ocxCtrl, 0);
    EXPECT_FALSE(seen.ocxWindow);
    EXPECT_GT(seen.ocxThread, callerThread);
    EXPECT_FALSE(seen.hostOpen);
    EXPECT_EQ(o.InitType.str(), "F");
    // The host thread ran once the caller yielded: its window is owned by
    // the caller's and holds the container.
    ASSERT_TRUE(o.OcxWindow);
    EXPECT_EQ(o.OcxWindow->owner(), callerWindow);
    EXPECT_EQ(o.OcxWindow->at(o.OcxCtrl).type, ControlType::Ole);
    EXPECT_EQ(o.ParentWindow.id(), callerWindow);
    closeF(o);
}

TEST_F(PelmorLife, ASecondKindFObjectWaitsForTheFirstAndGoesOnWhenTheFirstIsKilledEarly)
{
    startCaller([](Window &) {});
    TracedPelmor first("1:", trail), second("2:", trail);
    first.initialisesItself = true;   // AppType 8: Init, never InitComplete
    // This object takes the init marker in Init and, as nothing completes it, keeps it.
    prepareF(first, 8);
    EXPECT_EQ(pelmorModule().InitHolder, &first);
    second.callerWindow = first.callerWindow;
    second.AppType = Decimal(6);
    actions[4] = [&](Window &) { second.InitPrepare(0); };
    act(4);
    // The second object is sized and has entered Init, which is noted before the wait. Its
    // template settings and completion are missing until the marker comes free.
    EXPECT_EQ(trail, (std::vector<std::string>{"1:Init@host", "2:SyncOcxWidth@caller", "2:SyncOcxHeight@caller",
                                               "2:Init@host"}));
    EXPECT_EQ(second.InitCompleteFlag, 0);   // waiting in its InitCommon

    trail.clear();
    closeF(first);
    // Killing the holder hands the marker on, so the second object finishes without the clock
    // having to reach the take-over.
    EXPECT_EQ(trail, (std::vector<std::string>{"1:Kill OcxThread=0@host", "1:KillComplete@host",
                                               "2:InitTemplateSettings@caller", "2:InitComplete@caller"}));
    EXPECT_EQ(second.InitCompleteFlag, 1);
    EXPECT_EQ(pelmorModule().InitMarker, 0);
    closeF(second);
}

TEST_F(PelmorLife, AWaiterTakesTheInitMarkerOverFromAnObjectThatNeverCompletes)
{
    // Made before the objects so that the line reporting the take-over is caught.
    TraceCapture traces;
    startCaller([](Window &) {});
    TracedPelmor first("1:", trail), second("2:", trail);
    first.initialisesItself = true;
    prepareF(first, 8);
    // Set after preparation, because Init puts the recording control's name here. The trace line
    // names the holder by this field, which is how the test knows who was displaced.
    first.AppName = "Stalled.Control";
    second.callerWindow = first.callerWindow;
    second.AppType = Decimal(6);
    actions[4] = [&](Window &) { second.InitPrepare(0); };
    act(4);
    EXPECT_EQ(second.InitCompleteFlag, 0);

    // Ten seconds of the manual clock pass while it waits.
    ASSERT_TRUE(drv.waitUntil([&] { return second.InitCompleteFlag == 1; }));
    std::vector<std::string> takeOvers;
    for (const std::string &line : traces.lines())
        if (line.find("took the init marker over") != std::string::npos)
            takeOvers.push_back(line);
    // One line shows that the marker was taken once and not again on each further look at the
    // clock.
    ASSERT_EQ(takeOvers.size(), 1u);
    EXPECT_NE(takeOvers[0].find("(Stalled.Control)"), std::string::npos);
    EXPECT_EQ(pelmorModule().InitMarker, 0);
    closeF(first);
    closeF(second);
}

TEST_F(PelmorLife, NothingIsLeftAfterTheObjectIsDestroyed)
{
    // Taken before any object exists and compared while the caller's window is still open, so the
    // difference is what the host object left behind.
    const long anyBefore = AnyValue::live();
    startCaller([](Window &) {});
    auto o = std::make_unique<TracedPelmor>("", trail);
    actions[2] = [&](Window &w) {
        o->callerWindow = w.id();
        o->InitPrepare(w.feq("?Ocx"));
        o->Init();
        o->InitComplete();
        EXPECT_EQ(pelmorOcxRegistryCount(), 1u);
        // Values the object owns in its queues and their buffers.
        anyStore(&o->TokenQ.buffer().Token, AnyValue(std::string("<name>")));
        // A record can own more than one value: this one goes into the same record as the token
        // above. Adding copies the buffer into the queue, and the destructor has to release what
        // both hold.
        anyStore(&o->TokenQ.buffer().ReplacementValue, AnyValue(std::string("Ann")));
        o->TokenQ.add();
        anyStore(&o->CloneQ.buffer().Id, AnyValue(7LL));
        o->CloneQ.add();
        anyStore(&o->MimicQ.buffer().Id, AnyValue(std::string("m")));
        o->MimicQ.add();
        anyStore(&o->DataSrcFieldQ.buffer().FieldFixedValue, AnyValue(std::string("fixed")));
        o->DataSrcFieldQ.add();
        o->Kill();
        o->KillComplete();
        EXPECT_EQ(pelmorOcxRegistryCount(), 0u);
        // Destroyed inside the caller's loop, as a window's own object would be, right after the
        // two kill steps.
        o.reset();
    };
    act(2);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(AnyValue::live(), anyBefore);
    EXPECT_EQ(pelmorModule().SubclassRegistryQ.records(), 0u);
    EXPECT_EQ(pelmorModule().InitMarker, 0);
}

TEST_F(PelmorLife, DestroyingAnObjectThatHoldsTheInitMarkerGivesItBack)
{
    startCaller([](Window &) {});
    auto first = std::make_unique<TracedPelmor>("1:", trail);
    first->initialisesItself = true;
    prepareF(*first, 8);
    EXPECT_EQ(pelmorModule().InitHolder, first.get());
    closeF(*first);   // the host ends: the marker goes with it
    EXPECT_EQ(pelmorModule().InitMarker, 0);

    // Held, and the holder destroyed without a kill.
    pelmorModule().InitMarker = 1;
    pelmorModule().InitHolder = first.get();
    first.reset();
    EXPECT_EQ(pelmorModule().InitMarker, 0);
    EXPECT_EQ(pelmorModule().InitHolder, nullptr);
}

TEST_F(PelmorLife, PreparingOnControlMinusOneHostsInANewOleContainer)
{
    TracedPelmor o("", trail);
    startCaller([&](Window &w) {
        o.callerWindow = w.id();
        // Minus one asks for a container to be made on the caller's window; the control's number
        // then comes back in OcxCtrl and differs from the container the window already had.
        o.InitPrepare(-1);
        o.Init();
    });
    EXPECT_EQ(o.InitType.str(), "W");
    Window *w = findWindow(callerWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(o.OcxCtrl, w->feq("?Ocx"));
    EXPECT_EQ(w->at(o.OcxCtrl).type, ControlType::Ole);
    EXPECT_EQ(w->prop(o.OcxCtrl, Prop::OleProgId).text(), RecordingControl::kProgId);
    EXPECT_NE(o.ResizeBox, 0);
    EXPECT_EQ(w->at(o.ResizeBox).type, ControlType::Box);
}

TEST_F(PelmorLife, TargetingReachesTheObjectsOwnWindowsEvenAfterOcxThreadTurnedZero)
{
    startCaller([](Window &) {});
    TracedPelmor o("", trail);
    // Type 8 without the flag opens the host window and goes no further, which is enough for
    // targeting.
    prepareF(o, 8);
    const int host = o.OcxWindow.id();
    struct Seen {
        int previous = -1, targeted = 0, restored = 0;
    };
    std::vector<Seen> seen;
    actions[5] = [&](Window &) {
        // The first pass runs with OcxThread set, the second with 0. Both must end on the host
        // window, so the object has to find it by something other than that field.
        for (int pass = 0; pass < 2; ++pass) {
            Seen s;
            // The call returns the thread that was targeted before, and the restore needs that
            // number to bring the caller's window back.
            s.previous = o.TargetThreadOcx();
            s.targeted = target()->id();
            o.TargetThreadRestore(s.previous);
            s.restored = target()->id();
            seen.push_back(s);
            o.OcxThread = 0;   // as the close leaves it
        }
    };
    act(5);
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.previous, callerThread);
        EXPECT_EQ(s.targeted, host);
        EXPECT_EQ(s.restored, callerWindow);
    }
    // The second pass left this at 0; it gets the host's thread again before the object is closed.
    o.OcxThread = o.OcxWindow->thread();
    closeF(o);
}

TEST_F(PelmorLife, AWindowComponentDrivesItsObjectFromTheManagersWindow)
{
    TracedPelmor onWindow("W:", trail), onThread("F:", trail);
    onThread.AppType = Decimal(6);
    // The fixture's own loop is not used here because the window manager runs the loop, in Ask.
    callerThread = drv.start([&] {
        Window w(pelmorCallerDef(), "Caller");
        WindowManager wm("Caller");
        wm.Init();
        wm.Open(w);
        // Set before the components exist, so that the first step either object takes is already
        // marked with the right window.
        callerWindow = onWindow.callerWindow = onThread.callerWindow = w.id();
        PelmorWindowComponent first(onWindow, wm, "?Ocx"), second(onThread, wm, "");
        wm.AddItem(first);
        wm.AddItem(second);
        wm.Ask();
        wm.Kill();
    });
    drv.settle();
    // The items are worked through in the order they were added: the kind-"W" object is complete
    // before the kind-"F" one begins, and that one follows the type 6 order with sizing first.
    EXPECT_EQ(trail, (std::vector<std::string>{"W:Init@caller", "W:InitTemplateSettings@caller", "W:InitComplete@caller",
                                               "F:SyncOcxWidth@caller", "F:SyncOcxHeight@caller", "F:Init@host",
                                               "F:InitTemplateSettings@caller", "F:InitComplete@caller"}));
    EXPECT_EQ(onWindow.InitType.str(), "W");
    EXPECT_EQ(onWindow.OcxCtrl, findWindow(callerWindow)->feq("?Ocx"));
    // Every event of the manager's window reaches the kind-"W" object and
    // still reaches the manager (which ends on the close).
    POST(event::User + 7, 0, callerThread);
    drv.settle();
    ASSERT_FALSE(onWindow.eventsTaken.empty());
    EXPECT_EQ(onWindow.eventsTaken.back(), event::User + 7);

    trail.clear();
    drv.close(*findWindow(callerWindow));
    drv.settle();
    // The close kills both objects in the same order. The first still sees the caller's thread,
    // the second sees 0 on its host.
    EXPECT_EQ(trail, (std::vector<std::string>{"W:Kill OcxThread=" + std::to_string(callerThread) + "@caller",
                                               "W:KillComplete@caller", "F:Kill OcxThread=0@host", "F:KillComplete@host"}));
    // The caller and the host have both ended, so the fixture's destructor finds no window left to
    // close.
    EXPECT_EQ(sched.liveThreads(), 0u);
}

TEST(PelmorLocks, ProcessWideStateIsGuardedAndTheBusyLockKeepsItsTwoMarks)
{
    pelmorModuleStartup();
    PelmorCommonClass o;
    // Not complete, no force: the lock is still taken.
    o.CriticalLock_Apply();
    EXPECT_TRUE(pelmorModule().ModuleLock.heldByMe());
    o.CriticalLock_Clear();
    EXPECT_FALSE(pelmorModule().ModuleLock.heldByMe());

    o.BusyLock_Apply(1);
    // There are two separate marks: BusyHeld for an object that has the lock, and BusyLookups, a
    // count of callbacks looking something up. Setting and clearing the second must leave the
    // first as it is.
    EXPECT_TRUE(pelmorModule().BusyHeld);
    // A callback's look-up around it never clears the holder's mark.
    PelmorCommonClass::SetBusyMarker();
    PelmorCommonClass::ClearBusyMarker();
    EXPECT_TRUE(pelmorModule().BusyHeld);
    PelmorCommonClass::ClearBusyMarker();   // one too many does not go below 0
    EXPECT_EQ(pelmorModule().BusyLookups, 0);
    // A second object's clear gives back nothing it did not take.
    PelmorCommonClass other;
    // This object never applied the lock, so its clear must leave the mark of the real holder
    // standing.
    other.BusyLock_Clear(1);
    EXPECT_TRUE(pelmorModule().BusyHeld);
    o.BusyLock_Clear(1);
    EXPECT_FALSE(pelmorModule().BusyHeld);
    // Both objects are still in scope, so their destructors run after the module has gone and have
    // to manage without it.
    pelmorModuleShutdown();
    EXPECT_FALSE(pelmorModuleExists());
}

TEST(PelmorLocks, ABusyLockWaitsForALookUpInProgressAndForTheHolder)
{
    ManualClock clock;
    Scheduler sched{&clock};
    pelmorModuleStartup();
    // Which thread gets the lock first is left open, so the round is repeated and either order is
    // accepted below.
    for (int round = 0; round < 20; ++round) {
        PelmorCommonClass a, b;
        std::vector<std::string> order;
        // Counts one look-up in progress before the threads start, which keeps both of them
        // waiting in BusyLock_Apply.
        PelmorCommonClass::SetBusyMarker();   // a callback is looking up
        sched.start([&](const std::string &) {
            a.BusyLock_Apply(1);
            order.push_back("a holds");
            // Gives the other thread a turn while the lock is held. If the lock let it in, its
            // entry would land between the two of this thread.
            YIELD();
            order.push_back("a leaves");
            a.BusyLock_Clear(1);
        });
        sched.start([&](const std::string &) {
            b.BusyLock_Apply(1);
            order.push_back("b holds");
            b.BusyLock_Clear(1);
        });
        sched.runUntilIdle();
        EXPECT_TRUE(order.empty());
        PelmorCommonClass::ClearBusyMarker();
        ASSERT_TRUE(sched.runUntil([&] { return order.size() == 3; }));
        // Whichever took it first, the other waited until it left.
        EXPECT_TRUE(order == (std::vector<std::string>{"a holds", "a leaves", "b holds"})
                    || order == (std::vector<std::string>{"b holds", "a holds", "a leaves"}));
        EXPECT_FALSE(pelmorModule().BusyHeld);
    }
    pelmorModuleShutdown();
}

TEST(PelmorWait, TheClockIsComparedWithinTheDayAndAcrossMidnight)
{
    // Hundredths of a second in a day: 24 * 60 * 60 * 100.
    constexpr std::int32_t day = 8640000;
    struct Case {
        std::int32_t startDate, startClock, hundredths, date, clock;
        bool over;
    };
    // Over means that the elapsed hundredths have reached the wait: 1049 - 1000 = 49 is short of
    // 50, and 1050 is enough. Across midnight the rest of the first day is added: 8640000 -
    // 8639951 = 49, so clock 50 on the next day makes 99 of 100 and clock 51 makes it full. A wait
    // of 0 is over at once.
    const Case cases[] = {
        {100, 1000, 50, 100, 1049, false},
        {100, 1000, 50, 100, 1050, true},
        {100, day - 50 + 1, 100, 101, 50, false},   // 23:59:59.50 plus a second, at 00:00:00.49
        {100, day - 50 + 1, 100, 101, 51, true},    // ... at 00:00:00.50
        {100, 1000, 0, 100, 1000, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pelmorWaitIsOver(c.startDate, c.startClock, c.hundredths, c.date, c.clock), c.over)
            << c.startClock << " + " << c.hundredths << " at " << c.date << "/" << c.clock;
}

} // namespace
} // namespace tevo
