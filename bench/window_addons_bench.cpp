// Cost of the window add-ons that work through much text or many entries:
// proper-casing 100,000 names and address lines of about 25 characters,
// and a queue of 100,000 entries worked through 1,000 a tick behind a
// progress window (the cycles' own time, a manual clock skipping the waits).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"
#include "windowaddons/proper_case.h"
#include "windowaddons/queue_process.h"

namespace tevo {
namespace {

// The fixed seed gives each run the same texts, so timings of two builds can be compared.
std::vector<std::string> namesAndAddresses(std::size_t n)
{
    const char *first[] = {"john", "MARY", "o'neil", "anne-marie", "henry", "louis", "de la", "van der"};
    const char *last[] = {"mcdonald's", "SMITH md", "d'arcy", "viii", "of the west", "berg phd", "o'sullivan"};
    const char *street[] = {"main st ne", "1st avenue", "the old mill rd", "42 high street sw", "la rue du pont"};
    std::mt19937 random(153);
    std::vector<std::string> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Odd positions get an address, a house number from 10 to 909 before a street; even
        // positions get a first and a last name.
        std::string s = i % 2 ? std::to_string(10 + random() % 900) + " " + street[random() % std::size(street)]
                              : std::string(first[random() % std::size(first)]) + " " + last[random() % std::size(last)];
        // Padding brings each text to 25 characters or more, with " ii" at positions divisible by
        // 3 and " and co" elsewhere, so the filler also holds words for the caser to work on.
        while (s.size() < 25)
            s += i % 3 ? " and co" : " ii";
        // The cut is drawn from 25 to 28 characters but never lengthens a text: one of 26
        // characters stays at 26 when 28 is drawn.
        out.push_back(s.substr(0, 25 + random() % 4));
    }
    return out;
}

void BM_ProperCaseOf100000Texts(benchmark::State &state)
{
    const std::vector<std::string> texts = namesAndAddresses(100000);
    DelmProperClass proper;
    std::size_t letters = 0;
    for (auto _ : state)
        for (const std::string &t : texts)
            letters += proper.ToProper(t).size();
    // Handing the sum to the library keeps the compiler from treating the casing calls as dead
    // work.
    benchmark::DoNotOptimize(letters);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(texts.size()));
}
BENCHMARK(BM_ProperCaseOf100000Texts)->Unit(benchmark::kMillisecond);

#pragma pack(push, 1)
struct BenchEntry {
    std::int32_t N;
};
#pragma pack(pop)

void BM_QueueProcessOf100000Entries(benchmark::State &state)
{
    // Built and filled once, outside the measured loop, so that filling costs nothing in the
    // result and each iteration walks the same entries.
    Queue q(layoutOf<BenchEntry>("BenchQ", "B", {field("B:N", &BenchEntry::N)}));
    for (std::int32_t i = 1; i <= 100000; ++i) {
        // The cast holds only because the queue was made from the layout of BenchEntry; the two
        // must change together.
        static_cast<BenchEntry *>(q.buffer())->N = i;
        q.add();
    }
    const WindowDef def{.label = "P1$PROGRESS",
                        .controls = {{.type = ControlType::String, .feq = "?PTEXT"},
                                     {.type = ControlType::Progress, .feq = "?PROGRESS"}}};
    for (auto _ : state) {
        // A fresh clock and scheduler for each iteration, so no time or thread carries over from
        // the run before.
        ManualClock clock;
        Scheduler sched(&clock);
        std::chrono::steady_clock::duration inCycles{};
        long processed = 0;
        START([&] {
            Window w(def);
            w.open();
            QueueProcessManagerClass pm;
            pm.Init(q);
            pm.SetControls("done", w.feq("?PROGRESS"), 0, w.feq("?PTEXT"), 0);
            // At 1,000 entries a tick the 100,000 entries need about 100 ticks, so the sum below
            // covers many short measurements.
            pm.SetProgressLimits(1, 1000);
            pm.Run();
            pm.Open();
            while (w.accept()) {
                // Only TakeEvent lies between the two clock readings; what accept() does to wait
                // for and deliver an event stays out of the sum.
                const auto from = std::chrono::steady_clock::now();
                pm.TakeEvent();
                inCycles += std::chrono::steady_clock::now() - from;
            }
            // Copied out here because the manager is destroyed when the thread's body returns,
            // while the check below runs after that.
            processed = pm.RecordsProcessed;
        });
        sched.run();
        // Without this check a run that stopped early would pass for a fast one.
        if (processed != 100000)
            state.SkipWithError("the run did not process every entry");
        // UseManualTime makes the benchmark report this figure, in seconds, instead of the wall
        // time of the whole iteration.
        state.SetIterationTime(std::chrono::duration<double>(inCycles).count());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 100000);
}
BENCHMARK(BM_QueueProcessOf100000Entries)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
