// A process's read snapshot: another connection (a second logical thread)
// changes a person, deletes one, adds one and renames the joined depot
// between two records of a pass; the pass reads them all as they stood at
// Reset, and the next pass sees the changes. The pass's end, Cancel and a
// failed read each end the read transaction at once, a frame already open
// is joined, a write on the thread ends the snapshot first, and a process
// without the snapshot reads as it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/process.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/scheduler.h"
#include "storage/callbacks.h"
#include "storage/record_file.h"
#include "storage/transaction.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

struct SnapshotTest : PeopleFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    ProcessClass process;

    void SetUp() override
    {
        PeopleFiles::SetUp();
        addDepot("N1", "North");
        addPerson("N1", "Ann", 30);
        addPerson("N1", "Bob", 41);
        addPerson("N1", "Cid", 25);
        addPerson("N1", "Dee", 50);
        process.Init(peopleWithDepots(), &relPeople, 0, nullptr);
        process.AddSortOrder(PersonNameKey);
    }
    void TearDown() override
    {
        process.Kill();
        PeopleFiles::TearDown();
    }

    // "name age depot" of the record the process took last.
    std::string row() const { return person.NAME.str() + " " + std::to_string(person.AGE) + " " + depot.NAME.str(); }

    // Another user, on a connection of their own: Bob's age changed, Cid
    // deleted, Abe added and the depot renamed, each committed.
    void otherUserWrites()
    {
        sched.start([this](const std::string &) {
            {
                OtherUsersPeople other(*ds, personFile);
                other.setAge("Bob", 99);
                other.remove("Cid");
                other.add(100, "N1", "Abe", 20);
                RecordFile depots2(*ds, depotFile);
                ASSERT_TRUE(depots2.open().ok());
                auto &d = *reinterpret_cast<DepotRec *>(depots2.record());
                depots2.clearRecord();
                d.CODE = "N1";
                ASSERT_TRUE(depots2.get(DepotCodeKey).ok());
                d.NAME = "Renamed";
                ASSERT_TRUE(depots2.put().ok());
            }
            closeThreadConnections();
        });
        sched.runUntilIdle();
    }
    // Whether this thread's connection sees, at once, a person another
    // connection has just added: not while a read transaction is open.
    bool seesOtherCommits()
    {
        const std::string name = "Later" + std::to_string(++later_);
        sched.start([this, name](const std::string &) {
            OtherUsersPeople(*ds, personFile).add(200 + later_, "N1", name.c_str(), 1);
            closeThreadConnections();
        });
        sched.runUntilIdle();
        const PersonRec kept = person;
        people.ClearBuffer();
        person.NAME = name;
        const bool seen = people.TryFetch(PersonNameKey) == Level::Benign;
        person = kept;
        return seen;
    }
    int later_ = 0;
    std::vector<std::string> rest()
    {
        std::vector<std::string> out;
        while (process.Next() == Level::Benign)
            out.push_back(row());
        return out;
    }
};

TEST_F(SnapshotTest, APassReadsTheFilesAsTheyStoodAtReset)
{
    process.ReadSnapshot = true;
    ASSERT_EQ(process.Reset(), Level::Benign);
    ASSERT_EQ(process.Next(), Level::Benign);
    EXPECT_EQ(row(), "Ann 30 North");
    otherUserWrites();
    EXPECT_EQ(rest(), (std::vector<std::string>{"Bob 41 North", "Cid 25 North", "Dee 50 North"}));
    EXPECT_TRUE(seesOtherCommits()) << "the pass's end ends the snapshot";

    ASSERT_EQ(process.Reset(), Level::Benign);
    EXPECT_EQ(rest(), (std::vector<std::string>{"Abe 20 Renamed", "Ann 30 Renamed", "Bob 99 Renamed",
                                                "Dee 50 Renamed", "Later1 1 Renamed"}))
        << "the next pass sees the changes";
}

TEST_F(SnapshotTest, WithoutTheSnapshotAPassReadsAsItGoes)
{
    ASSERT_EQ(process.Reset(), Level::Benign);
    ASSERT_EQ(process.Next(), Level::Benign);
    otherUserWrites();
    EXPECT_EQ(rest(), (std::vector<std::string>{"Bob 99 Renamed", "Dee 50 Renamed"}));
}

TEST_F(SnapshotTest, CancelAndAFailedReadEndTheReadTransactionAtOnce)
{
    process.ReadSnapshot = true;
    ASSERT_EQ(process.Reset(), Level::Benign);
    ASSERT_EQ(process.Next(), Level::Benign);
    EXPECT_FALSE(seesOtherCommits()) << "inside the snapshot";
    process.EndSnapshot();   // Cancel
    EXPECT_TRUE(seesOtherCommits());
    addPerson("N1", "Eve", 33);   // this connection writes at once

    struct RefuseNext : FileCallback {
        bool called(CallbackCall &c) override
        {
            if (c.op != FileOp::Next)
                return true;
            c.code = ErrorCode::AccessDenied;
            c.errorText = "the disk said no";
            return false;
        }
        bool done(CallbackCall &) override { return true; }
    } refuse;
    ASSERT_EQ(process.Reset(), Level::Benign);
    RecordFile &driver = *people.Driver()->indexed();
    driver.callbacks().add(&refuse);
    script->expectMessage("", button::Ok);
    EXPECT_EQ(process.Next(), Level::Fatal);
    driver.callbacks().remove(&refuse);
    EXPECT_TRUE(seesOtherCommits()) << "a failed read ends the pass and its snapshot";
    addPerson("N1", "Fay", 34);
}

// A pass that writes after all is never left holding the write lock: the
// write ends the snapshot first and is committed at once.
TEST_F(SnapshotTest, AWriteOnTheThreadEndsTheSnapshotFirst)
{
    process.ReadSnapshot = true;
    ASSERT_EQ(process.Reset(), Level::Benign);
    ASSERT_EQ(process.Next(), Level::Benign);
    addPerson("N1", "Eve", 33);
    bool othersSeeIt = false;
    sched.start([&](const std::string &) {
        othersSeeIt = OtherUsersPeople(*ds, personFile).find("Eve");
        closeThreadConnections();
    });
    sched.runUntilIdle();
    EXPECT_TRUE(othersSeeIt);
    EXPECT_TRUE(seesOtherCommits());
    process.EndSnapshot();   // ends nothing: the write ended it
    EXPECT_TRUE(seesOtherCommits());
}

// A frame open on the thread is joined: the pass reads inside it and its
// end leaves the frame open for its owner to commit.
TEST_F(SnapshotTest, AFrameAlreadyOpenIsJoinedNotNested)
{
    process.ReadSnapshot = true;
    ASSERT_TRUE(logout(*ds, 0).ok());
    addPerson("N1", "Eve", 33);
    ASSERT_EQ(process.Reset(), Level::Benign);
    std::vector<std::string> names;
    while (process.Next() == Level::Benign)
        names.push_back(person.NAME.str());
    EXPECT_EQ(names.size(), 5u) << "the frame's own write is read";
    EXPECT_TRUE(inFrame(*ds));
    EXPECT_TRUE(commit(*ds).ok());
}

} // namespace
} // namespace tevo::testing
