// The job lists: JobListReport and CustomerJobReport on the job reports'
// frame, JobAnalysisListReport and JobTypeListReport on the code lists'.
#include "dictionary/dictionary.h"
#include "jobcosting/job_lists.h"
#include "jobcosting/job_report_layouts.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

const JobReportRow kJobListRow{"JobListReport", "Job List", JobsRecord::CodeKey, JobSort::Number,
                            "Upper(JOB:JobNumber) >= Upper(FromJob)", JobJoin::Customer, JobRange, jobListLayout};

const JobReportRow kCustomerJobsRow{"CustomerJobReport", "Job List by Customer", JobsRecord::CustomerKey,
                                 JobSort::Customer, "Upper(JOB:Customer) >= Upper(FromCustomerCode)",
                                 JobJoin::Customer, JobRange, customerJobLayout};

namespace {
constexpr std::string_view kAnalysisNames[] = {"JBA:LABORORMATERIALS", "JBA:CODE", "JBA:DESCRIPTION"};
constexpr std::string_view kTypeNames[] = {"JTP:CODE", "JTP:DESCRIPTION"};
} // namespace

const CodeListRow kAnalysisListRow{"JobAnalysisListReport", "Job Analysis List", JobAnalRecord::TypeKey,
                                "JBA:LABORORMATERIALS", kAnalysisNames, jobAnalysisListLayout};

const CodeListRow kTypeListRow{"JobTypeListReport", "Job Type List", JobTypeRecord::DescriptionKey, "JTP:DESCRIPTION",
                            kTypeNames, jobTypeListLayout};

namespace {

template <class Frame, class Row>
void runReport(const Row &row)
{
    Frame report(row);
    report.Run();
}

} // namespace

void JobListReport() { runReport<JobReport>(kJobListRow); }
void CustomerJobReport() { runReport<JobReport>(kCustomerJobsRow); }
void JobAnalysisListReport() { runReport<CodeListReport>(kAnalysisListRow); }
void JobTypeListReport() { runReport<CodeListReport>(kTypeListRow); }

} // namespace tevo::tevojobs
