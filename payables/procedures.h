// The window procedures of the payables library, as its lists, forms and
// the shell call them. Each runs on the calling thread and answers in
// GlobalResponse (1 completed, 2 cancelled); a form reads its request from
// GlobalRequest. They live in tevo::tevopays, so that no procedure of
// another library with the same name (job costing's UpdateJobAnal) is ever
// bound in its place.
//
// Optional arguments: a no-argument overload is the call with every
// argument omitted (a string blank, a number 0), and the one a list takes
// as its update form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "payables/allocation_run.h"

namespace tevo::tevopays {

// Exported: the shell's menu starts them.
void BrowsePurchaseInvoices();
void BrowseVendors();
void VendorFields();

// Vendors.
void SelectVendor();
void UpdateVendor01();
void VendorInquiry();
void DisplayPeriodPurchaseInvoices(std::string_view vendor, std::int32_t year, std::uint8_t period);

// Purchase documents.
void UpdatePurchaseInvoice();
void UpdatePurchaseInvoice(std::string_view vendor, std::int32_t year, std::uint8_t period);
void UpdatePurchaseInvoiceDetail(double amountToDistribute);
void APAuditDetails();

// Job lookups.
void SelectJob();
void SelectJobAnalysis();
void UpdateJobAnal();

// Payments and their allocation.
void UpdatePurchasePayment();
void UpdatePurchasePayment(std::string_view vendor, std::int32_t year, std::uint8_t period);
void DisplayVendorPaymentAllocation(std::int32_t paymentSysId, std::int32_t paymentDate, std::string_view vendor,
                                    double amount);
void DisplayVendorInvoicePaymentAllocation(std::int32_t invoiceSysId, std::int32_t invoiceNumber,
                                           std::int32_t invoiceDate, std::string_view vendor, double amount);

// The manual allocation of a stored payment: the user divides
// `amountToBeAllocated` among the vendor's open documents. The window
// writes nothing: the rows accepted come back for the payment form to write
// inside its frame (writeAcceptedRows); cancelled, nothing comes back.
std::optional<std::vector<AcceptedRow>> ManualPurchaseAllocation(std::int32_t paymentSysId,
                                                                std::int32_t paymentNumber,
                                                                std::int32_t paymentDate, std::string_view vendor,
                                                                const Decimal &amountToBeAllocated);

// The payments list and its cheque run ("&Print Checks": the alignment
// question, the printing attempts, the paper-jam question, the posting).
void BrowseVendorPayments();
void checkRun();

} // namespace tevo::tevopays
