// The main menu's table: its menus, items and their texts, the procedure
// each starts and the library it belongs to, help keywords and status texts,
// and the procedure table the menu looks names up in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "payables/apgl_processes.h"
#include "payables/apgl_reports.h"
#include "runtime/windows/control.h"
#include "runtime/windows/menu.h"
#include "shell/main_menu_table.h"
#include "shell/procedures.h"
#include "tests/shell/built_procedures.h"

namespace tevo::shell {
namespace {

// Checks the flat row table of the main menu from several sides: the top-level order, totals of
// its items, sample rows field by field, and the nested control tree made from the same rows. The
// last test then looks up each procedure name found in the rows in the procedure table. The tests
// share no state and can run in any order. The expected counts and positions are written out by
// hand, so a row added, moved or removed means changing them together.
TEST(MainMenuTable, TenMenusOnTheBarInOrder)
{
    // Collected in table order and compared as a whole, so a moved menu fails just as a missing
    // one does.
    std::vector<std::string> bar;
    for (const MenuRow &r : mainMenuRows())
        if (r.level == 0) {
            EXPECT_EQ(r.kind, MenuRowKind::Menu);
            bar.emplace_back(r.text);
        }
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&GL", "&Receivables", "&Payables", "Check&Book",
                                             "&Jobs", "&Setup", "&Window", "&Help"}));
    EXPECT_EQ(findMenuRow("?WINDOWMENU")->msg, "Create and Arrange windows");
    EXPECT_EQ(findMenuRow("?HELPMENU")->msg, "Windows Help");
}

TEST(MainMenuTable, ItemsStartEachProcedureOnceOrCarryOutAStandardAction)
{
    // Procedure rows and standard-action rows are counted in separate passes, so neither total can
    // hide a change in the other.
    int procedures = 0, standard = 0;
    std::set<std::string> names;
    std::map<std::string, int> perLibrary;
    for (const MenuRow *r : procedureRows()) {
        // The insert reports false for a name already seen. This runs before the About row is
        // skipped, so its procedure must be unique too.
        EXPECT_TRUE(names.insert(std::string(r->procedure)).second) << r->procedure;
        // The About row stays out of both counts: AboutBox belongs to tevoutil, yet is not among
        // the 6 expected there.
        if (r->label == kAboutItem)
            continue;
        ++procedures;
        ++perLibrary[std::string(r->library)];
    }
    for (const MenuRow &r : mainMenuRows())
        if (r.kind == MenuRowKind::Item && r.action != stdaction::None) {
            ++standard;
            // A standard action must carry a status text, while rows that start a procedure may
            // leave it empty.
            EXPECT_FALSE(r.msg.empty()) << r.text;
        }
    EXPECT_EQ(procedures, 107);
    EXPECT_EQ(standard, 11);
    // The library counts add up to the total above: 13 + 11 + 31 + 18 + 25 + 3 + 6 = 107. A new
    // item changes both.
    EXPECT_EQ(perLibrary, (std::map<std::string, int>{{"tevobank", 13}, {"tevojobs", 11}, {"tevoledg", 31},
                                                       {"tevopays", 18}, {"tevorecv", 25}, {"tevotaxs", 3},
                                                       {"tevoutil", 6}}));
}

TEST(MainMenuTable, ItemsAsWrittenWithTheirProceduresAndHelp)
{
    struct Case {
        const char *label, *text, *procedure, *library, *help, *msg;
    };
    // Texts are matched exactly, including the trailing blank after "by Area" and the doubled
    // ampersand. An empty string here is a requirement as well: the row's field must be empty.
    const Case cases[] = {
        {"?BrowseJournals", "&Journal Entries", "BrowseJournals", "tevoledg", "BrowseJournals", ""},
        {"?DetailedProfitAndLossByGroup", "Profit and Loss &By Group and Class", "DetailedProfitAndLossByGroup",
         "tevoledg", "", ""},
        {"?BrowseSalesInvoices", "Customer &Invoices && Credit Notes", "BrowseSalesInvoices", "tevorecv",
         "BrowseSalesInvoices", ""},
        {"?CustomerAreaTurnoverReport", "Customer Period &Turnover by Area ", "CustomerAreaTurnoverReport",
         "tevorecv", "", ""},
        {"?PostARGLInterfaceFile", "&Post to GL Accounts", "PostARGLInterfaceFile", "tevorecv",
         "PostARGLInterfaceFile", ""},
        {"?PayablesPaymentDepositSlip", "Payables Payment &List", "PayablesPaymentDepositSlip", "tevopays", "", ""},
        {"?PostAPGLInterfaceFile", "&Post GL Interface File", "PostAPGLInterfaceFile", "tevopays", "", ""},
        {"?BrowsePurchaseInvoices", "&1. Vendor Invoices and Credit Notes", "BrowsePurchaseInvoices", "tevopays",
         "BrowsePurchaseInvoices", ""},
        {"?ProcessPeriodTax", "Process &Tax Transactions", "ProcessPeriodTax", "tevotaxs", "ProcessPeriodTax", ""},
        {"?CBGLPostingSummaryReport", "GL &Summary Posting Report", "CBGLPostingSummaryReport", "tevobank", "", ""},
        {"?JobRecoveryReport", "Job &Recovery Report", "JobRecoveryReport", "tevojobs", "", ""},
        {"?COAImport", "&Import GL Chart Of Accounts from Ascii", "COAImport", "tevoledg", "COAImport", ""},
        {"?About", "About Tevo Accounts ...", "AboutBox", "tevoutil", "AboutTevo", ""},
        {"?PrintSetup", "P&rint Setup...", "", "", "", "Setup Printer"},
        {"?Cut", "Cu&t", "", "", "", "Remove item to Windows Clipboard"},
        {"?Arrange", "&Arrange Icons", "", "", "", "Align all window icons"},
    };
    for (const Case &c : cases) {
        const MenuRow *r = findMenuRow(c.label);
        // An unknown label ends the test here, before the null row is read.
        ASSERT_NE(r, nullptr) << c.label;
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->procedure, c.procedure);
        EXPECT_EQ(r->library, c.library);
        EXPECT_EQ(r->help, c.help) << c.label;
        EXPECT_EQ(r->msg, c.msg);
    }
    EXPECT_EQ(menuCaption(findMenuRow("?BrowseSalesInvoices")->text), "Customer Invoices & Credit Notes");
    EXPECT_EQ(accessKey(findMenuRow("?BrowseSalesInvoices")->text), 'I');
}

TEST(MainMenuTable, TheMenuBarHoldsEveryRowUnderItsMenu)
{
    const std::vector<ControlDef> bar = mainMenuBar();
    // The sizes are asserted before indexing, since a shorter vector would be read past its end.
    ASSERT_EQ(bar.size(), 10u);
    const ControlDef &gl = bar[2];
    EXPECT_EQ(gl.feq, "?GENERALLEDGER");
    ASSERT_EQ(gl.children.size(), 12u);
    const ControlDef &reports = gl.children[9];
    EXPECT_EQ(reports.feq, "?GENERALLEDGERREPORTS");
    // Separators take up a place among the children, so adding one shifts the positions used here.
    const ControlDef &budget = reports.children[15];
    EXPECT_EQ(budget.text, "Budget and &Variance");
    EXPECT_EQ(budget.children.size(), 9u);
    EXPECT_EQ(budget.children.back().feq, "?DepartmentBudgetReport");
    EXPECT_TRUE(gl.children[1].flags & attr::Separator);
    EXPECT_EQ(gl.children.back().feq, "?BrowsePostings");
    EXPECT_EQ(bar[0].children[2].stdAction, stdaction::Exit);
}

TEST(ProcedureTable, EveryMenuProcedureIsThereOnceAndTheNeighbouringLedgersAreBuilt)
{
    std::set<std::string> names;
    for (const ProcedureEntry &e : procedureTable())
        EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name;
    for (const MenuRow *r : procedureRows()) {
        const ProcedureEntry *e = findProcedure(r->procedure);
        ASSERT_NE(e, nullptr) << r->procedure;
        // Every procedure of these four libraries must have a function behind its entry.
        const bool outside = r->library == "tevoledg" || r->library == "tevorecv" || r->library == "tevobank"
                             || r->library == "tevotaxs";
        // Those of tevoutil are built, and of payables the ledger transfer;
        // the rest of payables and job costing are still to come.
        const bool built = outside || r->library == "tevoutil" || testing::builtLedgerProcedure(r->procedure);
        // Checked in both directions: an entry not counted as built must have a null function.
        // Giving a tevopays or tevojobs procedure its function therefore also needs
        // builtLedgerProcedure to answer true for it.
        EXPECT_EQ(e->function != nullptr, built) << r->procedure;
    }
    // The loop sees only whether a function is set; these lines make sure each name leads to its
    // own function and not another's.
    EXPECT_EQ(findProcedure("CreateAPGLInterfaceFile")->function, &CreateAPGLInterfaceFile);
    EXPECT_EQ(findProcedure("PostAPGLInterfaceFile")->function, &PostAPGLInterfaceFile);
    EXPECT_EQ(findProcedure("APGLPostingDetailReport")->function, &APGLPostingDetailReport);
    EXPECT_EQ(findProcedure("APGLPostingSummaryReport")->function, &APGLPostingSummaryReport);
    ASSERT_NE(findProcedure("SetCurrentPeriods"), nullptr);
    EXPECT_NE(findProcedure("SetCurrentPeriods")->function, nullptr);
    // Names are unique on both sides and each menu name was found, so exactly one entry is not
    // started from the menu.
    EXPECT_EQ(procedureTable().size(), procedureRows().size() + 1);
}

} // namespace
} // namespace tevo::shell
