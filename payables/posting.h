// InsertPurchaseInvoice and DeletePurchaseInvoice: carrying one payables
// document (read from PostingRecord) into the vendor's figures, the job's
// actuals and the general ledger, and taking it out again.
//
// Both run on the caller's thread and buffers (they overwrite the buffers of
// CUSTOMER, Jobs, NOMCOA, NOMTRAN, TransDtl and Bank) inside one transaction
// frame (the caller's, when one is open), holding one record at a time:
// CUSTOMER and Jobs with a time-out of 1 second, NOMCOA without one.
// Invariants:
//   - a record that could not be fetched is never written back: the
//     failure is told and that step is skipped;
//   - an account balance moves only after its ledger line was written (or,
//     reversing, deleted or answered by its reversing line);
//   - a balance moves in the period and year of its ledger line, and only
//     when that year is the current general-ledger year; a period outside
//     the figure arrays is told and moves nothing;
//   - a document whose ledger lines are reversed after a posting run
//     transferred it is stored again with TRN:POSTINGNUMBER 0, so the next
//     interface run takes it up again.
// Both answer true when every step was done, false when one was skipped or
// the posting was abandoned (after the user chose to end the program, or
// when the frame could not be had: then nothing was changed).
#pragma once

namespace tevo {

bool InsertPurchaseInvoice();
bool DeletePurchaseInvoice();

// The time-out of the posting's frame, in seconds.
inline constexpr long kPostingFrameSeconds = 5;
// Record holds on CUSTOMER and Jobs, in seconds.
inline constexpr long kPartnerHoldSeconds = 1;

} // namespace tevo
