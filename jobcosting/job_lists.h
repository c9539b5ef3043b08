// The job lists as rows of the job reports' and the code lists' frames
// (jobcosting/job_report.h): the job list in job-number order, the job list
// by customer (the customers' jobs in blocks), the analysis codes by kind
// and the job types by description. The procedures JobListReport,
// CustomerJobReport, JobAnalysisListReport and JobTypeListReport
// (procedures.h) each run one.
#pragma once

#include "jobcosting/job_report.h"

namespace tevo::tevojobs {

extern const JobReportRow kJobListRow;
extern const JobReportRow kCustomerJobsRow;
extern const CodeListRow kAnalysisListRow;
extern const CodeListRow kTypeListRow;

} // namespace tevo::tevojobs
