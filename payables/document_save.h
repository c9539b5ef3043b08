// The one save step of a purchase document: its lines, its Trans row, the
// reversal of the document as it was read and the posting of the new one,
// as one transaction on the thread's connection. The form's completion,
// its delete request, the scenario and the benchmark all save through it.
//
// Invariants:
//   - everything is one frame, committed once: a document is stored with
//     its lines and posted, or nothing of the save is written;
//   - a change or delete whose stored row differs from the copy read when
//     the form opened (or is gone) writes nothing: the reversal reverses
//     that copy, and reversing a stale one would leave the vendor, job and
//     ledger figures wrong; the user is told to open the document again;
//   - a change or delete that the caller refuses of the stored row (the
//     purchase form: another ledger's row, or a document with payments
//     allocated to it when deleted) is refused inside the frame, so nothing
//     written meanwhile slips past the check, and nothing is written;
//   - a frame not had, a write of the save's own that fails, and a posting
//     or reversal not done roll the whole save back and tell the user that
//     the document was not saved; never is that reported as saved;
//   - a posting that skipped a step (told by the posting) is stored and
//     committed, and the user is told the document was not fully posted;
//   - the order: the Trans row (with what the caller writes beside it), the
//     reversal of the copy read at opening while its stored lines are still
//     there (its jobs move back by them), the lines, and the posting of the
//     TRN buffer as the write left it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dictionary/records_documents.h"
#include "payables/document_lines.h"

namespace tevo {

enum class SaveResult : std::uint8_t {
    Saved,                // stored and fully posted
    SavedNotFullyPosted,  // stored; the posting skipped a step (told)
    Stale,                // nothing written: the stored row changed since opening (told)
    Refused,              // nothing written: not a document this form may change or delete (told)
    NotSaved,             // nothing written (told)
};

inline bool isStored(SaveResult r) { return r == SaveResult::Saved || r == SaveResult::SavedNotFullyPosted; }

struct DocumentSave {
    std::uint8_t request = 0;         // Request::Insert, Change or Delete
    const TransRecord *entry = nullptr;   // EntryRecord: the row as read (change, delete)
    DocumentLines *lines = nullptr;   // the staged lines (insert, change); none: the lines stay
    // Writes the thread's TRN buffer (insert, update) or deletes the row;
    // true when done. Runs inside the save's frame, with the stored row of
    // a change or delete just read.
    std::function<bool()> writeDocument;
    // What the caller refuses of the stored row of a change or delete, as
    // the message shown; empty lets the save go on. None: nothing refused.
    std::function<std::string(const TransRecord &stored)> refusal;
    // Where writeDocument says why it failed, for `texts`; none: not said.
    std::string *why = nullptr;
    // The words of a document that tells its outcomes in its own (a
    // payment): the text of a result, given why it was not saved; empty
    // leaves the purchase document's words.
    std::function<std::string(SaveResult, const std::string &why)> texts = {};
};

// The thread's TRN buffer saved as `save` asks. The message of every
// outcome but Saved has been shown.
SaveResult saveDocument(const DocumentSave &save);

// The plain write of the TRN buffer through the thread's Trans manager, for
// callers without a form: insert, update or delete by the request.
bool writeTransRow(std::uint8_t request);

// The time a save waits for its frame, in seconds.
inline constexpr long kSaveFrameSeconds = 5;

} // namespace tevo
