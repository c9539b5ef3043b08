// The OLE container with the recording fake control: its create, identity
// and close-down properties, text-named requests going to the control and
// numbered ones staying the container's, "hWnd"; and the delivery of the
// control's events (after the call that raised them, with writable
// parameters, dropped for a gone container), property changes, work for
// the owner's thread, and two logical threads calling one control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/trace.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/recording_control.h"

namespace tevo {
namespace {

using testing::RecordingControl;
using testing::recordingControls;

WindowDef containerHostDef()
{
    return WindowDef{
        .label = "P1$HOST",
        .caption = "Host",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 200, 100}},
            {.type = ControlType::Button, .feq = "?OK", .text = "&OK"},
        },
    };
}

// Gives the control created last, or null when there is none. The pointer is good as long as its
// container holds the control, so it has to be fetched again after a replacement.
RecordingControl *newestRecordingControl() { return recordingControls().empty() ? nullptr : recordingControls().back(); }

TEST(HostedContainer, PropertiesOfTheContainerAndRequestsByTextToItsControl)
{
    testing::registerRecordingControl(ComponentRegistry::instance());
    Window w(containerHostDef());
    const int ocx = w.feq("?Ocx");
    EXPECT_EQ(w.propNumber(ocx, 0x7CDB).text(), "0");
    EXPECT_EQ(w.propNumber(ocx, 0x7CF5).text(), "");
    EXPECT_EQ(w.oleGet(ocx, "Caption"), "");
    {
        // A request no control is there to take is dropped, and says so.
        TraceCapture trace;
        // Without a control both requests return false and leave one trace line each, naming the
        // request. The capture has its own block, so the failed create below doesn't add to the
        // count.
        EXPECT_FALSE(w.oleCall(ocx, "AboutBox"));
        EXPECT_FALSE(w.oleSet(ocx, "`Item.Font.Name", "Arial"));
        const auto lines = trace.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("AboutBox"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("`Item.Font.Name"), std::string::npos) << lines[1];
    }
    EXPECT_FALSE(w.setPropNumber(ocx, 0x7CC6, "No.Such.Control"));
    EXPECT_EQ(w.propNumber(ocx, 0x7CDB).text(), "0");

    ASSERT_TRUE(w.setPropNumber(ocx, 0x7CC6, "tevo.recordingcontrol.2"));   // case and hot-fix suffix
    RecordingControl *fake = newestRecordingControl();
    ASSERT_NE(fake, nullptr);
    EXPECT_NE(w.propNumber(ocx, 0x7CDB).text(), "0");
    // The name is given back as it was written, not as the control was registered.
    EXPECT_EQ(w.propNumber(ocx, 0x7CF5).text(), "tevo.recordingcontrol.2");
    fake->answers["Document.Title"] = "Minutes";

    std::string docName = "x.htm";
    // Binding makes a variable known to the argument list of a call by name: DocName is sent as
    // "x.htm", while the unbound Other goes through as its plain text. It is unbound after the
    // steps because docName ends with this test.
    hostedBindings().bind("DocName", docName);
    // Each step returns its result as text, with success as "1" and failure as "0", so that calls,
    // assignments and reads fit one table. An empty logged list means that the request didn't
    // reach the control.
    struct Step {
        std::function<std::string()> act;
        std::string answer;
        std::vector<std::string> logged;
    };
    // The log decides who handled a request. Names given as text go to the control, even Hide,
    // which sounds like a container property. Malformed texts such as "Open(" fail before the
    // control is asked. "hWnd" is the exception among the names: it is answered with the handle,
    // whatever its case or surrounding blanks, for the button as well.
    const std::vector<Step> steps = {
        {[&] { return w.prop(ocx, "Document.Title").text(); }, "Minutes", {"get Document.Title"}},
        {[&] { return std::to_string(w.setProp(ocx, "Caption", Value("Notes"))); }, "1", {"set Caption=Notes"}},
        {[&] { return std::to_string(w.setProp(ocx, "Hide", Value(1))); }, "1", {"set Hide=1"}},
        {[&] { return std::to_string(w.oleSet(ocx, "`Item.Font.Size", "10")); }, "1", {"set `Item.Font.Size=10"}},
        {[&] { return std::to_string(w.setPropNumber(ocx, 0x7C65, Value(1))); }, "1", {}},   // the container's
        {[&] { return std::to_string(w.oleCall(ocx, "Open_document(\"a.htm\", 1)")); }, "1",
         {"call Open_document(\"a.htm\", 1)", "returned Open_document(\"a.htm\", 1)"}},
        {[&] { return std::to_string(w.oleCall(ocx, "Open(DocName, Other)")); }, "1",
         {"call Open(\"x.htm\", Other)", "returned Open(\"x.htm\", Other)"}},
        {[&] { return std::to_string(w.oleCall(ocx, "Open(")); }, "0", {}},
        {[&] { return w.oleGet(ocx, "Item(3)..Name"); }, "", {}},
        {[&] { return std::to_string(w.setPropNumber(ocx, 0x7CCE, Value(""))); }, "1", {"deactivate"}},
        {[&] { return std::to_string(w.setPropNumber(ocx, 0x7CCF, Value(""))); }, "1", {"update"}},
        {[&] { return std::to_string(w.edit(EditCommand::Paste, ocx)); }, "1", {"edit 2"}},   // the control's own selection
        {[&] { return w.oleGet(ocx, " hWnd "); }, w.prop(ocx, Prop::Handle).text(), {}},
        {[&] { return w.prop(ocx, "HWND").text(); }, w.prop(ocx, Prop::Handle).text(), {}},
        {[&] { return w.prop(w.feq("?OK"), "hWnd").text(); }, w.prop(w.feq("?OK"), Prop::Handle).text(), {}},
        {[&] { return w.propNumber(w.feq("?OK"), 0x7C96).text(); }, w.prop(w.feq("?OK"), Prop::Handle).text(), {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        fake->log.clear();
        EXPECT_EQ(steps[i].act(), steps[i].answer);
        EXPECT_EQ(fake->log, steps[i].logged);
    }
    hostedBindings().unbind("DocName");
    {
        // A text that does not parse reaches no control, and says so once.
        TraceCapture trace;
        fake->log.clear();
        EXPECT_FALSE(w.oleSet(ocx, "Caption(", "x"));
        EXPECT_EQ(w.prop(ocx, "a..b").text(), "");
        EXPECT_TRUE(fake->log.empty());
        const auto lines = trace.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("Caption("), std::string::npos);
        EXPECT_NE(lines[1].find("a..b"), std::string::npos);
    }
    // The hidden state is the container's own. The numbered request in the table returned success
    // and left nothing in the control's log.
    EXPECT_EQ(w.at(ocx).has(attr::Hidden), true);

    EXPECT_TRUE(w.setPropNumber(ocx, 0x7C63, Value(1)));
    // The container was placed at 10, 10 with a size of 200 by 100; now it covers the window's
    // full 300 by 200.
    EXPECT_EQ(w.at(ocx).at, (Rect{0, 0, 300, 200}));

    // A new control replaces the one held; a failed create keeps it.
    const std::string first = w.propNumber(ocx, 0x7CDB).text();
    ASSERT_TRUE(w.setPropNumber(ocx, 0x7CC6, RecordingControl::kProgId));
    // A count of 1 shows that the replaced control was released and not just left behind. From
    // here on the pointer fake is no longer valid.
    EXPECT_EQ(recordingControls().size(), 1u);
    EXPECT_NE(w.propNumber(ocx, 0x7CDB).text(), first);
    EXPECT_FALSE(w.setPropNumber(ocx, 0x7CC6, "Unknown.Thing"));
    EXPECT_EQ(w.propNumber(ocx, 0x7CF5).text(), RecordingControl::kProgId);
    EXPECT_TRUE(w.destroy(ocx));
    EXPECT_TRUE(recordingControls().empty());
}

// A host window with a container holding the fake, on a logical thread of
// its own; User + n runs actions[n] inside its loop.
struct HostedDelivery : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::map<int, std::function<void(Window &, int)>> actions;
    std::vector<std::string> trail;   // what the sinks saw, beside the fake's log
    int hostThread = 0;
    int hostWindow = 0;
    int ocx = 0;

    HostedDelivery() { testing::registerRecordingControl(ComponentRegistry::instance()); }
    // Closing the window ends the loop of the host thread. This must happen in the destructor's
    // body, while the driver, the actions and the trail used by that thread still exist.
    ~HostedDelivery() override
    {
        if (hostWindow && findWindow(hostWindow))
            drv.close(*findWindow(hostWindow));
    }

    // Starts the host and returns as soon as its loop waits for events, so the control already
    // exists. The window lives on the stack of the host thread and lasts until its loop ends.
    RecordingControl &startHost()
    {
        hostThread = drv.start([this] {
            Window w(containerHostDef());
            w.open();
            hostWindow = w.id();
            ocx = w.feq("?Ocx");
            w.setPropNumber(ocx, 0x7CC6, RecordingControl::kProgId);
            // The sink writes to two places: the trail shows what it was told, and the line in the
            // control's log shows when it ran compared with the calls. It replaces parameter 1
            // with "left", so that a changed parameter can be recognised afterwards.
            OcxRegisterEventProc(ocx, [this](int ref, int control, int id) {
                Window *t = target();
                trail.push_back("event " + t->prop(control, Prop::OleLastEvent).text() + " " + std::to_string(id)
                                + " n" + std::to_string(OcxGetParamCount(ref)) + " " + OcxGetParam(ref, 1));
                OcxSetParam(ref, 1, "left");
                newestRecordingControl()->log.push_back("handled " + t->prop(control, Prop::OleLastEvent).text());
                lastRef = ref;
                return 1L;
            });
            OcxRegisterPropChange(ocx, [this](int control, const std::string &p) {
                trail.push_back("changed " + std::to_string(control) + " " + p);
            });
            // The event code minus User is the key into actions. The map is looked up for each
            // event, so a test may replace an action between two calls of act; a code without an
            // entry does nothing.
            while (w.accept())
                if (auto it = actions.find(w.event().code - event::User); it != actions.end())
                    it->second(w, ocx);
        });
        RecordingControl *fake = newestRecordingControl();
        EXPECT_NE(fake, nullptr);
        return *fake;
    }
    // Posts to the host thread and lets the threads run until nothing is left to do, so events
    // raised by the action have been delivered when this returns.
    void act(int n)
    {
        POST(event::User + n, 0, hostThread);
        drv.settle();
    }
    int lastRef = 0;
};

TEST_F(HostedDelivery, AnEventRaisedInsideACallRunsAfterTheCallWithTheParametersTheHandlerLeft)
{
    RecordingControl &fake = startHost();
    // The control raises this event while it is inside Fire.
    fake.onCall["Fire"] = HostedEvent{"Fired", 7, {"1", "2"}, {}};
    actions[1] = [&](Window &w, int feq) {
        w.oleCall(feq, "Fire()");
        fake.log.push_back("caller goes on");
    };
    act(1);
    // "handled Fired" comes last, even after the caller's own next statement, so code following a
    // call can't rely on the handler having run.
    EXPECT_EQ(fake.log, (std::vector<std::string>{"call Fire()", "returned Fire()", "caller goes on", "handled Fired"}));
    EXPECT_EQ(trail, (std::vector<std::string>{"event Fired 7 n2 1"}));
    // The control gets the full list back: the first value as the sink changed it, the second
    // untouched.
    EXPECT_EQ(fake.written, (std::vector<std::vector<std::string>>{{"left", "2"}}));
    // The reference was good only while the sink ran.
    EXPECT_EQ(OcxGetParamCount(lastRef), 0);
    EXPECT_EQ(OcxGetParam(lastRef, 1), "");
    EXPECT_FALSE(OcxSetParam(lastRef, 1, "late"));
}

TEST_F(HostedDelivery, EventsOfAGoneContainerAreDroppedTheirCompletionRunsUnchanged)
{
    RecordingControl &fake = startHost();
    std::vector<std::vector<std::string>> completed;
    HostedSite *site = fake.site();
    struct Case {
        const char *name;
        std::function<void(Window &, int)> after;   // what happens between raise and delivery
        bool delivered;
    };
    const std::vector<Case> cases = {
        {"kept", [](Window &, int) {}, true},
        {"unregistered", [](Window &, int feq) { OCxUnRegisterEventProc(feq); }, false},
        {"replaced", [](Window &w, int feq) { w.setPropNumber(feq, 0x7CC6, RecordingControl::kProgId); }, false},
        {"destroyed", [](Window &w, int feq) { w.destroy(feq); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        trail.clear();
        completed.clear();
        actions[1] = [&](Window &w, int feq) {
            // Raised from the action itself, the event waits until the action is over, and c.after
            // therefore takes effect before the delivery. The completion runs in either case, with
            // "left" if the sink saw the event and with the original "p" if not.
            site->raise(HostedEvent{c.name, 3, {"p"}, [&](const std::vector<std::string> &v) { completed.push_back(v); }});
            c.after(w, feq);
        };
        act(1);
        EXPECT_EQ(trail.size(), c.delivered ? 1u : 0u);
        EXPECT_EQ(completed, (std::vector<std::vector<std::string>>{{c.delivered ? "left" : "p"}}));
        // Replacing the control ends the old one together with its site, so the next case needs
        // the site of the new one. After the destroyed case no control is left to ask.
        if (!recordingControls().empty())
            site = newestRecordingControl()->site();
    }
}

TEST_F(HostedDelivery, PropertyChangesAndOwnersWorkRunOnTheContainersThreadOtherThreadsQueueThem)
{
    RecordingControl &fake = startHost();
    int ranOn = 0;
    // The three requests come from a second logical thread. They are queued for the thread that
    // owns the container, and the trail shows the property change ahead of the event, the order in
    // which they were made.
    const int other = drv.start([&] {
        fake.site()->propertyChanged("Caption");
        fake.site()->runOnOwner([&] { ranOn = THREAD(); });
        fake.raise("FromOther", 9, {"x"});
    });
    EXPECT_NE(other, hostThread);
    drv.settle();
    EXPECT_EQ(trail, (std::vector<std::string>{"changed " + std::to_string(ocx) + " Caption", "event FromOther 9 n1 x"}));
    EXPECT_EQ(ranOn, hostThread);
}

// While holding is set, the control's Wait doesn't return, which leaves the host thread inside the
// call. A second thread must still get its answers from the same control, and the event raised by
// Wait may not reach the sink before Wait has returned.
TEST_F(HostedDelivery, TwoLogicalThreadsCallOneControlWhileOneOfItsCallsWaits)
{
    RecordingControl &fake = startHost();
    fake.answers["Name"] = "fake";
    fake.onCall["Wait"] = HostedEvent{"Waited", 5, {"0"}, {}};
    actions[1] = [](Window &w, int feq) { w.oleCall(feq, "Wait"); };
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // The log starts afresh in each round, but written is left to grow: one completed event
        // for each of the 25 rounds makes up the count at the end.
        fake.log.clear();
        fake.holding = true;
        act(1);
        // Confirms that the host thread really is inside Wait; otherwise the calls below would
        // prove nothing about overlapping.
        ASSERT_EQ(fake.insideWait, 1);
        std::string answer;
        drv.start([&] {
            answer = findWindow(hostWindow)->oleGet(ocx, "Name");
            findWindow(hostWindow)->oleCall(ocx, "Ping");
        });
        EXPECT_EQ(answer, "fake");
        // Releasing the hold lets Wait return, and its event follows, so both entries stand behind
        // those of the second thread in the log.
        fake.holding = false;
        drv.settle();
        EXPECT_EQ(fake.insideWait, 0);
        EXPECT_EQ(fake.log, (std::vector<std::string>{"call Wait", "get Name", "call Ping", "returned Ping",
                                                      "returned Wait", "handled Waited"}));
    }
    EXPECT_EQ(fake.written.size(), 25u);
}

} // namespace
} // namespace tevo
