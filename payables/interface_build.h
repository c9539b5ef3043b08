// The build of the AP-to-GL interface records: ARNomTrn emptied and filled
// with one row per ledger line of every payables document not yet posted
// to the ledger, as plain functions over the thread's files (the range
// window and the progress window call them).
//
// Invariants:
//   - the rows replace every row of the previous build; ARNomTrn is held
//     for this thread alone from the emptying to the end, and when it
//     cannot be had, or cannot be emptied, nothing is written and the user
//     is told: rows are never added to an earlier build's;
//   - only documents with posting number 0 are read (by TRN:PostingKey), and
//     of those not one whose ledger lines still count (posted at once, or
//     posted by a run whose stamp could not be written): no document
//     reaches the ledger twice;
//   - the rows are the lines the immediate posting writes (ledgerLines,
//     LedgerTarget::Interface), numbered 1, 2, ... in ARN:SYSID, each with
//     its document's last-change stamp.
#pragma once

#include <cstdint>

namespace tevo {

// The choice of documents, one for the whole process, kept from run to run:
// every unposted document when AllPeriods is not 0, else those of the
// payables period GLPostingPeriod (of any year).
extern std::uint8_t AllPeriods;
extern std::uint8_t GLPostingPeriod;

struct InterfaceBuild {
    bool built = false;      // ARNomTrn was emptied and the documents read
    int documents = 0;       // documents that gave rows
    int rows = 0;            // rows written
    int postedAtOnce = 0;    // documents left out: their lines are in the ledger
};

InterfaceBuild BuildAPGLInterfaceRows();

// Rows of the build are stored in frames of this many documents.
inline constexpr int kInterfaceBatch = 200;

} // namespace tevo
