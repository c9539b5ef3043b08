// One data set for the posting tests, made fresh for each test: settings
// with the ledger and job costing on and posted at once (payables and
// ledger period 4 of 2026), two vendors, the accounts the postings name, two
// jobs, a bank account and the counters record (ledger line ids from 1001).
//
// Documents go in as a form would hand them over: stored in Trans (and
// TransDtl), copied into PostingRecord, then posted, in one frame that is
// rolled back when the posting was not done; changes reverse the copy
// taken before and post the stored record. After each of these the
// invariants over the whole data set are checked:
//   - the ledger lines of every document balance (debits equal credits);
//   - each account's balance in each period of the current ledger year is
//     its opening figure plus the signed sum of its lines of that period
//     and year, and element 16 the opening plus all of them;
//   - each vendor's balance, count, year-to-date and period purchases are
//     its opening figures plus what its stored documents move;
//   - each job's materials and expenditure are its opening figures plus
//     the amounts of its stored invoices less those of its credit notes;
//   - no document has lines of two postings that still count (a group of
//     lines of one posting number that nets to nothing has been reversed).
// Message boxes go to a script; a box not expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/errorclass.h"
#include "runtime/datetime.h"
#include "runtime/dialogs_script.h"
#include "storage/dataset.h"
#include "storage/record_file.h"

namespace tevo {
// Failures show amounts as numbers.
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString(); }
} // namespace tevo

namespace tevo::testing {

Decimal dec(const char *text);

// The sample document of the posting tests: vendor ACME, "Paper and
// toner", amount 100, tax 15, total 115 on account 5000/ADM, job J1/MAT,
// period 4 of 2026, of the side and type given.
TransRecord paperDocument(const char *side, const char *type);

struct PostingData : ::testing::Test {
    static constexpr Date kToday = 82000;

    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    ErrorClass errors;
    bool checkAfterEach = true;

    void SetUp() override;
    void TearDown() override;

    // --- documents
    // An invoice of vendor ACME: amount 100, tax 15, total 115, account
    // 5000/ADM, job J1, period 4 of 2026.
    TransRecord invoice(const char *type = "I");
    // A payment (or refund, "R") of ACME: total 95, discount 5, bank 2.
    TransRecord payment(const char *type = "P");
    TransDtlRecord detail(std::int32_t account, const char *dept, const char *text, const char *amount,
                          const char *job);

    // Runs `work` in one frame, as a form stores and posts a document:
    // committed when it answers true, rolled back otherwise.
    bool inOneFrame(const std::function<bool()> &work);
    // Stores the document (new id) and its lines and posts it, in one
    // frame; true when the posting was complete.
    bool post(TransRecord &doc, std::vector<TransDtlRecord> lines = {});
    // Stores `now` over `before` (same id), reverses `before`, posts `now`.
    bool change(const TransRecord &before, const TransRecord &now);
    // Removes the stored document, then reverses it.
    bool remove(const TransRecord &doc);

    // --- what the files hold
    template <class R>
    std::vector<R> all(FileId id, int key = -1);
    template <class R>
    void add(FileId id, const R &r);
    CUSTOMERRecord vendor(const char *code);
    JobsRecord job(const char *code);
    NOMCOARecord account(std::int32_t number, const char *dept = "");
    TransRecord stored(std::int32_t sysId);
    void restore(const TransRecord &doc);
    // "id account/dept DRCR amount period/year postdate description" of the
    // document's lines in id order.
    std::vector<std::string> linesOf(std::int32_t sysId);
    // The move of an account's figure (element 1..16) since the start.
    Decimal moved(std::int32_t number, const char *dept, int element);

    // --- the invariants
    void checkInvariants();
    void checkDocumentsBalance();
    void checkAccounts();
    void checkVendorsAndJobs();
    void checkOnePostingPerDocument();

    std::map<std::string, CUSTOMERRecord> openingVendors;
    std::map<std::string, JobsRecord> openingJobs;
    std::map<std::string, NOMCOARecord> openingAccounts;   // by "number/dept"
    std::int32_t nextTransId = 500;
    std::int32_t nextDetailId = 900;
};

template <class R>
std::vector<R> PostingData::all(FileId id, int key)
{
    std::vector<R> out;
    RecordFile f(*ds, dictionaryFile(id).decl);
    EXPECT_TRUE(f.open().ok());
    EXPECT_TRUE(f.setStart(key).ok());
    while (f.next().ok()) {
        R r;
        std::memcpy(static_cast<void *>(&r), f.record(), sizeof r);
        out.push_back(r);
    }
    f.close();
    return out;
}

template <class R>
void PostingData::add(FileId id, const R &r)
{
    RecordFile f(*ds, dictionaryFile(id).decl);
    ASSERT_TRUE(f.open().ok());
    std::memcpy(f.record(), static_cast<const void *>(&r), sizeof r);
    const Status s = f.add();
    ASSERT_TRUE(s.ok()) << s.text;
    f.close();
}

} // namespace tevo::testing
