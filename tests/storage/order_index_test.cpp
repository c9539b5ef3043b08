// Orders no key serves read through an index of their own: made once, the
// first time a view is given the order, named with the reserved prefix,
// passed over by the schema check, and none for an order a key serves
// (as declared or all reversed).
#include "storage/order_index.h"
#include "storage/view.h"
#include "storage_fixture.h"

namespace tevo::testing {
namespace {

struct OrderIndexes : DataFolder {
    // The names of the file's order indexes, read through a connection of
    // its own from the database's catalogue.
    std::vector<std::string> orderIndexes()
    {
        Connection c;
        EXPECT_TRUE(c.open(*ds).ok());
        Query q(c.statement(test::testsOnPostgres()
                                ? "SELECT relname FROM pg_class WHERE relkind = 'i' ORDER BY relname"
                                : "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name",
                            "TEST"));
        std::vector<std::string> out;
        while (q && q.step() == StepResult::Row) {
            std::string name(q.bytes(0));
            if (isOrderIndexName(name))
                out.push_back(name);
        }
        return out;
    }
};

TEST_F(OrderIndexes, AnOrderNoKeyServesGetsOneIndexTheSchemaCheckPassesOver)
{
    {
        RecordFile cus(*ds, custDecl);
        ASSERT_TRUE(cus.open().ok());
        addCustomer(cus, "A1", "zeta", "N", 100);
        addCustomer(cus, "B2", "Alpha", "S", 200);
        addCustomer(cus, "C3", "beta", "N", 50);
        View v(cus);
        for (const char *served : {"UPPER(CUS:CODE)", "-UPPER(CUS:CODE)", "CUS:AREA,-CUS:SALES", "-CUS:AREA,CUS:SALES"})
            ASSERT_TRUE(v.order(served).ok()) << served;
        EXPECT_TRUE(orderIndexes().empty()) << "a key serves each, as declared or reversed";

        ASSERT_TRUE(v.order("-CUS:SALES,UPPER(CUS:NAME)").ok());
        ASSERT_TRUE(v.order("CUS:SALES,-UPPER(CUS:NAME)").ok());   // the same index, walked backward
        ASSERT_TRUE(v.order("-CUS:SALES,UPPER(CUS:NAME)").ok());
        // The server builds none: a build would hold up other workstations' writes.
        const bool built = ds->dialect().orderIndexes() > 0;
        ASSERT_EQ(orderIndexes().size(), built ? 2u : 0u) << "one per order, made once";
        if (built) {
            EXPECT_EQ(orderIndexes()[0].rfind("tevo_order_CUSTOMER_", 0), 0u) << orderIndexes()[0];
        }

        ASSERT_TRUE(v.order("-CUS:SALES,UPPER(CUS:NAME)").ok());
        ASSERT_TRUE(v.reset().ok());
        std::vector<std::string> codes;
        while (v.next().ok())
            codes.push_back(cust(cus).CODE.str());
        EXPECT_EQ(codes, (std::vector<std::string>{"B2", "A1", "C3"}));
    }
    closeThreadConnections();
    RecordFile again(*ds, custDecl);
    EXPECT_TRUE(again.open().ok()) << "the schema check passes over the order indexes: " << lastError().text;
}

// However many orders users sort by, a table keeps a bounded set of order
// indexes: while it is full, an order asked for once is sorted without one,
// and one asked for again takes the place of the least used. Every order
// still reads its rows in order.
TEST_F(OrderIndexes, ATableKeepsABoundedSetOfTheMostUsed)
{
    TEVO_SQLITE_ONLY();
    RecordFile cus(*ds, custDecl);
    ASSERT_TRUE(cus.open().ok());
    addCustomer(cus, "A1", "zeta", "N", 300);
    addCustomer(cus, "B2", "Alpha", "S", 200);
    addCustomer(cus, "C3", "beta", "N", 100);
    const char *orders[] = {"CUS:SALES,CUS:NAME", "CUS:NAME,CUS:SALES", "CUS:PAID,CUS:SALES", "CUS:SALES,CUS:PAID",
                            "CUS:AREA,CUS:NAME",  "CUS:NAME,CUS:AREA",  "CUS:PAID,CUS:NAME"};
    const std::size_t most = ds->dialect().orderIndexes();
    View v(cus);
    for (const char *order : orders) {
        ASSERT_TRUE(v.order(order).ok()) << order << ": " << lastError().text;
        ASSERT_TRUE(v.reset().ok());
        EXPECT_TRUE(v.next().ok()) << order;
    }
    const std::vector<std::string> first = orderIndexes();
    EXPECT_EQ(first.size(), most);

    ASSERT_TRUE(v.order("CUS:AREA,CUS:NAME").ok());   // asked for a second time
    const std::vector<std::string> second = orderIndexes();
    EXPECT_EQ(second.size(), most);
    EXPECT_NE(second, first) << "the order asked for again took a place";

    ASSERT_TRUE(v.order("CUS:NAME,CUS:AREA").ok());   // sorted without an index
    ASSERT_TRUE(v.reset().ok());
    std::vector<std::string> codes;
    while (v.next().ok())
        codes.push_back(cust(cus).CODE.str());
    EXPECT_EQ(codes, (std::vector<std::string>{"B2", "C3", "A1"}));
}

// An order of more fields than the back end takes is refused, saying so;
// one of exactly that many reads its rows.
TEST_F(OrderIndexes, AnOrderPastTheBackEndsLimitIsRefused)
{
    RecordFile cus(*ds, custDecl);
    ASSERT_TRUE(cus.open().ok());
    addCustomer(cus, "A1", "zeta", "N", 300);
    addCustomer(cus, "B2", "Alpha", "S", 200);
    const std::size_t most = ds->dialect().orderTerms();
    std::string order = "CUS:SALES";
    for (std::size_t i = 1; i < most; ++i)
        order += i % 2 ? ",CUS:NAME" : ",-CUS:AREA";
    View v(cus);
    ASSERT_TRUE(v.order(order).ok()) << lastError().text;
    ASSERT_TRUE(v.reset().ok());
    ASSERT_TRUE(v.next().ok()) << lastError().text;
    EXPECT_EQ(cust(cus).CODE.str(), "B2");
    for (std::size_t n : {most + 1, std::size_t(5000)}) {
        std::string longer = order;
        for (std::size_t i = most; i < n; ++i)
            longer += ",CUS:NAME";
        const Status s = v.order(longer);
        EXPECT_EQ(s.code, ErrorCode::BadRequest) << n;
        EXPECT_NE(s.text.find("at most " + std::to_string(most)), std::string::npos) << s.text;
    }
}

} // namespace
} // namespace tevo::testing
