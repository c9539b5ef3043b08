// The vendor list (BrowseVendors) as the menu runs it, on a logical thread
// with the headless driver, over 10,000 and 1,000,000 CUSTOMER rows of
// which one in two is a vendor, mixed with the customers: opening (its window with the first page of
// vendors by name shown), a locate typed into each tab's locator, and a
// page down. Each should cost the same whatever the size of the file; the
// data file's size is printed with the figures (file_MB).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/checkpointed_set.h"
#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "payables/procedures.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/winevents.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::vendor_list_bench {
namespace {

// A name from a number, scattered so that name order is not number order.
std::string scatteredName(std::uint32_t i)
{
    std::uint32_t h = i * 2654435761u;
    std::string s;
    for (int k = 0; k < 8; ++k, h /= 26)
        s += char((k % 2 ? 'a' : 'A') + h % 26);
    return s + " " + std::to_string(i % 1000);
}

std::string codeOf(std::uint32_t i) { return std::to_string(i); }

// Vendors one in two, mixed with the customers in name order as in a real
// file (a class taken from the name's own parity would group the vendors
// by first letter).
bool isVendor(std::uint32_t i) { return ((i * 2654435761u) >> 7) & 1u; }

// One data set of `rows` CUSTOMER rows, written once straight through the
// driver, with a settings record naming the state column.
struct VendorSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    int rows;

    explicit VendorSet(int count) : rows(count)
    {
        char tmpl[] = "/tmp/tevo-bench-vendors-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile customers(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        customers.create();
        customers.open();
        logout(*ds, 0);
        for (int i = 1; i <= rows; ++i) {
            customers.clearRecord();
            CUSTOMERRecord &c = *reinterpret_cast<CUSTOMERRecord *>(customers.record());
            c.SYSID = i;
            c.CODE = codeOf(std::uint32_t(i));
            c.NAME = scatteredName(std::uint32_t(i));
            c.CLASS = isVendor(std::uint32_t(i)) ? "V" : "C";
            c.ADDRESS4 = "OR";
            c.ZIP = "97201";
            customers.add();
        }
        commit(*ds);
        customers.close();
        RecordFile settings(*ds, dictionaryFile(FileId::SYSDATA).decl);
        settings.create();
        settings.open();
        settings.clearRecord();
        reinterpret_cast<SYSDATARecord *>(settings.record())->STATEPROMPT = "County";
        settings.add();
        settings.close();
    }
    ~VendorSet() { std::filesystem::remove_all(folder); }

    // The database with its write-ahead log (empty once the set is
    // checkpointed).
    double fileMegabytes() const
    {
        std::uintmax_t bytes = 0;
        for (const char *file : {"/tevo.db", "/tevo.db-wal"})
            if (std::filesystem::exists(folder + file))
                bytes += std::filesystem::file_size(folder + file);
        return double(bytes) / (1024.0 * 1024.0);
    }
};

struct Program;
Program &program();

// tevobase loaded once for the run, a scheduler and the headless driver.
struct Program {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    std::map<int, std::unique_ptr<VendorSet>> sets;
    bool tevobaseLoaded = false;

    VendorSet &use(int rows)
    {
        auto &s = sets[rows];
        if (!s) {
            s = std::make_unique<VendorSet>(rows);
            bench::checkpointDataSet(s->folder);
        }
        useDataSet(s->ds.get());
        if (!sched) {
            tevobase::LibraryStartup();
            tevobaseLoaded = true;
            sched = std::make_unique<Scheduler>(&clock);
            drv = std::make_unique<Headless>(*sched);
            // Everything goes at exit before the statics the storage layer
            // and the library made meanwhile: the clean-up is registered
            // after them (registered before the library's start-up, its
            // shut-down freed what the library's statics had freed).
            std::atexit([] { program().shutdown(); });
        }
        return *s;
    }
    // The driver, the library and every connection go before the data sets.
    void shutdown()
    {
        drv.reset();
        sched.reset();
        if (tevobaseLoaded)
            tevobase::LibraryShutdown();
        closeThreadConnections();
        useDataSet(nullptr);
        sets.clear();
    }
    Window &open()
    {
        drv->start([] { tevopays::BrowseVendors(); });
        return drv->window("BrowseVendors");
    }
    void close(Window &w)
    {
        drv->press(w, "?CLOSE");
        drv->settle();
    }
};

Program &program()
{
    static auto *p = new Program;
    return *p;
}

void report(benchmark::State &state, const VendorSet &s)
{
    state.counters["file_MB"] = s.fileMegabytes();
    state.counters["rows"] = double(s.rows);
}

void BM_VendorListOpen(benchmark::State &state)
{
    Program &p = program();
    VendorSet &s = p.use(int(state.range(0)));
    for (auto _ : state) {
        Window &w = p.open();
        state.PauseTiming();
        p.close(w);
        state.ResumeTiming();
    }
    report(state, s);
}

// A locate typed into the locator of the tab in front (1 by name, 2 by
// code): the page from the first vendor at or after the text.
void BM_VendorListLocate(benchmark::State &state)
{
    Program &p = program();
    VendorSet &s = p.use(int(state.range(0)));
    const bool byCode = state.range(1) == 2;
    Window &w = p.open();
    if (byCode)
        p.drv->chooseTab(w, "By &Code");
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t n = (++i * 7919u) % std::uint32_t(s.rows) + 1;
        p.drv->type(w, byCode ? "?CUS:CODE" : "?CUS:NAME", (byCode ? codeOf(n) : scatteredName(n)).substr(0, 3));
    }
    p.close(w);
    report(state, s);
}

void BM_VendorListPageDown(benchmark::State &state)
{
    Program &p = program();
    VendorSet &s = p.use(int(state.range(0)));
    Window &w = p.open();
    int pages = 0;
    for (auto _ : state) {
        p.drv->scroll(w, "?BROWSE:1", event::PageDown);
        if (++pages == 100) {   // well inside the smaller file's 5,000 vendors
            state.PauseTiming();
            p.drv->scroll(w, "?BROWSE:1", event::ScrollTop);
            pages = 0;
            state.ResumeTiming();
        }
    }
    p.close(w);
    report(state, s);
}

BENCHMARK(BM_VendorListOpen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VendorListLocate)->Args({10000, 1})->Args({10000, 2})->Args({1000000, 1})->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VendorListPageDown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo::vendor_list_bench
