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
        ASSERT_EQ(orderIndexes().size(), 2u) << "one per order, made once";
        EXPECT_EQ(orderIndexes()[0].rfind("tevo_order_CUSTOMER_", 0), 0u) << orderIndexes()[0];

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

} // namespace
} // namespace tevo::testing
