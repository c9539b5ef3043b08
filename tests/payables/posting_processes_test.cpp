// Two programs posting at once for the same vendors: every document is
// stored and posted whole, no ledger-line id is drawn twice, and neither
// program waits for the other until a time-out (a wait that ran out would
// show as a message box or a posting that was not complete).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "payables/posting.h"
#include "payables/posting_record.h"
#include "runtime/values/packed.h"
#include "storage/transaction.h"
#include "tests/payables/support/apgl_fixture.h"

namespace tevo::testing {
namespace {

// ACME and BOLT are the fixture's; the others are made by the test.
constexpr const char *kVendors[] = {"ACME", "BOLT", "CRAB", "DOVE", "ELM", "FERN", "GALE", "HAZE", "IRIS", "JADE"};
constexpr int kVendorCount = int(std::size(kVendors));

// Posts n invoices for the ten vendors in turn, as the invoice form
// does: ids drawn from SysId, then the document stored and posted in one
// frame. Answers how many postings were not complete plus how many boxes
// were shown (0 when all went well).
int postInvoices(const std::string &folder, int n)
{
    auto boxes = std::make_shared<ScriptPresenter>(
        [](const std::string &problem) { std::fprintf(stderr, "%s\n", problem.c_str()); });
    installDialogPresenter(boxes);
    DataSet own(folder);
    useDataSet(&own);
    DictionaryKill();
    DictionaryInit();
    postingFiles().release();
    int failures = 0;
    for (int i = 0; i < n; ++i) {
        TransRecord doc = paperDocument("I", "I");
        doc.CUSTOMER = kVendors[i % kVendorCount];
        doc.DATE = PostingData::kToday;
        doc.BALANCE = doc.TOTAL;
        doc.SYSID = SysId("TRANS");
        doc.INVOICENUMBER = SysId("PINVOICE");
        if (doc.SYSID == 0 || !logout(own, kPostingFrameSeconds).ok()) {
            ++failures;
            continue;
        }
        RecordFile trans(own, dictionaryFile(FileId::Trans).decl);
        std::memcpy(trans.record(), static_cast<const void *>(&doc), sizeof doc);
        bool stored = trans.open().ok() && trans.add().ok();
        *PostingRecord = doc;
        stored = stored && InsertPurchaseInvoice() == PostingOutcome::Complete;
        trans.close();
        if (!(stored ? commit(own) : rollback(own)).ok() || !stored)
            ++failures;
    }
    return std::min(failures + int(boxes->shown().size()), 250);
}

struct TwoPrograms : APGLData {
    void SetUp() override
    {
        APGLData::SetUp();
        SDT->GLLEDGERIMMEDIATE = 1;
        for (int i = 2; i < kVendorCount; ++i) {
            CUSTOMERRecord v;
            v.SYSID = i + 1;
            v.CODE = kVendors[i];
            v.NAME = std::string("Vendor ") + kVendors[i];
            v.CLASS = "V";
            add(FileId::CUSTOMER, v);
            opening.vendors[kVendors[i]] = v;
        }
        // Children start with nothing of this process's: no open file,
        // connection or lock description.
        DictionaryKill();
        DictionaryInit();
        postingFiles().release();
        closeThreadConnections();
    }
};

TEST_F(TwoPrograms, PostingForTheSameVendorsAtOnceKeepsEveryDocumentWhole)
{
    constexpr int kEach = 500;
    pid_t programs[2];
    for (pid_t &p : programs) {
        p = fork();
        if (p == 0)
            _exit(postInvoices(folder, kEach));
    }
    for (pid_t p : programs) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "postings not complete or boxes shown: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    const auto docs = all<TransRecord>(FileId::Trans);
    const auto lines = all<NOMTRANRecord>(FileId::NOMTRAN);
    EXPECT_EQ(docs.size(), std::size_t(2 * kEach));
    EXPECT_EQ(lines.size(), std::size_t(3 * 2 * kEach));
    std::set<std::int32_t> ids;
    for (const NOMTRANRecord &l : lines)
        ids.insert(byValue(l.SYSID));
    EXPECT_EQ(ids.size(), lines.size());
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(*ids.rbegin(), 1000 + 3 * 2 * kEach) << "the counter went back";
    checkInvariants();
}

} // namespace
} // namespace tevo::testing
