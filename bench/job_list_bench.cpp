// The job lists timed as the user waits: from Continue in JobRange to the
// finished page model in the preview, progress batches included. One
// hundred jobs by number (JobListReport) and one customer's ten jobs
// (CustomerJobReport), in files of 10,000 and 1,000,000 jobs: the pass
// starts at the From limit on the key and ends after the To limit, so the
// large file's run should stay close to the small one's. Headless, fixed
// metrics.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "jobcosting/job_limits.h"
#include "jobcosting/job_lists.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevorecv/tevorecv.h"
#include "bench/report_program.h"
#include "payables/tevopays.h"
#include "storage/record_file.h"

namespace tevo::job_list_bench {
namespace {

constexpr int kJobsPerCustomer = 10;

std::string jobNumber(int i)
{
    char number[8];
    std::snprintf(number, sizeof number, "%06d", i);
    return number;
}

std::string customerCode(int c)
{
    char code[11];
    std::snprintf(code, sizeof code, "C%07d", c);
    return code;
}

// `jobs` jobs, kJobsPerCustomer consecutive ones to a customer, and their
// customers, written straight through the driver in one frame.
struct JobSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;

    explicit JobSet(int jobs)
    {
        char tmpl[] = "/tmp/tevo-bench-jobs-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        RecordFile customers(*ds, dictionaryFile(FileId::CUSTOMER).decl);
        RecordFile jobFile(*ds, dictionaryFile(FileId::Jobs).decl);
        for (RecordFile *f : {&customers, &jobFile}) {
            f->create();
            f->open();
        }
        logout(*ds, 0);
        for (int c = 0; c < jobs / kJobsPerCustomer; ++c) {
            customers.clearRecord();
            CUSTOMERRecord &r = *reinterpret_cast<CUSTOMERRecord *>(customers.record());
            r.SYSID = c + 1;
            r.CODE = customerCode(c);
            r.NAME = "Customer " + std::to_string(c) + " Homes";
            r.CLASS = "C";
            customers.add();
        }
        static const char *const kTypes[] = {"BLD", "ELE", "PLM"};
        for (int i = 0; i < jobs; ++i) {
            jobFile.clearRecord();
            JobsRecord &j = *reinterpret_cast<JobsRecord *>(jobFile.record());
            j.SYSID = i + 1;
            j.JOBNUMBER = jobNumber(i);
            j.DESCRIPTION = "Job " + std::to_string(i) + " refit";
            j.CUSTOMER = customerCode(i / kJobsPerCustomer);
            j.SALESPERSON = "SP" + std::to_string(i % 7);
            j.JOBTYPE = kTypes[i % 3];
            j.STARTDATE = 82000 + i % 365;
            jobFile.add();
        }
        commit(*ds);
        for (RecordFile *f : {&customers, &jobFile})
            f->close();
    }
    ~JobSet() { std::filesystem::remove_all(folder); }
};

using Program = bench::ReportProgram<JobSet>;

Program &program()
{
    static Program *p = [] {
        auto *made = new Program({{tevobase::LibraryStartup, tevobase::LibraryShutdown},
                                  {tevopays::LibraryStartup, tevopays::LibraryShutdown},
                                  {tevorecv::LibraryStartup, tevorecv::LibraryShutdown},
                                  {tevojobs::LibraryStartup, tevojobs::LibraryShutdown}});
        std::atexit([] { program().shutdown(); });
        return made;
    }();
    return *p;
}

// Arguments: the list (0 by number, 1 by customer) and the jobs in the file.
void BM_JobList(benchmark::State &state)
{
    Program &p = program();
    const int jobs = int(state.range(1));
    p.use(jobs);
    const bool byCustomer = state.range(0) == 1;
    using namespace tevojobs;
    FromJob = byCustomer ? "" : jobNumber(jobs / 2);
    ToJob = byCustomer ? "" : jobNumber(jobs / 2 + 99);
    const std::string customer = customerCode(jobs / kJobsPerCustomer / 2);
    tevojobs::FromCustomerCode = byCustomer ? customer : "";
    tevojobs::ToCustomerCode = byCustomer ? customer : "";
    bench::timeReportRuns(
        state, p.drv(), "JobRange",
        [byCustomer] { return std::make_unique<JobReport>(byCustomer ? kCustomerJobsRow : kJobListRow); }, "jobs");
}

BENCHMARK(BM_JobList)
    ->ArgNames({"customer", "file"})
    ->Args({0, 10000})
    ->Args({0, 1000000})
    ->Args({1, 10000})
    ->Args({1, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
} // namespace tevo::job_list_bench
