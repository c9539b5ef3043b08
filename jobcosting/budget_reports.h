// The jobs over budget and the job recovery report, customer by customer
// in JOB:CustomerKey order: JobsOverBudget lists the jobs whose expenditure
// exceeds their budgeted expenditure with the excess; JobRecoveryReport
// lists every job's income and expenditure with its recovery rates
// (income per unit of expenditure, actual and budgeted) per job, per
// customer and for the whole report.
//
// Invariants:
//   - a customer's group is one code as the key orders it, and the
//     recovery sums of a customer start again exactly where its group does;
//   - a rate whose divisor is 0 is 0 and prints blank; the job's and the
//     customer's rates keep 6 places, the report's 4 (job_figures.h);
//   - nothing is written.
#pragma once

#include "jobcosting/job_figures.h"
#include "jobcosting/job_report.h"

namespace tevo::tevojobs {

class JobsOverBudgetReport : public JobReport {
public:
    JobsOverBudgetReport();
    int TakeRecord() override;

    // The job's expenditure above its budget.
    DecimalField<10, 6> ExpenditureVariance;

protected:
    void BindNames(Report &r) override;
};

class JobRecoveryReportRun : public JobReport {
public:
    JobRecoveryReportRun();
    int TakeRecord() override;

    // The job's, its customer's and the report's sums and rates so far.
    RecoveryRates Rates;

protected:
    void BindNames(Report &r) override;
};

} // namespace tevo::tevojobs
