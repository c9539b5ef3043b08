// The payables procedures whose windows are still to come: each shows a
// notice naming itself and answers 2, so that a caller's path runs through.
#include "payables/procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevopays {

namespace {

void notice(std::string_view name) { showNotYetBuilt(name); }

} // namespace

void BrowsePurchaseInvoices() { notice("BrowsePurchaseInvoices"); }
void VendorFields() { notice("VendorFields"); }
void UpdatePurchaseInvoice() { notice("UpdatePurchaseInvoice"); }
void UpdatePurchaseInvoice(std::string_view, std::int32_t, std::uint8_t) { notice("UpdatePurchaseInvoice"); }
void UpdatePurchaseInvoiceDetail(double) { notice("UpdatePurchaseInvoiceDetail"); }
void APAuditDetails() { notice("APAuditDetails"); }
void SelectJob() { notice("SelectJob"); }
void SelectJobAnalysis() { notice("SelectJobAnalysis"); }
void UpdateJobAnal() { notice("UpdateJobAnal"); }
void UpdatePurchasePayment() { notice("UpdatePurchasePayment"); }
void UpdatePurchasePayment(std::string_view, std::int32_t, std::uint8_t) { notice("UpdatePurchasePayment"); }
void DisplayVendorPaymentAllocation(std::int32_t, std::int32_t, std::string_view, double)
{
    notice("DisplayVendorPaymentAllocation");
}
void DisplayVendorInvoicePaymentAllocation(std::int32_t, std::int32_t, std::int32_t, std::string_view, double)
{
    notice("DisplayVendorInvoicePaymentAllocation");
}

} // namespace tevo::tevopays
