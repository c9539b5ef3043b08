// The definitions of the job reports: the range windows "Job Range" and
// "Job Card Range", and the job lists' layouts on the common report page.
// Positions of reports are thousandths of an inch from their band's top
// left; windows are in dialog units.
#include <string>
#include <vector>

#include "dictionary/report_page.h"
#include "dictionary/report_parts.h"
#include "dictionary/window_shapes.h"
#include "jobcosting/job_report_layouts.h"
#include "runtime/windows/windef.h"

namespace tevo::tevojobs {

using namespace report_parts;

namespace {

// The captions of the job lists between two rules under the title, as the
// page header's last controls.
void addCaptions(ReportDef &d, const std::vector<std::pair<int, const char *>> &captions)
{
    // Relies on the page header being the first band, as reportPage leaves it. Call this on a page
    // that already has its header, and do not insert a band in front of it.
    std::vector<ReportControl> &header = d.bands[0].controls;
    for (const auto &[x, caption] : captions)
        header.push_back(text(x, kHeaderRule + 43, caption));
    // Goes in after the captions, whose number does not matter to it, since the rule's position is
    // fixed.
    header.push_back(rule(kHeaderCaptionRule));
}

// The job lists' columns: each caption over its values, each column as
// wide as its widest value or its caption, whichever is wider, and all of
// them inside the page's width.
struct JobColumn {
    // Left edge and width of the values; the caption uses the left edge alone.
    int x, width;
    const char *caption;
};
// The order is relied on by jobLine, which picks columns by index. Each column ends short of the
// next: the description runs from 580 to 2330 and the start date begins at 2380. The last column
// ends at 6480 + 500 = 6980.
constexpr JobColumn kJobColumns[8] = {
    {52, 500, "Job#"},        {580, 1750, "Description"}, {2380, 580, "Start"},   {2990, 600, "Completion"},
    {3620, 1780, "Customer"}, {5450, 650, "SalesPerson"}, {6160, 280, "Type"}, {6480, 500, "Complete"},
};

// Starts a job list: the common page with the job captions added to its header. The caller appends
// the bands below it, and the break name it passes decides what the inner group follows.
ReportDef jobPage(std::string_view name, std::string_view innerBreak)
{
    ReportDef d = reportPage(name, innerBreak);
    std::vector<std::pair<int, const char *>> captions;
    for (const JobColumn &c : kJobColumns)
        captions.emplace_back(c.x, c.caption);
    addCaptions(d, captions);
    return d;
}

std::vector<ReportControl> jobLine()
{
    namespace n = joblist;
    // Takes position and width from kJobColumns, so a value cannot drift from its caption. The
    // index must match the column's place in that table.
    const auto column = [](int feq, int i, const char *use, const char *picture) {
        return field(feq, kJobColumns[i].x, 10, kJobColumns[i].width, use, picture);
    };
    return {column(n::JobNumber, 0, "JOB:JOBNUMBER", "@s6"),
            column(n::Description, 1, "JOB:DESCRIPTION", "@s30"),
            column(n::Start, 2, "JOB:STARTDATE", "@d17b"),
            column(n::Completion, 3, "JOB:COMPLETIONDATE", "@d17b"),
            column(n::CustomerName, 4, "CUS:NAME", "@s30"),
            column(n::Salesperson, 5, "JOB:SALESPERSON", "@s5"),
            column(n::Type, 6, "JOB:JOBTYPE", "@s3"),
            column(n::Complete, 7, "Completed", "@s1")};
}

} // namespace

// Lists the jobs without grouping, with a single band added to the page.
ReportDef jobListLayout()
{
    ReportDef d = jobPage("JobListReport", "ReportOuterBreak");
    // Cuts the page's groups down to the first. The detail must then belong to the outer group,
    // since the inner one is gone.
    d.groups.resize(1);
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kOuterGroup, 177, jobLine()));
    return d;
}

// Prints the same job line as the plain list but keeps the inner group, which breaks on the job's
// customer. Jobs therefore have to arrive in customer order, or one customer would be split over
// several groups.
ReportDef customerJobLayout()
{
    ReportDef d = jobPage("CustomerJobReport", "JOB:CUSTOMER");
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, 177, jobLine()));
    // An empty footer whose 500 of height is the gap after a customer's jobs.
    d.bands.push_back(band("?CUSTOMEREND", BandKind::GroupFooter, kInnerGroup, 500));
    return d;
}

// Groups the analysis codes by their kind, with an empty footer of 313 as the gap between kinds.
// The captions repeat the x of the fields (52, 2000, 2600), so a column has to be moved in both
// places.
ReportDef jobAnalysisListLayout()
{
    namespace n = joblist;
    ReportDef d = reportPage("JobAnalysisListReport", "JBA:LABORORMATERIALS");
    addCaptions(d, {{52, "Income, Labor or Materials"}, {2000, "Code"}, {2600, "Description"}});
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, 177,
                           {field(n::AnalysisKind, 52, 10, 300, "JBA:LABORORMATERIALS", "@s1"),
                            field(n::AnalysisCode, 2000, 10, 400, "JBA:CODE", "@s3"),
                            field(n::AnalysisDescription, 2600, 10, 1900, "JBA:DESCRIPTION", "@s30")}));
    d.bands.push_back(band("?KINDEND", BandKind::GroupFooter, kInnerGroup, 313));
    return d;
}

ReportDef jobTypeListLayout()
{
    namespace n = joblist;
    ReportDef d = reportPage("JobTypeListReport", "ReportOuterBreak");
    // As in the job list, one group remains and the detail hangs on it.
    d.groups.resize(1);
    addCaptions(d, {{52, "Code"}, {700, "Description"}});
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kOuterGroup, 177,
                           {field(n::TypeCode, 52, 10, 400, "JTP:CODE", "@s3"),
                            field(n::TypeDescription, 700, 10, 1900, "JTP:DESCRIPTION", "@s30")}));
    return d;
}

namespace {

using T = ControlType;

// Keeps the limits from being typed over, which leaves the lookup buttons beside the entries as
// this window's means of choosing them.
constexpr std::uint32_t kLimitEntry = attr::ReadOnly;

// One row of limits: its prompt, the From and To entries (the code itself
// for jobs, the name otherwise) and their lookup buttons.
void limitRow(std::vector<ControlDef> &out, int y, const char *promptText, const char *from, const char *fromButton,
              const char *to, const char *toButton, const char *picture)
{
    // The row is laid out left to right without overlap: the prompt ends at 70, the From entry
    // runs from 74 to 190 with its button at 193, and the To entry from 214 to 330 with its button
    // at 333.
    out.push_back(prompt(promptText, 8, y, 62));
    out.push_back(entry(from, picture, 74, y, 116, {}, kLimitEntry));
    out.push_back({.type = T::Button, .feq = fromButton, .at = {193, y, 12, 12}, .icon = "SEARCH.ICO"});
    out.push_back(entry(to, picture, 214, y, 116, {}, kLimitEntry));
    out.push_back({.type = T::Button, .feq = toButton, .at = {333, y, 12, 12}, .icon = "SEARCH.ICO"});
}

// Builds both range windows. The four rows of limits are the same in each; the caption, size, help
// topic and check boxes are what differ. The checks are read during the call and not kept as a
// list.
WindowDef rangeWindow(const char *caption, int width, int height, const char *help,
                      std::initializer_list<std::pair<const char *, const char *>> checks)
{
    WindowDef w{.label = std::string(kRangeWindowLabel),
                .caption = caption,
                .at = {0, 0, width, height},
                .icon = "TEVOACC.ICO",
                .help = help,
                .flags = wflag::System | wflag::Gray | wflag::Center};
    std::vector<ControlDef> &c = w.controls;
    c.push_back({.type = T::String, .text = "From:", .at = {74, 8, 0, 10}, .font = {"Arial", 8, kNoColor, 700}});
    c.push_back({.type = T::String, .text = "To", .at = {214, 8, 0, 10}, .font = {"Arial", 8, kNoColor, 700}});
    // The button names do not follow the rows: the job buttons are 5 and 6, while the customer's
    // are the unnumbered one and 2. Code that answers a button must go by its name, not by its
    // place in the window.
    limitRow(c, 22, "Job Number:", "FromJob", "?LOOKUP:5", "ToJob", "?LOOKUP:6", "@s6");
    limitRow(c, 38, "Customer:", "FromCustomerName", "?LOOKUP", "ToCustomerName", "?LOOKUP:2", "@s30");
    limitRow(c, 54, "Salesperson:", "FromSalespersonName", "?LOOKUP:3", "ToSalespersonName", "?LOOKUP:4", "@s30");
    limitRow(c, 70, "JobType:", "FromTypeName", "?LOOKUP:7", "ToTypeName", "?LOOKUP:8", "@s30");
    // Check boxes start below the last row of limits and go down in steps of 14, so four of them
    // stand at 88, 102, 116 and 130.
    int y = 88;
    for (const auto &[label, use] : checks) {
        c.push_back(check(label, use, 74, y, 150));
        y += 14;
    }
    // The buttons hang from the bottom edge, at 150 in a window 172 high. The height is not worked
    // out from the checks, so a further check needs a taller window.
    const int buttons = height - 22;
    c.push_back({.type = T::Button, .feq = "?Continue", .text = "C&ontinue", .at = {232, buttons, 53, 14},
                 .flags = attr::Default, .icon = "OK.ICO"});
    c.push_back({.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {292, buttons, 53, 14},
                 .icon = "CANCEL.ICO"});
    return w;
}

// Both registrations are objects at file scope, so the windows are built during static
// initialization and need no call. The two windows share one label and are told apart by the
// module they are registered under.
const WindowDefRegistration jobRange(kJobRangeModule,
                                     rangeWindow("Job Range", 357, 132, "~JobRange",
                                                 {{"&Include Completed Jobs", "IncludeCompletedJobs"}}));

// The strings beside the captions are the names the check boxes are bound to, so renaming one here
// means renaming the value it stands for as well.
const WindowDefRegistration jobCardRange(kJobCardRangeModule,
                                         rangeWindow("Job Card Range", 358, 172, "~JobCardRange",
                                                     {{"&Include Completed Jobs", "IncludeCompletedJobs"},
                                                      {"Print &Each Job on New Page", "PrintNewPageBeforeEachJob"},
                                                      {"Print &Job Comments", "PrintJobComments"},
                                                      {"Print Job &Transactions", "PrintJobTransactions"}}));

} // namespace

} // namespace tevo::tevojobs
