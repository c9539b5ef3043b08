// The scheduler run from Qt's event loop: sleeps and timers on the real
// clock, a real OS thread posting and notifying, and a close that ends the
// loop only after every procedure returned.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <thread>
#include <vector>

#include "runtime/qt/qt_scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// Both procedures run as logical threads inside bridge.exec(): the first stands for a window and
// leaves its loop on CloseDown, the second reads what an OS thread posts to it and then asks for
// the close. exec() must return 0 with no thread left alive.
TEST(QtScheduler, RunsThreadsFromQtsLoopUntilTheyAllEnd)
{
    int argc = 1;
    char name[] = "qt_scheduler_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Scheduler sched;
    QtScheduler bridge(sched);

    std::vector<std::int64_t> got;
    int timerEvents = 0;
    bool windowReturned = false;
    std::thread worker;
    int window = START([&] {
        setTimer(3, 1);
        for (;;) {
            Event e = nextEvent();
            if (e.code == event::CloseDown)
                break;
            // The third timer event sets the interval to 0, which stops the timer, so the count
            // stays at exactly 3.
            if (e.code == event::Timer && ++timerEvents == 3)
                setTimer(3, 0);
        }
        // Sleeping after CloseDown keeps this procedure alive past the close request;
        // windowReturned would stay false if the loop ended without waiting for it.
        sleepFor(2);
        windowReturned = true;
    });
    int main = START([&] {
        sleepFor(3);
        int me = THREAD();
        worker = std::thread([me] {
            for (int i = 0; i < 100; ++i) {
                Event e;
                e.code = event::User;
                e.parameter = i;
                postEvent(me, e);
            }
            // Sent after the last post by the same OS thread, so it must be read after all 100
            // events.
            NOTIFY(1020, me, 0);
        });
        while (got.size() < 100)
            got.push_back(nextEvent().parameter);
        EXPECT_EQ(nextEvent().code, event::Notify);
        waitUntil([&] { return timerEvents >= 3; }, 500);
        Scheduler::instance()->requestClose();
        waitUntil([&] { return !Scheduler::instance()->alive(window); }, 500);
    });
    EXPECT_EQ(main, window + 1);
    EXPECT_EQ(bridge.exec(), 0);
    worker.join();
    EXPECT_EQ(sched.liveThreads(), 0u);
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(got[i], i);
    EXPECT_EQ(timerEvents, 3);
    EXPECT_TRUE(windowReturned);
}

} // namespace
} // namespace tevo
