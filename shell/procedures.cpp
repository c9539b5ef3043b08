// The table of procedures the shell reaches by name. A procedure of this
// system is wired in by putting its function in place of nullptr when its
// library exports it.
#include "shell/procedures.h"

#include <map>
#include <string>

#include "dictionary/globals.h"
#include "jobcosting/procedures.h"
#include "outside/notice_window.h"
#include "outside/tevobank/menu_procedures.h"
#include "outside/tevoledg/menu_procedures.h"
#include "outside/tevorecv/menu_procedures.h"
#include "outside/tevotaxs/menu_procedures.h"
#include "payables/aged_reports.h"
#include "payables/apgl_processes.h"
#include "payables/apgl_reports.h"
#include "payables/deposit_slip.h"
#include "payables/due_date_reports.h"
#include "payables/procedures.h"
#include "payables/transaction_logs.h"
#include "payables/vendor_lists.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "utilities/setup_windows.h"

namespace tevo::shell {

namespace {

// Each macro turns one name into a whole table row: #name spells the string and the same token
// names the function, so the two cannot drift apart. The comma is inside the macro, so the lists
// below expand without separators.
#define TEVO_LEDG_ENTRY(name) {#name, &tevoledg::name},
#define TEVO_RECV_ENTRY(name) {#name, &tevorecv::name},
#define TEVO_BANK_ENTRY(name) {#name, &tevobank::name},
#define TEVO_TAXS_ENTRY(name) {#name, &tevotaxs::name},

// Lookup takes the first row that matches with case ignored, so names must differ by more than
// letter case. A row may hold nullptr: a start then shows the placeholder, a direct call just
// answers Completed.
const ProcedureEntry kProcedures[] = {
    // tevoutil
    {"SetCurrentPeriods", &tevoutil::SetCurrentPeriods},
    {"AboutBox", &tevoutil::AboutBox},
    {"FinancialPeriods", &tevoutil::FinancialPeriods},
    {"SystemSetup", &tevoutil::SystemSetup},
    {"CentralDetails", &tevoutil::CentralDetails},
    {"MaintainBankAccounts", &tevoutil::MaintainBankAccounts},
    {"MaintainPaymentTerms", &tevoutil::MaintainPaymentTerms},
    {"AddressFields", &tevoutil::AddressFields},
    // tevopays
    {"BrowsePurchaseInvoices", &tevopays::BrowsePurchaseInvoices},
    {"BrowseVendorPayments", &tevopays::BrowseVendorPayments},
    {"BrowseVendors", &tevopays::BrowseVendors},
    {"DetailAPAgedReport", &tevopays::DetailAPAgedReport},
    {"SummaryAPAgedReport", &tevopays::SummaryAPAgedReport},
    {"VendorStatements", &tevopays::VendorStatements},
    {"PurchaseInvoiceTransactionLog", &tevopays::PurchaseInvoiceTransactionLog},
    {"PurchasePaymentTransactionLog", &tevopays::PurchasePaymentTransactionLog},
    {"PayablesPaymentDepositSlip", &tevopays::PayablesPaymentDepositSlip},
    {"PayablesDueDateReport", &tevopays::PayablesDueDateReport},
    {"PayablesDueDateSummaryReport", &tevopays::PayablesDueDateSummaryReport},
    {"VendorCodeList", &tevopays::VendorCodeList},
    {"VendorDetailsReport", &tevopays::VendorDetailsReport},
    {"CreateAPGLInterfaceFile", &CreateAPGLInterfaceFile},
    {"PostAPGLInterfaceFile", &PostAPGLInterfaceFile},
    {"APGLPostingDetailReport", &APGLPostingDetailReport},
    {"APGLPostingSummaryReport", &APGLPostingSummaryReport},
    {"VendorFields", &tevopays::VendorFields},
    // tevojobs
    {"BrowseJobs", &tevojobs::BrowseJobs},
    {"BrowseJobType", &tevojobs::BrowseJobType},
    {"BrowseJobAnalysis", &tevojobs::BrowseJobAnalysis},
    {"JobListReport", &tevojobs::JobListReport},
    {"CustomerJobReport", &tevojobs::CustomerJobReport},
    {"JobCardReport", &tevojobs::JobCardReport},
    {"CustomerJobProfit", &tevojobs::CustomerJobProfit},
    {"SalespersonJobProfit", &tevojobs::SalespersonJobProfit},
    {"TypeJobProfit", &tevojobs::TypeJobProfit},
    {"JobsOverBudget", &tevojobs::JobsOverBudget},
    {"JobRecoveryReport", &tevojobs::JobRecoveryReport},
    // the neighbouring ledgers
    TEVOLEDG_MENU_PROCEDURES(TEVO_LEDG_ENTRY)
    TEVORECV_MENU_PROCEDURES(TEVO_RECV_ENTRY)
    TEVOBANK_MENU_PROCEDURES(TEVO_BANK_ENTRY)
    TEVOTAXS_MENU_PROCEDURES(TEVO_TAXS_ENTRY)
};

#undef TEVO_LEDG_ENTRY
#undef TEVO_RECV_ENTRY
#undef TEVO_BANK_ENTRY
#undef TEVO_TAXS_ENTRY

// Keyed by the table's exact spelling. std::less<> lets a string_view be looked up without
// building a std::string.
std::map<std::string, std::function<void()>, std::less<>> &replacements()
{
    static std::map<std::string, std::function<void()>, std::less<>> r;
    return r;
}

// What runs for the entry: a replacement, its function, or nothing yet.
std::function<void()> runnerOf(const ProcedureEntry &e)
{
    // Replacements come first, so one can stand in even for a row whose function is nullptr. The
    // result is a copy, which stays runnable if the replacement is changed or removed meanwhile.
    if (auto it = replacements().find(e.name); it != replacements().end())
        return it->second;
    if (e.function)
        return e.function;
    // Empty tells the caller to use its own fallback, which differs between startProcedure and
    // callProcedure.
    return {};
}

} // namespace

std::span<const ProcedureEntry> procedureTable() { return kProcedures; }

const ProcedureEntry *findProcedure(std::string_view name)
{
    // "browsejobs" finds the row "BrowseJobs"; callers go on with the row's spelling, not the one
    // they were given.
    for (const ProcedureEntry &e : kProcedures)
        if (equalsNoCase(e.name, name))
            return &e;
    return nullptr;
}

int startProcedure(std::string_view name)
{
    const ProcedureEntry *e = findProcedure(name);
    if (!e)
        return 0;
    // The choice is made here, before the thread starts; a later replaceProcedure does not affect
    // this run.
    std::function<void()> run = runnerOf(*e);
    // n views the row's string literal, so it outlives this call. Capturing the name argument
    // instead could leave the new thread with a dangling view.
    if (!run)
        run = [n = e->name] { placeholderProcedure(n); };
    return START(std::move(run), kProcedureStack);
}

void callProcedure(std::string_view name)
{
    const ProcedureEntry *e = findProcedure(name);
    // An unknown name leaves GlobalRequest and GlobalResponse as they were, so the caller would
    // read an earlier answer.
    if (!e)
        return;
    if (std::function<void()> run = runnerOf(*e)) {
        run();
        return;
    }
    // With nothing to run, the request is cleared here so that it does not linger for the next
    // procedure.
    GlobalRequest = Request::None;
    GlobalResponse = Response::Completed;
}

void placeholderProcedure(std::string_view name)
{
    showNotYetBuilt(name);
}

// The name must be spelled as in the table: "browsejobs" would be stored, but runnerOf looks up
// "BrowseJobs" and would not find it. A second replacement for a name overwrites the first.
void replaceProcedure(std::string_view name, std::function<void()> function)
{
    // An empty function erases the key rather than being stored, since runnerOf would return a
    // stored empty one and never reach the table's function. Erasing a name that has no
    // replacement does nothing.
    if (function)
        replacements()[std::string(name)] = std::move(function);
    else if (auto it = replacements().find(name); it != replacements().end())
        replacements().erase(it);
}

} // namespace tevo::shell
