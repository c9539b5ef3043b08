// File callbacks: every before paired with an after, refusals honoured,
// registration per thread and once per object, and views as one operation.
#include "runtime/threads/threads.h"
#include "storage/view.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct Recorder : FileCallback {
    std::vector<std::string> log;
    FileOp refuse = FileOp::Records;   // an operation to refuse before it runs
    bool refuseOn = false, failAfter = false, stop = false;
    std::string name;

    explicit Recorder(std::string n = "") : name(std::move(n)) {}
    bool called(CallbackCall &c) override {
        log.push_back(name + "called " + std::to_string(operationNumber(c.op)) + (c.params.viewMarker ? " view" : ""));
        c.params.stop = stop;
        if (refuseOn && c.op == refuse) {
            c.code = ErrorCode::AccessDenied;
            c.errorText = "not on Sundays";
            return false;
        }
        return true;
    }
    bool done(CallbackCall &c) override {
        log.push_back(name + "done " + std::to_string(operationNumber(c.op)) + " " + std::to_string(int(c.code)));
        return !failAfter;
    }
};

using Callbacks = DataFolder;

TEST_F(Callbacks, EveryOperationIsBracketedAndNumbered)
{
    Recorder r;   // outlives the file, whose close it sees
    RecordFile f(*ds, custDecl);
    f.callbacks().add(&r);
    f.callbacks().add(&r);   // twice is once
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "A", "n", "N", 1);
    cust(f).CODE = "A";
    ASSERT_TRUE(f.get(CodeKey).ok());
    ASSERT_TRUE(f.put().ok());
    ASSERT_TRUE(f.setStart().ok());   // SET is the driver's own, not dispatched
    ASSERT_TRUE(f.next().ok());
    EXPECT_EQ(f.next().code, ErrorCode::EndOfFile);
    ASSERT_TRUE(f.remove().ok());
    const std::vector<std::string> want = {
        "called 100", "called 10", "done 10 0", "done 100 0",   // an open that creates the file
        "called 1", "done 1 0",                                   // insert
        "called 15", "done 15 0",                                 // fetch by key
        "called 30", "done 30 0",                                 // update
        "called 17", "done 17 0", "called 17", "done 17 5",       // next, then end of file
        "called 11", "done 11 0",                                 // delete
    };
    EXPECT_EQ(r.log, want);
}

TEST_F(Callbacks, ARefusalStopsTheOperationAndStillGetsItsAfterCall)
{
    Recorder first("1:"), second("2:");
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    f.callbacks().add(&first);
    f.callbacks().add(&second);
    first.refuseOn = true;
    first.refuse = FileOp::Insert;
    f.clearRecord();
    cust(f).CODE = "X";
    Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::AccessDenied);
    EXPECT_EQ(s.text, "not on Sundays");
    EXPECT_EQ(lastError().text, "not on Sundays");
    EXPECT_EQ(first.log, (std::vector<std::string>{"1:called 1", "1:done 1 6"}));
    EXPECT_TRUE(second.log.empty());   // never called, so no after-call either
    std::int64_t n = -1;
    first.refuseOn = false;
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 0);

    // The stop flag ends the chain; a failing after-call turns success into failure.
    first.log.clear();
    second.log.clear();
    first.stop = true;
    first.failAfter = true;
    s = f.add();
    EXPECT_EQ(s.code, ErrorCode::RefusedByCallback);
    EXPECT_TRUE(second.log.empty());
    f.callbacks().remove(&first);
    f.callbacks().remove(&second);
    ASSERT_TRUE(f.records(n).ok());
    EXPECT_EQ(n, 1);   // the insert itself was done
}

TEST_F(Callbacks, RegistrationsBelongToTheirThread)
{
    Recorder mine, theirs;
    RecordFile f(*ds, custDecl);   // a file shared by two logical threads
    ASSERT_TRUE(f.open().ok());
    {
        Scheduler sched;
        START([&] {
            f.callbacks().add(&mine);
            addCustomer(f, "T1", "n", "N", 1);
            YIELD();
        });
        START([&] {
            f.callbacks().add(&theirs);
            YIELD();
            addCustomer(f, "T2", "n", "N", 1);
            f.callbacks().remove(&theirs);
            addCustomer(f, "T3", "n", "N", 1);
        });
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
    }
    EXPECT_EQ(mine.log, (std::vector<std::string>{"called 1", "done 1 0"}));
    EXPECT_EQ(theirs.log, (std::vector<std::string>{"called 1", "done 1 0"}));
}

TEST_F(Callbacks, AViewReadIsOneOperation)
{
    Recorder r;
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "A", "n", "N", 1);
    addCustomer(f, "B", "n", "N", 1);
    f.callbacks().add(&r);
    View v(f);
    ASSERT_TRUE(v.orderByKey(CodeKey).ok());
    ASSERT_TRUE(v.reset().ok());
    ASSERT_TRUE(v.next().ok());
    const std::vector<std::string> want = {"called 103 view", "done 103 0", "called 17 view", "done 17 0"};
    EXPECT_EQ(r.log, want);
}

} // namespace
} // namespace tevo::testing
