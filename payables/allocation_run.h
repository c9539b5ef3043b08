// The writing of a payment's allocation inside its caller's frame: the
// automatic run over the vendor's open documents, and the writing of the
// rows a manual allocation window accepted. Both end by closing the run on
// the payment (balance, amount paid, discount, paid flag) and on the vendor
// (TRN:NOOFINVOICES). Neither moves a bank balance nor posts anything: the
// payment form stores and posts the payment, the cheque posting reposts it.
//
// Both run on the caller's thread inside the frame it holds (they open
// none and never commit or roll back), through the posting's file managers
// (Trans on a buffer of its own: the caller's TRN is untouched; SALLOC,
// TERMS and CUSTOMER on the thread's buffers). Invariants:
//   - documents and the payment are held for at most 5 seconds, the vendor
//     for 1; a document not had in time is told by the file layer and
//     passed over; a hold on a record the walk skips (disputed, tagged for
//     a cheque, the payment itself) or stops at (another vendor, a paid
//     one) is let go at once;
//   - every document written keeps TRN:BALANCE + TRN:AMOUNTPAID =
//     TRN:TOTAL, and gets its SALLOC row; a document counts in the totals
//     only once its write-back and its row are written;
//   - documentsPaid, and with it the vendor's count, counts only invoices
//     and credit notes brought to 0;
//   - `written` is false when any write the run needed failed (told by the
//     file layer, or a figure that would not fit, named in `failure`): the
//     caller rolls its frame back;
//   - nothing here shows a message box of its own: the "Someone has changed"
//     texts of the manual writing, and a vendor count that would not fit its
//     field (left as it is, as the posting leaves it), come back for the
//     caller to show once its frame has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_settings.h"
#include "runtime/values/decimal.h"

namespace tevo {

struct AllocationTotals {
    Decimal toAllocate;            // the payment's balance when the run began
    Decimal allocated;             // the amounts written to documents (signed)
    Decimal discount;              // the discounts written to invoices
    std::int32_t documentsPaid = 0;   // invoices and credit notes brought to 0
};

// One row a manual allocation window accepted, as it loaded and edited it.
struct AcceptedRow {
    std::int32_t sysId = 0;           // the document's TRN:SYSID
    std::int32_t number = 0;          // its TRN:INVOICENUMBER, for the message
    Decimal loadedBalance;            // its open balance as listed (negated for credit notes and payments)
    Decimal paymentAllocated;
    Decimal discountAllocated;
};

struct AllocationOutcome {
    AllocationTotals totals;
    bool written = true;           // every write the run needed was done
    std::string failure;           // why not, when the file layer did not say
    TransRecord payment{};         // the payment as the run wrote it back
    // To show once the caller's frame has ended: "Someone has changed <n>
    // Cannot update it" per changed row, a vendor count that would not fit.
    std::vector<std::string> messages;
};

// Called on the stored payment just before the run writes it back, so a
// caller's own changes go in the same write.
using PaymentTouch = std::function<void(TransRecord &payment)>;

// The automatic run of `payment` (its id, number, date, vendor and
// balance are what the run uses): the vendor's unpaid payables documents in
// TRN:CustomerOutstandingKey order, each given what it owes until the
// payment's balance is used up; then the run is closed. A payment tagged
// for the cheque run is left to its cheque.
AllocationOutcome allocateAutomatically(const TransRecord &payment, const PaymentTouch &touch = {});

// The rows a manual window accepted, in its order: each document read again,
// told as changed when its open balance is no longer the one listed, else
// given its amounts; rows with both amounts 0 are left; then the run is
// closed.
AllocationOutcome writeAcceptedRows(const TransRecord &payment, std::span<const AcceptedRow> rows,
                                    const PaymentTouch &touch = {});

// The TERMS records of payment-term codes, each read once through the
// posting's TERMS manager (opened by the caller, its buffer the thread's
// TER); a code not on file gives a cleared record.
class TermsCache {
public:
    const TERMSRecord &of(std::int32_t code);

private:
    std::map<std::uint8_t, TERMSRecord> terms_;
};

// "Someone has changed <number> Cannot update it"
std::string someoneHasChanged(std::int32_t number);

// Hold time-outs of the runs, in seconds.
inline constexpr long kAllocationDocumentHoldSeconds = 5;
inline constexpr long kAllocationVendorHoldSeconds = 1;

} // namespace tevo
