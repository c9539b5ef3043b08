// InsertPurchaseInvoice and DeletePurchaseInvoice: carrying one payables
// document (read from PostingRecord) into the vendor's figures, the job's
// actuals and the general ledger, and taking it out again.
//
// Both run on the caller's thread and buffers (they overwrite the buffers of
// CUSTOMER, Jobs, NOMCOA, NOMTRAN, TransDtl and Bank) inside one transaction
// frame (the caller's, when one is open), holding the records they write
// until the frame ends: CUSTOMER and Jobs with a time-out of 1 second,
// NOMCOA without one. Invariants:
//   - a document's ledger lines and the balance moves that go with them
//     are written all or none: when a line cannot be written or removed, or
//     its account cannot be moved, the whole posting or reversal (vendor and
//     job included) is taken back (its own frame rolled back; a savepoint
//     inside the caller's frame, unless the caller stands a
//     FrameUndoneOnFailure) and the user is told which document was not
//     posted; the stop box
//     after a failed expense line ends the program or carries it on, never
//     the posting;
//   - a record that could not be fetched is never written back: the
//     failure is told and that step is skipped (a skipped step writes
//     nothing to the ledger);
//   - an account balance moves only after its ledger line was written (or,
//     reversing, deleted or answered by its reversing line);
//   - a balance moves in the period and year of its ledger line, and only
//     when that year is the current general-ledger year; a period outside
//     the figure arrays is told and moves nothing;
//   - a document whose ledger lines are reversed after a posting run
//     transferred it is stored again with TRN:POSTINGNUMBER 0, so the next
//     interface run takes it up again.
#pragma once

#include <cstdint>

namespace tevo {

enum class PostingOutcome : std::uint8_t {
    Complete,       // every step was done
    StepsSkipped,   // posted, but a step that writes nothing to the ledger
                    // was skipped or a figure could not move (told)
    NotPosted,      // nothing of it was written (told); a caller that stored
                    // the document in its own frame rolls that back too
};

PostingOutcome InsertPurchaseInvoice();
PostingOutcome DeletePurchaseInvoice();

// While one stands on this thread, its maker rolls back its whole frame
// whenever a posting or reversal answers NotPosted, so the postings inside
// that frame keep no savepoint of their own: a savepoint copies every page
// the posting rewrites, some 3% of a document's save.
class FrameUndoneOnFailure {
public:
    FrameUndoneOnFailure();
    ~FrameUndoneOnFailure();
    FrameUndoneOnFailure(const FrameUndoneOnFailure &) = delete;
    FrameUndoneOnFailure &operator=(const FrameUndoneOnFailure &) = delete;
};

// The time-out of the posting's frame, in seconds.
inline constexpr long kPostingFrameSeconds = 5;
// Record holds on CUSTOMER and Jobs, in seconds.
inline constexpr long kPartnerHoldSeconds = 1;

} // namespace tevo
