// The host thread of a kind-"F" object (OcxHostThread): a logical thread
// that opens the hidden host window "P182$PELMORWINDOW" owned by the
// caller's window, makes the container there, runs that window's loop (the
// object's initialisation on its open, its kill on its close) and takes
// everything down again.
//
// Invariants: OcxThread turns 0 as soon as a close reaches the host, before
// Kill runs; the shut-down addresses the host's own window and container
// directly, whatever OcxThread and OcxWindow say by then; the init marker
// is given back when the thread ends, whether or not the object completed.
#include "windowaddons/activexhost/pelmor_common.h"

#include <charconv>
#include <cstdint>

#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/system_props.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_window.h"

namespace tevo {

namespace {

constexpr std::int32_t kFloating = 16;

PelmorCommonClass *objectAt(const std::string &address)
{
    std::uintptr_t raw = 0;
    std::from_chars(address.data(), address.data() + address.size(), raw);
    return reinterpret_cast<PelmorCommonClass *>(raw);
}

// The host window laid over the owner's client area at its top left, or
// left where it was put for a floating one.
void dock(Window &host, const PelmorCommonClass &o)
{
    const bool floating = o.WindowDockPosition == kFloating;
    host.setProp(0, Prop::Docked, Value(floating ? 0 : 1));
    host.setProp(0, Prop::Floating, Value(floating ? 1 : 0));
    host.setProp(0, Prop::DockPosition, Value(o.WindowDockPosition));
    if (floating)
        return;
    if (Window *owner = o.ParentWindow.get()) {
        const Value ownerPixels = owner->prop(0, Prop::Pixels);
        owner->setProp(0, Prop::Pixels, Value(1));
        const Value x = owner->prop(0, Prop::Xpos), y = owner->prop(0, Prop::Ypos);
        owner->setProp(0, Prop::Pixels, ownerPixels);
        const Value hostPixels = host.prop(0, Prop::Pixels);
        host.setProp(0, Prop::Pixels, Value(1));
        host.setProp(0, Prop::Xpos, x);
        host.setProp(0, Prop::Ypos, y);
        host.setProp(0, Prop::Pixels, hostPixels);
    }
}

} // namespace

void PelmorCommonClass::OcxWindowOpened()
{
    const Decimal kind = appType();
    const auto sizeOnParent = [this] {
        aimAt(ParentWindow);
        SyncOcxWidth();
        SyncOcxHeight();
    };
    const auto initialise = [this] {
        aimAt(OcxWindow);
        Init();
        aimAt(ParentWindow);
        InitTemplateSettings();
        aimAt(ParentWindow);
        InitComplete();
    };
    if (kind == Decimal(2)) {
        initialise();
        sizeOnParent();
    } else if (kind != Decimal(8)) {
        sizeOnParent();
        initialise();
        if (kind != Decimal(6)) {
            aimAt(OcxWindow);
            if (Window *t = target())
                t->unhide(OcxCtrl);
        }
    }
    // Init may have closed nothing yet: OcxWindow is still the host window
    // unless a kill ran inside it.
    aimAt(OcxWindow);
    Redraw();
}

void PelmorCommonClass::OcxHostThread(const std::string &address)
{
    PelmorCommonClass *o = objectAt(address);
    if (!o)
        return;

    Window w(pelmorWindowDef(), "OcxHostThread");
    if (Window *owner = o->ParentWindow.get())
        w.setOwner(owner->id());
    w.setProp(0, Prop::Hide, Value(1));
    w.open();
    w.setProp(0, Prop::Height, Value(o->WindowHeight));
    w.setProp(0, Prop::Text, Value(o->WindowTitle.str()));
    w.setProp(0, Prop::Width, Value(o->WindowWidth));
    w.setProp(0, Prop::Xpos, Value(o->WindowXPos));
    w.setProp(0, Prop::Ypos, Value(o->WindowYPos));
    dock(w, *o);

    const std::int32_t container = w.create(0, ControlType::Ole);
    o->OcxCtrl = container;
    w.setProp(container, Prop::Fill, Value(1));
    o->OcxCliHndl = std::uint32_t(clientHandleOf(w));
    o->OcxWndHndl = std::uint32_t(handleOf(w));
    o->OcxWindow = &w;
    o->addToRegistry(o->OcxCtrl, std::int32_t(o->OcxWndHndl));

    while (w.accept()) {
        const int code = w.event().code;
        switch (code) {
        case event::Accepted:
        case event::Notify:
            o->TakeEvent(code);
            break;
        case event::CloseWindow:
        case event::CloseDown:
            o->OcxThread = 0;
            break;
        case event::OpenWindow:
            o->TakeWindowEvent(w);
            o->PrepareLock_Apply();
            o->OcxWindowOpened();
            o->PrepareLock_Clear();
            w.setProp(0, Prop::Hide, Value(o->WindowHide));
            break;
        case event::Sized:
            if (o->ShuttingDown == 0 && o->WindowDockPosition != kFloating) {
                o->SyncOcxWidth();
                o->SyncOcxHeight();
            }
            break;
        case event::User:
            w.post(event::CloseWindow);
            break;
        default:
            break;
        }
        o->ProcessClones();
        o->ProcessMimics();
        o->ProcessPendingEvents();
        if (code != event::OpenWindow)
            o->TakeWindowEvent(w);
    }

    // Out of sight while it goes.
    {
        TargetScope onHost(w);
        w.setProp(0, Prop::Hide, Value(1));
        w.setProp(0, Prop::DockPosition, Value(kFloating));
        const Value pixels = w.prop(0, Prop::Pixels);
        w.setProp(0, Prop::Pixels, Value(1));
        w.setProp(0, Prop::Height, Value(1));
        w.setProp(0, Prop::Width, Value(1));
        w.setProp(0, Prop::Xpos, Value(-20));
        w.setProp(0, Prop::Ypos, Value(-20));
        w.setProp(0, Prop::Pixels, pixels);
    }
    o->KillLock_Apply();
    o->Kill();

    o->BusyLock_Apply();
    {
        TargetScope onHost(w);
        if (w.control(container)) {
            w.setProp(container, Prop::OleDeactivate, Value(""));
            w.setProp(container, Prop::OleUpdate, Value(""));
            if (UPPER(CLIP(systemProp(0x7A5B).text())).find("XP") == std::string::npos)
                w.destroy(container);
        }
    }
    o->BusyLock_Clear();

    w.close();
    o->KillComplete();
    o->KillLock_Clear();
    o->releaseInitMarker();
}

} // namespace tevo
