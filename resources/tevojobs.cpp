// The window definitions of tevojobs, one per procedure module.
//
// Every control a procedure reaches is named by its USE label: the job's
// fields by their dictionary names ("JOB:BUDGETEDINCOME"), the figures the
// form computes by the names it binds them under ("VarianceIncome").
#include <string>

#include "dictionary/window_shapes.h"
#include "jobcosting/job_modules.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevojobs {

namespace {

using T = ControlType;

constexpr const char *kAmount = "@n-15.2b";
constexpr const char *kDate = "@d17b";

// Takes the control by value, so it wraps straight round an entry(...) call or a moved local. The
// flags are or-ed in, which keeps whatever the entry already carried; a plain assignment would
// drop an attribute such as Required.
ControlDef readOnly(ControlDef c)
{
    c.flags |= attr::ReadOnly | attr::Skip;
    return c;
}

// A prompt at the left of a form's tab and the field beside it.
void line(std::vector<ControlDef> &out, int y, const char *text, ControlDef field)
{
    // The prompt goes in directly before its field, since by the Windows convention a prompt's &
    // key leads to the control after it. Only the prompt is placed here, from 12 to 72; the field
    // brings its own position, so callers must give the same y twice.
    out.push_back(prompt(text, 12, y, 60));
    out.push_back(std::move(field));
}

// --- the customer job form: the job on the left, its last transactions and
// its comments (the job's memo) on the right, its figures under both. The
// actual figures are the postings' and only shown; of the figures only the
// budget is typed.

struct FigureRow {
    const char *prompt;
    // USE names of the row's three entries. Where the budget is computed, the actual is a computed
    // name too and not a JOB: field.
    const char *actual, *budgeted, *variance;
    bool budgetComputed;   // the budgeted profit, not a figure typed
};
// Row order is screen order. customerJobTab puts the first row at 140 and steps 13, so the sixth
// starts at 205; the sheet ends at 225, which leaves no full step for a seventh.
constexpr FigureRow kFigureRows[] = {
    {"Income:", "JOB:INCOME", "JOB:BUDGETEDINCOME", "VarianceIncome", false},
    {"Labor:", "JOB:LABOR", "JOB:BUDGETEDLABORCOST", "VarianceLabor", false},
    {"Materials:", "JOB:MATERIALS", "JOB:BUDGETEDMATERIALCOST", "VarianceMaterial", false},
    {"Expenditure:", "JOB:EXPENDITURE", "JOB:BUDGETEDEXPENDITURE", "VarianceExpenditure", false},
    {"Profit:", "ActualProfit", "BudgetedProfit", "VarianceProfit", true},
    {"Labor Units:", "JOB:LABORUNITS", "JOB:BUDGETEDLABORUNITS", "VarianceLaborUnits", false},
};

// Builds the tab as one flat list that jobFormWindow hangs under "General". The positions are
// written out by hand, so moving one block means checking the blocks under and beside it.
std::vector<ControlDef> customerJobTab()
{
    std::vector<ControlDef> out;
    line(out, 20, "&Job Number:", entry("JOB:JOBNUMBER", "@s6", 76, 20, 40, "Job Number", attr::Required));
    line(out, 33, "&Description:", entry("JOB:DESCRIPTION", "@s30", 76, 33, 124, "Description"));
    line(out, 46, "Job Type:", entry("JOB:JOBTYPE", "@s3", 76, 46, 24, "Job Type"));
    line(out, 59, "C&ustomer:", readOnly(entry("JOB:CUSTOMER", "@s10", 76, 59, 50, "Customer")));
    line(out, 72, "&Start Date:", entry("JOB:STARTDATE", kDate, 76, 72, 56, "Start Date"));
    line(out, 85, "&Completion Date:", entry("JOB:COMPLETIONDATE", kDate, 76, 85, 56, "Completion Date"));
    // The check carries its own text, so it goes in without line(); x = 76 lines it up with the
    // entries above and below.
    out.push_back(check("Co&mplete", "JOB:COMPLETE", 76, 98, 60, "Job Complete", "1", "0"));
    line(out, 111, "&Salesperson:", entry("JOB:SALESPERSON", "@s5", 76, 111, 30, "Salesperson"));

    out.push_back({.type = T::String, .text = "Last Tran.", .at = {236, 20, 60, 10}});
    int y = 33;
    // The first element has to spell out std::pair: the element type of the braced list is deduced
    // from it alone, and the bare {"...", "..."} elements are then converted to it.
    for (auto [text, use] : {std::pair{"Invoice:", "JOB:LASTINVOICE"}, {"Labor:", "JOB:LASTLABOR"},
                             {"Material:", "JOB:LASTMATERIAL"}}) {
        out.push_back(prompt(text, 236, y, 40));
        // The std::string is needed for the joining, as two character pointers can't be added. The
        // three rows land at 33, 46 and 59, clear of the comments prompt at 76.
        out.push_back(readOnly(entry(use, kDate, 280, y, 56, std::string("Last ") + text)));
        y += 13;
    }

    out.push_back(prompt("Comments:", 236, 76, 60));
    // Written out member by member, so the label has to repeat the USE name with a leading "?".
    // The box runs from 86 to 122 and must end above the headings at 128.
    out.push_back({.type = T::Text, .feq = "?JOB:COMMENTS", .at = {236, 86, 176, 36}, .use = "JOB:COMMENTS",
                   .tip = "Comments", .msg = "Comments"});

    // Headings fall at 76, 156 and 236, the same x values the figure loop below writes as
    // constants. The step of 80 is a 70 wide entry plus a gap of 10; change both places together.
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
        // Just one branch runs, so budget is moved from once. With the present table only
        // BudgetedProfit is locked, and the other five budgets stay open to typing.
        out.push_back(r.budgetComputed ? readOnly(std::move(budget)) : std::move(budget));
        out.push_back(readOnly(entry(r.variance, kAmount, 236, y, 70)));
        y += 13;
    }
    return out;
}

// A job form: its one "General" tab, OK, Cancel and Help.
WindowDef jobFormWindow(std::string_view caption, std::string_view help, std::vector<ControlDef> general)
{
    WindowDef d = productWindow("P1$QUICKWINDOW", caption, 424, 247, help);
    // This assignment replaces the whole control list, so it must come before okCancelHelp; the
    // other way round the buttons would be lost. The sheet ends at 4 + 221 = 225, four units above
    // the buttons at 229, and stays the first control.
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 416, 221},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = std::move(general)}}}};
    okCancelHelp(d, 229);
    return d;
}

// The definition is built while static objects are initialized, before any procedure could ask for
// it. The tables it reads are constexpr and so already hold their values by then.
const WindowDefRegistration kCustomerJob(kUpdateCustomerJobModule,
                                         jobFormWindow("Customer Job Information", "~UpdateCustomerJo",
                                                       customerJobTab()));

// --- the lists

constexpr ColumnShape kJobColumns[] = {
    {"Job#", 28, 'L', "s6"},           {"Description", 101, 'L', "s30"}, {"Customer", 44, 'L', "s10"},
    {"Start Date", 38, 'R', "d17b"},   {"Completion", 40, 'R', "d17b"},  {"Completed", 39, 'C', "s1"},
    {"Salesperson", 48, 'L', "s5"},    {"Job Type", 36, 'L', "s3"},
};
// Each tab pairs its text with the prompt, field, picture and width of one entry. Pictures start
// with "@" here but not in the column tables, so "@s6" here and "s6" there describe the same job
// number.
constexpr ListTabShape kJobTabs[] = {
    {"&By Job Number", "Job Number:", "JOB:JOBNUMBER", "@s6", 40},
    {"By C&ustomer", "Customer:", "JOB:CUSTOMER", "@s10", 50},
    {"By &Salesperson", "Salesperson:", "JOB:SALESPERSON", "@s5", 30},
    {"By Job &Type", "Job Type:", "JOB:JOBTYPE", "@s3", 24},
};

constexpr ColumnShape kJobTypeColumns[] = {{"Code", 35, 'L', "s3"}, {"Description", 80, 'L', "s30"}};
constexpr ListTabShape kJobTypeTabs[] = {
    {"&By Description", "Description:", "JTP:DESCRIPTION", "@s30", 124},
    {"By &Code", "Code:", "JTP:CODE", "@s3", 24},
};

// Used twice: as the choices of the list's "By &Type" tab and as the radios of the analysis code
// form. A kind added here appears in both, and the form has room for just three.
constexpr RadioShape kKinds[] = {{"&I", "I"}, {"&L", "L"}, {"&M", "M"}};
constexpr ColumnShape kAnalysisColumns[] = {
    {"Code", 26, 'L', "s3"}, {"Description", 126, 'L', "s30"}, {"Income, Labor Or Materials", 80, 'L', "s1"}};
// The second tab gives an empty picture and width 0 because its value is picked from kKinds and
// not typed.
constexpr ListTabShape kAnalysisTabs[] = {
    {"&By Code", "Code:", "JBA:CODE", "@s3", 24},
    {"By &Type", "Income, Labor Or Materials:", "JBA:LABORORMATERIALS", {}, 0, kKinds},
};

constexpr ColumnShape kCustomerJobColumns[] = {
    {"Job Number", 44, 'L', "s6"},       {"Description", 125, 'L', "s30"}, {"Start Date", 39, 'L', "d17b"},
    {"Completion Date", 57, 'L', "d17b"}, {"Job Type", 36, 'L', "s3"},     {"Complete", 36, 'R', "n3"},
    {"Salesperson", 48, 'L', "s5"},
};
constexpr ListTabShape kCustomerJobTabs[] = {{"By Job Number", "&Job Number:", "JOB:JOBNUMBER", "@s6", 40}};

constexpr ColumnShape kTransactionColumns[] = {
    {"Analysis", 31, 'L', "s3"},        {"Tran Date", 39, 'L', "d17b"},     {"Description", 124, 'L', "s30"},
    {"Tran Type", 37, 'L', "s3"},       {"Amount", 55, 'R', "n-15.2b"},     {"Invoice", 35, 'R', "n_8b"},
    {"Customer", 43, 'L', "s10"},       {"Account Number", 58, 'R', "n_8B"}, {"Department", 44, 'L', "s3"},
    {"Posting Date", 45, 'R', "d17b"},
};
// Only the tab's text is given; the prompt, field, picture, width and choices keep their defaults.
constexpr ListTabShape kTransactionTabs[] = {{"By Analysis Code"}};

const WindowDefRegistration kJobsList(kBrowseJobsModule,
                                      maintenanceListWindow({.caption = "Jobs", .width = 424, .height = 247,
                                                             .help = "~BrowseJobs", .columns = kJobColumns,
                                                             .tabs = kJobTabs}));
const WindowDefRegistration kJobTypeList(kBrowseJobTypeModule,
                                         maintenanceListWindow({.caption = "Job Types", .width = 275, .height = 247,
                                                                .help = "~BrowseJobType", .columns = kJobTypeColumns,
                                                                .tabs = kJobTypeTabs}));
const WindowDefRegistration kAnalysisList(kBrowseJobAnalysisModule,
                                          maintenanceListWindow({.caption = "Job Analysis Codes", .width = 275,
                                                                 .height = 247, .help = "~BrowseJobAnalysis",
                                                                 .columns = kAnalysisColumns,
                                                                 .tabs = kAnalysisTabs}));
const WindowDefRegistration kCustomerJobList(kSelectCustomerJobModule,
                                             maintenanceListWindow({.caption = "Select Customer Job", .width = 424,
                                                                    .height = 247, .help = "~SelectCustomerJob",
                                                                    .columns = kCustomerJobColumns,
                                                                    .tabs = kCustomerJobTabs}));
// The one list here that sets updates to false. Designated initializers must follow the order in
// which the members are declared, so .updates has to stay between .columns and .tabs.
const WindowDefRegistration kTransactionList(kBrowseJobTransactionsModule,
                                             maintenanceListWindow({.caption = "Browse the Job Transactions",
                                                                    .width = 424, .height = 247,
                                                                    .help = "~BrowseJobTransactions",
                                                                    .columns = kTransactionColumns, .updates = false,
                                                                    .tabs = kTransactionTabs}));

// --- the small forms

constexpr FormLine kJobTypeLines[] = {
    {"Co&de:", "JTP:CODE", "@s3", 24, "Job type code"},
    {"&Description:", "JTP:DESCRIPTION", "@s30", 124, "Job type description"},
};
const WindowDefRegistration kJobTypeForm(kUpdateJobTypeModule,
                                         recordFormWindow({.caption = "Job Type Information", .width = 193,
                                                           .help = "~UpdateJobType", .lines = kJobTypeLines,
                                                           .promptWidth = 50}));

// Holds the typed fields only. The third field, JBA:LABORORMATERIALS, is a radio group, which
// analysisCodeWindow adds by hand.
constexpr FormLine kAnalysisLines[] = {
    {"Co&de:", "JBA:CODE", "@s3", 24, "Job analysis code"},
    {"&Description:", "JBA:DESCRIPTION", "@s30", 124, "Job analysis description"},
};

// Starts from the standard record form, appends the option group to its tab, then stretches the
// window to make room for it.
WindowDef analysisCodeWindow()
{
    // A prompt width of 100 suits the long third prompt: it runs from 12 to 112, and the option
    // box starts at 114.
    WindowDef d = recordFormWindow({.caption = "Job Analysis Code", .width = 245, .help = "~UpdateJobAnal",
                                    .lines = kAnalysisLines, .promptWidth = 100});
    // Relies on the helper putting the sheet first and the tab as its first child; front() on an
    // empty list is undefined. The reference stays valid only while nothing is added to d.controls
    // itself.
    std::vector<ControlDef> &general = d.controls.front().children.front().children;
    general.push_back(prompt("I&ncome, Labor Or Materials:", 12, 49, 100));
    // The option holds the USE field for the whole group, while the radios under it carry only
    // their values.
    ControlDef option{.type = T::Option, .feq = "?JBA:LABORORMATERIALS", .at = {114, 45, 70, 16},
                      .use = "JBA:LABORORMATERIALS", .msg = "Income, labor or materials"};
    int x = 118;
    // Radios start at 118, 140 and 162, and the last ends at 182, inside the box that ends at 184.
    // A fourth would start at 184, so the box would have to be widened first.
    for (const RadioShape &r : kKinds) {
        option.children.push_back(
            {.type = T::Radio, .text = std::string(r.text), .at = {x, 48, 20, 10}, .value = std::string(r.value)});
        x += 22;
    }
    general.push_back(std::move(option));
    // Room for the option's line under the entries.
    const int grow = 101 - d.at.height;
    // The difference had to be taken before this line overwrites the old height. If the helper
    // made the window 80 high, grow is 21, and the sheet and the controls below it follow by 21.
    d.at.height = 101;
    d.controls.front().at.height += grow;
    // Starts at 1 because the sheet is stretched, not moved. The controls after it shift down by
    // the same amount, which keeps their distance from its lower edge.
    for (std::size_t i = 1; i < d.controls.size(); ++i)
        d.controls[i].at.y += grow;
    return d;
}
const WindowDefRegistration kAnalysisForm(kUpdateJobAnalModule, analysisCodeWindow());

// --- the job form: the job and its codes with their names on the left,
// its last transactions and comments on the right, its figures under both
// with their variances and percentages. Every figure is typed; the
// variances and profits are computed, the percentages replaced when the
// figures are recalculated.

constexpr const char *kPercent = "@n-10.2~%~b";

ControlDef lookupButton(std::string feq, int x, int y)
{
    ControlDef b = button(std::move(feq), "", x, y, attr::Hidden, "ALTDOWN.ICO", "Mouse Look Up Button");
    // Set after button() so that its size is overridden: 12 by 12 fits between a code entry ending
    // at 126 at most and the name at 142.
    b.at.width = b.at.height = 12;
    return b;
}

struct JobFigureRow {
    const char *prompt;
    // The same USE names as in FigureRow, with the percentage's name added for the fourth column.
    const char *actual, *budgeted, *variance, *percent;
    bool computed;   // the profit row: actual and budget are computed
};
constexpr JobFigureRow kJobFigureRows[] = {
    {"&Income:", "JOB:INCOME", "JOB:BUDGETEDINCOME", "VarianceIncome", "VarPercentIncome", false},
    {"&Labor:", "JOB:LABOR", "JOB:BUDGETEDLABORCOST", "VarianceLabor", "VarPercentLabor", false},
    {"&Materials:", "JOB:MATERIALS", "JOB:BUDGETEDMATERIALCOST", "VarianceMaterial", "VarPercentMaterial", false},
    {"&Expenditure:", "JOB:EXPENDITURE", "JOB:BUDGETEDEXPENDITURE", "VarianceExpenditure", "VarPercentExpenditure",
     false},
    {"Profit:", "ActualProfit", "BudgetedProfit", "VarianceProfit", "VarPercentProfit", true},
    {"&Labor Units:", "JOB:LABORUNITS", "JOB:BUDGETEDLABORUNITS", "VarianceLaborUnits", "VarPercentLaborUnits", false},
};

std::vector<ControlDef> jobTab()
{
    std::vector<ControlDef> out;
    line(out, 20, "&Job Number:", entry("JOB:JOBNUMBER", "@s6", 76, 20, 40, "Job Number", attr::Required));
    line(out, 33, "&Description:", entry("JOB:DESCRIPTION", "@s30", 76, 33, 124, "Description"));
    // One row per code that has a name to show: the code entry, its lookup button and the name
    // beside it. The button labels do not follow the row order, so take care to keep each with its
    // own row when reordering.
    const struct {
        const char *prompt, *code, *picture;
        int width;
        const char *name, *button;
    } coded[] = {{"C&ustomer:", "JOB:CUSTOMER", "@s10", 50, "CustomerName", "?LOOKUP:2"},
                 {"Sa&lesperson:", "JOB:SALESPERSON", "@s5", 30, "SalespersonName", "?LOOKUP:3"},
                 {"Job &Type:", "JOB:JOBTYPE", "@s3", 24, "JobTypeName", "?LOOKUP"}};
    // The three rows take 46, 59 and 72, so the next free line is the 85 written out for the start
    // date. A fourth coded row would land on it.
    int y = 46;
    for (const auto &c : coded) {
        line(out, y, c.prompt, entry(c.code, c.picture, 76, y, c.width, c.prompt));
        out.push_back(lookupButton(c.button, 128, y - 1));
        // The name is shown only, the code beside it being what is typed. It ends at 232, before
        // the right half begins at 246.
        out.push_back(readOnly(entry(c.name, "@s30", 142, y, 90)));
        y += 13;
    }
    line(out, 85, "&Start Date:", entry("JOB:STARTDATE", kDate, 76, 85, 56, "Start Date"));
    line(out, 98, "Com&pletion Date:", entry("JOB:COMPLETIONDATE", kDate, 76, 98, 56, "Completion Date"));
    // Shares the completion date's line at y = 98, to the right of the entry that ends at 132.
    out.push_back(check("Co&mplete", "JOB:COMPLETE", 142, 98, 60, "Job Complete", "1", "0"));

    out.push_back({.type = T::String, .text = "Last Tran.", .at = {246, 20, 60, 10}});
    y = 33;
    for (auto [text, use] : {std::pair{"Invoice:", "JOB:LASTINVOICE"}, {"Labor:", "JOB:LASTLABOR"},
                             {"Material:", "JOB:LASTMATERIAL"}}) {
        out.push_back(prompt(text, 246, y, 40));
        // Not wrapped in readOnly, unlike the same three dates in customerJobTab, so they can be
        // typed here.
        out.push_back(entry(use, kDate, 290, y, 56, std::string("Last ") + text));
        y += 13;
    }
    out.push_back(prompt("Comments:", 246, 74, 60));
    out.push_back({.type = T::Text, .feq = "?JOB:COMMENTS", .at = {246, 84, 166, 30}, .use = "JOB:COMMENTS",
                   .tip = "Comments", .msg = "Comments"});

    int x = 76;
    for (const char *heading : {"Actual", "Budgeted", "Variance", "Variance%"}) {
        out.push_back({.type = T::String, .text = heading, .at = {x, 120, 70, 10}});
        x += 80;
    }
    y = 132;
    // Rows run from 132 to 197 in steps of 13. The x values 76, 156, 236 and 316 must match the
    // headings above, which step by 80.
    for (const JobFigureRow &r : kJobFigureRows) {
        out.push_back(prompt(r.prompt, 12, y, 60));
        ControlDef actual = entry(r.actual, kAmount, 76, y, 70);
        ControlDef budget = entry(r.budgeted, kAmount, 156, y, 70);
        // Locks both figures of the profit row, since they are worked out from the others. The
        // typed rows skip this and keep their entries open.
        if (r.computed) {
            actual = readOnly(std::move(actual));
            budget = readOnly(std::move(budget));
        }
        // Gives every actual figure, the computed profit included, the MouseLeft2 alert. It must
        // be set before the control is moved into the list on the next line, and it replaces any
        // alerts the entry had.
        actual.alerts = {key::MouseLeft2};
        out.push_back(std::move(actual));
        out.push_back(std::move(budget));
        // The variances and their percentages are the form's own figures,
        // worked out again at each recalculation and never stored: shown,
        // not typed into.
        out.push_back(readOnly(entry(r.variance, kAmount, 236, y, 70)));
        out.push_back(readOnly(entry(r.percent, kPercent, 316, y, 60)));
        y += 13;
    }
    return out;
}

// Uses the same frame as the customer job form, so jobTab has to fit the same sheet: its last row
// starts at 197 and the sheet ends at 225.
const WindowDefRegistration kJob(kUpdateJobsModule, jobFormWindow("Job Information", "~UpdateJobs", jobTab()));

} // namespace

} // namespace tevo::tevojobs
