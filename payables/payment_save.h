// The completion and delete of a vendor payment or refund, each one frame of
// the purchase document's save step (document_save.h): the stale check,
// the Trans row, the payment's allocation, its bank move, the reversal of
// the row as read and the posting of the row as stored after allocating.
//
// Invariants:
//   - a payment is stored, allocated, moved out of its bank account and
//     posted together, or nothing of it is written; the TRN buffer then
//     holds again what was typed, so a form can stay open with it;
//   - the bank account moves once per stored document: by minus the total
//     of a payment, nothing for a refund; a change moves it by the
//     difference, a delete puts it back;
//   - the posting takes the payment as the allocation left it, so the
//     discounts the allocation granted move the vendor through it;
//   - a delete puts back every document the payment's SALLOC rows moved,
//     raises the vendor's count by the invoices and credit notes reopened,
//     removes the rows and the payment's tag row; a payment another
//     payment's allocation used up is refused with nothing written;
//   - no box is shown while the frame is held: the allocation's messages
//     come after it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "payables/allocation_run.h"
#include "payables/document_save.h"

namespace tevo {

// How a completed payment is allocated: automatically, with the rows a
// manual window accepted, or not at all.
enum class AllocationMethod : char { Auto = 'A', Manual = 'M', None = 'N' };

// The method a letter names; another letter names none.
std::optional<AllocationMethod> allocationMethod(char letter);

struct PaymentSave {
    std::uint8_t request = 0;                  // Request::Insert, Change or Delete
    const TransRecord *entry = nullptr;        // the row as read when the form opened (change, delete)
    AllocationMethod method = AllocationMethod::None;
    std::vector<AcceptedRow> accepted = {};    // the manual window's rows (Manual)
    // Writes the thread's TRN buffer (insert, update) or deletes the row,
    // inside the frame; none: writeTransRow.
    std::function<bool()> writeRow = {};
};

// The thread's TRN buffer completed (insert, change) or the row `entry`
// deleted, as `save` asks; every outcome but Saved has been told. Stored,
// TRN holds the payment as stored; otherwise what it held before.
SaveResult savePayment(const PaymentSave &save);

// The refusal of deleting the stored payment, as the message shown; empty
// when no other payment's allocation used it up. Read through the posting's
// SALLOC manager, which the caller holds open (savePayment does).
std::string paymentDeleteRefusal(const TransRecord &stored);

} // namespace tevo
