// The cheque posting: the cheques of the accepted attempt marked paid in one
// frame, each settling its payment's open balance against the vendor's
// open documents.
//
// A cheque is posted only while what was printed still stands: its tag row
// (same tag id, same document), the document a payables payment still
// tagged, and its open balance the amount printed. Anything else (a
// document deleted or allocated since printing, a failed read, write or
// delete, a frame not had within its second) takes the whole posting back,
// so the tags and documents are as before and the user prints again. A tag
// another user added after the printing is never touched: the posting walks
// nothing but the cheques it was given (and the tag rows whose documents no
// longer exist, which it removes).
#include "payables/check_posting.h"

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/filemanager.h"
#include "payables/allocation_run.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "payables/posting_rules.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/value.h"
#include "storage/errors.h"
#include "storage/transaction.h"

namespace tevo::tevopays {

namespace {

// How long the posting waits for its frame, in seconds.
constexpr long kChequeFrameSeconds = 1;

constexpr FileId kChequeFiles[] = {FileId::Trans, FileId::Tag2Prnt};

class ChequePosting {
public:
    ChequePosting() : files_(postingFiles()), trans_(files_.file(FileId::Trans)), tags_(files_.file(FileId::Tag2Prnt)),
        doc_(files_.trans())
    {
    }

    bool post(std::span<const PrintedCheck> cheques)
    {
        for (const PrintedCheck &c : cheques)
            if (!postOne(c))
                return false;
        return removeOrphanTags();
    }

    // What the runs owe the user once the frame is over.
    std::vector<std::string> messages;

private:
    // The cheque's tag row read into T2P; false when it is gone or names
    // another document.
    bool tagRowOf(const PrintedCheck &c)
    {
        tags_.ClearBuffer();
        T2P->TAGID = c.tagId;
        return tags_.TryFetch(Tag2PrntRecord::ByTagId.index) == Level::Benign && T2P->SYSID == c.documentId;
    }

    bool stillAsPrinted(const PrintedCheck &c)
    {
        if (!tagRowOf(c))
            return false;
        trans_.ClearBuffer();
        doc_.SYSID = c.documentId;
        trans_.Hold(kAllocationDocumentHoldSeconds);
        if (trans_.TryFetch(TransRecord::SysIdKey.index) != Level::Benign)
            return false;
        const bool same = doc_.SOURCE == std::string_view("P") && documentKind(doc_) == DocumentKind::Payment
                          && doc_.TAGGED != 0 && doc_.PAID == 0 && Decimal(doc_.BALANCE) == c.amount;
        if (!same)
            trans_.ReleaseHold();
        return same;
    }

    bool postOne(const PrintedCheck &c)
    {
        if (!stillAsPrinted(c))
            return false;
        const TransRecord before = doc_;
        const std::string reference = FORMAT(Value(c.number), "@n06");
        const AllocationOutcome run = allocateAutomatically(before, [&](TransRecord &payment) {
            payment.CUSTOMERREFERENCE = reference;
            payment.TAGGED = 0;
        });
        if (!run.written)
            return false;
        messages.insert(messages.end(), run.messages.begin(), run.messages.end());
        // A discount the run granted moves the vendor through the payment's
        // TRN:PAYMENTDISCOUNT: the payment is posted again as it now stands.
        if (!run.totals.discount.isZero() && !repost(before, run.payment))
            return false;
        return tagRowOf(c) && tags_.Delete() == Level::Benign;
    }

    static bool repost(const TransRecord &before, const TransRecord &after)
    {
        *PostingRecord = before;
        if (DeletePurchaseInvoice() == PostingOutcome::NotPosted)
            return false;
        *PostingRecord = after;
        return InsertPurchaseInvoice() != PostingOutcome::NotPosted;
    }

    // Tag rows whose documents are gone print nothing: they go.
    bool removeOrphanTags()
    {
        std::vector<std::int32_t> orphans;
        tags_.ClearBuffer();
        if (tags_.Set(Tag2PrntRecord::ByTagId.index) != Level::Benign)
            return false;
        while (tags_.TryNext() == Level::Benign) {
            trans_.ClearBuffer();
            doc_.SYSID = T2P->SYSID;
            if (trans_.TryFetch(TransRecord::SysIdKey.index) == Level::Benign)
                continue;
            if (lastError().code != ErrorCode::NotFound)
                return false;
            orphans.push_back(T2P->TAGID);
        }
        if (lastError().code != ErrorCode::EndOfFile)
            return false;
        for (const std::int32_t tag : orphans) {
            tags_.ClearBuffer();
            T2P->TAGID = tag;
            if (tags_.TryFetch(Tag2PrntRecord::ByTagId.index) != Level::Benign || tags_.Delete() != Level::Benign)
                return false;
        }
        return true;
    }

    PostingFiles &files_;
    FileManager &trans_;
    FileManager &tags_;
    TransRecord &doc_;
};

void tellNotPosted()
{
    MESSAGE("*** These checks DID NOT post correctly. ***||You MUST re-print them and then re-post.",
            "*** Transaction Error! ***", MessageIcon::Stop, button::Ok);
}

} // namespace

bool postCheques(std::span<const PrintedCheck> cheques)
{
    PostingFiles &files = postingFiles();
    if (files.open(kChequeFiles) != Level::Benign) {
        tellNotPosted();
        return false;
    }
    const DataSet &ds = dataSetInUse();
    ChequePosting posting;
    bool posted = logout(ds, kChequeFrameSeconds).ok();
    if (posted) {
        posted = posting.post(cheques);
        if (!posted || !commit(ds).ok()) {
            rollback(ds);
            posted = false;
        }
    }
    files.file(FileId::Trans).ReleaseHold();
    files.close(kChequeFiles);
    if (!posted) {
        tellNotPosted();
        return false;
    }
    for (const std::string &m : posting.messages)
        MESSAGE(m);
    return true;
}

} // namespace tevo::tevopays
