// What the job form shows of a job's figures beside what is stored: the
// actual and budgeted profit and the variance of each actual figure from
// its budget. Plain arithmetic on the record, shared by every form that
// shows them.
//
// Invariants: exact decimal arithmetic, never floating point; every value
// has the record's 6 places. The fields are DECIMAL(10,6), one byte wider
// than the record's DECIMAL(9,6) figures, so that any difference of two
// figures (or of two profits) fits and nothing is ever refused or cut.
#pragma once

#include "dictionary/records_jobs_tax.h"
#include "runtime/values/decimal.h"

namespace tevo::tevojobs {

struct JobFigures {
    DecimalField<10, 6> ActualProfit;
    DecimalField<10, 6> BudgetedProfit;
    DecimalField<10, 6> VarianceIncome;
    DecimalField<10, 6> VarianceLabor;
    DecimalField<10, 6> VarianceMaterial;
    DecimalField<10, 6> VarianceExpenditure;
    DecimalField<10, 6> VarianceProfit;
    DecimalField<10, 6> VarianceLaborUnits;
};

// The figures of `job` as stored; the budgeted expenditure is taken as
// it stands, not made the sum of labor and material cost.
void recalculate(const JobsRecord &job, JobFigures &figures);

} // namespace tevo::tevojobs
