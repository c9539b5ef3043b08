// Cost of the logical-thread machinery: a switch between two threads, and
// an event posted and taken.
#include <benchmark/benchmark.h>

#include "runtime/threads/threads.h"

namespace tevo {
namespace {

void BM_YieldBetweenTwoThreads(benchmark::State &state)
{
    ManualClock clock;
    Scheduler sched(&clock);
    bool stop = false;
    for (int i = 0; i < 2; ++i)
        START([&] {
            while (!stop)
                YIELD();
        });
    for (auto _ : state)
        sched.runRound();  // one step of each thread: two switches there and back
    stop = true;
    sched.run();
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_YieldBetweenTwoThreads);

void BM_PostAndTakeEvent(benchmark::State &state)
{
    ManualClock clock;
    Scheduler sched(&clock);
    long taken = 0;
    int receiver = START([&] {
        while (nextEvent().code != event::CloseDown)
            ++taken;
    });
    sched.runUntilIdle();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            POST(event::User, 0, receiver);
        sched.runUntilIdle();
    }
    sched.requestClose();
    sched.run();
    state.SetItemsProcessed(taken);
}
BENCHMARK(BM_PostAndTakeEvent);

} // namespace
} // namespace tevo
