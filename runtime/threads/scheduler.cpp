// The scheduler of logical threads: fibers, the ready queue, waits, timers,
// the foreign inbox and shut-down.
#include "runtime/threads/scheduler.h"

#include <boost/context/fiber.hpp>
#include <boost/context/preallocated.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "runtime/threads/hooks.h"
#include "runtime/threads/local.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace tevo {

namespace ctx = boost::context;

namespace {

// AddressSanitizer has to be told of every change of stack, or it takes a
// throw on a fiber's stack for a wild write. Without it these do nothing.
using StackSpan = Scheduler::StackSpan;

void leavingStack([[maybe_unused]] void **fake, [[maybe_unused]] StackSpan to)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(fake, to.bottom, to.size);
#endif
}

void arrivedOnStack([[maybe_unused]] void *fake, [[maybe_unused]] StackSpan *from)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(fake, from ? &from->bottom : nullptr, from ? &from->size : nullptr);
#endif
}

// The fibers' stacks: guarded stacks whose shadow is cleared when they are
// given back. A fiber's first frames never return (it ends by switching
// away), so their redzones stay poisoned; memory mapped there later (an
// SQLite shared-memory page, say) would look like a stack to the sanitizer.
class FiberStack {
public:
    explicit FiberStack(std::size_t size) : inner_(size) {}
    ctx::stack_context allocate() { return inner_.allocate(); }
    void deallocate(ctx::stack_context &sc) noexcept
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(static_cast<char *>(sc.sp) - sc.size, sc.size);
#endif
        inner_.deallocate(sc);
    }

private:
    ctx::protected_fixedsize_stack inner_;
};

std::atomic<Scheduler *> theScheduler{nullptr};

void report(int thread, const char *where, const char *what)
{
    std::fprintf(stderr, "thread %d: %s: %s\n", thread, where, what);
    std::fflush(stderr);
}

// Runs f; an exception is reported and answered false. The unwinding of a
// fiber that is being destroyed must pass through untouched.
template <class F>
bool guarded(int thread, const char *where, F &&f)
{
    try {
        f();
        return true;
    } catch (const ctx::detail::forced_unwind &) {
        throw;
    } catch (const std::exception &e) {
        report(thread, where, e.what());
    } catch (...) {
        report(thread, where, "unknown exception");
    }
    return false;
}

} // namespace

struct Scheduler::Thread {
    int number = 0;
    long stackSet = 0;
    std::string parameter;
    Procedure procedure;
    ctx::fiber fiber;  // the thread while it is not running
    ctx::fiber back;   // the scheduler while the thread runs
    StackSpan stack;
    void *fakeStack = nullptr;
    ThreadData data;
    std::deque<Event> queue;
    enum class State { Ready, Running, Waiting } state = State::Ready;
    WaitFor wait;
    std::uint64_t seenProgress = 0;
    bool idleStep = false;  // its last step only found its wait unsatisfied
    bool entered = false;   // its fiber has run
    bool abandoned = false; // to end without running its procedure
};

Scheduler::Scheduler(Clock *clock)
    : ownClock_(clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(clock ? clock : ownClock_.get()),
      home_(std::this_thread::get_id())
{
    Scheduler *expected = nullptr;
    if (!theScheduler.compare_exchange_strong(expected, this))
        throw std::logic_error("a scheduler already exists");
    claimThreadData();
}

Scheduler::~Scheduler()
{
    // A foreign thread still inside a post or nudge holds the inbox's lock
    // until it has done with this scheduler: wait for it, and refuse later
    // posts.
    {
        std::lock_guard lock(inboxMutex_);
        liveNumbers_.clear();
    }
    // Threads still suspended are unwound on their own stacks, so their
    // destructors run; end hooks do not run on this path. A thread that
    // never ran is run to its end without its procedure rather than
    // unwound: unwinding would throw on its stack before any of our code
    // there had announced the switch to the address sanitizer.
    for (auto &[number, t] : threads_) {
        running_ = t.get();
        switchThreadData(&t->data);
        t->abandoned = !t->entered;
        leavingStack(&mainFakeStack_, t->stack);
        if (t->abandoned)
            t->fiber = std::move(t->fiber).resume();
        t->fiber = ctx::fiber{};
        arrivedOnStack(mainFakeStack_, nullptr);
        t->data.destroyAll();
        switchThreadData(nullptr);
        running_ = nullptr;
    }
    threads_.clear();
    unclaimThreadData();
    theScheduler.store(nullptr);
}

Scheduler *Scheduler::instance() { return theScheduler.load(); }

void Scheduler::requireHome(const char *what) const
{
    if (!onHomeThread())
        throw std::logic_error(std::string(what) + ": not on the scheduler's OS thread");
}

Scheduler::Thread &Scheduler::requireLogical(const char *what) const
{
    if (!onHomeThread() || !running_)
        throw std::logic_error(std::string(what) + ": only on a logical thread");
    return *running_;
}

Scheduler::Thread *Scheduler::find(int thread) const
{
    if (thread == 0)
        return running_;
    auto it = threads_.find(thread);
    return it == threads_.end() ? nullptr : it->second.get();
}

bool Scheduler::inLogicalThread() const { return onHomeThread() && running_; }

bool Scheduler::alive(int thread) const
{
    std::lock_guard lock(inboxMutex_);
    return liveNumbers_.count(thread) != 0;
}

long Scheduler::stackSet(int thread) const
{
    requireHome("stackSet");
    Thread *t = find(thread);
    return t ? t->stackSet : 0;
}

int Scheduler::current() const
{
    if (onHomeThread())
        return running_ ? running_->number : 0;
    std::lock_guard lock(inboxMutex_);
    auto it = foreign_.find(std::this_thread::get_id());
    return it == foreign_.end() ? 0 : it->second;
}

// --- threads

int Scheduler::start(Procedure procedure, long stack, std::string parameter)
{
    requireHome("START");
    auto owned = std::make_unique<Thread>();
    Thread &t = *owned;
    t.number = nextNumber_++;
    t.stackSet = stack;
    t.parameter = std::move(parameter);
    t.procedure = std::move(procedure);
    std::size_t size = std::max(kStackFloor, std::size_t(std::max(stack, 0L)));
    FiberStack allocator(size);
    ctx::stack_context fresh = allocator.allocate();
    t.stack = {static_cast<char *>(fresh.sp) - fresh.size, fresh.size};
    t.fiber = ctx::fiber(std::allocator_arg, ctx::preallocated(fresh.sp, fresh.size, fresh), allocator,
                         [this, &t](ctx::fiber &&back) {
                             arrivedOnStack(nullptr, &mainStack_);
                             t.entered = true;
                             t.back = std::move(back);
                             try {
                                 if (!t.abandoned)
                                     body(t);
                             } catch (const ctx::detail::forced_unwind &) {
                                 leavingStack(nullptr, mainStack_);
                                 throw;
                             }
                             leavingStack(nullptr, mainStack_);
                             return std::move(t.back);
                         });
    threads_.emplace(t.number, std::move(owned));
    {
        std::lock_guard lock(inboxMutex_);
        liveNumbers_.insert(t.number);
    }
    ready_.push_back(&t);
    if (closing_)
        deliver(t, Event{.code = event::CloseDown});
    ++progress_;
    requestRun();
    return t.number;
}

void Scheduler::body(Thread &t)
{
    // Hooks registered before this thread start here; those registered by
    // this thread itself end here too.
    std::vector<HookId> started;
    bool ok = true;
    for (const ThreadHooks &h : std::vector<ThreadHooks>(threadHooks())) {
        ok = guarded(t.number, "start hook", [&] {
            if (h.onStart)
                h.onStart();
        });
        if (!ok)
            break;
        started.push_back(h.id);
    }
    if (ok)
        guarded(t.number, "procedure", [&] { t.procedure(t.parameter); });
    std::vector<ThreadHooks> hooks = threadHooks();
    for (auto h = hooks.rbegin(); h != hooks.rend(); ++h) {
        bool ran = std::find(started.begin(), started.end(), h->id) != started.end();
        if ((ran || h->registeredBy == t.number) && h->onEnd)
            guarded(t.number, "end hook", h->onEnd);
    }
    t.data.destroyAll();
}

void Scheduler::resume(Thread &t)
{
    running_ = &t;
    t.state = Thread::State::Running;
    switchThreadData(&t.data);
    leavingStack(&mainFakeStack_, t.stack);
    t.fiber = std::move(t.fiber).resume();
    arrivedOnStack(mainFakeStack_, nullptr);
    switchThreadData(nullptr);
    running_ = nullptr;
    if (!t.idleStep)
        ++progress_;
    t.idleStep = false;
    if (t.fiber)
        return;
    // The procedure has returned and the thread's data is gone.
    int number = t.number;
    timers_.removeThread(number);
    std::erase(ready_, &t);
    {
        std::lock_guard lock(inboxMutex_);
        liveNumbers_.erase(number);
    }
    threads_.erase(number);
}

void Scheduler::park(Thread &t, WaitFor w, bool idle)
{
    if (w.event || w.progress || w.deadline != Millis::max()) {
        t.state = Thread::State::Waiting;
        t.wait = w;
        t.seenProgress = progress_;
    } else {
        t.state = Thread::State::Ready;
        ready_.push_back(&t);
    }
    t.idleStep = idle;
    leavingStack(&t.fakeStack, mainStack_);
    try {
        t.back = std::move(t.back).resume();
    } catch (const ctx::detail::forced_unwind &) {
        arrivedOnStack(t.fakeStack, &mainStack_);
        throw;
    }
    arrivedOnStack(t.fakeStack, &mainStack_);
}

void Scheduler::makeReady(Thread &t)
{
    if (t.state != Thread::State::Waiting)
        return;
    t.state = Thread::State::Ready;
    t.wait = {};
    ready_.push_back(&t);
}

// --- events

bool Scheduler::deliver(Thread &t, Event e)
{
    t.queue.push_back(std::move(e));
    ++progress_;
    if (t.state == Thread::State::Waiting && t.wait.event)
        makeReady(t);
    requestRun();
    return true;
}

bool Scheduler::post(int thread, Event e)
{
    if (onHomeThread()) {
        Thread *t = find(thread);
        return t && deliver(*t, std::move(e));
    }
    // Nothing of the scheduler is touched once the lock is let go: the
    // thread the event went to may take it at once and end, and the
    // scheduler with it.
    std::function<void()> wake;
    {
        std::lock_guard lock(inboxMutex_);
        if (!liveNumbers_.count(thread))
            return false;
        inbox_.emplace_back(thread, std::move(e));
        inboxChanged_.notify_all();
        wake = wakeToCall();
    }
    if (wake)
        wake();
    return true;
}

bool Scheduler::notify(int thread, int code, std::int64_t parameter)
{
    return post(thread, Event{.code = event::Notify, .notifyCode = code, .sender = current(), .parameter = parameter});
}

std::optional<Event> Scheduler::nextEvent(const EventMatch &match, long timeout)
{
    Thread &t = requireLogical("waiting for an event");
    Millis end = timeout < 0 ? Millis::max() : clock_->now() + millisOfHundredths(timeout);
    for (bool idle = false;; idle = true) {
        auto it = std::find_if(t.queue.begin(), t.queue.end(),
                               [&](const Event &e) { return !match || match(e); });
        if (it != t.queue.end()) {
            Event e = std::move(*it);
            t.queue.erase(it);
            return e;
        }
        if (clock_->now() >= end)
            return std::nullopt;
        park(t, {.event = true, .deadline = end}, idle);
    }
}

std::optional<Event> Scheduler::takeWaitingEvent()
{
    Thread &t = requireLogical("taking an event");
    if (t.queue.empty())
        return std::nullopt;
    Event e = std::move(t.queue.front());
    t.queue.pop_front();
    return e;
}

std::optional<Event> Scheduler::takeWaitingEvent(const EventMatch &match)
{
    Thread &t = requireLogical("taking an event");
    const auto found = std::find_if(t.queue.begin(), t.queue.end(), match);
    if (found == t.queue.end())
        return std::nullopt;
    Event e = std::move(*found);
    t.queue.erase(found);
    return e;
}

std::size_t Scheduler::waitingEvents(int thread) const
{
    requireHome("waitingEvents");
    Thread *t = find(thread);
    return t ? t->queue.size() : 0;
}

std::size_t Scheduler::waitingEvents(int thread, const EventMatch &match) const
{
    requireHome("waitingEvents");
    const Thread *t = find(thread);
    return t ? std::size_t(std::count_if(t->queue.begin(), t->queue.end(), match)) : 0;
}

// --- waits

void Scheduler::yield() { park(requireLogical("YIELD"), {}, false); }

void Scheduler::sleepFor(long n)
{
    Thread &t = requireLogical("sleeping");
    Millis end = clock_->now() + millisOfHundredths(std::max(n, 0L));
    while (clock_->now() < end)
        park(t, {.deadline = end}, false);
}

bool Scheduler::waitUntil(const std::function<bool()> &satisfied, long timeout)
{
    Thread &t = requireLogical("waiting");
    if (satisfied())
        return true;
    Millis end = timeout < 0 ? Millis::max() : clock_->now() + millisOfHundredths(timeout);
    for (bool idle = false;; idle = true) {
        Millis now = clock_->now();
        if (now >= end)
            return false;
        park(t, {.progress = true, .deadline = std::min(end, now + kPollInterval)}, idle);
        if (satisfied())
            return true;
    }
}

// --- timers

bool Scheduler::setTimer(int thread, int owner, long n)
{
    requireHome("setTimer");
    Thread *t = find(thread);
    if (!t)
        return false;
    timers_.set(t->number, owner, millisOfHundredths(n), clock_->now());
    if (n <= 0)
        std::erase_if(t->queue, [owner](const Event &e) { return e.code == event::Timer && e.window == owner; });
    requestRun();
    return true;
}

long Scheduler::timer(int thread, int owner) const
{
    requireHome("timer");
    Thread *t = find(thread);
    return t ? long(timers_.period(t->number, owner).count() / 10) : 0;
}

void Scheduler::fireTimers()
{
    for (TimerTable::Due d : timers_.takeDue(clock_->now())) {
        Thread *t = find(d.thread);
        if (!t)
            continue;
        // A timer event still waiting stands for this one as well.
        bool waiting = std::any_of(t->queue.begin(), t->queue.end(), [&](const Event &e) {
            return e.code == event::Timer && e.window == d.owner;
        });
        if (!waiting)
            deliver(*t, Event{.code = event::Timer, .window = d.owner});
    }
}

// --- running

void Scheduler::setWakeCallback(std::function<void()> wake)
{
    requireHome("setWakeCallback");
    std::lock_guard lock(inboxMutex_);
    wake_ = std::move(wake);
}

// Under inboxMutex_: the wake callback to call once the lock is let go,
// when the home thread must be woken and no wake is pending yet.
std::function<void()> Scheduler::wakeToCall()
{
    if (onHomeThread() && (inRun_ || running_))
        return {};
    if (wakePending_.exchange(true))
        return {};
    return wake_;
}

void Scheduler::requestRun()
{
    if (onHomeThread() && (inRun_ || running_))
        return;
    std::function<void()> wake;
    {
        std::lock_guard lock(inboxMutex_);
        wake = wakeToCall();
    }
    if (wake)
        wake();
}

// As post: the waiter woken may end the scheduler as soon as the lock goes.
void Scheduler::nudge()
{
    std::function<void()> wake;
    {
        std::lock_guard lock(inboxMutex_);
        nudged_ = true;
        inboxChanged_.notify_all();
        wake = wakeToCall();
    }
    if (wake)
        wake();
}

void Scheduler::drainInbox()
{
    std::vector<std::pair<int, Event>> items;
    {
        std::lock_guard lock(inboxMutex_);
        items.swap(inbox_);
    }
    for (auto &[number, e] : items)
        if (Thread *t = find(number))
            deliver(*t, std::move(e));
    if (nudged_.exchange(false))
        ++progress_;
}

void Scheduler::wakeWaiters()
{
    Millis now = clock_->now();
    for (auto &[number, t] : threads_)
        if (t->state == Thread::State::Waiting &&
            (t->wait.deadline <= now || (t->wait.progress && progress_ > t->seenProgress)))
            makeReady(*t);
}

bool Scheduler::round()
{
    wakePending_ = false;
    drainInbox();
    fireTimers();
    wakeWaiters();
    for (std::size_t n = ready_.size(); n > 0 && !ready_.empty(); --n) {
        Thread *t = ready_.front();
        ready_.pop_front();
        resume(*t);
        wakeWaiters();
    }
    return !ready_.empty();
}

template <class F>
auto Scheduler::asRunner(const char *what, F &&f)
{
    requireHome(what);
    if (running_ || inRun_)
        throw std::logic_error(std::string(what) + ": the scheduler is already running");
    // Whatever the caller did since the last turn may satisfy a waiter.
    ++progress_;
    struct Leave {
        bool &flag;
        ~Leave() { flag = false; }
    } leave{inRun_};
    inRun_ = true;
    return f();
}

bool Scheduler::runRound()
{
    return asRunner("runRound", [this] { return round(); });
}

void Scheduler::runUntilIdle()
{
    asRunner("runUntilIdle", [this] {
        while (round()) {
        }
    });
}

bool Scheduler::runUntil(const std::function<bool()> &done, Millis realLimit)
{
    return asRunner("runUntil", [&] {
        auto giveUp = std::chrono::steady_clock::now() + realLimit;
        for (;;) {
            bool more = round();
            if (done())
                return true;
            auto realNow = std::chrono::steady_clock::now();
            if (realNow >= giveUp)
                return false;
            if (more)
                continue;
            std::optional<Millis> next = nextDeadline();
            if (next && clock_->skipTo(*next))
                continue;
            auto until = giveUp;
            if (next)
                until = std::min(until, realNow + (*next - clock_->now()));
            std::unique_lock lock(inboxMutex_);
            inboxChanged_.wait_until(lock, until, [&] { return !inbox_.empty() || nudged_; });
        }
    });
}

bool Scheduler::run(Millis realLimit)
{
    return runUntil([this] { return threads_.empty(); }, realLimit);
}

std::optional<Millis> Scheduler::nextDeadline() const
{
    std::optional<Millis> next = timers_.nextDue();
    for (const auto &[number, t] : threads_)
        if (t->state == Thread::State::Waiting && t->wait.deadline != Millis::max() &&
            (!next || t->wait.deadline < *next))
            next = t->wait.deadline;
    return next;
}

// --- shut-down

void Scheduler::requestClose()
{
    requireHome("requestClose");
    if (closing_)
        return;
    closing_ = true;
    for (auto &[number, t] : threads_)
        deliver(*t, Event{.code = event::CloseDown});
}

// --- foreign OS threads

int Scheduler::attachForeign()
{
    std::lock_guard lock(inboxMutex_);
    auto [it, fresh] = foreign_.emplace(std::this_thread::get_id(), 0);
    if (fresh)
        it->second = nextNumber_++;
    return it->second;
}

void Scheduler::detachForeign()
{
    std::lock_guard lock(inboxMutex_);
    foreign_.erase(std::this_thread::get_id());
}

} // namespace tevo
