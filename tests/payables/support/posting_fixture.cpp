// The posting data set, its document helpers and the invariants.
#include "tests/payables/support/posting_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "dictionary/sysid.h"
#include "framework/filemanager_driver.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "runtime/values/datetime.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"
#include "support/test_backend.h"

namespace tevo::testing {

void PostingData::SetUp()
{
    char tmpl[] = "/tmp/tevo-posting-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, which is why the template is a local
    // array and not a literal.
    folder = mkdtemp(tmpl);
    // Set-up ends here before the data set exists, but TearDown still runs, so its steps have to
    // cope with that.
    if (!test::needService(test::prepareDataFolder(folder)))
        return;
    ds = std::make_unique<DataSet>(folder);
    useDataSet(ds.get());
    installDialogPresenter(script);
    errors.Init();
    errors.SetProcedureName("UpdatePurchaseInvoice");
    // Posting gets this fixture's error handler and number source; TearDown puts SysIds back so
    // that later tests do not reach into a destroyed fixture.
    postingServices() = PostingServices{&errors, drawFromCounters};
    setToday(kToday);

    *SDT = booksSettings();
    Violations seeded;
    // These figures are the baseline that moved() and the invariants compare with, so they are
    // taken before a test posts anything.
    opening = seedBooks(*ds, 0, seeded);
    expectNone(seeded);
}

void PostingData::TearDown()
{
    // Posting lets go of its files while the data set still exists; the data set is then unbound
    // and the connections closed before the folder is deleted.
    postingFiles().release();
    postingServices() = PostingServices{nullptr, SysIds};
    installDialogPresenter(nullptr);
    useDataSet(nullptr);
    closeThreadConnections();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(script->problems(), "");
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// --- documents

namespace {

// What a form makes of a document's balance when it is confirmed.
Decimal openOf(const TransRecord &doc) { return doc.TOTAL.value() - doc.AMOUNTPAID.value(); }

} // namespace

// The figures agree: 100 plus 15 tax is the total of 115. Date and balance are left to the caller,
// and post() assigns the number and SYSID.
TransRecord paperDocument(const char *side, const char *type)
{
    TransRecord t;
    t.CUSTOMER = "ACME";
    t.DESCRIPTION = "Paper and toner";
    t.SOURCE = "P";
    t.INVOICEORCASH = side;
    t.TYPE = type;
    t.GLACCOUNT = 5000;
    t.DEPARTMENT = "ADM";
    t.JOBNUMBER = "J1";
    t.JOBANALYSIS = "MAT";
    t.AMOUNT = dec("100");
    t.TAX = dec("15");
    t.TOTAL = dec("115");
    t.PERIOD = 4;
    t.YEAR = 2026;
    return t;
}

TransRecord PostingData::invoice(const char *type)
{
    TransRecord t = paperDocument("I", type);
    t.DATE = kToday - 3;
    t.BALANCE = t.TOTAL;
    return t;
}

// The discount of 5 is held apart from the total, so type "P" takes 95 and not 100 from bank
// account 2, while another type takes nothing from it.
TransRecord PostingData::payment(const char *type)
{
    TransRecord t;
    t.DATE = kToday - 1;
    t.CUSTOMER = "ACME";
    t.DESCRIPTION = "Cheque 4711";
    t.SOURCE = "P";
    t.INVOICEORCASH = "C";
    t.TYPE = type;
    t.TOTAL = dec("95");
    t.BALANCE = t.TOTAL;
    t.PAYMENTDISCOUNT = dec("5");
    t.BANKACCOUNT = 2;
    t.BANKTYPE = type;
    t.PERIOD = 4;
    t.YEAR = 2026;
    return t;
}

// The ids and the link to the document stay unset; post() fills them in when it stores the line.
TransDtlRecord PostingData::detail(std::int32_t account, const char *dept, const char *text, const char *amount,
                                   const char *jobNumber)
{
    TransDtlRecord d;
    d.ACCOUNTNUMBER = account;
    d.DEPARTMENT = dept;
    d.DESCRIPTION = text;
    d.AMOUNT = dec(amount);
    d.DRCR = "C";
    d.JOBNUMBER = jobNumber;
    return d;
}

// The answer of the work decides the frame: true commits, false rolls back everything written
// inside it. The expectations are not fatal, so the work runs even when the frame could not be
// started.
bool PostingData::inOneFrame(const std::function<bool()> &work)
{
    EXPECT_TRUE(logout(*ds, kPostingFrameSeconds).ok());
    const bool keep = work();
    EXPECT_TRUE((keep ? commit(*ds) : rollback(*ds)).ok());
    return keep;
}

// The document is taken by reference, so the caller gets back the SYSID, balance and number given
// here and can pass it on to change() or remove(). The detail lines are a copy, so their new ids
// stay inside.
bool PostingData::post(TransRecord &doc, std::vector<TransDtlRecord> lines)
{
    doc.SYSID = ++nextTransId;
    // The balance set by the caller is replaced: a total of 115 with 15 already paid leaves 100
    // open.
    doc.BALANCE = openOf(doc);
    // A number set by the test is kept; otherwise the document with SYSID 3 becomes 7003.
    if (doc.INVOICENUMBER == 0)
        doc.INVOICENUMBER = 7000 + doc.SYSID;
    PostingOutcome outcome = PostingOutcome::NotPosted;
    // The document, its lines and the bank movement share the posting's frame, so a refused
    // posting takes them back too. The id counters are not wound back, which leaves a gap in the
    // ids but no duplicate.
    inOneFrame([&] {
        for (TransDtlRecord &l : lines) {
            l.INVOICESYSID = doc.SYSID;
            l.INVOICENUMBER = doc.INVOICENUMBER;
            l.SYSID = ++nextDetailId;
            add(FileId::TransDtl, l);
        }
        add(FileId::Trans, doc);
        moveBanks(nullptr, &doc);
        *PostingRecord = doc;
        outcome = InsertPurchaseInvoice();
        // Every outcome but NotPosted is committed, yet post() answers true only for Complete.
        return outcome != PostingOutcome::NotPosted;
    });
    // The check runs after the frame has ended, so it sees what was really kept.
    if (checkAfterEach)
        checkInvariants();
    return outcome == PostingOutcome::Complete;
}

// The old posting is reversed from `before` and the new one made from `now`, so `before` must be
// the document as it was last posted. If either step answers NotPosted, the frame rolls back and
// the stored document, banks and ledger stay as they were.
bool PostingData::change(const TransRecord &before, const TransRecord &changed)
{
    TransRecord now = changed;
    now.BALANCE = openOf(now);
    bool complete = false;
    inOneFrame([&] {
        restore(now);
        moveBanks(&before, &now);
        *PostingRecord = before;
        const PostingOutcome reversed = DeletePurchaseInvoice();
        if (reversed == PostingOutcome::NotPosted)
            return false;
        *PostingRecord = now;
        const PostingOutcome posted = InsertPurchaseInvoice();
        // Both halves must be complete, although the frame is kept for less than that.
        complete = reversed == PostingOutcome::Complete && posted == PostingOutcome::Complete;
        return posted != PostingOutcome::NotPosted;
    });
    if (checkAfterEach)
        checkInvariants();
    return complete;
}

bool PostingData::remove(const TransRecord &doc)
{
    PostingOutcome outcome = PostingOutcome::NotPosted;
    inOneFrame([&] {
        RecordFile f(*ds, dictionaryFile(FileId::Trans).decl);
        EXPECT_TRUE(f.open().ok());
        // The key value goes into the file's buffer first, because get() looks the record up by
        // what the buffer holds.
        reinterpret_cast<TransRecord *>(f.record())->SYSID = doc.SYSID;
        EXPECT_TRUE(f.get(TransRecord::SysIdKey.index).ok());
        EXPECT_TRUE(f.remove().ok());
        f.close();
        moveBanks(&doc, nullptr);
        *PostingRecord = doc;
        // The stored record is gone by now, so the reversal works from the caller's copy, which
        // must match what was posted.
        outcome = DeletePurchaseInvoice();
        return outcome != PostingOutcome::NotPosted;
    });
    if (checkAfterEach)
        checkInvariants();
    return outcome == PostingOutcome::Complete;
}

void PostingData::moveBanks(const TransRecord *before, const TransRecord *after)
{
    // The qualified name is needed: unqualified, the call would find this two-argument method
    // instead of the free function.
    const Status s = tevo::testing::moveBanks(*ds, before, after);
    ASSERT_TRUE(s.ok()) << s.text;
}

// --- the files

CUSTOMERRecord PostingData::vendor(const char *code)
{
    for (const CUSTOMERRecord &c : all<CUSTOMERRecord>(FileId::CUSTOMER))
        if (c.CODE == std::string_view(code))
            return c;
    // The test is marked as failed but goes on with an empty record; job(), account() and stored()
    // do the same.
    ADD_FAILURE() << "no vendor " << code;
    return {};
}

JobsRecord PostingData::job(const char *code)
{
    for (const JobsRecord &j : all<JobsRecord>(FileId::Jobs))
        if (j.JOBNUMBER == std::string_view(code))
            return j;
    ADD_FAILURE() << "no job " << code;
    return {};
}

NOMCOARecord PostingData::account(std::int32_t number, const char *dept)
{
    // Both sides go through accountKey, so the case of the department and its trailing blanks do
    // not matter.
    for (const NOMCOARecord &a : all<NOMCOARecord>(FileId::NOMCOA))
        if (accountKey(a.ACCOUNTNUMBER, a.DEPARTMENT.view()) == accountKey(number, dept))
            return a;
    ADD_FAILURE() << "no account " << number << "/" << dept;
    return {};
}

TransRecord PostingData::stored(std::int32_t sysId)
{
    for (const TransRecord &t : all<TransRecord>(FileId::Trans))
        if (t.SYSID == sysId)
            return t;
    ADD_FAILURE() << "no document " << sysId;
    return {};
}

// The record is found by SYSID before the buffer is overwritten, so put() replaces that one and
// the document must already be stored. A failed ASSERT leaves only this method, and the caller
// carries on.
void PostingData::restore(const TransRecord &doc)
{
    RecordFile f(*ds, dictionaryFile(FileId::Trans).decl);
    ASSERT_TRUE(f.open().ok());
    reinterpret_cast<TransRecord *>(f.record())->SYSID = doc.SYSID;
    ASSERT_TRUE(f.get(TransRecord::SysIdKey.index).ok());
    std::memcpy(f.record(), static_cast<const void *>(&doc), sizeof doc);
    const Status s = f.put();
    ASSERT_TRUE(s.ok()) << s.text;
    f.close();
}

std::vector<std::string> PostingData::linesOf(std::int32_t sysId)
{
    std::vector<std::string> out;
    // Reading by the SYSID key lists the lines in id order. A debit of 100 on 5000/ADM with id
    // 1001 begins "1001 5000/ADM D 100.00 4/2026".
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN, NOMTRANRecord::SysidKey.index))
        if (l.TRANSYSID == sysId)
            out.push_back(std::to_string(l.SYSID) + " " + accountKey(l.ACCOUNTNUMBER, l.DEPARTMENT.view()) + " "
                          + l.DRCR.str() + " " + l.AMOUNT.value().toString(2) + " " + std::to_string(l.PERIODNUMBER)
                          + "/" + std::to_string(l.YEAR) + " " + std::to_string(l.POSTDATE) + " "
                          + l.DESCRIPTION.str());
    return out;
}

// Elements count from 1 here: 4 is period 4 and 16 the year's total. An account opened at 1000 and
// now at 1100 has moved 100. The account must be in the opening figures, since at() throws for an
// unknown key.
Decimal PostingData::moved(std::int32_t number, const char *dept, int element)
{
    const auto e = std::size_t(element - 1);
    return account(number, dept).CURRENTYEAR[e].value()
           - opening.accounts.at(accountKey(number, dept)).CURRENTYEAR[e].value();
}

// --- the invariants

void PostingData::expectNone(const Violations &found)
{
    for (const std::string &v : found)
        ADD_FAILURE() << v;
}

void PostingData::checkInvariants()
{
    Violations found;
    const Books b = readBooks(*ds, found);
    expectNone(found);
    // Whatever could be read is still checked after a reading failure. Either is used because a
    // test may change the settings between postings.
    expectNone(checkBooks(b, opening, *SDT, LedgerPosting::Either, allocationChecks));
}

void PostingData::checkDocumentsBalance()
{
    Violations found;
    // Reading and checking append to the same list, so an unreadable file is reported along with
    // the violations.
    tevo::testing::checkDocumentsBalance(readBooks(*ds, found), found);
    expectNone(found);
}

void PostingData::checkAccounts()
{
    Violations found;
    tevo::testing::checkAccounts(readBooks(*ds, found), opening, *SDT, found);
    expectNone(found);
}

void PostingData::checkVendorsAndJobs()
{
    Violations found;
    tevo::testing::checkVendorsAndJobs(readBooks(*ds, found), opening, *SDT, found);
    expectNone(found);
}

void PostingData::checkOnePostingPerDocument()
{
    Violations found;
    tevo::testing::checkOnePostingPerDocument(readBooks(*ds, found), found);
    expectNone(found);
}

// --- another program

OtherProgram::OtherProgram(const std::string &folder,
                           const std::function<void(DataSet &theirs, const Keep &keep)> &work)
{
    if (pipe(toChild_) != 0 || pipe(toParent_) != 0)
        return;
    // The child runs the work on a data set of its own and reports through one pipe; the other
    // pipe tells it when to go on. The work has to call keep, because the parent waits for that
    // byte.
    pid_ = fork();
    if (pid_ == 0) {
        bool took = false;
        {
            // The inner block destroys the child's data set before _exit, which runs no
            // destructors.
            DataSet theirs(folder);
            work(theirs, [&](bool t) {
                took = t;
                char c = 0;
                // The child blocks here, inside the work, so whatever the work holds open stays
                // held until letGo() writes its byte.
                if (write(toParent_[1], t ? "1" : "0", 1) != 1 || read(toChild_[0], &c, 1) != 1)
                    _exit(3);
            });
        }
        // _exit keeps the forked copy of the test program from running its exit handlers. The
        // status is 0 when the work reported true, otherwise 1.
        _exit(took ? 0 : 1);
    }
    char c = 0;
    took_ = pid_ > 0 && read(toParent_[0], &c, 1) == 1 && c == '1';
}

int OtherProgram::letGo()
{
    if (pid_ <= 0)
        return -1;
    // If the byte cannot be sent there is no wait, and -1 does not read as a normal exit, so the
    // answer is -1 as well.
    int status = -1;
    if (write(toChild_[1], "x", 1) == 1)
        waitpid(pid_, &status, 0);
    // Clearing the id makes a second call harmless, which the destructor relies on after a test
    // has called letGo() itself.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

OtherProgram::~OtherProgram()
{
    // The child is released and waited for before the pipes close, so it is not left blocked or
    // unreaped.
    letGo();
    for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]})
        if (fd >= 0)
            close(fd);
}

} // namespace tevo::testing
