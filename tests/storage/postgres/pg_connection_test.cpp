// The PostgreSQL client against the program's private cluster: faults of
// the connection each told with its own message and nothing stored, values
// through parameters and rows, prepared statements, transactions and
// advisory locks between two sessions.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "storage/postgres/pg_connection.h"
#include "storage/postgres/pg_locks.h"
#include "tests/support/killed_child.h"
#include "tests/support/pg_cluster.h"

namespace tevo {
namespace {

using test::PgCluster;
using test::PgDatabaseTest;

// Gives each test two sessions, a and b, on the same database, with the table t made through a.
// Tests mostly act through a and look at the outcome through b, which sees only what was
// committed.
class PgConnectionTest : public PgDatabaseTest {
protected:
    void SetUp() override {
        PgDatabaseTest::SetUp();
        // A failed ASSERT in the base class leaves only the base's SetUp, not this one. Without
        // the check the sessions would be opened with keys that may not have been set.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(a.open(db, "A").ok()) << lastError().text;
        ASSERT_TRUE(b.open(db, "B").ok()) << lastError().text;
        // The index name is quoted because PostgreSQL folds unquoted names to lower case, and a
        // test below expects "T_CodeKey" back exactly.
        ASSERT_TRUE(a.exec("CREATE TABLE t(code text NOT NULL, n bigint NOT NULL DEFAULT 0);"
                           "CREATE UNIQUE INDEX \"T_CodeKey\" ON t(code)",
                           "T")
                        .ok());
    }
    // Counts through b, so rows of a's open transaction are not included. A failed query gives -1,
    // which equals no count a test expects. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    std::int64_t rowsStored() {
        pg::Result r;
        EXPECT_TRUE(b.run("SELECT count(*) FROM t", {}, r, "T").ok()) << lastError().text;
        return r.rows() ? r.getInt(0, 0) : -1;
    }
    Status insert(pg::Connection &c, const std::string &code) {
        pg::Params p;
        p.addLatin1(code);
        return c.run("INSERT INTO t(code) VALUES($1)", p, "T");
    }
    pg::Connection a, b;
};

// One way to spoil good connection keys, with the code and the fragment of the message it must
// lead to.
struct ConnectFault {
    const char *name;
    std::function<void(pg::ConnectionKeys &)> change;
    ErrorCode code;
    const char *said;
};

TEST_F(PgConnectionTest, EachConnectionFaultIsToldWithItsOwnMessage) {
    // The folder is created but stays empty, so the fault is a socket that is not there rather
    // than a folder that is not there.
    const std::string noServer = PgCluster::shared().socketFolder() + "-none";
    std::filesystem::create_directories(noServer);
    const ConnectFault faults[] = {
        {"no server at the socket folder", [&](pg::ConnectionKeys &k) { k.host = noServer; },
         ErrorCode::PathNotFound, "cannot be reached"},
        {"a role the server does not know", [](pg::ConnectionKeys &k) { k.user = "nobody_here"; },
         ErrorCode::AccessDenied, "refused the login of \"nobody_here\""},
        {"a database the server does not have", [](pg::ConnectionKeys &k) { k.dbname = "no_such_books"; },
         ErrorCode::FileNotFound, "has no database \"no_such_books\""},
    };
    for (const ConnectFault &f : faults) {
        SCOPED_TRACE(f.name);
        // Each fault changes a fresh copy of the working keys, so faults do not add up from one
        // round to the next.
        pg::ConnectionKeys keys = db;
        f.change(keys);
        pg::Connection c;
        const Status s = c.open(keys, "BOOKS");
        EXPECT_EQ(s.code, f.code);
        EXPECT_NE(s.text.find(f.said), std::string::npos) << s.text;
        EXPECT_EQ(lastError().code, f.code);
        EXPECT_EQ(lastError().file, "BOOKS");
        EXPECT_FALSE(c.isOpen());
        // A connection that failed to open must answer a later call with an error status, not
        // crash on a session it does not have.
        EXPECT_FALSE(c.exec("SELECT 1", "BOOKS").ok());
    }
    std::filesystem::remove(noServer);
    EXPECT_EQ(rowsStored(), 0);
}

TEST_F(PgConnectionTest, ASessionKilledInAFrameIsReportedRolledBackAndTheNextConnectionWorks) {
    // The transaction is left open on purpose: FIRST is accepted by the server but not committed
    // when the session ends.
    ASSERT_TRUE(a.begin(pg::Connection::Mode::Frame, "T").ok());
    ASSERT_TRUE(insert(a, "FIRST").ok());
    // The administrator (or a server restart) ends the session; the call
    // waits until the server process is gone.
    pg::Params pid;
    // The process number is a's but the call goes through b, as the session to be ended cannot be
    // the one that waits for its own end. The function's boolean result is read as the integer 1.
    pid.add(std::int64_t(a.backendPid()));
    pg::Result killed;
    ASSERT_TRUE(b.run("SELECT pg_terminate_backend($1::int, 10000)", pid, killed, "T").ok()) << lastError().text;
    ASSERT_EQ(killed.getInt(0, 0), 1);

    // This insert is how a finds out about the loss. It must fail, and its message must say that
    // the earlier work of the frame is gone too, since the caller had been told that FIRST
    // succeeded.
    const Status s = insert(a, "SECOND");
    EXPECT_EQ(s.code, ErrorCode::IoError);
    EXPECT_NE(s.text.find("was lost"), std::string::npos) << s.text;
    EXPECT_NE(s.text.find("rolled back"), std::string::npos) << s.text;
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(a.inTransaction());
    EXPECT_EQ(rowsStored(), 0);

    ASSERT_TRUE(a.reopen("T").ok()) << lastError().text;
    // Prepared statements live in the server's session. Had the old count and names been kept, the
    // insert below would ask the new session for a statement it does not know.
    EXPECT_EQ(a.preparedCount(), 0u);
    EXPECT_TRUE(insert(a, "AGAIN").ok()) << lastError().text;
    // One row, not two or three: reopening does not replay FIRST or SECOND.
    EXPECT_EQ(rowsStored(), 1);
}

TEST_F(PgConnectionTest, AfterTheServerWentAwayAndCameBackTheProgramConnectsAgain) {
    ASSERT_TRUE(a.begin(pg::Connection::Mode::Frame, "T").ok());
    ASSERT_TRUE(insert(a, "IN THE FRAME").ok());
    // Takes the server away from both sessions, b included, until resume is called.
    test::PausedServer server;
    ASSERT_TRUE(server.paused());

    Status s = insert(a, "AFTER");
    EXPECT_EQ(s.code, ErrorCode::IoError);
    EXPECT_NE(s.text.find("rolled back"), std::string::npos) << s.text;
    // Reopening while the server is away gives the same code as a first connection without a
    // server. The failure must not spoil the connection, as the same object is reopened
    // successfully further down.
    s = a.reopen("T");
    EXPECT_EQ(s.code, ErrorCode::PathNotFound);
    EXPECT_NE(s.text.find("cannot be reached"), std::string::npos) << s.text;

    ASSERT_TRUE(server.resume());
    ASSERT_TRUE(a.reopen("T").ok()) << lastError().text;
    EXPECT_TRUE(insert(a, "AGAIN").ok()) << lastError().text;
    // b had no transaction open, yet its lost session is still reported once and not replaced
    // silently. It has to be reopened by its owner before it can be used for the check.
    EXPECT_EQ(b.exec("SELECT 1", "T").code, ErrorCode::IoError);
    ASSERT_TRUE(b.reopen("T").ok());
    pg::Result r;
    ASSERT_TRUE(b.run("SELECT code FROM t", {}, r, "T").ok());
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.bytes(0, 0), "AGAIN");
}

TEST_F(PgConnectionTest, ValuesGoAndComeBackExactlyAsTextOrBinary) {
    pg::Params p;
    p.add(std::int64_t(LLONG_MIN));
    p.add(std::int64_t(LLONG_MAX));
    // The fraction .5625 is 9/16, so the number is exact in binary and may be compared with
    // EXPECT_EQ after the round trip.
    p.add(-1234.5625);
    // The length is given because the bytes begin with a NUL, at which a plain C string would end.
    p.addBytes(std::string("\0\x01\xff\x80z", 5));
    // The literal is split after \xC7 because the letter a is a hex digit and would be read as
    // part of the escape. The trailing blank has to survive as well.
    p.addLatin1("\xC7" "a va \xFF\xE9 ");
    p.addNull();
    pg::Result r;
    // The last four columns have narrower types than the getters return, so they check that getInt
    // widens int2, int4 and boolean, and getDouble a float4.
    ASSERT_TRUE(a.run("SELECT $1::bigint, $2::bigint, $3::float8, $4::bytea, $5::text, $6::text, 7::int2, "
                      "-8::int4, true, 2.5::float4",
                      p, r, "T")
                    .ok())
        << lastError().text;
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.getInt(0, 0), LLONG_MIN);
    EXPECT_EQ(r.getInt(0, 1), LLONG_MAX);
    EXPECT_EQ(r.getDouble(0, 2), -1234.5625);
    EXPECT_EQ(r.bytes(0, 3), std::string_view("\0\x01\xff\x80z", 5));
    std::string latin;
    EXPECT_TRUE(r.latin1(0, 4, latin));
    EXPECT_EQ(latin, "\xC7" "a va \xFF\xE9 ");
    // Latin-1 letters above 0x7F become two bytes: 0xC7 turns into C3 87, and 0xFF into C3 BF.
    EXPECT_EQ(r.bytes(0, 4), "\xC3\x87" "a va \xC3\xBF\xC3\xA9 ");   // UTF-8 on the wire
    EXPECT_TRUE(r.isNull(0, 5));
    EXPECT_FALSE(r.isNull(0, 4));
    EXPECT_EQ(r.getInt(0, 6), 7);
    EXPECT_EQ(r.getInt(0, 7), -8);
    EXPECT_EQ(r.getInt(0, 8), 1);
    EXPECT_EQ(r.getDouble(0, 9), 2.5);

    // Text the server cannot hold is refused whole, never cut at the NUL.
    pg::Params nul;
    // The number goes in first and the text second, while the statement names them the other way
    // round. The "value 2" in the message therefore counts parameters, not columns.
    nul.add(std::int64_t(1));
    nul.addLatin1(std::string("AB\0CD", 5));
    const Status refused = a.run("INSERT INTO t(code, n) VALUES($2, $1)", nul, "T");
    EXPECT_EQ(refused.code, ErrorCode::BadRequest);
    EXPECT_NE(refused.text.find("value 2 holds a NUL"), std::string::npos) << refused.text;
    EXPECT_EQ(rowsStored(), 0);

    // Text outside Latin-1, written by another program, is refused on read.
    ASSERT_TRUE(a.run("SELECT 'x' || chr(8364)", {}, r, "T").ok());
    // Character 8364 is the euro sign, U+20AC, which lies above 0xFF and so has no Latin-1 byte.
    // latin1 tells this by returning false, so its result must be checked before the text is used.
    latin.clear();
    EXPECT_FALSE(r.latin1(0, 0, latin));
}

TEST_F(PgConnectionTest, AStatementIsPreparedOncePerSessionAndSetOfTypes) {
    const std::string sql = "SELECT $1";
    // The same text with the same parameter type, run three times with the values 0, 1 and 2, must
    // share one prepared statement while giving each its own result.
    for (int i = 0; i < 3; ++i) {
        pg::Params p;
        p.add(std::int64_t(i));
        pg::Result r;
        ASSERT_TRUE(a.run(sql, p, r, "T").ok());
        EXPECT_EQ(r.getInt(0, 0), i);
    }
    EXPECT_EQ(a.preparedCount(), 1u);
    // In "SELECT $1" only the parameter decides the type. Reusing the statement prepared for a
    // bigint would make the server read "seven" as a number, so the types are part of what
    // identifies a statement.
    pg::Params text;
    text.addText("seven");
    pg::Result r;
    ASSERT_TRUE(a.run(sql, text, r, "T").ok());
    EXPECT_EQ(r.bytes(0, 0), "seven");
    EXPECT_EQ(a.preparedCount(), 2u);
}

TEST_F(PgConnectionTest, RefusalsOfTheServerBecomeTheStorageLayersCodes) {
    ASSERT_TRUE(insert(a, "ACME").ok());
    Status s = insert(b, "ACME");
    EXPECT_EQ(s.code, ErrorCode::DuplicateKey);
    // The server reports the name of the violated unique index as the constraint, which is what
    // lets a caller tell which key refused the row.
    EXPECT_EQ(b.lastServerError().constraint, "T_CodeKey");
    EXPECT_EQ(b.lastServerError().sqlstate, "23505");

    s = a.exec("SELECT * FROM no_such_table", "T");
    EXPECT_EQ(s.code, ErrorCode::FileNotFound);
    EXPECT_NE(s.text.find("no_such_table"), std::string::npos) << s.text;

    // A snapshot that would write over a row another session changed after
    // it began is refused as a conflict to try again, and changes nothing.
    ASSERT_TRUE(a.exec("BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT count(*) FROM t", "T").ok());
    // The count in a's batch matters: under REPEATABLE READ the snapshot is taken by the first
    // query, not by BEGIN. b's change is committed after it, so a's update meets a row version its
    // snapshot cannot see.
    ASSERT_TRUE(b.exec("UPDATE t SET n = 1", "T").ok());
    s = a.exec("UPDATE t SET n = 2", "T");
    EXPECT_EQ(s.code, ErrorCode::Busy);
    EXPECT_NE(s.text.find("try again"), std::string::npos) << s.text;
    EXPECT_EQ(a.lastServerError().sqlstate, "40001");
    // A commit of the failed frame does not report it stored.
    EXPECT_FALSE(a.commit("T").ok());
    // PostgreSQL answers a COMMIT of a failed transaction with a rollback and no error of its own,
    // so commit must not go by the command's success alone. Either way the transaction is over.
    EXPECT_FALSE(a.inTransaction());
    pg::Result r;
    ASSERT_TRUE(b.run("SELECT n FROM t", {}, r, "T").ok());
    EXPECT_EQ(r.getInt(0, 0), 1);
}

TEST(PgErrorTable, SqlStatesMapToTheStorageLayersCodes) {
    // The first two characters of a state give its class, which is not always enough: 22001 and
    // 22003 are values too large, while 22012 of the same class is a bad request. An empty state,
    // with nothing to go by, maps to an internal error.
    const std::pair<const char *, ErrorCode> cases[] = {
        {"23505", ErrorCode::DuplicateKey},  {"22001", ErrorCode::ValueTooLarge},
        {"22003", ErrorCode::ValueTooLarge}, {"40001", ErrorCode::Busy},
        {"40P01", ErrorCode::Busy},          {"55P03", ErrorCode::Busy},
        {"57P01", ErrorCode::IoError},       {"08006", ErrorCode::IoError},
        {"28P01", ErrorCode::AccessDenied},  {"42501", ErrorCode::AccessDenied},
        {"42P01", ErrorCode::FileNotFound},  {"53100", ErrorCode::DiskFull},
        {"22012", ErrorCode::BadRequest},    {"XX000", ErrorCode::InternalError},
        {"", ErrorCode::InternalError},
    };
    for (const auto &[state, code] : cases)
        EXPECT_EQ(pg::errorForSqlState(state), code) << state;
    // What stands before the server's own words, the socket path and the severity, is cut, as is
    // the closing newline.
    EXPECT_EQ(pg::plainMessage("connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  role "
                               "\"bob\" does not exist\n"),
              "role \"bob\" does not exist");
    // Of a message with several lines only the first is kept.
    EXPECT_EQ(pg::plainMessage("server closed the connection unexpectedly\n\tThis probably means the server "
                               "terminated abnormally\n\tbefore or while processing the request.\n"),
              "server closed the connection unexpectedly");
}

TEST_F(PgConnectionTest, AdvisoryLocksAreSeenByOtherSessionsAndGoWithTheirSession) {
    const std::int64_t record = pg::holdLock(3, 17);
    bool taken = false;
    ASSERT_TRUE(a.tryLock(record, false, taken, "T").ok());
    EXPECT_TRUE(taken);
    // A lock held elsewhere is no error: the status is ok and "taken" is false. The second try
    // asks for a shared lock, which an exclusive one keeps out just the same.
    ASSERT_TRUE(b.tryLock(record, false, taken, "T").ok());
    EXPECT_FALSE(taken);
    ASSERT_TRUE(b.tryLock(record, true, taken, "T").ok());
    EXPECT_FALSE(taken);
    ASSERT_TRUE(a.unlock(record, false, "T").ok());
    // Unlocking what the session no longer holds is an error, so an unbalanced unlock does not
    // pass unnoticed.
    EXPECT_EQ(a.unlock(record, false, "T").code, ErrorCode::BadRequest);

    // Shared locks stand together and keep an exclusive one out.
    ASSERT_TRUE(b.tryLock(record, true, taken, "T").ok());
    EXPECT_TRUE(taken);
    ASSERT_TRUE(a.tryLock(record, true, taken, "T").ok());
    EXPECT_TRUE(taken);
    // The next number is a lock of its own. From here a holds record shared and record + 1
    // exclusively, so its end has to free one of each kind.
    ASSERT_TRUE(a.tryLock(record + 1, false, taken, "T").ok());
    EXPECT_TRUE(taken);
    ASSERT_TRUE(b.tryLock(record + 1, false, taken, "T").ok());
    EXPECT_FALSE(taken);

    // A session that ends, however it ends, lets its locks go.
    pg::Params pid;
    pid.add(std::int64_t(a.backendPid()));
    pg::Result killed;
    ASSERT_TRUE(b.run("SELECT pg_terminate_backend($1::int, 10000)", pid, killed, "T").ok());
    ASSERT_TRUE(b.tryLock(record + 1, false, taken, "T").ok());
    EXPECT_TRUE(taken);
    ASSERT_TRUE(b.unlock(record, true, "T").ok());
    // b could take this exclusive lock only if a's shared one went with its session too, as
    // another session's shared lock would keep it out.
    ASSERT_TRUE(b.tryLock(record, false, taken, "T").ok());
    EXPECT_TRUE(taken);
}

TEST_F(PgConnectionTest, AHoldOfAWorkstationKilledOutrightIsFreeForTheOtherWithinItsTimeOut) {
    const std::int64_t record = pg::holdLock(2, 1);
    // Another workstation: a session of its own takes the hold and works
    // on with it.
    test::KilledChild workstation([&] {
        // Made with new so that it outlives the lambda: the session and its hold must still be
        // there after the report is sent.
        auto *mine = new pg::Connection;   // the child's, until it is killed
        bool held = false;
        const bool ok = mine->open(db, "W").ok() && mine->tryLock(record, false, held, "W").ok() && held;
        return std::string(ok ? "held" : "not held");
    });
    // The report is sent after the lock was taken, so the try below cannot run ahead of it.
    ASSERT_EQ(workstation.report(), "held");
    // Starts as true so that the refusal must come from the call. The false it leaves also lets
    // the waiting loop below begin.
    bool taken = true;
    ASSERT_TRUE(a.tryLock(record, false, taken, "T").ok());
    EXPECT_FALSE(taken);

    workstation.kill();
    // The server ends the dead workstation's session once its socket is
    // closed; the hold is tried again, as a waiting workstation does, until
    // the longest time-out a hold is waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends at the first success or after 10 seconds. Being refused is an expected outcome
    // here, but a call that fails ends the test at once.
    while (!taken && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(a.tryLock(record, false, taken, "T").ok());
        if (!taken)
            std::this_thread::yield();
    }
    EXPECT_TRUE(taken);
}

} // namespace
} // namespace tevo
