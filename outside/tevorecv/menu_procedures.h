// The receivables procedures the main menu starts. This system does not
// include the receivables library: each procedure but its setup lists is a
// small window titled with its name that says so (outside/notice_window.h); it
// takes no parameters and answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// The procedures shown as notices; the customers, sales persons and
// customer types, which job costing reads, are real lists (setup_lists.h).
#define TEVORECV_NOTICE_PROCEDURES(X) \
    X(BrowseSalesInvoices) X(BrowseCustomerPayments) \
    X(BrowseAreas) \
    X(DetailARAgedReport) X(SummaryARAgedReport) X(CustomerStatements) \
    X(SalesInvoiceTransactionLog) X(SalesPaymentTransactionLog) X(SalesPaymentDepositSlip) \
    X(SalesDueDateReport) X(SalesDueDateSummaryReport) X(CustomerCodeList) \
    X(CustomerDetailsReport) X(CustomerAreaTurnoverReport) X(CustomerYTDByArea) \
    X(CustomerYTDByType) X(CustomerYTDBySalesperson) X(CreateARGLInterfaceFile) \
    X(PostARGLInterfaceFile) X(ARGLPostingDetailReport) X(ARGLPostingSummaryReport) \
    X(CustomerFields)

// Every procedure's name, for tables that list them all.
#define TEVORECV_MENU_PROCEDURES(X) \
    TEVORECV_NOTICE_PROCEDURES(X) X(BrowseCustomers) X(BrowseSalesPerson) X(BrowseTypes)

namespace tevo::tevorecv {

TEVORECV_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevorecv
