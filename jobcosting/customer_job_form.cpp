// UpdateCustomerJob: the form of one customer job, with the job's profit
// and the variances of its actual figures from its budget.
//
// Invariants (besides JobRecordForm's):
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
#include "jobcosting/figure_names.h"
#include "jobcosting/job_record_form.h"
#include "jobcosting/job_figures.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

namespace {

constexpr FormCaptions kOwnCaptions{"Adding a Jobs Record", "Changing a Jobs Record"};
constexpr FormCaptions kExportedCaptions{"Adding a Customer Job", "Changing Customer Jobs Information"};

class CustomerJobForm : public JobRecordForm {
public:
    explicit CustomerJobForm(FormCaptions captions)
        : JobRecordForm("UpdateCustomerJob", kUpdateCustomerJobModule, captions)
    {
        bindJobFigures(w, figures_, false);
    }

    int Init() override
    {
        if (int r = JobRecordForm::Init(); r != Level::Benign)
            return r;
        recalculate(*JOB, figures_);
        w.display();
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const std::string_view accepted = eventLabel();
        if (std::find(std::begin(kBudgetEntries), std::end(kBudgetEntries), accepted) != std::end(kBudgetEntries)) {
            recalculate(*JOB, figures_);
            w.display();
            return Level::Benign;
        }
        return JobRecordForm::TakeAccepted();
    }

private:
    JobFigures figures_;
};

} // namespace

void UpdateCustomerJob() { runWindow<CustomerJobForm>(kOwnCaptions); }
void ExportedUpdateCustomerJob() { runWindow<CustomerJobForm>(kExportedCaptions); }

} // namespace tevo::tevojobs
