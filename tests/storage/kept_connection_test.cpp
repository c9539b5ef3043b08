// Connections kept from one logical thread for the next: the next thread
// takes the one an ended thread left, sees what another program committed
// meanwhile even when the ended thread left a statement running, never
// shares one with a thread still running, and is given a new one when the
// database file has been replaced. Kept connections close with their data
// set and at closeThreadConnections.
#include <filesystem>
#include <set>

#include "runtime/threads/threads.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct KeptConnectionReuse : DataFolder {
    void SetUp() override {
        DataFolder::SetUp();
        if (HasFatalFailure())
            return;
        TEVO_SQLITE_ONLY();
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.create().ok());
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "A1", "First", "N", 100);
        f.close();
        closeThreadConnections();
    }

    // Runs body on a logical thread of its own until it has ended.
    template <class Body>
    void onThread(Body body) {
        Scheduler sched;
        START(body);
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
    }

    // The customer codes this thread reads, with its connection's serial.
    std::set<std::string> codesRead(std::uint64_t &serial) {
        Connection *c = connectionFor(*ds);
        serial = c ? c->serial : 0;
        RecordFile f(*ds, custDecl);
        EXPECT_TRUE(f.open().ok());
        std::set<std::string> codes;
        EXPECT_TRUE(f.setStart().ok());
        while (f.next().ok())
            codes.insert(cust(f).CODE.str());
        return codes;
    }

    // Another program adds a customer and commits, then leaves.
    void anotherProgramAdds(const std::string &code) {
        pid_t pid = forkChild([&] {
            DataSet theirs(folder);
            RecordFile f(theirs, custDecl);
            if (!f.create().ok() || !f.open().ok())
                return 10;
            f.clearRecord();
            cust(f).CODE = code;
            cust(f).NAME = "Added elsewhere";
            return f.add().ok() ? 0 : 11;
        });
        ASSERT_EQ(waitChild(pid), 0);
    }
};

// A thread that ended with a statement stepped and never reset held a read
// transaction: kept as it was, the next thread would read that old state.
TEST_F(KeptConnectionReuse, TheNextThreadTakesItAndSeesAnotherProgramsCommit)
{
    std::uint64_t first = 0, second = 0;
    std::set<std::string> before, after;
    onThread([&] {
        before = codesRead(first);
        Connection *c = connectionFor(*ds);
        ASSERT_NE(c, nullptr);
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        Statement *s = c->statement("SELECT * FROM \"" + f.name() + "\"", f.name());
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->step(), StepResult::Row);   // left running as the thread ends
    });
    anotherProgramAdds("B2");
    onThread([&] { after = codesRead(second); });

    EXPECT_EQ(second, first) << "the ended thread's connection serves the next";
    EXPECT_EQ(before, (std::set<std::string>{"A1"}));
    EXPECT_EQ(after, (std::set<std::string>{"A1", "B2"}));
}

TEST_F(KeptConnectionReuse, ThreadsRunningAtOnceNeverShareOne)
{
    std::uint64_t a = 0, b = 0, c = 0;
    {
        Scheduler sched;
        bool bHasOne = false;
        START([&] {
            a = connectionFor(*ds)->serial;
            while (!bHasOne)
                YIELD();
        });
        START([&] {
            b = connectionFor(*ds)->serial;
            bHasOne = true;
        });
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
    }
    onThread([&] { c = connectionFor(*ds)->serial; });
    EXPECT_NE(a, b);
    EXPECT_TRUE(c == a || c == b) << "one of the two is kept";
}

TEST_F(KeptConnectionReuse, AReplacedDatabaseFileIsReadThroughANewConnection)
{
    std::uint64_t first = 0, second = 0;
    onThread([&] { codesRead(first); });
    // Moved aside while the kept connection has it open, and a new file made
    // in its place by another program.
    std::filesystem::rename(ds->databasePath(), ds->databasePath() + ".old");
    std::filesystem::remove(ds->databasePath() + "-wal");
    std::filesystem::remove(ds->databasePath() + "-shm");
    anotherProgramAdds("NEW");
    std::set<std::string> after;
    onThread([&] { after = codesRead(second); });
    EXPECT_NE(second, first);
    EXPECT_EQ(after, (std::set<std::string>{"NEW"}));
}

TEST_F(KeptConnectionReuse, KeptConnectionsCloseWithTheirDataSetAndAtCloseThreadConnections)
{
    std::uint64_t serial = 0;
    onThread([&] { codesRead(serial); });
    EXPECT_TRUE(isOpenDatabaseFile(ds->databasePath())) << "kept for the next thread";
    closeThreadConnections();
    EXPECT_FALSE(isOpenDatabaseFile(ds->databasePath()));

    onThread([&] { codesRead(serial); });
    const std::string path = ds->databasePath();
    ds.reset();
    EXPECT_FALSE(isOpenDatabaseFile(path));
    ds = std::make_unique<DataSet>(folder);
}

} // namespace
} // namespace tevo::testing
