// The jobs list (BrowseJobs) as the menu runs it, on a logical thread with
// the headless driver, over 10,000 and 1,000,000 jobs of 1,000 customers:
// opening (its window with the first page by job number shown), the first
// page alone on each of the job-number and customer tabs, a locate
// typed into the job-number and customer tabs' locators, and a page down
// on each tab. Each should cost the same whatever the size of the file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/checkpointed_set.h"
#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/winevents.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::job_list_bench {
namespace {

constexpr std::uint32_t kCustomers = 1000;

// Job numbers scattered over the number order, six characters each.
std::string jobNumberOf(std::uint32_t i)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06u", (i * 7919u) % 1000003u);
    return text;
}
std::string customerOf(std::uint32_t i)
{
    char text[12];
    std::snprintf(text, sizeof text, "C%04u", (i * 2654435761u >> 8) % kCustomers);
    return text;
}

// One data set of `rows` jobs, written once straight through the driver.
struct JobSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    int rows;

    explicit JobSet(int count) : rows(count)
    {
        char tmpl[] = "/tmp/tevo-bench-jobs-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile jobs(*ds, dictionaryFile(FileId::Jobs).decl);
        jobs.create();
        jobs.open();
        logout(*ds, 0);
        for (int i = 1; i <= rows; ++i) {
            jobs.clearRecord();
            JobsRecord &j = *reinterpret_cast<JobsRecord *>(jobs.record());
            j.SYSID = i;
            j.JOBNUMBER = jobNumberOf(std::uint32_t(i));
            j.DESCRIPTION = "Job " + std::to_string(i);
            j.CUSTOMER = customerOf(std::uint32_t(i));
            j.SALESPERSON = "S" + std::to_string(i % 20);
            j.JOBTYPE = "T" + std::to_string(i % 7);
            j.COMPLETE = std::uint8_t(i % 3 == 0);
            j.STARTDATE = 80000 + i % 365;
            jobs.add();
        }
        commit(*ds);
        jobs.close();
        // The last connection's close moves the log into the database, as
        // a data set a program opens has it: pages are then not looked up
        // in a log of a million rows' writes.
        closeThreadConnections();
    }
    ~JobSet() { std::filesystem::remove_all(folder); }
};

struct Program;
Program &program();

// tevobase and tevojobs loaded once for the run, a scheduler and the
// headless driver.
struct Program {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    std::map<int, std::unique_ptr<JobSet>> sets;
    bool loaded = false;

    JobSet &use(int rows)
    {
        auto &s = sets[rows];
        if (!s) {
            s = std::make_unique<JobSet>(rows);
            bench::checkpointDataSet(s->folder);
        }
        useDataSet(s->ds.get());
        if (!sched) {
            tevobase::LibraryStartup();
            tevojobs::LibraryStartup();
            loaded = true;
            sched = std::make_unique<Scheduler>(&clock);
            drv = std::make_unique<Headless>(*sched);
            // Everything goes at exit before the statics the storage layer
            // and the libraries made meanwhile: the clean-up is registered
            // after them.
            std::atexit([] { program().shutdown(); });
        }
        return *s;
    }
    void shutdown()
    {
        drv.reset();
        sched.reset();
        if (loaded) {
            tevojobs::LibraryShutdown();
            tevobase::LibraryShutdown();
        }
        closeThreadConnections();
        useDataSet(nullptr);
        sets.clear();
    }
    Window &open(bool byCustomer)
    {
        drv->start([] { tevojobs::BrowseJobs(); });
        Window &w = drv->window("BrowseJobs");
        if (byCustomer)
            drv->chooseTab(w, "By C&ustomer");
        return w;
    }
    void close(Window &w)
    {
        drv->press(w, "?Close");
        drv->settle();
    }
};

Program &program()
{
    static auto *p = new Program;
    return *p;
}

void BM_BrowseJobsOpen(benchmark::State &state)
{
    Program &p = program();
    JobSet &s = p.use(int(state.range(0)));
    for (auto _ : state) {
        Window &w = p.open(false);
        state.PauseTiming();
        p.close(w);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.rows);
}

// A locate typed into the locator of a tab (1 by job number, 2 by
// customer): the page from the first job at or after the text.
void BM_BrowseJobsLocate(benchmark::State &state)
{
    Program &p = program();
    JobSet &s = p.use(int(state.range(0)));
    const bool byCustomer = state.range(1) == 2;
    Window &w = p.open(byCustomer);
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t n = (++i * 104729u) % std::uint32_t(s.rows) + 1;
        p.drv->type(w, byCustomer ? "?JOB:CUSTOMER" : "?JOB:JOBNUMBER",
                    byCustomer ? customerOf(n) : jobNumberOf(n).substr(0, 4));
    }
    p.close(w);
    state.counters["rows"] = double(s.rows);
}

void BM_BrowseJobsPageDown(benchmark::State &state)
{
    Program &p = program();
    JobSet &s = p.use(int(state.range(0)));
    Window &w = p.open(state.range(1) == 2);
    int pages = 0;
    for (auto _ : state) {
        p.drv->scroll(w, "?Browse:1", event::PageDown);
        if (++pages == 200) {   // well inside the smaller file's jobs
            state.PauseTiming();
            p.drv->scroll(w, "?Browse:1", event::ScrollTop);
            pages = 0;
            state.ResumeTiming();
        }
    }
    p.close(w);
    state.counters["rows"] = double(s.rows);
}

// The first page alone, apart from the thread, its connection and the
// window that opening also makes: from the last page back to the first.
void BM_BrowseJobsFirstPage(benchmark::State &state)
{
    Program &p = program();
    JobSet &s = p.use(int(state.range(0)));
    Window &w = p.open(state.range(1) == 2);
    for (auto _ : state) {
        state.PauseTiming();
        p.drv->scroll(w, "?Browse:1", event::ScrollBottom);
        state.ResumeTiming();
        p.drv->scroll(w, "?Browse:1", event::ScrollTop);
    }
    p.close(w);
    state.counters["rows"] = double(s.rows);
}

BENCHMARK(BM_BrowseJobsOpen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseJobsFirstPage)->Args({10000, 1})->Args({10000, 2})->Args({1000000, 1})->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseJobsLocate)->Args({10000, 1})->Args({10000, 2})->Args({1000000, 1})->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseJobsPageDown)->Args({10000, 1})->Args({10000, 2})->Args({1000000, 1})->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo::job_list_bench
