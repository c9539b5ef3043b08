// The open windows of the process, in opening order, and each thread's
// target window.
//
// Only the scheduler's OS thread opens and closes windows, so the list
// needs no lock. The target is kept as a window id, so a target that closed
// simply stops being found.
#include <algorithm>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_list.h"

namespace tevo {

namespace {

std::vector<Window *> &list()
{
    static std::vector<Window *> windows;
    return windows;
}

// The open windows, after closing those whose logical thread has ended
// without closing them (a window the procedure never destroyed): the view
// loses them too, and nothing can post to them any more.
std::vector<Window *> &opened()
{
    static bool pruning = false;   // closing an orphan asks for the list again
    auto &windows = list();
    const Scheduler *s = Scheduler::instance();
    if (s && !pruning) {
        pruning = true;
        std::vector<Window *> orphans;
        for (Window *w : windows)
            if (w->thread() > 0 && !s->alive(w->thread()))
                orphans.push_back(w);
        for (Window *w : orphans)
            w->close();
        pruning = false;
    }
    return windows;
}

int activeId = 0;

ThreadLocal<int> &targetSlot()
{
    static ThreadLocal<int> slot(ThreadReach::SchedulerOnly);
    return slot;
}

} // namespace

void registerOpenWindow(Window *w) { list().push_back(w); }

void unregisterOpenWindow(Window *w)
{
    auto &windows = list();
    windows.erase(std::remove(windows.begin(), windows.end(), w), windows.end());
}

Window *findWindow(int id)
{
    for (Window *w : opened())
        if (w->id() == id)
            return w;
    return nullptr;
}

std::vector<Window *> openWindows() { return opened(); }

Window *topWindow(int thread)
{
    if (thread == 0)
        thread = THREAD();
    const auto &windows = opened();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->thread() == thread)
            return *it;
    return nullptr;
}

Window *windowBelow(const Window &w)
{
    Window *below = nullptr;
    for (Window *o : opened()) {
        if (o == &w)
            return below;
        if (o->thread() == w.thread())
            below = o;
    }
    return nullptr;
}

Window *appFrame()
{
    for (Window *w : opened())
        if (w->type() == WindowType::Frame)
            return w;
    return nullptr;
}

std::vector<Window *> mdiChildren()
{
    std::vector<Window *> out;
    for (Window *w : opened())
        if (w->type() == WindowType::MdiChild)
            out.push_back(w);
    return out;
}

Window *findWindow(std::string_view name)
{
    const auto &windows = opened();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window *w = *it;
        if (equalsNoCase(w->procedure(), name) || equalsNoCase(CLIP(w->at(0).text), CLIP(name)))
            return w;
    }
    return nullptr;
}

int activeWindowId() { return findWindow(activeId) ? activeId : 0; }

void setActiveWindowId(int id) { activeId = id; }

Window *target()
{
    if (Window *w = findWindow(targetSlot().get()))
        return w;
    return topWindow();
}

void setTarget(Window *w) { targetSlot().get() = w ? w->id() : 0; }

TargetScope::TargetScope(Window &w) : previous_(findWindow(targetSlot().get())) { setTarget(&w); }

TargetScope::~TargetScope() { setTarget(previous_); }

} // namespace tevo
