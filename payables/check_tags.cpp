// The tag toggle of the payments list, in one frame over Tag2Prnt and Trans.
#include "payables/check_tags.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dictionary/managers.h"
#include "dictionary/opened_file.h"
#include "dictionary/records_documents.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/packed.h"
#include "storage/transaction.h"

namespace tevo::tevopays {

namespace {

constexpr long kTagFrameSeconds = 2;
constexpr long kTagHoldSeconds = 2;

// What went wrong inside the frame, told once the frame is rolled back
// (no box is shown while the frame stops every other user's writes): a
// stop box (the driver's text and what was being done), a message, or the
// file layer's report of the document not read.
struct Failure {
    std::string stop;
    std::string message;
    Status unread;
    Status uncommitted;
    bool any() const { return !stop.empty() || !message.empty() || !unread.ok() || !uncommitted.ok(); }
};

Failure stopBox(std::string text)
{
    Failure f;
    f.stop = std::move(text);
    return f;
}

std::string driverText(std::string_view doing) { return lastError().text + std::string(doing); }

// Removes every Tag2Prnt row of the buffer's document (older data may hold
// more than one); the first must be there.
Failure removeTagRows(DictionaryAccess &tags)
{
    T2P->SYSID = TRN->SYSID;
    if (tags.TryFetch(Tag2PrntRecord::BySysId.index) != Level::Benign)
        return stopBox(driverText(" Getting Tag"));
    do {
        if (tags.TryDelete() != Level::Benign)
            return stopBox(driverText(" Removing Tag"));
        T2P->SYSID = TRN->SYSID;
    } while (tags.TryFetch(Tag2PrntRecord::BySysId.index) == Level::Benign);
    return {};
}

// The writes of a toggle inside the open frame, on the document read again.
Failure writeToggle(DictionaryAccess &trans, DictionaryAccess &tags, bool tag, std::int32_t nextTagId)
{
    if (tag) {
        if (TRN->TYPE.str() != "P") {
            Failure f;
            f.message = "Only payments can be tagged for checks.";
            return f;
        }
        tags.ClearBuffer();
        T2P->TAGID = nextTagId;   // the file numbers the row; this is only its wish
        T2P->SYSID = TRN->SYSID;
        if (tags.TryInsert() != Level::Benign)
            return stopBox(driverText(" Adding Tag"));
    } else if (Failure f = removeTagRows(tags); f.any()) {
        return f;
    }
    TRN->TAGGED = tag ? 1 : 0;
    if (trans.TryUpdate() != Level::Benign)
        return stopBox("Saving current Transaction Record");
    return {};
}

} // namespace

TagToggle toggleTag(std::int32_t &nextTagId)
{
    OpenedFile trans(FileId::Trans);
    OpenedFile tags(FileId::Tag2Prnt);
    if (!trans.ok() || !tags.ok())
        return TagToggle::Refused;
    const bool tag = TRN->TAGGED == 0;
    const FileManager::Snapshot shown = trans->SaveBuffer();
    const DataSet &ds = dataSetInUse();
    if (Status s = logout(ds, kTagFrameSeconds); !s.ok()) {
        tags->ErrorManager().ThrowFile(ErrorId::TransactionFailed, tags->ShownName(), {}, s);
        return TagToggle::Refused;
    }
    trans->Hold(kTagHoldSeconds);
    Failure failure;
    const bool read = trans->TryFetch(TransRecord::SysIdKey.index) == Level::Benign;
    if (!read)
        failure.unread = Status{lastError().code, lastError().text};
    if (read && (TRN->TAGGED != 0) == tag) {
        // Another window got there first: what the user asked for is stored.
        rollback(ds);
        trans->ReleaseHold();
        return TagToggle::Unchanged;
    }
    if (read)
        failure = writeToggle(*trans, *tags, tag, nextTagId);
    if (!failure.any())
        failure.uncommitted = commit(ds);
    if (failure.any()) {
        rollback(ds);
        trans->ReleaseHold();
        trans->RestoreBuffer(shown);
        if (!failure.unread.ok())
            trans->ErrorManager().ThrowFile(failure.unread.code == ErrorCode::RecordHeld ? ErrorId::RecordHeld
                                                                                         : ErrorId::FetchFailed,
                                            trans->ShownName(), trans->KeyDescription(TransRecord::SysIdKey.index),
                                            failure.unread);
        if (!failure.uncommitted.ok())
            tags->ErrorManager().ThrowFile(ErrorId::CommitFailed, tags->ShownName(), {}, failure.uncommitted);
        if (!failure.stop.empty())
            STOP(failure.stop);
        if (!failure.message.empty())
            MESSAGE(failure.message);
        return TagToggle::Refused;
    }
    trans->ReleaseHold();
    if (tag) {
        nextTagId = std::max(nextTagId, byValue(T2P->TAGID)) + 1;
        return TagToggle::Tagged;
    }
    return TagToggle::Untagged;
}

} // namespace tevo::tevopays
