// Per-thread data and thread hooks: instances per thread, destroyed at the
// thread's end (the first thread's too), hooks in order, a failing hook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/threads/hooks.h"
#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// Threads started with START write to global ThreadLocal objects, while counters in the stored
// type record how many instances live and which thread destroyed each. A started thread gets its
// first turn only when the test drives the scheduler, so the place of runUntilIdle or run decides
// what happens before a hook or event. Counters and hook registrations would carry over between
// tests, so the fixture zeroes the former beforehand and removes the latter afterwards.
struct Counted {
    static inline int alive = 0;
    static inline std::vector<int> destroyedOn;
    int value = 0;
    Counted() { ++alive; }
    ~Counted()
    {
        --alive;
        destroyedOn.push_back(THREAD());
    }
};

ThreadLocal<Counted> counted;
ThreadLocal<std::string> label;

struct PerThread : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    std::vector<HookId> hooks;
    void SetUp() override
    {
        Counted::alive = 0;
        Counted::destroyedOn.clear();
    }
    void TearDown() override
    {
        // The hooks capture a test's local log by reference; one left registered would write to a
        // dead vector when a later test starts a thread.
        for (HookId h : hooks)
            removeThreadHooks(h);
    }
};

TEST_F(PerThread, EachThreadHasItsOwnInstanceUntilItEnds)
{
    std::vector<int> seen;
    auto proc = [&] {
        counted->value = THREAD() * 10;
        label.emplace("thread " + std::to_string(THREAD()));
        YIELD();  // the other thread writes its own instance meanwhile
        seen.push_back(counted->value);
        EXPECT_EQ(*label, "thread " + std::to_string(THREAD()));
        nextEvent();
    };
    int a = START(proc);
    int b = START(proc);
    sched.runUntilIdle();
    // With numbers 1 and 2, the first thread writes 10 and yields, the second writes 20 and
    // yields, and each reads back its own: {10, 20}.
    EXPECT_EQ(seen, (std::vector<int>{a * 10, b * 10}));
    EXPECT_EQ(Counted::alive, 2);
    // Ending the later thread first makes the order of destruction differ from the order of
    // starting.
    POST(event::User, 0, b);
    sched.runUntilIdle();
    // Only the ended thread's instance went, on that thread.
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(Counted::destroyedOn, std::vector<int>{b});
    POST(event::User, 0, a);
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(Counted::destroyedOn, (std::vector<int>{b, a}));
}

TEST_F(PerThread, OutsideAnyThreadDataIsSeparate)
{
    counted->value = 77;
    START([] { EXPECT_EQ(counted->value, 0); });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(counted->value, 77);
    counted.reset();
    EXPECT_FALSE(counted.exists());
}

TEST_F(PerThread, ForeignOsThreadMayNotTouchIt)
{
    bool refused = false;
    std::thread t([&] {
        // An exception leaving a std::thread's function ends the process, so it is caught here and
        // reported through a flag read after the join.
        try {
            counted.get();
        } catch (const std::logic_error &) {
            refused = true;
        }
    });
    t.join();
    EXPECT_TRUE(refused);
}

TEST_F(PerThread, HooksRunInOrderAndTheFirstThreadEndsItsOwn)
{
    std::vector<std::string> log;
    auto pair = [&](std::string name) {
        hooks.push_back(addThreadHooks(
            [&log, name] { log.push_back("start " + name + " on " + std::to_string(THREAD())); },
            [&log, name] {
                // Per-thread data is still there for the end hooks.
                EXPECT_TRUE(counted.exists());
                log.push_back("end " + name + " on " + std::to_string(THREAD()));
            }));
    };
    int worker = 0;
    int program = START([&] {
        // The program's thread loads the libraries, which register their
        // hooks and set up this thread's data themselves.
        counted.get();
        pair("A");
        pair("B");
        worker = START([&] { counted.get(); });
        // Keeps this thread alive, yielding, until the worker has gone, which puts "program done"
        // behind the worker's end hooks.
        waitUntil([&] { return !sched.alive(worker); });
        log.push_back("program done");
    });
    ASSERT_TRUE(sched.run());
    std::string p = std::to_string(program), w = std::to_string(worker);
    // End hooks run in reverse order of registration. The program's thread was already under way
    // when it registered them, so it logs no starts, only ends.
    EXPECT_EQ(log, (std::vector<std::string>{"start A on " + w, "start B on " + w, "end B on " + w,
                                             "end A on " + w, "program done", "end B on " + p,
                                             "end A on " + p}));
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(Counted::destroyedOn, (std::vector<int>{worker, program}));
}

TEST_F(PerThread, AThreadStartedBeforeTheHooksDoesNotEndThem)
{
    std::vector<std::string> log;
    int early = START([] { nextEvent(); });
    // Gets the thread past its start before the hooks exist; otherwise it would begin later and
    // run them.
    sched.runUntilIdle();
    hooks.push_back(addThreadHooks([&] { log.push_back("start"); }, [&] { log.push_back("end"); }));
    POST(event::User, 0, early);
    ASSERT_TRUE(sched.run());
    EXPECT_TRUE(log.empty());
}

TEST_F(PerThread, FailingStartHookSkipsTheProcedureAndUnwindsTheOthers)
{
    std::vector<std::string> log;
    hooks.push_back(addThreadHooks([&] { log.push_back("start A"); }, [&] { log.push_back("end A"); }));
    hooks.push_back(addThreadHooks([] { throw std::runtime_error("no files"); }, [&] { log.push_back("end B"); }));
    hooks.push_back(addThreadHooks([&] { log.push_back("start C"); }, [&] { log.push_back("end C"); }));
    int t = START([&] { log.push_back("procedure"); });
    testing::internal::CaptureStderr();
    ASSERT_TRUE(sched.run());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no files"), std::string::npos);
    EXPECT_FALSE(sched.alive(t));
    // Only A's start completed, so only A is ended; B's start threw and C's was not reached.
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "end A"}));
}

} // namespace
} // namespace tevo
