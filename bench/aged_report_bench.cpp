// The aged payables reports and the vendor statements, each timed as the
// user waits: from Continue in the range window to the finished page model
// in the preview, progress batches included. Over 100,000 open documents of
// 1,000 vendors, every vendor; and one vendor of 100 documents in files of
// 10,000 and 1,000,000 documents, where the reading by key should keep the
// large file's run close to the small one's. Headless, fixed metrics.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "payables/aged_reports.h"
#include "payables/tevopays.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo::aged_report_bench {
namespace {

constexpr int kDocumentsPerVendor = 100;
constexpr std::int32_t kStatementDay = 82000;

std::string vendorCode(int v)
{
    char code[11];
    std::snprintf(code, sizeof code, "V%05d", v);
    return code;
}

// `documents` open payables documents, kDocumentsPerVendor to a vendor,
// dated over the 150 days before the statement day, written straight
// through the driver in one frame.
struct AgedSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    explicit AgedSet(int documents)
    {
        char tmpl[] = "/tmp/tevo-bench-aged-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile vendors(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl);
        for (RecordFile *f : {&vendors, &trans}) {
            f->create();
            f->open();
        }
        logout(*ds, 0);
        const int vendorCount = documents / kDocumentsPerVendor;
        for (int v = 0; v < vendorCount; ++v) {
            vendors.clearRecord();
            CUSTOMERRecord &c = *reinterpret_cast<CUSTOMERRecord *>(vendors.record());
            c.SYSID = v + 1;
            c.CODE = vendorCode(v);
            c.NAME = "Vendor " + std::to_string(v) + " Supplies";
            c.ADDRESS1 = std::to_string(v + 1) + " Harbour Road";
            c.TELEPHONE = "01234 " + std::to_string(100000 + v);
            c.CLASS = "V";
            vendors.add();
        }
        static const char *const kTypes[] = {"I", "I", "I", "C", "P"};
        for (int i = 1; i <= documents; ++i) {
            trans.clearRecord();
            TransRecord &t = *reinterpret_cast<TransRecord *>(trans.record());
            t.SYSID = i;
            t.INVOICENUMBER = i;
            t.CUSTOMER = vendorCode(i % vendorCount);
            t.SOURCE = "P";
            t.TYPE = kTypes[i % 5];
            t.INVOICEORCASH = t.TYPE.str() == "P" ? "C" : "I";
            t.DATE = kStatementDay - (i * 7) % 150;
            t.TOTAL = *Decimal::parse(std::to_string(100 + i % 900) + ".25");
            t.BALANCE = t.TOTAL;
            t.DESCRIPTION = "Document " + std::to_string(i);
            t.CUSTOMERREFERENCE = "REF" + std::to_string(i);
            trans.add();
        }
        commit(*ds);
        for (RecordFile *f : {&vendors, &trans})
            f->close();
    }
    ~AgedSet() { std::filesystem::remove_all(folder); }
};

struct Program;
Program &program();

// tevobase and payables loaded once for the run over the data set in use,
// a scheduler and the headless driver.
struct Program {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    std::map<int, std::unique_ptr<AgedSet>> sets;
    AgedSet *inUse = nullptr;

    Program()
    {
        tevobase::LibraryStartup();
        tevopays::LibraryStartup();
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        std::atexit([] { program().shutdown(); });
    }
    // The set of `documents`, made the first time it is asked for.
    void use(int documents)
    {
        std::unique_ptr<AgedSet> &set = sets[documents];
        if (!set) {
            useDataSet(nullptr);
            closeThreadConnections();
            set = std::make_unique<AgedSet>(documents);
        }
        if (inUse != set.get()) {
            closeThreadConnections();
            std::filesystem::current_path(set->folder);
            useDataSet(set->ds.get());
            inUse = set.get();
        }
    }
    void shutdown()
    {
        drv.reset();
        sched.reset();
        tevopays::LibraryShutdown();
        tevobase::LibraryShutdown();
        closeThreadConnections();
        useDataSet(nullptr);
        sets.clear();
    }
};

Program &program()
{
    static auto *p = new Program;
    return *p;
}

// Arguments: the kind (0 summary, 1 detail, 2 statements), the documents in
// the file, and 1 to limit the run to one vendor of 100 documents.
void BM_AgedReport(benchmark::State &state)
{
    Program &p = program();
    const auto kind = tevopays::AgedPayablesReport::Kind(state.range(0));
    p.use(int(state.range(1)));
    SDT->DAYSPURCHASEPERIOD1 = 30;
    SDT->DAYSPURCHASEPERIOD2 = 60;
    SDT->DAYSPURCHASEPERIOD3 = 90;
    StatementDate = kStatementDay;
    const std::string one = vendorCode(int(state.range(1)) / kDocumentsPerVendor / 2);
    FromCustomerCode = state.range(2) ? one : "";
    ToCustomerCode = state.range(2) ? one : "";
    int pages = 0;
    std::int64_t documents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tevopays::AgedPayablesReport report(kind);
        bool ended = false;
        p.drv->start([&] {
            report.Run();
            ended = true;
        });
        Window &range = p.drv->window("StatementDateAndVendorRange");
        state.ResumeTiming();

        p.drv->press(range, "?Continue");
        if (!p.drv->waitUntil([&] { return ended || p.drv->isOpen("Print Preview"); }, std::chrono::seconds(120))
            || ended) {
            state.SkipWithError("the preview did not open");
            break;
        }

        state.PauseTiming();
        p.drv->press(p.drv->window("Print Preview"), "?Close");
        p.drv->settle();
        pages = report.Pages.count();
        documents = report.RecordsAccepted;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["documents"] = double(documents);
}

BENCHMARK(BM_AgedReport)
    ->ArgNames({"kind", "file", "one"})
    ->Args({0, 100000, 0})
    ->Args({1, 100000, 0})
    ->Args({2, 100000, 0})
    ->Args({1, 10000, 1})
    ->Args({1, 1000000, 1})
    ->Args({2, 10000, 1})
    ->Args({2, 1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace tevo::aged_report_bench
