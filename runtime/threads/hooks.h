// Thread-start and thread-end hooks that libraries register, process-wide.
//
// A library registers a pair: its start hook runs on every logical thread
// that starts after the registration, before the thread's procedure; its end
// hook runs on such a thread after the procedure, and also on the thread
// that registered the pair (which set up its own data when the library was
// loaded). Start hooks run in registration order, end hooks in reverse.
// Either function may be empty.
#pragma once

#include <functional>
#include <vector>

namespace tevo {

using HookId = int;

struct ThreadHooks {
    HookId id = 0;          // increasing with each registration
    int registeredBy = 0;   // THREAD() of the registering code
    std::function<void()> onStart;
    std::function<void()> onEnd;
};

HookId addThreadHooks(std::function<void()> onStart, std::function<void()> onEnd);
void removeThreadHooks(HookId id);
// The pairs registered now, in registration order.
const std::vector<ThreadHooks> &threadHooks();
// The id that the next registration will get, so a thread can tell which
// pairs were there when it started.
HookId nextThreadHookId();

} // namespace tevo
