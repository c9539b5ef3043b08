// The detail lines of one purchase document while its form is open: the
// lines as read when it opened and the staged set the user edits, written
// only by the document's save step.
//
// Invariants:
//   - nothing here writes while the user edits: add, replace and remove
//     change the staged set alone, so a cancelled form leaves TransDtl as
//     it was;
//   - a line is a whole record with its memo (TDT:Comments) as stored;
//   - lines are read by TDT:InvoiceKey ranged on the document's id, never
//     by a pass over the file; reading and writing leave the thread's TDT
//     buffer and memo as they were;
//   - write() brings the stored lines to the staged set: every staged line
//     carries the document's id, number and side letter, a line removed
//     from the set is deleted, a changed one updated, a new one inserted;
//     it runs inside the caller's frame, which takes all of it back when
//     any write fails.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"

namespace tevo {

struct StagedLine {
    TransDtlRecord line;
    std::string comments;   // the memo TDT:Comments

    bool operator==(const StagedLine &o) const;
};

// A line's side letter: "C" on an invoice, else "D".
const char *lineSide(const TransRecord &doc);

class DocumentLines {
public:
    // The stored lines of document `documentId`, in key order; both the
    // staged set and the lines as read. False (reported) when TransDtl
    // cannot be read; the set is then empty.
    bool load(std::int32_t documentId);
    // A new document: no lines, none stored.
    void clear();

    const std::vector<StagedLine> &staged() const { return staged_; }
    const std::vector<StagedLine> &asRead() const { return asRead_; }
    std::vector<TransDtlRecord> records() const;   // the staged lines' records

    void add(const StagedLine &line) { staged_.push_back(line); }
    void replace(std::size_t i, const StagedLine &line) { staged_.at(i) = line; }
    void remove(std::size_t i) { staged_.erase(staged_.begin() + std::ptrdiff_t(i)); }

    // Whether the staged set differs from the lines as read.
    bool changed() const { return staged_ != asRead_; }

    // Every staged line takes the document's id, number and side letter.
    void stampWith(const TransRecord &doc);

    // The stored lines brought to the staged set; false when a write failed
    // (reported by the manager).
    bool write() const;
    // Every stored line of document `documentId` deleted, read afresh by
    // key; false when a read or a delete failed.
    static bool deleteAll(std::int32_t documentId);

    // After a committed save the staged set is what is stored.
    void saved() { asRead_ = staged_; }

private:
    std::vector<StagedLine> staged_, asRead_;
};

// The stored lines of a document, read by key (TDT buffer kept).
bool readLines(std::int32_t documentId, std::vector<StagedLine> &out);

} // namespace tevo
