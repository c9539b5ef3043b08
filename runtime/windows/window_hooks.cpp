// The hook registry and the hooks installed on windows and controls.
#include "runtime/windows/window_hooks.h"

#include <map>
#include <mutex>

#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The mutex guards every member. Handles map to identities rather than to hooks, so unregistering
// a hook leaves its handle entries in place, and calling such an identity answers false.
struct HookTable {
    std::mutex m;
    long next = 0;
    std::map<long, WindowHook> hooks;         // by identity
    std::map<long long, long> installed;      // handle -> identity
};

HookTable &table()
{
    static HookTable t;
    return t;
}

} // namespace

long registerWindowHook(WindowHook hook)
{
    HookTable &t = table();
    std::lock_guard lock(t.m);
    // Counting starts at 1, which leaves 0 free to mean no hook.
    const long id = ++t.next;
    t.hooks.emplace(id, std::move(hook));
    return id;
}

void unregisterWindowHook(long id)
{
    HookTable &t = table();
    std::lock_guard lock(t.m);
    t.hooks.erase(id);
}

bool callWindowHook(long id, const WindowMessage &m)
{
    // The hook is copied under the lock and called after its release, so it may itself register,
    // unregister or install hooks without deadlocking on the mutex, and its copy outlives an
    // unregistration made meanwhile.
    WindowHook hook;
    {
        HookTable &t = table();
        std::lock_guard lock(t.m);
        const auto it = t.hooks.find(id);
        if (it == t.hooks.end())
            return false;
        hook = it->second;
    }
    return hook && hook(m);
}

long windowHookOf(long long handle)
{
    HookTable &t = table();
    std::lock_guard lock(t.m);
    const auto it = t.installed.find(handle);
    return it == t.installed.end() ? 0 : it->second;
}

long setWindowHook(long long handle, long id)
{
    const HandleTarget at = fromHandle(handle);
    // The handle must resolve to an existing window and control and convert back to the same
    // number; otherwise nothing is installed.
    if (!at.window || (at.feq && !at.window->control(at.feq)) || handleOf(*at.window, at.feq) != handle)
        return 0;
    HookTable &t = table();
    std::lock_guard lock(t.m);
    long before = 0;
    // The old entry goes first because emplace would not overwrite it; an id of 0 therefore just
    // removes the hook.
    if (const auto it = t.installed.find(handle); it != t.installed.end()) {
        before = it->second;
        t.installed.erase(it);
    }
    if (id)
        t.installed.emplace(handle, id);
    return before;
}

bool deliverWindowMessage(const Window &w, int feq, WindowMessage::Kind kind, int steps)
{
    // The control's hook is looked up before the window's, and the first one installed gives the
    // answer alone, even when it is false.
    for (const int at : {feq, 0}) {
        const long long handle = handleOf(w, at);
        if (const long id = windowHookOf(handle))
            return callWindowHook(id, WindowMessage{.kind = kind, .handle = handle, .steps = steps});
        if (at == 0)
            break;
    }
    return false;
}

void forgetWindowHooks(int windowId)
{
    HookTable &t = table();
    std::lock_guard lock(t.m);
    // Only installations on the window's handles go; the registered hooks stay usable elsewhere.
    std::erase_if(t.installed, [windowId](const auto &entry) { return windowIdOfHandle(entry.first) == windowId; });
}

} // namespace tevo
