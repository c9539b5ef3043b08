// What the posting, its reversal, the interface build and the ledger
// posting run share on the thread's files: reading a document's detail
// lines and bank account, telling whether its lines still count in the
// ledger, moving an account's balance by one ledger line (the one way they
// change NOMCOA), and the frames that group their writes.
//
// The account is held without a time-out of its own from its fetch to its
// write-back (inside a frame, to the frame's end). Nothing moves for a line
// of another year than the current general-ledger year; a period outside 1
// to 15 or a sum too large for the field is told and moves nothing; an
// account that is not on file is told by the manager; one that cannot be
// held, read or written is a failure its caller undoes the document for, so
// an account's figures never part from its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_ledger.h"
#include "framework/filemanager.h"
#include "payables/posting_rules.h"
#include "storage/dataset.h"

namespace tevo {

// The detail lines of a document in TDT:InvoiceKey order; ok is false when
// a read failed (told by the manager).
std::vector<TransDtlRecord> readDetailLines(FileManager &tdt, std::int32_t documentId, bool &ok);
// The bank account of a cash document; false when it could not be read
// (told by the manager).
bool readBank(FileManager &bnk, std::uint8_t code, BankRecord &bank);
// Whether the ledger lines carrying the document's id still move some
// account: lines of a posting that were all reversed move none.
bool hasLedgerLines(FileManager &ntn, std::int32_t documentId);

enum class AccountMove : std::uint8_t {
    Done,      // moved, or nothing to move (a line of another year)
    Skipped,   // told; nothing moved: no such account, a period outside the
               // figures, or a sum too large for the field
    Failed,    // the account could not be held, read or written (told by the
               // manager): the line's document must not be posted without it
};
AccountMove moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d);

// Transaction frames over a long run of writes: one frame per `size`
// steps, so a run neither holds the database for its whole length nor
// pays a commit per record. Inside a caller's frame it adds none.
class BatchFrames {
public:
    BatchFrames(const DataSet &ds, int size, long timeoutSeconds);
    ~BatchFrames();   // commits what is open
    BatchFrames(const BatchFrames &) = delete;
    BatchFrames &operator=(const BatchFrames &) = delete;

    // Before a step: a frame is open (or was not needed). False when one
    // could not be had (told).
    bool begin();
    // After a step: commits when the frame is full. False when the commit
    // failed (told; the frame's steps were rolled back).
    bool step();
    // begin, the work, step: false when the run must stop.
    bool within(const std::function<void()> &work);
    bool finish();
    // Called as each frame ends: true when its steps were committed, false
    // when they were rolled back.
    void whenEnded(std::function<void(bool committed)> ended) { ended_ = std::move(ended); }

private:
    const DataSet &ds_;
    int size_;
    long timeout_;
    int steps_ = 0;
    bool open_ = false;
    std::function<void(bool)> ended_;
};

} // namespace tevo
