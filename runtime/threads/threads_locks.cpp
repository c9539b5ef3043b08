// Locks shared by logical threads and foreign OS threads.
#include "runtime/threads/threads_locks.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/threads/threads.h"

namespace tevo {

// Grants holds by the caller's identity, the OS thread id plus the logical number (0 outside
// logical threads), and lets the others wait as their kind of thread can. CriticalSection and
// ReadWriteLock pass lambdas that test and change their state; LockWaiter runs them under m_.
// Since logical threads poll through waitUntil and other threads sleep on cv_, a release may have
// to wake both sides.
LockHolder LockHolder::me()
{
    Scheduler *s = Scheduler::instance();
    return {std::this_thread::get_id(), s && s->inLogicalThread() ? s->current() : 0};
}

bool LockWaiter::acquire(const std::function<bool(const LockHolder &)> &tryTake, long timeout)
{
    LockHolder me = LockHolder::me();
    if (me.logical != 0)
        return waitUntil([&] {
            // Locked afresh for each try and dropped before yielding: logical threads share one OS
            // thread, so keeping m_ across a yield would let the next one lock a mutex its own OS
            // thread already holds.
            std::lock_guard lock(m_);
            return tryTake(me);
        }, timeout);
    std::unique_lock lock(m_);
    // A true answer means the lock has already been taken, under m_, so nothing is left to do
    // after the wait.
    auto ready = [&] { return tryTake(me); };
    if (timeout < 0) {
        cv_.wait(lock, ready);
        return true;
    }
    // wait_for answers with a last call of ready, so a lock freed right at the deadline is still
    // taken, and a timeout of 0 tries once.
    return cv_.wait_for(lock, millisOfHundredths(timeout), ready);
}

void LockWaiter::release(const std::function<Release(const LockHolder &)> &give, const char *what)
{
    {
        std::lock_guard lock(m_);
        Release r = give(LockHolder::me());
        if (r == Release::NotHeld)
            throw std::logic_error(std::string(what) + " released by a thread that does not hold it");
        // The holder's depth only went down, so no waiter could get in and none is woken.
        if (r == Release::StillHeld)
            return;
    }
    // All are woken because waiters want different things: several readers may enter together,
    // while a writer may still have to wait. m_ is already free, so they need not block on it
    // again.
    cv_.notify_all();
    // A release on a logical thread is progress the scheduler sees anyway;
    // one on a foreign OS thread has to be told.
    if (Scheduler *s = Scheduler::instance(); s && !s->inLogicalThread())
        s->nudge();
}

bool ExclusiveHold::tryTake(const LockHolder &me)
{
    if (heldByOther(me))
        return false;
    owner = me;
    ++depth;
    return true;
}

Release ExclusiveHold::give(const LockHolder &me)
{
    if (!heldBy(me))
        return Release::NotHeld;
    // After two takes depth is 2: the first give leaves 1 and answers StillHeld, the second
    // reaches 0 and frees the hold.
    if (--depth > 0)
        return Release::StillHeld;
    owner = {};
    return Release::Freed;
}

bool CriticalSection::tryEnter(long timeout)
{
    return acquire([this](const LockHolder &me) { return hold_.tryTake(me); }, timeout);
}

void CriticalSection::leave()
{
    release([this](const LockHolder &me) { return hold_.give(me); }, "critical section");
}

bool CriticalSection::heldByMe() const
{
    std::lock_guard lock(m_);
    return hold_.heldBy(LockHolder::me());
}

int CriticalSection::depth() const
{
    std::lock_guard lock(m_);
    return hold_.depth;
}

bool ReadWriteLock::tryReadLock(long timeout)
{
    return acquire([this](const LockHolder &me) {
        if (writer_.heldByOther(me))
            return false;
        // One entry per holder, so reading again raises its depth instead of adding a second
        // entry. The writer passes the test above and gets an entry too.
        auto r = std::find_if(readers_.begin(), readers_.end(), [&](const Reader &x) { return x.holder == me; });
        if (r == readers_.end())
            readers_.push_back({me, 1});
        else
            ++r->depth;
        return true;
    }, timeout);
}

void ReadWriteLock::readUnlock()
{
    release([this](const LockHolder &me) {
        auto r = std::find_if(readers_.begin(), readers_.end(), [&](const Reader &x) { return x.holder == me; });
        if (r == readers_.end())
            return Release::NotHeld;
        if (--r->depth > 0)
            return Release::StillHeld;
        readers_.erase(r);
        // Freed speaks of this reader only; others may remain. The wake-up still matters, as the
        // last remaining reader may be waiting to become the writer.
        return Release::Freed;
    }, "read lock");
}

bool ReadWriteLock::tryWriteLock(long timeout)
{
    return acquire([this](const LockHolder &me) {
        bool othersRead = std::any_of(readers_.begin(), readers_.end(), [&](const Reader &x) { return !(x.holder == me); });
        // The order matters: tryTake changes the hold, so it must run only once no other reader is
        // left.
        return !othersRead && writer_.tryTake(me);
    }, timeout);
}

void ReadWriteLock::writeUnlock()
{
    // Read entries are untouched, so a writer that also reads goes on as a reader.
    release([this](const LockHolder &me) { return writer_.give(me); }, "write lock");
}

} // namespace tevo
