// A window's event registrations and its queued key presses.
//
// Registrations run in the order they were made, each at most once at a
// time: a callback that runs a loop of the same window (an edit in place)
// never sees itself called again from inside that loop. A queued key is
// resolved when the loop takes it, against the focus as it is then, so it
// lands where a key typed at that moment would.
#include <algorithm>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

int Window::registerEvent(int code, int feq, EventCallback callback)
{
    if (!callback)
        return 0;
    registrations_.push_back({++nextRegistration_, code, feq, std::move(callback), false});
    return nextRegistration_;
}

void Window::unregisterEvent(int registration)
{
    std::erase_if(registrations_, [registration](const Registration &r) { return r.id == registration; });
}

// True when a callback took the event. The list may change while a callback
// runs (it may register or unregister), so each is found again by number.
bool Window::runRegistered(const Event &e)
{
    std::vector<int> due;
    for (const Registration &r : registrations_)
        if (r.code == e.code && (r.feq == 0 || r.feq == e.control) && !r.running)
            due.push_back(r.id);
    for (int id : due) {
        auto find = [this, id] {
            return std::find_if(registrations_.begin(), registrations_.end(), [id](const Registration &r) { return r.id == id; });
        };
        auto it = find();
        if (it == registrations_.end() || it->running)
            continue;
        it->running = true;
        const EventCallback callback = it->callback;   // the entry may go while it runs
        const int answer = callback();
        if (auto after = find(); after != registrations_.end())
            after->running = false;
        event_ = e;   // a loop nested in the callback made other events current
        if (answer != 0)
            return true;
    }
    return false;
}

void Window::pressKey(int key)
{
    if (!open_)
        return;
    Event e{.code = event::AlertKey, .window = id_};
    e.key = key;
    e.sender = kQueuedKeySender;
    postEvent(thread_, e);
}

// The queued key where the focus is now: an alerted key goes on as the
// user's; any other is the control's own and is not handed on.
bool Window::takeQueuedKey(Event &e)
{
    const int at = focus_ && control(focus_) ? focus_ : 0;
    if (!alerted(at, e.key))
        return false;
    e.control = at;
    e.sender = kFromUser;
    pendingKey_ = e.key;
    return true;
}

} // namespace tevo
