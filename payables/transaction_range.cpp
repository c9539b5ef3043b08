// The range window of the transaction logs and the due-date reports.
#include "payables/transaction_range.h"

#include "dictionary/dictionary.h"
#include "payables/report_frame.h"
#include "payables/report_layouts.h"

namespace tevo::tevopays {

// Asks for a range of vendor codes and dates, leaving the answers in process-wide variables that
// BindVariables ties to the window. CUSTOMER is opened and closed by the window's own file hooks,
// for its two vendor code entries.
PurchaseTransactionRangeWindow::PurchaseTransactionRangeWindow()
    : PayablesRangeWindow("PurchaseTransactionRange", kTransactionRangeModule)
{
}

int PurchaseTransactionRangeWindow::OpenFiles() { return Relate::CUSTOMER->Open(); }

void PurchaseTransactionRangeWindow::CloseFiles() { Relate::CUSTOMER->Close(); }

void PurchaseTransactionRangeWindow::BindVariables(Window &w)
{
    w.bindVariable("FromCustomerCode", tevo::FromCustomerCode);
    w.bindVariable("ToCustomerCode", tevo::ToCustomerCode);
    w.bindVariable("FromDate", tevo::FromDate);
    w.bindVariable("ToDate", tevo::ToDate);
    // Each vendor entry refers to its variable by the name bound above, so the two spellings must
    // change together.
    AddVendorEntry(transactionrange::FromCode, "FromCustomerCode", transactionrange::FromLookup);
    AddVendorEntry(transactionrange::ToCode, "ToCustomerCode", transactionrange::ToLookup);
}

void PurchaseTransactionRange()
{
    PurchaseTransactionRangeWindow w;
    w.Run();
}

} // namespace tevo::tevopays
