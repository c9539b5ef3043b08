// A job form's change written over the job as stored, so that a posting
// made while the form was open is never undone.
//
// Postings move a job's actual figures and last-transaction dates (the
// posted fields) under a hold on the job. A change writes the record the
// form edited, but each posted field the user left as the form opened it
// is taken as stored at that moment, read and written under a hold on the
// job in a frame of the write's own. A posted field the user changed in
// the form is written as typed.
#pragma once

#include <span>
#include <string_view>

#include "dictionary/records_jobs_tax.h"

namespace tevo::tevojobs {

inline constexpr std::string_view kPostedJobFields[] = {
    "JOB:INCOME",      "JOB:LABOR",       "JOB:LABORUNITS", "JOB:MATERIALS",
    "JOB:EXPENDITURE", "JOB:LASTINVOICE", "JOB:LASTLABOR",  "JOB:LASTMATERIAL"};

// The job to write: `edited`, each posted field that equals `opened`'s
// taken from `stored`.
JobsRecord mergedJob(const JobsRecord &edited, const JobsRecord &opened, const JobsRecord &stored);

// Writes the thread's Jobs buffer (and memo) as the change of the job the
// form opened as `opened`: the stored job (found by the job number it was
// opened with) read again under a hold in a frame of its own, merged and
// updated. False when it could not be written (told by the file's error
// manager): nothing is changed and the buffer and memo hold what the user
// typed. True leaves the job as written in the buffer.
bool writeJobChange(const JobsRecord &opened);

} // namespace tevo::tevojobs
