// What the layer asks of a data set's back end beyond records: commits
// counted on the thread's connection, and the database folded into its own
// files by a checkpoint, nothing lost, and a checkpoint held back told as
// such.
#include <filesystem>

#include "storage/transaction.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

using BackendTest = DataFolder;

TEST_F(BackendTest, CommitsAreCountedFrameByFrameUntilCountingStops)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    long commits = 0;
    countCommits(*ds, &commits);
    addCustomer(f, "A1", "Alpha", "N", 100);
    EXPECT_EQ(commits, 1) << "a write outside a frame commits alone";
    ASSERT_TRUE(logout(1, {&f}).ok());
    addCustomer(f, "B1", "Beta", "N", 200);
    addCustomer(f, "C1", "Gamma", "S", 300);
    EXPECT_EQ(commits, 1) << "nothing commits before the frame does";
    ASSERT_TRUE(commit(*ds).ok());
    EXPECT_EQ(commits, 2);
    ASSERT_TRUE(logout(1, {&f}).ok());
    addCustomer(f, "D1", "Delta", "S", 400);
    ASSERT_TRUE(rollback(*ds).ok());
    EXPECT_EQ(commits, 2) << "a frame rolled back commits nothing";
    countCommits(*ds, nullptr);
    addCustomer(f, "E1", "Epsilon", "S", 500);
    EXPECT_EQ(commits, 2);
}

TEST_F(BackendTest, ACheckpointKeepsEveryRecordAndTheFilesStayUsable)
{
    TEVO_SQLITE_ONLY();
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        for (int i = 0; i < 50; ++i)
            addCustomer(f, "C" + std::to_string(i), "Name", "N", i);
    }
    const std::string log = ds->databasePath() + "-wal";
    ASSERT_GT(std::filesystem::file_size(log), 0u);
    Status s = checkpoint(*ds);
    ASSERT_TRUE(s.ok()) << s.text;
    EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0)
        << "the log was folded into the database";
    EXPECT_EQ(integrityCheck(*ds), "ok");
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    std::int64_t n = 0;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 50);
    addCustomer(f, "Z9", "After", "S", 1);
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 51);
}

// A reader still reading through the log keeps the checkpoint from
// emptying it: that is told as Busy, not as a checkpoint done.
TEST_F(BackendTest, ACheckpointAReaderHoldsBackIsBusyUntilTheReaderEnds)
{
    TEVO_SQLITE_ONLY();
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        for (int i = 0; i < 20; ++i)
            addCustomer(f, "C" + std::to_string(i), "Name", "N", i);
    }
    Connection reader;   // another program's, in effect: no thread's own
    ASSERT_TRUE(reader.open(*ds).ok());
    ASSERT_TRUE(reader.run("BEGIN", "TEST").ok());
    ASSERT_TRUE(reader.run("SELECT count(*) FROM CUSTOMER", "TEST").ok());
    const std::string log = ds->databasePath() + "-wal";
    Status s = checkpoint(*ds);
    EXPECT_EQ(s.code, ErrorCode::Busy) << s.text;
    EXPECT_GT(std::filesystem::file_size(log), 0u) << "the log the reader reads through stays";

    ASSERT_TRUE(reader.run("COMMIT", "TEST").ok());
    s = checkpoint(*ds);
    ASSERT_TRUE(s.ok()) << s.text;
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    EXPECT_EQ(integrityCheck(*ds), "ok");
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    std::int64_t n = 0;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 20);
}

} // namespace
} // namespace tevo::testing
