// The cash-book procedures the main menu starts. This system does not
// include the cash book library: each procedure is a small window titled with
// its name that says so (outside/notice_window.h); it takes no parameters
// and answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// Every procedure's name, for tables that list them all.
#define TEVOBANK_MENU_PROCEDURES(X) \
    X(BrowseCheckBookPayments) X(BrowseCheckBookReceipts) X(BrowseBankAccounts) \
    X(CheckBookPaymentTransactionLog) X(CheckBookReceiptTransactionLog) X(BankAllTransactionReport) \
    X(BankUnreconciledTransactionReport) X(BankReconciledTransactionReport) X(BankSheetReport) \
    X(CreateCBGLInterfaceFile) X(PostCBGLInterfaceFile) X(CBGLPostingDetailReport) \
    X(CBGLPostingSummaryReport)

namespace tevo::tevobank {

TEVOBANK_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevobank
