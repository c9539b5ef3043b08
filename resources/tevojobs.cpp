// The window definitions of tevojobs, one per procedure module.
//
// Every control a procedure reaches is named by its USE label: the job's
// fields by their dictionary names ("JOB:BUDGETEDINCOME"), the figures the
// form computes by the names it binds them under ("VarianceIncome").
#include <string>

#include "dictionary/window_shapes.h"
#include "jobcosting/job_modules.h"
#include "runtime/windows/windef.h"

namespace tevo::tevojobs {

namespace {

using T = ControlType;

constexpr const char *kAmount = "@n-15.2b";
constexpr const char *kDate = "@d17b";

ControlDef readOnly(ControlDef c)
{
    c.flags |= attr::ReadOnly | attr::Skip;
    return c;
}

// --- the customer job form: the job on the left, its last transactions and
// its comments (the job's memo) on the right, its figures under both. The actual figures are the postings'
// and only shown; of the figures only the budget is typed.

struct FigureRow {
    const char *prompt;
    const char *actual, *budgeted, *variance;
    bool budgetComputed;   // the budgeted profit, not a figure typed
};
constexpr FigureRow kFigureRows[] = {
    {"Income:", "JOB:INCOME", "JOB:BUDGETEDINCOME", "VarianceIncome", false},
    {"Labor:", "JOB:LABOR", "JOB:BUDGETEDLABORCOST", "VarianceLabor", false},
    {"Materials:", "JOB:MATERIALS", "JOB:BUDGETEDMATERIALCOST", "VarianceMaterial", false},
    {"Expenditure:", "JOB:EXPENDITURE", "JOB:BUDGETEDEXPENDITURE", "VarianceExpenditure", false},
    {"Profit:", "ActualProfit", "BudgetedProfit", "VarianceProfit", true},
    {"Labor Units:", "JOB:LABORUNITS", "JOB:BUDGETEDLABORUNITS", "VarianceLaborUnits", false},
};

std::vector<ControlDef> customerJobTab()
{
    std::vector<ControlDef> out;
    auto line = [&](int y, const char *text, ControlDef field) {
        out.push_back(prompt(text, 12, y, 60));
        out.push_back(std::move(field));
    };
    line(20, "&Job Number:", entry("JOB:JOBNUMBER", "@s6", 76, 20, 40, "Job Number"));
    line(33, "&Description:", entry("JOB:DESCRIPTION", "@s30", 76, 33, 124, "Description"));
    line(46, "Job Type:", entry("JOB:JOBTYPE", "@s3", 76, 46, 24, "Job Type"));
    line(59, "C&ustomer:", readOnly(entry("JOB:CUSTOMER", "@s10", 76, 59, 50, "Customer")));
    line(72, "&Start Date:", entry("JOB:STARTDATE", kDate, 76, 72, 56, "Start Date"));
    line(85, "&Completion Date:", entry("JOB:COMPLETIONDATE", kDate, 76, 85, 56, "Completion Date"));
    out.push_back(check("Co&mplete", "JOB:COMPLETE", 76, 98, 60, "Job Complete", "1", "0"));
    line(111, "&Salesperson:", entry("JOB:SALESPERSON", "@s5", 76, 111, 30, "Salesperson"));

    out.push_back({.type = T::String, .text = "Last Tran.", .at = {236, 20, 60, 10}});
    int y = 33;
    for (auto [text, use] : {std::pair{"Invoice:", "JOB:LASTINVOICE"}, {"Labor:", "JOB:LASTLABOR"},
                             {"Material:", "JOB:LASTMATERIAL"}}) {
        out.push_back(prompt(text, 236, y, 40));
        out.push_back(readOnly(entry(use, kDate, 280, y, 56, std::string("Last ") + text)));
        y += 13;
    }

    out.push_back(prompt("Comments:", 236, 76, 60));
    out.push_back({.type = T::Text, .feq = "?JOB:COMMENTS", .at = {236, 86, 176, 36}, .use = "JOB:COMMENTS",
                   .tip = "Comments", .msg = "Comments"});

    int x = 76;
    for (const char *heading : {"Actual", "Budgeted", "Variance"}) {
        out.push_back({.type = T::String, .text = heading, .at = {x, 128, 70, 10}});
        x += 80;
    }
    y = 140;
    for (const FigureRow &r : kFigureRows) {
        out.push_back(prompt(r.prompt, 12, y, 60));
        out.push_back(readOnly(entry(r.actual, kAmount, 76, y, 70)));
        ControlDef budget = entry(r.budgeted, kAmount, 156, y, 70);
        out.push_back(r.budgetComputed ? readOnly(std::move(budget)) : std::move(budget));
        out.push_back(readOnly(entry(r.variance, kAmount, 236, y, 70)));
        y += 13;
    }
    return out;
}

WindowDef customerJobWindow()
{
    WindowDef d = productWindow("P1$QUICKWINDOW", "Customer Job Information", 424, 247, "~UpdateCustomerJo");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 416, 221},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = customerJobTab()}}}};
    okCancelHelp(d, 229);
    return d;
}

const WindowDefRegistration kCustomerJob(kUpdateCustomerJobModule, customerJobWindow());

} // namespace

} // namespace tevo::tevojobs
