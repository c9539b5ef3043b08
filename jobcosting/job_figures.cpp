// Job costing's computed figures (see job_figures.h).
#include "jobcosting/job_figures.h"

#include <string>
#include <tuple>

#include "runtime/values/strfuncs.h"

namespace tevo::tevojobs {

namespace {

// Turns a job record into the profits, variances, percentages and recovery rates that the job
// forms and reports show. The quotient helpers answer 0 for a zero divisor, so callers need no
// test of their own. recalculate fills the profits and variances, cardFigures adds the percentages
// made from them, and recalculateJob first renews the budgeted expenditure in the job.
// RecoveryRates keeps sums between calls, so its jobs must arrive grouped by customer.
std::string_view trimmedRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

Decimal jobQuotient(const Decimal &a, const Decimal &b, int places)
{
    if (b.isZero())
        return Decimal{};
    // Rounding comes last: 2 / 3 to 6 places gives 0.666667.
    return Decimal::divide(a, b, Decimal::DivisionPlaces).rounded(places);
}

Decimal jobPercentage(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return Decimal{};
    // The factor of 100 is applied before the rounding, so 1 / 3 gives 33.333333 and not
    // 33.333300.
    return (Decimal::divide(a, b, Decimal::DivisionPlaces) * Decimal(100)).rounded(6);
}

void recalculate(const JobsRecord &job, JobFigures &f)
{
    f.ActualProfit = job.INCOME.value() - job.EXPENDITURE.value();
    f.BudgetedProfit = job.BUDGETEDINCOME.value() - job.BUDGETEDEXPENDITURE.value();
    f.VarianceIncome = job.INCOME.value() - job.BUDGETEDINCOME.value();
    f.VarianceLabor = job.LABOR.value() - job.BUDGETEDLABORCOST.value();
    f.VarianceMaterial = job.MATERIALS.value() - job.BUDGETEDMATERIALCOST.value();
    f.VarianceExpenditure = job.EXPENDITURE.value() - job.BUDGETEDEXPENDITURE.value();
    // Reads the two profits set above, so it must follow them: actual 300 against budgeted 200
    // gives 100.
    f.VarianceProfit = f.ActualProfit.value() - f.BudgetedProfit.value();
    f.VarianceLaborUnits = job.LABORUNITS.value() - job.BUDGETEDLABORUNITS.value();
}

void cardFigures(const JobsRecord &job, JobFigures &f)
{
    // The percentages below divide the variances this call sets.
    recalculate(job, f);
    f.VarPercentIncome = jobPercentage(f.VarianceIncome, job.BUDGETEDINCOME);
    f.VarPercentLabor = jobPercentage(f.VarianceLabor, job.BUDGETEDLABORCOST);
    f.VarPercentMaterial = jobPercentage(f.VarianceMaterial, job.BUDGETEDMATERIALCOST);
    f.VarPercentExpenditure = jobPercentage(f.VarianceExpenditure, job.BUDGETEDEXPENDITURE);
    // The divisor keeps its sign: an actual profit of -50 against a budgeted -100 is a variance of
    // 50 and a percentage of -50.
    f.VarPercentProfit = jobPercentage(f.VarianceProfit, f.BudgetedProfit);
    f.VarPercentLaborUnits = jobPercentage(f.VarianceLaborUnits, job.BUDGETEDLABORUNITS);
}

bool recalculateJob(JobsRecord &job, JobFigures &figures)
{
    // The sum is tried on a copy, so a refused value leaves the caller's job as it was.
    JobsRecord changed = job;
    if (!changed.BUDGETEDEXPENDITURE.trySet(job.BUDGETEDLABORCOST.value() + job.BUDGETEDMATERIALCOST.value()))
        return false;
    job = changed;
    cardFigures(job, figures);
    return true;
}

std::optional<Decimal> transactionAmount(std::string_view type, const Decimal &amount, std::string_view drcr)
{
    // The kind must match exactly, while the debit or credit mark is trimmed before its comparison
    // below.
    const std::string_view positiveSide = type == "I" ? "C" : (type == "L" || type == "M") ? "D" : "";
    if (positiveSide.empty())
        return std::nullopt;
    // Whatever is not the positive side is negated, a blank mark included: an income line of 100
    // marked "D" gives -100.
    return trimmedRight(drcr) == positiveSide ? amount : -amount;
}

Decimal cardLineAmount(const Decimal &amount, std::string_view drcr)
{
    return trimmedRight(drcr) == "D" ? amount : -amount;
}

void RecoveryRates::add(const JobsRecord &job)
{
    const std::string_view customer = trimmedRight(job.CUSTOMER.view());
    // One customer as the customer key orders codes: letter case ignored,
    // so the sums start again exactly where the report's customer group does.
    if (started_ && compareNoCase(customer, previousCustomer_) != 0) {
        // Only the customer's sums go back to 0; the totals run on over all jobs added.
        customerIncome = customerExpenditure = customerBudgetedIncome = customerBudgetedExpenditure = Decimal{};
    }
    started_ = true;
    // Kept as a string of its own, since the view points into the caller's record.
    previousCustomer_ = std::string(customer);

    jobActual = jobQuotient(job.INCOME, job.EXPENDITURE, 6);
    jobExpected = jobQuotient(job.BUDGETEDINCOME, job.BUDGETEDEXPENDITURE, 6);
    for (auto [customerSum, totalSum, figure] :
         {std::tuple{&customerIncome, &totalIncome, job.INCOME.value()},
          std::tuple{&customerExpenditure, &totalExpenditure, job.EXPENDITURE.value()},
          std::tuple{&customerBudgetedIncome, &totalBudgetedIncome, job.BUDGETEDINCOME.value()},
          std::tuple{&customerBudgetedExpenditure, &totalBudgetedExpenditure, job.BUDGETEDEXPENDITURE.value()}}) {
        *customerSum += figure;
        *totalSum += figure;
    }
    // Rates come from the sums and are not averaged: jobs of 100 / 50 and 100 / 100 give 200 / 150
    // = 1.333333, not 1.5.
    customerActual = jobQuotient(customerIncome, customerExpenditure, 6);
    customerExpected = jobQuotient(customerBudgetedIncome, customerBudgetedExpenditure, 6);
    totalActual = jobQuotient(totalIncome, totalExpenditure, 4);
    totalExpected = jobQuotient(totalBudgetedIncome, totalBudgetedExpenditure, 4);
}

} // namespace tevo::tevojobs
