// A blocking call on an OS thread of its own while the calling logical
// thread yields; see blocking_call.h.
#include "runtime/threads/blocking_call.h"

#include <atomic>
#include <exception>
#include <thread>

#include "runtime/threads/scheduler.h"

namespace tevo {

void runBlockingCall(const std::function<void()> &call)
{
    Scheduler *scheduler = Scheduler::instance();
    if (!scheduler || !scheduler->inLogicalThread()) {
        call();
        return;
    }
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    {
        // Joined on every way out, an unwound fiber included: the call
        // holds references into this frame.
        std::jthread worker([&] {
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
            done.store(true, std::memory_order_release);
            scheduler->nudge();
        });
        scheduler->waitUntil([&] { return done.load(std::memory_order_acquire); }, kWaitForever);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tevo
