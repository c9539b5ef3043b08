// The menu procedures of payables and job costing that are built so far: the
// menu starts their functions; every other one of the two ledgers still
// starts a placeholder window.
#pragma once

#include <set>
#include <string_view>

namespace tevo::testing {

inline const std::set<std::string_view> kBuiltPayables{"CreateAPGLInterfaceFile", "PostAPGLInterfaceFile",
                                                       "APGLPostingDetailReport", "APGLPostingSummaryReport",
                                                       "VendorFields", "BrowsePurchaseInvoices", "BrowseVendors",
                                                       "BrowseVendorPayments", "PayablesPaymentDepositSlip",
                                                       "VendorCodeList", "VendorDetailsReport", "SummaryAPAgedReport",
                                                       "DetailAPAgedReport", "VendorStatements",
                                                       "PurchaseInvoiceTransactionLog",
                                                       "PurchasePaymentTransactionLog", "PayablesDueDateReport",
                                                       "PayablesDueDateSummaryReport"};
inline const std::set<std::string_view> kBuiltJobs{"BrowseJobs", "BrowseJobType", "BrowseJobAnalysis",
                                                   "JobListReport", "CustomerJobReport",
                                                   "JobCardReport", "CustomerJobProfit", "SalespersonJobProfit",
                                                   "TypeJobProfit", "JobsOverBudget", "JobRecoveryReport"};

inline bool builtLedgerProcedure(std::string_view name)
{
    return kBuiltPayables.contains(name) || kBuiltJobs.contains(name);
}

} // namespace tevo::testing
