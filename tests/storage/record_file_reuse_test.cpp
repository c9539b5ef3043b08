// What a record file and its connection keep from one operation to the
// next (the table checks, the statements of a name, rows read ahead, the
// indexes a PUT leaves alone) must never show a reader anything but what
// the database holds now.

#include <algorithm>
#include <cstring>

#include "storage/transaction.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct Reuse : DataFolder {
    // Runs SQL on a connection of its own, as another program would.
    void elsewhere(const char *sql)
    {
        Connection other;
        ASSERT_TRUE(other.open(*ds).ok());
        Status s = other.exec(sql, "elsewhere");
        ASSERT_TRUE(s.ok()) << s.text;
    }
    std::int64_t count(RecordFile &f)
    {
        std::int64_t n = -1;
        EXPECT_TRUE(f.records(n).ok()) << lastError().text;
        return n;
    }
};

TEST_F(Reuse, ATableChangedElsewhereAfterItWasFoundMatchingIsCheckedAgain)
{
    TEVO_SQLITE_ONLY();
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "A1", "Alpha", "N", 100);
    ASSERT_TRUE(f.close().ok());
    ASSERT_TRUE(f.open().ok());   // found matching, and remembered
    ASSERT_TRUE(f.close().ok());

    elsewhere("DROP INDEX \"CUSTOMER_NameKey\"");
    EXPECT_EQ(f.open().code, ErrorCode::LayoutMismatch);
    EXPECT_FALSE(f.isOpen());
    RecordFile other(*ds, custDecl);
    EXPECT_EQ(other.open().code, ErrorCode::LayoutMismatch);

    elsewhere("CREATE INDEX \"CUSTOMER_NameKey\" ON \"CUSTOMER\"(\"NAME\" COLLATE TEVO_NOCASE)");
    ASSERT_TRUE(f.open().ok()) << lastError().text;
    EXPECT_EQ(count(f), 1);
}

TEST_F(Reuse, ATableMadeInAFrameThatIsRolledBackIsNotThere)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());   // the database and one table exist
    ASSERT_TRUE(logout(*ds, 1).ok());
    RecordFile orders(*ds, ordDecl);
    ASSERT_TRUE(orders.open().ok());   // made inside the frame
    ASSERT_TRUE(orders.close().ok());
    ASSERT_TRUE(orders.open().ok());   // and found there, inside it
    ASSERT_TRUE(orders.close().ok());
    ASSERT_TRUE(rollback(*ds).ok());
    orders.createWhenMissing(false);
    EXPECT_EQ(orders.open().code, ErrorCode::FileNotFound);
}

TEST_F(Reuse, AFileOpenedUnderAnotherNameReadsAndWritesThatTable)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open(OpenMode::Shared, "CUSTA").ok());
    addCustomer(f, "A1", "Alpha", "N", 100);
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    ASSERT_TRUE(f.next().ok());
    ASSERT_TRUE(f.close().ok());

    ASSERT_TRUE(f.open(OpenMode::Shared, "CUSTB").ok());
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    EXPECT_EQ(f.next().code, ErrorCode::EndOfFile);
    f.clearRecord();
    cust(f).CODE = "A1";
    EXPECT_EQ(f.get(CodeKey).code, ErrorCode::NotFound);
    addCustomer(f, "B1", "Beta", "N", 200);
    ASSERT_TRUE(f.close().ok());

    ASSERT_TRUE(f.open(OpenMode::Shared, "CUSTA").ok());
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }), std::vector<std::string>({"A1"}));
}

// What the first file opened on a declaration derived serves the files
// opened on it later, under the name each is opened as; a copy of the
// declaration changed afterwards is checked as what it now declares.
TEST_F(Reuse, FilesOnOneDeclarationShareItsSqlByNameAndAChangedCopyIsItsOwn)
{
    RecordFile a(*ds, custDecl), b(*ds, custDecl);
    ASSERT_TRUE(a.open(OpenMode::Shared, "CUSTA").ok());
    addCustomer(a, "A1", "Alpha", "N", 100);
    ASSERT_TRUE(b.open(OpenMode::Shared, "CUSTB").ok());
    addCustomer(b, "B1", "Beta", "N", 200);
    RecordFile again(*ds, custDecl);
    ASSERT_TRUE(again.open(OpenMode::Shared, "CUSTA").ok());
    ASSERT_TRUE(again.setStart(CodeKey).ok());
    EXPECT_EQ(walk(again, [&] { return again.next(); }), std::vector<std::string>({"A1"}));
    addCustomer(again, "A2", "Alpha two", "N", 300);
    EXPECT_EQ(count(a), 2);
    EXPECT_EQ(count(b), 1);

    FileDecl changed = custDecl;
    changed.keys.pop_back();
    RecordFile narrower(*ds, changed);
    EXPECT_EQ(narrower.open(OpenMode::Shared, "CUSTA").code, ErrorCode::LayoutMismatch);
}

// What a declaration keeps outlives the data set that derived it: a file of
// a data set opened later compares its keys through its own.
TEST_F(Reuse, ADeclarationsSqlServesADataSetOpenedAfterTheOneThatMadeItHasGone)
{
    {
        RecordFile f(*ds, custDecl);
        ASSERT_TRUE(f.open().ok());
        addCustomer(f, "A1", "Alpha", "N", 100);
        addCustomer(f, "B1", "Beta", "N", 200);
    }
    closeThreadConnections();
    ds = std::make_unique<DataSet>(folder);
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    f.clearRecord();
    cust(f).CODE = "b1";   // the code key ignores case
    ASSERT_TRUE(f.get(CodeKey).ok());
    EXPECT_EQ(cust(f).NAME.str(), "Beta");
    cust(f).CODE = "a1";
    ASSERT_TRUE(f.setAt(CodeKey).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }), std::vector<std::string>({"A1", "B1"}));
}

TEST_F(Reuse, RowsReadAheadGiveWayToWritesOfTheirFileAndToRollbacks)
{
    RecordFile f(*ds, custDecl), same(*ds, custDecl), orders(*ds, ordDecl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(same.open().ok());
    ASSERT_TRUE(orders.open().ok());
    for (const char *code : {"C1", "C2", "C3", "C4"})
        addCustomer(f, code, "n", "N", 1);

    // Another file's writes leave the walk's rows as they are; a write to
    // its own table through another open is seen at the next step.
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    ASSERT_TRUE(f.next().ok());
    order(orders).NUMBER = 1;
    order(orders).CUSTOMER = "C1";
    ASSERT_TRUE(orders.add().ok());
    cust(same).CODE = "C2";
    ASSERT_TRUE(same.get(CodeKey).ok());
    ASSERT_TRUE(same.remove().ok());
    cust(same).CODE = "C3";
    ASSERT_TRUE(same.get(CodeKey).ok());
    cust(same).NAME = "changed";
    ASSERT_TRUE(same.put().ok());
    ASSERT_TRUE(f.next().ok());
    EXPECT_EQ(cust(f).CODE.str(), "C3");
    EXPECT_EQ(cust(f).NAME.str(), "changed");
    EXPECT_EQ(walk(f, [&] { return f.next(); }), std::vector<std::string>({"C4"}));

    // Rows a frame added and read ahead are gone once it is rolled back.
    ASSERT_TRUE(logout(*ds, 1).ok());
    for (const char *code : {"N1", "N2", "N3"})
        addCustomer(f, code, "n", "N", 1);
    ASSERT_TRUE(f.setStart(CodeKey).ok());
    ASSERT_TRUE(f.next().ok());
    ASSERT_TRUE(rollback(*ds).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }), std::vector<std::string>({"C3", "C4"}));
}

// A PUT rewrites only the indexes whose components it changes, yet the row
// ends as the buffer holds it, whatever was stored meanwhile.
TEST_F(Reuse, APutLeavesTheRowAndEveryIndexAsTheBufferSays)
{
    RecordFile f(*ds, custDecl), same(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(same.open().ok());
    addCustomer(f, "K1", "Kilo", "N", 100);
    addCustomer(f, "K2", "Lima", "S", 200);

    cust(f).CODE = "K1";
    ASSERT_TRUE(f.get(CodeKey).ok());
    cust(same).CODE = "K1";
    ASSERT_TRUE(same.get(CodeKey).ok());
    cust(same).NAME = "Renamed";   // a key component, changed after f read the record
    ASSERT_TRUE(same.put().ok());
    cust(f).MONTHS[0] = 7;   // f changes no key component
    f.memo(0) = "note";
    ASSERT_TRUE(f.put().ok()) << lastError().text;

    f.clearRecord();
    cust(f).NAME = "Kilo";
    ASSERT_TRUE(f.get(NameKey).ok()) << "the name f held is stored and found by its key";
    EXPECT_EQ(cust(f).CODE.str(), "K1");
    EXPECT_EQ(cust(f).MONTHS[0], 7);
    EXPECT_EQ(f.memo(0), "note");
    cust(f).NAME = "Renamed";
    EXPECT_EQ(f.get(NameKey).code, ErrorCode::NotFound);

    // Only the case of a text component changes: still a change to store.
    cust(f).CODE = "K2";
    ASSERT_TRUE(f.get(CodeKey).ok());
    cust(f).CODE = "k2";
    ASSERT_TRUE(f.put().ok());
    // A record put back unchanged, and one whose key values move.
    ASSERT_TRUE(f.put().ok());
    cust(f).AREA = "A";
    cust(f).SALES = Decimal::fromScaled(900, 2);
    ASSERT_TRUE(f.put().ok());
    ASSERT_TRUE(f.setStart(AreaSalesKey).ok());
    EXPECT_EQ(walk(f, [&] { return f.next(); }), std::vector<std::string>({"k2", "K1"}));

    EXPECT_EQ(integrityCheck(*ds), "ok");
}


// Inside a frame a PUT takes the key values of the row it read in that
// frame as the stored ones, but only while nothing was written since on
// the connection: a write through another open of the table, or a read
// made before the frame while another program changed the row, still
// leaves the row as the buffer says.
TEST_F(Reuse, APutInAFrameLeavesTheRowAsTheBufferSaysWhateverChangedSinceItsRead)
{
    struct Case {
        const char *what;
        bool readBeforeFrame;   // read, then the frame begins
        const char *sameWrites;  // a name another open of the table writes after the read; "" none
        const char *elsewhere;   // a name another connection commits after the read; "" none
        const char *newName;     // the name f's buffer holds at its PUT
    };
    const Case cases[] = {
        {"the key changed by the put itself", false, "", "", "Moved"},
        {"the key kept by the put", false, "", "", "Kilo"},
        {"the key changed through another open meanwhile", false, "Renamed", "", "Kilo"},
        {"the key changed through another open, then by the put", false, "Renamed", "", "Moved"},
        {"read before the frame, changed by another program", true, "", "Other", "Kilo"},
    };
    RecordFile f(*ds, custDecl), same(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(same.open().ok());
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.elsewhere && test::testsOnPostgres())
            continue;   // the other program's change is SQLite's SQL
        const std::string code = "K" + std::to_string(++n);
        addCustomer(f, code, "Kilo", "N", 100);
        if (!c.readBeforeFrame) {
            ASSERT_TRUE(logout(*ds, 1).ok());
        }
        cust(f).CODE = code;
        ASSERT_TRUE(f.get(CodeKey).ok());
        // A column f's put leaves as it read it, which the other writer changes.
        const std::int32_t keptMonth = cust(f).MONTHS[2];
        if (*c.elsewhere) {
            Connection other;
            ASSERT_TRUE(other.open(*ds).ok());
            const std::string sql = std::string("UPDATE \"CUSTOMER\" SET \"NAME\" = '") + c.elsewhere +
                                    "', \"MONTHS_3\" = 999 WHERE \"CODE\" = '" + code + "'";
            ASSERT_TRUE(other.exec(sql.c_str(), "elsewhere").ok());
        }
        if (c.readBeforeFrame) {
            ASSERT_TRUE(logout(*ds, 1).ok());
        }
        if (*c.sameWrites) {
            cust(same).CODE = code;
            ASSERT_TRUE(same.get(CodeKey).ok());
            cust(same).NAME = c.sameWrites;
            cust(same).MONTHS[2] = 999;
            ASSERT_TRUE(same.put().ok());
        }
        cust(f).NAME = c.newName;
        cust(f).MONTHS[1] = n;
        ASSERT_TRUE(f.put().ok()) << lastError().text;
        ASSERT_TRUE(commit(*ds).ok());

        f.clearRecord();
        cust(f).NAME = c.newName;
        ASSERT_TRUE(f.setAt(NameKey, 1).ok());
        std::vector<std::string> named;
        while (f.next().ok() && cust(f).NAME.str() == c.newName)
            named.push_back(cust(f).CODE.str());
        EXPECT_NE(std::find(named.begin(), named.end(), code), named.end()) << "found by the name its buffer held";
        for (const char *stale : {c.sameWrites, c.elsewhere, "Kilo"}) {
            if (!*stale || std::string(stale) == c.newName)
                continue;
            f.clearRecord();
            cust(f).NAME = stale;
            ASSERT_TRUE(f.setAt(NameKey, 1).ok());
            while (f.next().ok() && cust(f).NAME.str() == stale)
                EXPECT_NE(cust(f).CODE.str(), code) << "still in the index under " << stale;
        }
        cust(f).CODE = code;
        ASSERT_TRUE(f.get(CodeKey).ok());
        EXPECT_EQ(cust(f).NAME.str(), c.newName);
        EXPECT_EQ(cust(f).MONTHS[1], n);
        EXPECT_EQ(cust(f).MONTHS[2], keptMonth);
    }

    // Read in the frame and put back as read, then with only its memo changed.
    ASSERT_TRUE(logout(*ds, 1).ok());
    cust(f).CODE = "K1";
    ASSERT_TRUE(f.get(CodeKey).ok());
    const Cust read = cust(f);
    ASSERT_TRUE(f.put().ok()) << lastError().text;
    f.memo(0) = "framed";
    ASSERT_TRUE(f.put().ok()) << lastError().text;
    ASSERT_TRUE(commit(*ds).ok());
    f.clearRecord();
    cust(f).CODE = "K1";
    ASSERT_TRUE(f.get(CodeKey).ok());
    EXPECT_EQ(std::memcmp(&cust(f), &read, sizeof read), 0);
    EXPECT_EQ(f.memo(0), "framed");
    EXPECT_EQ(integrityCheck(*ds), "ok");
}

// In a frame each PUT sets only the columns it changed, under a text kept
// for that set of columns; past the texts a file keeps, a new set shares
// the text that sets them all. Either way every column lands where it
// belongs.
TEST_F(Reuse, PutsOfManyDifferentColumnSetsEachLeaveTheRowAsTheBufferSays)
{
    RecordFile f(*ds, custDecl);
    ASSERT_TRUE(f.open().ok());
    addCustomer(f, "M1", "Mike", "N", 100);
    ASSERT_TRUE(logout(*ds, 1).ok());
    for (int set = 1; set <= 60; ++set) {   // more sets than a file keeps texts for
        SCOPED_TRACE(set);
        f.clearRecord();
        cust(f).CODE = "M1";
        ASSERT_TRUE(f.get(CodeKey).ok());
        if (set & 1) cust(f).NAME = "Name" + std::to_string(set);
        if (set & 2) cust(f).AREA = std::to_string(set % 100);
        if (set & 4) cust(f).SALES = Decimal::fromScaled(set * 7, 2);
        if (set & 8) cust(f).PAID = std::uint8_t(set);
        if (set & 16) cust(f).MONTHS[0] = set;
        if (set & 32) cust(f).MONTHS[2] = -set;
        const Cust put = cust(f);
        ASSERT_TRUE(f.put().ok()) << lastError().text;
        f.clearRecord();
        cust(f).CODE = "M1";
        ASSERT_TRUE(f.get(CodeKey).ok());
        EXPECT_EQ(std::memcmp(&cust(f), &put, sizeof put), 0);
    }
    ASSERT_TRUE(commit(*ds).ok());
    EXPECT_EQ(integrityCheck(*ds), "ok");
}

} // namespace
} // namespace tevo::testing
