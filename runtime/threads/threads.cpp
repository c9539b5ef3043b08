// Logical threads as procedures see them: the free functions over the
// process's scheduler, and the waits of code that is not a logical thread.
#include "runtime/threads/threads.h"

#include "runtime/threads/local.h"

#include <stdexcept>
#include <thread>

namespace tevo {

namespace {

// Hands the calls of procedures to the one Scheduler and settles what happens without one or on an
// OS thread it does not run. Calls that make no sense without a scheduler go through need(), which
// throws with the caller's name in the message, while posting just answers false. YIELD, sleepFor
// and waitUntil ask logical() first and otherwise use the OS thread's own yield or sleep.
// ForeignThread adds the per-thread data and scheduler number of an outside thread and takes them
// away again at its end.
Scheduler &need(const char *what)
{
    Scheduler *s = Scheduler::instance();
    if (!s)
        throw std::logic_error(std::string(what) + ": no scheduler");
    return *s;
}

// The scheduler, when the caller is one of its logical threads.
Scheduler *logical()
{
    Scheduler *s = Scheduler::instance();
    return s && s->inLogicalThread() ? s : nullptr;
}

} // namespace

int START(std::function<void()> procedure, long stack)
{
    // Wrapped to fit the one signature the scheduler starts; the text parameter is ignored.
    return need("START").start([p = std::move(procedure)](const std::string &) { p(); }, stack);
}

int START(std::function<void(const std::string &)> procedure, long stack, std::string parameter)
{
    return need("START").start(std::move(procedure), stack, std::move(parameter));
}

int THREAD()
{
    Scheduler *s = Scheduler::instance();
    return s ? s->current() : 0;
}

void YIELD()
{
    if (Scheduler *s = logical())
        s->yield();
    else
        std::this_thread::yield();
}

bool POST(int event, int control, int thread)
{
    return postEvent(thread, Event{.code = event, .control = control});
}

bool postEvent(int thread, Event e)
{
    Scheduler *s = Scheduler::instance();
    return s && s->post(thread, std::move(e));
}

bool NOTIFY(int code, int thread, std::int64_t parameter)
{
    Scheduler *s = Scheduler::instance();
    return s && s->notify(thread, code, parameter);
}

// A wait without limit has no timeout to report, so the optional is dereferenced unchecked.
Event nextEvent() { return *need("nextEvent").nextEvent({}, kWaitForever); }

std::optional<Event> nextEvent(const Scheduler::EventMatch &match, long timeout)
{
    return need("nextEvent").nextEvent(match, timeout);
}

std::optional<Event> takeWaitingEvent() { return need("takeWaitingEvent").takeWaitingEvent(); }

std::optional<Event> takeWaitingEvent(const Scheduler::EventMatch &match)
{
    return need("takeWaitingEvent").takeWaitingEvent(match);
}

void sleepFor(long n)
{
    if (Scheduler *s = logical())
        s->sleepFor(n);
    else if (n > 0)
        std::this_thread::sleep_for(millisOfHundredths(n));
}

bool waitUntil(const std::function<bool()> &satisfied, long timeout)
{
    if (Scheduler *s = logical())
        return s->waitUntil(satisfied, timeout);
    // A negative timeout becomes 0 only to give end a value; the test in the loop ignores end in
    // that case.
    auto end = std::chrono::steady_clock::now() + millisOfHundredths(timeout < 0 ? 0 : timeout);
    for (;;) {
        // Tested before the clock, so a timeout of 0 still checks once and a condition that came
        // true during the last sleep counts as success.
        if (satisfied())
            return true;
        if (timeout >= 0 && std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(Scheduler::kPollInterval);
    }
}

void setTimer(int owner, long n)
{
    Scheduler *s = logical();
    if (!s)
        throw std::logic_error("setTimer: only on a logical thread");
    s->setTimer(0, owner, n);
}

ForeignThread::ForeignThread()
{
    Scheduler *s = Scheduler::instance();
    if (s && s->onSchedulerThread()) {
        // attached_ stays false here, so the destructor leaves the scheduler's own thread alone.
        number_ = s->current();   // already the runtime's own thread
        return;
    }
    attached_ = true;
    // The number first, so that destructors of the per-thread data can still
    // name their thread at the detach.
    if (attachThreadData() == 1 && s)
        s->attachForeign();
    // A nested object skips attachForeign but reads the same number here; without a scheduler the
    // number is 0.
    number_ = s ? s->current() : 0;
}

ForeignThread::~ForeignThread()
{
    if (!attached_)
        return;
    // Read before the detach changes the depth. With two nested objects the inner one sees 2 and
    // keeps the number, the outer one sees 1 and gives it up.
    const bool last = attachDepth() == 1;
    detachThreadData();
    if (Scheduler *s = Scheduler::instance(); s && last)
        s->detachForeign();
}

} // namespace tevo
