// The job profitability reports: CustomerJobProfit, SalespersonJobProfit
// and TypeJobProfit, one report given the row of its table (key, group
// field, group header's caption and name, ninth column). Each job's profit
// prints beside its income and expenditure, with sums per group and for
// the whole report; the job-number limits apply as every other limit.
//
// Invariants:
//   - a group is one code as its key orders it: the customer, the
//     salesperson, or the joined job type's code (blank for a job whose
//     type is not on file);
//   - JobProfit is the job's income less its expenditure, exactly;
//   - nothing is written.
#pragma once

#include "jobcosting/job_report.h"
#include "runtime/values/decimal.h"

namespace tevo::tevojobs {

class JobProfitReport : public JobReport {
public:
    enum class Kind { Customer, Salesperson, Type };
    explicit JobProfitReport(Kind kind);

    int TakeRecord() override;

    // The profit of the job being printed.
    DecimalField<10, 6> JobProfit;

protected:
    void BindNames(Report &r) override;

private:
    Kind kind_;
};

} // namespace tevo::tevojobs
