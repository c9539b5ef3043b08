// UpdateJobs: the job form, called by the jobs list through the update-form
// protocol with the job in the thread's Jobs buffer.
//
// Invariants (besides JobRecordForm's):
//   - the names beside the customer, sales person and job type are looked
//     up when the form opens (blank for a new job or a code not on file)
//     and when a code typed into its entry is accepted (a code not on file
//     opens the pick list; cancelled, the typed code stays with the cursor
//     on it); each pick list opens on the code in the field, a cancelled
//     lookup button blanks the code and the name, and after a lookup the
//     focus goes on to the next field;
//   - the figures are recalculated when the form opens and when a budget
//     entry is accepted (the budgeted expenditure becoming labor plus
//     material cost), never when an actual figure is typed;
//   - a double-click on the income, labor or materials figure lists the
//     job's ledger lines of that kind and changes nothing;
//   - a job number must be given (OK's pass stops on a blank one).
#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "dictionary/opened_file.h"
#include "jobcosting/figure_names.h"
#include "jobcosting/job_record_form.h"
#include "jobcosting/job_figures.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevorecv/pick_lists.h"
#include "outside/tevorecv/setup_lists.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevojobs {

namespace {

namespace Req = tevo::Request;

constexpr FormCaptions kCaptions{"Adding a Job", "Changing Job Information"};

struct FormLookup {
    std::string_view button;
    Lookup lookup;
};
// Each pick list opens on the code in the field, not on the record the
// thread read last.
const FormLookup kLookups[] = {
    {"?LOOKUP", {"JOB:JOBTYPE", "JobTypeName", "JTP:CODE", "JTP:DESCRIPTION", BrowseJobType, LookupSeed::Code,
                 LookupCancel::Clear, "Job type"}},
    {"?LOOKUP:2",
     {"JOB:CUSTOMER", "CustomerName", "CUS:CODE", "CUS:NAME", tevorecv::SelectCustomer, LookupSeed::Code,
      LookupCancel::Clear, "Customer"}},
    {"?LOOKUP:3",
     {"JOB:SALESPERSON", "SalespersonName", "SLP:CODE", "SLP:NAME", tevorecv::BrowseSalesPerson, LookupSeed::Code,
      LookupCancel::Clear, "Salesperson"}},
};

// The actual figures a double-click lists the ledger lines of.
struct FigureLines {
    std::string_view entry, type;
};
constexpr FigureLines kFigureLines[] = {
    {"?JOB:INCOME", "I"}, {"?JOB:LABOR", "L"}, {"?JOB:MATERIALS", "M"}};

class JobForm : public JobRecordForm {
public:
    JobForm() : JobRecordForm("UpdateJobs", kUpdateJobsModule, kCaptions)
    {
        bindJobFigures(w, figures_, true);
        w.bindVariable("JobTypeName", jobTypeName_);
        w.bindVariable("CustomerName", customerName_);
        w.bindVariable("SalespersonName", salespersonName_);
    }

    int Init() override
    {
        if (int r = JobRecordForm::Init(); r != Level::Benign)
            return r;
        showNames();
        recalculate();
        for (std::string_view name : {"?JobTypeName", "?CustomerName", "?SalespersonName"}) {
            w.setProp(control(name), Prop::ReadOnly, 1);
            w.setProp(control(name), Prop::Skip, 1);
        }
        for (const FormLookup &l : kLookups)
            w.setProp(control(l.button), Prop::Hide, 0);
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        const std::string_view accepted = eventLabel();
        for (const FormLookup &l : kLookups) {
            if (accepted == l.button) {
                lookUpFrom(*this, l.lookup, w.field());
                return Level::Benign;
            }
            if (!accepted.empty() && accepted.substr(1) == l.lookup.field) {
                takeTypedCode(*this, l.lookup, w.field());
                return Level::Benign;
            }
        }
        if (std::find(std::begin(kBudgetEntries), std::end(kBudgetEntries), accepted) != std::end(kBudgetEntries)) {
            recalculate();
            return Level::Benign;
        }
        return JobRecordForm::TakeAccepted();
    }

    int TakeFieldEvent() override
    {
        const Event &e = w.event();
        if (e.code == event::AlertKey && e.key == key::MouseLeft2)
            for (const FigureLines &f : kFigureLines)
                if (eventLabel() == f.entry) {
                    const JobsRecord kept = *JOB;
                    BrowseJobTransactions(f.type, JOB->JOBNUMBER.view());
                    *JOB = kept;
                    return Level::Benign;
                }
        return JobRecordForm::TakeFieldEvent();
    }

private:
    // The names of the codes the job holds; a new job shows none.
    void showNames()
    {
        jobTypeName_ = "";
        customerName_ = "";
        salespersonName_ = "";
        if (Request == Req::Insert)
            return;
        OpenedFile types(Access::JobType), customers(Access::CUSTOMER), salesPeople(Access::SlPerson);
        if (!CLIP(JOB->JOBTYPE.view()).empty()) {
            JTP->CODE = JOB->JOBTYPE;
            if (Access::JobType->TryFetch(JobTypeRecord::CodeKey.index) == Level::Benign)
                jobTypeName_ = JTP->DESCRIPTION;
        }
        if (!CLIP(JOB->CUSTOMER.view()).empty()) {
            CUS->CODE = JOB->CUSTOMER;
            if (Access::CUSTOMER->TryFetch(CUSTOMERRecord::CodeKey.index) == Level::Benign)
                customerName_ = CUS->NAME;
        }
        if (!CLIP(JOB->SALESPERSON.view()).empty()) {
            SLP->CODE = JOB->SALESPERSON;
            if (Access::SlPerson->TryFetch(SlPersonRecord::CodeKey.index) == Level::Benign)
                salespersonName_ = SLP->NAME;
        }
    }

    void recalculate()
    {
        // A sum too wide for the field leaves the figures as they were; the
        // budget entries' pictures cannot show such a sum anyway.
        (void)recalculateJob(*JOB, figures_);
        w.display();
    }

    JobFigures figures_;
    String<30> jobTypeName_, customerName_, salespersonName_;
};

} // namespace

void UpdateJobs() { runWindow<JobForm>(); }

} // namespace tevo::tevojobs
