// What the report benchmarks share: the program they run in (the libraries
// a report needs loaded once for the run, a scheduler on a manual clock, or
// on the machine's steady clock when TEVO_BENCH_STEADY_CLOCK is set, and
// the headless driver, each data set made the first time it is asked for
// and its folder the working directory while in use), and the timed run of
// a report as the user waits: from Continue in its range window to the
// finished page model in the preview. Starting the report and closing the
// preview are not timed.
//
// On the manual clock a wait for the progress window's timer costs nothing,
// so a figure is the work of the run alone; on the steady clock the run
// waits for each tick as the user does, and the figure is the wall time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/checkpointed_set.h"
#include "dictionary/report_frame.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "storage/transaction.h"

namespace tevo::bench {

struct BenchLibrary {
    void (*startup)();
    void (*shutdown)();
};

// Set: a data set of `size` records, made by Set(size), with `folder` and
// `ds`. The libraries start in the order given and shut down in reverse.
template <class Set>
class ReportProgram {
public:
    explicit ReportProgram(std::vector<BenchLibrary> libraries) : libraries_(std::move(libraries))
    {
        for (const BenchLibrary &l : libraries_)
            l.startup();
        if (std::getenv("TEVO_BENCH_STEADY_CLOCK"))
            clock_ = std::make_unique<SteadyClock>();
        else
            clock_ = std::make_unique<ManualClock>();
        sched_ = std::make_unique<Scheduler>(clock_.get());
        drv_ = std::make_unique<Headless>(*sched_);
    }
    Headless &drv() { return *drv_; }

    void use(int size)
    {
        std::unique_ptr<Set> &set = sets_[size];
        if (!set) {
            useDataSet(nullptr);
            closeThreadConnections();
            set = std::make_unique<Set>(size);
            checkpointDataSet(set->folder);
        }
        if (inUse_ != set.get()) {
            closeThreadConnections();
            std::filesystem::current_path(set->folder);
            useDataSet(set->ds.get());
            inUse_ = set.get();
        }
    }
    // The driver, the libraries and every connection go before the data
    // sets; called at exit.
    void shutdown()
    {
        drv_.reset();
        sched_.reset();
        for (auto l = libraries_.rbegin(); l != libraries_.rend(); ++l)
            l->shutdown();
        closeThreadConnections();
        useDataSet(nullptr);
        sets_.clear();
    }

private:
    std::vector<BenchLibrary> libraries_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scheduler> sched_;
    std::unique_ptr<Headless> drv_;
    std::map<int, std::unique_ptr<Set>> sets_;
    Set *inUse_ = nullptr;
};

// One run of `report` (a ReportFrame with Run): started, continued from
// `rangeWindow`, its preview closed. Called with the clock stopped;
// `timing(true)` starts it at Continue and `timing(false)` stops it once
// the preview is open. False, with the clock running, when the preview did
// not open.
template <class Report, class Timing>
bool runReportOnce(Headless &drv, const char *rangeWindow, Report &report, Timing timing)
{
    bool ended = false;
    drv.start([&] {
        report.Run();
        ended = true;
    });
    Window &range = drv.window(rangeWindow);
    timing(true);

    drv.press(range, "?Continue");
    if (!drv.waitUntil([&] { return ended || drv.isOpen("Print Preview"); }, std::chrono::seconds(120)) || ended)
        return false;

    timing(false);
    drv.press(drv.window("Print Preview"), "?Close");
    drv.settle();
    return true;
}

// The `timing` of runReportOnce that starts and stops `state`'s clock.
inline auto benchmarkClock(benchmark::State &state)
{
    return [&state](bool on) {
        if (on)
            state.ResumeTiming();
        else
            state.PauseTiming();
    };
}

// Times each iteration's run of a report made by `make()` from Continue in
// `rangeWindow` to its preview; the last run's pages and records accepted
// into the counters "pages" and `recordsName`. One run before the timed
// ones takes what only a process's first run pays (code paged in, the
// report's statements prepared, the connection's map touched), so each
// file's figure is its steady run, whichever benchmark runs first.
template <class Make>
void timeReportRuns(benchmark::State &state, Headless &drv, const char *rangeWindow, Make make,
                    const char *recordsName)
{
    if (auto first = make(); !runReportOnce(drv, rangeWindow, *first, [](bool) {})) {
        state.SkipWithError("the preview did not open");
        return;
    }
    int pages = 0;
    std::int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto report = make();
        const bool shown = runReportOnce(drv, rangeWindow, *report, benchmarkClock(state));
        if (!shown) {
            state.SkipWithError("the preview did not open");
            break;
        }
        pages = report->Pages.count();
        records = report->RecordsAccepted;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters[recordsName] = double(records);
}

} // namespace tevo::bench
