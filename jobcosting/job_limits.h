// The job reports' limits: the eighteen process-wide values the range
// windows JobRange and JobCardRange edit in place (blank or 0 when the
// library loads, kept from one report to the next), the copy a report takes
// of them when its range window answers Continue, and the record check every
// job report applies to a job with that copy.
//
// Invariants:
//   - the limits live in tevojobs' own namespace: payables exports
//     tevo::FromCustomerCode and tevo::ToCustomerCode from its library, and
//     one symbol in two shared libraries would be one variable;
//   - a run reads only its copy, so a range window completed on another
//     thread never changes a report halfway;
//   - codes compare as the keys order them (dictionary/code_range.h):
//     letter case and trailing blanks ignored on both sides; a blank limit
//     does not limit.
#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/records_jobs_tax.h"
#include "runtime/values/fixedstring.h"

namespace tevo::tevojobs {

extern String<6> FromJob, ToJob;
extern String<10> FromCustomerCode, ToCustomerCode;
extern String<5> FromSalesperson, ToSalesperson;
extern String<5> FromType, ToType;
extern String<30> FromCustomerName, ToCustomerName;
extern String<30> FromSalespersonName, ToSalespersonName;
extern String<30> FromTypeName, ToTypeName;
extern std::uint8_t IncludeCompletedJobs;
extern std::uint8_t PrintNewPageBeforeEachJob;
extern std::uint8_t PrintJobComments;
extern std::uint8_t PrintJobTransactions;

// The limits one run reads (the names are not copied: no report prints
// them).
struct JobLimits {
    String<6> FromJob, ToJob;
    String<10> FromCustomerCode, ToCustomerCode;
    String<5> FromSalesperson, ToSalesperson;
    String<5> FromType, ToType;
    std::uint8_t IncludeCompletedJobs = 0;
    std::uint8_t PrintNewPageBeforeEachJob = 0;
    std::uint8_t PrintJobComments = 0;
    std::uint8_t PrintJobTransactions = 0;

    // The process-wide limits as they stand now.
    static JobLimits current();
};

// The record check of every job report: the job's number, customer,
// salesperson and type each within their limits, and a completed job only
// when completed jobs are included.
bool jobPasses(const JobsRecord &job, const JobLimits &limits);

} // namespace tevo::tevojobs
