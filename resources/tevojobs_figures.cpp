// The definitions of the job reports that print a job's figures: the
// profitability reports, the jobs over budget, the job recovery report and
// the job card (jobcosting/figure_layouts.h). Positions are thousandths of
// an inch from their band's top left; rows are 167 apart, text 10 below
// the top of its row, and every report text is Arial 8.
#include <array>
#include <string>

#include "dictionary/report_page.h"
#include "dictionary/report_parts.h"
#include "jobcosting/figure_layouts.h"

namespace tevo::tevojobs {

using namespace report_parts;

namespace {

constexpr const char *kDate = "@d17b";
constexpr const char *kRate = "@n-15.4b";
constexpr const char *kPercent = "@n-10.2b";
// The three grouped layouts pass this to reportPage as their inner break, while the job card
// passes "JobBreak" instead.
constexpr std::string_view kGroupBreak = "GroupBreak";
// A group's header and footer, and the report's footer.
constexpr int kGroupBand = 500;
constexpr int kRow = 167;
// The ninth column of the profitability reports, whose caption differs.
constexpr int kNinthColumn = 7;

// An amount's box holds the widest its picture prints in millions
// ("-99,999,999.99"), ending clear of the next column.
constexpr int kAmountWidth = 760;
// A recovery rate's box: as wide as its caption.
constexpr int kRateWidth = 970;

// Puts an amount in a detail line. The defaults are the detail row's text offset and the common
// amount width, so a caller normally gives just the control number, the column's left edge and the
// value to print.
ReportControl amount(int feq, int x, std::string use, int y = 10, int width = kAmountWidth)
{
    return field(feq, x, y, width, std::move(use), kAmount, ReportAlign::Decimal);
}

// Builds a running sum for a footer. The reset decides its scope: TotalReset::Group for the inner
// group's footer, TotalReset::Never for the report's footer, which carries on across groups.
ReportControl total(int feq, int x, std::string use, TotalReset reset)
{
    // The 125 matches the height at which totalsBand places its label, so label and sums share one
    // line. The width is then replaced so that a total's box spans exactly the same thousandths as
    // the amounts above it in the column.
    ReportControl c = sum(feq, x, 125, std::move(use), reset);
    c.at.width = kAmountWidth;
    return c;
}

// Works on its own copy and returns it, so calls can be nested around text() or field() while the
// control is being built.
ReportControl bold(ReportControl c)
{
    c.font.style = ReportFont::Bold;
    return c;
}

// A column of a grouped report: its caption and the detail's field. The
// caption of a column of figures (`figures` its width) stands right-aligned
// over them, where they end, not over the blank before them.
struct Column {
    int x;
    const char *caption;
    // Zero leaves the caption as text() makes it, starting at x. A positive width must equal the
    // width of the detail field below, or the two right edges part.
    int figures = 0;
};

// The group's header: a line, the caption and the group's name, the column
// captions, a line.
ReportBand groupHeader(std::string_view caption, int captionFeq, int nameFeq, std::string_view name,
                       const std::vector<Column> &columns, int ninthFeq = 0)
{
    // The caption and the name are numbered separately, because the caption is fixed text given by
    // the caller and the name is a field filled from the data.
    ReportControl label = bold(text(10, 62, std::string(caption)));
    label.feq = captionFeq;
    std::vector<ReportControl> out = {rule(10), label,
                                      bold(field(nameFeq, 900, 62, 3000, std::string(name), "@s30"))};
    for (const Column &c : columns) {
        ReportControl t = text(c.x, 281, c.caption);
        if (c.figures > 0) {
            // The caption's box becomes the same as the amount's box. "Income" at 3430 with a
            // width of 760 ends at 4190, just where the income figures end.
            t.at.width = c.figures;
            t.align = ReportAlign::Right;
        }
        // The column is recognised by its place in the vector, so c has to be a reference to the
        // element and not a copy. Index 7 is the entry after the four job columns (0 to 3) and the
        // three amounts (4 to 6); inserting a column before it means changing kNinthColumn too. A
        // ninthFeq of 0, the default, leaves the column captions without a number from here.
        if (ninthFeq != 0 && &c - columns.data() == kNinthColumn)
            t.feq = ninthFeq;
        out.push_back(t);
    }
    // At 469 the rule closes the header 31 above the bottom of the 500 band, below the captions
    // that start at 281.
    out.push_back(rule(469));
    return band("?GROUPHEADER", BandKind::GroupHeader, kInnerGroup, kGroupBand, out);
}

// The group's footer or the report's: a line, the label (and the group's
// name), then the sums.
ReportBand totalsBand(bool group, int nameFeq, std::string_view name, std::vector<ReportControl> sums)
{
    // The opening rule goes in for both kinds of footer. What follows depends on the flag: nameFeq
    // and name are read for a group footer alone, so the report's footer can pass 0 and an empty
    // name.
    std::vector<ReportControl> out = {rule(10)};
    if (group) {
        out.push_back(bold(text(10, 125, "Total for")));
        // The name's box ends at 600 + 1800 = 2400. The leftmost sum in these reports is the
        // recovery report's income at 2420, so moving a sum further left or widening this box
        // would make them overlap.
        out.push_back(bold(field(nameFeq, 600, 125, 1800, std::string(name), "@s30")));
    } else {
        out.push_back(bold(text(10, 125, "Total Jobs")));
    }
    // The sums came in by value, so they can be moved out. The order in which a caller lists them
    // does not affect where they print, since each sum carries its own x.
    for (ReportControl &c : sums)
        out.push_back(std::move(c));
    // The report's totals are also a group footer, but of the outer group, so they print when that
    // group ends and not after each inner group.
    return band(group ? "?GROUPFOOTER" : "?TOTALS", BandKind::GroupFooter, group ? kInnerGroup : kOuterGroup,
                kGroupBand, out);
}

// The columns of the profitability and over-budget reports: each as wide as
// its widest value or caption (a date, "Completion", an amount in the
// millions, a code of ten capitals, "Comp."), 35 apart, within the page.
constexpr int kJob = 10, kDescription = 485, kStart = 2220, kCompletion = 2825, kAmount1 = 3430, kAmount2 = 4225,
              kAmount3 = 5020, kNinth = 5815, kComplete = 6620;
// The blank between neighbouring columns. An amount column therefore takes 760 + 35 = 795, which
// is the step from 3430 to 4225, 5020 and 5815; a date column takes 570 + 35 = 605, the step from
// 2220 to 2825 and 3430. The positions above are written out, so a change to this gap or to a
// width has to be carried into them by hand.
constexpr int kColumnGap = 35;
constexpr int kDateWidth = 570;

// Builds the four leading fields that the profitability and over-budget details share. The control
// numbers are parameters because each report has its own set. The first two widths are what is
// left before the next column: 485 - 10 - 35 = 440 for the job number and 2220 - 485 - 35 = 1700
// for the description.
std::vector<ReportControl> jobColumns(int job, int description, int start, int completion)
{
    return {field(job, kJob, 10, kDescription - kJob - kColumnGap, "JOB:JOBNUMBER", "@s6"),
            field(description, kDescription, 10, kStart - kDescription - kColumnGap, "JOB:DESCRIPTION", "@s30"),
            field(start, kStart, 10, kDateWidth, "JOB:STARTDATE", kDate),
            field(completion, kCompletion, 10, kDateWidth, "JOB:COMPLETIONDATE", kDate)};
}

} // namespace

// Serves several reports from one shape: the row supplies the procedure name, the group's caption
// and name field, and the caption, value and picture of the ninth column. The bands are appended
// in the order header, detail, group footer, report footer, after whatever reportPage has already
// put in.
ReportDef jobProfitLayout(const ProfitLayout &row)
{
    namespace n = profit;
    ReportDef d = reportPage(row.procedure, kGroupBreak);
    // The order here fixes the index that groupHeader uses to find the ninth column. The ninth
    // caption is passed on as a bare pointer, so the row's text must be null-terminated and must
    // outlive the call to groupHeader.
    const std::vector<Column> columns = {{kJob, "Job#"},          {kDescription, "Description"},
                                         {kStart, "Start"},       {kCompletion, "Completion"},
                                         {kAmount1, "Income", kAmountWidth},    {kAmount2, "Expenditure", kAmountWidth},
                                         {kAmount3, "Profit", kAmountWidth},    {kNinth, row.ninthCaption.data()},
                                         {kComplete, "Comp."}};
    std::vector<ReportControl> line = jobColumns(n::JobNumber, n::Description, n::Start, n::Completion);
    line.push_back(amount(n::Income, kAmount1, "JOB:INCOME"));
    line.push_back(amount(n::Expenditure, kAmount2, "JOB:EXPENDITURE"));
    line.push_back(amount(n::Profit, kAmount3, "JobProfit"));
    // The ninth value gets the room up to the last column, 6620 - 5815 - 35 = 770, and its picture
    // comes from the row. It is not summed in either footer.
    line.push_back(field(n::Ninth, kNinth, 10, kComplete - kNinth - kColumnGap, std::string(row.ninthUse),
                         std::string(row.ninthPicture)));
    line.push_back(field(n::Completed, kComplete, 10, 250, "Completed", "@s1"));

    d.bands.push_back(groupHeader(row.groupCaption, n::GroupCaption, n::GroupName, row.groupName, columns,
                                  n::NinthCaption));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, kRow, line));
    // The group and report footers sum the same three values at the detail's column positions, but
    // with separate control numbers and resets. A value changed in the detail has to be changed in
    // both footers as well.
    d.bands.push_back(totalsBand(true, n::FooterName, row.groupName,
                                 {total(n::GroupExpenditure, kAmount2, "JOB:EXPENDITURE", TotalReset::Group),
                                  total(n::GroupIncome, kAmount1, "JOB:INCOME", TotalReset::Group),
                                  total(n::GroupProfit, kAmount3, "JobProfit", TotalReset::Group)}));
    d.bands.push_back(totalsBand(false, 0, {},
                                 {total(n::TotalExpenditure, kAmount2, "JOB:EXPENDITURE", TotalReset::Never),
                                  total(n::TotalIncome, kAmount1, "JOB:INCOME", TotalReset::Never),
                                  total(n::TotalProfit, kAmount3, "JobProfit", TotalReset::Never)}));
    return d;
}

// Uses the column positions of the profitability reports, with budget, expenditure and variance as
// the amounts and the job type in the ninth column. The group is fixed to the customer, so nothing
// has to be passed in.
ReportDef jobsOverBudgetLayout()
{
    namespace n = overbudget;
    ReportDef d = reportPage("JobsOverBudget", kGroupBreak);
    const std::vector<Column> columns = {{kJob, "Job#"},          {kDescription, "Description"},
                                         {kStart, "Start"},       {kCompletion, "Completion"},
                                         {kAmount1, "Budget", kAmountWidth},    {kAmount2, "Expenditure", kAmountWidth},
                                         {kAmount3, "Variance", kAmountWidth},  {kNinth, "Type"},
                                         {kComplete, "Comp."}};
    std::vector<ReportControl> line = jobColumns(n::JobNumber, n::Description, n::Start, n::Completion);
    line.push_back(amount(n::Budget, kAmount1, "JOB:BUDGETEDEXPENDITURE"));
    line.push_back(amount(n::Expenditure, kAmount2, "JOB:EXPENDITURE"));
    line.push_back(amount(n::Variance, kAmount3, "ExpenditureVariance"));
    line.push_back(field(n::Type, kNinth, 10, kComplete - kNinth - kColumnGap, "JOB:JOBTYPE", "@s3"));
    line.push_back(field(n::Completed, kComplete, 10, 250, "Completed", "@s1"));

    // No ninthFeq is given, so "Type" stays plain caption text, unlike the ninth caption of the
    // profitability reports.
    d.bands.push_back(groupHeader("Customer:", n::GroupCaption, n::GroupName, "CUS:NAME", columns));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, kRow, line));
    d.bands.push_back(
        totalsBand(true, n::FooterName, "CUS:NAME",
                   {total(n::GroupExpenditure, kAmount2, "JOB:EXPENDITURE", TotalReset::Group),
                    total(n::GroupBudget, kAmount1, "JOB:BUDGETEDEXPENDITURE", TotalReset::Group),
                    total(n::GroupVariance, kAmount3, "ExpenditureVariance", TotalReset::Group)}));
    d.bands.push_back(
        totalsBand(false, 0, {},
                   {total(n::TotalExpenditure, kAmount2, "JOB:EXPENDITURE", TotalReset::Never),
                    total(n::TotalBudget, kAmount1, "JOB:BUDGETEDEXPENDITURE", TotalReset::Never),
                    total(n::TotalVariance, kAmount3, "ExpenditureVariance", TotalReset::Never)}));
    return d;
}

// Leaves out the two dates to make room for the recovery rates. The sums for income and
// expenditure are accumulated by the report, while the rates in the footers are printed from
// values named for the customer and for the whole report.
ReportDef jobRecoveryLayout()
{
    namespace n = recovery;
    // Job#, Description, Income, Expenditure, the two rates, Comp.: each
    // column as wide as its widest value or caption, within the page, and
    // the sums clear of the footer's name.
    constexpr int kIncome = 2420, kExpenditure = 3215, kActual = 4010, kExpected = 5015, kComp = kComplete;
    // The positions follow the common gap: 2420 + 760 + 35 = 3215, then 4010, then 4010 + 970 + 35
    // = 5015. The expected rate ends at 5985, well before the completed flag at 6620.
    ReportDef d = reportPage("JobRecoveryReport", kGroupBreak);
    const std::vector<Column> columns = {{kJob, "Job#"},
                                         {kDescription, "Description"},
                                         {kIncome, "Income", kAmountWidth},
                                         {kExpenditure, "Expenditure", kAmountWidth},
                                         {kActual, "Actual Recovery", kRateWidth},
                                         {kExpected, "Expected Recovery", kRateWidth},
                                         {kComp, "Comp."}};
    const std::vector<ReportControl> line = {
        field(n::JobNumber, kJob, 10, kDescription - kJob - kColumnGap, "JOB:JOBNUMBER", "@s6"),
        field(n::Description, kDescription, 10, kIncome - kDescription - kColumnGap, "JOB:DESCRIPTION", "@s30"),
        amount(n::Income, kIncome, "JOB:INCOME"),
        amount(n::Expenditure, kExpenditure, "JOB:EXPENDITURE"),
        field(n::ActualRate, kActual, 10, kRateWidth, "ActualRecoveryRate", kRate, ReportAlign::Decimal),
        field(n::ExpectedRate, kExpected, 10, kRateWidth, "ExpectedRecoveryRate", kRate, ReportAlign::Decimal),
        field(n::Completed, kComp, 10, 250, "Completed", "@s1")};
    // A footer's rate is a plain field and not a sum, because rates do not add up: two jobs at 1.2
    // and 0.9 do not make a customer at 2.1. The named values must therefore be worked out before
    // the footer prints.
    auto rate = [](int feq, int x, const char *use) {
        return field(feq, x, 125, kRateWidth, use, kRate, ReportAlign::Decimal);
    };

    d.bands.push_back(groupHeader("Customer:", n::GroupCaption, n::GroupName, "CUS:NAME", columns));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, kRow, line));
    d.bands.push_back(totalsBand(true, n::FooterName, "CUS:NAME",
                                 {total(n::GroupExpenditure, kExpenditure, "JOB:EXPENDITURE", TotalReset::Group),
                                  total(n::GroupIncome, kIncome, "JOB:INCOME", TotalReset::Group),
                                  rate(n::CustomerActual, kActual, "ActualCustomerRecovery"),
                                  rate(n::CustomerExpected, kExpected, "ExpectedCustomerRecovery")}));
    d.bands.push_back(totalsBand(false, 0, {},
                                 {total(n::TotalExpenditure, kExpenditure, "JOB:EXPENDITURE", TotalReset::Never),
                                  total(n::TotalIncome, kIncome, "JOB:INCOME", TotalReset::Never),
                                  rate(n::TotalActual, kActual, "ActualTotalRecovery"),
                                  rate(n::TotalExpected, kExpected, "ExpectedTotalRecovery")}));
    return d;
}

namespace {

// The card's ruled table of figures.
constexpr int kTableTop = 780, kHeadingsHeight = 300, kTableRow = 375;
// Left edges of the figures, and the source of the upright lines and headings too, so moving a
// column moves all three. The widths used in cardControls are not derived from these values and
// have to be checked again after a move.
constexpr int kTableColumns[5] = {1250, 2400, 3550, 4600, 5700};   // actual ... last transaction
constexpr int kTableLeft = 0, kTableWidth = 6900;

// One line of the card's table. The place of a use in the array decides its column, its picture
// and its control number, so an unused place needs an empty string and cannot be left out.
struct TableRow {
    const char *label;
    const char *uses[5];   // actual, budget, variance, percentage, last transaction ("" none)
};
// The order of the rows sets both their height on the card and their control numbers, five to a
// row. Moving or inserting a row renumbers the fields of those after it.
constexpr TableRow kTableRows[6] = {
    {"Income", {"JOB:INCOME", "JOB:BUDGETEDINCOME", "VarianceIncome", "VarPercentIncome", "JOB:LASTINVOICE"}},
    {"Labor", {"JOB:LABOR", "JOB:BUDGETEDLABORCOST", "VarianceLabor", "VarPercentLabor", "JOB:LASTLABOR"}},
    {"Materials",
     {"JOB:MATERIALS", "JOB:BUDGETEDMATERIALCOST", "VarianceMaterial", "VarPercentMaterial", "JOB:LASTMATERIAL"}},
    {"Expenditure",
     {"JOB:EXPENDITURE", "JOB:BUDGETEDEXPENDITURE", "VarianceExpenditure", "VarPercentExpenditure", ""}},
    {"Profit", {"ActualProfit", "BudgetedProfit", "VarianceProfit", "VarPercentProfit", ""}},
    {"Labor Units",
     {"JOB:LABORUNITS", "JOB:BUDGETEDLABORUNITS", "VarianceLaborUnits", "VarPercentLaborUnits", ""}},
};

// Marks a copy of the control as hidden and leaves its position and any control number as they
// were.
ReportControl hidden(ReportControl c)
{
    c.hidden = true;
    return c;
}

// Lays out the card from the top down: three lines of job details 208 apart, the ruled table of
// figures, and a closing line. Table fields are numbered by row and column, the other fields by
// their own constants.
std::vector<ReportControl> cardControls()
{
    namespace n = card;
    std::vector<ReportControl> out = {
        text(10, 52, "Job#"),
        field(n::JobNumber, 900, 52, 600, "JOB:JOBNUMBER", "@s6"),
        text(1700, 52, "Description"),
        field(n::Description, 2500, 52, 2400, "JOB:DESCRIPTION", "@s30"),
        text(10, 260, "Start"),
        field(n::Start, 900, 260, 700, "JOB:STARTDATE", kDate),
        text(1700, 260, "Completion"),
        field(n::Completion, 2500, 260, 700, "JOB:COMPLETIONDATE", kDate),
        text(4000, 260, "Complete"),
        field(n::Completed, 4700, 260, 200, "Completed", "@s1"),
        text(10, 468, "Customer"),
        field(n::Customer, 900, 468, 2400, "CUS:NAME", "@s30"),
        text(4000, 468, "Type"),
        field(n::Type, 4700, 468, 400, "JOB:JOBTYPE", "@s3"),
        text(5300, 468, "SalesPerson"),
        field(n::Salesperson, 6100, 468, 500, "JOB:SALESPERSON", "@s5"),
    };
    // The height is 300 + 6 * 375 = 2550, so the table ends at 780 + 2550 = 3330. The 6 is the
    // number of entries in kTableRows and recurs in the loop below; both must follow when a row is
    // added.
    const int tableHeight = kHeadingsHeight + 6 * kTableRow;
    out.push_back(box(kTableLeft, kTableTop, kTableWidth, tableHeight));
    // Divides the headings from the rows at 1080. The width is replaced so that the line stops at
    // the edge of the box, and this has to happen while the rule is still the last control in the
    // list.
    out.push_back(rule(kTableTop + kHeadingsHeight));
    out.back().at.width = kTableWidth;
    // The lines stand 100 left of their columns, at 1150, 2300, 3450 and 5600. Column 3, the
    // percentage, gets no line, so variance and percentage share one cell, which is why there are
    // four headings over five columns.
    for (int c : {kTableColumns[0], kTableColumns[1], kTableColumns[2], kTableColumns[4]})
        out.push_back(upright(c - 100, kTableTop, tableHeight));
    const char *headings[] = {"Actual", "Budget", "Variance", "Last Transaction"};
    const int headingAt[] = {kTableColumns[0], kTableColumns[1], kTableColumns[2], kTableColumns[4]};
    for (int i = 0; i < 4; ++i)
        out.push_back(bold(text(headingAt[i] + 150, kTableTop + 80, headings[i])));
    for (int r = 0; r < 6; ++r) {
        const TableRow &row = kTableRows[r];
        // Text sits 104 below the top of its row: "Income" at 780 + 300 + 104 = 1184, and "Labor
        // Units", five rows on, at 3059.
        const int y = kTableTop + kHeadingsHeight + r * kTableRow + 104;
        out.push_back(text(100, y, row.label));
        for (int c = 0; c < 5; ++c) {
            // An empty use prints nothing but still keeps its number. Expenditure, Profit and
            // Labor Units have no last transaction, which leaves gaps in the numbering.
            if (*row.uses[c] == '\0')
                continue;
            // A field's number is found from its row and column alone. The last labor date is row
            // 1, column 4, so it is Table + 9; the profit percentage is row 4, column 3, so it is
            // Table + 23. Numbers up to Table + 28 are in use.
            const int feq = n::Table + r * 5 + c;
            // The boxes are sized to stay inside their cells. An actual figure ends at 1250 + 1000
            // = 2250, before the line at 2300; a percentage ends at 5450, before the line at 5600;
            // a date starts 150 in, under its heading, and ends at 6550, inside the table's 6900.
            if (c == 4)
                out.push_back(field(feq, kTableColumns[4] + 150, y, 700, row.uses[c], kDate));
            else if (c == 3)
                out.push_back(field(feq, kTableColumns[3], y, 850, row.uses[c], kPercent, ReportAlign::Decimal));
            else
                out.push_back(field(feq, kTableColumns[c], y, 1000, row.uses[c], kAmount, ReportAlign::Decimal));
        }
    }
    // Stands 320 below the table's end at 3330 and is given a control number, unlike the table's
    // own rules.
    ReportControl closing = rule(3650);
    closing.feq = n::ClosingLine;
    out.push_back(closing);
    return out;
}

} // namespace

// Builds the card from one empty group header and five detail bands of the inner group: the card
// itself, the comments, the transaction headings, a transaction line and the untransferred
// caption. Their names come from the card constants and are what tells the detail bands apart, so
// the names here and there have to agree.
ReportDef jobCardLayout()
{
    namespace n = card;
    ReportDef d = reportPage("JobCardReport", "JobBreak");
    // Has no height and no controls, so it takes no room on the page.
    d.bands.push_back(band(std::string(n::JobHeader), BandKind::GroupHeader, kInnerGroup, 0));
    d.bands.push_back(band(std::string(n::Card), BandKind::Detail, kInnerGroup, n::CardHeight, cardControls()));

    // The text box runs from 52 to 52 + 2417 = 2469, which leaves the same 52 below it in the band
    // of 2521. Change the two heights together.
    ReportControl comments = field(n::CommentsText, 1000, 52, 4531, "JOB:Comments", "");
    comments.at.height = 2417;
    comments.multiLine = true;
    comments.resize = true;
    ReportBand commentsBand =
        band(std::string(n::Comments), BandKind::Detail, kInnerGroup, 2521, {text(10, 52, "Comments"), comments});
    // Here the band itself is hidden, so its caption and text carry no flag of their own. The
    // transaction bands work the other way round and hide their controls one by one.
    commentsBand.hidden = true;
    d.bands.push_back(commentsBand);

    const std::array<std::pair<int, const char *>, 7> captions = {{{10, "Tran Date"},
                                                                   {700, "Type"},
                                                                   {1100, "Analysis"},
                                                                   {1750, "Amount"},
                                                                   {2800, "Invoice#"},
                                                                   {3500, "Description"},
                                                                   {5700, "Vendor"}}};
    std::vector<ReportControl> heading;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Captions are numbered upwards from TranHeading in the order of the array, so "Tran Date"
        // is TranHeading and "Vendor" is TranHeading + 6. Reordering the array changes which
        // number belongs to which caption.
        ReportControl t = hidden(bold(text(captions[i].first, 52, captions[i].second)));
        t.feq = n::TranHeading + int(i);
        heading.push_back(t);
    }
    ReportControl under = hidden(rule(229));
    // Takes the first number after the seven captions. With an eighth caption this 7 would have to
    // go up, or the two would share a number.
    under.feq = n::TranHeading + 7;
    heading.push_back(under);
    d.bands.push_back(band(std::string(n::TranHeader), BandKind::Detail, kInnerGroup, n::TranHeaderHeight, heading));

    // The fields follow the order of the captions above and start hidden like them, flagged
    // singly, so showing the line means clearing the flag on each field. Amount and invoice number
    // are aligned within their boxes, so their left edges differ from those of their captions.
    d.bands.push_back(band(std::string(n::TranLine), BandKind::Detail, kInnerGroup, n::TranLineHeight,
                           {hidden(field(n::TranDate, 10, 10, 650, "NTN:TRANSACTIONDATE", kDate)),
                            hidden(field(n::TranType, 700, 10, 350, "NTN:TRANSACTIONTYPE", "@s3")),
                            hidden(field(n::TranAnalysis, 1100, 10, 350, "NTN:JOBANALYSIS", "@s3")),
                            hidden(field(n::TranAmount, 1500, 10, 1000, "JobTransactionAmount", kAmount,
                                         ReportAlign::Decimal)),
                            hidden(field(n::TranInvoice, 2700, 10, 650, "NTN:INVOICENUMBER", "@n_8b",
                                         ReportAlign::Right)),
                            hidden(field(n::TranDescription, 3500, 10, 2150, "NTN:DESCRIPTION", "@s30")),
                            hidden(field(n::TranVendor, 5700, 10, 1000, "NTN:CUSTOMERVENDOR", "@s10"))}));

    // This caption is not hidden, unlike the transaction controls. Its band has the height of a
    // transaction line, so it takes up one line's space.
    ReportControl untransferred = bold(text(10, 10, std::string(n::UntransferredText)));
    untransferred.feq = n::UntransferredCaption;
    d.bands.push_back(
        band(std::string(n::Untransferred), BandKind::Detail, kInnerGroup, n::TranLineHeight, {untransferred}));
    return d;
}

} // namespace tevo::tevojobs
