// Every item of the main menu, chosen by its captions as a user chooses it
// in the program started on a fresh data set with every ledger switched on:
// the window of the procedure the item names opens on a thread of its own
// (a report's range window, whose Continue runs that report over the empty
// books and says so under the report's own name; or the procedure's first
// message), and closes again, leaving no thread behind. What each item must
// open is written here from the menu's description, not read from the
// program's menu table.
#include "shell_fixture.h"

#include <set>
#include <string>

namespace tevo::testing {
namespace {

// The kind decides how a row's `window` and `caption` are read, what is waited for and how the
// procedure is ended. A new kind needs a branch of its own in the test below: what is neither Box
// nor ReportRange falls through to the Cancel or Close ending.
enum class Opens {
    // Also the kind for a range window that is to be left without running anything:
    // CreateAPGLInterfaceFile opens APGLPostingRange, and the walk cancels it rather than
    // continuing.
    Window,        // the window `window` (its procedure), captioned `caption`; closed by Cancel or Close
    // Several reports can share one range window, so finding the window open does not tell which
    // report was started. The title of the message that follows Continue does.
    ReportRange,   // the report's range window `window`; Continue runs the report
    // For a procedure that asks or tells before it has a window to look up. The text also settles
    // the answer: one that ends in a question mark gets No, another gets Ok.
    Box,           // a message box of the procedure: text `window`, caption `caption`
};

// One row holds one menu item and what must come of choosing it. The fields are plain C strings,
// so two of them cannot be joined with + until one has been made a std::string.
struct MenuItemCase {
    // The captions from the menu bar down to the item, parted by | and written with their & marks.
    // The path is also the trace text that names the row when a check fails.
    const char *path;
    // Read by the test for ReportRange rows, where it makes the end of the message title:
    // DetailAPAgedReport gives "No Records - DetailAPAgedReport". For the other kinds it just
    // records which procedure the item stands for.
    const char *procedure;
    // The name the open window is looked up by, which need not be the item's procedure:
    // VendorCodeList opens VendorRange. In a Box row this is the full text of the message instead.
    const char *window;
    // Compared whole with the window's title text, so dots and spacing count, as in "About Tevo
    // Accounts...". In a Box row it is the title of the message box, given together with the text
    // to pick out the box.
    const char *caption;
    Opens opens;
};

// There are 108 rows: 3 of kind Box, 18 of kind ReportRange and 87 of kind Window. Where the
// caption is just the procedure's name, as for BrowseJournals, it is the title a placeholder
// window carries, so the row's caption has to change when the procedure gets a window with another
// title. The walk follows this table alone, so an item added to the menu is not covered until it
// has a row here. The &File items have no rows; Exit is chosen at the end of the test.
const MenuItemCase kMenuItems[] = {
    {"&GL|&Journal Entries", "BrowseJournals", "BrowseJournals", "BrowseJournals", Opens::Window},
    {"&GL|Chart of &Accounts", "BrowseGLChartOfAccounts",
     "BrowseGLChartOfAccounts", "Chart of Accounts", Opens::Window},
    {"&GL|Account &Balances", "BrowseGLAccountBalances",
     "BrowseGLAccountBalances", "BrowseGLAccountBalances", Opens::Window},
    {"&GL|General Ledger &Groups", "BrowseGLGroups", "BrowseGLGroups", "BrowseGLGroups", Opens::Window},
    {"&GL|General Ledger &SubGroups", "BrowseGLSubGroups",
     "BrowseGLSubGroups", "BrowseGLSubGroups", Opens::Window},
    {"&GL|General Ledger Cla&sses", "BrowseGLClass", "BrowseGLClass", "BrowseGLClass", Opens::Window},
    {"&GL|&Departments", "BrowseDepartments", "BrowseDepartments", "Departments", Opens::Window},
    {"&GL|&Posting Batch Details", "BrowsePostings", "BrowsePostings", "BrowsePostings", Opens::Window},
    {"&GL|&Reports|&Trial Balance", "TrialBalance", "TrialBalance", "TrialBalance", Opens::Window},
    {"&GL|&Reports|&Departmental Trial Balance", "DepartmentTrialBalance",
     "DepartmentTrialBalance", "DepartmentTrialBalance", Opens::Window},
    {"&GL|&Reports|&Group Trial Balance", "GroupTrialBalance",
     "GroupTrialBalance", "GroupTrialBalance", Opens::Window},
    {"&GL|&Reports|&Sub-Group Summary Trial Balance", "SubGroupSummary",
     "SubGroupSummary", "SubGroupSummary", Opens::Window},
    {"&GL|&Reports|G&roup Summary Trial Balance", "GroupSummary", "GroupSummary", "GroupSummary", Opens::Window},
    {"&GL|&Reports|Detailed &Profit and Loss By Group and Sub-Group", "DetailedProfitAndLossByGroupSubGroup",
     "DetailedProfitAndLossByGroupSubGroup", "DetailedProfitAndLossByGroupSubGroup", Opens::Window},
    {"&GL|&Reports|Detailed Profit and &Loss By Group and Class", "DetailedProfitAndLossByGroupClass",
     "DetailedProfitAndLossByGroupClass", "DetailedProfitAndLossByGroupClass", Opens::Window},
    {"&GL|&Reports|Profit and Loss &By Group and Class", "DetailedProfitAndLossByGroup",
     "DetailedProfitAndLossByGroup", "DetailedProfitAndLossByGroup", Opens::Window},
    {"&GL|&Reports|Profit and Loss B&y Class", "ProfitAndLossByClass",
     "ProfitAndLossByClass", "ProfitAndLossByClass", Opens::Window},
    {"&GL|&Reports|Profit &and Loss", "ProfitAndLoss", "ProfitAndLoss", "ProfitAndLoss", Opens::Window},
    {"&GL|&Reports|Balance S&heet", "BalanceSheet", "BalanceSheet", "BalanceSheet", Opens::Window},
    {"&GL|&Reports|&Transaction Report", "GLTransactionReport",
     "GLTransactionReport", "GLTransactionReport", Opens::Window},
    {"&GL|&Reports|L&edger Sheets", "GLLedgerSheets", "GLLedgerSheets", "GLLedgerSheets", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Account &Variance Report", "AccountVarianceReport",
     "AccountVarianceReport", "AccountVarianceReport", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|&Group Budget Report", "GroupBudgetReport",
     "GroupBudgetReport", "GroupBudgetReport", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Group &Sub-Group Budget Summary", "GroupSubGroupBudgetSummary",
     "GroupSubGroupBudgetSummary", "GroupSubGroupBudgetSummary", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Group Budget S&ummary", "GroupBudgetSummary",
     "GroupBudgetSummary", "GroupBudgetSummary", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Cla&ss Budget Report", "ClassBudgetReport",
     "ClassBudgetReport", "ClassBudgetReport", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Class Group S&ubgroup Budget Summary", "ClassGroupSubGroupBudgetSummary",
     "ClassGroupSubGroupBudgetSummary", "ClassGroupSubGroupBudgetSummary", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Class Group Budget Su&mmary", "ClassGroupBudgetSummary",
     "ClassGroupBudgetSummary", "ClassGroupBudgetSummary", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|Class &Budget Summary", "ClassBudgetSummary",
     "ClassBudgetSummary", "ClassBudgetSummary", Opens::Window},
    {"&GL|&Reports|Budget and &Variance|&Departmental Budget Report", "DepartmentBudgetReport",
     "DepartmentBudgetReport", "DepartmentBudgetReport", Opens::Window},
    {"&Receivables|Customer &Invoices && Credit Notes", "BrowseSalesInvoices",
     "BrowseSalesInvoices", "BrowseSalesInvoices", Opens::Window},
    {"&Receivables|Customer &Payments", "BrowseCustomerPayments",
     "BrowseCustomerPayments", "BrowseCustomerPayments", Opens::Window},
    {"&Receivables|&Customers", "BrowseCustomers", "BrowseCustomers", "Customers", Opens::Window},
    {"&Receivables|Sales &Persons", "BrowseSalesPerson", "BrowseSalesPerson", "Sales Persons", Opens::Window},
    {"&Receivables|Sales &Areas", "BrowseAreas", "BrowseAreas", "BrowseAreas", Opens::Window},
    {"&Receivables|Customer &Types and SubTypes", "BrowseTypes", "BrowseTypes", "Customer Types", Opens::Window},
    {"&Receivables|&Reports|&Detail Aged AR Report", "DetailARAgedReport",
     "DetailARAgedReport", "DetailARAgedReport", Opens::Window},
    {"&Receivables|&Reports|&Summary Aged AR Report", "SummaryARAgedReport",
     "SummaryARAgedReport", "SummaryARAgedReport", Opens::Window},
    {"&Receivables|&Reports|&Customer Statements", "CustomerStatements",
     "CustomerStatements", "CustomerStatements", Opens::Window},
    {"&Receivables|&Reports|Sales &Invoice Transaction Log", "SalesInvoiceTransactionLog",
     "SalesInvoiceTransactionLog", "SalesInvoiceTransactionLog", Opens::Window},
    {"&Receivables|&Reports|Sales &Payment Transaction Log", "SalesPaymentTransactionLog",
     "SalesPaymentTransactionLog", "SalesPaymentTransactionLog", Opens::Window},
    {"&Receivables|&Reports|Sales Pa&yment Deposit Slip", "SalesPaymentDepositSlip",
     "SalesPaymentDepositSlip", "SalesPaymentDepositSlip", Opens::Window},
    {"&Receivables|&Reports|Sales &Due Date Report", "SalesDueDateReport",
     "SalesDueDateReport", "SalesDueDateReport", Opens::Window},
    {"&Receivables|&Reports|Sales D&ue Date Summary Report", "SalesDueDateSummaryReport",
     "SalesDueDateSummaryReport", "SalesDueDateSummaryReport", Opens::Window},
    {"&Receivables|&Reports|Customer Code &List", "CustomerCodeList",
     "CustomerCodeList", "CustomerCodeList", Opens::Window},
    {"&Receivables|&Reports|Customer Details &Report", "CustomerDetailsReport",
     "CustomerDetailsReport", "CustomerDetailsReport", Opens::Window},
    {"&Receivables|&Reports|Customer Period &Turnover by Area ", "CustomerAreaTurnoverReport",
     "CustomerAreaTurnoverReport", "CustomerAreaTurnoverReport", Opens::Window},
    {"&Receivables|&Reports|&YTD Turnover By Area", "CustomerYTDByArea",
     "CustomerYTDByArea", "CustomerYTDByArea", Opens::Window},
    {"&Receivables|&Reports|YTD Turnover &By Type", "CustomerYTDByType",
     "CustomerYTDByType", "CustomerYTDByType", Opens::Window},
    {"&Receivables|&Reports|YTD Turnover By Sales&person", "CustomerYTDBySalesperson",
     "CustomerYTDBySalesperson", "CustomerYTDBySalesperson", Opens::Window},
    {"&Receivables|&GL Interface|&Create GL Interface File", "CreateARGLInterfaceFile",
     "CreateARGLInterfaceFile", "CreateARGLInterfaceFile", Opens::Window},
    {"&Receivables|&GL Interface|&Post to GL Accounts", "PostARGLInterfaceFile",
     "PostARGLInterfaceFile", "PostARGLInterfaceFile", Opens::Window},
    {"&Receivables|&GL Interface|&GL Detail Posting Report", "ARGLPostingDetailReport",
     "ARGLPostingDetailReport", "ARGLPostingDetailReport", Opens::Window},
    {"&Receivables|&GL Interface|GL &Summary Posting Report", "ARGLPostingSummaryReport",
     "ARGLPostingSummaryReport", "ARGLPostingSummaryReport", Opens::Window},
    {"&Payables|&1. Vendor Invoices and Credit Notes", "BrowsePurchaseInvoices",
     "BrowsePurchaseInvoices", "Vendor Invoices and Credit Notes", Opens::Window},
    {"&Payables|&2. Payments to Vendors", "BrowseVendorPayments",
     "BrowseVendorPayments", "Payments to Vendors", Opens::Window},
    {"&Payables|&Vendors", "BrowseVendors", "BrowseVendors", "Vendors", Opens::Window},
    {"&Payables|&Reports|&Detailed Aged AP Reports", "DetailAPAgedReport",
     "StatementDateAndVendorRange", "Input Date And Vendor Range", Opens::ReportRange},
    {"&Payables|&Reports|&Summary Aged AP Report", "SummaryAPAgedReport",
     "StatementDateAndVendorRange", "Input Date And Vendor Range", Opens::ReportRange},
    {"&Payables|&Reports|&Vendor Statements", "VendorStatements",
     "StatementDateAndVendorRange", "Input Date And Vendor Range", Opens::ReportRange},
    {"&Payables|&Reports|&Purchase Invoice Transaction Log", "PurchaseInvoiceTransactionLog",
     "PurchaseTransactionRange", "Transaction Range", Opens::ReportRange},
    {"&Payables|&Reports|Purchase Payment &Transaction Log", "PurchasePaymentTransactionLog",
     "PurchaseTransactionRange", "Transaction Range", Opens::ReportRange},
    {"&Payables|&Reports|Payables Payment &List", "PayablesPaymentDepositSlip",
     "PayablesDepositRange", "Payables Range", Opens::ReportRange},
    {"&Payables|&Reports|Payables &Due Date Report", "PayablesDueDateReport",
     "PurchaseTransactionRange", "Transaction Range", Opens::ReportRange},
    {"&Payables|&Reports|Payables Due Date &Summary Report", "PayablesDueDateSummaryReport",
     "PurchaseTransactionRange", "Transaction Range", Opens::ReportRange},
    {"&Payables|&Reports|Vendor &Code List", "VendorCodeList", "VendorRange", "Vendor Range", Opens::ReportRange},
    {"&Payables|&Reports|V&endor Details Report", "VendorDetailsReport",
     "VendorRange", "Vendor Range", Opens::ReportRange},
    {"&Payables|&GL Interface|&Create GL Interface File", "CreateAPGLInterfaceFile",
     "APGLPostingRange", "AP to GL Period Range", Opens::Window},
    {"&Payables|&GL Interface|&Post GL Interface File", "PostAPGLInterfaceFile",
     "Update General Ledger?", "AP Posting", Opens::Box},
    {"&Payables|&GL Interface|GL &Detail Posting Report", "APGLPostingDetailReport",
     "There are no records available to process.", "No Records - APGLPostingDetailReport", Opens::Box},
    {"&Payables|&GL Interface|GL &Summary Posting Report", "APGLPostingSummaryReport",
     "There are no records available to process.", "No Records - APGLPostingSummaryReport", Opens::Box},
    {"Check&Book|&Check Book Payments", "BrowseCheckBookPayments",
     "BrowseCheckBookPayments", "BrowseCheckBookPayments", Opens::Window},
    {"Check&Book|Check Book &Receipts", "BrowseCheckBookReceipts",
     "BrowseCheckBookReceipts", "BrowseCheckBookReceipts", Opens::Window},
    {"Check&Book|&Bank Account Detail and Reconciliation", "BrowseBankAccounts",
     "BrowseBankAccounts", "BrowseBankAccounts", Opens::Window},
    {"Check&Book|Process &Tax Transactions", "ProcessPeriodTax",
     "ProcessPeriodTax", "ProcessPeriodTax", Opens::Window},
    {"Check&Book|Print Tax Period &Report", "PrintPeriodTax", "PrintPeriodTax", "PrintPeriodTax", Opens::Window},
    {"Check&Book|&Reports|Check Book &Payments", "CheckBookPaymentTransactionLog",
     "CheckBookPaymentTransactionLog", "CheckBookPaymentTransactionLog", Opens::Window},
    {"Check&Book|&Reports|Check Book &Receipts", "CheckBookReceiptTransactionLog",
     "CheckBookReceiptTransactionLog", "CheckBookReceiptTransactionLog", Opens::Window},
    {"Check&Book|&Reports|&All Bank Transactions", "BankAllTransactionReport",
     "BankAllTransactionReport", "BankAllTransactionReport", Opens::Window},
    {"Check&Book|&Reports|&Unreconciled Bank Transactions", "BankUnreconciledTransactionReport",
     "BankUnreconciledTransactionReport", "BankUnreconciledTransactionReport", Opens::Window},
    {"Check&Book|&Reports|Reconciled &Transactions", "BankReconciledTransactionReport",
     "BankReconciledTransactionReport", "BankReconciledTransactionReport", Opens::Window},
    {"Check&Book|&Reports|&Bank Sheet Report", "BankSheetReport",
     "BankSheetReport", "BankSheetReport", Opens::Window},
    {"Check&Book|&GL Interface|&Create GL Interface File", "CreateCBGLInterfaceFile",
     "CreateCBGLInterfaceFile", "CreateCBGLInterfaceFile", Opens::Window},
    {"Check&Book|&GL Interface|&Post GL Interface File", "PostCBGLInterfaceFile",
     "PostCBGLInterfaceFile", "PostCBGLInterfaceFile", Opens::Window},
    {"Check&Book|&GL Interface|GL &Detail Posting Report", "CBGLPostingDetailReport",
     "CBGLPostingDetailReport", "CBGLPostingDetailReport", Opens::Window},
    {"Check&Book|&GL Interface|GL &Summary Posting Report", "CBGLPostingSummaryReport",
     "CBGLPostingSummaryReport", "CBGLPostingSummaryReport", Opens::Window},
    {"&Jobs|&Jobs", "BrowseJobs", "BrowseJobs", "Jobs", Opens::Window},
    {"&Jobs|Job &Types", "BrowseJobType", "BrowseJobType", "Job Types", Opens::Window},
    {"&Jobs|Job &Analysis Codes", "BrowseJobAnalysis", "BrowseJobAnalysis", "Job Analysis Codes", Opens::Window},
    {"&Jobs|&Reports|&Job List", "JobListReport", "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|Job &List By Customer", "CustomerJobReport", "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|Job &Cards", "JobCardReport", "JobCardRange", "Job Card Range", Opens::ReportRange},
    {"&Jobs|&Reports|Customer Job &Profitability", "CustomerJobProfit",
     "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|&Salesperson Job Profitability", "SalespersonJobProfit",
     "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|Job &Type Profitability", "TypeJobProfit", "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|Jobs Over &Budget", "JobsOverBudget", "JobRange", "Job Range", Opens::ReportRange},
    {"&Jobs|&Reports|Job &Recovery Report", "JobRecoveryReport", "JobRange", "Job Range", Opens::ReportRange},
    {"&Setup|&Financial Periods", "FinancialPeriods", "FinancialPeriods", "Financial Periods", Opens::Window},
    {"&Setup|&System Setup", "SystemSetup", "SystemSetup", "System Setup", Opens::Window},
    {"&Setup|&Import GL Chart Of Accounts from Ascii", "COAImport",
     "COAImport", "Import GL Chart of Accounts", Opens::Window},
    {"&Setup|Central &Details", "CentralDetails", "CentralDetails", "Central Details Setup", Opens::Window},
    {"&Setup|&Bank Accounts", "MaintainBankAccounts", "MaintainBankAccounts", "Bank Accounts", Opens::Window},
    {"&Setup|&Payment Terms", "MaintainPaymentTerms", "MaintainPaymentTerms", "Payment Terms", Opens::Window},
    {"&Setup|&Tax Rate Tables", "BrowseTaxRates", "BrowseTaxRates", "Tax Rate Tables", Opens::Window},
    {"&Setup|&Customer Fields", "CustomerFields", "CustomerFields", "CustomerFields", Opens::Window},
    {"&Setup|&Vendor Fields", "VendorFields", "VendorFields", "Vendor Fields", Opens::Window},
    {"&Setup|&Address Fields", "AddressFields", "AddressFields", "Address Fields", Opens::Window},
    {"&Help|About Tevo Accounts ...", "AboutBox", "AboutBox", "About Tevo Accounts...", Opens::Window},

};

using MenuItems = ShellFixture;

// All rows run in one session of the program, one after the other, so each must leave things as it
// found them: no thread still running and the books still empty. That is why windows are cancelled
// or closed and the posting question is answered No. A row that left records behind could spoil
// the "no records" messages expected further down the table.
TEST_F(MenuItems, EveryItemOpensTheProcedureItNamesOnAThreadOfItsOwn)
{
    // The three ones switch on the general ledger, receivables and job costing. They must be
    // stored before the program starts, because the frame takes its menus from this record; with a
    // flag of zero the paths under &GL, &Receivables or &Jobs would not be there to choose.
    storeSettings(1, 1, 1);
    Window &frame = startProgram();
    // Thread numbers seen so far. Starting with the frame's own makes a procedure that runs on the
    // frame's thread fail the same check as one that shares a thread number with an earlier row.
    std::set<int> threads{frame.thread()};
    // Taken once the frame is up and before any item is chosen, so the checks in the loop are
    // relative to it: idle + 1 while a procedure runs, idle again when it has ended.
    const std::size_t idle = sched.liveThreads();
    for (const MenuItemCase &c : kMenuItems) {
        // The rows share the same checks, so without the path in the failure text there would be
        // no telling which item went wrong.
        SCOPED_TRACE(c.path);
        // The hold has to be in place before the item is chosen, since the message comes up as
        // soon as the procedure runs. Held, the box stays open with its thread waiting, which
        // gives the test time to count threads before it answers.
        if (c.opens == Opens::Box)
            script->hold({DialogKind::Message, c.window, c.caption});
        drv.chooseMenu(frame, c.path);
        if (c.opens == Opens::Box) {
            // The box belongs to another thread, so the test waits for it to appear. The count
            // must be exactly one, which holds because every earlier box has been answered by now.
            ASSERT_TRUE(drv.waitUntil([this] { return script->openBoxes() == 1; }));
            EXPECT_EQ(sched.liveThreads(), idle + 1) << "the message waits on the procedure's own thread";
            // "Update General Ledger?" ends in a question mark and gets No, so the posting is
            // declined and the walk goes on with unposted books. "There are no records available
            // to process." ends in a full stop and gets Ok.
            const int answer = std::string(c.window).ends_with('?') ? button::No : button::Ok;
            // The answer is addressed by the same text and title as the hold. It is an ASSERT
            // because a box left unanswered would keep its procedure waiting, and the rows after
            // it would then count one thread too many.
            ASSERT_TRUE(script->answerOpen({DialogKind::Message, c.window, c.caption}, pressed(answer)));
        } else {
            // Must hold before the window is fetched by name on the next line. The name is enough
            // to find the right one because the row before has ended: three reports in a row open
            // StatementDateAndVendorRange, and one left open would be mistaken for the next.
            ASSERT_TRUE(drv.isOpen(c.window));
            Window &w = drv.window(c.window);
            EXPECT_EQ(w.prop(0, Prop::Text).text(), c.caption);
            // insert gives false in `second` when the number is already in the set. The set keeps
            // the numbers of procedures that have ended, so a number used again for a later row
            // fails here too.
            EXPECT_TRUE(threads.insert(w.thread()).second) << "a thread of its own";
            // Exactly one more thread than at rest: the item started its procedure once, and the
            // window's procedure has not started a further thread by the time it is open.
            EXPECT_EQ(sched.liveThreads(), idle + 1);
            if (c.opens == Opens::ReportRange) {
                // Set up before Continue is pressed, because the report gives its message while it
                // runs and the answer must be ready by then. The title carries the report's name,
                // and this tells apart the seven reports that share JobRange: the row for
                // JobsOverBudget expects "No Records - JobsOverBudget".
                script->expectMessage("There are no records available to process.", button::Ok,
                                      std::string("No Records - ") + c.procedure);
                // The range is left as the window offers it. With no records in the books the
                // report ends at its message, so there is no preview to close afterwards.
                drv.press(w, "?Continue");
            } else {
                // feq gives the control's number, and zero is taken to mean that the window has no
                // such control. Cancel is preferred where there is one, so that a form is left
                // without saving; other windows, such as the placeholders, are left by Close.
                drv.press(w, w.feq("?Cancel") ? "?Cancel" : "?Close");
            }
        }
        // Common to all three kinds, and for a report range it covers the report as well as its
        // window. The procedure ends on its own thread some time after the button is pressed,
        // hence the wait; going on at once could let the next row count this thread as its own.
        EXPECT_TRUE(drv.waitUntil([&] { return sched.liveThreads() == idle; })) << "the procedure ended";
    }
    // The frame's thread plus one for each row that opened a window. Box rows are left out because
    // no window was there to read a thread number from. With 108 rows, 3 of them boxes, the set
    // must hold 1 + 105 = 106 numbers.
    EXPECT_EQ(threads.size(), 1u + std::count_if(std::begin(kMenuItems), std::end(kMenuItems),
                                                   [](const MenuItemCase &c) { return c.opens != Opens::Box; }));
    drv.chooseMenu(frame, "&File|E&xit");
    // The wait is for zero and not for idle: the frame's own thread, which idle counted, must end
    // as well. The program is thus fully down before the test returns.
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

} // namespace
} // namespace tevo::testing
