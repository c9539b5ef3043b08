// The job reports' limits and their record check.
#include "jobcosting/job_limits.h"

#include "dictionary/code_range.h"

namespace tevo::tevojobs {

// Holds the limits shared by the range windows and the job reports, and tests a job against them.
// current() copies the codes and the four switches into a JobLimits, and jobPasses reads that copy
// alone, not these variables.
String<6> FromJob, ToJob;
String<10> FromCustomerCode, ToCustomerCode;
String<5> FromSalesperson, ToSalesperson;
String<5> FromType, ToType;
String<30> FromCustomerName, ToCustomerName;
String<30> FromSalespersonName, ToSalespersonName;
String<30> FromTypeName, ToTypeName;
std::uint8_t IncludeCompletedJobs = 0;
std::uint8_t PrintNewPageBeforeEachJob = 0;
std::uint8_t PrintJobComments = 0;
std::uint8_t PrintJobTransactions = 0;

JobLimits JobLimits::current()
{
    JobLimits l;
    // The namespace must be written out: inside this member function a bare FromJob would name the
    // struct's own field.
    l.FromJob = tevojobs::FromJob;
    l.ToJob = tevojobs::ToJob;
    l.FromCustomerCode = tevojobs::FromCustomerCode;
    l.ToCustomerCode = tevojobs::ToCustomerCode;
    l.FromSalesperson = tevojobs::FromSalesperson;
    l.ToSalesperson = tevojobs::ToSalesperson;
    l.FromType = tevojobs::FromType;
    l.ToType = tevojobs::ToType;
    l.IncludeCompletedJobs = tevojobs::IncludeCompletedJobs;
    l.PrintNewPageBeforeEachJob = tevojobs::PrintNewPageBeforeEachJob;
    l.PrintJobComments = tevojobs::PrintJobComments;
    l.PrintJobTransactions = tevojobs::PrintJobTransactions;
    return l;
}

bool jobPasses(const JobsRecord &job, const JobLimits &limits)
{
    // Every test must hold: with job limits 100 to 200, job 150 of a customer outside the customer
    // limits fails. A completed job also needs IncludeCompletedJobs to be nonzero.
    return codeWithin(job.JOBNUMBER.view(), limits.FromJob.view(), limits.ToJob.view()) &&
           codeWithin(job.CUSTOMER.view(), limits.FromCustomerCode.view(), limits.ToCustomerCode.view()) &&
           codeWithin(job.SALESPERSON.view(), limits.FromSalesperson.view(), limits.ToSalesperson.view()) &&
           codeWithin(job.JOBTYPE.view(), limits.FromType.view(), limits.ToType.view()) &&
           (limits.IncludeCompletedJobs != 0 || job.COMPLETE == 0);
}

} // namespace tevo::tevojobs
