// The names a job form's window shows the computed figures under
// ("ActualProfit", "VarianceIncome", "VarPercentIncome", ...): one binding
// of a form's JobFigures, shared by both job forms.
#pragma once

#include "jobcosting/job_figures.h"
#include "runtime/windows/window.h"

namespace tevo::tevojobs {

// The profits and variances; with `percentages` the six percentages too.
void bindJobFigures(Window &w, JobFigures &figures, bool percentages);

} // namespace tevo::tevojobs
