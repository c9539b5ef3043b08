// The outside-control host's placement, sizing, visibility, pointer and MDI.
//
// The container and its companions (resize box, group, region, drag-and-drop
// region) are worked on the object's own windows directly (OcxWindow,
// ParentWindow): a request to another logical thread's window is a plain
// model call. Geometry is copied in pixels, the window's pixel setting put
// back after. Handles are the model's identities (runtime/windows/handles.h);
// the pointer is the model's (pointer.h); MDI arrangement is the frame's
// (mdi.h), reached only through the frame's client identity.
//
// Invariants: DisableAtRuntime (and ResizeDisabled for the resize box) stops
// every placement before it touches anything; SetWindowHeight takes the
// hidden menu's height off once per HideFrameMenu, never again on a second call.
#include "windowaddons/activexhost/pelmor_common.h"

#include <array>
#include <algorithm>
#include <charconv>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/mdi.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/system_props.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "windowaddons/activexhost/pelmor_control_texts.h"

namespace tevo {

namespace {

// Keeps a container control, its companion controls and the host window lined up with each other
// and with the caller's window, and carries visibility, pointer, enhancer and MDI requests to the
// window model. The sync methods take the rectangle from one chosen source and write it to the
// others, while ResizeStoreDimensions and ResizeCheckResized work as a pair to detect a moved
// resize box. EnhancerQ ties an ordinary control to the container that replaces it, and OcxCtrl
// names the container the other methods act on. MDI calls pass through frameOf first and do
// nothing unless the caller is the frame.
constexpr std::array<Prop, 4> kPlace{Prop::Xpos, Prop::Ypos, Prop::Width, Prop::Height};

// Goes through a 64-bit integer and then narrows to 32 bits, so negative positions stay negative.
std::int32_t number(const Value &v) { return std::int32_t(v.number().toInt64()); }

// Runs work with w's positions in pixels, its own setting put back after.
template <class Work>
void inPixels(Window &w, Work work)
{
    // Read before the switch, since afterwards it would only give back the 1. A return inside work
    // leaves just the lambda, so the setting is still restored.
    const Value was = w.prop(0, Prop::Pixels);
    w.setProp(0, Prop::Pixels, Value(1));
    work();
    w.setProp(0, Prop::Pixels, was);
}

// Control `to` takes the rectangle of `from`, property by property.
void copyPlace(Window &w, int to, int from)
{
    for (Prop p : kPlace)
        w.setProp(to, p, w.prop(from, p));
}

// The caller's frame client, when the caller's window is the MDI frame.
Window *frameOf(std::int32_t clientHandle)
{
    // Handle 0 is refused before the comparison, so a caller without a client handle cannot match
    // a frame whose own client handle is 0.
    Window *frame = appFrame();
    return frame && clientHandle != 0 && clientHandleOf(*frame) == clientHandle ? frame : nullptr;
}

} // namespace

// ---- the container and its companions -----------------------------------

void PelmorCommonClass::SyncPositionsFromResize()
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || ResizeDisabled || !w)
        return;
    inPixels(*w, [&] {
        if (ResizeBox > 0)
            copyPlace(*w, OcxCtrl, ResizeBox);
        for (std::int32_t companion : {ParentGroup, ParentRegion, DragDropCtrl})
            if (companion > 0)
                copyPlace(*w, companion, ResizeBox);
    });
}

// Gives a collapsed container its original rectangle back. Both sides must be under 2 pixels: 1 by
// 1 is restored, 1 by 300 is left as it is.
void PelmorCommonClass::SyncPositionsFromOrig()
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || ResizeDisabled || !w)
        return;
    inPixels(*w, [&] {
        if (number(w->prop(OcxCtrl, Prop::Width)) < 2 && number(w->prop(OcxCtrl, Prop::Height)) < 2) {
            // Must stay in the order of kPlace, because the loop pairs the two arrays by index.
            const std::array<std::int32_t, 4> orig{OrigXPos, OrigYPos, OrigWidth, OrigHeight};
            for (std::size_t i = 0; i < kPlace.size(); ++i)
                w->setProp(OcxCtrl, kPlace[i], Value(orig[i]));
        }
    });
}

// The reverse of SyncPositionsFromResize: the container is the source here, and the resize box is
// one of the targets.
void PelmorCommonClass::SyncPositionsFromOcx()
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || ResizeDisabled || !w)
        return;
    inPixels(*w, [&] {
        // A companion number of 0 or less means there is none; without the test below, 0 would
        // address the window itself.
        for (std::int32_t companion : {ResizeBox, ParentGroup, ParentRegion, DragDropCtrl})
            if (companion > 0)
                copyPlace(*w, companion, OcxCtrl);
    });
}

void PelmorCommonClass::ResizeStoreDimensions()
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || ResizeBox <= 0 || ResizeDisabled || !w)
        return;
    // Stored in the window's current unit, without a switch to pixels, so the comparison in
    // ResizeCheckResized holds only while that unit stays the same. A negative position wraps, -5
    // becoming 4294967291, and the check casts its reading the same way, so equal positions still
    // match.
    ResizeXPos = std::uint32_t(number(w->prop(ResizeBox, Prop::Xpos)));
    ResizeYPos = std::uint32_t(number(w->prop(ResizeBox, Prop::Ypos)));
    ResizeWidth = std::uint32_t(number(w->prop(ResizeBox, Prop::Width)));
    ResizeHeight = std::uint32_t(number(w->prop(ResizeBox, Prop::Height)));
}

std::uint8_t PelmorCommonClass::ResizeCheckResized()
{
    Window *w = OcxWindow.get();
    if (DisableAtRuntime || ResizeBox <= 0 || ResizeDisabled || !w)
        return 0;
    const std::array<std::uint32_t, 4> stored{ResizeXPos, ResizeYPos, ResizeWidth, ResizeHeight};
    for (std::size_t i = 0; i < kPlace.size(); ++i)
        if (std::uint32_t(number(w->prop(ResizeBox, kPlace[i]))) != stored[i])
            return 1;
    // An unmoved box still counts as resized when either side of the container has collapsed: 1 by
    // 200 gives 1. This is an "or", unlike the "and" in SyncPositionsFromOrig.
    return number(w->prop(OcxCtrl, Prop::Width)) <= 1 || number(w->prop(OcxCtrl, Prop::Height)) <= 1 ? 1 : 0;
}

// ---- the host window follows the caller's --------------------------------

void PelmorCommonClass::SyncOcxWidth()
{
    Window *host = OcxWindow.get();
    if (!host)
        return;
    // A WindowWidth of 0 means follow the caller's window; another value is a fixed width, applied
    // only when it differs from the last one.
    if (WindowWidth == 0) {
        Window *parent = ParentWindow.get();
        std::int32_t width = 0;
        // Without a parent the width stays 0, and the test for a positive width then leaves the
        // host alone.
        if (parent)
            inPixels(*parent, [&] { width = std::max(0, number(parent->prop(0, Prop::Width))); });
        if (width != PrevWindowWidth && width > 0) {
            inPixels(*host, [&] { host->setProp(0, Prop::Width, Value(width)); });
            // The width is remembered only once initialisation is complete. Until then each call
            // sets it again, so a width applied early cannot suppress a later one.
            if (InitCompleteFlag == 1)
                PrevWindowWidth = width;
        }
    } else if (WindowWidth != PrevWindowWidth) {
        host->setProp(0, Prop::Width, Value(WindowWidth));
        PrevWindowWidth = WindowWidth;
    }
}

// Works as SyncOcxWidth does, with 0 meaning follow the parent, except that a followed height is
// reduced by 3 pixels.
void PelmorCommonClass::SyncOcxHeight()
{
    Window *host = OcxWindow.get();
    if (!host)
        return;
    if (WindowHeight == 0) {
        Window *parent = ParentWindow.get();
        std::int32_t height = 0;
        if (parent)
            inPixels(*parent, [&] {
                const std::int32_t h = number(parent->prop(0, Prop::Height));
                // A parent 400 high gives 397. Heights of 3 or less give 0, never a negative
                // number, and 0 leaves the host's height unchanged.
                height = h > 2 ? h - 3 : 0;
            });
        if (height != PrevWindowHeight && height > 0) {
            inPixels(*host, [&] { host->setProp(0, Prop::Height, Value(height)); });
            if (InitCompleteFlag == 1)
                PrevWindowHeight = height;
        }
    } else if (WindowHeight != PrevWindowHeight) {
        host->setProp(0, Prop::Height, Value(WindowHeight));
        PrevWindowHeight = WindowHeight;
    }
}

// Relies on HideFrameMenu having recorded the menu height and cleared menuHeightTaken_. With a
// menu of 20, a parent 600 high becomes 580 and stays there on later calls until HideFrameMenu
// runs again. The mark is set after the guards, so a call made without a parent window does not
// use up the one reduction.
void PelmorCommonClass::SetWindowHeight()
{
    Window *parent = ParentWindow.get();
    if (DisableAtRuntime || HideFrameMenuHeight <= 0 || menuHeightTaken_ || !parent)
        return;
    // Taken off once: a second call would shrink the window by a menu it
    // no longer has.
    menuHeightTaken_ = true;
    inPixels(*parent, [&] {
        parent->setProp(0, Prop::Height, Value(number(parent->prop(0, Prop::Height)) - HideFrameMenuHeight));
    });
}

// ---- visibility and repainting ------------------------------------------

void PelmorCommonClass::Show()
{
    Window *w = OcxWindow.get();
    // For kind "F" the window itself, control 0, is shown; otherwise it is the container.
    const int control = InitType == std::string_view("F") ? 0 : OcxCtrl;
    if (w && w->prop(control, Prop::Hide).truth())
        w->setProp(control, Prop::Hide, Value(0));
    // Recorded even without a window or a change, because EnsureVisible goes by this flag and not
    // by the control's own property.
    Hidden = 0;
}

// Setting Hidden to 1 also keeps EnsureVisible from bringing the container back; only Show clears
// it in this file.
void PelmorCommonClass::Hide()
{
    Window *w = OcxWindow.get();
    const int control = InitType == std::string_view("F") ? 0 : OcxCtrl;
    if (w && !w->prop(control, Prop::Hide).truth())
        w->setProp(control, Prop::Hide, Value(1));
    Hidden = 1;
}

// Corrects a container that is hidden although Hide was not asked for, by working out from its
// parent whether it ought to show. It never hides a visible container, since it returns early for
// one.
void PelmorCommonClass::EnsureVisible()
{
    Window *w = OcxWindow.get();
    if (Hidden == 1 || !w || !w->prop(OcxCtrl, Prop::Hide).truth())
        return;
    const int parent = number(w->prop(OcxCtrl, Prop::Parent));
    const Control *p = w->control(parent);
    // A parent number with no control behind it is treated as the window, which leaves hidden
    // false and so shows the container.
    const ControlType type = p ? p->type : ControlType::WindowSelf;
    bool hidden = false;
    if (type == ControlType::Tab) {
        // Shown only on the selected tab of its sheet.
        const int sheet = number(w->prop(parent, Prop::Parent));
        const int selected = number(w->prop(sheet, Prop::Selected));
        // Selected is a position among the sheet's children, not a control number, so it is turned
        // into one first. If tab 12 is the sheet's second child, Selected 2 finds 12 and shows the
        // container, while Selected 1 finds another tab and keeps it hidden.
        hidden = number(w->prop(sheet, Prop::Child, selected)) != parent;
    } else if (type == ControlType::Group) {
        hidden = w->prop(parent, Prop::Hide).truth();
    }
    w->setProp(OcxCtrl, Prop::Hide, Value(hidden ? 1 : 0));
}

void PelmorCommonClass::Redraw()
{
    // Nothing is redrawn while a callback is running, as the steps below send commands and
    // property changes to the control.
    if (CallbackInProgress)
        return;
    if (Window *parent = ParentWindow.get(); parent && ParentRegion > 0) {
        // The region ends up visible even if it was hidden before the call.
        parent->setProp(ParentRegion, Prop::Hide, Value(1));
        parent->setProp(ParentRegion, Prop::Hide, Value(0));
        parent->display(ParentRegion);
    }
    // The application type decides how a redraw is asked for; a new kind of request needs its own
    // case below.
    const pelmor::RedrawRequest r = pelmor::redrawRequest(pelmor::appTypeTenths(appType()));
    switch (r.kind) {
    case pelmor::RedrawKind::Command:
        OcxDirectCommand(r.command);
        break;
    case pelmor::RedrawKind::ToggleVisible:
        SetProperty("Visible", "0");
        // The order matters: the control must be left visible at the end.
        SetProperty("Visible", "1");
        break;
    case pelmor::RedrawKind::RedisplayContainer:
        if (Window *w = OcxWindow.get())
            w->display(OcxCtrl);
        break;
    case pelmor::RedrawKind::ApplyTheme:
        ApplyTheme();
        break;
    case pelmor::RedrawKind::None:
        break;
    }
}

void PelmorCommonClass::RepaintControl(std::int32_t control)
{
    Window *w = target();
    if (!w)
        return;
    // Both saved values are put back in reverse order, so the two changes to Hide happen while
    // this system property is 0. A control that was hidden before is hidden again afterwards.
    const Value display = systemProp(0x7CBC);
    setSystemProp(0x7CBC, Value(0));
    const Value hidden = w->prop(control, Prop::Hide);
    w->setProp(control, Prop::Hide, Value(1));
    w->display(control);
    w->setProp(control, Prop::Hide, hidden);
    setSystemProp(0x7CBC, display);
}

std::int32_t PelmorCommonClass::RedrawControl(std::int32_t windowHandle)
{
    if (windowHandle == 0)
        return 0;
    // A handle that belongs to no window yields an empty target and the answer 0.
    const HandleTarget t = fromHandle(windowHandle);
    if (!t.window)
        return 0;
    windowView().drawn(*t.window);
    return 1;
}

// ---- the pointer and windows by handle ------------------------------------

void PelmorCommonClass::MoveCursor(std::int32_t x, std::int32_t y)
{
    if (Window *w = target())
        movePointer(*w, x, y);
}

void PelmorCommonClass::MouseClick(std::uint8_t button)
{
    // A button code without a mapping gives no input, and then nothing is clicked.
    if (const auto input = pelmor::clickInput(button))
        clickAtPointer(input->button, input->twice);
}

// The last argument is ignored. Positions arrive unsigned and are turned back into signed numbers,
// so 4294967291 means -5.
std::int32_t PelmorCommonClass::MoveControl(std::int32_t windowHandle, std::uint32_t x, std::uint32_t y,
                                            std::uint32_t width, std::uint32_t height, std::uint8_t)
{
    if (windowHandle == 0)
        return 0;
    return moveHandle(windowHandle, int(x), int(y), int(width), int(height)) ? 1 : 0;
}

void PelmorCommonClass::BringControlToTop(std::int32_t windowHandle)
{
    if (windowHandle != 0)
        raiseHandle(windowHandle);
}

std::int32_t PelmorCommonClass::GetCursorXPos()
{
    const Window *w = target();
    // Relative to the target window's client area. The 0 given without a window cannot be told
    // from the left edge.
    return w ? screenToClient(*w, pointerPosition()).x : 0;
}

std::int32_t PelmorCommonClass::GetCursorYPos()
{
    const Window *w = target();
    return w ? screenToClient(*w, pointerPosition()).y : 0;
}

// Asks the control for its own window handle and compares it with the handle of the focused
// control on the active window.
std::uint8_t PelmorCommonClass::GetOcxInFocus()
{
    const Window *active = findWindow(activeWindowId());
    if (!active)
        return 0;
    const std::string hwnd(CLIP(OcxDirectValue("hWnd")));
    long long own = 0;
    const auto [end, ec] = std::from_chars(hwnd.data(), hwnd.data() + hwnd.size(), own);
    // The whole text must be one nonzero number: an empty answer, "12ab" and "0" each count as not
    // in focus.
    if (ec != std::errc() || end != hwnd.data() + hwnd.size() || own == 0)
        return 0;
    return handleOf(*active, active->focus()) == own ? 1 : 0;
}

void PelmorCommonClass::EnableWindow(std::int32_t control)
{
    // The look-up keeps a number that names no control on the window from reaching enable.
    if (Window *w = target(); w && w->control(control))
        w->enable(control, true);
}

void PelmorCommonClass::DisableWindow(std::int32_t control)
{
    if (Window *w = target(); w && w->control(control))
        w->enable(control, false);
}

// ---- enhanced controls ----------------------------------------------------

void PelmorCommonClass::SyncEnhancedCtrlPosition(std::optional<std::int32_t> control)
{
    Window *w = ParentWindow.get();
    // Without a control every entry is processed; with a nonzero one, only the first entry whose
    // CtrlFeq matches it.
    if (EnhancerQ.records() == 0 || !w)
        return;
    for (std::size_t i = 1; i <= EnhancerQ.records(); ++i) {
        EnhancerQ.get(i);
        // Copied out of the queue's shared buffer, so the entry in hand does not depend on what
        // the buffer holds later.
        const PelmorEnhancer e = EnhancerQ.buffer();
        if (control && *control != 0 && number(w->prop(*control, Prop::Feq)) != e.CtrlFeq)
            continue;
        for (Prop p : {Prop::Xpos, Prop::Ypos, Prop::Height, Prop::Width})
            w->setProp(e.OcxFeq, p, w->prop(e.CtrlFeq, p));
        // The two swap roles: the ordinary control disappears and the container takes its place.
        w->setProp(e.CtrlFeq, Prop::Hide, Value(1));
        w->setProp(e.OcxFeq, Prop::Hide, Value(0));
        if (control)
            break;
    }
}

void PelmorCommonClass::SetActiveEnhancedCtrl(std::int32_t control)
{
    Window *w = OcxWindow.get();
    const std::int32_t feq = w ? number(w->prop(control, Prop::Feq)) : 0;
    // Cleared before the search, so a control without an enhancer leaves 0 and not the container
    // that was active before.
    OcxCtrl = 0;
    for (std::size_t i = 1; i <= EnhancerQ.records(); ++i)
        if (const auto *e = static_cast<const PelmorEnhancer *>(EnhancerQ.entry(i)); e->CtrlFeq == feq) {
            OcxCtrl = e->OcxFeq;
            break;
        }
}

// The opposite look-up to SetActiveEnhancedCtrl, from container to ordinary control, with 0 for a
// container not in the queue. It changes no state.
std::int32_t PelmorCommonClass::GetActiveEnhancedCtrl(std::int32_t container)
{
    for (std::size_t i = 1; i <= EnhancerQ.records(); ++i)
        if (const auto *e = static_cast<const PelmorEnhancer *>(EnhancerQ.entry(i)); e->OcxFeq == container)
            return e->CtrlFeq;
    return 0;
}

void PelmorCommonClass::ClearEnhancers()
{
    EnhancerQ.free();
    // The buffer is cleared too, so fields of an old pair cannot slip into the next one added.
    EnhancerQ.buffer() = PelmorEnhancer{};
}

// ---- MDI --------------------------------------------------------------------

std::int32_t PelmorCommonClass::WindowsTile()
{
    // The answer 0 covers both a caller that is not the frame and an arrangement that affected no
    // window.
    return frameOf(ParentCliHndl) && arrangeMdi(MdiArrangement::Tile) > 0 ? 1 : 0;
}

std::int32_t PelmorCommonClass::WindowsCascade()
{
    return frameOf(ParentCliHndl) && arrangeMdi(MdiArrangement::Cascade) > 0 ? 1 : 0;
}

std::int32_t PelmorCommonClass::WindowsArrange()
{
    return frameOf(ParentCliHndl) && arrangeMdi(MdiArrangement::ArrangeIcons) > 0 ? 1 : 0;
}

void PelmorCommonClass::MdiFindChildWindows()
{
    // Emptied before the frame test, so a caller that is not the frame gets an empty list and not
    // the previous one.
    ChildWindowsQ.free();
    ChildWindowsQ.buffer() = PelmorChildWindow{};
    if (!frameOf(ParentCliHndl))
        return;
    for (Window *child : mdiChildren()) {
        const std::string title(CLIP(child->prop(0, Prop::Text).text()));
        // Children with a blank title or a disabled window are left out of the list.
        if (title.empty() || child->prop(0, Prop::Disable).truth())
            continue;
        ChildWindowsQ.buffer().WndHndl = std::int32_t(handleOf(*child));
        ChildWindowsQ.buffer().Title = title;
        ChildWindowsQ.add();
    }
}

void PelmorCommonClass::MdiCtrlsAction(std::string_view action)
{
    Window *child = frameOf(ParentCliHndl) ? activeMdiChild() : nullptr;
    if (!child)
        return;
    const std::uint32_t flags = child->definition().flags;
    // The action must match exactly, in capitals. MIN and MAX toggle, so a second MIN restores the
    // child, and each needs the matching box in the window's definition; CLS does not.
    if (action == "MIN" && (flags & wflag::MinBox))
        child->setProp(0, Prop::Iconize, Value(child->prop(0, Prop::Iconize).truth() ? 0 : 1));
    else if (action == "MAX" && (flags & wflag::MaxBox))
        child->setProp(0, Prop::Maximize, Value(child->prop(0, Prop::Maximize).truth() ? 0 : 1));
    else if (action == "CLS")
        child->post(event::CloseWindow);
}

void PelmorCommonClass::MdiSetChildActive(std::uint32_t windowHandle) { BringControlToTop(std::int32_t(windowHandle)); }

// ---- hooks a derived class overrides ----------------------------------------

void PelmorCommonClass::MdiCtrlsCreate() {}

// The default hides the frame's menu, which also arms SetWindowHeight again; an override that
// still needs this must call HideFrameMenu itself.
void PelmorCommonClass::MdiCtrlsShow() { HideFrameMenu(); }

std::string PelmorCommonClass::MdiGetChildSelected() { return {}; }

void PelmorCommonClass::MdiResizeChildren() {}

void PelmorCommonClass::MdiSetChildSelected() {}

void PelmorCommonClass::MdiSetChildSelections() {}

} // namespace tevo
