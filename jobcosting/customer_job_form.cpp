// UpdateCustomerJob: the form of one customer job, with the job's profit
// and the variances of its actual figures from its budget.
#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "dictionary/sysid.h"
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
        w.bindVariable("ActualProfit", figures_.ActualProfit);
        w.bindVariable("BudgetedProfit", figures_.BudgetedProfit);
        w.bindVariable("VarianceIncome", figures_.VarianceIncome);
        w.bindVariable("VarianceLabor", figures_.VarianceLabor);
        w.bindVariable("VarianceMaterial", figures_.VarianceMaterial);
        w.bindVariable("VarianceExpenditure", figures_.VarianceExpenditure);
        w.bindVariable("VarianceProfit", figures_.VarianceProfit);
        w.bindVariable("VarianceLaborUnits", figures_.VarianceLaborUnits);
    }

    int Init() override
    {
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

private:
    JobFigures figures_;
};

} // namespace

void UpdateCustomerJob() { runWindow<CustomerJobForm>(kOwnCaptions); }
void ExportedUpdateCustomerJob() { runWindow<CustomerJobForm>(kExportedCaptions); }

} // namespace tevo::tevojobs
