// One data set for the posting tests, made fresh for each test: the books
// of support/posting_books.h (settings with the ledger and job costing on
// and posted at once, two vendors, the accounts the postings name, two
// jobs, a bank account and the counters record).
//
// Documents go in as a form would hand them over: their balance their
// total less what was paid of it, stored in Trans (and TransDtl), a
// payment's total drawn on its bank account, copied into PostingRecord,
// then posted, in one frame that is
// rolled back when the posting was not done; changes reverse the copy
// taken before and post the stored record. After each of these the
// invariants of support/ledger_invariants.h are checked over the whole
// data set (documents posted at once or by runs), each violation a
// failure. Message boxes go to a script; a box not expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "framework/errorclass.h"
#include "runtime/dialogs/script.h"
#include "runtime/values/datetime.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "tests/payables/support/ledger_invariants.h"
#include "tests/payables/support/posting_books.h"

namespace tevo {
// Failures show amounts as numbers.
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString(); }
} // namespace tevo

namespace tevo::testing {

// The sample document of the posting tests: vendor ACME, "Paper and
// toner", amount 100, tax 15, total 115 on account 5000/ADM, job J1/MAT,
// period 4 of 2026, of the side and type given.
TransRecord paperDocument(const char *side, const char *type);

struct PostingData : ::testing::Test {
    static constexpr Date kToday = kBooksToday;

    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    ErrorClass errors;
    bool checkAfterEach = true;
    AllocationChecks allocationChecks = AllocationChecks::On;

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
    // The bank accounts moved as the payment form moves them when `before`
    // (none: a new document) is stored as `after` (none: deleted): a
    // payment draws its total, anything else nothing.
    void moveBanks(const TransRecord *before, const TransRecord *after);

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

    // --- the invariants, each violation a failure
    void checkInvariants();
    void checkDocumentsBalance();
    void checkAccounts();
    void checkVendorsAndJobs();
    void checkOnePostingPerDocument();
    void expectNone(const Violations &found);

    BooksOpening opening;
    std::int32_t nextTransId = 500;
    std::int32_t nextDetailId = 900;
};

// Another program on the data set: a child process that runs `work` on a
// data set of its own. `work` takes something (a record's hold, a frame)
// and calls `keep` with whether it did; keep tells the parent and returns
// only once the parent lets go, so what was taken is kept until then.
class OtherProgram {
public:
    using Keep = std::function<void(bool took)>;
    OtherProgram(const std::string &folder, const std::function<void(DataSet &theirs, const Keep &keep)> &work);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    bool took() const { return took_; }
    // Lets go and waits for the child: 0 when it took and let go.
    int letGo();

private:
    int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
    int pid_ = -1;
    bool took_ = false;
};

template <class R>
std::vector<R> PostingData::all(FileId id, int key)
{
    Violations problems;
    std::vector<R> out = readRecords<R>(*ds, id, key, problems);
    expectNone(problems);
    return out;
}

template <class R>
void PostingData::add(FileId id, const R &r)
{
    const Status s = addRecord(*ds, id, r);
    ASSERT_TRUE(s.ok()) << s.text;
}

} // namespace tevo::testing
