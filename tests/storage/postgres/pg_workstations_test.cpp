// Several workstations on one server, each a process of its own: one that
// stops answering (SIGSTOP) while it holds the write lock, or a record in
// a frame, loses its frame within the bound its connection file sets, the
// others commit meanwhile and say they waited, and the frozen one, let go,
// finds its frame rolled back and says so; a program whose claim session
// is ended claims its open files again, or stops work on one another
// workstation took; and a server that is starting is told as such.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "storage/postgres/pg_holds.h"
#include "storage/transaction.h"
#include "storage/wait_notice.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/killed_child.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/test_backend.h"

namespace tevo::testing {
namespace {

// A workstation of its own: it does `first`, reports it, then stands still
// until let go (thaw), does `second` and reports that. Frozen with SIGSTOP
// between the two, as a hung machine would be.
class Workstation {
public:
    Workstation(const std::function<std::string()> &first, const std::function<std::string()> &second) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            say(up[1], first());
            char go = 0;
            if (::read(down[0], &go, 1) != 1)
                ::_exit(1);
            say(up[1], second());
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        from_ = up[0];
        to_ = down[1];
    }
    ~Workstation() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(from_);
        ::close(to_);
    }
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    // The next line it reports; empty when it died first.
    std::string report() {
        std::string line;
        char ch;
        while (::read(from_, &ch, 1) == 1 && ch != '\n')
            line += ch;
        return line;
    }
    void freeze() { ::kill(pid_, SIGSTOP); }
    void thaw() {
        ::kill(pid_, SIGCONT);
        const char go = 1;
        if (::write(to_, &go, 1) != 1)
            ADD_FAILURE() << "the workstation cannot be let go";
    }

private:
    static void say(int fd, std::string line) {
        line += '\n';
        if (::write(fd, line.data(), line.size()) != ssize_t(line.size()))
            ::_exit(1);
    }

    pid_t pid_ = -1;
    int from_ = -1, to_ = -1;
};

// What waits for another workstation told, while the scope lasts.
class ToldWaits {
public:
    ToldWaits() {
        setWaitListener([this](std::string_view words) { told.emplace_back(words); });
    }
    ~ToldWaits() { setWaitListener({}); }
    bool has(std::string_view words) const {
        for (const std::string &t : told)
            if (t.find(words) != std::string::npos)
                return true;
        return false;
    }
    std::string all() const {
        std::string out;
        for (const std::string &t : told)
            out += "[" + t + "] ";
        return out;
    }
    std::vector<std::string> told;
};

// An office's data set whose sessions are bounded at two seconds idle in a
// frame, so a frozen workstation is let go of quickly (and a wait for it
// lasts long enough to be told).
class Office : public test::PgDatabaseTest {
protected:
    void SetUp() override {
        test::PgDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        char tmpl[] = "/tmp/tevo-office-XXXXXX";
        folder = mkdtemp(tmpl);
        db.limits.idleInTransactionMs = 2000;
        test::writeConnectionFile(folder, db);
        ds = std::make_unique<DataSet>(folder);
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok()) << lastError().text;
        put(f, "R", "first");
        ASSERT_TRUE(f.add().ok()) << lastError().text;
        f.close();
        // The workstations forked next share no connection with this one.
        closeThreadConnections();
    }
    void TearDown() override {
        closeThreadConnections();
        ds.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    static void put(RecordFile &f, const std::string &code, std::string_view name) {
        f.clearRecord();
        cust(f).CODE = code;
        cust(f).NAME = name;
    }
    // The name of the record of the code as another workstation reads it,
    // or "(none)".
    std::string storedName(const std::string &code) {
        DataSet other(folder);
        RecordFile f(other, custDecl);
        put(f, code, "");
        const std::string name = f.open().ok() && f.get(CodeKey).ok() ? cust(f).NAME.str() : "(none)";
        f.close();
        return name;
    }
    // A frozen workstation's second step: it goes on with its frame and
    // reports what the server let it do.
    std::function<std::string()> goOnWithTheFrame(RecordFile *&f) {
        return [&f] {
            put(*f, "AFTER", "after the freeze");
            const Status added = f->add();
            const Status committed = commit(f->dataSet());
            return std::to_string(int(added.code)) + " | " + added.text + " | " + committed.text;
        };
    }

    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl custDecl = customerDecl();
};

// What the frozen workstation says once let go: its frame is gone, and
// nothing of it stored.
void expectToldRolledBack(const std::string &report) {
    EXPECT_NE(report.find("rolled back"), std::string::npos) << report;
    EXPECT_NE(report.find("nothing of the frame was stored"), std::string::npos) << report;
}

TEST_F(Office, AWorkstationFrozenWithTheWriteLockLosesItsFrameAndAnotherCommitsSayingItWaited) {
    RecordFile *theirs = nullptr;
    Workstation frozen(
        [&] {
            auto *set = new DataSet(folder);   // the child ends by _exit: never freed
            theirs = new RecordFile(*set, custDecl);
            if (!theirs->open().ok() || !logout(*set, 1).ok())
                return std::string("no frame: ") + lastError().text;
            put(*theirs, "FROZEN", "in the frozen frame");
            return std::string(theirs->add().ok() ? "in frame" : "not added: " + lastError().text);
        },
        goOnWithTheFrame(theirs));
    ASSERT_EQ(frozen.report(), "in frame");
    frozen.freeze();

    ToldWaits waits;
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    ASSERT_TRUE(logout(*ds, 5).ok()) << "the frozen workstation kept the books: " << lastError().text;
    put(f, "WAITED", "saved meanwhile");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    ASSERT_TRUE(commit(*ds).ok()) << lastError().text;
    EXPECT_TRUE(waits.has(kWaitingForAnother)) << waits.all();
    EXPECT_TRUE(waits.has("it has finished; saving here goes on")) << waits.all();

    frozen.thaw();
    const std::string said = frozen.report();
    EXPECT_EQ(said.rfind(std::to_string(int(ErrorCode::IoError)) + " |", 0), 0u) << said;
    expectToldRolledBack(said);
    EXPECT_EQ(storedName("WAITED"), "saved meanwhile");
    EXPECT_EQ(storedName("FROZEN"), "(none)");
    EXPECT_EQ(storedName("AFTER"), "(none)");
}

// A posting run's frame holds the records it wrote until it ends: frozen,
// it loses them with its frame, and another workstation holds, writes and
// commits the record.
TEST_F(Office, AWorkstationFrozenHoldingARecordInItsFrameLetsItGoAndAnotherWritesIt) {
    RecordFile *theirs = nullptr;
    Workstation frozen(
        [&] {
            auto *set = new DataSet(folder);
            theirs = new RecordFile(*set, custDecl);
            if (!theirs->open().ok() || !logout(*set, 1).ok())
                return std::string("no frame: ") + lastError().text;
            put(*theirs, "R", "");
            theirs->hold(1);
            if (!theirs->get(CodeKey).ok())
                return std::string("not held: ") + lastError().text;
            cust(*theirs).NAME = "by the frozen run";
            return std::string(theirs->put().ok() ? "holding" : "not written: " + lastError().text);
        },
        goOnWithTheFrame(theirs));
    ASSERT_EQ(frozen.report(), "holding");
    frozen.freeze();

    ToldWaits waits;
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    ASSERT_TRUE(logout(*ds, 5).ok()) << lastError().text;
    put(f, "R", "");
    f.hold(5);
    ASSERT_TRUE(f.get(CodeKey).ok()) << "the frozen run kept its hold: " << lastError().text;
    EXPECT_EQ(cust(f).NAME.str(), "first") << "the frozen run's change was never committed";
    cust(f).NAME = "by the live one";
    ASSERT_TRUE(f.put().ok()) << lastError().text;
    ASSERT_TRUE(commit(*ds).ok()) << lastError().text;
    EXPECT_TRUE(waits.has(kWaitingForAnother)) << waits.all();

    frozen.thaw();
    expectToldRolledBack(frozen.report());
    EXPECT_EQ(storedName("R"), "by the live one");
}

// A workstation frozen while it holds record R outside a frame (so the
// data set's write lock stays free), whose sessions have a longer idle
// bound (6 s) than this test's own (2 s): its hold goes after 6 s, so a
// wait for it outlasts this side's bound.
class FrozenHolder : public Office {
protected:
    void SetUp() override {
        Office::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        theirFolder = folder + "-holder";
        std::filesystem::create_directory(theirFolder);
        pg::ConnectionKeys theirKeys = db;
        theirKeys.limits.idleInTransactionMs = 6000;
        test::writeConnectionFile(theirFolder, theirKeys);
        holder = std::make_unique<Workstation>(
            [this] {
                auto *set = new DataSet(theirFolder);   // the child ends by _exit: never freed
                theirs = new RecordFile(*set, custDecl);
                if (!theirs->open().ok())
                    return std::string("not open: ") + lastError().text;
                put(*theirs, "R", "");
                theirs->hold(1);
                return std::string(theirs->get(CodeKey).ok() ? "holding" : "not held: " + lastError().text);
            },
            [] { return std::string("let go"); });
        ASSERT_EQ(holder->report(), "holding");
        holder->freeze();
    }
    void TearDown() override {
        holder.reset();
        if (!theirFolder.empty())
            std::filesystem::remove_all(theirFolder);
        Office::TearDown();
    }
    std::string theirFolder;
    RecordFile *theirs = nullptr;
    std::unique_ptr<Workstation> holder;
};

// Waiting is not standing still: a frame that waits on another's hold for
// longer than its own idle bound keeps its work.
TEST_F(FrozenHolder, AFrameWaitingPastItsOwnIdleBoundKeepsItsWork) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    ASSERT_TRUE(logout(*ds, 5).ok()) << lastError().text;
    put(f, "BEFORE", "before the wait");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    put(f, "R", "");
    f.hold(20);
    ASSERT_TRUE(f.get(CodeKey).ok()) << "the wait for the frozen frame's hold ended this work: " << lastError().text;
    cust(f).NAME = "after the wait";
    ASSERT_TRUE(f.put().ok()) << lastError().text;
    ASSERT_TRUE(commit(*ds).ok()) << lastError().text;
    EXPECT_EQ(storedName("BEFORE"), "before the wait");
    EXPECT_EQ(storedName("R"), "after the wait");
}

// A wait for a hold that runs out says how it ended, and says it once.
TEST_F(FrozenHolder, AHoldWaitThatRunsOutTellsItsEnd) {
    ToldWaits waits;
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    put(f, "R", "");
    f.hold(2);
    EXPECT_EQ(f.get(CodeKey).code, ErrorCode::RecordHeld) << lastError().text;
    EXPECT_TRUE(waits.has(kWaitingForAnother)) << waits.all();
    EXPECT_TRUE(waits.has("it did not let the record go in time; nothing was saved here")) << waits.all();
    EXPECT_EQ(waits.told.size(), 2u) << waits.all();
}

// The sessions that hold a file's open claim (locks numbered n * 2^40:
// no row part) in the test's database; its one file open is the table's.
std::vector<int> claimHolders(pg::Connection &admin) {
    pg::Result r;
    std::vector<int> pids;
    if (!admin
             .query("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1 AND objid = 0"
                    " AND classid::int8 > 0 AND classid::int8 % 256 = 0"
                    " AND database = (SELECT oid FROM pg_database WHERE datname = current_database())",
                    r, "admin")
             .ok())
        return pids;
    for (int i = 0; i < r.rows(); ++i)
        pids.push_back(int(r.getInt(i, 0)));
    return pids;
}

// Ends the sessions and waits until the server has let them go.
void cut(pg::Connection &admin, const std::vector<int> &pids) {
    for (int pid : pids) {
        pg::Result r;
        ASSERT_TRUE(admin.query("SELECT pg_terminate_backend(" + std::to_string(pid) + ")", r, "admin").ok());
        for (;;) {
            ASSERT_TRUE(admin.query("SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid), r,
                                    "admin")
                            .ok());
            if (r.getInt(0, 0) == 0)
                break;
            busyWait();
        }
    }
}

// Another program's exclusive open of the customers' file: "open" or why not.
std::string exclusiveOpenElsewhere(const std::string &folder, const FileDecl &decl) {
    test::KilledChild other([&] {
        DataSet theirs(folder);
        RecordFile g(theirs, decl);
        const Status s = g.open(OpenMode::Exclusive);
        return s.ok() ? std::string("open") : s.text;
    });
    return other.report();
}

class ClaimSessionCut : public Office {
protected:
    // Ends this program's claim session, then has another program open the
    // customers' file in `mode` and keep it open until `other` is killed:
    // "open", or why not.
    std::string cutThenOpenElsewhere(OpenMode mode) {
        if (!admin.open(db, "admin").ok())
            return "no admin session: " + lastError().text;
        cut(admin, claimHolders(admin));
        other = std::make_unique<test::KilledChild>([this, mode] {
            auto *theirs = new DataSet(folder);   // kept open until the child is killed
            auto *g = new RecordFile(*theirs, custDecl);
            const Status s = g->open(mode);
            return s.ok() ? std::string("open") : s.text;
        });
        return other->report();
    }
    pg::Connection admin;
    std::unique_ptr<test::KilledChild> other;
};

TEST_F(ClaimSessionCut, TheProgramClaimsItsOpenFilesAgainSoAnExclusiveOpenElsewhereIsRefused) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    pg::Connection admin;
    ASSERT_TRUE(admin.open(db, "admin").ok()) << lastError().text;
    const std::vector<int> holders = claimHolders(admin);
    ASSERT_EQ(holders.size(), 1u);
    cut(admin, holders);

    std::int64_t n = 0;
    ASSERT_TRUE(f.records(n).ok()) << lastError().text;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(claimHolders(admin).size(), 1u) << "claimed again before the read";
    EXPECT_NE(exclusiveOpenElsewhere(folder, custDecl), "open");
}

TEST_F(ClaimSessionCut, AFileAnotherWorkstationTookMeanwhileStopsItsWorkHereAndSaysSo) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    ASSERT_EQ(cutThenOpenElsewhere(OpenMode::Exclusive), "open") << "the program's claim went with its session";

    put(f, "MINE", "under another's");
    const Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::AccessDenied) << s.text;
    EXPECT_NE(s.text.find("work on it has stopped"), std::string::npos) << s.text;
    std::int64_t n = 0;
    EXPECT_EQ(f.records(n).code, ErrorCode::AccessDenied) << "every operation stops, not the first alone";
    f.close();
    other->kill();
    EXPECT_EQ(storedName("MINE"), "(none)");
    // Once the other has gone, the file opens again as ever.
    const auto reopened = [&] {
        RecordFile g(*ds, custDecl);
        return g.open().ok();
    };
    bool again = false;
    for (int look = 0; look < 5000 && !(again = reopened()); ++look)
        busyWait();
    EXPECT_TRUE(again) << lastError().text;
}

// A program with a file open both shared and as its own alone, whose claim
// session ends while another workstation opens it shared: the program
// keeps no part of its claim on a file it lost, so once the other has
// gone, a third may have it exclusively.
TEST_F(ClaimSessionCut, AFileLostWithSharedAndOwnOpensKeepsNoClaimOfThisProgram) {
    RecordFile shared(*ds, custDecl), own(*ds, custDecl);
    ASSERT_TRUE(shared.open().ok()) << lastError().text;
    ASSERT_TRUE(own.open(OpenMode::ProgramExclusive).ok()) << lastError().text;
    ASSERT_EQ(cutThenOpenElsewhere(OpenMode::Shared), "open");
    std::int64_t n = 0;
    EXPECT_EQ(shared.records(n).code, ErrorCode::AccessDenied) << "the claim was lost";
    other->kill();
    std::vector<int> left;
    for (int look = 0; look < 5000 && !(left = claimHolders(admin)).empty(); ++look)
        busyWait();
    EXPECT_TRUE(left.empty()) << "a lost file still held a claim of this program's";
    EXPECT_EQ(exclusiveOpenElsewhere(folder, custDecl), "open");
    own.close();
    shared.close();
}

// A server that answers every connection as one still starting up.
class StartingServer {
public:
    StartingServer() {
        char tmpl[] = "/tmp/tevo-starting-XXXXXX";
        folder_ = mkdtemp(tmpl);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        const std::string path = folder_ + "/.s.PGSQL.5432";
        std::snprintf(at.sun_path, sizeof at.sun_path, "%s", path.c_str());
        if (::bind(listener_, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || ::listen(listener_, 8) != 0)
            ADD_FAILURE() << "the starting server cannot listen";
        serving_ = std::thread([this] { serve(); });
    }
    ~StartingServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        serving_.join();
        ::close(listener_);
        std::filesystem::remove_all(folder_);
    }
    pg::ConnectionKeys keys() const { return {folder_, "", "books", "anna", {}}; }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0)
                return;
            // The start-up packet: its length first, then the rest.
            unsigned char length[4];
            if (::recv(c, length, 4, MSG_WAITALL) == 4) {
                std::string rest((std::size_t(length[0]) << 24 | length[1] << 16 | length[2] << 8 | length[3]) - 4,
                                 '\0');
                if (::recv(c, rest.data(), rest.size(), MSG_WAITALL) == ssize_t(rest.size()))
                    refuse(c);
            }
            ::close(c);
        }
    }
    static void refuse(int c) {
        std::string fields;
        for (const char *f : {"SFATAL", "VFATAL", "C57P03", "Mthe database system is starting up"})
            fields.append(f).push_back('\0');
        fields.push_back('\0');
        const std::uint32_t n = std::uint32_t(fields.size() + 4);
        std::string message = "E";
        for (int shift = 24; shift >= 0; shift -= 8)
            message.push_back(char(n >> shift));
        message += fields;
        if (::send(c, message.data(), message.size(), MSG_NOSIGNAL) != ssize_t(message.size()))
            return;
    }

    std::string folder_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

TEST(StartingServerWording, AClaimAskedOfAStartingServerSaysItDoesNotTakeConnectionsNow) {
    StartingServer starting;
    pg::PgOpenClaim claim(starting.keys());
    for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive}) {
        Status why;
        EXPECT_FALSE(claim.take(7, mode, why));
        EXPECT_EQ(why.code, ErrorCode::Busy) << why.text;
        EXPECT_NE(why.text.find("does not take connections now"), std::string::npos) << why.text;
        EXPECT_EQ(why.text.find("exclusively"), std::string::npos) << why.text;
    }
    // Through a data set, the record file says the same.
    char tmpl[] = "/tmp/tevo-starting-books-XXXXXX";
    const std::string folder = mkdtemp(tmpl);
    test::writeConnectionFile(folder, starting.keys());
    {
        DataSet books(folder);
        const FileDecl decl = customerDecl();
        RecordFile f(books, decl);
        const Status s = f.open();
        EXPECT_NE(s.text.find("does not take connections now"), std::string::npos) << s.text;
        closeThreadConnections();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tevo::testing
