// The job figure reports timed as the user waits: from Continue in the
// range window to the finished page model in the preview, the progress
// batches included (bench/report_program.h). CustomerJobProfit and
// JobsOverBudget over 10,000 jobs of 1,000 customers, with no ledger lines
// and with 1,000,000 beside them, where the ledger should not slow the
// reports at all; and JobCardReport of one job with 100 ledger lines,
// transactions printed, in files of 10,000 and 1,000,000 jobs and ledger
// lines, where reading by key should keep every run close to the others.
// Headless, fixed metrics.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/report_program.h"
#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "jobcosting/budget_reports.h"
#include "jobcosting/job_card_report.h"
#include "jobcosting/job_limits.h"
#include "jobcosting/profit_reports.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevorecv/tevorecv.h"
#include "storage/record_file.h"
#include "storage/transaction.h"
#include "utilities/tevoutil.h"

namespace tevo::job_report_bench {
namespace {

constexpr int kCustomers = 1000;
constexpr int kCardLines = 100;
constexpr std::int32_t kToday = 82000;

std::string jobNumber(int j)
{
    char code[8];
    std::snprintf(code, sizeof code, "%06d", j);
    return code;
}
std::string customerCode(int c)
{
    char code[11];
    std::snprintf(code, sizeof code, "C%04d", c);
    return code;
}

// `jobs` jobs spread over kCustomers customers, every other one over its
// budget, and `lines` ledger lines: the first kCardLines for the middle
// job (the card's), the rest spread over the other jobs; written straight
// through the driver in one frame.
struct JobSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    int cardJob;

    JobSet(int jobs, int lines) : cardJob(jobs / 2)
    {
        char tmpl[] = "/tmp/tevo-bench-jobs-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile customers(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        RecordFile jobFile(*ds, dictionaryFile(FileId::Jobs).decl);
        RecordFile ledger(*ds, dictionaryFile(FileId::NOMTRAN).decl);
        for (RecordFile *f : {&customers, &jobFile, &ledger}) {
            f->create();
            f->open();
        }
        logout(*ds, 0);
        for (int c = 0; c < kCustomers; ++c) {
            customers.clearRecord();
            CUSTOMERRecord &r = *reinterpret_cast<CUSTOMERRecord *>(customers.record());
            r.SYSID = c + 1;
            r.CODE = customerCode(c);
            r.NAME = "Customer " + std::to_string(c) + " Builders";
            r.CLASS = "C";
            customers.add();
        }
        for (int j = 0; j < jobs; ++j) {
            jobFile.clearRecord();
            JobsRecord &r = *reinterpret_cast<JobsRecord *>(jobFile.record());
            r.SYSID = j + 1;
            r.JOBNUMBER = jobNumber(j);
            r.DESCRIPTION = "Job " + std::to_string(j) + " on site";
            r.CUSTOMER = customerCode(j % kCustomers);
            r.SALESPERSON = "SP" + std::to_string(j % 7);
            r.JOBTYPE = "T" + std::to_string(j % 5);
            r.STARTDATE = kToday - j % 300;
            r.INCOME = *Decimal::parse(std::to_string(1000 + j % 900) + ".50");
            r.EXPENDITURE = *Decimal::parse(std::to_string(700 + j % 500) + ".25");
            r.LABOR = r.EXPENDITURE;
            r.BUDGETEDINCOME = *Decimal::parse(std::to_string(1100 + j % 800));
            r.BUDGETEDLABORCOST = *Decimal::parse(j % 2 ? "400" : "900");
            r.BUDGETEDMATERIALCOST = *Decimal::parse("200");
            r.BUDGETEDEXPENDITURE = *Decimal::parse(j % 2 ? "600" : "1100");
            jobFile.add();
        }
        for (int l = 0; l < lines; ++l) {
            ledger.clearRecord();
            NOMTRANRecord &r = *reinterpret_cast<NOMTRANRecord *>(ledger.record());
            r.SYSID = l + 1;
            // The card's job has its kCardLines and no other.
            const int other = l % jobs == cardJob ? (cardJob + 1) % jobs : l % jobs;
            r.JOBNUMBER = jobNumber(l < kCardLines ? cardJob : other);
            r.TRANSACTIONDATE = kToday - l % 365;
            r.INVOICENUMBER = l + 1;
            r.JOBTRANSACTIONTYPE = l % 3 == 0 ? "I" : l % 3 == 1 ? "L" : "M";
            r.TRANSACTIONTYPE = "PIN";
            r.JOBANALYSIS = "A" + std::to_string(l % 9);
            r.AMOUNT = *Decimal::parse(std::to_string(10 + l % 500) + ".75");
            r.DRCR = l % 4 == 0 ? "C" : "D";
            r.DESCRIPTION = "Ledger line " + std::to_string(l);
            r.CUSTOMERVENDOR = "V" + std::to_string(l % 100);
            ledger.add();
        }
        commit(*ds);
        for (RecordFile *f : {&customers, &jobFile, &ledger})
            f->close();
    }

    ~JobSet() { std::filesystem::remove_all(folder); }
};

// A set by its jobs and ledger lines, as the program keys its sets.
constexpr int kLineCounts[] = {0, 10000, 1000000};
int setKey(int jobs, int lines)
{
    int code = 0;
    while (kLineCounts[code] != lines)
        ++code;
    return jobs * 3 + code;
}

struct KeyedJobSet : JobSet {
    explicit KeyedJobSet(int key) : JobSet(key / 3, kLineCounts[key % 3]) {}
};

bench::ReportProgram<KeyedJobSet> &program()
{
    static auto *p = [] {
        auto *made = new bench::ReportProgram<KeyedJobSet>(
            {{&tevobase::LibraryStartup, &tevobase::LibraryShutdown},
             {&tevoutil::LibraryStartup, &tevoutil::LibraryShutdown},
             {&tevorecv::LibraryStartup, &tevorecv::LibraryShutdown},
             {&tevojobs::LibraryStartup, &tevojobs::LibraryShutdown}});
        std::atexit([] { program().shutdown(); });
        return made;
    }();
    return *p;
}

void clearLimits()
{
    namespace j = tevojobs;
    for (auto *code : {&j::FromSalesperson, &j::ToSalesperson, &j::FromType, &j::ToType})
        code->clear();
    j::FromJob.clear();
    j::ToJob.clear();
    j::FromCustomerCode.clear();
    j::ToCustomerCode.clear();
    j::IncludeCompletedJobs = 1;
    j::PrintNewPageBeforeEachJob = 0;
    j::PrintJobComments = 0;
    j::PrintJobTransactions = 0;
}

// Arguments: the report (0 CustomerJobProfit, 1 JobsOverBudget) and the
// ledger lines beside the 10,000 jobs.
void BM_JobFigureReport(benchmark::State &state)
{
    auto &p = program();
    p.use(setKey(10000, int(state.range(1))));
    clearLimits();
    const bool profits = state.range(0) == 0;
    bench::timeReportRuns(
        state, p.drv(), "JobRange",
        [profits]() -> std::unique_ptr<tevojobs::JobReport> {
            if (profits)
                return std::make_unique<tevojobs::JobProfitReport>(tevojobs::JobProfitReport::Kind::Customer);
            return std::make_unique<tevojobs::JobsOverBudgetReport>();
        },
        "jobs");
}

BENCHMARK(BM_JobFigureReport)
    ->ArgNames({"report", "lines"})
    ->Args({0, 0})
    ->Args({0, 1000000})
    ->Args({1, 0})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Arguments: the jobs and the ledger lines in the files; the card of the
// middle job with its 100 lines.
void BM_JobCardReport(benchmark::State &state)
{
    auto &p = program();
    const int jobs = int(state.range(0));
    p.use(setKey(jobs, int(state.range(1))));
    clearLimits();
    tevojobs::FromJob = jobNumber(jobs / 2);
    tevojobs::ToJob = jobNumber(jobs / 2);
    tevojobs::PrintJobTransactions = 1;
    bench::timeReportRuns(
        state, p.drv(), "JobCardRange", [] { return std::make_unique<tevojobs::JobCardReportRun>(); }, "jobs");
}

BENCHMARK(BM_JobCardReport)
    ->ArgNames({"jobs", "lines"})
    ->Args({10000, 10000})
    ->Args({10000, 1000000})
    ->Args({1000000, 10000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace
} // namespace tevo::job_report_bench
