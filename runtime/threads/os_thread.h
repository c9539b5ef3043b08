// A real OS thread started on the runtime's behalf (a worker, a host
// thread): attached to the runtime for its whole life.
//
// Invariants:
// - Its stack is the size asked for, never below Scheduler::kStackFloor,
//   with a guard page below it, so a deep recursion faults at once instead
//   of writing over another thread's memory; stackSet() still answers the
//   size asked for.
// - The body runs under a ForeignThread (threads.h): a thread number,
//   per-thread data of its own, destroyed before the thread ends. The
//   number is known when start() returns, before the body can have ended.
// - An exception leaving the body is reported on stderr and ends the thread.
// - The destructor joins, unless it runs on the thread itself (a body that
//   frees its owner), which then detaches.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace tevo {

class OsThread {
public:
    OsThread() = default;
    ~OsThread();
    OsThread(const OsThread &) = delete;
    OsThread &operator=(const OsThread &) = delete;

    // Starts body on a new OS thread with a stack of the bytes asked for
    // (the floor above). Throws std::system_error when the system refuses
    // a thread and std::logic_error when one is still held here.
    void start(std::function<void()> body, long stack);
    // The thread's number (0 when no scheduler exists to number it).
    int number() const;
    long stackSet() const;
    // The stack the thread really has, in bytes.
    std::size_t stackSize() const;
    // True from start() until join(); the body may have ended.
    bool started() const { return state_ != nullptr; }
    // True once the body has returned and the thread let go of the runtime.
    bool ended() const;
    // True when called on this OS thread.
    bool isCurrent() const;
    // Waits for the end (yielding on a logical thread) and releases the thread.
    void join();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace tevo
