// The recording host object and its caller's procedure (pelmor_probe.h).
#include "tests/windowaddons/support/pelmor_probe.h"

#include <stdexcept>

#include "runtime/threads/threads.h"

namespace tevo::testing {

// Records the calls a host object receives as lines of text in trail, and hands those that have
// common handling on to it afterwards. startPelmorCaller runs the object's whole life on the
// caller's own thread: prepare, initialise, accept loop, kill. A test reaches into that loop
// through numbered actions: actOnCaller posts event::User + n, and the loop runs action n before
// the object sees the event.
void PelmorProbe::Init()
{
    InitCommon();
    AppName = progId;
    InitOcx();
}

void PelmorProbe::Event(std::string_view name) { trail.push_back("Event " + std::string(name)); }

void PelmorProbe::EventFunc(int reference, std::int32_t control, std::int32_t eventId)
{
    trail.push_back("EventFunc " + GetOcxLastEventName(control, reference) + " " + std::to_string(eventId));
    // The test's hook runs after the event is recorded but before the common handling, so it can
    // act on the object while the event is still unprocessed.
    if (onEventFunc)
        onEventFunc(*this, reference, control, eventId);
    EventFuncCommon(reference, control, eventId);
}

void PelmorProbe::Keystroke(std::int32_t keyCode) { trail.push_back("Keystroke " + std::to_string(keyCode)); }

void PelmorProbe::ProcessShortcutKey(std::int32_t keyCode) { trail.push_back("Shortcut " + std::to_string(keyCode)); }

void PelmorProbe::PropChange(std::int32_t, std::string_view property)
{
    trail.push_back("PropChange " + std::string(property));
}

void PelmorProbe::ExecutePendingTask(std::int32_t control, std::int32_t taskId, std::uint8_t status,
                                     const PelmorTaskParams &params)
{
    // Only the first and tenth parameters are recorded, with the number of the thread the task ran
    // on.
    trail.push_back("Task " + std::to_string(taskId) + " control " + std::to_string(control) + " status "
                    + std::to_string(status) + " " + params[0] + "," + params[9] + " on " + std::to_string(THREAD()));
    ExecutePendingTaskCommon(control, taskId, status, params);
}

void PelmorProbe::TakeNotify(std::int32_t code, std::int32_t thread, std::int32_t parameter)
{
    trail.push_back("Notify " + std::to_string(code) + " from " + std::to_string(thread) + " " + std::to_string(parameter));
}

void PelmorProbe::TakeEvent(std::int32_t code)
{
    if (code == event::LoseFocus)
        trail.push_back("TakeEvent LoseFocus");
    TakeEventCommon(code);
}

void PelmorProbe::TakeSubclassEvent(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                    std::int32_t lParam)
{
    trail.push_back("Subclass " + std::to_string(message) + " " + std::to_string(wParam));
    TakeSubclassEventCommon(windowHandle, message, wParam, lParam);
}

RecordingControl *PelmorProbe::control() const { return recordingControlOf(*this); }

RecordingControl *recordingControlOf(const PelmorCommonClass &o)
{
    const Window *w = o.OcxWindow.get();
    // Null means either that the object has no window or that its container holds no recording
    // control; dynamic_cast passes a null through.
    return w ? dynamic_cast<RecordingControl *>(w->hosted(o.OcxCtrl)) : nullptr;
}

WindowDef probeCallerDef(WindowType type)
{
    using T = ControlType;
    return WindowDef{
        .label = "P1$PELMORCALLER",
        .type = type,
        .caption = "Caller",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = T::Ole, .feq = "?Ocx", .at = {10, 10, 200, 100}},
            {.type = T::Ole, .feq = "?Other", .at = {10, 120, 50, 20}},
            {.type = T::Entry, .feq = "?Name", .at = {70, 120, 80, 10}, .picture = "@s20"},
            {.type = T::Sheet, .feq = "?Tabs", .at = {160, 120, 100, 60}, .children = {
                {.type = T::Tab, .feq = "?First", .text = "First"},
                {.type = T::Tab, .feq = "?Second", .text = "Second", .children = {
                    {.type = T::Group, .feq = "?Box", .at = {165, 140, 80, 30}, .children = {
                        {.type = T::Button, .feq = "?Inside", .text = "In", .at = {170, 150, 20, 10}}}}}}}},
        },
    };
}

void startPelmorCaller(Headless &drv, PelmorCaller &caller, PelmorCommonClass &probe, WindowDef def,
                       std::string container)
{
    // caller and probe are captured by reference and must outlive the thread, while the definition
    // is moved in.
    caller.thread = drv.start([&caller, &probe, def = std::move(def), container] {
        Window w(def);
        w.open();
        caller.window = &w;
        caller.ocx = container.empty() ? 0 : w.feq(container);
        probe.InitPrepare(caller.ocx);
        if (!container.empty()) {
            probe.Init();
            probe.InitTemplateSettings();
            probe.InitComplete();
        }
        while (w.accept()) {
            const int code = w.event().code;
            caller.seen.push_back(code);
            // An event posted as event::User + 2 looks up action 2; codes without an action go
            // straight on to the object.
            if (auto it = caller.actions.find(code - event::User); it != caller.actions.end()) {
                TargetScope onCaller(w);
                it->second();
            }
            probe.TakeEvent(code);
            probe.TakeWindowEvent(w);
        }
        // Mirrors the start: an object given no container was only prepared, so it just closes its
        // window instead of being killed.
        if (!container.empty()) {
            probe.Kill();
            probe.KillComplete();
        } else {
            probe.CloseOcxWindow();
        }
        // The window is a local of this thread, so the pointer is cleared before it goes away.
        caller.window = nullptr;
    });
}

void actOnCaller(Headless &drv, PelmorCaller &caller, int n)
{
    POST(event::User + n, 0, caller.thread);
    drv.settle();
}

void runOnCaller(Headless &drv, PelmorCaller &caller, std::function<void()> body)
{
    bool done = false;
    // Slot 1 is taken over, so an action a test had put there is replaced.
    caller.actions[1] = [&] {
        body();
        done = true;
    };
    actOnCaller(drv, caller, 1);
    // The body may itself wait, so settling once need not mean it has returned; done is set only
    // after it has.
    if (!drv.waitUntil([&] { return done; }))
        throw std::runtime_error("the caller's action did not return");
    drv.settle();
}

} // namespace tevo::testing
