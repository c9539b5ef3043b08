// The definitions of the payables job lookups: the pick list of jobs, with
// its job-number locator over the list, the pick list of analysis codes and
// the form of one analysis code.
#include <string>

#include "dictionary/window_shapes.h"
#include "payables/job_lookups.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

using T = ControlType;

// Builds three window definitions as plain data and hands each to a registration object under its
// module's name while static objects are initialized. Both pick lists start from the same shared
// list shape: the job list is then altered in place, the analysis list is taken as it comes.
constexpr ColumnShape kJobColumns[] = {
    {"Job Number", 44, 'L', "s6"},  {"Description", 124, 'L', "s30"}, {"Start Date", 44, 'L', "d17b"},
    {"Completion Date", 60, 'L', "d17b"}, {"Job Type", 36, 'L', "s3"}, {"Customer", 44, 'L', "s10"},
    {"Salesperson", 48, 'L', "s5"}};

WindowDef selectJobWindow()
{
    WindowDef d = maintenanceListWindow({"Select Job", 424, 247, "~BrowseJobs", "By Job Number", kJobColumns});
    // Relies on the order inside the shared shape: first control, its first child, and the list as
    // the first control on that page. Another order there would shift the wrong control.
    std::vector<ControlDef> &page = d.controls[0].children[0].children;
    // Adjusted before the push_backs below, which may reallocate page and leave this reference
    // dangling. Top and height change by the same 14, so the bottom edge stays put.
    ControlDef &list = page[0];   // made room for the locator above it
    list.at.y += 14;
    list.at.height -= 14;
    page.push_back(prompt("Job Number:", 8, 20, 44));
    page.push_back(entry("JOB:JOBNUMBER", "@s6", 56, 20, 40, "Locate a job by its number"));
    return d;
}

constexpr ColumnShape kAnalysisColumns[] = {
    {"Code", 80, 'L', "s20"}, {"Description", 124, 'L', "s30"}, {"Labor Or Materials", 60, 'L', "s1"}};

WindowDef updateJobAnalWindow()
{
    WindowDef d = productWindow("P1$QUICKWINDOW", "Job Analysis Code Information", 224, 84, "~UpdateJobAnal");
    // The option's box spans x 62 to 182 and y 44 to 58, which encloses both radios, the last
    // ending at x 160.
    std::vector<ControlDef> general{
        prompt("Co&de:", 12, 20, 50),
        entry("JBA:CODE", "@s3", 66, 20, 24, "Analysis Code"),
        prompt("&Description:", 12, 33, 50),
        entry("JBA:DESCRIPTION", "@s30", 66, 33, 124, "Description"),
        prompt("&Type:", 12, 47, 50),
        {.type = T::Option, .feq = "?JBA:LABORORMATERIALS", .at = {62, 44, 120, 14}, .use = "JBA:LABORORMATERIALS",
         .children = {{.type = T::Radio, .feq = "?JBA:LABORORMATERIALS:M", .text = "&Materials", .at = {66, 46, 50, 10},
                       .value = "M"},
                      {.type = T::Radio, .feq = "?JBA:LABORORMATERIALS:L", .text = "&Labor", .at = {120, 46, 40, 10},
                       .value = "L"}}},
    };
    // Assigning replaces the whole control list, so the buttons come after it. The sheet ends at y
    // 62, four units above them.
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, 216, 58},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = std::move(general)}}}};
    okCancelHelp(d, 66);
    return d;
}

const WindowDefRegistration kSelectJob(kSelectJobModule, selectJobWindow());
const WindowDefRegistration kSelectJobAnalysis(
    kSelectJobAnalysisModule, maintenanceListWindow({"Select the Job Analysis Code", 325, 247, "~BrowseJobAnalysis",
                                                     "By Description", kAnalysisColumns}));
const WindowDefRegistration kUpdateJobAnal(kUpdateJobAnalModule, updateJobAnalWindow());

} // namespace

} // namespace tevo::tevopays
