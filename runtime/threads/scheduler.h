// The scheduler of logical threads: stackful coroutines that take turns on
// one OS thread (the GUI thread in the program).
//
// Invariants:
// - Logical-thread code runs only inside resume(); between resumes the OS
//   thread is back in the caller of a run function (Qt's event loop through
//   the bridge, or a test). Run functions refuse to be called from inside a
//   logical thread.
// - A thread is ready (in the ready queue once), running (at most one),
//   waiting (for an event, for progress of others, for a deadline, or a
//   mix), or gone. Numbers grow from 1 and are never reused in one run, so a
//   late event for an ended thread cannot reach a newer one.
// - Every event for a thread goes to the back of its queue; foreign OS
//   threads go through a locked inbox that run functions drain in order.
// - "Progress" counts steps of threads that did something other than find
//   their wait unsatisfied; a thread polling a condition is re-checked after
//   progress or after a short interval, so waiting never spins the CPU.
// - A procedure's exception stops at the fiber's top: reported on stderr,
//   and that thread ends normally (end hooks, per-thread data destroyed).
//
// The scheduler's clock is injectable; a ManualClock lets a test run timers
// and time-outs without waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/threads/clock.h"
#include "runtime/threads/event.h"
#include "runtime/threads/timers.h"

namespace tevo {

constexpr long kWaitForever = -1;

class Scheduler {
public:
    using Procedure = std::function<void(const std::string &parameter)>;
    using EventMatch = std::function<bool(const Event &)>;

    // Real stacks are never smaller than this, whatever size was asked for.
    static constexpr std::size_t kStackFloor = std::size_t(1) << 20;
    // How often a thread waiting on a condition re-checks it when nothing
    // else happens (a lock held in another process, a file appearing).
    static constexpr Millis kPollInterval = millisOfHundredths(2);

    // Without a clock the machine's steady clock is used. One scheduler per
    // process at a time; the OS thread that makes it is the one that runs it.
    explicit Scheduler(Clock *clock = nullptr);
    ~Scheduler();
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    static Scheduler *instance();

    // --- threads
    // Starts a logical thread; it runs when the scheduler next gets control.
    int start(Procedure procedure, long stack = 0, std::string parameter = {});
    // The current thread's number: the running logical thread on the
    // scheduler's OS thread, an attached foreign thread's number elsewhere,
    // 0 otherwise. Safe from any OS thread.
    int current() const;
    bool inLogicalThread() const;
    // True on the OS thread that runs the scheduler, in a logical thread or not.
    bool onSchedulerThread() const { return onHomeThread(); }
    bool alive(int thread) const;
    std::size_t liveThreads() const { return threads_.size(); }
    // The stack size asked for at START (the real one may be larger).
    long stackSet(int thread) const;

    // --- events; post and notify are safe from any OS thread
    // Appends to the thread's queue (0 = the current thread); false when
    // there is no such thread.
    bool post(int thread, Event e);
    // A notify event with the current thread as sender.
    bool notify(int thread, int code, std::int64_t parameter);
    // In a logical thread: the first waiting event that matches (any, when
    // match is empty), waiting up to timeout hundredths (kWaitForever); the
    // events passed over stay in order.
    std::optional<Event> nextEvent(const EventMatch &match, long timeout);
    // In a logical thread: the next waiting event without waiting.
    std::optional<Event> takeWaitingEvent();
    // The first waiting event that match accepts, without waiting; the
    // others stay in order.
    std::optional<Event> takeWaitingEvent(const EventMatch &match);
    std::size_t waitingEvents(int thread) const;
    // Of those, the ones that match.
    std::size_t waitingEvents(int thread, const EventMatch &match) const;

    // --- waits, in a logical thread only
    void yield();
    void sleepFor(long hundredths);
    bool waitUntil(const std::function<bool()> &satisfied, long timeout);

    // --- timers: events::Timer with window = owner to the thread (0 = current)
    // False when there is no such thread.
    bool setTimer(int thread, int owner, long hundredths);
    long timer(int thread, int owner) const;

    // --- running, outside logical threads
    // One turn for every thread ready now; true when some are still ready.
    bool runRound();
    // Turns until no thread is ready (the clock is not moved).
    void runUntilIdle();
    // Turns until done() holds; when idle, a manual clock skips to the next
    // deadline and a real one waits for it or for a foreign post. Gives up
    // after realLimit of real time and returns done().
    bool runUntil(const std::function<bool()> &done, Millis realLimit = std::chrono::seconds(30));
    // Until every thread has ended.
    bool run(Millis realLimit = std::chrono::seconds(30));
    bool hasReady() const { return !ready_.empty(); }
    // The earliest time something will become ready by itself.
    std::optional<Millis> nextDeadline() const;
    Clock &clock() { return *clock_; }
    // Called, possibly from a foreign OS thread, when the scheduler has work
    // and nobody is running it (the Qt bridge queues a turn).
    void setWakeCallback(std::function<void()> wake);
    // From any OS thread: something a waiting thread may be polling changed.
    void nudge();

    // --- shut-down
    // Asks every thread to end with a CloseDown event (threads started later
    // get one at start). run() returns once all procedures have returned.
    // Each thread gets the event once: a wait that takes it for an inner
    // window (a dialog answering "cancelled") posts it again for the loop
    // beneath, which can also ask closing().
    void requestClose();
    bool closing() const { return closing_; }

    // --- foreign OS threads that need a number (see ForeignThread)
    int attachForeign();
    void detachForeign();

    // Where a stack lies; for the switch notes of the address sanitizer.
    struct StackSpan {
        const void *bottom = nullptr;
        std::size_t size = 0;
    };

private:
    struct Thread;
    struct WaitFor {
        bool event = false;
        bool progress = false;
        Millis deadline = Millis::max();
    };

    bool onHomeThread() const { return std::this_thread::get_id() == home_; }
    void requireHome(const char *what) const;
    Thread &requireLogical(const char *what) const;
    Thread *find(int thread) const;
    void body(Thread &t);
    void resume(Thread &t);
    void park(Thread &t, WaitFor w, bool idle);
    void makeReady(Thread &t);
    bool deliver(Thread &t, Event e);
    void requestRun();
    std::function<void()> wakeToCall();
    void drainInbox();
    void fireTimers();
    void wakeWaiters();
    bool round();
    template <class F>
    auto asRunner(const char *what, F &&f);

    std::unique_ptr<Clock> ownClock_;
    Clock *clock_;
    std::thread::id home_;
    std::map<int, std::unique_ptr<Thread>> threads_;
    std::deque<Thread *> ready_;
    Thread *running_ = nullptr;
    bool inRun_ = false;
    bool closing_ = false;
    std::uint64_t progress_ = 0;
    TimerTable timers_;
    std::atomic<int> nextNumber_{1};
    StackSpan mainStack_;             // learnt on the first switch to a fiber
    void *mainFakeStack_ = nullptr;

    // Shared with foreign OS threads, under inboxMutex_.
    mutable std::mutex inboxMutex_;
    std::condition_variable inboxChanged_;
    std::vector<std::pair<int, Event>> inbox_;
    std::set<int> liveNumbers_;
    std::map<std::thread::id, int> foreign_;
    std::function<void()> wake_;
    std::atomic<bool> nudged_{false};
    std::atomic<bool> wakePending_{false};
};

} // namespace tevo
