// The job form's computed figures (see job_figures.h).
#include "jobcosting/job_figures.h"

namespace tevo::tevojobs {

void recalculate(const JobsRecord &job, JobFigures &f)
{
    f.ActualProfit = job.INCOME.value() - job.EXPENDITURE.value();
    f.BudgetedProfit = job.BUDGETEDINCOME.value() - job.BUDGETEDEXPENDITURE.value();
    f.VarianceIncome = job.INCOME.value() - job.BUDGETEDINCOME.value();
    f.VarianceLabor = job.LABOR.value() - job.BUDGETEDLABORCOST.value();
    f.VarianceMaterial = job.MATERIALS.value() - job.BUDGETEDMATERIALCOST.value();
    f.VarianceExpenditure = job.EXPENDITURE.value() - job.BUDGETEDEXPENDITURE.value();
    f.VarianceProfit = f.ActualProfit.value() - f.BudgetedProfit.value();
    f.VarianceLaborUnits = job.LABORUNITS.value() - job.BUDGETEDLABORUNITS.value();
}

} // namespace tevo::tevojobs
