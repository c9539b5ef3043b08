// Thread-start and thread-end hooks: the registry.
//
// Registration happens on the scheduler's OS thread (library start-up), so
// the list is plain data.
#include "runtime/threads/hooks.h"

#include <algorithm>

#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::vector<ThreadHooks> &registry()
{
    static std::vector<ThreadHooks> hooks;
    return hooks;
}

HookId lastId = 0;

} // namespace

HookId addThreadHooks(std::function<void()> onStart, std::function<void()> onEnd)
{
    registry().push_back({++lastId, THREAD(), std::move(onStart), std::move(onEnd)});
    return lastId;
}

void removeThreadHooks(HookId id)
{
    std::erase_if(registry(), [id](const ThreadHooks &h) { return h.id == id; });
}

const std::vector<ThreadHooks> &threadHooks() { return registry(); }

HookId nextThreadHookId() { return lastId + 1; }

} // namespace tevo
