// The posting of a cheque run: what one accepted printing attempt printed,
// and the step that marks those cheques' payments as paid.
//
// Invariants:
//   - the posting takes exactly the cheques the attempt printed, in printed
//     order, with their printed numbers; it never walks Tag2Prnt afresh;
//   - it is one frame: every cheque is posted or none is.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/values/decimal.h"

namespace tevo::tevopays {

// One cheque as it went to the printer or a PDF.
struct PrintedCheck {
    std::int32_t tagId = 0;        // T2P:TAGID of its tag row
    std::int32_t documentId = 0;   // TRN:SYSID of the payment
    std::int32_t number = 0;       // the cheque number printed on it
    Decimal amount;                // the open balance printed on it
};

// Posts the cheques of the attempt the user accepted. True when committed;
// false when nothing was posted (the user has been told).
bool postCheques(std::span<const PrintedCheck> cheques);

} // namespace tevo::tevopays
