// The jobs over budget and the job recovery report (see budget_reports.h).
#include "jobcosting/budget_reports.h"

#include "jobcosting/figure_layouts.h"
#include "jobcosting/group_break.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

namespace {

// The filter's strict comparison leaves out a job exactly on its budget: 1000.00 spent against
// 1000.00 is not listed, 1000.01 is.
const JobReportRow kOverBudget{"JobsOverBudget", "Jobs Over Budget by Customer", JobsRecord::CustomerKey,
                               JobSort::Customer, "JOB:Expenditure > JOB:BudgetedExpenditure", JobJoin::Customer,
                               &JobRange, &jobsOverBudgetLayout};
// The title is the menu item's text without its accelerator mark.
const JobReportRow kRecovery{"JobRecoveryReport", "Job Recovery Report", JobsRecord::CustomerKey, JobSort::Customer,
                             "Upper(JOB:Customer) >= Upper(FromCustomerCode)", JobJoin::Customer, &JobRange,
                             &jobRecoveryLayout};

} // namespace

JobsOverBudgetReport::JobsOverBudgetReport() : JobReport(kOverBudget) {}

void JobsOverBudgetReport::BindNames(Report &r)
{
    JobReport::BindNames(r);
    // The break compares keyed codes, so "abc1 " followed by "ABC1" stays one group with one
    // footer.
    bindKeyedBreak(r, "GroupBreak", "JOB:CUSTOMER");
    // Read when the report asks, so TakeRecord must set the field before the record's line prints.
    r.bind("ExpenditureVariance", [this] { return Value(ExpenditureVariance.value()); });
}

int JobsOverBudgetReport::TakeRecord()
{
    // With 1200.00 spent on a budget of 1000.00 the line shows 200.00. It is worked out before the
    // base call, so that the line does not print the previous job's excess.
    ExpenditureVariance = JOB->EXPENDITURE.value() - JOB->BUDGETEDEXPENDITURE.value();
    return JobReport::TakeRecord();
}

JobRecoveryReportRun::JobRecoveryReportRun() : JobReport(kRecovery) {}

void JobRecoveryReportRun::BindNames(Report &r)
{
    JobReport::BindNames(r);
    bindKeyedBreak(r, "GroupBreak", "JOB:CUSTOMER");
    const std::pair<const char *, Decimal RecoveryRates::*> rates[] = {
        {"ActualRecoveryRate", &RecoveryRates::jobActual},
        {"ExpectedRecoveryRate", &RecoveryRates::jobExpected},
        {"ActualCustomerRecovery", &RecoveryRates::customerActual},
        {"ExpectedCustomerRecovery", &RecoveryRates::customerExpected},
        {"ActualTotalRecovery", &RecoveryRates::totalActual},
        {"ExpectedTotalRecovery", &RecoveryRates::totalExpected},
    };
    // The pointer to member is captured by value because the table is gone when BindNames returns.
    // Each lambda then reads the member of Rates as it stands at that moment, so a footer sees the
    // sums that Rates.add last left there.
    for (const auto &[name, member] : rates)
        r.bind(name, [this, member] { return Value(Rates.*member); });
}

int JobRecoveryReportRun::TakeRecord()
{
    // Before the line prints: its footers show the rates so far.
    Rates.add(*JOB);
    return JobReport::TakeRecord();
}

void JobsOverBudget()
{
    JobsOverBudgetReport r;
    r.Run();
}

void JobRecoveryReport()
{
    JobRecoveryReportRun r;
    r.Run();
}

} // namespace tevo::tevojobs
