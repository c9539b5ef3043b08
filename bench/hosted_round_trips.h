// The measured loop of an event round trip on a hosted control: batches of
// events raised with two parameters ("1", "0"), delivered by the
// scheduler, each completion checking that the handler wrote "handled"
// into the second; then the host's threads closed.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/hosted/hosted_control.h"
#include "runtime/threads/scheduler.h"

namespace tevo {

inline void measureHostedRoundTrips(benchmark::State &state, Scheduler &sched, HostedControl &control)
{
    constexpr int kBatch = 100;
    long completed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            control.site()->raise(HostedEvent{"Changed", 1, {"1", "0"}, [&](const std::vector<std::string> &p) {
                                                  completed += p[1] == "handled";
                                              }});
        sched.runUntilIdle();
    }
    if (completed != long(state.iterations()) * kBatch)
        state.SkipWithError("an event's completion did not see what its handler wrote");
    state.SetItemsProcessed(completed);
    sched.requestClose();
    sched.run();
}

} // namespace tevo
