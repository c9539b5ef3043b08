// The outside-control host's events: the control's event and
// property-change callbacks, the event parameters, the runtime's window
// events handed to TakeEvent and TakeWindowEvent, the trappable event names
// and key codes, and shortcut keys on the caller's window.
//
// Invariants:
// - A callback reaches an object only through the calling thread's
//   OcxRegistryQ, by the container's number and the handle of the target
//   window the container's thread set for it, and only while the object's
//   ProcessCallbackEvents is 1; it always answers 1.
// - The callbacks' registry look-up is marked (SetBusyMarker) without
//   waiting, and no lock is held while a hook runs.
// - A callback gives back the target and CallbackInProgress it found, so a
//   nested callback leaves CallbackInProgress 1.
#include "windowaddons/activexhost/pelmor_common.h"

#include <optional>

#include "runtime/hosted/hosted_control.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/value.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_events.h"

namespace tevo {

std::int32_t pelmorKeyCode(std::string_view key, std::string_view shift)
{
    const auto number = [](std::string_view t) { return std::int32_t(Value(t).number().toInt64()); };
    std::int32_t code = number(key);
    const std::int32_t bits = number(shift);
    if (bits & 1)
        code += 0x100;
    if (bits & 2)
        code += 0x200;
    if (bits & 4)
        code += 0x400;
    return code;
}

namespace {

// The object of a callback: the entry of this thread's registry for the
// container on the current target window. The look-up is marked for the
// busy lock, which waits while one is in progress.
PelmorCommonClass *callbackObject(std::int32_t control)
{
    PelmorCommonClass::SetBusyMarker();
    PelmorCommonClass *found = nullptr;
    if (const Window *t = target()) {
        const std::int32_t handle = std::int32_t(handleOf(*t));
        const PelmorOcxRegistry &r = pelmorOcxRegistry();
        for (std::size_t i = 1; i <= r.records() && !found; ++i) {
            const auto *e = static_cast<const PelmorOcxRegistryEntry *>(r.entry(i));
            if (e->OcxCtrl == control && e->WndHndl == handle)
                found = e->CommonClass;
        }
    }
    PelmorCommonClass::ClearBusyMarker();
    return found && found->ProcessCallbackEvents == 1 ? found : nullptr;
}

// Runs a callback's hooks with CallbackInProgress set and the container's
// thread targeted, both given back afterwards.
template <class F>
void inCallback(PelmorCommonClass &o, F &&hooks)
{
    const std::uint8_t was = o.CallbackInProgress;
    o.CallbackInProgress = 1;
    const std::int32_t previous = o.TargetThreadOcx();
    hooks();
    o.TargetThreadRestore(previous);
    o.CallbackInProgress = was;
}

// The event the calling thread's loop is handing on, when it is `code`.
std::optional<tevo::Event> eventInHand(std::int32_t code)
{
    const Window *w = topWindow();
    if (w && w->event().code == code)
        return w->event();
    return std::nullopt;
}

bool holds(const TypedQueue<PelmorEventName> &q, std::string_view name)
{
    for (std::size_t i = 1; i <= q.records(); ++i)
        if (static_cast<const PelmorEventName *>(q.entry(i))->Name.view() == name)
            return true;
    return false;
}

bool holds(const TypedQueue<PelmorKeystroke> &q, std::int32_t keyCode)
{
    for (std::size_t i = 1; i <= q.records(); ++i)
        if (static_cast<const PelmorKeystroke *>(q.entry(i))->KeyCode == keyCode)
            return true;
    return false;
}

// Removes the first entry `matches` accepts; false when none.
template <class T, class Match>
bool removeFirst(TypedQueue<T> &q, Match matches)
{
    for (std::size_t i = 1; i <= q.records(); ++i)
        if (matches(*static_cast<const T *>(q.entry(i))) && q.get(i))
            return q.remove();
    return false;
}

} // namespace

// --- the callbacks

long PelmorCommonClass::OcxEventCallback(int reference, std::int32_t control, std::int32_t eventId)
{
    // Mouse moves are many; unless the object prepared last asked for them,
    // they go before any look-up.
    if (pelmorModule().ModuleTrapMouseMovements != 1 && eventId == hostedevent::MouseMove)
        return 1;
    PelmorCommonClass *o = callbackObject(control);
    if (!o)
        return 1;
    inCallback(*o, [&] {
        const std::string name(CLIP(o->GetOcxLastEventName(control, reference)));
        if (name == "Resize") {
            if (o->InitType == std::string_view("F"))
                POST(event::Sized, 0, THREAD());
        } else if (name == "MouseUp") {
            if (o->DragDropEnabled == 1 && !CLIP(o->DragId.view()).empty())
                o->ProcessDropTargets();
        } else if (name == "KeyDown") {
            if (o->KeystrokeQ.records() > 0) {
                const std::int32_t keyCode = pelmorKeyCode(o->GetOcxParam(reference, 1), o->GetOcxParam(reference, 2));
                if (holds(o->KeystrokeQ, keyCode))
                    o->Keystroke(keyCode);
            }
        }
        if (o->EventQ.records() > 0 && holds(o->EventQ, name))
            o->Event(name);
        o->EventFunc(reference, control, eventId);
    });
    return 1;
}

void PelmorCommonClass::OcxPropChangeCallback(std::int32_t control, const std::string &property)
{
    PelmorCommonClass *o = callbackObject(control);
    if (o)
        inCallback(*o, [&] { o->PropChange(control, property); });
}

void PelmorCommonClass::RegisterEventProc(std::int32_t control, std::int32_t)
{
    OcxRegisterEventProc(control, &PelmorCommonClass::OcxEventCallback);
}

void PelmorCommonClass::RegisterPropChange(std::int32_t control, std::int32_t)
{
    OcxRegisterPropChange(control, &PelmorCommonClass::OcxPropChangeCallback);
}

void PelmorCommonClass::UnregisterEventProc(std::int32_t control) { OCxUnRegisterEventProc(control); }

void PelmorCommonClass::UnregisterPropChange(std::int32_t control) { OCxUnRegisterPropChange(control); }

// --- the event in progress

std::string PelmorCommonClass::GetOcxLastEventName(std::int32_t control, int)
{
    const Window *t = target();
    return t ? t->prop(control, Prop::OleLastEvent).text() : std::string();
}

std::string PelmorCommonClass::GetOcxParam(int reference, std::int16_t number) { return OcxGetParam(reference, number); }

std::int32_t PelmorCommonClass::GetOcxParamCount(int reference) { return OcxGetParamCount(reference); }

void PelmorCommonClass::SetOcxParam(int reference, std::int16_t number, std::string_view value)
{
    OcxSetParam(reference, number, value);
}

// --- the hooks a derived class overrides

void PelmorCommonClass::Event(std::string_view) {}

void PelmorCommonClass::EventFunc(int reference, std::int32_t control, std::int32_t eventId)
{
    EventFuncCommon(reference, control, eventId);
}

void PelmorCommonClass::EventFuncCommon(int reference, std::int32_t control, std::int32_t)
{
    if (CLIP(GetOcxLastEventName(control, reference)) != "MouseDown")
        return;
    const std::string button(CLIP(GetOcxParam(reference, 1)));
    if (button == "1") {
        LastMouse.LeftClickDate = TODAY();
        LastMouse.LeftClickTime = CLOCK();
    } else if (button == "2") {
        LastMouse.RightClickDate = TODAY();
        LastMouse.RightClickTime = CLOCK();
    }
}

void PelmorCommonClass::Keystroke(std::int32_t) {}

void PelmorCommonClass::ProcessShortcutKey(std::int32_t) {}

void PelmorCommonClass::PropChange(std::int32_t, std::string_view) {}

void PelmorCommonClass::TakeNotify(std::int32_t code, std::int32_t thread, std::int32_t parameter)
{
    TakeNotifyCommon(code, thread, parameter);
}

void PelmorCommonClass::TakeNotifyCommon(std::int32_t, std::int32_t, std::int32_t) {}

void PelmorCommonClass::TakeTimer() { TakeTimerCommon(); }

void PelmorCommonClass::TakeTimerCommon() {}

// --- the runtime's events of the window that holds the container

void PelmorCommonClass::TakeEvent(std::int32_t code) { TakeEventCommon(code); }

void PelmorCommonClass::TakeEventCommon(std::int32_t code)
{
    if (DisableAtRuntime == 1)
        return;
    const std::optional<tevo::Event> inHand = eventInHand(code);
    const tevo::Event e = inHand.value_or(tevo::Event{.code = code});
    switch (code) {
    case event::AlertKey:
        ProcessShortcutKey(e.key);
        break;
    case event::CloseDown:
        ShuttingDown = 2;
        break;
    case event::CloseWindow:
        ShuttingDown = 1;
        break;
    case event::Drop:   // what ProcessDropTargets posts to the region
        if (DragDropEnabled == 1 && e.control != 0 && e.control == DragDropCtrl)
            MouseClick(5);
        break;
    case event::NewSelection: {
        const std::int32_t previous = TargetThreadParent();
        const Window *t = target();
        if (t && e.control != 0 && t->control(e.control) && t->at(e.control).type == ControlType::Sheet
            && ParentRegion > 0)
            Redraw();
        TargetThreadRestore(previous);
        break;
    }
    case event::Notify:
        if (inHand)
            TakeNotify(e.notifyCode, e.sender, std::int32_t(e.parameter));
        break;
    case event::OpenWindow:
        ResizeStoreDimensions();
        break;
    case pelmorevent::PendingTask:
        ProcessPendingTasks();
        break;
    default:
        break;
    }
    ProcessClones();
    ProcessMimics();
    ProcessPendingEvents();
}

void PelmorCommonClass::TakeWindowEvent(Window &window) { TakeWindowEventCommon(window); }

void PelmorCommonClass::TakeWindowEventCommon(Window &window)
{
    if (DisableAtRuntime != 0 || ShuttingDown != 0)
        return;
    const int code = window.event().code;
    const bool follow = (code == event::Sized && TrapEventSized == 1) || (code == event::DoResize && TrapEventDoResize == 1);
    if (follow && ResizeCheckResized() == 1) {
        SyncPositionsFromResize();
        ResizeStoreDimensions();
    }
}

// --- what the object traps

void PelmorCommonClass::AddTrapableEvent(std::string_view name)
{
    const std::string_view clipped = CLIP(name);
    EventQ.buffer() = PelmorEventName{};
    EventQ.buffer().Name = clipped;
    if (!holds(EventQ, EventQ.buffer().Name.view()))
        EventQ.add();
}

void PelmorCommonClass::DeleteTrapableEvent(std::string_view name)
{
    const std::string_view clipped = CLIP(name);
    removeFirst(EventQ, [clipped](const PelmorEventName &e) { return e.Name.view() == clipped; });
}

void PelmorCommonClass::ClearTrapableEvents()
{
    EventQ.free();
    EventQ.buffer() = PelmorEventName{};
}

void PelmorCommonClass::AddTrapableKeystroke(std::int32_t keyCode)
{
    if (holds(KeystrokeQ, keyCode))
        return;
    KeystrokeQ.buffer().KeyCode = keyCode;
    KeystrokeQ.add();
}

void PelmorCommonClass::DeleteTrapableKeystroke(std::int32_t keyCode)
{
    removeFirst(KeystrokeQ, [keyCode](const PelmorKeystroke &k) { return k.KeyCode == keyCode; });
}

void PelmorCommonClass::ClearTrapableKeystrokes()
{
    KeystrokeQ.free();
    KeystrokeQ.buffer() = PelmorKeystroke{};
}

void PelmorCommonClass::AddShortcutKey(std::int32_t keyCode)
{
    constexpr int kAlertKeys = 255;
    constexpr int kAlertProp = 0x7D06;
    if (keyCode <= 0)
        return;
    const std::int32_t previous = TargetThreadParent();
    if (Window *w = ParentWindow.get()) {
        int free = 0;
        bool there = false;
        for (int i = 1; i <= kAlertKeys && !there; ++i) {
            const long long key = w->propNumber(0, kAlertProp, i).number().toInt64();
            there = key == keyCode;
            if (key == 0 && free == 0)
                free = i;
        }
        if (!there && free != 0)
            w->setPropNumber(0, kAlertProp, Value(keyCode), free);
    }
    TargetThreadRestore(previous);
}

} // namespace tevo
