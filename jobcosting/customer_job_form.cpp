// UpdateCustomerJob: the form of one customer job, with the job's profit
// and the variances of its actual figures from its budget.
//
// Invariants (besides RecordForm's):
//   - the titles are the caller's: job costing's own lists and the
//     exported name each pass theirs (FormCaptions);
//   - a new job's JOB:SYSID is drawn before the window shows; without one
//     the job is not started;
//   - a job number must be given (OK's pass stops on a blank one);
//   - the budgeted expenditure is stored as typed;
//   - a change never undoes a posting made while the form was open
//     (job_changes.h).
#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "dictionary/sysid.h"
#include "jobcosting/figure_names.h"
#include "jobcosting/job_changes.h"
#include "jobcosting/job_figures.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

namespace {

namespace Req = tevo::Request;

constexpr FormCaptions kOwnCaptions{"Adding a Jobs Record", "Changing a Jobs Record"};
constexpr FormCaptions kExportedCaptions{"Adding a Customer Job", "Changing Customer Jobs Information"};

class CustomerJobForm : public RecordForm {
public:
    explicit CustomerJobForm(FormCaptions captions)
        : RecordForm("UpdateCustomerJob", Library, kUpdateCustomerJobModule, FileId::Jobs, captions)
    {
        bindJobFigures(w, figures_, false);
    }

    int Init() override
    {
        opened_ = *JOB;
        if (int r = RecordForm::Init(); r != Level::Benign)
            return r;
        recalculate(*JOB, figures_);
        w.display();
        return Level::Benign;
    }

    void PrimeFields() override { JOB->SYSID = SysId("JOBNUMBER"); }

    int PrimeUpdate() override
    {
        const int r = RecordForm::PrimeUpdate();
        // No id could be drawn (SysId has said why): the job is not started.
        if (r == Level::Benign && Request == Req::Insert && JOB->SYSID == 0)
            return Level::Notify;
        return r;
    }

    int TakeAccepted() override
    {
        const std::string_view accepted = eventLabel();
        if (std::find(std::begin(kBudgetEntries), std::end(kBudgetEntries), accepted) != std::end(kBudgetEntries)) {
            recalculate(*JOB, figures_);
            w.display();
            return Level::Benign;
        }
        return RecordForm::TakeAccepted();
    }

    // A change is written over the job as stored, keeping what postings
    // moved while the form was open.
    int TakeCompleted() override
    {
        if (Request != Req::Change)
            return RecordForm::TakeCompleted();
        if (writeJobChange(opened_))
            SetResponse(tevo::Response::Completed);
        return Level::Benign;
    }

private:
    JobFigures figures_;
    JobsRecord opened_;
};

} // namespace

void UpdateCustomerJob() { runWindow<CustomerJobForm>(kOwnCaptions); }
void ExportedUpdateCustomerJob() { runWindow<CustomerJobForm>(kExportedCaptions); }

} // namespace tevo::tevojobs
