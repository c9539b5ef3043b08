// Blocking calls from logical threads: several calls in flight at once on
// OS threads of their own while another logical thread keeps running,
// results and exceptions brought back, and the call made in place outside
// a logical thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runtime/threads/blocking_call.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// Holds each caller until `count` callers are inside at once, or gives up.
class Gathering {
public:
    explicit Gathering(int count) : count_(count) {}
    bool arriveAndWait()
    {
        std::unique_lock lock(m_);
        ++inside_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return inside_ >= count_; });
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    int count_;
    int inside_ = 0;
};

TEST(BlockingCall, CallsOfSeveralLogicalThreadsBlockTogetherWhileOthersRun)
{
    constexpr int kCallers = 4;
    for (int round = 0; round < 25; ++round) {
        Scheduler sched;
        const std::thread::id home = std::this_thread::get_id();
        Gathering gathering(kCallers);
        std::atomic<int> ticks{0};
        std::atomic<bool> callsOver{false};
        std::vector<int> answers(kCallers, 0);
        std::atomic<int> offHome{0};
        int finished = 0;
        for (int i = 0; i < kCallers; ++i)
            START([&, i] {
                answers[i] = runBlocking([&] {
                    if (std::this_thread::get_id() != home)
                        ++offHome;
                    // Every call blocks until all of them are blocked, and
                    // until the ticking thread has shown that it runs.
                    const bool together = gathering.arriveAndWait();
                    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (ticks.load() < 3 && std::chrono::steady_clock::now() < end)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return together && ticks.load() >= 3 ? 100 + i : -1;
                });
                if (++finished == kCallers)
                    callsOver = true;
            });
        START([&] {
            while (!callsOver) {
                ++ticks;
                YIELD();
            }
        });
        ASSERT_TRUE(sched.run());
        for (int i = 0; i < kCallers; ++i)
            EXPECT_EQ(answers[i], 100 + i) << "round " << round;
        EXPECT_EQ(offHome.load(), kCallers);
    }
}

TEST(BlockingCall, AnExceptionOfTheCallReachesTheCaller)
{
    Scheduler sched;
    std::string caught;
    START([&] {
        try {
            runBlocking([] { throw std::runtime_error("link down"); });
        } catch (const std::runtime_error &e) {
            caught = e.what();
        }
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(caught, "link down");
}

TEST(BlockingCall, RunsInPlaceOutsideALogicalThread)
{
    const std::thread::id here = std::this_thread::get_id();
    EXPECT_EQ(runBlocking([&] { return std::this_thread::get_id(); }), here);
    Scheduler sched;
    EXPECT_EQ(runBlocking([&] { return std::this_thread::get_id(); }), here);
    std::thread foreign([&] {
        const std::thread::id mine = std::this_thread::get_id();
        EXPECT_EQ(runBlocking([&] { return std::this_thread::get_id(); }), mine);
    });
    foreign.join();
}

} // namespace
} // namespace tevo
