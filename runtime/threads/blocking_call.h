// Blocking calls (the network, a slow disk) made from logical threads
// without stopping the others.
//
// Invariants:
// - On a logical thread the call runs on an OS thread of its own while the
//   calling logical thread waits by yielding (waitUntil, woken by
//   Scheduler::nudge the moment the call returns), so every other logical
//   thread and window goes on meanwhile. Anywhere else (no scheduler, a
//   foreign OS thread, the scheduler's OS thread between turns) it runs in
//   place.
// - The call has ended and its OS thread is gone when runBlocking returns,
//   even when the waiting fiber is unwound, so it may use the caller's
//   locals. An exception it throws reaches the caller.
// - The call itself must not use logical-thread services: on its own OS
//   thread THREAD() is 0 and event waits are refused.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace tevo {

void runBlockingCall(const std::function<void()> &call);

// The call's result, computed as runBlockingCall says.
template <class F>
auto runBlocking(F &&call) -> std::invoke_result_t<F>
{
    using Result = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<Result>) {
        runBlockingCall(std::forward<F>(call));
    } else {
        std::optional<Result> result;
        runBlockingCall([&] { result.emplace(call()); });
        return std::move(*result);
    }
}

} // namespace tevo
