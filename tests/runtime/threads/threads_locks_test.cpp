// Cooperative locks: a critical section entered again by its holder while
// another logical thread waits yielding, time-outs, a holder on a real OS
// thread, and the reader-writer lock.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/threads/threads_locks.h"

namespace tevo {
namespace {

// Logical threads contend for a lock in each test, and the order of notes or the clock's reading
// shows who got it when. Time is the manual clock's, so sleeps and time-outs give exact results:
// 30 units of waiting read as 300 on the clock. Where real OS threads join in, atomics and joins
// order the steps instead, and run gets a limit.
struct Locks : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    std::vector<std::string> log;
    void note(const std::string &s) { log.push_back(s); }
};

TEST_F(Locks, HolderEntersAgainWhileTheOtherWaitsYielding)
{
    CriticalSection section;
    int ticks = 0;
    START([&] {
        section.enter();
        section.enter();  // a second window of the same thread
        note("A holds twice");
        sleepFor(10);
        section.leave();
        // One leave undoes one enter: depth falls from 2 to 1 at 100 ms, and B gets in only after
        // the second leave at 200 ms.
        note("A left once");
        sleepFor(10);
        note("A leaves");
        section.leave();
    });
    START([&] {
        section.enter();
        note("B holds");
        EXPECT_EQ(section.depth(), 1);
        section.leave();
    });
    START([&] {
        // Runs on while B waits: waiting yields instead of blocking.
        for (; ticks < 5; ++ticks)
            sleepFor(3);
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(log, (std::vector<std::string>{"A holds twice", "A left once", "A leaves", "B holds"}));
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(section.depth(), 0);
}

TEST_F(Locks, TimedEnterRunsOutAndLeavingWhatOneDoesNotHoldIsAFault)
{
    CriticalSection section;
    START([&] {
        section.enter();
        sleepFor(100);
        section.leave();
    });
    START([&] {
        EXPECT_FALSE(section.tryEnter(30));
        note("gave up at " + std::to_string(clock.now().count()));
        EXPECT_THROW(section.leave(), std::logic_error);
        // This wait starts at 300 and could last until 1300; the holder leaves at 1000, so it
        // succeeds then.
        EXPECT_TRUE(section.tryEnter(100));
        note("entered at " + std::to_string(clock.now().count()));
        section.leave();
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(log, (std::vector<std::string>{"gave up at 300", "entered at 1000"}));
}

TEST_F(Locks, SectionSharedWithARealOsThread)
{
    CriticalSection section;
    std::atomic<bool> workerHolds{false};
    std::atomic<bool> release{false};
    std::thread worker([&] {
        section.enter();
        workerHolds = true;
        while (!release)
            std::this_thread::yield();
        section.leave();
    });
    // The logical thread must not start before the worker owns the section, or it could enter
    // without contention.
    while (!workerHolds)
        std::this_thread::yield();
    bool entered = false;
    START([&] {
        release = true;
        section.enter();
        entered = true;
        section.leave();
    });
    ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
    worker.join();
    EXPECT_TRUE(entered);
    // The worker now waits for a logical holder, blocking only itself.
    START([&] {
        section.enter();
        std::thread late([&] {
            section.enter();
            section.leave();
        });
        sleepFor(5);
        section.leave();
        // Joining before leave() would deadlock: the join blocks this thread while the late one
        // still needs the section.
        late.join();
        note("worker got it after the logical thread left");
    });
    ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Locks, ReadersShareAndTheWriterWaitsForThem)
{
    ReadWriteLock rw;
    auto reader = [&](std::string name) {
        // The name is copied because the parameter dies when reader returns, before the thread
        // runs; rw and the fixture outlive the run.
        return [&, name] {
            rw.readLock();
            rw.readLock();
            note(name + " reads");
            sleepFor(10);
            rw.readUnlock();
            rw.readUnlock();
            note(name + " done");
        };
    };
    START(reader("R1"));
    START(reader("R2"));
    START([&] {
        rw.writeLock();
        note("W writes");
        rw.readLock();  // the writer may read what it writes
        rw.writeLock();
        rw.writeUnlock();
        rw.readUnlock();
        rw.writeUnlock();
        // Both write locks have been released by now, so a third unlock has nothing to match.
        EXPECT_THROW(rw.writeUnlock(), std::logic_error);
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(log, (std::vector<std::string>{"R1 reads", "R2 reads", "R1 done", "R2 done", "W writes"}));
}

TEST_F(Locks, SoleReaderMayBecomeTheWriter)
{
    ReadWriteLock rw;
    START([&] {
        rw.readLock();
        // Works without waiting because this thread gets here in its first turn, before the others
        // have taken their read locks.
        EXPECT_TRUE(rw.tryWriteLock(0));
        rw.writeUnlock();
        rw.readUnlock();
    });
    START([&] {
        rw.readLock();
        sleepFor(10);
        rw.readUnlock();
    });
    START([&] {
        rw.readLock();
        // Another reader holds it too: no write until that one leaves.
        EXPECT_FALSE(rw.tryWriteLock(5));
        // The failed attempt ended at 50 ms and left this thread's read lock in place. The other
        // reader leaves at 100 ms, well within this wait, and the upgrade goes through. The read
        // lock remains under the write lock, so both need releasing.
        EXPECT_TRUE(rw.tryWriteLock(50));
        rw.writeUnlock();
        rw.readUnlock();
    });
    ASSERT_TRUE(sched.run());
}

} // namespace
} // namespace tevo
