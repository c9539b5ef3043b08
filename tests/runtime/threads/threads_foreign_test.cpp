// Foreign OS threads attached to the runtime, and real OS threads started
// by it: per-thread data of their own for as long as they are attached,
// slots reserved to logical threads refused, numbers known at the start,
// the stack asked for (above the floor, with a guard page).
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runtime/threads/local.h"
#include "runtime/threads/os_thread.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

// Counts its instances; records the thread it was destroyed on.
struct Probe {
    static inline std::atomic<int> alive{0};
    static inline std::atomic<int> lastDestroyedOn{-1};
    int value = 0;
    Probe() { ++alive; }
    ~Probe()
    {
        --alive;
        lastDestroyedOn = THREAD();
    }
};

ThreadLocal<Probe> probe;
ThreadLocal<int> logicalOnly(ThreadReach::SchedulerOnly);

template <class F>
bool refused(F &&f)
{
    try {
        f();
    } catch (const std::logic_error &) {
        return true;
    }
    return false;
}

struct Foreign : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    void TearDown() override { probe.reset(); }
};

TEST_F(Foreign, AnAttachedThreadHasDataOfItsOwnUntilItDetaches)
{
    probe->value = 5;
    int number = 0;
    int seen = -1;
    int aliveInside = 0;
    std::thread([&] {
        {
            ForeignThread attached;
            number = attached.number();
            seen = probe->value;   // a fresh instance, not the scheduler's
            probe->value = 9;
            aliveInside = Probe::alive;
        }
        // Detached again: refused as before.
        EXPECT_TRUE(refused([] { probe.get(); }));
    }).join();
    EXPECT_GT(number, 0);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(aliveInside, 2);
    EXPECT_EQ(Probe::alive, 1);                 // destroyed at the detach...
    EXPECT_EQ(Probe::lastDestroyedOn, number);  // ...while still numbered
    EXPECT_EQ(probe->value, 5);
}

TEST_F(Foreign, NestedAttachmentsShareTheNumberAndTheData)
{
    std::thread([&] {
        ForeignThread outer;
        probe->value = 3;
        {
            ForeignThread inner;
            EXPECT_EQ(inner.number(), outer.number());
            EXPECT_EQ(probe->value, 3);
        }
        EXPECT_EQ(THREAD(), outer.number());
        EXPECT_EQ(probe->value, 3);
    }).join();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Foreign, SlotsOfLogicalThreadsStayRefusedThere)
{
    bool attachedRefused = false;
    bool processWideRefused = false;
    bool unattachedRefused = false;
    std::thread([&] {
        unattachedRefused = refused([] { probe.get(); });
        ForeignThread attached;
        attachedRefused = refused([] { logicalOnly.get(); });
        processWideRefused = refused([] { requireSchedulerThread("a shared record"); });
    }).join();
    EXPECT_TRUE(attachedRefused);
    EXPECT_TRUE(processWideRefused);
    EXPECT_TRUE(unattachedRefused);
    EXPECT_FALSE(refused([] { logicalOnly.get() = 1; }));
}

TEST_F(Foreign, AnAttachedThreadOpensNoWindow)
{
    const std::size_t before = openWindows().size();
    bool refusedOpen = false;
    std::thread([&] {
        ForeignThread attached;
        Window w(WindowDef{.label = "FOREIGN", .caption = "Not here", .at = {0, 0, 100, 50}});
        refusedOpen = refused([&] { w.open(); });
    }).join();
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(openWindows().size(), before);
}

TEST_F(Foreign, OnTheSchedulersOwnThreadAttachingChangesNothing)
{
    int inside = 0;
    START([&] {
        probe->value = 4;
        ForeignThread attached;
        inside = attached.number();
        EXPECT_EQ(probe->value, 4);
        EXPECT_EQ(logicalOnly.get(), 0);
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(inside, 1);
}

// Each of many threads attached at once numbers itself uniquely and keeps
// its own data apart from the others.
TEST_F(Foreign, ManyThreadsAttachedAtOnceKeepTheirOwn)
{
    constexpr int kThreads = 16;
    std::vector<int> numbers(kThreads);
    std::atomic<int> wrong{0};
    std::vector<std::thread> pool;
    for (int i = 0; i < kThreads; ++i)
        pool.emplace_back([&, i] {
            for (int round = 0; round < 50; ++round) {
                ForeignThread attached;
                numbers[i] = attached.number();
                probe->value = i * 1000 + round;
                std::this_thread::yield();
                if (probe->value != i * 1000 + round || THREAD() != attached.number())
                    ++wrong;
            }
        });
    for (std::thread &t : pool)
        t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), std::size_t(kThreads));
    EXPECT_EQ(Probe::alive, 0);
}

// Recurses through frames of 1000 bytes: about 40 KB of stack at depth 40.
int deep(int depth)
{
    volatile char frame[1000];
    frame[0] = char(depth);
    return depth == 0 ? frame[0] : deep(depth - 1) + frame[0] % 2;
}

TEST_F(Foreign, AnOsThreadIsNumberedAtItsStartAndHasTheStackAsked)
{
    std::atomic<int> inside{-1};
    std::size_t realStack = 0;
    std::size_t guard = 0;
    std::atomic<bool> go{false};
    OsThread t;
    t.start(
        [&] {
            inside = THREAD();
            pthread_attr_t attr;
            pthread_getattr_np(pthread_self(), &attr);
            pthread_attr_getstacksize(&attr, &realStack);
            pthread_attr_getguardsize(&attr, &guard);
            pthread_attr_destroy(&attr);
            while (!go)
                std::this_thread::yield();
            deep(40);
            probe->value = 1;
        },
        25000);
    // Known before the body could end: it waits for go.
    EXPECT_GT(t.number(), 0);
    EXPECT_FALSE(t.ended());
    const int number = t.number();
    go = true;
    t.join();
    EXPECT_EQ(inside, number);
    EXPECT_GE(realStack, Scheduler::kStackFloor);
    EXPECT_GE(guard, std::size_t(sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Foreign, AnOsThreadReportsTheSizeAskedAndTheSizeItHas)
{
    OsThread small;
    small.start([] {}, 50000);
    EXPECT_EQ(small.stackSet(), 50000);
    EXPECT_EQ(small.stackSize(), Scheduler::kStackFloor);
    small.join();
    OsThread large;
    large.start([] { deep(3000); }, 8 << 20);   // about 3 MB deep
    EXPECT_EQ(large.stackSize(), std::size_t(8) << 20);
    large.join();
    EXPECT_TRUE(large.ended());
}

TEST_F(Foreign, AnOsThreadNotifiesALogicalThreadThatWaitsByYielding)
{
    // A logical thread starts the OS thread and waits for its end by
    // yielding; another logical thread goes on meanwhile.
    int from = 0;
    int number = 0;
    int ticks = 0;
    bool done = false;
    START([&] {
        OsThread t;
        t.start([&] { NOTIFY(7, 1, THREAD()); }, 0);
        number = t.number();
        Event e = *nextEvent([](const Event &ev) { return ev.code == event::Notify; });
        from = e.sender;
        t.join();
        done = true;
    });
    START([&] {
        while (!done) {
            ++ticks;
            YIELD();
        }
    });
    ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
    EXPECT_EQ(from, number);
    EXPECT_GT(ticks, 0);
}

TEST(ForeignWithoutScheduler, AnOsThreadStillHasItsOwnDataAndNoNumber)
{
    probe->value = 2;
    int seen = -1;
    OsThread t;
    t.start([&] { seen = probe->value; }, 0);
    EXPECT_EQ(t.number(), 0);
    t.join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(probe->value, 2);
    probe.reset();
}

} // namespace
} // namespace tevo
