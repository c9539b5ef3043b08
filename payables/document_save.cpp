// The save step of a purchase document.
#include "payables/document_save.h"

#include <cstring>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "framework/requests.h"
#include "payables/document_refusals.h"
#include "payables/posting.h"
#include "payables/posting_record.h"
#include "runtime/dialogs/message.h"
#include "storage/errors.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

// Held this long when a change or delete reads the stored row in its frame.
constexpr long kDocumentHoldSeconds = 5;

bool sameRecord(const TransRecord &a, const TransRecord &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the save got to; every answer but Done ends it with a rollback.
enum class Step : std::uint8_t { Done, Stale, Refused, Failed };

// Whether the stored row of the document is still `entry`. It is read,
// held, into the manager (so the update that follows writes that row) and
// the thread's TRN buffer is put back as it was.
bool storedRowIs(const TransRecord &entry)
{
    OpenedFile trans(Access::Trans);
    if (!trans.ok())
        return false;
    const FileManager::Snapshot kept = trans->SaveBuffer();
    trans->ClearBuffer();
    TRN->SYSID = entry.SYSID;
    trans->Hold(kDocumentHoldSeconds);
    const bool found = trans->TryFetch(TransRecord::SysIdKey.index) == Level::Benign;
    const bool same = found && sameRecord(*TRN, entry);
    trans->RestoreBuffer(kept);
    return same;
}

PostingOutcome worse(PostingOutcome a, PostingOutcome b) { return a > b ? a : b; }

PostingOutcome post(const TransRecord &doc, PostingOutcome (*posting)())
{
    *PostingRecord = doc;
    return posting();
}

Step saveInFrame(const DocumentSave &save, PostingOutcome &outcome, std::string &refusal)
{
    if (save.request != Request::Insert) {
        if (!storedRowIs(*save.entry))
            return Step::Stale;
        if (save.refusal && !(refusal = save.refusal(*save.entry)).empty())
            return Step::Refused;
    }
    if (!save.writeDocument())
        return Step::Failed;
    FrameUndoneOnFailure undone;   // saveDocument rolls the frame back
    // A change that touched neither header nor lines posts nothing.
    const bool linesChanged = save.lines && save.lines->changed();
    const bool reposted = save.request == Request::Insert || save.request == Request::Delete
                          || !sameRecord(*TRN, *save.entry) || linesChanged;
    // The document as read is reversed while its lines are still the stored
    // ones, which its jobs' moves come from; the new lines are written after.
    if (reposted && save.request != Request::Insert) {
        outcome = post(*save.entry, DeletePurchaseInvoice);
        if (outcome == PostingOutcome::NotPosted)
            return Step::Failed;
    }
    if (save.request == Request::Delete) {
        if (!DocumentLines::deleteAll(save.entry->SYSID))
            return Step::Failed;
    } else if (save.lines) {
        save.lines->stampWith(*TRN);
        if (!save.lines->write())
            return Step::Failed;
    }
    if (reposted && save.request != Request::Delete) {
        outcome = worse(outcome, post(*TRN, InsertPurchaseInvoice));
        if (outcome == PostingOutcome::NotPosted)
            return Step::Failed;
    }
    return Step::Done;
}

} // namespace

SaveResult saveDocument(const DocumentSave &save)
{
    const DataSet &ds = dataSetInUse();
    const std::int32_t number = save.request == Request::Delete ? save.entry->INVOICENUMBER : TRN->INVOICENUMBER;
    std::string why;
    if (save.why)
        save.why->clear();
    const auto tell = [&](SaveResult r, std::string text) {
        if (save.texts)
            if (std::string own = save.texts(r, why); !own.empty())
                text = std::move(own);
        MESSAGE(text);
        return r;
    };
    const auto notSaved = [&] { return tell(SaveResult::NotSaved, documentName(number) + " was not saved."); };
    // Open throughout, so the row the stale check reads is the one written.
    OpenedFile trans(Access::Trans), details(Access::TransDtl);
    if (!trans.ok() || !details.ok())
        return notSaved();
    if (const Status frame = logout(ds, kSaveFrameSeconds); !frame.ok()) {
        why = frame.text;
        return notSaved();
    }
    // NotPosted only once the posting or reversal was tried and not done.
    PostingOutcome outcome = PostingOutcome::Complete;
    std::string refusal;
    const Step step = saveInFrame(save, outcome, refusal);
    if (save.why)
        why = *save.why;
    if (step == Step::Failed && why.empty())
        why = outcome != PostingOutcome::NotPosted ? lastError().text
              : save.request == Request::Delete    ? "its posting could not be reversed"
                                                   : "it could not be posted";
    if (step != Step::Done) {
        rollback(ds);
        // A hold is kept to the frame's end only by a write; the stored row
        // read and held for a change or delete that wrote nothing would
        // stay held while the form is open, and stop every other user.
        trans->ReleaseHold();
        switch (step) {
        case Step::Stale:
            return tell(SaveResult::Stale,
                        documentName(number)
                            + " was changed or deleted elsewhere since it was opened, so it was not saved. Open it again.");
        case Step::Refused:
            MESSAGE(refusal);
            return SaveResult::Refused;
        default:
            return notSaved();
        }
    }
    if (const Status committed = commit(ds); !committed.ok()) {
        rollback(ds);
        trans->ReleaseHold();
        why = committed.text;
        return notSaved();
    }
    if (save.lines)
        save.lines->saved();
    if (outcome == PostingOutcome::StepsSkipped)
        return tell(SaveResult::SavedNotFullyPosted, documentName(number) + " was saved but not fully posted.");
    return SaveResult::Saved;
}

bool writeTransRow(std::uint8_t request)
{
    OpenedFile trans(Access::Trans);
    if (!trans.ok())
        return false;
    switch (request) {
    case Request::Insert:
        return trans->Insert() == Level::Benign;
    case Request::Change:
        return trans->Update() == Level::Benign;
    case Request::Delete:
        return trans->Delete() == Level::Benign;
    default:
        return false;
    }
}

} // namespace tevo
