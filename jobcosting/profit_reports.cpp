// The job profitability reports (see profit_reports.h).
#include "jobcosting/profit_reports.h"

#include "dictionary/dictionary.h"
#include "jobcosting/figure_layouts.h"
#include "jobcosting/group_break.h"
#include "jobcosting/procedures.h"

namespace tevo::tevojobs {

namespace {

struct ProfitRow {
    JobReportRow frame;
    const char *groupField;   // the code a group is one of
};

// The layouts by the rows of the table: the group's caption and name, the
// ninth column.
ReportDef customerProfitLayout()
{
    return jobProfitLayout({"CustomerJobProfit", "Customer:", "CUS:NAME", "Type", "JOB:JOBTYPE", "@s3"});
}
ReportDef salespersonProfitLayout()
{
    return jobProfitLayout({"SalespersonJobProfit", "Salesperson:", "SLP:NAME", "Customer", "JOB:CUSTOMER", "@s10"});
}
ReportDef typeProfitLayout()
{
    return jobProfitLayout({"TypeJobProfit", "Job Type:", "JTP:DESCRIPTION", "Customer", "JOB:CUSTOMER", "@s10"});
}

// Customer, Salesperson, Type.
const ProfitRow kProfitRows[] = {
    {{"CustomerJobProfit", "Job Profitability by Customer", JobsRecord::CustomerKey, JobSort::Customer,
      "Upper(JOB:Customer) >= Upper(FromCustomerCode)", JobJoin::Customer, &JobRange, &customerProfitLayout},
     "JOB:CUSTOMER"},
    {{"SalespersonJobProfit", "Job Profitability by Salesperson", JobsRecord::SalespersonKey, JobSort::Salesperson,
      "Upper(JOB:Salesperson) >= Upper(FromSalesperson)", JobJoin::Salesperson, &JobRange, &salespersonProfitLayout},
     "JOB:SALESPERSON"},
    // Grouped by the joined type's code: a type not on file is a blank one.
    {{"TypeJobProfit", "Job Profitability by JobType", JobsRecord::TypeKey, JobSort::Type,
      "Upper(JOB:JobType) >= Upper(FromType)", JobJoin::Type, &JobRange, &typeProfitLayout},
     "JTP:CODE"},
};

const ProfitRow &profitRow(JobProfitReport::Kind kind) { return kProfitRows[int(kind)]; }

} // namespace

JobProfitReport::JobProfitReport(Kind kind) : JobReport(profitRow(kind).frame), kind_(kind) {}

void JobProfitReport::BindNames(Report &r)
{
    JobReport::BindNames(r);
    r.bind("JobProfit", [this] { return Value(JobProfit.value()); });
    bindKeyedBreak(r, "GroupBreak", profitRow(kind_).groupField);
}

int JobProfitReport::TakeRecord()
{
    JobProfit = JOB->INCOME.value() - JOB->EXPENDITURE.value();
    return JobReport::TakeRecord();
}

void CustomerJobProfit()
{
    JobProfitReport r(JobProfitReport::Kind::Customer);
    r.Run();
}

void SalespersonJobProfit()
{
    JobProfitReport r(JobProfitReport::Kind::Salesperson);
    r.Run();
}

void TypeJobProfit()
{
    JobProfitReport r(JobProfitReport::Kind::Type);
    r.Run();
}

} // namespace tevo::tevojobs
