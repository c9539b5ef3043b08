// The cheque-run tags without the list: the toggle of one document (the
// tag row and the flag together or not at all, only the flag written over
// the document as stored, refunds refused) and UntagTrans over every
// ledger's documents, stopping at a failed write.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "payables/check_tags.h"
#include "runtime/dialogs/message.h"
#include "support/payment_tags.h"

namespace tevo::testing {
namespace {

using tevopays::TagToggle;

struct CheckTags : PaymentTags {
    // The stored document into the thread's buffer, as the list's row puts it.
    void readIntoBuffer(std::int32_t sysId)
    {
        OpenedFile trans(FileId::Trans);
        ASSERT_TRUE(trans.ok());
        TRN->SYSID = sysId;
        ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
    }
    TagToggle toggle(std::int32_t sysId)
    {
        readIntoBuffer(sysId);
        std::int32_t next = 1;
        return tevopays::toggleTag(next);
    }
};

TEST_F(CheckTags, AToggleSetsOrClearsTheRowAndTheFlagTogether)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"},
               {2, 502, "PCP", "V001", "60.00", "60.00", false, true},
               {3, 503, "PCR", "V001", "80.00", "80.00"},
               {4, 504, "PCR", "V002", "15.00", "15.00", false, true}});
    const struct {
        std::int32_t sysId;
        TagToggle outcome;
        bool taggedAfter;
        const char *message;   // "" none
    } cases[] = {
        {1, TagToggle::Tagged, true, ""},
        {2, TagToggle::Untagged, false, ""},
        {3, TagToggle::Refused, false, "Only payments can be tagged for checks."},
        // A refund tagged before the rule keeps no tag it cannot use.
        {4, TagToggle::Untagged, false, ""},
        {1, TagToggle::Untagged, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("document " + std::to_string(c.sysId));
        if (*c.message)
            script->expectMessage(c.message, button::Ok);
        EXPECT_EQ(toggle(c.sysId), c.outcome);
        EXPECT_EQ(storedDoc(c.sysId).TAGGED != 0, c.taggedAfter);
        EXPECT_EQ(tagRows().count(c.sysId) != 0, c.taggedAfter);
        EXPECT_EQ(tagRows(), taggedDocs()) << "rows and flags one to one";
        EXPECT_EQ(TRN->TAGGED != 0, c.taggedAfter) << "the buffer holds what is stored";
    }
    EXPECT_EQ(script->problems(), "");
}

// Another window tagged the payment after this list read it: the toggle
// asked for a tag, which is there; it adds no second row.
TEST_F(CheckTags, ATagAnotherWindowSetMeanwhileIsNotSetTwice)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}});
    readIntoBuffer(1);
    const TransRecord shown = *TRN;
    std::int32_t next = 1;
    ASSERT_EQ(tevopays::toggleTag(next), TagToggle::Tagged);
    *TRN = shown;
    EXPECT_EQ(tevopays::toggleTag(next), TagToggle::Unchanged);
    EXPECT_EQ(tagIds().size(), 1u);
    EXPECT_EQ(taggedDocs(), std::set<std::int32_t>{1});
}

// A refused write anywhere in the toggle leaves the tag row and the flag as
// they were, and says where it failed once the frame is given up.
TEST_F(CheckTags, ARefusedWriteLeavesRowAndFlagAsTheyWere)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}, {2, 502, "PCP", "V001", "60.00", "60.00", false, true}});
    const struct {
        const char *what;
        std::int32_t sysId;
        FileId file;
        FileOp op;
        const char *stop;
    } cases[] = {
        {"tagging, the document's write", 1, FileId::Trans, FileOp::Update, "Saving current Transaction Record"},
        {"tagging, the tag row's insert", 1, FileId::Tag2Prnt, FileOp::Insert, "the disk said no Adding Tag"},
        {"untagging, the document's write", 2, FileId::Trans, FileOp::Update, "Saving current Transaction Record"},
        {"untagging, the tag row's delete", 2, FileId::Tag2Prnt, FileOp::Delete, "the disk said no Removing Tag"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::int32_t> rowsBefore = tagRows();
        const TransRecord before = storedDoc(c.sysId);
        readIntoBuffer(c.sysId);
        RefuseFrom refuse(c.op, 1);
        DictionaryAccess &file = *accessOf(c.file);
        file.UseFile(FileManager::kUseSetUp);
        file.Driver()->indexed()->callbacks().add(&refuse);
        script->expectMessage(c.stop, button::No, std::string(kStopCaption));
        std::int32_t next = 1;
        EXPECT_EQ(tevopays::toggleTag(next), TagToggle::Refused);
        file.Driver()->indexed()->callbacks().remove(&refuse);
        EXPECT_EQ(refuse.attempts, 1);
        EXPECT_EQ(tagRows(), rowsBefore);
        const TransRecord after = storedDoc(c.sysId);
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "the document as it was";
        EXPECT_EQ(TRN->TAGGED, before.TAGGED) << "the buffer as the list showed it";
    }
    EXPECT_EQ(tagRows(), taggedDocs());
    EXPECT_EQ(script->problems(), "");
}

// The payment was deleted after the list read it: the file layer says so
// once the frame is given up, and no tag row is left for a document gone.
TEST_F(CheckTags, AToggleOfADocumentGoneAddsNoRow)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}});
    readIntoBuffer(1);
    const TransRecord shown = *TRN;
    {
        OpenedFile trans(FileId::Trans);
        ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
        ASSERT_EQ(trans->Delete(), Level::Benign);
    }
    *TRN = shown;
    script->expectMessage("attempting to read a record of Trans", button::Ok, "Record Not Found");
    std::int32_t next = 1;
    EXPECT_EQ(tevopays::toggleTag(next), TagToggle::Refused);
    EXPECT_EQ(tagRows(), std::set<std::int32_t>{});
    EXPECT_EQ(byValue(TRN->SYSID), 1) << "the buffer as the list showed it";
    EXPECT_EQ(script->problems(), "");
}

// The list read the payment before another user's allocation lowered its
// balance: the tag goes onto the payment as stored now.
TEST_F(CheckTags, AToggleFromAStaleRowWritesOnlyTheTag)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}});
    readIntoBuffer(1);
    const TransRecord shown = *TRN;
    {
        OpenedFile trans(FileId::Trans);
        TRN->SYSID = 1;
        ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
        TRN->BALANCE = *Decimal::parse("30.00");
        TRN->AMOUNTPAID = *Decimal::parse("50.00");
        TRN->DESCRIPTION = "Allocated elsewhere";
        ASSERT_EQ(trans->Update(), Level::Benign);
    }
    TransRecord expected = storedDoc(1);
    *TRN = shown;
    std::int32_t next = 1;
    ASSERT_EQ(tevopays::toggleTag(next), TagToggle::Tagged);
    expected.TAGGED = 1;
    const TransRecord after = storedDoc(1);
    EXPECT_EQ(std::memcmp(&after, &expected, sizeof after), 0);
    EXPECT_EQ(Decimal(after.BALANCE), *Decimal::parse("30.00"));
    EXPECT_EQ(after.DESCRIPTION.str(), "Allocated elsewhere");
}

struct UntagCase {
    const char *what;
    std::vector<PaymentTags::Doc> docs;
    int refuseFrom;   // the first update refused; INT_MAX none
    bool result;
    std::set<std::int32_t> taggedAfter;
    int updates;      // writes attempted
};

TEST_F(CheckTags, UntagTransClearsEveryLedgersTagsAndStopsAtAFailedWrite)
{
    const UntagCase cases[] = {
        {"nothing tagged: read to the end, nothing written",
         {{1, 501, "PCP", "V001", "80.00", "80.00"}, {2, 601, "RII", "C001", "20.00", "20.00"}},
         INT_MAX, true, {}, 0},
        {"payables and receivables documents alike",
         {{1, 501, "PCP", "V001", "80.00", "80.00", false, true},
          {2, 601, "RII", "C001", "20.00", "20.00", false, true},
          {3, 502, "PCP", "V002", "10.00", "10.00"},
          {4, 701, "PII", "V002", "40.00", "40.00", true, true}},
         INT_MAX, true, {}, 3},
        {"the second write refused: the run stops there",
         {{1, 501, "PCP", "V001", "80.00", "80.00", false, true},
          {2, 502, "PCP", "V001", "20.00", "20.00", false, true},
          {3, 503, "PCP", "V002", "10.00", "10.00", false, true}},
         2, false, {2, 3}, 2},
    };
    // Each case on documents of its own, numbered apart from the others'.
    std::int32_t offset = 0;
    for (const UntagCase &c : cases) {
        SCOPED_TRACE(c.what);
        offset += 100;
        std::vector<PaymentTags::Doc> docs = c.docs;
        for (PaymentTags::Doc &d : docs) {
            d.sysId += offset;
            d.number += offset;
        }
        storeDocs(docs);
        const std::set<std::int32_t> rowsBefore = tagRows();
        if (c.refuseFrom != INT_MAX)
            script->expectMessage("changing a record of Trans", button::Ok, "Record Not Changed");
        RefuseFrom refuse(FileOp::Update, c.refuseFrom);
        bool result = !c.result;
        run([&] {
            Access::Trans->UseFile(FileManager::kUseSetUp);
            Access::Trans->Driver()->indexed()->callbacks().add(&refuse);
            result = tevopays::UntagTrans();
            Access::Trans->Driver()->indexed()->callbacks().remove(&refuse);
        });
        ASSERT_TRUE(drv->waitUntil([&] { return response != -1; }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(refuse.attempts, c.updates);
        std::set<std::int32_t> taggedAfter;
        for (std::int32_t id : c.taggedAfter)
            taggedAfter.insert(id + offset);
        EXPECT_EQ(taggedDocs(), taggedAfter);
        EXPECT_EQ(tagRows(), rowsBefore) << "the tag file is the caller's";
        EXPECT_EQ(script->problems(), "");
        if (!taggedAfter.empty())   // the next case starts with nothing tagged
            for (std::int32_t id : taggedAfter) {
                OpenedFile trans(FileId::Trans);
                TRN->SYSID = id;
                ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
                TRN->TAGGED = 0;
                ASSERT_EQ(trans->Update(), Level::Benign);
            }
    }
}

} // namespace
} // namespace tevo::testing
