// UpdateJobType and UpdateJobAnal: the forms of a job type and of a job
// analysis code, each a RecordForm over the thread's buffer of its file.
// Nothing else changes with them: jobs and ledger lines keep the codes
// they hold.
#include "dictionary/record_form.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

namespace {

constexpr FormCaptions kJobTypeCaptions{"Adding a Job Type", "Changing Job Type Information"};
constexpr FormCaptions kAnalysisCaptions{"Adding a Job Analysis Code", "Changing a Job Analysis Code"};

} // namespace

void UpdateJobType()
{
    runWindow<RecordForm>("UpdateJobType", Library, kUpdateJobTypeModule, FileId::JobType, kJobTypeCaptions);
}

void UpdateJobAnal()
{
    runWindow<RecordForm>("UpdateJobAnal", Library, kUpdateJobAnalModule, FileId::JobAnal, kAnalysisCaptions);
}

} // namespace tevo::tevojobs
