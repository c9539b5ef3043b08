// The build of the AP-to-GL interface records: ARNomTrn emptied and filled
// with one row per ledger line of every payables document not yet posted
// to the ledger, as plain functions over the thread's files (the range
// window and the progress window call them).
//
// Invariants:
//   - the rows replace every row of the previous build; from the emptying
//     to the end ARNomTrn is open against every other program (this
//     program's windows may hold it as a related file, never reading it)
//     and no other run of this program works on it (InterfaceRunClaim);
//     when it cannot be had, or cannot be emptied, nothing is written and
//     the user is told: rows are never added to an earlier build's;
//   - only documents with posting number 0 are read (by TRN:PostingKey), and
//     of those not one whose ledger lines still count (posted at once, or
//     posted by a run whose stamp could not be written): no document
//     reaches the ledger twice;
//   - the rows are the lines the immediate posting writes (ledgerLines,
//     LedgerTarget::Interface), numbered 1, 2, ... in ARN:SYSID, each with
//     its document's last-change stamp;
//   - a document's rows are written whole or not at all (a row that cannot
//     be written takes the document's others back), inside frames of whole
//     documents, so a kill leaves no document with part of its rows;
//   - a document the ledger posting would refuse (a row's account and
//     department not in the chart, or its period outside the ledger's
//     figures) gets no row: the rows are what the posting run will post;
//   - every document left out is counted, with why, for the run's end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "payables/posting_rules.h"
#include "runtime/values/decimal.h"

namespace tevo {

// The choice of documents, one for the whole process, kept from run to run:
// every unposted document when AllPeriods is not 0, else those of the
// payables period GLPostingPeriod (of any year).
extern std::uint8_t AllPeriods;
extern std::uint8_t GLPostingPeriod;

// A document a run left out, and why (a clause: "GL account 5000 with
// department SI is not in the chart of accounts").
struct DocumentLeftOut {
    std::int32_t number = 0;   // TRN:INVOICENUMBER
    std::string why;
};

struct InterfaceBuild {
    bool built = false;      // ARNomTrn was emptied and the documents read
    int documents = 0;       // documents that gave rows
    int rows = 0;            // rows written
    int postedAtOnce = 0;    // documents left out: their lines are in the ledger
    std::vector<DocumentLeftOut> leftOut;   // left for the next build
    // Payments and refunds whose discount no row carries, for want of a
    // discounts-taken account, and the sum of those discounts.
    int discountsLeftOut = 0;
    Decimal discountLeftOut;
};

// The build in steps, for a caller that reads Trans itself (the progress
// window's process): begin() opens the files and takes ARNomTrn; take()
// writes the rows of one document (as read by TRN:PostingKey from posting
// number 0 and source "P"), inside a frame of kInterfaceBatch documents;
// commit() ends the open frame (before the caller yields); end() commits
// and closes. The plain function below is the same steps over every
// document at once.
class InterfaceBuilder {
public:
    InterfaceBuilder();
    ~InterfaceBuilder();
    InterfaceBuilder(const InterfaceBuilder &) = delete;
    InterfaceBuilder &operator=(const InterfaceBuilder &) = delete;

    // False (told) when the files cannot be opened or ARNomTrn cannot be
    // had alone and emptied: nothing was written.
    bool begin();
    // Whether the chosen period (or all periods) takes the document.
    static bool chosen(const TransRecord &doc);
    // The rows of one chosen document; false when the run must stop (the
    // user chose to end, or a frame failed).
    bool take(const TransRecord &doc);
    void commit();
    void end();
    const InterfaceBuild &result() const { return out_; }

private:
    // Writes the document's rows; why they could not all be written, or
    // empty.
    std::string writeRows(const TransRecord &doc);
    // Why the ledger posting would refuse the rows, or empty.
    std::string postingRefusal(std::span<const PlannedLine> rows);
    // A frame ended: what it wrote counts only once it is committed; the
    // documents of a frame rolled back are left out.
    void frameEnded(bool committed);

    struct State;
    std::unique_ptr<State> s_;
    InterfaceBuild out_;
};

InterfaceBuild BuildAPGLInterfaceRows();

// Rows of the build are stored in frames of this many documents.
inline constexpr int kInterfaceBatch = 200;

} // namespace tevo
