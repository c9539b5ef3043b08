// MDISynchronization: the section, and the events it defers until its
// window is active.
#include "windowaddons/mdi_synchronization.h"

#include <exception>

#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// Made when the library loads, gone when it unloads.
CriticalSection mdiSection;

} // namespace

CriticalSection &MDISynchronization::Section() { return mdiSection; }

MDISynchronization::MDISynchronization()
{
    Wait();
    GainFlag = 1;
}

MDISynchronization::~MDISynchronization()
{
    // No turn for the others while the thread is being torn down (its
    // stack unwound as it is ended): it cannot be resumed.
    if (std::uncaught_exceptions() == 0)
        YIELD();
    Release();
}

void MDISynchronization::Wait()
{
    if (Locked)
        return;
    Locked = 1;
    mdiSection.enter();
}

void MDISynchronization::Release()
{
    if (!Locked)
        return;
    Locked = 0;
    mdiSection.leave();
}

std::uint8_t MDISynchronization::TakeEvent()
{
    const Window *w = target();
    return w && TakeEvent(w->event()) ? 1 : 0;
}

bool MDISynchronization::activeOrMinimised() const
{
    const Window *w = findWindow(window_);
    return !w || w->prop(0, Prop::Active).truth() || w->prop(0, Prop::Iconize).truth();
}

void MDISynchronization::postAgain(int code) const { postEvent(THREAD(), Event{.code = code, .window = window_}); }

bool MDISynchronization::TakeEvent(const Event &e)
{
    if (CloseFlag)
        return false;
    if (!window_) {
        const Window *w = e.window ? findWindow(e.window) : target();
        window_ = w ? w->id() : 0;
    }
    Window *w = findWindow(window_);
    const int me = THREAD();
    switch (e.code) {
    case event::Notify:
        switch (e.notifyCode) {
        case event::OpenWindow:
            if (!activeOrMinimised()) {
                w->setProp(0, Prop::Active, 1);
                NOTIFY(event::OpenWindow, me);
                return true;
            }
            YIELD();
            Release();
            postAgain(event::OpenWindow);
            OpenFlag = 1;
            return false;
        case event::CloseWindow:
            CloseFlag = 1;
            postAgain(event::CloseWindow);
            return true;
        case event::GainFocus:
            if (!activeOrMinimised()) {
                YIELD();
                w->setProp(0, Prop::Active, 1);
                NOTIFY(event::GainFocus, me);
                return true;
            }
            Release();
            GainFlag = 1;
            postAgain(event::GainFocus);
            return true;
        default:
            return false;
        }
    case event::OpenWindow:
        if (OpenFlag) {
            OpenFlag = 0;
            return false;
        }
        NOTIFY(event::OpenWindow, me);
        return true;
    case event::GainFocus:
        if (GainFlag) {
            GainFlag = 0;
            return false;
        }
        Wait();
        NOTIFY(event::GainFocus, me);
        return true;
    case event::CloseWindow:
        // Deferred: this close is refused, the one posted again is not.
        if (w && w->event().code == event::CloseWindow)
            w->keepOpen();
        NOTIFY(event::CloseWindow, me);
        return true;
    default:
        return false;
    }
}

} // namespace tevo
