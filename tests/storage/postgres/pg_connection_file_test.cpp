// The connection file "tevodata.ini": the keywords it gives, and each way
// it is refused with a message saying what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/postgres/pg_connection_file.h"
#include "tests/storage/support/scratchfiles.h"

namespace tevo {
namespace {

TEST(PgConnectionFile, GivesTheKeywordsItNames) {
    pg::ConnectionKeys keys;
    ASSERT_TRUE(pg::parseConnectionFile("; the office server\r\n[Other]\r\nuser=ignored\r\n[database]\r\n"
                                        "DRIVER= postgresql \r\nHost=books.office.lan\r\nport=6543\r\n"
                                        "dbname=Books 2026\r\nuser=anna\r\n",
                                        keys, "tevodata.ini")
                    .ok())
        << lastError().text;
    EXPECT_EQ(keys, (pg::ConnectionKeys{"books.office.lan", "6543", "Books 2026", "anna"}));

    ASSERT_TRUE(pg::parseConnectionFile("[Database]\nDriver=PostgreSQL\ndbname=books\n", keys, "f").ok());
    EXPECT_EQ(keys, (pg::ConnectionKeys{"", "", "books", ""}));
}

struct RefusedFile {
    const char *why;
    const char *text;
    const char *said;
};

TEST(PgConnectionFile, RefusesWhatItCannotTakeSayingWhy) {
    const RefusedFile cases[] = {
        {"a password", "[Database]\nDriver=PostgreSQL\ndbname=b\nPassword=secret\n", "passwords are never stored"},
        {"a password in other case", "[Database]\nDriver=PostgreSQL\npassword = x\ndbname=b\n",
         "passwords are never stored"},
        {"a password file", "[Database]\nDriver=PostgreSQL\ndbname=b\npassfile=/tmp/p\n",
         "passwords are never stored"},
        {"an unknown driver", "[Database]\nDriver=Oracle\ndbname=b\n", "driver \"Oracle\""},
        {"no driver", "[Database]\ndbname=b\n", "names no driver"},
        {"an unknown key", "[Database]\nDriver=PostgreSQL\ndbname=b\nsslmode=disable\n", "\"sslmode\" is not known"},
        {"a key twice", "[Database]\nDriver=PostgreSQL\ndbname=b\nDBNAME=c\n", "\"dbname\" twice"},
        {"no database", "[Database]\nDriver=PostgreSQL\nhost=h\n", "names no database"},
        {"a port that is no number", "[Database]\nDriver=PostgreSQL\ndbname=b\nport=54x\n", "not a port number"},
        {"a port out of range", "[Database]\nDriver=PostgreSQL\ndbname=b\nport=70000\n", "not a port number"},
        {"no section", "Driver=PostgreSQL\ndbname=b\n", "no [Database] section"},
    };
    for (const RefusedFile &c : cases) {
        SCOPED_TRACE(c.why);
        pg::ConnectionKeys keys{"h", "1", "d", "u"};
        const Status s = pg::parseConnectionFile(c.text, keys, "tevodata.ini");
        EXPECT_EQ(s.code, ErrorCode::BadOption);
        EXPECT_NE(s.text.find(c.said), std::string::npos) << s.text;
        EXPECT_EQ(lastError().file, "tevodata.ini");
        EXPECT_EQ(keys, pg::ConnectionKeys{}) << "nothing of a refused file is taken";
    }
}

TEST(PgConnectionFile, AFolderWithoutOneIsNoServerDataSet) {
    testing::ScratchDir dir;
    bool found = true;
    pg::ConnectionKeys keys;
    ASSERT_TRUE(pg::readConnectionFile(dir.path(), found, keys).ok());
    EXPECT_FALSE(found);

    std::ofstream(dir.path() + "/tevodata.ini") << "[Database]\nDriver=PostgreSQL\ndbname=books\nPassword=x\n";
    const Status s = pg::readConnectionFile(dir.path(), found, keys);
    EXPECT_TRUE(found);
    EXPECT_EQ(s.code, ErrorCode::BadOption);

    std::ofstream(dir.path() + "/tevodata.ini") << "[Database]\nDriver=PostgreSQL\ndbname=books\n";
    ASSERT_TRUE(pg::readConnectionFile(dir.path(), found, keys).ok());
    EXPECT_TRUE(found);
    EXPECT_EQ(keys.dbname, "books");
}

} // namespace
} // namespace tevo
