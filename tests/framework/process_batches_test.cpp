// How a process's pass reads, counted in the rows SQLite hands the view:
// a pass reads on in growing batches (a few queries, every row once), reads
// each joined record once inside its snapshot, and a pass that writes as it
// goes still takes every row as it now stands while reading little more
// than it uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "framework/process.h"
#include "storage/dataset.h"
#include "storage/sqlite/sqlite_connection.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

// What SQLite ran for the views on this thread's connection.
struct ViewReads {
    int queries = 0;      // batch reads of a view
    int rows = 0;         // rows those reads handed back
    int joinedReads = 0;  // joined records read by their row id

    static int traced(unsigned kind, void *self, void *statement, void *)
    {
        auto &r = *static_cast<ViewReads *>(self);
        const std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        const bool batch = sql.starts_with("SELECT \"p\".rowid");
        if (kind == SQLITE_TRACE_STMT && batch)
            ++r.queries;
        if (kind == SQLITE_TRACE_ROW && batch)
            ++r.rows;
        if (kind == SQLITE_TRACE_ROW && !batch && sql.ends_with("WHERE rowid = ?1"))
            ++r.joinedReads;
        return 0;
    }
};

struct BatchesTest : PeopleFiles {
    static constexpr int kPeople = 200;
    ProcessClass process;
    ViewReads reads;
    sqlite3 *db = nullptr;

    void SetUp() override
    {
        PeopleFiles::SetUp();
        addDepot("N1", "North");
        addDepot("S1", "South");
        // In name order the depots take turns: the joined record changes
        // with every row.
        for (int i = 0; i < kPeople; ++i)
            addPerson(i % 2 ? "S1" : "N1", name(i).c_str(), 0);
        process.Init(peopleWithDepots(), &relPeople, 0, nullptr);
        process.AddSortOrder(PersonNameKey);
        db = sqliteHandle(*connectionFor(*ds));
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &ViewReads::traced, &reads);
    }
    void TearDown() override
    {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        process.Kill();
        PeopleFiles::TearDown();
    }
    static std::string name(int i)
    {
        char n[16];
        std::snprintf(n, sizeof n, "P%03d", i);
        return n;
    }
};

TEST_F(BatchesTest, APassReadsOnInGrowingBatchesAndEachJoinedRecordOnceInItsSnapshot)
{
    process.ReadSnapshot = true;
    ASSERT_EQ(process.Reset(), Level::Benign);
    int taken = 0;
    while (process.Next() == Level::Benign) {
        ASSERT_EQ(person.NAME.str(), name(taken));
        ASSERT_EQ(depot.NAME.str(), taken % 2 ? "South" : "North");
        ++taken;
    }
    EXPECT_EQ(taken, kPeople);
    EXPECT_EQ(reads.rows, kPeople) << "no row read twice";
    EXPECT_LE(reads.queries, 8) << "batches of 32, 64, 128, each read on asking its keyset parts";
    EXPECT_EQ(reads.joinedReads, 2) << "each depot read once in the snapshot";
}

// Each row taken changes the next one through this thread's connection:
// the rows read ahead are dropped and the next row shows the change, and
// the batches shrink to what the pass uses between two writes.
TEST_F(BatchesTest, APassThatWritesAsItGoesTakesEachRowAsItNowStands)
{
    OtherUsersPeople writer(*ds, personFile);   // on this thread's connection
    ASSERT_EQ(process.Reset(), Level::Benign);
    int taken = 0;
    while (process.Next() == Level::Benign) {
        ASSERT_EQ(person.NAME.str(), name(taken));
        ASSERT_EQ(person.AGE, taken) << "the write before this row is seen";
        if (++taken < kPeople)
            writer.setAge(name(taken).c_str(), taken);
    }
    EXPECT_EQ(taken, kPeople);
    EXPECT_LE(reads.rows, 2 * kPeople + 32) << "about one row read per row used, not a batch per write";
}

} // namespace
} // namespace tevo::testing
