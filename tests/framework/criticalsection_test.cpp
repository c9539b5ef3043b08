// A critical procedure holds its section for its scope only, whatever way
// the scope is left, and a second logical thread waits for it meanwhile.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/criticalsection.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

TEST(CriticalProcedureScope, TheSectionIsHeldForTheScopeAndLeftOnEveryExit)
{
    CriticalSection section;
    try {
        CriticalProcedure cp(section);
        EXPECT_EQ(section.depth(), 1);
        CriticalProcedure again(section);   // the holder may enter again
        EXPECT_EQ(section.depth(), 2);
        throw std::runtime_error("left early");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(section.depth(), 0);

    CriticalProcedure cp;
    cp.Init(section);
    cp.Init(section);   // leaves the first hold before taking the next
    EXPECT_EQ(section.depth(), 1);
    cp.Kill();
    cp.Kill();
    EXPECT_EQ(section.depth(), 0);
}

TEST(CriticalProcedureScope, AnotherLogicalThreadWaitsWhileItIsHeld)
{
    ManualClock clock;
    Scheduler sched{&clock};
    CriticalSection section;
    bool release = false;
    std::vector<int> order;
    START([&] {
        CriticalProcedure cp(section);
        order.push_back(1);
        waitUntil([&] { return release; });
        order.push_back(2);
    });
    START([&] {
        CriticalProcedure cp(section);
        order.push_back(3);
    });
    sched.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1}));
    release = true;
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace tevo
