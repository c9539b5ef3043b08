// The rows of the main frame's menu bar, and the menu controls built from
// them.
#include "shell/main_menu_table.h"

#include <array>
#include <string>

#include "runtime/values/strfuncs.h"

namespace tevo::shell {

namespace {

using K = MenuRowKind;

// Holds the frame's menu bar as one flat table of rows, whose level numbers give the nesting, and
// answers lookups from it. Small builder functions fill the rows, controlsFrom turns them into a
// tree of controls for mainMenuBar, and findMenuRow leads from a control's label back to its row.
// Both directions take the label from labelOf, so the label given to a control is the one that
// finds its row again. The table is constant and the functions share no other state, so they can
// be called in any order.
constexpr MenuRow menu(int level, std::string_view label, std::string_view text, std::string_view msg = {})
{
    return {.level = level, .kind = K::Menu, .label = label, .text = text, .msg = msg};
}

// Carries neither label nor procedure, so labelOf answers an empty string for it and findMenuRow
// passes it over.
constexpr MenuRow separator(int level) { return {.level = level, .kind = K::Separator}; }

// An item that starts a procedure; its label is "?" + the procedure's name.
constexpr MenuRow starts(int level, std::string_view text, std::string_view procedure, std::string_view library)
{
    // The label is left out on purpose: an empty one is what makes labelOf build it from the
    // procedure's name.
    return {.level = level, .text = text, .procedure = procedure, .library = library};
}

// The same, carrying the procedure's name as its help keyword.
constexpr MenuRow startsWithHelp(int level, std::string_view text, std::string_view procedure,
                                 std::string_view library)
{
    // The name serves twice, so renaming a procedure here also changes its help keyword. The
    // AboutBox row, whose keyword is AboutTevo, is therefore written out in full at the end of the
    // table.
    return {.level = level, .text = text, .procedure = procedure, .library = library, .help = procedure};
}

// Names an action and no procedure. The empty procedure is what makes MainFrame::TakeAccepted hand
// the choice to the window manager instead of starting a thread, and what keeps the row out of
// procedureRows.
constexpr MenuRow standard(int level, std::string_view label, std::string_view text, int action,
                           std::string_view msg)
{
    return {.level = level, .label = label, .text = text, .msg = msg, .action = action};
}

// The spellings match the names in the library table of libraries.cpp, but nothing here compares
// the two, so a renamed library has to be changed in both places.
constexpr std::string_view kLedg = "tevoledg", kRecv = "tevorecv", kPays = "tevopays", kBank = "tevobank",
                           kTaxs = "tevotaxs", kJobs = "tevojobs", kUtil = "tevoutil";

// Row order matters: a menu's rows follow it directly, one level deeper, and the menu ends at the
// first row whose level is not deeper than its own. Only a Menu row opens a level; a deeper row
// placed after a plain item would become that item's sibling. In the texts "&" marks the access
// key and "&&" shows a single ampersand. Labels, given or built from a procedure's name, need to
// be unique, since findMenuRow stops at the first match.
constexpr auto kRows = std::to_array<MenuRow>({
    menu(0, "?FILEMENU", "&File"),
    standard(1, "?PrintSetup", "P&rint Setup...", stdaction::PrintSetup, "Setup Printer"),
    separator(1),
    standard(1, kExitItem, "E&xit", stdaction::Exit, "Exit this application"),

    menu(0, "?EDITMENU", "&Edit"),
    standard(1, "?Cut", "Cu&t", stdaction::Cut, "Remove item to Windows Clipboard"),
    standard(1, "?Copy", "&Copy", stdaction::Copy, "Copy item to Windows Clipboard"),
    standard(1, "?Paste", "&Paste", stdaction::Paste, "Paste contents of Windows Clipboard"),

    menu(0, kGeneralLedgerMenu, "&GL"),
    startsWithHelp(1, "&Journal Entries", "BrowseJournals", kLedg),
    separator(1),
    startsWithHelp(1, "Chart of &Accounts", "BrowseGLChartOfAccounts", kLedg),
    startsWithHelp(1, "Account &Balances", "BrowseGLAccountBalances", kLedg),
    startsWithHelp(1, "General Ledger &Groups", "BrowseGLGroups", kLedg),
    startsWithHelp(1, "General Ledger &SubGroups", "BrowseGLSubGroups", kLedg),
    startsWithHelp(1, "General Ledger Cla&sses", "BrowseGLClass", kLedg),
    startsWithHelp(1, "&Departments", "BrowseDepartments", kLedg),
    separator(1),
    menu(1, "?GENERALLEDGERREPORTS", "&Reports"),
    starts(2, "&Trial Balance", "TrialBalance", kLedg),
    starts(2, "&Departmental Trial Balance", "DepartmentTrialBalance", kLedg),
    starts(2, "&Group Trial Balance", "GroupTrialBalance", kLedg),
    separator(2),
    starts(2, "&Sub-Group Summary Trial Balance", "SubGroupSummary", kLedg),
    starts(2, "G&roup Summary Trial Balance", "GroupSummary", kLedg),
    separator(2),
    starts(2, "Detailed &Profit and Loss By Group and Sub-Group", "DetailedProfitAndLossByGroupSubGroup", kLedg),
    starts(2, "Detailed Profit and &Loss By Group and Class", "DetailedProfitAndLossByGroupClass", kLedg),
    starts(2, "Profit and Loss &By Group and Class", "DetailedProfitAndLossByGroup", kLedg),
    starts(2, "Profit and Loss B&y Class", "ProfitAndLossByClass", kLedg),
    separator(2),
    starts(2, "Profit &and Loss", "ProfitAndLoss", kLedg),
    starts(2, "Balance S&heet", "BalanceSheet", kLedg),
    separator(2),
    menu(2, "?GLREPORTSBUDGETANDVARIANCE", "Budget and &Variance"),
    starts(3, "Account &Variance Report", "AccountVarianceReport", kLedg),
    starts(3, "&Group Budget Report", "GroupBudgetReport", kLedg),
    starts(3, "Group &Sub-Group Budget Summary", "GroupSubGroupBudgetSummary", kLedg),
    starts(3, "Group Budget S&ummary", "GroupBudgetSummary", kLedg),
    starts(3, "Cla&ss Budget Report", "ClassBudgetReport", kLedg),
    starts(3, "Class Group S&ubgroup Budget Summary", "ClassGroupSubGroupBudgetSummary", kLedg),
    starts(3, "Class Group Budget Su&mmary", "ClassGroupBudgetSummary", kLedg),
    starts(3, "Class &Budget Summary", "ClassBudgetSummary", kLedg),
    starts(3, "&Departmental Budget Report", "DepartmentBudgetReport", kLedg),
    separator(2),
    starts(2, "&Transaction Report", "GLTransactionReport", kLedg),
    separator(2),
    starts(2, "L&edger Sheets", "GLLedgerSheets", kLedg),
    separator(1),
    startsWithHelp(1, "&Posting Batch Details", "BrowsePostings", kLedg),

    menu(0, kReceivablesMenu, "&Receivables"),
    startsWithHelp(1, "Customer &Invoices && Credit Notes", "BrowseSalesInvoices", kRecv),
    startsWithHelp(1, "Customer &Payments", "BrowseCustomerPayments", kRecv),
    separator(1),
    startsWithHelp(1, "&Customers", "BrowseCustomers", kRecv),
    startsWithHelp(1, "Sales &Persons", "BrowseSalesPerson", kRecv),
    startsWithHelp(1, "Sales &Areas", "BrowseAreas", kRecv),
    startsWithHelp(1, "Customer &Types and SubTypes", "BrowseTypes", kRecv),
    separator(1),
    menu(1, "?RECEIVABLESREPORTS", "&Reports"),
    starts(2, "&Detail Aged AR Report", "DetailARAgedReport", kRecv),
    starts(2, "&Summary Aged AR Report", "SummaryARAgedReport", kRecv),
    starts(2, "&Customer Statements", "CustomerStatements", kRecv),
    separator(2),
    starts(2, "Sales &Invoice Transaction Log", "SalesInvoiceTransactionLog", kRecv),
    starts(2, "Sales &Payment Transaction Log", "SalesPaymentTransactionLog", kRecv),
    starts(2, "Sales Pa&yment Deposit Slip", "SalesPaymentDepositSlip", kRecv),
    starts(2, "Sales &Due Date Report", "SalesDueDateReport", kRecv),
    starts(2, "Sales D&ue Date Summary Report", "SalesDueDateSummaryReport", kRecv),
    separator(2),
    starts(2, "Customer Code &List", "CustomerCodeList", kRecv),
    starts(2, "Customer Details &Report", "CustomerDetailsReport", kRecv),
    separator(2),
    starts(2, "Customer Period &Turnover by Area ", "CustomerAreaTurnoverReport", kRecv),
    starts(2, "&YTD Turnover By Area", "CustomerYTDByArea", kRecv),
    starts(2, "YTD Turnover &By Type", "CustomerYTDByType", kRecv),
    starts(2, "YTD Turnover By Sales&person", "CustomerYTDBySalesperson", kRecv),
    menu(1, "?RECEIVABLESGLINTERFACE", "&GL Interface"),
    startsWithHelp(2, "&Create GL Interface File", "CreateARGLInterfaceFile", kRecv),
    startsWithHelp(2, "&Post to GL Accounts", "PostARGLInterfaceFile", kRecv),
    startsWithHelp(2, "&GL Detail Posting Report", "ARGLPostingDetailReport", kRecv),
    startsWithHelp(2, "GL &Summary Posting Report", "ARGLPostingSummaryReport", kRecv),

    menu(0, "?PAYABLES", "&Payables"),
    startsWithHelp(1, "&1. Vendor Invoices and Credit Notes", "BrowsePurchaseInvoices", kPays),
    startsWithHelp(1, "&2. Payments to Vendors", "BrowseVendorPayments", kPays),
    separator(1),
    startsWithHelp(1, "&Vendors", "BrowseVendors", kPays),
    separator(1),
    menu(1, "?PAYABLESREPORTS", "&Reports"),
    starts(2, "&Detailed Aged AP Reports", "DetailAPAgedReport", kPays),
    starts(2, "&Summary Aged AP Report", "SummaryAPAgedReport", kPays),
    starts(2, "&Vendor Statements", "VendorStatements", kPays),
    separator(2),
    starts(2, "&Purchase Invoice Transaction Log", "PurchaseInvoiceTransactionLog", kPays),
    starts(2, "Purchase Payment &Transaction Log", "PurchasePaymentTransactionLog", kPays),
    starts(2, "Payables Payment &List", "PayablesPaymentDepositSlip", kPays),
    starts(2, "Payables &Due Date Report", "PayablesDueDateReport", kPays),
    starts(2, "Payables Due Date &Summary Report", "PayablesDueDateSummaryReport", kPays),
    separator(2),
    starts(2, "Vendor &Code List", "VendorCodeList", kPays),
    starts(2, "V&endor Details Report", "VendorDetailsReport", kPays),
    menu(1, "?PAYABLESGLINTERFACE", "&GL Interface"),
    starts(2, "&Create GL Interface File", "CreateAPGLInterfaceFile", kPays),
    starts(2, "&Post GL Interface File", "PostAPGLInterfaceFile", kPays),
    starts(2, "GL &Detail Posting Report", "APGLPostingDetailReport", kPays),
    starts(2, "GL &Summary Posting Report", "APGLPostingSummaryReport", kPays),

    menu(0, "?CB", "Check&Book"),
    startsWithHelp(1, "&Check Book Payments", "BrowseCheckBookPayments", kBank),
    startsWithHelp(1, "Check Book &Receipts", "BrowseCheckBookReceipts", kBank),
    separator(1),
    startsWithHelp(1, "&Bank Account Detail and Reconciliation", "BrowseBankAccounts", kBank),
    separator(1),
    startsWithHelp(1, "Process &Tax Transactions", "ProcessPeriodTax", kTaxs),
    startsWithHelp(1, "Print Tax Period &Report", "PrintPeriodTax", kTaxs),
    separator(1),
    menu(1, "?CHECKBOOKREPORTS", "&Reports"),
    starts(2, "Check Book &Payments", "CheckBookPaymentTransactionLog", kBank),
    starts(2, "Check Book &Receipts", "CheckBookReceiptTransactionLog", kBank),
    separator(2),
    starts(2, "&All Bank Transactions", "BankAllTransactionReport", kBank),
    starts(2, "&Unreconciled Bank Transactions", "BankUnreconciledTransactionReport", kBank),
    starts(2, "Reconciled &Transactions", "BankReconciledTransactionReport", kBank),
    starts(2, "&Bank Sheet Report", "BankSheetReport", kBank),
    menu(1, "?CBGLINTERFACE", "&GL Interface"),
    starts(2, "&Create GL Interface File", "CreateCBGLInterfaceFile", kBank),
    starts(2, "&Post GL Interface File", "PostCBGLInterfaceFile", kBank),
    starts(2, "GL &Detail Posting Report", "CBGLPostingDetailReport", kBank),
    starts(2, "GL &Summary Posting Report", "CBGLPostingSummaryReport", kBank),

    menu(0, kJobCostingMenu, "&Jobs"),
    startsWithHelp(1, "&Jobs", "BrowseJobs", kJobs),
    startsWithHelp(1, "Job &Types", "BrowseJobType", kJobs),
    startsWithHelp(1, "Job &Analysis Codes", "BrowseJobAnalysis", kJobs),
    separator(1),
    menu(1, "?JOBCOSTINGREPORTS", "&Reports"),
    starts(2, "&Job List", "JobListReport", kJobs),
    starts(2, "Job &List By Customer", "CustomerJobReport", kJobs),
    starts(2, "Job &Cards", "JobCardReport", kJobs),
    separator(2),
    starts(2, "Customer Job &Profitability", "CustomerJobProfit", kJobs),
    starts(2, "&Salesperson Job Profitability", "SalespersonJobProfit", kJobs),
    starts(2, "Job &Type Profitability", "TypeJobProfit", kJobs),
    separator(2),
    starts(2, "Jobs Over &Budget", "JobsOverBudget", kJobs),
    starts(2, "Job &Recovery Report", "JobRecoveryReport", kJobs),

    menu(0, "?MAINTENANCE", "&Setup"),
    startsWithHelp(1, "&Financial Periods", "FinancialPeriods", kUtil),
    startsWithHelp(1, "&System Setup", "SystemSetup", kUtil),
    startsWithHelp(1, "&Import GL Chart Of Accounts from Ascii", "COAImport", kLedg),
    startsWithHelp(1, "Central &Details", "CentralDetails", kUtil),
    startsWithHelp(1, "&Bank Accounts", "MaintainBankAccounts", kUtil),
    startsWithHelp(1, "&Payment Terms", "MaintainPaymentTerms", kUtil),
    startsWithHelp(1, "&Tax Rate Tables", "BrowseTaxRates", kTaxs),
    startsWithHelp(1, "&Customer Fields", "CustomerFields", kRecv),
    startsWithHelp(1, "&Vendor Fields", "VendorFields", kPays),
    startsWithHelp(1, "&Address Fields", "AddressFields", kUtil),

    menu(0, "?WINDOWMENU", "&Window", "Create and Arrange windows"),
    standard(1, "?Tile", "T&ile", stdaction::Tile, "Make all open windows visible"),
    standard(1, "?Cascade", "&Cascade", stdaction::Cascade, "Stack all open windows"),
    standard(1, "?Arrange", "&Arrange Icons", stdaction::ArrangeIcons, "Align all window icons"),

    menu(0, "?HELPMENU", "&Help", "Windows Help"),
    standard(1, "?HelpIndex", "&Contents", stdaction::HelpContents, "View the contents of the help file"),
    standard(1, "?HelpSearch", "&Search for Help On...", stdaction::HelpSearch, "Search for help on a subject"),
    standard(1, "?HelpOnHelp", "&How to Use Help", stdaction::HelpOnHelp, "How to use Windows Help"),
    separator(1),
    {.level = 1, .label = kAboutItem, .text = "About Tevo Accounts ...", .procedure = "AboutBox", .library = kUtil,
     .help = "AboutTevo"},
});

// The one place that decides a row's label. A given label wins over the procedure's name, which
// matters for the About row, as it has both.
std::string labelOf(const MenuRow &r)
{
    if (!r.label.empty())
        return std::string(r.label);
    // For example, the row for BrowseJobs gets the label "?BrowseJobs".
    if (!r.procedure.empty())
        return "?" + std::string(r.procedure);
    // Separators end here; callers must treat the empty label as no label.
    return {};
}

// The rows from `at` with a level deeper than `level`, as controls; `at`
// ends past the last of them.
std::vector<ControlDef> controlsFrom(std::size_t &at, int level)
{
    std::vector<ControlDef> out;
    // The row that ends the loop is not consumed: `at` stays on it for the caller to judge against
    // its own level. For "?FILEMENU", row 0, the nested call starts at row 1, takes rows 1 to 3
    // and stops at row 4, "?EDITMENU", because level 0 is not deeper than 0. The outer loop then
    // goes on from row 4.
    while (at < kRows.size() && kRows[at].level > level) {
        // `at` moves on before any nested call, so that call starts at the menu's first child, and
        // each pass uses up at least one row, which guarantees an end. The reference stays valid
        // meanwhile, because it points into the constant table.
        const MenuRow &r = kRows[at++];
        // A separator becomes an Item too and is told apart by its flag below. Procedure and
        // library are not copied into the control; whoever handles a choice gets them back through
        // findMenuRow with the control's label.
        ControlDef c{.type = r.kind == K::Menu ? ControlType::Menu : ControlType::Item,
                     .feq = labelOf(r),
                     .text = std::string(r.text),
                     .msg = std::string(r.msg),
                     .help = std::string(r.help),
                     .stdAction = r.action};
        if (r.kind == K::Separator)
            c.flags = attr::Separator;
        // The nested call shares `at`, so on return it is already past the whole submenu and this
        // loop does not see those rows again. A menu directly followed by a row of its own level
        // gets no children.
        if (r.kind == K::Menu)
            c.children = controlsFrom(at, r.level);
        // A menu's control holds its whole subtree by now, so it is handed over rather than
        // copied; c is not used afterwards.
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

// The span looks into the constant table, so it stays valid for the whole run of the program.
std::span<const MenuRow> mainMenuRows() { return kRows; }

// Picks the rows that start something, in table order, About included; menus, separators and
// standard items name no procedure and drop out. The pointers lead into the constant table, so
// they are never null and the caller owns nothing.
std::vector<const MenuRow *> procedureRows()
{
    std::vector<const MenuRow *> out;
    for (const MenuRow &r : kRows)
        if (!r.procedure.empty())
            out.push_back(&r);
    return out;
}

// Goes from a control's label to its row, or answers null when no row has it;
// MainFrame::TakeAccepted then leaves the choice to the window manager. Menu rows can be found as
// well, so a caller has to look at the procedure before starting one.
const MenuRow *findMenuRow(std::string_view label)
{
    // The label is worked out afresh for each row, since built labels are not stored in the table.
    // The test for an empty one comes first so that an empty argument cannot match a separator.
    for (const MenuRow &r : kRows)
        if (const std::string l = labelOf(r); !l.empty() && equalsNoCase(l, label))
            return &r;
    return nullptr;
}

// Builds a new tree on each call, which the caller owns and may change without touching the table.
std::vector<ControlDef> mainMenuBar()
{
    std::size_t at = 0;
    // Level -1 lies below the top menus' level 0, so the outermost loop has no row to stop at and
    // runs to the end of the table. Passing 0 would end it at the first row and give an empty menu
    // bar.
    return controlsFrom(at, -1);
}

} // namespace tevo::shell
