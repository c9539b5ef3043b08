// Locks shared by logical threads and foreign OS threads: a re-entrant
// critical section and a reader-writer lock.
//
// A holder is a logical thread (by number) or an OS thread (by id; code on
// the scheduler's OS thread outside any logical thread counts as one more
// holder). The holder may enter again and must leave as often as it
// entered; leaving what one does not hold throws std::logic_error. A
// logical thread that has to wait yields, so the other logical threads (and
// the holder) go on; any other waiter blocks on a condition variable, so
// code on the scheduler's OS thread outside the logical threads must never
// wait for a lock that a logical thread holds.
// Timed forms take hundredths (kWaitForever for no limit) and answer
// whether the lock was taken. A thread that ends while holding a lock keeps
// it: callers pair enter and leave in one scope.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/threads/scheduler.h"

namespace tevo {

struct LockHolder {
    std::thread::id os;
    int logical = 0;
    bool operator==(const LockHolder &) const = default;
    static LockHolder me();
};

// What giving back a hold did.
enum class Release { NotHeld, StillHeld, Freed };

// A re-entrant hold by one holder at a time.
struct ExclusiveHold {
    LockHolder owner{};
    int depth = 0;
    bool heldByOther(const LockHolder &me) const { return depth > 0 && !(owner == me); }
    bool heldBy(const LockHolder &me) const { return depth > 0 && owner == me; }
    bool tryTake(const LockHolder &me);
    Release give(const LockHolder &me);
};

// The waiting shared by both locks: tryTake and give run under the lock's
// mutex; tryTake until it answers true or the time runs out.
class LockWaiter {
protected:
    bool acquire(const std::function<bool(const LockHolder &)> &tryTake, long timeout);
    // Gives back a hold; a holder that holds nothing is a programming fault.
    void release(const std::function<Release(const LockHolder &)> &give, const char *what);
    mutable std::mutex m_;

private:
    std::condition_variable cv_;
};

class CriticalSection : private LockWaiter {
public:
    void enter() { tryEnter(kWaitForever); }
    bool tryEnter(long timeout);
    void leave();
    bool heldByMe() const;
    // How often the holder has entered; 0 when free.
    int depth() const;

private:
    ExclusiveHold hold_;
};

class ReadWriteLock : private LockWaiter {
public:
    // Readers share; a writer is alone, except that it may also read and
    // write again. A sole reader may become the writer.
    void readLock() { tryReadLock(kWaitForever); }
    bool tryReadLock(long timeout);
    void readUnlock();
    void writeLock() { tryWriteLock(kWaitForever); }
    bool tryWriteLock(long timeout);
    void writeUnlock();

private:
    struct Reader {
        LockHolder holder;
        int depth;
    };
    ExclusiveHold writer_;
    std::vector<Reader> readers_;
};

} // namespace tevo
