// Connections an ended logical thread leaves for the next thread on the
// same data set, within one process: the next thread sees what another
// connection committed meanwhile, and a connection left inside a frame is
// never handed on. (Other programs' commits, replaced files and closing
// are in kept_connection_test.cpp.)
#include <functional>

#include "runtime/threads/threads.h"
#include "storage/transaction.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct IdleConnections : DataFolder {
    // Runs body on a logical thread of its own, to its end.
    void onThread(const std::function<void()> &body) {
        Scheduler sched;
        START(body);
        sched.runUntilIdle();
    }
    // The serial of the connection a new thread gets, and the name of
    // customer "A1" as it reads it ("" when it finds none).
    std::pair<std::uint64_t, std::string> readOnThread() {
        std::pair<std::uint64_t, std::string> seen;
        onThread([&] {
            seen.first = connectionFor(*ds)->serial;
            RecordFile f(*ds, custDecl);
            ASSERT_TRUE(f.open().ok());
            cust(f).CODE = "A1";
            if (f.get(CodeKey).ok())
                seen.second = cust(f).NAME.str();
        });
        return seen;
    }
};

TEST_F(IdleConnections, TheNextThreadSeesWhatAnotherConnectionCommittedWhileItsWasIdle) {
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "A1", "Before", "N", 100);
    }
    const auto first = readOnThread();
    EXPECT_EQ(first.second, "Before");
    // This context's own connection changes the row while the thread's
    // rests, its pages still cached.
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    cust(f).CODE = "A1";
    ASSERT_TRUE(f.get(CodeKey).ok());
    cust(f).NAME = "After";
    ASSERT_TRUE(f.put().ok());
    const auto second = readOnThread();
    EXPECT_EQ(second.second, "After");
    if (!test::testsOnPostgres()) {   // a server's sessions close with their threads
        EXPECT_EQ(second.first, first.first) << "the ended thread's connection was not handed on";
    }
}

TEST_F(IdleConnections, AThreadEndedInsideAFrameHandsNothingOn) {
    { RecordFile f(*ds, custDecl); ASSERT_TRUE(f.open().ok()); }
    std::uint64_t framed = 0;
    onThread([&] {
        framed = connectionFor(*ds)->serial;
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        ASSERT_TRUE(logout(*ds, 1).ok());
        addCustomer(f, "A1", "Never committed", "N", 100);
    });
    Status begun;
    std::uint64_t next = 0;
    onThread([&] {
        next = connectionFor(*ds)->serial;
        begun = logout(*ds, 1);
        commit(*ds);
    });
    EXPECT_NE(next, framed);
    EXPECT_TRUE(begun.ok()) << begun.text;
    EXPECT_EQ(readOnThread().second, "");
}

} // namespace
} // namespace tevo::testing
