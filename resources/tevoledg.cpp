// The window definitions of the general-ledger stand-in: the chart of
// accounts and the departments with their forms, and the chart's import.
#include <string>

#include "dictionary/window_shapes.h"
#include "outside/tevoledg/chart_import.h"
#include "outside/tevoledg/setup_lists.h"
#include "runtime/windows/windef.h"

namespace tevo::tevoledg {

namespace {

using T = ControlType;

// Pictures are written here without the leading @ that the form lines below carry. The widths add
// up to 404, which fits the list window's 440.
constexpr ColumnShape kChartColumns[] = {{"Account", 44, 'R', "n_8"},     {"Department", 44, 'L', "s3"},
                                        {"Description", 160, 'L', "s40"}, {"Type", 56, 'L', "s12"},
                                        {"Group", 30, 'L', "s6"},         {"Sub-Group", 40, 'L', "s3"},
                                        {"Class", 30, 'L', "s6"}};
// One row makes one line of the account form: prompt, field, picture, entry width and help text,
// with an optional attribute last. The account number is the one line marked as required; the
// others leave the attribute at its default.
const FormLine kAccountLines[] = {
    {"&Account Number:", "COA:ACCOUNTNUMBER", "@n_8b", 40, "General ledger account number", attr::Required},
    {"De&partment:", "COA:DEPARTMENT", "@s3", 20, "Department of the account"},
    {"&Description:", "COA:DESCRIPTION", "@s40", 160, "Name of the account"},
    {"Account &Type:", "COA:ACCOUNTTYPE", "@s12", 56, "Account type"},
    {"Type &Number:", "COA:ACCOUNTTYPENO", "@n3b", 20, "Account type number"},
    {"Debit or C&redit:", "COA:DRCR", "@s1", 12, "D for a debit account, C for a credit account"},
    {"&Group:", "COA:GROUPCODE", "@s6", 32, "Ledger group"},
    {"&Sub-Group:", "COA:GROUPSUBCODE", "@s3", 20, "Sub-group within the group"},
    {"C&lass:", "COA:CLASS", "@s6", 32, "Ledger class"},
    {"Clear &Down:", "COA:CLEARDOWN", "@s1", 12, "Clear-down setting"},
};

constexpr ColumnShape kDepartmentColumns[] = {{"Code", 28, 'L', "s3"}, {"Name", 124, 'L', "s30"}};
// The entry widths for code and name are set apart from the list's column widths above, so a
// change to one does not reach the other.
const FormLine kDepartmentLines[] = {
    {"Co&de:", "DEP:CODE", "@s3", 20, "Department code", attr::Required},
    {"&Name:", "DEP:NAME", "@s30", 124, "Name of the department"},
};

// Built control by control, since it edits no record and shows no list. The instructions in the
// window state the order of the file's values, so they have to change together with the importer.
WindowDef chartImportWindow()
{
    constexpr int width = 300, height = 86;
    WindowDef d = productWindow("P1$WINDOW", "Import GL Chart of Accounts", width, height, "~COAImport");
    // Positions across follow from the width: the file entry runs from 34 to 272 and the button
    // from 276 to 292, leaving a margin of 8 at the right.
    d.controls = {
        {.type = T::String, .text = "A comma-separated file, one account a line: description, type number,",
         .at = {8, 8, width - 16, 10}},
        {.type = T::String, .text = "account number, department, group, sub-group and class.",
         .at = {8, 18, width - 16, 10}},
        {.type = T::Prompt, .text = "&File:", .at = {8, 39, 24, 10}},
        {.type = T::Entry, .feq = "?GLImportFilename", .at = {34, 38, width - 62, 10}, .picture = "@s255",
         .use = "GLImportFilename", .tip = "The file to import", .msg = "The file to import"},
        {.type = T::Button, .feq = "?LookupFile", .text = "...", .at = {width - 24, 37, 16, 12},
         .tip = "Choose the file", .msg = "Choose the file"},
    };
    // Has to come after the assignment above, which replaces the whole list of controls and would
    // drop buttons added earlier. The buttons are placed at 86 - 20 = 66.
    okCancelHelp(d, height - 20, "&Import");
    return d;
}

// The registrations stand below the tables they read because objects in one source file are
// initialized in order; moved above them, they could read a table before it is filled.
const WindowDefRegistration kChart(kBrowseChartModule,
                                   maintenanceListWindow({"Chart of Accounts", 440, 247, "~BrowseGLChartOfAccounts",
                                                          "By Account Number", kChartColumns}));
const WindowDefRegistration kAccount(kUpdateAccountModule,
                                     recordFormWindow({"General Ledger Account", 284, "~UpdateGLAccount", kAccountLines}));
// The two columns take 28 + 124 = 152 of the window's 208.
const WindowDefRegistration kDepartments(kBrowseDepartmentsModule,
                                         maintenanceListWindow({"Departments", 208, 188, "~BrowseDepartments",
                                                                "By Code", kDepartmentColumns}));
const WindowDefRegistration kDepartment(kUpdateDepartmentModule,
                                        recordFormWindow({"Department", 240, "~UpdateDepartment", kDepartmentLines}));
const WindowDefRegistration kImport(kChartImportModule, chartImportWindow());

} // namespace

} // namespace tevo::tevoledg
