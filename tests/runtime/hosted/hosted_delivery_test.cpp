// Work queued for a logical thread that ends before its loop looks again:
// dropped when the thread ends, so a completion waiting on it runs then,
// not at some later delivery to another thread.
#include <gtest/gtest.h>

#include "runtime/hosted/hosted_delivery.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

TEST(HostedDeliveryQueue, WorkAThreadLeavesBehindIsDroppedWhenTheThreadEnds)
{
    ManualClock clock;
    Scheduler sched(&clock);
    int ran = 0, dropped = 0;
    auto run = [&] { ++ran; };
    auto drop = [&] { ++dropped; };
    START([&] {
        deliverOnThread(THREAD(), run, drop);
        deliverOnThread(THREAD(), run, drop);
    });
    sched.runUntilIdle();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dropped, 2);

    // A thread that ran its work leaves nothing to drop.
    START([&] {
        deliverOnThread(THREAD(), run, drop);
        runHostedWork();
    });
    sched.runUntilIdle();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dropped, 2);
}

} // namespace
} // namespace tevo
