// The outside-control host's watch of the caller's frame: the window watch
// (runtime/windows/window_watch.h) stands for subclassing its client
// window, once per (client, window) pair, and turns what it sees into the
// messages TakeSubclassEvent is handed: an MDI child opened or closed, the
// client area gaining or losing the focus.
//
// Invariants:
// - SubclassRegistryQ is changed only inside ModuleLock. Only the object
//   that installed a pair's watch holds it (ParentAddress, its token); the
//   others on the same window get no watch events, and once the holder
//   gives it back no object does.
// - The client window carries the two bookkeeping names while the watch is
//   on (pelmorwatch::WndProcName, the token; ClassName, the object), and
//   loses them before the object does; the watch reaches the object only
//   through them, so a report arriving after the restore reaches nobody.
// - Reports run on the client window's logical thread, from its loop
//   (hosted_delivery.h), never inside whatever opened or closed a child.
#include "windowaddons/activexhost/pelmor_common.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "framework/criticalsection.h"
#include "runtime/hosted/hosted_delivery.h"
#include "runtime/windows/handle_props.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_watch.h"
#include "windowaddons/activexhost/pelmor_events.h"

namespace tevo {

namespace {

constexpr std::size_t kTitleWidth = 200;

// The subclass registry's entry for a pair: its position, 0 when none.
std::size_t subclassEntry(const TypedQueue<PelmorSubclass> &q, std::int32_t cli, std::int32_t wnd)
{
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const auto *e = static_cast<const PelmorSubclass *>(q.entry(i));
        if (e->CliHndl == cli && e->WndHndl == wnd)
            return i;
    }
    return 0;
}

// What the watch of the client window `client` hands on, as the message a
// subclassed window procedure would have seen.
WindowWatcher watcherFor(std::int32_t client, int thread)
{
    return [client, thread](const WatchEvent &e) {
        std::int32_t message = 0, wParam = 0, lParam = 0;
        switch (e.kind) {
        case WatchEvent::ChildOpened:
        case WatchEvent::ChildClosed:
            message = pelmorwatch::ParentNotify;
            wParam = e.kind == WatchEvent::ChildOpened ? pelmorwatch::ChildCreated : pelmorwatch::ChildDestroyed;
            lParam = std::int32_t(e.handle);
            break;
        case WatchEvent::ClientFocusLost:
            message = pelmorwatch::KillFocus;
            break;
        case WatchEvent::ClientFocusGained:
            message = pelmorwatch::SetFocus;
            break;
        }
        deliverOnThread(thread, [=] { PelmorCommonClass::SubclassWindowProc(client, message, wParam, lParam); });
    };
}

// The caption of the window a handle names; "" when none is open.
std::string windowText(std::int32_t handle)
{
    const HandleTarget t = fromHandle(handle);
    return t.window ? t.window->prop(t.feq, Prop::Text).text() : std::string();
}

} // namespace

void PelmorCommonClass::ApplyWindowCallback(std::uint8_t apply)
{
    if (TrapSubclassEvents != 1 || ParentCliHndl == 0 || ParentWndHndl == 0)
        return;
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        TypedQueue<PelmorSubclass> &q = pelmorModule().SubclassRegistryQ;
        const std::size_t at = subclassEntry(q, ParentCliHndl, ParentWndHndl);
        if (apply) {
            if (at != 0)
                return;   // another object watches the window already
            q.buffer() = PelmorSubclass{ParentCliHndl, ParentWndHndl};
            q.add();
        } else {
            if (at == 0 || ParentAddress == 0)
                return;   // not ours to give back
            q.get(at);
            q.remove();
        }
    }
    if (apply) {
        const Window *client = fromHandle(ParentCliHndl).window;
        ParentAddress = client ? watchWindow(client->id(), watcherFor(ParentCliHndl, client->thread())) : 0;
        const bool noted = ParentAddress > 0 && setHandleProp(ParentCliHndl, pelmorwatch::WndProcName, ParentAddress)
                           && setHandleProp(ParentCliHndl, pelmorwatch::ClassName,
                                            std::int64_t(reinterpret_cast<std::intptr_t>(this)));
        if (noted)
            return;
        // A watch that could not be put on leaves the pair free for the
        // next object rather than held by one that watches nothing.
        removeHandleProp(ParentCliHndl, pelmorwatch::WndProcName);
        if (ParentAddress > 0)
            unwatchWindow(ParentAddress);
        ParentAddress = 0;
        CriticalProcedure hold(pelmorModule().ModuleLock);
        TypedQueue<PelmorSubclass> &q = pelmorModule().SubclassRegistryQ;
        if (const std::size_t at = subclassEntry(q, ParentCliHndl, ParentWndHndl); at != 0 && q.get(at))
            q.remove();
        return;
    }
    removeHandleProp(ParentCliHndl, pelmorwatch::WndProcName);
    removeHandleProp(ParentCliHndl, pelmorwatch::ClassName);
    unwatchWindow(ParentAddress);
    ParentAddress = 0;
}

long PelmorCommonClass::SubclassWindowProc(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                           std::int32_t lParam)
{
    if (handleProp(windowHandle, pelmorwatch::WndProcName) == 0)
        return 0;
    if (auto *o = reinterpret_cast<PelmorCommonClass *>(std::intptr_t(handleProp(windowHandle, pelmorwatch::ClassName))))
        o->TakeSubclassEvent(windowHandle, message, wParam, lParam);
    return 0;
}

void PelmorCommonClass::TakeSubclassEvent(std::int32_t windowHandle, std::int32_t message, std::int32_t wParam,
                                          std::int32_t lParam)
{
    TakeSubclassEventCommon(windowHandle, message, wParam, lParam);
}

void PelmorCommonClass::TakeSubclassEventCommon(std::int32_t, std::int32_t message, std::int32_t wParam,
                                                std::int32_t lParam)
{
    constexpr std::int32_t kButtonPresses[] = {0x201, 0x204, 0x207};
    if (DisableAtRuntime != 0)
        return;
    switch (message) {
    case pelmorwatch::ParentNotify: {
        if (MdiTrapEvents != 1 || std::find(std::begin(kButtonPresses), std::end(kButtonPresses), wParam) != std::end(kButtonPresses))
            return;
        bool removed = false;
        for (std::size_t i = 1; i <= ChildWindowsQ.records() && !removed; ++i)
            if (static_cast<const PelmorChildWindow *>(ChildWindowsQ.entry(i))->WndHndl == lParam && ChildWindowsQ.get(i))
                removed = ChildWindowsQ.remove();
        if (!removed) {
            const std::string title = windowText(lParam);
            if (!title.empty()) {
                ChildWindowsQ.buffer() = PelmorChildWindow{};
                ChildWindowsQ.buffer().WndHndl = lParam;
                ChildWindowsQ.buffer().Title = std::string_view(title).substr(0, kTitleWidth);
                ChildWindowsQ.add();
            }
        }
        MdiSetChildSelections();
        MdiSetChildSelected();
        if (MdiButtons == 1)
            MdiCtrlsShow();
        break;
    }
    case pelmorwatch::SetFocus:
        if (MdiTrapEvents != 1)
            return;
        MdiSetChildSelected();
        if (MdiButtons == 1)
            MdiCtrlsShow();
        break;
    case pelmorwatch::KillFocus:
        TakeEvent(event::LoseFocus);
        break;
    default:
        break;
    }
}

} // namespace tevo
