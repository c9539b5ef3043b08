// The outside-control host's thread targeting: the object's own windows made
// the target of requests without a window (the runtime's per-thread
// target), and given back in the order taken.
//
// Requests to another logical thread's window are plain model calls (the
// logical threads take turns on one OS thread), so targeting a window is
// all a switch needs. The object's windows are addressed by identity, never
// as "the top window of thread n": the host's shut-down still reaches its
// window after OcxThread has turned 0.
#include "windowaddons/activexhost/pelmor_common.h"

#include <algorithm>

#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"

namespace tevo {

PelmorWindowRef::PelmorWindowRef(Window *w) : id_(w ? w->id() : 0) {}

PelmorWindowRef &PelmorWindowRef::operator=(Window *w)
{
    id_ = w ? w->id() : 0;
    return *this;
}

Window *PelmorWindowRef::get() const { return id_ ? findWindow(id_) : nullptr; }

namespace {

int threadOfTarget()
{
    const Window *t = target();
    return t ? t->thread() : 0;
}

} // namespace

void PelmorCommonClass::aimAt(const PelmorWindowRef &w)
{
    if (Window *win = w.get())
        setTarget(win);
}

std::int32_t PelmorCommonClass::targetWindow(const PelmorWindowRef &w)
{
    Window *previous = target();
    const int previousThread = previous ? previous->thread() : 0;
    savedTargets_.emplace_back(THREAD(), previous ? previous->id() : 0);
    Window *to = w.get();
    if (to && to->thread() != previousThread)
        setTarget(to);
    return previousThread;
}

std::int32_t PelmorCommonClass::TargetThreadOcx() { return targetWindow(OcxWindow); }

std::int32_t PelmorCommonClass::TargetThreadParent() { return targetWindow(ParentWindow); }

std::int32_t PelmorCommonClass::TargetThreadMain()
{
    // The caller's window is the main thread's at preparation; MainThread
    // only moves when a derived class sets it, and then its top window is
    // the one meant.
    if (Window *parent = ParentWindow.get(); parent && parent->thread() == MainThread)
        return targetWindow(ParentWindow);
    return targetWindow(PelmorWindowRef(topWindow(MainThread)));
}

std::int32_t PelmorCommonClass::TargetThreadModify() { return TargetThreadOcx(); }

std::int32_t PelmorCommonClass::TargetThreadRestore(std::int32_t thread)
{
    const int me = THREAD();
    auto it = std::find_if(savedTargets_.rbegin(), savedTargets_.rend(),
                           [me](const auto &saved) { return saved.first == me; });
    if (it == savedTargets_.rend()) {
        // Nothing was switched by this object on this thread: the thread's
        // window, as the request asks.
        if (threadOfTarget() != thread)
            setTarget(thread ? topWindow(thread) : nullptr);
        return thread;
    }
    const int windowId = it->second;
    savedTargets_.erase(std::next(it).base());
    Window *back = windowId ? findWindow(windowId) : nullptr;
    setTarget(back);
    return thread;
}

} // namespace tevo
