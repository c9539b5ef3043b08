// A purchase document and its lines saved together: what a cancelled edit
// leaves (nothing written), what OK writes (lines, document, reversal and
// posting in one commit), what a delete takes away, and what a save whose
// posting fails leaves (every file as it was, the staged lines kept for
// another try). Then the refusals that store nothing: a stale change or
// delete, an allocated document deleted, another ledger's row changed.
// The books' invariants are checked after every save.
#include <gtest/gtest.h>

#include <ostream>

#include "framework/requests.h"
#include "payables/document_refusals.h"
#include "payables/document_rules.h"
#include "payables/posting_files.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/packed.h"
#include "tests/payables/support/document_fixture.h"

namespace tevo::testing {
namespace {

// What is done to the staged lines of a document: lines added, the first
// one's amount changed, the last one removed.
struct Edits {
    int add = 0;
    bool changeFirst = false, removeLast = false;
};

struct TogetherCase {
    const char *name;
    bool storedFirst;         // a document of two lines is stored first
    std::uint8_t request;
    Edits edits;
    bool saved;               // OK (else Cancel: no save)
    bool postingFails;        // the posting's first ledger line cannot be written
    SaveResult result;
    int linesAfter;           // the document's stored lines afterwards
};
void PrintTo(const TogetherCase &c, std::ostream *os) { *os << c.name; }

const TogetherCase kTogetherCases[] = {
    {"a new document with two lines cancelled", false, Request::Insert, {2}, false, false, SaveResult::NotSaved, 0},
    {"a change adding, changing and deleting lines cancelled", true, Request::Change, {1, true, true}, false, false,
     SaveResult::NotSaved, 2},
    {"a new document of three lines saved", false, Request::Insert, {3}, true, false, SaveResult::Saved, 3},
    {"a change adding, changing and deleting lines saved", true, Request::Change, {1, true, true}, true, false,
     SaveResult::Saved, 2},
    {"a document deleted", true, Request::Delete, {}, true, false, SaveResult::Saved, 0},
    {"a new document whose posting fails", false, Request::Insert, {3}, true, true, SaveResult::NotSaved, 0},
    {"a change whose posting fails", true, Request::Change, {1, true, true}, true, true, SaveResult::NotSaved, 2},
};

struct LinesAndDocumentTogether : DocumentBooks, ::testing::WithParamInterface<TogetherCase> {};

TEST_P(LinesAndDocumentTogether, AreWrittenInOneCommitOrNotAtAll)
{
    const TogetherCase &c = GetParam();
    TransRecord entry;
    DocumentLines lines;
    if (c.storedFirst) {
        lines.add(line(5000, "ADM", "60", "first"));
        lines.add(line(5010, "OPS", "40", "second"));
        entry = newInvoice(lines);
        ASSERT_EQ(save(Request::Insert, entry, &lines), SaveResult::Saved);
        entry = stored(entry.SYSID);
        ASSERT_TRUE(lines.load(entry.SYSID));
        ASSERT_EQ(lines.staged().size(), 2u);
        EXPECT_EQ(lines.staged()[0].comments, "first") << "the memo is read with its line";
    }
    for (int i = 0; i < c.edits.add; ++i)
        lines.add(line(5020, "", "25", "added"));
    if (c.edits.changeFirst) {
        StagedLine first = lines.staged().front();
        first.line.AMOUNT = dec("70");
        first.comments = "changed";
        lines.replace(0, first);
    }
    if (c.edits.removeLast)
        lines.remove(lines.staged().size() - 1);
    TransRecord doc = c.storedFirst ? entry : newInvoice(lines);
    fitToLines(doc, lines);
    doc.DESCRIPTION = "Edited";

    if (c.postingFails)
        makePostingFail();
    const std::map<std::string, std::string> before = books();
    saveCommits = 0;
    const SaveResult r = c.saved ? save(c.request, doc, &lines, c.storedFirst ? &entry : nullptr)
                                 : SaveResult::NotSaved;
    EXPECT_EQ(r, c.result);
    if (!isStored(r)) {
        expectSameBooks(before);
        EXPECT_EQ(saveCommits, 0);
        if (c.saved) {
            EXPECT_TRUE(lines.changed()) << "the staged lines stay for another try";
        }
        return;
    }
    EXPECT_EQ(saveCommits, 1) << "lines, document, reversal and posting: one commit";
    std::vector<StagedLine> stored;
    ASSERT_TRUE(readLines(doc.SYSID, stored));
    ASSERT_EQ(int(stored.size()), c.linesAfter);
    EXPECT_FALSE(lines.changed()) << "what is staged is now what is stored";
    for (const StagedLine &l : stored) {
        EXPECT_EQ(byValue(l.line.INVOICESYSID), byValue(doc.SYSID));
        EXPECT_EQ(byValue(l.line.INVOICENUMBER), byValue(doc.INVOICENUMBER));
        EXPECT_EQ(l.line.DRCR, "C");
    }
    if (c.request == Request::Delete) {
        EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
    } else {
        EXPECT_EQ(this->stored(doc.SYSID).DESCRIPTION, "Edited");
        EXPECT_FALSE(linesOf(doc.SYSID).empty()) << "the document is posted";
    }
    if (c.edits.changeFirst) {
        EXPECT_EQ(stored.front().comments, "changed");
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, LinesAndDocumentTogether, ::testing::ValuesIn(kTogetherCases));

// --- refusals with nothing stored

enum class Meanwhile : std::uint8_t {
    Nothing,
    ChangedElsewhere,   // a second logical thread changes the stored row
    DeletedElsewhere,   // ... or deletes it
    Allocated,          // a payment is allocated to it
    Paid,               // an amount is paid on it
    Receivables,        // the row is another ledger's
};

struct RefusalCase {
    const char *name;
    std::uint8_t request;
    Meanwhile meanwhile;
    SaveResult result;
    const char *message;
};
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

const RefusalCase kRefusalCases[] = {
    {"a stale change", Request::Change, Meanwhile::ChangedElsewhere, SaveResult::Stale, "Open it again."},
    {"a stale delete", Request::Delete, Meanwhile::ChangedElsewhere, SaveResult::Stale, "Open it again."},
    {"a change of a document deleted meanwhile", Request::Change, Meanwhile::DeletedElsewhere, SaveResult::Stale,
     "Open it again."},
    {"an allocated invoice deleted", Request::Delete, Meanwhile::Allocated, SaveResult::Refused,
     "has payments allocated to it and cannot be deleted."},
    {"a paid invoice deleted", Request::Delete, Meanwhile::Paid, SaveResult::Refused,
     "has payments allocated to it and cannot be deleted."},
    {"a receivables row changed", Request::Change, Meanwhile::Receivables, SaveResult::Refused,
     "is not a payables invoice or credit note and cannot be changed here."},
    {"a receivables row deleted", Request::Delete, Meanwhile::Receivables, SaveResult::Refused,
     "is not a payables invoice or credit note and cannot be deleted here."},
};

struct RefusalsWithNothingStored : DocumentBooks, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalsWithNothingStored, LeaveEveryFileAsItWas)
{
    const RefusalCase &c = GetParam();
    DocumentLines lines;
    lines.add(line(5000, "ADM", "100", "only"));
    TransRecord doc = newInvoice(lines);
    ASSERT_EQ(save(Request::Insert, doc, &lines), SaveResult::Saved);
    const std::int32_t id = doc.SYSID;
    // Each half of an allocation alone, so each refuses on its own; a
    // payables row made another ledger's leaves the vendor's balance moved
    // by a document it no longer has.
    if (c.meanwhile == Meanwhile::Allocated || c.meanwhile == Meanwhile::Paid
        || c.meanwhile == Meanwhile::Receivables)
        allocationChecks = AllocationChecks::Off;
    if (c.meanwhile == Meanwhile::Allocated) {
        SALLOCRecord a;
        a.PAYMENTSYSID = 900;
        a.INVOICESYSID = id;
        a.AMOUNT = dec("10");
        add(FileId::SALLOC, a);
    }
    if (c.meanwhile == Meanwhile::Paid || c.meanwhile == Meanwhile::Receivables) {
        TransRecord t = stored(id);
        if (c.meanwhile == Meanwhile::Paid)
            t.AMOUNTPAID = dec("10");
        else
            t.SOURCE = "S";
        restore(t);   // as the row was when the form opened
    }
    const TransRecord entry = stored(id);
    ASSERT_TRUE(lines.load(id));
    if (c.meanwhile == Meanwhile::ChangedElsewhere || c.meanwhile == Meanwhile::DeletedElsewhere)
        onAnotherThread([&] {
            OpenedFile trans(Access::Trans);
            ASSERT_TRUE(trans.ok());
            TRN->SYSID = id;
            ASSERT_EQ(trans->Fetch(TransRecord::SysIdKey.index), Level::Benign);
            TRN->DESCRIPTION = "Changed by another user";
            // A deletion elsewhere would reverse the posting too; the
            // changed description alone moves no figure.
            ASSERT_EQ(c.meanwhile == Meanwhile::DeletedElsewhere ? trans->Delete() : trans->Update(), Level::Benign);
        });
    checkAfterEach = c.meanwhile != Meanwhile::DeletedElsewhere;
    TransRecord now = entry;
    now.DESCRIPTION = "Changed here";
    lines.add(line(5010, "OPS", "5"));
    fitToLines(now, lines);

    const std::map<std::string, std::string> before = books();
    script->expectMessage(c.message, button::Ok);
    {
        OpenedFile formsTrans(Access::Trans);   // as the form keeps it open
        EXPECT_EQ(save(c.request, now, &lines, &entry), c.result);
        // Nothing was written, so nothing stays held: another user can
        // take the document at once.
        if (c.meanwhile != Meanwhile::DeletedElsewhere)
            onAnotherThread([&] {
                OpenedFile trans(Access::Trans);
                ASSERT_TRUE(trans.ok());
                TRN->SYSID = id;
                trans->Hold(1);
                EXPECT_EQ(trans->TryFetch(TransRecord::SysIdKey.index), Level::Benign);
                trans->ReleaseHold();
            });
    }
    expectSameBooks(before);
    EXPECT_EQ(saveCommits, 0);
    EXPECT_TRUE(lines.changed()) << "the form keeps what was typed";
}
INSTANTIATE_TEST_SUITE_P(Cases, RefusalsWithNothingStored, ::testing::ValuesIn(kRefusalCases));

// A change that touched nothing reverses and posts nothing, and a document
// whose posting skipped a step is stored and says it was not fully posted.
TEST_F(DocumentBooks, ASkippedStepIsStoredAndToldAsNotFullyPosted)
{
    DocumentLines lines;
    lines.add(line(5000, "ADM", "100"));
    TransRecord doc = newInvoice(lines);
    doc.CUSTOMER = "NOBODY";
    checkAfterEach = false;
    script->expectMessage("CUSTOMER", button::Ok, "Record Not Found");
    script->expectMessage("was saved but not fully posted.", button::Ok);
    EXPECT_EQ(save(Request::Insert, doc, &lines), SaveResult::SavedNotFullyPosted);
    EXPECT_EQ(stored(doc.SYSID).CUSTOMER, "NOBODY");
    EXPECT_FALSE(linesOf(doc.SYSID).empty());
}

TEST_F(DocumentBooks, AnUntouchedChangePostsNothingAgain)
{
    DocumentLines lines;
    lines.add(line(5000, "ADM", "100"));
    TransRecord doc = newInvoice(lines);
    ASSERT_EQ(save(Request::Insert, doc, &lines), SaveResult::Saved);
    const TransRecord entry = stored(doc.SYSID);
    const std::vector<std::string> posted = linesOf(doc.SYSID);
    ASSERT_TRUE(lines.load(doc.SYSID));
    EXPECT_EQ(save(Request::Change, entry, &lines, &entry), SaveResult::Saved);
    EXPECT_EQ(linesOf(doc.SYSID), posted);
}

// A detailed document puts each line's amount on the line's job. A change
// of its lines takes the old lines off their jobs (the stored lines, read
// before the new ones are written) and puts the new ones on; a delete takes
// them off. Ledger posted at once or later, the jobs follow their lines.
TEST_F(DocumentBooks, EachJobFollowsItsLinesThroughAChangeAndADelete)
{
    for (const std::uint8_t immediate : {1, 0}) {
        SCOPED_TRACE(int(immediate));
        SDT->GLLEDGERIMMEDIATE = immediate;
        const auto onJob = [this](StagedLine l, const char *job) {
            l.line.JOBNUMBER = job;
            return l;
        };
        DocumentLines lines;
        lines.add(onJob(line(5000, "ADM", "60"), "J1"));
        lines.add(onJob(line(5010, "OPS", "40"), "J2"));
        TransRecord doc = newInvoice(lines);
        doc.JOBNUMBER = "";
        ASSERT_EQ(save(Request::Insert, doc, &lines), SaveResult::Saved);
        EXPECT_EQ(job("J1").MATERIALS.value(), dec("1060"));
        EXPECT_EQ(job("J2").MATERIALS.value(), dec("1040"));

        const TransRecord entry = stored(doc.SYSID);
        ASSERT_TRUE(lines.load(doc.SYSID));
        StagedLine first = lines.staged()[0];
        first.line.AMOUNT = dec("10");
        lines.replace(0, first);
        lines.replace(1, onJob(lines.staged()[1], "J1"));
        TransRecord changed = entry;
        fitToLines(changed, lines);
        ASSERT_EQ(save(Request::Change, changed, &lines, &entry), SaveResult::Saved);
        EXPECT_EQ(job("J1").MATERIALS.value(), dec("1050")) << "10 and 40 on J1";
        EXPECT_EQ(job("J2").MATERIALS.value(), dec("1000"));

        const TransRecord last = stored(doc.SYSID);
        ASSERT_EQ(save(Request::Delete, last, nullptr, &last), SaveResult::Saved);
        EXPECT_EQ(job("J1").MATERIALS.value(), dec("1000"));
        EXPECT_EQ(job("J2").MATERIALS.value(), dec("1000"));
    }
}

} // namespace
} // namespace tevo::testing
