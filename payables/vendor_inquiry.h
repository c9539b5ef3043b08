// VendorInquiry: one vendor's account on one window, the vendor being the
// one in the thread's CUSTOMER buffer when it is called (the vendor list's
// highlighted vendor). Its details and statistics, its payables documents
// (those not marked paid, or all) with their balances aged into four
// buckets, the purchases of each period; from it a listed document opens,
// its allocation shows, and an invoice or a payment is created for the
// vendor.
//
// Invariants:
//   - the documents are read by TRN:CustomerOutstandingKey ranged on source
//     "P" and the vendor's code (both without regard to case), never by a
//     pass over the file; QINV holds them by date, then number;
//   - the window shows, lists and creates documents for its vendor after
//     every procedure it calls, whatever that procedure left in the buffer;
//   - nothing in the window writes CUSTOMER or Trans.
#pragma once

#include <cstdint>
#include <string_view>

namespace tevo::tevopays {

// The procedures the inquiry calls, each replaceable by a test of the
// inquiry alone (a stand-in of a form that is not there yet).
struct InquiryCalls {
    void (*newInvoice)(std::string_view vendor, std::int32_t year, std::uint8_t period);
    void (*newPayment)(std::string_view vendor, std::int32_t year, std::uint8_t period);
    void (*openInvoice)();
    void (*openPayment)();
    void (*paymentAllocation)(std::int32_t, std::int32_t, std::string_view, double);
    void (*invoiceAllocation)(std::int32_t, std::int32_t, std::int32_t, std::string_view, double);
};
InquiryCalls &inquiryCalls();
// The procedures of payables/procedures.h.
InquiryCalls standardInquiryCalls();

} // namespace tevo::tevopays
