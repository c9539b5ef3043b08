// The watchers of windows: a guarded list, copied before it is called so
// that a watcher may change it.
#include "runtime/windows/window_watch.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/windows/window.h"

namespace tevo {

namespace {

// Keeps one process-wide table of watchers, each tied to a window id and named by a token.
// Registering appends, so reports reach a window's watchers in order; removal goes by token, or by
// window id when the window closes. The mutex guards the table but is never held during a watcher
// call.
struct Entry {
    int token;
    int window;
    WindowWatcher watcher;
};

std::mutex watchMutex;
std::vector<Entry> watches;
int nextToken = 0;

} // namespace

int watchWindow(int windowId, WindowWatcher watcher)
{
    const Window *w = findWindow(windowId);
    if (!w || !w->isOpen() || !watcher)
        return 0;
    std::lock_guard lock(watchMutex);
    // Counts up before use, so the first token is 1 and 0 stays free to mean failure.
    watches.push_back({++nextToken, windowId, std::move(watcher)});
    return nextToken;
}

void unwatchWindow(int token)
{
    std::lock_guard lock(watchMutex);
    std::erase_if(watches, [token](const Entry &e) { return e.token == token; });
}

void reportWatch(int windowId, const WatchEvent &e)
{
    // Copied because std::mutex is not recursive: a watcher that registers another would otherwise
    // deadlock. One removed during this round is still called if it was copied.
    std::vector<WindowWatcher> called;
    {
        std::lock_guard lock(watchMutex);
        for (const Entry &entry : watches)
            if (entry.window == windowId)
                called.push_back(entry.watcher);
    }
    for (const WindowWatcher &w : called)
        w(e);
}

void reportClientFocus(bool gained)
{
    if (const Window *frame = appFrame())
        reportWatch(frame->id(), WatchEvent{.kind = gained ? WatchEvent::ClientFocusGained : WatchEvent::ClientFocusLost});
}

void forgetWatches(int windowId)
{
    std::lock_guard lock(watchMutex);
    std::erase_if(watches, [windowId](const Entry &e) { return e.window == windowId; });
}

} // namespace tevo
