// The job forms' shared life (see job_record_form.h).
#include "jobcosting/job_record_form.h"

#include "dictionary/dictionary.h"
#include "dictionary/sysid.h"
#include "jobcosting/job_changes.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

// Keeps a copy of the job as it stood at opening, so that a completed change goes through
// writeJobChange with that copy, while other requests take RecordForm's own path.
JobRecordForm::JobRecordForm(std::string procedure, std::string_view module, FormCaptions captions)
    : RecordForm(std::move(procedure), Library, module, FileId::Jobs, captions)
{
}

int JobRecordForm::Init()
{
    opened_ = *JOB;
    return RecordForm::Init();
}

void JobRecordForm::PrimeFields() { JOB->SYSID = SysId("JOBNUMBER"); }

int JobRecordForm::TakeCompleted()
{
    if (Request != tevo::Request::Change)
        return RecordForm::TakeCompleted();
    if (writeJobChange(opened_))
        SetResponse(tevo::Response::Completed);
    // Returned whether or not the write succeeded; only the response marks the change completed.
    return Level::Benign;
}

} // namespace tevo::tevojobs
