// Watching a window from outside its procedure: the MDI children of the
// frame opening (with handle and title) and closing, and the frame's
// client area losing or gaining the focus, told to the watchers registered
// for that window.
//
// The model reports children itself as they open and close, so a view and
// the headless driver report the same; the client area's focus comes from
// the view (or the driver), which alone knows it. Watchers are called at
// once, on the scheduler's OS thread, in the order they were registered; a
// watcher that must do more than note the event posts it. The registry is
// guarded, and a watcher may add or remove watchers while it is called
// (the change counts from the next report). A window's watchers go when it
// closes.
#pragma once

#include <functional>
#include <string>

namespace tevo {

struct WatchEvent {
    enum Kind { ChildOpened, ChildClosed, ClientFocusLost, ClientFocusGained };
    Kind kind = ChildOpened;
    long long handle = 0;   // the child's Handle identity (ChildOpened, ChildClosed)
    std::string title{};    // the child's caption when it opened
};

using WindowWatcher = std::function<void(const WatchEvent &)>;

// A token for unwatchWindow; 0 when the window is not open.
int watchWindow(int windowId, WindowWatcher watcher);
void unwatchWindow(int token);
// Tells the window's watchers (nothing when it has none).
void reportWatch(int windowId, const WatchEvent &e);
// The application frame's client area lost (false) or gained the focus.
void reportClientFocus(bool gained);
// Every watcher of the window forgotten (it closed).
void forgetWatches(int windowId);

} // namespace tevo
