// JobRecordForm: what both job forms (UpdateJobs, UpdateCustomerJob) share
// over RecordForm.
//
// Invariants (besides RecordForm's):
//   - a new job's JOB:SYSID is drawn from the "JOBNUMBER" counter before
//     the window shows; when none could be drawn (SysId has told the user
//     why) the job is stored with 0;
//   - a change is written over the job as stored, so a posting made while
//     the form was open is never undone (job_changes.h); a write that fails
//     leaves the form open with what was typed.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/record_form.h"
#include "dictionary/records_jobs_tax.h"

namespace tevo::tevojobs {

class JobRecordForm : public RecordForm {
public:
    JobRecordForm(std::string procedure, std::string_view module, FormCaptions captions);

    int Init() override;
    void PrimeFields() override;
    int TakeCompleted() override;

private:
    JobsRecord opened_;
};

} // namespace tevo::tevojobs
