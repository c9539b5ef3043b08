// Record files on a PostgreSQL server through the layer: each connection
// fault told with its own message and nothing stored, a frame cut off by a
// lost server rolled back and the program usable once it is back, text
// the server cannot hold refused whole, and a forked process's open claims
// kept apart from those it inherited, holds that cannot reach the server
// told as such, the integrity check, and a list that sees another
// workstation's commit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "storage/postgres/pg_holds.h"
#include "storage/postgres/pg_keys.h"
#include "storage/postgres/pg_locks.h"
#include "storage/transaction.h"
#include "storage/view.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/killed_child.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/test_backend.h"

namespace tevo::testing {
namespace {

using test::PgCluster;

// A data folder whose connection file names a database of its own.
class ServerBooks : public test::PgDatabaseTest {
protected:
    void SetUp() override {
        test::PgDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        char tmpl[] = "/tmp/tevo-server-books-XXXXXX";
        folder = mkdtemp(tmpl);
        test::writeConnectionFile(folder, db);
        ds = std::make_unique<DataSet>(folder);
    }
    void TearDown() override {
        closeThreadConnections();
        ds.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    // The records of the customers' table as another workstation finds them.
    std::int64_t storedElsewhere() {
        DataSet other(folder);
        RecordFile f(other, custDecl);
        std::int64_t n = -1;
        if (!f.open().ok() || !f.records(n).ok())
            n = -1;
        f.close();
        return n;
    }
    void put(RecordFile &f, const std::string &code, std::string_view name = "Name") {
        f.clearRecord();
        cust(f).CODE = code;
        std::memcpy(&cust(f).NAME, name.data(), std::min(name.size(), sizeof cust(f).NAME));
    }

    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl custDecl = customerDecl();
};

// The client's own tests tell each fault's words; here each reaches the
// record file as its code, and no file is made in the server's place.
TEST_F(ServerBooks, EachConnectionFaultIsToldAndNothingIsStored) {
    const std::string noServer = PgCluster::shared().socketFolder() + "-gone";
    std::filesystem::create_directories(noServer);
    pg::ConnectionKeys unreachable = db, unknownRole = db, noDatabase = db;
    unreachable.host = noServer;
    unknownRole.user = "nobody_here";
    noDatabase.dbname = "no_such_books";
    for (const auto &[keys, code] : {std::pair{unreachable, ErrorCode::PathNotFound},
                                     std::pair{unknownRole, ErrorCode::AccessDenied},
                                     std::pair{noDatabase, ErrorCode::FileNotFound}}) {
        char tmpl[] = "/tmp/tevo-server-fault-XXXXXX";
        const std::string elsewhere = mkdtemp(tmpl);
        test::writeConnectionFile(elsewhere, keys);
        {
            DataSet bad(elsewhere);
            RecordFile f(bad, custDecl);
            const Status s = f.open();
            EXPECT_EQ(s.code, code) << s.text;
            EXPECT_FALSE(f.isOpen());
            EXPECT_FALSE(std::filesystem::exists(elsewhere + "/tevo.db")) << "no file was made in its place";
            closeThreadConnections();
        }
        std::filesystem::remove_all(elsewhere);
    }
    std::filesystem::remove(noServer);
    EXPECT_EQ(storedElsewhere(), 0);
}

TEST_F(ServerBooks, AConnectionFileNamingAPasswordIsRefusedWithoutReachingTheServer) {
    {
        std::ofstream out(folder + "/tevodata.ini");
        out << "[Database]\nDriver=PostgreSQL\ndbname=" << db.dbname << "\nhost=" << db.host
            << "\nPassword=secret\n";
    }
    DataSet withPassword(folder);
    RecordFile f(withPassword, custDecl);
    const Status s = f.open();
    EXPECT_EQ(s.code, ErrorCode::BadOption) << s.text;
    EXPECT_NE(s.text.find("password"), std::string::npos) << s.text;
    EXPECT_FALSE(std::filesystem::exists(folder + "/tevo.db"));
}

TEST_F(ServerBooks, AFrameCutOffByALostServerIsRolledBackAndTheProgramWorksOnceItIsBack) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    put(f, "KEPT");
    ASSERT_TRUE(f.add().ok()) << lastError().text;

    ASSERT_TRUE(logout(*ds, 1).ok()) << lastError().text;
    put(f, "IN FRAME");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    test::PausedServer server;
    ASSERT_TRUE(server.paused());
    put(f, "AFTER LOSS");
    Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::IoError) << s.text;
    EXPECT_NE(s.text.find("lost"), std::string::npos) << s.text;
    s = commit(*ds);
    EXPECT_EQ(s.code, ErrorCode::IoError) << s.text;
    EXPECT_NE(s.text.find("nothing of the frame was stored"), std::string::npos) << s.text;
    EXPECT_FALSE(inFrame(*ds)) << "the frame ended with its session";

    put(f, "NO SERVER");
    EXPECT_EQ(f.add().code, ErrorCode::PathNotFound) << "no server: told as such";

    ASSERT_TRUE(server.resume());
    put(f, "SERVER BACK");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    EXPECT_EQ(storedElsewhere(), 2) << "the record before the frame and the one after the server came back";
}

TEST_F(ServerBooks, TextHoldingANulCharacterIsRefusedWholeAndNothingIsStored) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    put(f, "NUL", std::string_view("Ann\0Bee", 7));
    const Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::BadRequest) << s.text;
    EXPECT_NE(s.text.find("NUL"), std::string::npos) << s.text;
    // Inside a frame the refusal leaves the frame's other work alone.
    ASSERT_TRUE(logout(*ds, 1).ok());
    put(f, "FIRST");
    ASSERT_TRUE(f.add().ok());
    put(f, "NUL2", std::string_view("x\0y", 3));
    EXPECT_EQ(f.add().code, ErrorCode::BadRequest);
    ASSERT_TRUE(commit(*ds).ok()) << lastError().text;
    EXPECT_EQ(storedElsewhere(), 1);
}

TEST_F(ServerBooks, ADuplicateRefusedInsideAFrameLeavesTheFramesOtherWorkToCommit) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    ASSERT_TRUE(logout(*ds, 1).ok());
    put(f, "ONE");
    ASSERT_TRUE(f.add().ok());
    put(f, "one  ");
    const Status s = f.add();
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey) << s.text;
    put(f, "TWO");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    ASSERT_TRUE(commit(*ds).ok()) << lastError().text;
    EXPECT_EQ(storedElsewhere(), 2);
}

// A hold asked while the server is away is told as the lost connection it
// is, at once, never as a record another user holds; once the server is
// back the holds work again on a session of their own.
TEST_F(ServerBooks, AHoldThatCannotReachTheServerIsToldAsALostConnection) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    Status s;
    RecordHolds *holds = ds->backend().threadHolds(*ds, &s);
    ASSERT_TRUE(holds) << s.text;
    Status why;
    ASSERT_TRUE(holds->tryTake(1, 1, why)) << why.text;
    {
        test::PausedServer server;
        ASSERT_TRUE(server.paused());
        EXPECT_FALSE(holds->tryTake(1, 2, why));
        EXPECT_TRUE(why.code == ErrorCode::IoError || why.code == ErrorCode::PathNotFound) << why.text;
        ASSERT_TRUE(server.resume());
    }
    why = {};
    EXPECT_TRUE(holds->tryTake(1, 2, why)) << why.text;
    EXPECT_TRUE(why.ok()) << why.text;
}

// The integrity check finds an index or a table taken away behind the
// program's back, and leaves the database as it found it.
TEST_F(ServerBooks, TheIntegrityCheckFindsAMissingIndexOrTableAndChangesNothing) {
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    put(f, "ONE");
    ASSERT_TRUE(f.add().ok()) << lastError().text;
    EXPECT_EQ(integrityCheck(*ds), "ok");
    pg::Connection admin;
    ASSERT_TRUE(admin.open(db, "check").ok()) << lastError().text;
    pg::Result r;
    ASSERT_TRUE(admin.query("SELECT count(*) FROM pg_extension WHERE extname = 'amcheck'", r, "check").ok());
    EXPECT_EQ(r.getInt(0, 0), 0) << "the check's own tools were left behind";

    const std::string table = f.name(), index = pg::indexName(table, custDecl.keys[NameKey]);
    ASSERT_TRUE(admin.exec("DROP INDEX \"" + index + "\"", "check").ok()) << lastError().text;
    std::string found = integrityCheck(*ds);
    EXPECT_NE(found.find(index), std::string::npos) << found;
    f.close();
    ASSERT_TRUE(admin.exec("DROP TABLE \"" + table + "\"", "check").ok()) << lastError().text;
    found = integrityCheck(*ds);
    EXPECT_NE(found.find(table + " of file number"), std::string::npos) << found;
    EXPECT_NE(found.find("missing"), std::string::npos) << found;
}

// Another workstation's commit is seen by a list that read the changed row
// ahead before it: the next read shows the change, every time.
TEST_F(ServerBooks, AListSeesAnotherWorkstationsCommitAtItsNextRead) {
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok()) << lastError().text;
        for (const char *code : {"A", "B", "C", "D"}) {
            put(f, code, "before");
            ASSERT_TRUE(f.add().ok()) << lastError().text;
        }
    }
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    for (int round = 0; round < 10; ++round) {
        const std::string name = "round " + std::to_string(round);
        View v(f);
        ASSERT_TRUE(v.orderByKey(CodeKey).ok());
        ASSERT_TRUE(v.reset().ok());
        ASSERT_TRUE(v.next().ok()) << lastError().text;   // C and D are read ahead
        test::KilledChild other([&] {
            DataSet theirs(folder);
            RecordFile g(theirs, custDecl);
            put(g, "C");
            if (!g.open().ok() || !g.get(CodeKey).ok())
                return std::string("not read");
            cust(g).NAME = name;
            return std::string(g.put().ok() ? "changed" : "not changed");
        });
        ASSERT_EQ(other.report(), "changed");
        ASSERT_TRUE(v.next().ok());
        ASSERT_TRUE(v.next().ok());
        EXPECT_EQ(cust(f).CODE.str(), "C");
        EXPECT_EQ(cust(f).NAME.str(), name) << "round " << round;
    }
}

using ForkedClaims = test::PgDatabaseTest;

// A child forked from a program that has a file open opens it too, then
// lets go of the open it inherited (as closing the parent's files does): its
// own open must stay claimed on the server, so that an exclusive open
// elsewhere is still refused once the parent has let go of its own.
TEST_F(ForkedClaims, LettingGoOfAnInheritedClaimLeavesTheChildsOwnOpenClaimed) {
    constexpr std::int64_t kFile = 7;
    pg::PgOpenClaim parents(db);
    ASSERT_TRUE(parents.ready("open").ok()) << lastError().text;
    Status why;
    ASSERT_TRUE(parents.take(kFile, OpenMode::Shared, why)) << why.text;
    test::KilledChild child([&] {
        // Never let go: the child keeps it open until it is killed.
        auto *own = new pg::PgOpenClaim(db);
        Status whyNot;
        if (!own->ready("open").ok() || !own->take(kFile, OpenMode::Shared, whyNot))
            return std::string("no open of its own");
        parents.letGo();
        return std::string("open");
    });
    ASSERT_EQ(child.report(), "open");
    parents.letGo();

    pg::Connection elsewhere;
    ASSERT_TRUE(elsewhere.open(db, "open").ok()) << lastError().text;
    bool exclusive = true;
    ASSERT_TRUE(elsewhere.tryLock(pg::openLock(kFile), false, exclusive, "open").ok()) << lastError().text;
    EXPECT_FALSE(exclusive) << "the child's open lost its claim";
    // The server ends the killed child's session as soon as it sees its
    // socket closed; until then the claim stands, so it is looked for until
    // a generous limit.
    child.kill();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        ASSERT_TRUE(elsewhere.tryLock(pg::openLock(kFile), false, exclusive, "open").ok()) << lastError().text;
    } while (!exclusive && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(exclusive) << "the claim was the child's and went with its session";
}

} // namespace
} // namespace tevo::testing
