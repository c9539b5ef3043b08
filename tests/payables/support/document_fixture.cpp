// The books with managers, the save as a form makes it, and the bytes of
// the files a save writes.
#include "tests/payables/support/document_fixture.h"

#include <set>

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "dictionary/tevobase.h"
#include "framework/requests.h"
#include "payables/document_refusals.h"
#include "payables/document_rules.h"
#include "payables/posting_files.h"
#include "payables/tevopays.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/packed.h"
#include "storage/dataset.h"

namespace tevo::testing {

namespace {

// Copies each record's whole memory, so two snapshots match only when each byte does; no rows
// append nothing.
template <class R>
void appendRows(std::string &out, const std::vector<R> &rows)
{
    for (const R &r : rows)
        out.append(reinterpret_cast<const char *>(&r), sizeof r);
}

} // namespace

void DocumentBooks::SetUp()
{
    PostingData::SetUp();
    if (HasFatalFailure())   // the data set's back end did not start
        return;
    tevobase::LibraryStartup();
    tevopays::LibraryStartup();
    *SDT = booksSettings();
    // Made now, so that the commits counted are the saves' alone.
    for (FileId f : {FileId::Trans, FileId::TransDtl, FileId::SALLOC, FileId::TERMS})
        ASSERT_TRUE(OpenedFile(f).ok());
    sched = std::make_unique<Scheduler>(&clock);
    countCommitsOnThisThread();
}

// Plants a ledger row under id 5001 and makes each later id draw return 5001, so the posting's
// first line collides with it. The row itself lands in NOMTRAN, so a books() snapshot meant for
// expectSameBooks has to be taken after this call.
void DocumentBooks::makePostingFail()
{
    NOMTRANRecord other;
    other.SYSID = 5001;
    other.TRANSYSID = 1;
    other.ACCOUNTNUMBER = 2100;   // in the chart: the line moves nothing
    add(FileId::NOMTRAN, other);
    postingServices().sysIds = [](std::string_view, std::int32_t) { return 5001; };
    checkAfterEach = false;
    script->expectMessage("NOMTRAN", button::Ok);
    script->expectMessage("Error adding", button::No);
    script->expectMessage("was not posted", button::Ok);
    script->expectMessage("was not saved.", button::Ok);
}

// The counter is the fixture's one `commits`, whichever thread calls this. A second thread that
// calls it and commits while a save is under way therefore adds to that save's saveCommits too.
void DocumentBooks::countCommitsOnThisThread()
{
    ASSERT_NE(connectionFor(*ds), nullptr);
    countCommits(*ds, &commits);
}

void DocumentBooks::TearDown()
{
    // Detached first, so that no commit made during the teardown reaches the counter.
    countCommits(*ds, nullptr);
    sched.reset();
    // The documents saved went through this thread's buffers; the next
    // case in the same process starts from clear ones.
    *TRN = TransRecord{};
    *TDT = TransDtlRecord{};
    postingFiles().release();
    // The libraries go down in the reverse of the order SetUp started them.
    tevopays::LibraryShutdown();
    tevobase::LibraryShutdown();
    DictionaryKill();
    PostingData::TearDown();
}

// The number follows from the id, so id 12 gives invoice 7012. Nothing is stored here; save() does
// that.
TransRecord DocumentBooks::newInvoice(const DocumentLines &lines)
{
    TransRecord t = invoice();
    t.SYSID = ++nextTransId;
    t.INVOICENUMBER = 7000 + t.SYSID;
    t.DETAILEDPOSTING = 1;
    fitToLines(t, lines);
    return t;
}

StagedLine DocumentBooks::line(std::int32_t account, const char *dept, const char *amount, const char *comments)
{
    StagedLine l{detail(account, dept, "Supplies", amount, "J1"), comments};
    l.line.SYSID = ++nextDetailId;
    return l;
}

// Changes `doc` in place and drops the separate totals. A failed assertion only leaves this
// function, so the caller carries on with the document as it then stands.
void DocumentBooks::fitToLines(TransRecord &doc, const DocumentLines &lines)
{
    LineTotals totals;
    ASSERT_TRUE(recalculateFromLines(doc, lines.records(), {false, true, 0, 0}, totals));
}

SaveResult DocumentBooks::save(std::uint8_t request, const TransRecord &doc, DocumentLines *lines,
                               const TransRecord *entry)
{
    *TRN = doc;
    // The difference is taken before the invariants are checked, so a running count going from 3
    // to 4 across the save gives saveCommits 1.
    const int before = commits;
    const SaveResult r =
        saveDocument({request, entry, lines, [request] { return writeTransRow(request); },
                      [request](const TransRecord &stored) { return documentRefusal(request, stored); }});
    saveCommits = commits - before;
    if (checkAfterEach)
        checkInvariants();
    return r;
}

void DocumentBooks::expectSameBooks(const std::map<std::string, std::string> &before)
{
    const std::map<std::string, std::string> now = books();
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not its raw bytes.
    for (const auto &[file, bytes] : before)
        EXPECT_TRUE(now.at(file) == bytes) << file << " changed";
}

void DocumentBooks::onAnotherThread(const std::function<void()> &work)
{
    START(work);
    ASSERT_TRUE(sched->run());
}

std::map<std::string, std::string> DocumentBooks::books()
{
    std::map<std::string, std::string> out;
    // Indexing the map makes the entry even when the file has no rows, so an empty file is
    // compared as an empty string.
    appendRows(out["Trans"], all<TransRecord>(FileId::Trans));
    appendRows(out["CUSTOMER"], all<CUSTOMERRecord>(FileId::CUSTOMER));
    appendRows(out["Jobs"], all<JobsRecord>(FileId::Jobs));
    appendRows(out["NOMTRAN"], all<NOMTRANRecord>(FileId::NOMTRAN));
    appendRows(out["NOMCOA"], all<NOMCOARecord>(FileId::NOMCOA));
    // Detail rows are gathered by document because readLines, which also brings the comments,
    // works on one document at a time. The set reads each document once, in ascending id order,
    // which keeps two snapshots comparable.
    std::set<std::int32_t> documents;
    for (const TransDtlRecord &d : all<TransDtlRecord>(FileId::TransDtl))
        documents.insert(byValue(d.INVOICESYSID));
    for (std::int32_t id : documents) {
        std::vector<StagedLine> lines;
        EXPECT_TRUE(readLines(id, lines));
        for (const StagedLine &l : lines) {
            appendRows(out["TransDtl"], std::vector<TransDtlRecord>{l.line});
            out["TransDtl"] += l.comments + '\n';
        }
    }
    return out;
}

} // namespace tevo::testing
