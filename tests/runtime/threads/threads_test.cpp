// Logical threads: answers reaching the right waiter, event order, timers
// on a manual clock, posts from a real OS thread, timed waits, a failing
// procedure, and shut-down with threads open.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/threads/threads.h"

namespace tevo {
namespace {

constexpr int Answer = event::User + 1;

bool isAnswer(const Event &e) { return e.code == Answer; }

struct Threads : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
};

TEST(ThreadAnswers, EachWaiterGetsItsOwnAnswerInEitherOrder)
{
    // Two threads each wait for the answer of a dialog they opened; the
    // answers come in either order and neither waits for the other.
    for (bool laterFirst : {false, true}) {
        ManualClock clock;
        Scheduler sched(&clock);
        std::vector<std::pair<int, std::string>> done;
        auto waiter = [&] {
            // Unrelated events that arrive meanwhile stay for the window's loop.
            Event answer = *nextEvent(isAnswer);
            done.emplace_back(THREAD(), answer.text);
            EXPECT_EQ(takeWaitingEvent()->code, event::User + 9);
        };
        int first = START(waiter);
        int second = START(waiter);
        sched.runUntilIdle();
        POST(event::User + 9, 0, first);
        POST(event::User + 9, 0, second);
        auto answer = [&](int thread, std::string text) {
            Event e;
            e.code = Answer;
            e.text = std::move(text);
            ASSERT_TRUE(postEvent(thread, e));
            sched.runUntilIdle();
        };
        int a = laterFirst ? second : first;
        int b = laterFirst ? first : second;
        answer(a, "answer for " + std::to_string(a));
        ASSERT_EQ(done.size(), 1u);
        answer(b, "answer for " + std::to_string(b));
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0], std::make_pair(a, "answer for " + std::to_string(a)));
        EXPECT_EQ(done[1], std::make_pair(b, "answer for " + std::to_string(b)));
        EXPECT_EQ(sched.liveThreads(), 0u);
    }
}

TEST_F(Threads, NotifyArrivesBehindEventsAlreadyWaiting)
{
    std::vector<Event> got;
    int receiver = START([&] {
        while (got.size() < 4)
            got.push_back(nextEvent());
    });
    int sender = START([&] {
        POST(event::User + 1, 5, receiver);
        POST(event::User + 2, 0, receiver);
        NOTIFY(1021, receiver, std::int64_t(1) << 40);
        POST(event::User + 3, 0, receiver);
    });
    ASSERT_TRUE(sched.run());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].code, event::User + 1);
    EXPECT_EQ(got[0].control, 5);
    EXPECT_EQ(got[1].code, event::User + 2);
    EXPECT_EQ(got[2].code, event::Notify);
    EXPECT_EQ(got[2].notifyCode, 1021);
    EXPECT_EQ(got[2].sender, sender);
    EXPECT_EQ(got[2].parameter, std::int64_t(1) << 40);
    EXPECT_EQ(got[3].code, event::User + 3);
}

TEST_F(Threads, PostToAThreadThatIsGoneFails)
{
    int t = START([] {});
    ASSERT_TRUE(sched.run());
    EXPECT_FALSE(POST(event::User, 0, t));
    EXPECT_FALSE(NOTIFY(1, t, 0));
    // Numbers are not handed out again, so nothing late reaches a newcomer.
    EXPECT_GT(START([] {}), t);
}

TEST_F(Threads, TimersFireInOrderOfTheirTimes)
{
    std::vector<std::pair<long, int>> fired;  // (ms, owner)
    START([&] {
        setTimer(1, 10);
        setTimer(2, 25);
        while (fired.size() < 8) {
            Event e = nextEvent();
            ASSERT_EQ(e.code, event::Timer);
            fired.emplace_back(long(clock.now().count()), e.window);
        }
        setTimer(1, 0);
        setTimer(2, 0);
    });
    ASSERT_TRUE(sched.run());
    std::vector<std::pair<long, int>> expected{{100, 1}, {200, 1}, {250, 2}, {300, 1},
                                               {400, 1}, {500, 1}, {500, 2}, {600, 1}};
    EXPECT_EQ(fired, expected);
}

TEST_F(Threads, LateTimerComesOnceAndStoppingDropsTheWaitingOne)
{
    std::vector<int> waiting;
    START([&] {
        setTimer(7, 10);
        sleepFor(55);  // five periods pass while the thread is busy
        std::size_t n = 0;
        while (takeWaitingEvent())
            ++n;
        waiting.push_back(int(n));
        sleepFor(15);  // one more is waiting now
        setTimer(7, 0);
        waiting.push_back(takeWaitingEvent() ? 1 : 0);
        sleepFor(100);
        waiting.push_back(takeWaitingEvent() ? 1 : 0);
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(waiting, (std::vector<int>{1, 0, 0}));
}

TEST_F(Threads, RealOsThreadPostsAThousandEventsInOrder)
{
    std::vector<std::int64_t> got;
    Event notified;
    int receiver = START([&] {
        while (got.size() < 1000)
            got.push_back(nextEvent().parameter);
        notified = nextEvent();
    });
    sched.runUntilIdle();
    int workerNumber = 0;
    std::thread worker([&] {
        ForeignThread attached;
        workerNumber = THREAD();
        for (int i = 0; i < 1000; ++i) {
            Event e;
            e.code = event::User;
            e.parameter = i;
            postEvent(receiver, e);
        }
        NOTIFY(1020, receiver, workerNumber);
    });
    bool finished = sched.run(std::chrono::seconds(20));
    worker.join();
    ASSERT_TRUE(finished);
    ASSERT_EQ(got.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(got[i], i);
    EXPECT_GT(workerNumber, receiver);
    EXPECT_EQ(notified.code, event::Notify);
    EXPECT_EQ(notified.sender, workerNumber);
    EXPECT_EQ(notified.parameter, workerNumber);
}

TEST_F(Threads, WaitsRunOutOrAreSatisfiedOnTime)
{
    bool flag = false;
    bool never = false;
    std::vector<std::pair<std::string, long>> log;  // what, ms
    auto now = [&] { return long(clock.now().count()); };
    START([&] {
        bool ok = waitUntil([&] { return never; }, 50);
        log.emplace_back(ok ? "never satisfied?" : "ran out", now());
    });
    START([&] {
        bool ok = waitUntil([&] { return flag; }, 50);
        log.emplace_back(ok ? "satisfied" : "ran out too early", now());
    });
    START([&] {
        std::optional<Event> e = nextEvent(isAnswer, 30);
        log.emplace_back(e ? "unexpected answer" : "no answer", now());
    });
    START([&] {
        sleepFor(20);
        flag = true;
    });
    ASSERT_TRUE(sched.run());
    using L = std::vector<std::pair<std::string, long>>;
    EXPECT_EQ(log, (L{{"satisfied", 200}, {"no answer", 300}, {"ran out", 500}}));
}

TEST_F(Threads, ExceptionEndsOnlyItsThread)
{
    std::vector<int> seen;
    int survivor = START([&] { seen.push_back(nextEvent().code); });
    int failing = START([] { throw std::runtime_error("ledger on fire"); });
    testing::internal::CaptureStderr();
    sched.runUntilIdle();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ledger on fire"), std::string::npos);
    EXPECT_NE(err.find("thread " + std::to_string(failing)), std::string::npos);
    EXPECT_FALSE(sched.alive(failing));
    ASSERT_TRUE(sched.alive(survivor));
    POST(event::User + 4, 0, survivor);
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(seen, std::vector<int>{event::User + 4});
}

TEST_F(Threads, ShutDownLetsEveryProcedureReturn)
{
    std::vector<int> returned;
    auto window = [&] {
        while (nextEvent().code != event::CloseDown) {
        }
        sleepFor(5);  // closing its files takes a moment
        YIELD();
        returned.push_back(THREAD());
    };
    int a = START(window);
    int b = START(window);
    int c = START(window);
    sched.runUntilIdle();
    EXPECT_EQ(sched.liveThreads(), 3u);
    sched.requestClose();
    // A thread opened during the close is asked to end as well.
    int d = START(window);
    ASSERT_TRUE(sched.run());
    std::sort(returned.begin(), returned.end());
    EXPECT_EQ(returned, (std::vector<int>{a, b, c, d}));
}

// The event a foreign thread posts may be taken, its thread ended and the
// scheduler destroyed while the foreign thread is still returning from the
// post: by then the post must have done with the scheduler. Repeated, as
// the window is short.
TEST(ThreadTeardown, AForeignPostHasDoneWithTheSchedulerItsEventMayEnd)
{
    for (int round = 0; round < 2000; ++round) {
        std::thread worker;
        {
            ManualClock clock;
            Scheduler sched(&clock);
            const int receiver = START([] { nextEvent(); });
            sched.runRound();
            worker = std::thread([receiver] { NOTIFY(1020, receiver, 0); });
            ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
        }
        worker.join();
    }
}

TEST(ThreadTeardown, DestroyingTheSchedulerUnwindsThreadsStillWaiting)
{
    // Only a test or a crash path gets here; the stacks still unwind.
    struct Marker {
        int &n;
        ~Marker() { ++n; }
    };
    int unwound = 0;
    {
        ManualClock clock;
        Scheduler sched(&clock);
        START([&] {
            Marker m{unwound};
            nextEvent();
        });
        sched.runRound();
        START([&] { Marker m{unwound}; });  // never gets a turn
        EXPECT_EQ(unwound, 0);
    }
    EXPECT_EQ(unwound, 1);
    EXPECT_EQ(Scheduler::instance(), nullptr);
}

TEST_F(Threads, NumbersStacksAndParameters)
{
    std::vector<int> numbers;
    std::string param;
    long deepest = 0;
    int first = START([&] { numbers.push_back(THREAD()); });
    int second = START([&](const std::string &p) {
        param = p;
        // Far more stack than was asked for: the real stack has a floor.
        volatile char big[200000];
        big[0] = 1;
        big[sizeof big - 1] = 2;
        deepest = big[0] + big[sizeof big - 1];
    }, 25000, "140234");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(sched.stackSet(second), 25000);
    EXPECT_EQ(THREAD(), 0);
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(numbers, std::vector<int>{1});
    EXPECT_EQ(param, "140234");
    EXPECT_EQ(deepest, 3);
}

TEST_F(Threads, EventWaitsBelongToLogicalThreads)
{
    EXPECT_THROW(nextEvent(), std::logic_error);
    EXPECT_THROW(setTimer(1, 10), std::logic_error);
    START([&] { EXPECT_THROW(sched.runUntilIdle(), std::logic_error); });
    ASSERT_TRUE(sched.run());
}

} // namespace
} // namespace tevo
