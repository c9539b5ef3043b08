// The figures' names in the job forms' windows (see figure_names.h).
#include "jobcosting/figure_names.h"

namespace tevo::tevojobs {

// The window is tied to the fields themselves, not to their present values: a form binds once in
// its constructor, then recalculates and calls display() to show new figures. The JobFigures must
// therefore live as long as the window uses it.
void bindJobFigures(Window &w, JobFigures &f, bool percentages)
{
    w.bindVariable("ActualProfit", f.ActualProfit);
    w.bindVariable("BudgetedProfit", f.BudgetedProfit);
    w.bindVariable("VarianceIncome", f.VarianceIncome);
    w.bindVariable("VarianceLabor", f.VarianceLabor);
    w.bindVariable("VarianceMaterial", f.VarianceMaterial);
    w.bindVariable("VarianceExpenditure", f.VarianceExpenditure);
    w.bindVariable("VarianceProfit", f.VarianceProfit);
    w.bindVariable("VarianceLaborUnits", f.VarianceLaborUnits);
    // UpdateCustomerJob passes false, so the percentage names below stay unbound in its window.
    if (!percentages)
        return;
    w.bindVariable("VarPercentIncome", f.VarPercentIncome);
    w.bindVariable("VarPercentLabor", f.VarPercentLabor);
    w.bindVariable("VarPercentMaterial", f.VarPercentMaterial);
    w.bindVariable("VarPercentExpenditure", f.VarPercentExpenditure);
    w.bindVariable("VarPercentProfit", f.VarPercentProfit);
    w.bindVariable("VarPercentLaborUnits", f.VarPercentLaborUnits);
}

} // namespace tevo::tevojobs
