// The figures job costing computes from a job and its ledger lines: the
// profits, variances and variance percentages the job forms show and the
// job card prints, the signed amount of a ledger line, and the recovery
// rates of the recovery report. Plain arithmetic on records, shared by
// every form and report that shows them; nothing here reads or writes a
// file.
//
// Invariants:
//   - exact decimal arithmetic, never floating point; every amount has the
//     record's 6 places;
//   - a quotient whose divisor is 0 is 0 (shown and printed blank);
//     otherwise it is taken at 16 places, multiplied by 100 for a
//     percentage, and rounded half away from zero to the places asked;
//   - the fields are wider than the record's DECIMAL(9,6) figures, so any
//     difference of two figures and any percentage of one over the
//     smallest budget fits: nothing is ever refused or cut here, and a
//     value too large for its picture shows as the picture's '#'s.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
    // Only the job form and the job card compute these; 0 otherwise.
    DecimalField<16, 6> VarPercentIncome;
    DecimalField<16, 6> VarPercentLabor;
    DecimalField<16, 6> VarPercentMaterial;
    DecimalField<16, 6> VarPercentExpenditure;
    DecimalField<16, 6> VarPercentProfit;
    DecimalField<16, 6> VarPercentLaborUnits;
};

// a / b at 16 places rounded to `places`; 0 when b is 0.
Decimal jobQuotient(const Decimal &a, const Decimal &b, int places);
// a / b × 100 (the quotient taken at 16 places first) rounded to 6 places;
// 0 when b is 0.
Decimal jobPercentage(const Decimal &a, const Decimal &b);

// The customer-job form's figures: profits and variances of the job as
// stored, the budgeted expenditure as it stands, no percentages (left 0).
void recalculate(const JobsRecord &job, JobFigures &figures);

// The job card's figures: the customer-job set and the six percentages,
// the stored budgeted expenditure unchanged.
void cardFigures(const JobsRecord &job, JobFigures &figures);

// The job form's recalculation: the budgeted expenditure becomes labor
// cost plus material cost, written into `job`, then the card's figures.
// False (the job and figures untouched) when that sum does not fit the
// record's field.
[[nodiscard]] bool recalculateJob(JobsRecord &job, JobFigures &figures);

// The amount of a ledger line as the job's transaction list shows it for
// kind `type`: an income ("I") line positive when it is a credit, a labor
// ("L") or materials ("M") line positive when it is a debit; nullopt for
// any other kind (the amount is not shown).
std::optional<Decimal> transactionAmount(std::string_view type, const Decimal &amount, std::string_view drcr);
// The job card's line amount: the amount as posted, a credit negative.
Decimal cardLineAmount(const Decimal &amount, std::string_view drcr);

// The recovery report's running sums and rates. add() takes one printed
// job (the customer's sums start again when its customer differs from the
// previous printed job's, letter case and trailing blanks ignored as the
// customer key orders codes) and sets every rate.
struct RecoveryRates {
    Decimal jobActual, jobExpected;            // 6 places
    Decimal customerActual, customerExpected;  // 6 places
    Decimal totalActual, totalExpected;        // 4 places

    Decimal customerIncome, customerExpenditure, customerBudgetedIncome, customerBudgetedExpenditure;
    Decimal totalIncome, totalExpenditure, totalBudgetedIncome, totalBudgetedExpenditure;

    void add(const JobsRecord &job);

private:
    std::string previousCustomer_;
    bool started_ = false;
};

} // namespace tevo::tevojobs
