// The cheque-run tags of the payments list: the toggle of one document's
// tag and the run that takes the tag off every document.
//
// Invariants:
//   - a toggle is one frame (2 seconds to begin): the document's Tag2Prnt
//     row and its TRN:TAGGED change together or not at all, and every
//     failure is told after the frame was rolled back;
//   - a toggle writes only TRN:TAGGED, over the document read again by
//     TRN:SYSID inside the frame, so what another user stored since the
//     list read its row (an allocation, a balance) is kept;
//   - a tag is added to a payment (type "P") only: a refund is money from
//     the vendor, and a cheque for it would pay the vendor again;
//   - UntagTrans writes nothing but TRN:TAGGED and never touches Tag2Prnt.
#pragma once

#include <cstdint>

namespace tevo::tevopays {

enum class TagToggle {
    Tagged,     // the row was added and the flag set
    Untagged,   // the row removed and the flag cleared
    Unchanged,  // the stored document already was as asked: nothing written
    Refused,    // nothing written (told)
};

// Toggles the tag of the document in the thread's Trans buffer, as the
// list shows it (TRN:SYSID, TRN:TAGGED). `nextTagId` is the list's next
// tag number, raised past the number the new row got. The buffer then
// holds the stored document as written, or as it was when nothing was.
TagToggle toggleTag(std::int32_t &nextTagId);

// Takes the tag off every tagged document of Trans, of every ledger, under
// a progress window; true when none is left tagged by the run (not
// cancelled, no write failed).
bool UntagTrans();

} // namespace tevo::tevopays
