// PurchaseInvoiceTransactionLog timed as the user waits for it: from
// Continue in its range window to the preview open on the finished page
// model, the progress window's batches included, headless. Over 100,000
// invoice-side documents of 1,000 vendors listed whole; and for one date
// of 100 documents over files of 10,000 and 1,000,000 documents, whose
// other documents lie on the dates before and after it, so that the two
// print the same and should cost the same. Compare the two sizes with
// their repetitions in random turns (--benchmark_repetitions=12
// --benchmark_enable_random_interleaving=true): run one after the other,
// each meets the machine at a different pace.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "bench/report_program.h"
#include "dictionary/tevobase.h"
#include "payables/report_frame.h"
#include "payables/transaction_logs.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::transaction_log_bench {
namespace {

constexpr int kVendors = 1000;
constexpr int kDays = 3650;
constexpr Date kFirstDay = 80000;
constexpr Date kMarkedDay = kFirstDay + kDays / 2;   // the one date's 100 documents
constexpr int kOnMarkedDay = 100;

// The vendors and `rows` documents of the invoice side, written once
// straight through the driver in one frame.
struct Documents {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    explicit Documents(int rows)
    {
        char tmpl[] = "/tmp/tevo-bench-translog-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile vendors(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl);
        for (RecordFile *f : {&vendors, &trans}) {
            f->create();
            f->open();
        }
        logout(*ds, 0);
        for (int v = 0; v < kVendors; ++v) {
            vendors.clearRecord();
            CUSTOMERRecord &c = *reinterpret_cast<CUSTOMERRecord *>(vendors.record());
            c.SYSID = v + 1;
            c.CODE = "V" + std::to_string(1000 + v);
            c.NAME = "Vendor " + std::to_string(v) + " Supplies";
            c.CLASS = "V";
            vendors.add();
        }
        for (int i = 1; i <= rows; ++i) {
            trans.clearRecord();
            TransRecord &t = *reinterpret_cast<TransRecord *>(trans.record());
            t.SYSID = i;
            t.INVOICENUMBER = i;
            t.CUSTOMER = "V" + std::to_string(1000 + i % kVendors);
            t.DESCRIPTION = "Supplies " + std::to_string(i);
            t.SOURCE = "P";
            t.INVOICEORCASH = "I";
            t.TYPE = i % 7 == 0 ? "C" : "I";
            // The first documents on the marked day, the others spread over
            // the days around it.
            const Date spread = kFirstDay + Date(std::int64_t(i) * kDays / rows);
            t.DATE = i <= kOnMarkedDay ? kMarkedDay : spread == kMarkedDay ? spread + 1 : spread;
            t.TOTAL = *Decimal::parse(std::to_string(100 + i % 97) + ".25");
            t.BALANCE = t.TOTAL;
            trans.add();
        }
        commit(*ds);
        for (RecordFile *f : {&vendors, &trans})
            f->close();
    }
    ~Documents() { std::filesystem::remove_all(folder); }
};

struct Program;
Program &program();

// tevobase loaded once for the run, a scheduler, the headless driver and a
// script for the message boxes; the data set of each size made once.
struct Program {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    std::shared_ptr<ScriptPresenter> script;
    std::map<int, std::unique_ptr<Documents>> sets;
    Documents *inUse = nullptr;
    bool loaded = false;

    Program()
    {
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        script = std::make_shared<ScriptPresenter>();
        installDialogPresenter(script);
        std::atexit([] { program().shutdown(); });
    }
    // The data set of `rows` documents in use, its folder the working
    // directory (window places go to its INI files).
    void use(int rows)
    {
        auto &s = sets[rows];
        if (inUse && inUse == s.get())
            return;
        unload();
        if (!s) {
            s = std::make_unique<Documents>(rows);
            bench::checkpointDataSet(s->folder);
        }
        inUse = s.get();
        std::filesystem::current_path(inUse->folder);
        useDataSet(inUse->ds.get());
        tevobase::LibraryStartup();
        loaded = true;
    }
    void unload()
    {
        if (!loaded)
            return;
        tevobase::LibraryShutdown();
        closeThreadConnections();
        useDataSet(nullptr);
        loaded = false;
        inUse = nullptr;
    }
    void shutdown()
    {
        installDialogPresenter(nullptr);
        drv.reset();
        sched.reset();
        unload();
        sets.clear();
    }
};

Program &program()
{
    static auto *p = new Program;
    return *p;
}

// Runs the invoice log from `from` to `to` until the preview shows its
// pages; only Continue to the preview is timed, after one untimed run (see
// timeReportRuns).
void runLog(benchmark::State &state, int rows, Date from, Date to, std::size_t expected)
{
    Program &p = program();
    p.use(rows);
    FromDate = from;
    ToDate = to;
    if (tevopays::PurchaseTransactionLog first(tevopays::kInvoiceLog);
        !bench::runReportOnce(*p.drv, "PurchaseTransactionRange", first, [](bool) {})) {
        state.SkipWithError("the preview did not open");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FromDate = from;
        ToDate = to;
        tevopays::PurchaseTransactionLog log(tevopays::kInvoiceLog);
        if (!bench::runReportOnce(*p.drv, "PurchaseTransactionRange", log, bench::benchmarkClock(state))) {
            state.SkipWithError("the preview did not open");
            break;
        }
        pages = log.Pages.count();
        if (log.process().RecordsProcessed != std::int64_t(expected)) {
            state.SkipWithError("the log did not list the documents of its range");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

void BM_InvoiceLogWhole(benchmark::State &state) { runLog(state, 100000, 0, 0, 100000); }
BENCHMARK(BM_InvoiceLogWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InvoiceLogOneDate(benchmark::State &state)
{
    runLog(state, int(state.range(0)), kMarkedDay, kMarkedDay, kOnMarkedDay);
}
BENCHMARK(BM_InvoiceLogOneDate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tevo::transaction_log_bench
