// Several threads and processes on one data set: auto-numbers never handed
// out twice, record holds seen across processes and gone with a killed
// holder, frames that are all or nothing when their process dies, and
// exclusive opens refused while another process has the file and taken as
// soon as it has let the file go.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <set>

#include "runtime/threads/threads.h"
#include "runtime/values/packed.h"
#include "storage/binfile.h"
#include "storage/csvfile.h"
#include "storage/textfile.h"
#include "storage/transaction.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

// A child that signals "ready" through a pipe and then waits to be killed.
struct Ready {
    int fds[2];
    Ready() { EXPECT_EQ(pipe(fds), 0); }
    ~Ready() {
        close(fds[0]);
        close(fds[1]);
    }
    void signal() { (void)!write(fds[1], "r", 1); }
    bool wait() {
        char c;
        return read(fds[0], &c, 1) == 1;
    }
};

// A child process that is killed when the test leaves, whatever happened.
struct Child {
    pid_t pid;
    ~Child() { stop(); }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitChild(pid);
            pid = 0;
        }
    }
};

[[noreturn]] void waitToBeKilled() {
    for (;;)
        pause();
}

struct Processes : DataFolder {
    // Makes both tables, then closes every connection so that children
    // start with nothing of the parent's.
    void makeTables() {
        {
            RecordFile c(*ds, custDecl), o(*ds, ordDecl);
            ASSERT_TRUE(c.open().ok());
            ASSERT_TRUE(o.open().ok());
        }
        closeThreadConnections();
    }
    std::int64_t count(const FileDecl &d) {
        RecordFile f(*ds, d);
        EXPECT_TRUE(f.open().ok());
        std::int64_t n = -1;
        EXPECT_TRUE(f.records(n).ok());
        return n;
    }
    std::set<std::int32_t> sysIds() {
        RecordFile f(*ds, custDecl);
        EXPECT_TRUE(f.open().ok());
        std::set<std::int32_t> ids;
        EXPECT_TRUE(f.setStart().ok());
        while (f.next().ok())
            ids.insert(byValue(cust(f).SYSID));
        return ids;
    }
};

// Adds n customers, primed and unprimed by turns, with a stale provisional
// number in between; 0 when all went in.
int addNumbered(const std::string &folder, const FileDecl &decl, const std::string &tag, int n) {
    DataSet ds(folder);
    RecordFile f(ds, decl);
    if (!f.open().ok())
        return 10;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            if (!f.prime().ok())
                return 11;
            YIELD();   // let the other take the same provisional number
        } else {
            f.clearRecord();
            cust(f).SYSID = 1;   // whatever the field holds, an unprimed insert is numbered
        }
        cust(f).CODE = tag + std::to_string(i);
        if (!f.add().ok())
            return 12;
    }
    return 0;
}

TEST_F(Processes, AutoNumbersAcrossTwoLogicalThreadsAreDistinct)
{
    makeTables();
    {
        Scheduler sched;
        int results[2] = {-1, -1};
        START([&] { results[0] = addNumbered(folder, custDecl, "A", 20); });
        START([&] { results[1] = addNumbered(folder, custDecl, "B", 20); });
        sched.runUntilIdle();
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
        EXPECT_EQ(results[0], 0);
        EXPECT_EQ(results[1], 0);
    }
    auto ids = sysIds();
    EXPECT_EQ(count(custDecl), 40);
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 40);   // no number skipped for a placeholder
}

TEST_F(Processes, AutoNumbersAcrossTwoProcessesAreDistinctAndACrashLeavesNothing)
{
    makeTables();
    pid_t a = forkChild([&] { return addNumbered(folder, custDecl, "A", 30); });
    pid_t b = forkChild([&] { return addNumbered(folder, custDecl, "B", 30); });
    EXPECT_EQ(waitChild(a), 0);
    EXPECT_EQ(waitChild(b), 0);
    // A process that primes and dies before its insert leaves no row behind.
    Ready ready;
    Child c{forkChild([&] {
        DataSet ds2(folder);
        RecordFile f(ds2, custDecl);
        if (!f.open().ok() || !f.prime().ok())
            return 1;
        ready.signal();
        waitToBeKilled();
    })};
    ASSERT_TRUE(ready.wait());
    c.stop();
    auto ids = sysIds();
    EXPECT_EQ(count(custDecl), 60);
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_EQ(*ids.rbegin(), 60);
}

// Inside one process the waits are the logical threads' own: a hold or a
// busy database makes the waiting thread yield, so the holder and a third
// thread run on, and the waiter goes on once the other lets go.
TEST_F(Processes, AHoldAndABusyDatabaseMakeAnotherLogicalThreadWaitYielding)
{
    makeTables();
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "H", "first", "N", 1);
    }
    closeThreadConnections();
    struct Case {
        const char *what;
        bool frame;   // the holder keeps a frame open rather than a hold
    };
    for (Case c : {Case{"hold", false}, Case{"frame", true}}) {
        SCOPED_TRACE(c.what);
        Scheduler sched;
        bool holderDone = false, waiterDone = false, waiting = false, held = false, holderGone = false;
        long ticksWhileWaiting = 0;
        Status waited;
        std::string seen;
        START([&] {
            struct Gone {
                bool &gone;
                ~Gone() { gone = true; }
            } leaving{holderGone};
            RecordFile f(*ds, custDecl);
            if (!f.open().ok() || (c.frame && !logout(1, {&f}).ok()))
                return;
            cust(f).CODE = "H";
            f.hold(1);
            if (!f.get(CodeKey).ok())
                return;
            held = true;
            // Kept until the third thread has run a while during the
            // other's wait (a second and a half at most): a wait that kept
            // the others from running would leave it at 0. Counting from
            // the start of that wait leaves out the waiter's connecting,
            // which under load took the whole of a fixed pause.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
            while (ticksWhileWaiting <= 10 && std::chrono::steady_clock::now() < until)
                sleepFor(1);
            cust(f).NAME = std::string("by the ") + c.what;
            if (f.put().ok() && (!c.frame || commit(*ds).ok()))
                holderDone = true;
            closeThreadConnections();
        });
        START([&] {
            while (!held && !holderGone)   // the holder goes first
                YIELD();
            RecordFile f(*ds, custDecl);
            if (!f.open().ok())
                return;
            waiting = true;
            if (c.frame) {
                addCustomer(f, "W", "waited", "N", 1);   // needs the write lock the frame has
                cust(f).CODE = "H";
                waited = f.get(CodeKey);
            } else {
                cust(f).CODE = "H";
                f.hold(2);
                waited = f.get(CodeKey);
                f.release();
            }
            seen = cust(f).NAME.str();
            waiterDone = true;
            closeThreadConnections();
        });
        START([&] {
            while (!waiterDone && !holderDone) {
                ticksWhileWaiting += waiting ? 1 : 0;
                YIELD();
            }
        });
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
        EXPECT_TRUE(holderDone);
        EXPECT_TRUE(waiterDone);
        EXPECT_TRUE(waited.ok()) << waited.text;
        EXPECT_EQ(seen, std::string("by the ") + c.what) << "the waiter reads what the holder wrote";
        EXPECT_GT(ticksWhileWaiting, 10) << "other threads ran while one waited";
    }
}

TEST_F(Processes, AHoldMakesAnotherProcessWaitAndFailAndDiesWithItsHolder)
{
    makeTables();
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "H", "held", "N", 1);
        addCustomer(f, "F", "free", "N", 1);
    }
    closeThreadConnections();
    Ready ready;
    Child holder{forkChild([&] {
        DataSet ds2(folder);
        RecordFile f(ds2, custDecl);
        if (!f.open().ok())
            return 1;
        cust(f).CODE = "H";
        f.hold(RecordFile::kNoTimeout);
        if (!f.get(CodeKey).ok() || !f.holding())
            return 2;
        ready.signal();
        waitToBeKilled();
    })};
    ASSERT_TRUE(ready.wait());

    // The wait counts its second on the scheduler's clock: on a manual one
    // it gives up once the clock has moved on by its time-out, not before
    // and no later than the next poll.
    {
        ManualClock clock;
        Scheduler sched(&clock);
        Status s;
        Millis began{}, gaveUp{};
        bool holding = true;
        START([&] {
            RecordFile w(*ds, custDecl);
            if (!w.open().ok())
                return;
            cust(w).CODE = "H";
            began = clock.now();
            w.hold(1);
            s = w.get(CodeKey);
            gaveUp = clock.now();
            holding = w.holding();
            closeThreadConnections();
        });
        ASSERT_TRUE(sched.run(std::chrono::seconds(60))) << "the wait ended";   // only a hang guard
        EXPECT_EQ(s.code, ErrorCode::RecordHeld) << s.text;
        EXPECT_GE(gaveUp - began, Millis(1000));
        EXPECT_LE(gaveUp - began, Millis(1000) + Scheduler::kPollInterval);
        EXPECT_FALSE(holding);
    }

    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    cust(f).CODE = "H";
    ASSERT_TRUE(f.get(CodeKey).ok());   // a read without a hold is never blocked
    f.hold(1);
    EXPECT_EQ(f.get(CodeKey).code, ErrorCode::RecordHeld);
    EXPECT_FALSE(f.holding());
    cust(f).CODE = "F";
    f.hold(1);
    EXPECT_TRUE(f.get(CodeKey).ok());   // another record is free
    EXPECT_TRUE(f.release().ok());

    holder.stop();
    cust(f).CODE = "H";
    f.hold(1);
    ASSERT_TRUE(f.get(CodeKey).ok()) << lastError().text;
    EXPECT_TRUE(f.holding());
    cust(f).NAME = "written under the hold";
    ASSERT_TRUE(f.put().ok());
    EXPECT_FALSE(f.holding());   // the write-back released it
}

TEST_F(Processes, TwoFilesInOneFrameAreAllOrNothingWhenTheProcessIsKilled)
{
    makeTables();
    Ready ready;
    Child writer{forkChild([&] {
        DataSet ds2(folder);
        RecordFile c(ds2, custDecl), o(ds2, ordDecl);
        if (!c.open().ok() || !o.open().ok() || !logout(1, {&c, &o}).ok())
            return 1;
        cust(c).CODE = "K";
        order(o).NUMBER = 1;
        order(o).CUSTOMER = "K";
        if (!c.add().ok() || !o.add().ok())
            return 2;
        ready.signal();
        waitToBeKilled();   // killed before COMMIT
    })};
    ASSERT_TRUE(ready.wait());
    writer.stop();
    EXPECT_EQ(count(custDecl), 0);
    EXPECT_EQ(count(ordDecl), 0);

    // The same frame committed keeps both; rolled back keeps neither.
    RecordFile c(*ds, custDecl), o(*ds, ordDecl);
    ASSERT_TRUE(c.open().ok());
    ASSERT_TRUE(o.open().ok());
    for (bool keep : {false, true}) {
        ASSERT_TRUE(logout(1, {&c, &o}).ok());
        EXPECT_EQ(logout(1, {&c, &o}).code, ErrorCode::TransactionActive);
        addCustomer(c, keep ? "KEPT" : "GONE", "n", "N", 1);
        order(o).NUMBER = keep ? 2 : 3;
        ASSERT_TRUE(o.add().ok());
        ASSERT_TRUE((keep ? commit(*ds) : rollback(*ds)).ok());
    }
    EXPECT_EQ(commit(*ds).code, ErrorCode::NoTransaction);
    EXPECT_EQ(count(custDecl), 1);
    EXPECT_EQ(count(ordDecl), 1);
}

// Whether the process holds a POSIX lock on the file: SQLite's shared lock
// on the database, which tells other programs that a connection is open.
bool holdsPosixLock(pid_t pid, const std::string &path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    const std::string who = " " + std::to_string(pid) + " ";
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("POSIX") != std::string::npos && line.find(who) != std::string::npos &&
            line.find(inode) != std::string::npos)
            return true;
    return false;
}

// A second program that opens the data set and leaves again, while the
// first has a second connection, a write-ahead log and an open frame, must
// leave the first's log and locks alone: what the first commits stays,
// even when it dies right after.
TEST_F(Processes, ASecondProgramComingAndGoingLeavesTheFirstsLogAndLocksAlone)
{
    TEVO_SQLITE_ONLY();
    makeTables();
    Ready framed, go;
    Child first{forkChild([&] {
        DataSet a(folder), again(folder);   // two connections, as two logical threads have
        RecordFile c(a, custDecl), o(again, ordDecl);
        if (!c.open().ok() || !o.open().ok())
            return 1;
        cust(c).CODE = "BEFORE";
        if (!c.add().ok() || !logout(5, {&c}).ok())
            return 2;
        cust(c).CODE = "INFRAME";
        if (!c.add().ok())
            return 3;
        framed.signal();
        if (!go.wait() || !commit(a).ok())
            return 4;
        cust(c).CODE = "AFTER";
        if (!c.add().ok())
            return 5;
        _exit(0);   // dies without closing: what it committed must be found
    })};
    ASSERT_TRUE(framed.wait());
    EXPECT_TRUE(holdsPosixLock(first.pid, ds->databasePath()));
    pid_t second = forkChild([&] {
        DataSet b(folder);
        RecordFile c(b, custDecl);
        if (!c.open().ok())
            return 1;
        std::int64_t n = 0;
        const bool one = c.records(n).ok() && n == 1;
        c.close();
        closeThreadConnections();   // as a program leaving does
        return one ? 0 : 2;
    });
    EXPECT_EQ(waitChild(second), 0);
    EXPECT_TRUE(holdsPosixLock(first.pid, ds->databasePath())) << "the first program's lock was lost";
    EXPECT_TRUE(std::filesystem::exists(ds->databasePath() + "-wal"));
    go.signal();
    EXPECT_EQ(waitChild(first.pid), 0);
    first.pid = 0;
    EXPECT_EQ(count(custDecl), 3);
    EXPECT_EQ(integrityCheck(*ds), "ok");
}

// A text, comma-separated or whole-file open of the database, its log or
// its shared memory (a user's import file named so, say) would drop the
// locks SQLite holds for this process when it closed: refused while the
// process has a connection, allowed once it has none.
TEST_F(Processes, TheFileLayersRefuseTheDataSetsOwnFilesWhileItIsOpen)
{
    TEVO_SQLITE_ONLY();
    makeTables();
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "A", "kept", "N", 1);
    const std::string db = ds->databasePath();
    for (const std::string &path : {db, db + "-wal", db + "-shm"}) {
        SCOPED_TRACE(path);
        std::string bytes;
        EXPECT_EQ(readWholeFile(path, bytes).code, ErrorCode::AccessDenied);
        TextFile text;
        EXPECT_EQ(text.open(path, TextAccess::Read, TextShare::DenyNone).code, ErrorCode::AccessDenied);
        std::vector<std::uint8_t> record(custDecl.layout.size());
        CsvFile csv(custDecl.layout, record.data());
        EXPECT_EQ(csv.open(path).code, ErrorCode::AccessDenied);
    }
    EXPECT_TRUE(holdsPosixLock(getpid(), db));
    f.close();
    closeThreadConnections();
    std::string bytes;
    EXPECT_TRUE(readWholeFile(db, bytes).ok());
}

// One program holds a record outside a frame and then writes it, while
// another's frame (which has the database) waits for that record: the
// holder's wait for the database ends at once, its write fails as busy and
// lets the record go, and the frame goes on; neither waits out a time-out.
TEST_F(Processes, AHolderWaitingForTheDatabaseGivesWayToTheFrameThatWantsItsRecord)
{
    makeTables();
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "H", "first", "N", 1);
    }
    closeThreadConnections();
    Ready held, go;
    Child holder{forkChild([&] {
        DataSet theirs(folder);
        RecordFile f(theirs, custDecl);
        if (!f.open().ok())
            return 1;
        connectionFor(theirs)->busyLimit = 6000;   // a minute: only giving way ends the wait in time
        cust(f).CODE = "H";
        f.hold(RecordFile::kNoTimeout);
        if (!f.get(CodeKey).ok())
            return 2;
        held.signal();
        if (!go.wait())
            return 3;
        cust(f).NAME = "by the holder";
        Status s = f.put();
        return s.code == ErrorCode::Busy && !f.holding() ? 0 : 4;
    })};
    ASSERT_TRUE(held.wait());
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(logout(30, {&f}).ok());
    go.signal();
    cust(f).CODE = "H";
    f.hold(2);
    Status got = f.get(CodeKey);
    ASSERT_TRUE(got.ok()) << got.text;
    cust(f).NAME = "by the frame";
    ASSERT_TRUE(f.put().ok());
    ASSERT_TRUE(commit(*ds).ok());
    EXPECT_EQ(waitChild(holder.pid), 0);
    holder.pid = 0;
    cust(f).CODE = "H";
    ASSERT_TRUE(f.get(CodeKey).ok());
    EXPECT_EQ(cust(f).NAME.str(), "by the frame");
}

// A frame waits for another program's frame, its thread yielding, until
// that one ends; one that cannot begin within its time-out fails and
// leaves no frame. How long the time-out takes is measured in bench/.
TEST_F(Processes, AFrameThatCannotBeginInTimeFails)
{
    makeTables();
    Ready ready, go, again;
    Child writer{forkChild([&] {
        DataSet ds2(folder);
        if (!logout(ds2, 5).ok())
            return 1;
        ready.signal();
        if (!go.wait() || !commit(ds2).ok())
            return 2;
        if (!again.wait() || !logout(ds2, 5).ok())
            return 3;
        ready.signal();
        waitToBeKilled();
    })};
    ASSERT_TRUE(ready.wait());
    // The other program lets go only once this frame has been waiting
    // while another thread of this program took three turns: a frame that
    // failed at once, or kept the others from running, would never begin.
    {
        Scheduler sched;
        Status s;
        bool waiting = false, done = false;
        int turnsWhileWaiting = 0;
        START([&] {
            RecordFile c(*ds, custDecl);
            if (!c.open().ok())
                return;
            waiting = true;
            s = logout(30, {&c});
            done = true;
            if (s.ok())
                rollback(*ds);
            closeThreadConnections();
        });
        START([&] {
            while (!done) {
                if (waiting && ++turnsWhileWaiting == 3)
                    go.signal();
                sleepFor(1);
            }
        });
        ASSERT_TRUE(sched.run(std::chrono::seconds(60)));   // only a hang guard
        ASSERT_TRUE(s.ok()) << s.text << " after " << turnsWhileWaiting << " turns of the other thread";
        EXPECT_GE(turnsWhileWaiting, 3);
    }
    again.signal();
    ASSERT_TRUE(ready.wait());   // the other program's second frame, never let go
    RecordFile c(*ds, custDecl);
    ASSERT_TRUE(c.open().ok());
    Status s = logout(1, {&c});
    EXPECT_EQ(s.code, ErrorCode::Busy) << s.text;
    EXPECT_FALSE(inFrame(*ds));
    writer.stop();
    EXPECT_TRUE(logout(1, {&c}).ok());
    EXPECT_TRUE(rollback(*ds).ok());
}

// A program that writes frame after frame, back to back, leaves the
// database free only between its commit and its next begin, which another
// program polling for it all but never meets. A frame that has waited long
// gets its turn, well within its time-out.
TEST_F(Processes, AProgramWritingFrameAfterFrameLetsALongWaiterInWithinItsTimeOut)
{
    makeTables();
    Ready ready;
    Child writer{forkChild([&] {
        DataSet ds2(folder);
        Scheduler sched;
        for (int t = 0; t < 4; ++t)
            START([&, t] {
                RecordFile f(ds2, ordDecl);
                if (!f.open().ok())
                    return;
                for (int i = 0;; ++i) {
                    if (!logout(ds2, 30).ok())
                        continue;
                    f.clearRecord();
                    if (f.add().ok() && t == 0 && i == 0)
                        ready.signal();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));   // the frame's work
                    commit(ds2);
                }
            });
        sched.run(std::chrono::seconds(600));
        return 0;
    })};
    ASSERT_TRUE(ready.wait());
    RecordFile c(*ds, custDecl);
    ASSERT_TRUE(c.open().ok());
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Status s = logout(2, {&c});
        ASSERT_TRUE(s.ok()) << s.text;
        c.clearRecord();
        cust(c).CODE = "F" + std::to_string(i);
        ASSERT_TRUE(c.add().ok());
        ASSERT_TRUE(commit(*ds).ok());
    }
    writer.stop();
    EXPECT_EQ(count(custDecl), 30);
}

TEST_F(Processes, ExclusiveOpensAreRefusedWhileAnotherProcessHasTheFile)
{
    makeTables();
    for (OpenMode childMode : {OpenMode::Shared, OpenMode::Exclusive}) {
        Ready ready;
        Child other{forkChild([&] {
            DataSet ds2(folder);
            RecordFile f(ds2, custDecl);
            if (!f.open(childMode).ok())
                return 1;
            ready.signal();
            waitToBeKilled();
        })};
        ASSERT_TRUE(ready.wait());
        {
            RecordFile f(*ds, custDecl);
            Status s = f.open(OpenMode::Exclusive);
            EXPECT_EQ(s.code, ErrorCode::AccessDenied) << s.text;
            s = f.open(OpenMode::ProgramExclusive);
            EXPECT_EQ(s.code, ErrorCode::AccessDenied) << "kept out of another program's file too: " << s.text;
            if (childMode == OpenMode::Exclusive) {
                EXPECT_EQ(f.open(OpenMode::Shared).code, ErrorCode::AccessDenied);
            } else {
                EXPECT_TRUE(f.open(OpenMode::Shared).ok());
            }
            RecordFile orders(*ds, ordDecl);   // other files are not affected
            EXPECT_TRUE(orders.open(OpenMode::Exclusive).ok());
        }
        other.stop();
        RecordFile f(*ds, custDecl);
        // A server lets a killed program's claims go once it has seen its
        // session end, which comes after the kill; the lock file's go with
        // the process itself.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Status s = f.open(OpenMode::Exclusive);
        while (!s.ok() && test::testsOnPostgres() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            s = f.open(OpenMode::Exclusive);
        }
        EXPECT_TRUE(s.ok()) << s.text;
        closeThreadConnections();
    }
}

// What another program may open of a file now: bit 0 a shared open, bit 1
// an exclusive one, each tried by a child of its own data set.
int otherProgramMay(const std::string &folder, const FileDecl &d)
{
    Child other{forkChild([&] {
        DataSet theirs(folder);
        RecordFile f(theirs, d);
        int may = 0;
        if (f.open().ok() && f.close().ok())
            may |= 1;
        if (f.open(OpenMode::Exclusive).ok() && f.close().ok())
            may |= 2;
        return may;
    })};
    const int may = waitChild(other.pid);
    other.pid = 0;
    return may;
}

// A program-exclusive open keeps other programs out however many shared
// opens this program has of the file, and gives them back exactly what
// those shared opens leave when it ends.
TEST_F(Processes, AProgramExclusiveOpenKeepsOtherProgramsOutAndEndsAsTheSharedOpensLeaveIt)
{
    makeTables();
    constexpr int kShared = 1, kExclusive = 2;
    RecordFile window(*ds, custDecl), build(*ds, custDecl);
    ASSERT_TRUE(window.open().ok());
    ASSERT_EQ(otherProgramMay(folder, custDecl), kShared);
    ASSERT_TRUE(build.open(OpenMode::ProgramExclusive).ok());
    EXPECT_EQ(otherProgramMay(folder, custDecl), 0);
    ASSERT_TRUE(window.close().ok());
    EXPECT_EQ(otherProgramMay(folder, custDecl), 0) << "the last shared open let nothing go under it";
    ASSERT_TRUE(window.open().ok());
    ASSERT_TRUE(build.close().ok());
    EXPECT_EQ(otherProgramMay(folder, custDecl), kShared) << "the window's open still claims the file";
    ASSERT_TRUE(window.close().ok());
    EXPECT_EQ(otherProgramMay(folder, custDecl), kShared | kExclusive);
    closeThreadConnections();
}

// A program that has closed a file has let it go for every other program at
// once, whatever the way its word takes to reach the server.
TEST_F(Processes, AnExclusiveOpenRightAfterAnotherProgramClosedTheFileIsTaken)
{
    makeTables();
    constexpr int kRounds = 40;
    Ready closed, go;
    Child other{forkChild([&] {
        DataSet ds2(folder);
        RecordFile f(ds2, custDecl);
        for (int i = 0; i < kRounds; ++i) {
            if (!f.open().ok() || !f.close().ok())
                return 1;
            closed.signal();
            if (!go.wait())
                return 2;
        }
        return 0;
    })};
    RecordFile f(*ds, custDecl);
    for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        ASSERT_TRUE(closed.wait());
        Status s = f.open(OpenMode::Exclusive);
        ASSERT_TRUE(s.ok()) << s.text;
        ASSERT_TRUE(f.close().ok());
        go.signal();
    }
    EXPECT_EQ(waitChild(other.pid), 0);
    other.pid = 0;
}

} // namespace
} // namespace tevo::testing
