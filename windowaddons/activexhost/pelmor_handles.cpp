// The outside-control host's handles and focus: a control's handle,
// number and client handle, the hosted control's "hWnd", the program's
// windows found by title, a control shown inside another, the hosted
// control given the focus, and a control's descendants collected.
//
// Handles are the model's identities (Prop::Handle, runtime/windows/
// handles.h); only the program's own open windows are found.
//
// Invariants: a read on another thread's window targets it for the read
// only; every operation gives back the target it found.
#include "windowaddons/activexhost/pelmor_common.h"

#include <algorithm>
#include <vector>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

constexpr int kTitleWidth = 249;      // what a title is read and compared in
constexpr std::size_t kChildTitleWidth = 200;

std::int32_t wholeNumber(const Value &v) { return std::int32_t(v.number().toInt64()); }

// A numbered property of a control on the current target; 0 when the
// control is 0 or there is no target.
std::int32_t targetProp(std::int32_t control, int number)
{
    const Window *t = target();
    return control == 0 || !t ? 0 : wholeNumber(t->propNumber(control, number));
}

// The object's own window for its own threads (so a switch reaches it
// whatever else that thread has open), else the thread's innermost window.
Window *windowOfThread(const PelmorCommonClass &o, std::int32_t thread)
{
    for (const PelmorWindowRef *ref : {&o.OcxWindow, &o.ParentWindow})
        if (Window *w = ref->get(); w && w->thread() == thread)
            return w;
    return topWindow(thread);
}

// A numbered property of a control read on a thread's window (0: the
// current target), the target given back after.
std::int32_t propOnThread(const PelmorCommonClass &o, std::int32_t control, std::int32_t thread, int number)
{
    if (thread == 0)
        return targetProp(control, number);
    Window *on = windowOfThread(o, thread);
    if (!on)
        return 0;
    TargetScope scope(*on);
    return targetProp(control, number);
}

} // namespace

std::int32_t PelmorCommonClass::GetHwnd(std::int32_t control)
{
    if (control == 0)
        return wholeNumber(Value(GetProperty("hWnd")));
    const Window *t = target();
    return t ? wholeNumber(t->prop(control, "hWnd")) : 0;
}

std::int32_t PelmorCommonClass::GetHandle(std::int32_t control, std::int32_t thread)
{
    return propOnThread(*this, control, thread, 0x7C96);
}

std::int32_t PelmorCommonClass::GetFeq(std::int32_t control, std::int32_t thread)
{
    return propOnThread(*this, control, thread, 0x7A11);
}

std::int32_t PelmorCommonClass::GetClientHandle(std::int32_t control) { return targetProp(control, 0x7CAB); }

std::int32_t PelmorCommonClass::GetWindowHandle(std::string_view title)
{
    const std::string wanted = UPPER(CLIP(title).substr(0, kTitleWidth));
    if (wanted.empty())
        return 0;
    for (const Window *w : openWindows()) {
        const std::string text = UPPER(w->prop(0, Prop::Text).text().substr(0, kTitleWidth));
        if (text.find(wanted) != std::string::npos)
            return std::int32_t(handleOf(*w));
    }
    return 0;
}

void PelmorCommonClass::SetParentCtrl(std::int32_t child, std::int32_t parent)
{
    if (parent == 0)
        return;
    const Window *t = target();
    if (!t)
        return;
    // The child keeps its size, cut to the parent's area, and shows at the
    // parent's top left, as a child window of the parent would.
    const HandleTarget of = fromHandle(t->propNumber(child, 0x7C96).number().toInt64());
    const HandleTarget in = fromHandle(t->propNumber(parent, 0x7C96).number().toInt64());
    if (!of.window || of.feq == 0 || in.window != of.window || in.feq == 0)
        return;
    const Rect area = in.window->at(in.feq).at;
    Rect at = of.window->at(of.feq).at;
    at = Rect{area.x, area.y, std::min(at.width, area.width), std::min(at.height, area.height)};
    of.window->place(of.feq, at);
}

void PelmorCommonClass::SelectControl(std::uint8_t force)
{
    if (force != 1) {
        const Window *active = findWindow(activeWindowId());
        const long long focused = active ? handleOf(*active, active->focus()) : 0;
        if (focused != 0 && focused == Value(OcxDirectValue("hWnd")).number().toInt64())
            return;
    }
    const std::int32_t previous = TargetThreadOcx();
    if (Window *t = target(); t && t->control(OcxCtrl))
        t->select(OcxCtrl);
    TargetThreadRestore(previous);
}

void PelmorCommonClass::FindChildCtrls(std::int32_t parent, std::uint8_t reset)
{
    constexpr int kTabCount = 0x7CC3, kTab = 0x7D0A, kNext = 0x7D0B, kParent = 0x7A07;
    const auto add = [this](std::int32_t feq) {
        ChildCtrlQ.buffer().CtrlFeq = feq;
        ChildCtrlQ.add();
    };
    if (reset == 1)
        ChildCtrlQ.free();
    const std::int32_t previous = TargetThreadParent();
    if (const Window *t = target()) {
        if (parent != 0 && t->control(parent) && t->at(parent).type == ControlType::Sheet) {
            const std::int32_t tabs = wholeNumber(t->propNumber(parent, kTabCount));
            for (std::int32_t i = 1; i <= tabs; ++i)
                add(wholeNumber(t->propNumber(parent, kTab, i)));
        } else {
            std::vector<std::int32_t> found;
            for (std::int32_t c = wholeNumber(t->propNumber(0, kNext, 0)); c != 0;
                 c = wholeNumber(t->propNumber(0, kNext, c)))
                if (wholeNumber(t->propNumber(c, kParent)) == parent)
                    found.push_back(c);
            for (std::int32_t c : found) {
                add(c);
                FindChildCtrls(c);
            }
        }
    }
    TargetThreadRestore(previous);
}

std::int32_t PelmorCommonClass::ChildWindowEnumCallback(std::int32_t windowHandle)
{
    // Every window of the model is one of the runtime's ("RUNWIN").
    const HandleTarget t = fromHandle(windowHandle);
    if (!t.window || t.feq != 0 || t.window->effectivelyDisabled(0))
        return 1;
    const std::string text = t.window->prop(0, Prop::Text).text();
    if (text.empty())
        return 1;
    ChildWindowsQ.buffer() = PelmorChildWindow{};
    ChildWindowsQ.buffer().WndHndl = windowHandle;
    ChildWindowsQ.buffer().Title = std::string_view(text).substr(0, kChildTitleWidth);
    ChildWindowsQ.add();
    return 1;
}

} // namespace tevo
