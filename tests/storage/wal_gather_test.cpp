// The write-ahead log's writes are gathered and handed to the file system
// together: whatever a frame wrote, spilled, rolled back or committed, the
// log another connection reads and the database after a checkpoint hold
// exactly the committed rows.

#include "storage/transaction.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct WalGather : DataFolder {
    // Rows of the table as another connection of this process reads them
    // from the log, with the sum of their sales in cents.
    std::pair<std::int64_t, std::int64_t> seenElsewhere()
    {
        Connection other;
        EXPECT_TRUE(other.open(*ds).ok());
        Query q(other.statement("SELECT count(*), ifnull(sum(\"SALES\"), 0) FROM \"CUSTOMER\"", "CUSTOMER"));
        EXPECT_EQ(q.step(), StepResult::Row);
        return {q.integer(0), q.integer(1)};
    }
    // A frame that adds `n` customers with long notes (far more than the
    // page cache holds, so pages spill into the log before the end).
    void addMany(RecordFile &f, const std::string &prefix, int n, bool keep)
    {
        ASSERT_TRUE(logout(*ds, 5).ok());
        for (int i = 0; i < n; ++i) {
            f.clearRecord();
            cust(f).CODE = prefix + std::to_string(i);
            cust(f).NAME = "Name " + std::to_string(i % 97);
            cust(f).SALES = Decimal::fromScaled(i, 2);
            f.memo(0) = std::string(100, char('a' + i % 26));
            ASSERT_TRUE(f.add().ok()) << lastError().text;
        }
        ASSERT_TRUE((keep ? commit(*ds) : rollback(*ds)).ok());
    }
};

TEST_F(WalGather, TheLogHoldsExactlyTheCommittedFramesWhateverWasSpilledOrRolledBack)
{
    TEVO_SQLITE_ONLY();
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addMany(f, "R", 20000, false);   // spilled, then rolled back
    EXPECT_EQ(seenElsewhere(), std::make_pair(std::int64_t(0), std::int64_t(0)));
    addMany(f, "K", 15000, true);    // written over the rolled-back frames
    const std::int64_t cents = std::int64_t(15000) * 14999 / 2;
    EXPECT_EQ(seenElsewhere(), std::make_pair(std::int64_t(15000), cents));
    for (int i = 0; i < 50; ++i)     // small frames one after another
        addMany(f, "S" + std::to_string(i) + "-", 3, true);
    EXPECT_EQ(seenElsewhere().first, 15150);
    EXPECT_EQ(integrityCheck(*ds), "ok");
    ASSERT_TRUE(checkpoint(*ds).ok());
    ASSERT_TRUE(f.close().ok());
    closeThreadConnections();
    EXPECT_EQ(seenElsewhere().first, 15150);
    EXPECT_EQ(integrityCheck(*ds), "ok");
}

} // namespace
} // namespace tevo::testing
