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
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "payables/aged_reports.h"
#include "bench/report_program.h"
#include "payables/tevopays.h"
#include "storage/record_file.h"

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

using Program = bench::ReportProgram<AgedSet>;

Program &program()
{
    static Program *p = [] {
        auto *made = new Program({{tevobase::LibraryStartup, tevobase::LibraryShutdown},
                                  {tevopays::LibraryStartup, tevopays::LibraryShutdown}});
        std::atexit([] { program().shutdown(); });
        return made;
    }();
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
    bench::timeReportRuns(
        state, p.drv(), "StatementDateAndVendorRange",
        [kind] { return std::make_unique<tevopays::AgedPayablesReport>(kind); }, "documents");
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
