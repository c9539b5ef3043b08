// The connection file "tevodata.ini": the keywords it gives, and each way
// it is refused with a message saying what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/postgres/pg_connection_file.h"
#include "tests/storage/support/scratchfiles.h"

namespace tevo {
namespace {

// Section names, keys and the driver's value match in any case, and blanks around a value are
// dropped. The user under [Other] must not leak in: the result is "anna", not "ignored".
TEST(PgConnectionFile, GivesTheKeywordsItNames) {
    pg::ConnectionKeys keys;
    ASSERT_TRUE(pg::parseConnectionFile("; the office server\r\n[Other]\r\nuser=ignored\r\n[database]\r\n"
                                        "DRIVER= postgresql \r\nHost=books.office.lan\r\nport=6543\r\n"
                                        "dbname=Books 2026\r\nuser=anna\r\n",
                                        keys, "tevodata.ini")
                    .ok())
        << lastError().text;
    // The members stand in the order host, port, dbname, user and sslmode. The session limits are
    // left out of the braces, so the comparison also demands that they are still at their
    // defaults.
    EXPECT_EQ(keys, (pg::ConnectionKeys{"books.office.lan", "6543", "Books 2026", "anna", {}}));

    // The same keys object is parsed into again without being cleared. The host, port and user of
    // the file before must be gone, so a parse replaces the whole object and does not merge into
    // it.
    ASSERT_TRUE(pg::parseConnectionFile("[Database]\nDriver=PostgreSQL\ndbname=books\n", keys, "f").ok());
    EXPECT_EQ(keys, (pg::ConnectionKeys{"", "", "books", "", {}}));
        // As an editor saves "UTF-8 with BOM", asking for TLS.
    ASSERT_TRUE(pg::parseConnectionFile("\xEF\xBB\xBF[Database]\r\nDriver=PostgreSQL\r\ndbname=books\r\n"
                                        "sslmode= verify-full\r\n",
                                        keys, "f")
                    .ok())
        << lastError().text;
    EXPECT_EQ(keys, (pg::ConnectionKeys{"", "", "books", "", "verify-full"}));
}

TEST(PgConnectionFile, GivesTheSessionLimitsItSetsAndTheDefaultsForTheRest) {
    pg::ConnectionKeys keys;
    // The first limit is written in capitals with blanks around the equals sign, since limits go
    // by the same loose matching as the other keys.
    ASSERT_TRUE(pg::parseConnectionFile("[Database]\nDriver=PostgreSQL\ndbname=books\n"
                                        "IDLE_IN_TRANSACTION_SESSION_TIMEOUT = 1500\nlock_timeout=700\n"
                                        "keepalives_idle=30\nkeepalives_interval=7\nkeepalives_count=4\n"
                                        "tcp_user_timeout=45000\n",
                                        keys, "f")
                    .ok())
        << lastError().text;
    // The order is idle in transaction, lock, the three keepalives, then the TCP time-out. The six
    // numbers all differ, so two limits stored in each other's place would be noticed.
    EXPECT_EQ(keys.limits, (pg::SessionLimits{1500, 700, 30, 7, 4, 45000}));

    // This parse starts from keys that still hold 1500, 30, 45000 and the rest, so it also shows
    // that limits of an earlier file are not carried over. The value 1 is the smallest taken, as 0
    // is refused in the table below.
    ASSERT_TRUE(pg::parseConnectionFile("[Database]\nDriver=PostgreSQL\ndbname=books\nlock_timeout=1\n", keys, "f").ok());
    pg::SessionLimits expected;
    expected.lockTimeoutMs = 1;
    EXPECT_EQ(keys.limits, expected) << "what the file does not set keeps its default";
}

// One file that must be refused. "said" is a fragment looked for in the message, not the whole
// message, so the wording around it may change; "why" only labels the trace.
struct RefusedFile {
    const char *why;
    const char *text;
    const char *said;
};

TEST(PgConnectionFile, RefusesWhatItCannotTakeSayingWhy) {
    // The files stay close to an acceptable one, so that the refusal has a single cause. Password
    // keys are refused wherever they stand, even under [Other], whose keys are otherwise ignored.
    // The limit 2147483648 is 2^31, one more than a signed 32-bit integer holds. A key given twice
    // is found across case and reported in lower case.
    const RefusedFile cases[] = {
        {"a password", "[Database]\nDriver=PostgreSQL\ndbname=b\nPassword=secret\n", "passwords are never stored"},
        {"a password in other case", "[Database]\nDriver=PostgreSQL\npassword = x\ndbname=b\n",
         "passwords are never stored"},
        {"a password file", "[Database]\nDriver=PostgreSQL\ndbname=b\npassfile=/tmp/p\n",
         "passwords are never stored"},
        {"an unknown driver", "[Database]\nDriver=Oracle\ndbname=b\n", "driver \"Oracle\""},
        {"no driver", "[Database]\ndbname=b\n", "names no driver"},
        {"a password before the first section", "password=x\n[Database]\nDriver=PostgreSQL\ndbname=b\n",
         "passwords are never stored"},
        {"a password in another section", "[Database]\nDriver=PostgreSQL\ndbname=b\n[Other]\nPassword=x\n",
         "passwords are never stored"},
        {"a password in a second [Database]", "[Database]\nDriver=PostgreSQL\ndbname=b\n[Database]\nPassword=x\n",
         "passwords are never stored"},
        {"a password after a byte-order mark", "\xEF\xBB\xBFPassword=x\n[Database]\nDriver=PostgreSQL\ndbname=b\n",
         "passwords are never stored"},
        {"an unknown key", "[Database]\nDriver=PostgreSQL\ndbname=b\nsslcert=/tmp/c\n", "\"sslcert\" is not known"},
        {"an unknown sslmode", "[Database]\nDriver=PostgreSQL\ndbname=b\nsslmode=always\n", "sslmode \"always\""},
        {"a key twice", "[Database]\nDriver=PostgreSQL\ndbname=b\nDBNAME=c\n", "\"dbname\" twice"},
        {"no database", "[Database]\nDriver=PostgreSQL\nhost=h\n", "names no database"},
        {"a port that is no number", "[Database]\nDriver=PostgreSQL\ndbname=b\nport=54x\n", "not a port number"},
        {"a port out of range", "[Database]\nDriver=PostgreSQL\ndbname=b\nport=70000\n", "not a port number"},
        {"no section", "Driver=PostgreSQL\ndbname=b\n", "no [Database] section"},
        {"a limit of 0, which would take the bound away",
         "[Database]\nDriver=PostgreSQL\ndbname=b\nidle_in_transaction_session_timeout=0\n",
         "idle_in_transaction_session_timeout \"0\" is not a whole number of milliseconds"},
        {"a limit that is no number", "[Database]\nDriver=PostgreSQL\ndbname=b\nkeepalives_idle=10s\n",
         "keepalives_idle \"10s\" is not a whole number of seconds"},
        {"a limit past the server's", "[Database]\nDriver=PostgreSQL\ndbname=b\nlock_timeout=2147483648\n",
         "lock_timeout \"2147483648\" is not a whole number"},
        {"a limit twice", "[Database]\nDriver=PostgreSQL\ndbname=b\nlock_timeout=5\nLOCK_TIMEOUT=6\n",
         "\"lock_timeout\" twice"},
    };
    for (const RefusedFile &c : cases) {
        SCOPED_TRACE(c.why);
        // The keys start filled with values that the files do not give. Starting them empty would
        // let a parser that leaves its output untouched pass the last check of the loop.
        pg::ConnectionKeys keys{"h", "1", "d", "u", {}};
        const Status s = pg::parseConnectionFile(c.text, keys, "tevodata.ini");
        EXPECT_EQ(s.code, ErrorCode::BadOption);
        EXPECT_NE(s.text.find(c.said), std::string::npos) << s.text;
        // The name passed as the third argument is what the recorded error gives as its file.
        EXPECT_EQ(lastError().file, "tevodata.ini");
        EXPECT_EQ(keys, pg::ConnectionKeys{}) << "nothing of a refused file is taken";
    }
}

TEST(PgConnectionFile, AFolderWithoutOneIsNoServerDataSet) {
    testing::ScratchDir dir;
    // Starts as true so that the false expected below must have been written by the call.
    bool found = true;
    pg::ConnectionKeys keys;
    // A missing file is no failure: the status is ok and only "found" tells the difference, so a
    // caller has to look at both.
    ASSERT_TRUE(pg::readConnectionFile(dir.path(), found, keys).ok());
    EXPECT_FALSE(found);

    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before it is read.
    std::ofstream(dir.path() + "/tevodata.ini") << "[Database]\nDriver=PostgreSQL\ndbname=books\nPassword=x\n";
    const Status s = pg::readConnectionFile(dir.path(), found, keys);
    // A refused file still counts as found. Otherwise a caller would take a folder with a faulty
    // file for one that has no server at all.
    EXPECT_TRUE(found);
    EXPECT_EQ(s.code, ErrorCode::BadOption);

    // Opening the stream truncates the file, so the password line written before is gone and the
    // same folder is now accepted.
    std::ofstream(dir.path() + "/tevodata.ini") << "[Database]\nDriver=PostgreSQL\ndbname=books\n";
    ASSERT_TRUE(pg::readConnectionFile(dir.path(), found, keys).ok());
    EXPECT_TRUE(found);
    EXPECT_EQ(keys.dbname, "books");
}

// A FIFO as the connection file would hold start-up, a device or a huge
// file would be read without end: each is refused at once.
TEST(PgConnectionFile, OnlyARegularFileOfBoundedSizeIsRead) {
    testing::ScratchDir dir;
    for (const testing::HostileFile &f : testing::hostileFiles(dir, pg::kConnectionFileName)) {
        bool found = false;
        pg::ConnectionKeys keys;
        // readConnectionFile takes the folder and adds the file's name itself, so the last part of
        // the path is cut off here.
        const std::string folder = f.path.substr(0, f.path.rfind('/'));
        const Status s = pg::readConnectionFile(folder, found, keys);
        // Something does stand at the name, so it is reported as found and unreadable, never as a
        // folder without a connection file.
        EXPECT_TRUE(found) << f.what;
        EXPECT_FALSE(s.ok()) << f.what;
        EXPECT_NE(s.text.find("cannot be read"), std::string::npos) << f.what << ": " << s.text;
    }
}

} // namespace
} // namespace tevo
