// What the posting, its reversal, the interface build and the ledger
// posting run share on the thread's files: reading a document's detail
// lines and bank account, telling whether its lines still count in the
// ledger, moving an account's balance by one ledger line (the one way they
// change NOMCOA), and the frames that group their writes.
//
// The account is held without a time-out of its own from its fetch to its
// write-back (inside a frame, to the frame's end). Nothing moves for a line
// of another year than the current general-ledger year, though its account
// must be in the chart all the same. A line whose account and department
// are not in the chart, whose period lies outside 1 to 15, or whose sum
// would not fit the field moves nothing, and neither does one whose account
// cannot be held, read or written: its caller undoes the line's document,
// so the ledger never holds a line whose account it did not move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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

// Moves the line's account, or says why it did not (`why`, a clause such as
// "GL account 5000 with department SI is not in the chart of accounts") and
// answers false: the line must not be written, nor its document posted.
bool moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d, std::string &why);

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
