// How happenings reach an outside-control host object: the recording
// control's events through OcxEventCallback to the object's hooks (one
// table), writable parameters, events raised inside a call, nested
// callbacks, a kind-"F" control's Resize re-sizing its host; pending events
// and tasks between logical threads; and the watch of the caller's frame
// with MDI children opening and closing and the client area's focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/criticalsection.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/handle_props.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_probe.h"
#include "windowaddons/activexhost/pelmor_events.h"

namespace tevo {
namespace pelmor_events_test {

using testing::PelmorCaller;
using testing::PelmorProbe;
using testing::RecordingControl;
using Trail = std::vector<std::string>;

// Drives a host object on a manual clock with a headless driver, so a raised event, a posted code
// or a key press has run its course once drv.settle() returns. A recording control raises the
// events, the object's hooks write what they were given into probe.trail, and the caller's loop
// keeps the codes it took in caller.seen; the tests compare these lists in order. Work that has to
// happen inside the caller's loop goes into caller.actions and is started with actOnCaller. The
// trap switch, the task queue and the subclass registry belong to the module and are shared by the
// objects.
struct PelmorEvents : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    // The objects and callers live until TearDown has ended their threads.
    PelmorProbe probe, second;
    PelmorCaller caller, other;
    // A fixture member, because the loop of the thread that serves no object goes on writing here
    // until TearDown closes it; a local of the test would be gone by then.
    std::vector<int> unservedSeen;

    PelmorEvents() { testing::registerRecordingControl(ComponentRegistry::instance()); }
    void TearDown() override
    {
        // First the request, then settle, which runs the loops to their end. The threads hold
        // references to members of the fixture, and those are destroyed right after this.
        sched.requestClose();
        drv.settle();
    }

    // The switch belongs to the module and not to one object, so it is written under ModuleLock.
    // Being static, the function can be called from row lambdas that capture nothing.
    static void trapMouseMoves(std::uint8_t on)
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        pelmorModule().ModuleTrapMouseMovements = on;
    }
};

TEST_F(PelmorEvents, TheControlsEventsReachTheHooksTheObjectTrapsAndNothingElse)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // Events pass while this is 1; the last row of the table sets it to 0 and expects an empty
    // trail.
    ASSERT_EQ(probe.ProcessCallbackEvents, 1);

    struct Row {
        const char *what;
        std::function<void()> setup;
        std::string name;
        int id;
        std::vector<std::string> params;
        Trail trail;
    };
    // The rows run in order on one object, so what a setup changes holds for the rows after it.
    // The third row traps 833 and the fourth still has it trapped, so the Alt combination is
    // refused for its own code and not because the queue is empty. A code is the key plus 256
    // times the shift state: 65 + 3 * 256 = 833 and 65 + 4 * 256 = 1089. The name added with
    // trailing blanks matches Click and is taken out again by the unpadded name.
    const std::vector<Row> rows = {
        {"a mouse move nobody traps goes before the look-up", [] { trapMouseMoves(0); }, "MouseMove", -606,
         {"0", "0", "5", "5"}, {}},
        {"a trapped mouse move reaches EventFunc", [] { trapMouseMoves(1); }, "MouseMove", -606, {"0", "0", "5", "5"},
         {"EventFunc MouseMove -606"}},
        {"KeyDown 65 with Shift and Ctrl is 833", [&] { probe.AddTrapableKeystroke(833); }, "KeyDown", -602,
         {"65", "3"}, {"Keystroke 833", "EventFunc KeyDown -602"}},
        {"with Alt it is 1089, not trapped", {}, "KeyDown", -602, {"65", "4"}, {"EventFunc KeyDown -602"}},
        {"a key taken out of KeystrokeQ", [&] { probe.DeleteTrapableKeystroke(833); }, "KeyDown", -602, {"65", "3"},
         {"EventFunc KeyDown -602"}},
        {"a name in EventQ reaches Event, then EventFunc", [&] { probe.AddTrapableEvent("Click   "); }, "Click", -600, {},
         {"Event Click", "EventFunc Click -600"}},
        {"a name not in EventQ reaches EventFunc only", {}, "DblClick", -601, {}, {"EventFunc DblClick -601"}},
        {"a name taken out of EventQ", [&] { probe.DeleteTrapableEvent("Click"); }, "Click", -600, {},
         {"EventFunc Click -600"}},
        {"MouseDown with the right button", {}, "MouseDown", -605, {"2", "0", "3", "4"}, {"EventFunc MouseDown -605"}},
        {"Resize of a control on the caller's own window posts nothing", {}, "Resize", hostedevent::Resize,
         {"10", "20"}, {"EventFunc Resize -650"}},
        {"ProcessCallbackEvents 0 drops everything", [&] { probe.ProcessCallbackEvents = 0; }, "Click", -600, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        probe.trail.clear();
        // Rows written with {} hold an empty function, and calling that would throw.
        if (row.setup)
            row.setup();
        fake->raise(row.name, row.id, row.params);
        drv.settle();
        EXPECT_EQ(probe.trail, row.trail);
    }
    // Only the right click was noted.
    EXPECT_NE(probe.LastMouse.RightClickDate, 0);
    EXPECT_EQ(probe.LastMouse.LeftClickDate, 0);
    // Every event's completion ran, with its parameters as they were.
    ASSERT_EQ(fake->written.size(), rows.size());
    // Index 2 is the third row, the trapped KeyDown. The count above takes in the first and the
    // last row too: an event dropped before the hooks is still completed.
    EXPECT_EQ(fake->written[2], (std::vector<std::string>{"65", "3"}));
    // Nothing came back to the caller's loop from the Resize of a kind-"W" control.
    EXPECT_EQ(std::count(caller.seen.begin(), caller.seen.end(), event::Sized), 0);
}

// The raised parameters stay the same throughout while the pointer moves, so it is the pointer's
// place on the caller's window that decides, not the coordinates in the event.
TEST_F(PelmorEvents, AMouseUpWithThePointerStrictlyInsideADropTargetDropsThere)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    Window &w = *caller.window;
    const int name = w.feq("?Name");
    // Filled in by the action, since the control's place is read inside the caller's loop; it can
    // be used once actOnCaller has returned.
    Rect target;
    caller.actions[1] = [&] {
        probe.InitDragDrop("DragID", "DropID");
        probe.AddDropTarget(name);
        // The place is read in pixels, and the same numbers are handed to drv.pointTo below. The
        // switch goes back to 0 so that later reads use the window's usual units.
        w.setProp(0, Prop::Pixels, 1);
        target = Rect{int(w.prop(name, Prop::Xpos).number().toInt64()), int(w.prop(name, Prop::Ypos).number().toInt64()),
                      int(w.prop(name, Prop::Width).number().toInt64()),
                      int(w.prop(name, Prop::Height).number().toInt64())};
        w.setProp(0, Prop::Pixels, 0);
    };
    testing::actOnCaller(drv, caller, 1);
    ASSERT_EQ(probe.DragDropEnabled, 1);
    struct Case {
        const char *where;
        int x, y;
        int drops;
    };
    // The edge does not count as inside. The point two pixels in from the corner drops and the
    // corner itself does not, so a comparison that let equality through would fail on the second
    // case.
    const std::vector<Case> cases = {
        {"inside", target.x + 2, target.y + 2, 1},
        {"on its corner", target.x, target.y, 0},
        {"elsewhere", 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // Emptied for each case, as the count below must belong to this one raise.
        caller.seen.clear();
        drv.pointTo(w, c.x, c.y);
        fake->raise("MouseUp", -607, {"1", "0", "5", "5"});
        drv.settle();
        EXPECT_EQ(std::count(caller.seen.begin(), caller.seen.end(), event::Drop), c.drops);
    }
    // Without a drag id nothing is looked at.
    probe.DragId = "";
    caller.seen.clear();
    // The same point as in the first case, which did drop, so the zero expected below comes from
    // the changed DragId and not from the pointer.
    drv.pointTo(w, target.x + 2, target.y + 2);
    fake->raise("MouseUp", -607, {"1", "0", "5", "5"});
    drv.settle();
    EXPECT_EQ(std::count(caller.seen.begin(), caller.seen.end(), event::Drop), 0);
}

TEST_F(PelmorEvents, AContainerNoObjectRegisteredDropsItsEventsWithTheirCompletion)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    // Hides the fixture's caller of the same name: in this test it is the control in the second
    // container.
    RecordingControl *other = nullptr;
    caller.actions[1] = [&] {
        Window *w = target();
        const int feq = w->feq("?Other");
        w->setProp(feq, Prop::OleCreate, Value(RecordingControl::kProgId));
        other = dynamic_cast<RecordingControl *>(w->hosted(feq));
        // The container gets the same callback an object's container has, but no object is
        // registered for it, so the look-up has nobody to hand the event to.
        OcxRegisterEventProc(feq, &PelmorCommonClass::OcxEventCallback);
    };
    testing::actOnCaller(drv, caller, 1);
    ASSERT_NE(other, nullptr);
    probe.trail.clear();
    other->raise("Click", -600, {"kept"});
    drv.settle();
    EXPECT_EQ(probe.trail, Trail{});
    // An entry here means that the completion ran. It still carries the parameter, so dropping the
    // event neither lost nor changed it.
    EXPECT_EQ(other->written, (std::vector<std::vector<std::string>>{{"kept"}}));
}

TEST_F(PelmorEvents, AParameterTheHandlerWritesIsWhatTheControlsCompletionSees)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // Parameters are counted from 1: the first is the question, the second the place for the
    // answer. The count and the first value are checked so that the hook leaves differently shaped
    // events alone.
    probe.onEventFunc = [](PelmorProbe &p, int reference, std::int32_t, std::int32_t) {
        if (p.GetOcxParamCount(reference) == 2 && p.GetOcxParam(reference, 1) == "q")
            p.SetOcxParam(reference, 2, "answered");
    };
    fake->raise("Ask", 12, {"q", ""});
    drv.settle();
    ASSERT_EQ(fake->written.size(), 1u);
    EXPECT_EQ(fake->written[0], (std::vector<std::string>{"q", "answered"}));

    // A property change comes in through the site and ends in the PropChange hook instead of
    // EventFunc. The trail still holds the earlier event, so just its last entry is compared.
    fake->site()->propertyChanged("Caption");
    drv.settle();
    EXPECT_EQ(probe.trail.back(), "PropChange Caption");
}

TEST_F(PelmorEvents, AnEventRaisedInsideACommandReachesTheObjectAfterTheCommandReturned)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // Makes the control raise Fired with id 3 while it carries out the command Fire.
    fake->onCall["Fire"] = HostedEvent{"Fired", 3, {"x"}, {}};
    caller.actions[1] = [&] {
        probe.OcxDirectCommand("Fire");
        // Pushed straight after the command returns, so it must stand before the EventFunc entry,
        // and its 0 says that no callback was running then. A hook called from within the command
        // would put the two entries the other way round.
        probe.trail.push_back("command returned, in a callback: " + std::to_string(probe.CallbackInProgress));
    };
    probe.trail.clear();
    testing::actOnCaller(drv, caller, 1);
    EXPECT_EQ(probe.trail, (Trail{"command returned, in a callback: 0", "EventFunc Fired 3"}));
}

TEST_F(PelmorEvents, ANestedCallbackLeavesCallbackInProgressSetUntilTheOuterOneEnds)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    std::vector<int> inProgress;
    // Id 21 is the outer event; the hook calls the callback once more with 22, which fails the
    // comparison below and so ends the nesting. The notes are taken in the outer hook, in the
    // inner one, and in the outer one after the inner callback returned. The third would be 0 if
    // the end of the inner callback cleared the mark.
    probe.onEventFunc = [&inProgress](PelmorProbe &p, int reference, std::int32_t control, std::int32_t id) {
        inProgress.push_back(p.CallbackInProgress);
        if (id == 21) {
            // The driver calling back again while the outer hook runs.
            PelmorCommonClass::OcxEventCallback(reference, control, 22);
            inProgress.push_back(p.CallbackInProgress);
        }
    };
    EXPECT_EQ(probe.CallbackInProgress, 0);
    fake->raise("Outer", 21, {});
    drv.settle();
    EXPECT_EQ(inProgress, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(probe.CallbackInProgress, 0);
    // Both entries say Outer: the nested call passes the same reference, from which the name
    // comes, while the id is the one given as an argument.
    EXPECT_EQ(probe.trail, (Trail{"EventFunc Outer 21", "EventFunc Outer 22"}));
}

TEST_F(PelmorEvents, AKindFControlsResizeReSizesItsHostOnTheHostThread)
{
    probe.WindowDockPosition = 0;   // laid over the caller, so the host follows
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef(), "");
    // The host runs on a thread of its own, apart from the caller's. The Resize of a control on
    // the caller's own window, in the table test above, leads to no sizing steps.
    ASSERT_NE(probe.OcxThread, 0);
    ASSERT_NE(probe.OcxThread, caller.thread);
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // The sizing notes name the thread they were made on, so the comparison below fails if the
    // sizes were set on the caller's thread instead of the host's.
    const std::string host = std::to_string(probe.OcxThread);
    probe.trail.clear();
    fake->raise("Resize", hostedevent::Resize, {"300", "200"});
    drv.settle();
    // The hook hears of the event before the host is sized, and the width is set before the
    // height.
    EXPECT_EQ(probe.trail, (Trail{"EventFunc Resize -650", "SyncOcxWidth on " + host, "SyncOcxHeight on " + host}));

    // Floating, the host keeps its own size.
    probe.WindowDockPosition = 16;
    probe.trail.clear();
    fake->raise("Resize", hostedevent::Resize, {"300", "200"});
    drv.settle();
    EXPECT_EQ(probe.trail, (Trail{"EventFunc Resize -650"}));
}

TEST_F(PelmorEvents, PendingTasksRunOneAnEventOnTheThreadTheyAreForOldestFirst)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    testing::startPelmorCaller(drv, other, second, testing::probeCallerDef());
    // A thread whose window serves no object.
    const int unserved = drv.start([this] {
        Window w(WindowDef{.label = "P1$PLAIN", .caption = "Plain"});
        w.open();
        while (w.accept())
            unservedSeen.push_back(w.event().code);
    });
    caller.actions[1] = [&] {
        // Thread 0 gets no task: number 99 turns up in no trail below and is not left in the queue
        // either.
        probe.AddPendingTask(0, 5, 99);
        PelmorTaskParams params;
        // Trailing blanks are cut and a long parameter is shortened: the padded word comes out as
        // its five letters, and of the 150 characters in the last one 100 remain.
        params[0] = "first   ";
        params[9] = std::string(150, 'z');
        probe.AddPendingTask(other.thread, 5, 1, 1, params);
        // With the status left out the task carries 0, as the expected line for task 2 shows; the
        // last call passes 2.
        probe.AddPendingTask(other.thread, 6, 2);
        probe.AddPendingTask(unserved, 5, 3);
        probe.AddPendingTask(other.thread, 7, 4, 2);
    };
    testing::actOnCaller(drv, caller, 1);

    const std::string on = " on " + std::to_string(other.thread);
    // Keeps the entries that begin with Task, so that other steps in the trail do not disturb the
    // comparison; rfind from position 0 can match at the start alone.
    const auto tasks = [](const Trail &t) {
        Trail only;
        for (const std::string &s : t)
            if (s.rfind("Task", 0) == 0)
                only.push_back(s);
        return only;
    };
    // Tasks 1, 2 and 4 come out in the order they were added. Task 3 stood between them in the
    // queue but is for another thread, so it is passed over and holds nothing up.
    EXPECT_EQ(tasks(second.trail), (Trail{"Task 1 control 5 status 1 first," + std::string(100, 'z') + on,
                                          "Task 2 control 6 status 0 ," + on, "Task 4 control 7 status 2 ," + on}));
    EXPECT_EQ(tasks(probe.trail), Trail{});
    // Three tasks brought three events to the thread they were for. The caller that added them
    // gets none.
    EXPECT_EQ(std::count(other.seen.begin(), other.seen.end(), pelmorevent::PendingTask), 3);
    EXPECT_EQ(std::count(caller.seen.begin(), caller.seen.end(), pelmorevent::PendingTask), 0);
    EXPECT_EQ(std::count(unservedSeen.begin(), unservedSeen.end(), pelmorevent::PendingTask), 1);
    // The task no object serves stays queued.
    const TypedQueue<PelmorPendingTask> &q = pelmorModule().PendingTaskQ;
    ASSERT_EQ(q.records(), 1u);
    EXPECT_EQ(static_cast<const PelmorPendingTask *>(q.entry(1))->Thread, unserved);
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        // The queue is the module's and shared by the objects, so the task left in it is cleared
        // here under the module's lock.
        pelmorModule().PendingTaskQ.free();
    }
}

TEST_F(PelmorEvents, PendingEventsGoToTheCallersThreadOneAfterEachEvent)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    // Adding only queues the event: nothing is posted until the caller's loop takes one, so both
    // records are still there when they are counted.
    probe.AddPendingEvent(event::User + 7, caller.ocx);
    probe.AddPendingEvent(event::User + 8, 0);
    EXPECT_EQ(probe.PendingEventsQ.records(), 2u);
    caller.seen.clear();
    // This event sets the chain going. Once it is handled User + 7 is posted, and once that is
    // handled User + 8, so a single event from outside empties the queue of two.
    POST(event::User + 50, 0, caller.thread);
    drv.settle();
    EXPECT_EQ(caller.seen, (std::vector<int>{event::User + 50, event::User + 7, event::User + 8}));
    EXPECT_EQ(probe.PendingEventsQ.records(), 0u);
}

TEST_F(PelmorEvents, NotificationsAndAlertKeysReachTheirHooks)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    caller.actions[1] = [&] {
        // The second call repeats the key and the third passes 0. Neither takes a slot: below, the
        // first index holds Ctrl+C and the second reads 0.
        probe.AddShortcutKey(key::CtrlC);
        probe.AddShortcutKey(key::CtrlC);
        probe.AddShortcutKey(0);
    };
    testing::actOnCaller(drv, caller, 1);
    Window &w = *caller.window;
    EXPECT_EQ(w.propNumber(0, 0x7D06, 1).number().toInt64(), key::CtrlC);
    EXPECT_EQ(w.propNumber(0, 0x7D06, 2).number().toInt64(), 0);
    probe.trail.clear();
    drv.key(w, "", key::CtrlC);
    const int me = drv.start([&] { NOTIFY(44, caller.thread, 9); });
    drv.settle();
    // 579 is 67, the code of C, plus 2 * 256 for Ctrl. The notification names the thread that sent
    // it, the one started just above.
    EXPECT_EQ(probe.trail, (Trail{"Shortcut 579", "Notify 44 from " + std::to_string(me) + " 9"}));
}

// --- the watch of the caller's frame

struct PelmorWatch : PelmorEvents {
    // An MDI child of the frame on a thread of its own.
    Window *openChild(std::string caption)
    {
        // Will point at a window on the child thread's own stack, so the result may be used only
        // while that child is open.
        Window *opened = nullptr;
        // The caption is copied because the thread outlives this call. The pointer is taken by
        // reference, which holds because it is written before the loop starts and settle runs the
        // thread that far.
        drv.start([&opened, caption] {
            Window w(WindowDef{.label = "P1$CHILD", .type = WindowType::MdiChild, .caption = caption,
                               .at = {5, 5, 150, 80}, .flags = wflag::System});
            w.open();
            opened = &w;
            while (w.accept()) {
            }
        });
        drv.settle();
        return opened;
    }
};

TEST_F(PelmorWatch, OnlyTheFirstObjectOnTheFrameFollowsItsChildrenAndTheClientAreasFocus)
{
    // The settings are made before the objects are initialised. Both ask to trap MDI events, so
    // the order decides who gets the watch: probe starts with the caller, second follows later.
    probe.MdiTrapEvents = 1;
    probe.MdiButtons = 1;
    second.MdiTrapEvents = 1;
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef(WindowType::Frame));
    caller.actions[1] = [&] {
        second.InitPrepare(caller.window->feq("?Other"));
        second.Init();
        second.InitTemplateSettings();
        second.InitComplete();
    };
    testing::actOnCaller(drv, caller, 1);
    ASSERT_NE(probe.ParentCliHndl, 0);
    EXPECT_NE(probe.ParentAddress, 0);
    EXPECT_EQ(second.ParentAddress, 0);
    EXPECT_EQ(pelmorModule().SubclassRegistryQ.records(), 1u);
    // The watched handle carries two properties: the address of the object that watches it, and
    // the same procedure address that the object keeps in ParentAddress.
    EXPECT_EQ(handleProp(probe.ParentCliHndl, pelmorwatch::ClassName), std::int64_t(reinterpret_cast<std::intptr_t>(&probe)));
    EXPECT_EQ(handleProp(probe.ParentCliHndl, pelmorwatch::WndProcName), probe.ParentAddress);

    probe.trail.clear();
    Window *invoices = openChild("Invoices");
    ASSERT_NE(invoices, nullptr);
    const std::int32_t invoicesHandle = std::int32_t(handleOf(*invoices));
    openChild("");   // a child without a title is not listed
    // One opening gives these four steps. The untitled child gives them too, so the expected trail
    // is this list twice, eight entries, though just one child ends up in ChildWindowsQ.
    const Trail opened = {"Subclass 528 1", "MdiSetChildSelections", "MdiSetChildSelected", "MdiCtrlsShow"};
    Trail expected = opened;
    expected.insert(expected.end(), opened.begin(), opened.end());
    EXPECT_EQ(probe.trail, expected);
    ASSERT_EQ(probe.ChildWindowsQ.records(), 1u);
    const auto *child = static_cast<const PelmorChildWindow *>(probe.ChildWindowsQ.entry(1));
    EXPECT_EQ(child->WndHndl, invoicesHandle);
    EXPECT_EQ(child->Title.str(), "Invoices");

    probe.trail.clear();
    drv.frameClientFocus(false);
    drv.frameClientFocus(true);
    // The window ends with its loop here, so the pointer must not be used after this line.
    drv.close(*invoices);
    // Losing the focus gives the first two entries, regaining it the next three, and closing the
    // child the last four. Closing repeats the steps of opening, with 2 in place of 1 in the
    // Subclass entry.
    EXPECT_EQ(probe.trail, (Trail{"Subclass 8 0", "TakeEvent LoseFocus", "Subclass 7 0", "MdiSetChildSelected",
                                  "MdiCtrlsShow", "Subclass 528 2", "MdiSetChildSelections", "MdiSetChildSelected",
                                  "MdiCtrlsShow"}));
    EXPECT_EQ(probe.ChildWindowsQ.records(), 0u);

    // Once the first is killed the watch is gone: nobody hears of children.
    caller.actions[2] = [&] { probe.Kill(); };
    testing::actOnCaller(drv, caller, 2);
    EXPECT_EQ(pelmorModule().SubclassRegistryQ.records(), 0u);
    EXPECT_EQ(handleProp(probe.ParentCliHndl, pelmorwatch::ClassName), 0);
    probe.trail.clear();
    openChild("Suppliers");
    drv.frameClientFocus(false);
    EXPECT_EQ(probe.trail, Trail{});
    // The second object asked for the watch as well, yet it does not inherit it when the first is
    // killed: its trail has no Subclass entry from before or after the kill.
    for (const std::string &s : second.trail)
        EXPECT_EQ(s.rfind("Subclass", 0), std::string::npos) << s;
    caller.actions[3] = [&] {
        second.Kill();
        second.KillComplete();
    };
    testing::actOnCaller(drv, caller, 3);
}

TEST_F(PelmorWatch, AnObjectDestroyedWithoutKillGivesTheFramesWatchBack)
{
    // The caller's own object leaves the frame alone; the one made and
    // destroyed inside the caller's loop watches it.
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef(WindowType::Frame));
    // This object did not ask for MDI events, so the frame is still free for the one made below.
    ASSERT_EQ(probe.ParentAddress, 0);
    std::unique_ptr<PelmorProbe> early;
    caller.actions[1] = [&] {
        early = std::make_unique<PelmorProbe>();
        early->MdiTrapEvents = 1;
        early->InitPrepare(caller.window->feq("?Other"));
        early->Init();
        early->InitTemplateSettings();
        early->InitComplete();
    };
    testing::actOnCaller(drv, caller, 1);
    ASSERT_NE(early->ParentAddress, 0);
    // Copied out because the checks need the handle after the object is gone.
    const std::int32_t client = early->ParentCliHndl;
    // Neither Kill nor KillComplete is called: the destructor alone has to remove the registry
    // entry and both handle properties.
    caller.actions[2] = [&] { early.reset(); };
    testing::actOnCaller(drv, caller, 2);
    EXPECT_EQ(pelmorModule().SubclassRegistryQ.records(), 0u);
    EXPECT_EQ(handleProp(client, pelmorwatch::ClassName), 0);
    EXPECT_EQ(handleProp(client, pelmorwatch::WndProcName), 0);
    // A child opened afterwards reaches nobody (the address checker would
    // stop on a report delivered to the freed object).
    EXPECT_NE(openChild("Suppliers"), nullptr);
    drv.frameClientFocus(false);
}

TEST_F(PelmorWatch, AWindowThatIsNoFrameIsNotWatched)
{
    probe.MdiTrapEvents = 1;
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    // The wish to trap is set even here. What is lacking is a client area: its handle is 0, so no
    // procedure address is kept and no registry entry is made.
    EXPECT_EQ(probe.TrapSubclassEvents, 1);
    EXPECT_EQ(probe.ParentCliHndl, 0);
    EXPECT_EQ(probe.ParentAddress, 0);
    EXPECT_EQ(pelmorModule().SubclassRegistryQ.records(), 0u);
}

} // namespace pelmor_events_test
} // namespace tevo
