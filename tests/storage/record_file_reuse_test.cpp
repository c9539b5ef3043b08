// What a record file and its connection keep from one operation to the
// next (the table checks, the statements of a name, rows read ahead, the
// indexes a PUT leaves alone) must never show a reader anything but what
// the database holds now.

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

} // namespace
} // namespace tevo::testing
