// Orders no key serves read through an index of their own: made once, the
// first time a view is given the order, named with the reserved prefix,
// passed over by the schema check, one for an order and its reverse, and
// none for an order a key serves (as declared or all reversed). Each read
// of an order after that fetches what it asks for and its read-ahead, and
// the database sorts nothing for it, in either direction.
#include <algorithm>

#include "storage/order_index.h"
#include "storage/transaction.h"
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
        ASSERT_EQ(orderIndexes().size(), built ? 1u : 0u) << "one for the order and its reverse, made once";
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
// indexes: a new order takes the place of the least used index, and the
// most used keep theirs. An order is sorted at most once, when its index
// is built; given again while its index stands, it reads through it. Every
// order still reads its rows in order.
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
    // The sorts made for giving `order` and reading its first row.
    auto sortsOf = [&](const char *order) {
        ReadCount count;
        countReads(*ds, &count);
        EXPECT_TRUE(v.order(order).ok()) << order << ": " << lastError().text;
        EXPECT_TRUE(v.reset().ok());
        EXPECT_TRUE(v.next().ok()) << order;
        countReads(*ds, nullptr);
        return count.sorts;
    };
    for (int i = 0; i < 3; ++i)
        sortsOf(orders[0]);   // the most used
    for (const char *order : orders)
        sortsOf(order);
    EXPECT_EQ(orderIndexes().size(), most);
    for (const char *kept : {orders[0], orders[6], orders[5]})
        EXPECT_EQ(sortsOf(kept), 0) << kept << " has its index";
    EXPECT_GT(sortsOf(orders[1]), 0) << "its place was given up: built again";
    EXPECT_EQ(sortsOf(orders[1]), 0) << "then read through it";
    EXPECT_EQ(sortsOf(orders[0]), 0) << "the most used kept its place";
    EXPECT_EQ(orderIndexes().size(), most);

    ASSERT_TRUE(v.order("CUS:NAME,CUS:AREA").ok());
    ASSERT_TRUE(v.reset().ok());
    std::vector<std::string> codes;
    while (v.next().ok())
        codes.push_back(cust(cus).CODE.str());
    EXPECT_EQ(codes, (std::vector<std::string>{"B2", "C3", "A1"}));
}

// A list's column sorted up and down, click after click, each click reading
// the list's first page. After the first click has made the order's index,
// every click reads through it: the page and the view's read-ahead
// fetched, no more, nothing sorted, and no index walked past what was
// handed back (the back ends that tell), in either direction, with ties
// on every term, with a key walked backward, and within a range whose held
// field the order names. Down lists up's rows in reverse.
struct ColumnSortCase {
    const char *up, *down;
    const char *rangeField;   // "" for none; else ranged to area "A2"
};

TEST_F(OrderIndexes, EachClickReadsItsFirstPageThroughAnIndexEitherWay)
{
    RecordFile cus(*ds, custDecl);
    ASSERT_TRUE(cus.open().ok());
    ASSERT_TRUE(logout(*ds, 0).ok());
    const char *names[] = {"ann", "Bob", "ANN", "cy", "bob "};
    for (int i = 1; i <= 600; ++i)
        addCustomer(cus, "C" + std::to_string(i), names[i % 5], "A" + std::to_string(i % 4), (i * 37 % 11) * 100,
                    std::uint8_t(i % 2));
    ASSERT_TRUE(commit(*ds).ok());
    const ColumnSortCase cases[] = {
        {"CUS:SALES", "-CUS:SALES", ""},                        // led by no key
        {"UPPER(CUS:NAME)", "-UPPER(CUS:NAME)", ""},            // a key of ties, walked backward down
        {"CUS:PAID,-CUS:SALES", "-CUS:PAID,CUS:SALES", ""},     // mixed directions
        {"CUS:AREA,CUS:PAID", "CUS:AREA,-CUS:PAID", "CUS:AREA"},   // the range's field leads both
        {"CUS:AREA,-UPPER(CUS:NAME)", "CUS:AREA,UPPER(CUS:NAME)", "CUS:AREA"},
    };
    constexpr int kPage = 20;
    View v(cus);
    auto give = [&](const ColumnSortCase &c, const char *order) {
        Status s = v.order(order, c.rangeField);
        if (s.ok() && *c.rangeField)
            s = v.range(c.rangeField, Value(std::string("A2")));
        EXPECT_TRUE(s.ok()) << order << ": " << s.text;
        EXPECT_TRUE(v.reset().ok()) << order;
    };
    auto all = [&](const ColumnSortCase &c, const char *order) {
        give(c, order);
        return walk(cus, [&] { return v.next(); });
    };
    for (const ColumnSortCase &c : cases) {
        SCOPED_TRACE(c.up);
        give(c, c.up);   // the order's index made, once
        for (int click = 0; click < 4; ++click) {
            const char *order = click % 2 ? c.up : c.down;
            ReadCount given, read;
            countReads(*ds, &given);
            give(c, order);
            countReads(*ds, &read);
            for (int row = 0; row < kPage; ++row)
                ASSERT_TRUE(v.next().ok()) << order << " row " << row;
            countReads(*ds, nullptr);
            EXPECT_EQ(given.sorts, 0) << order << ": sorted when given again";
            EXPECT_EQ(read.sorts, 0) << order << ": the first page sorted";
            EXPECT_GE(read.rows, kPage) << order << ": the page's rows counted";
            EXPECT_LE(read.rows, View::kFirstBatch) << order << ": read past its page and read-ahead";
            EXPECT_LE(read.scanned, read.rows) << order << ": walked past what it read";
        }
        std::vector<std::string> up = all(c, c.up), down = all(c, c.down);
        EXPECT_EQ(up.size(), *c.rangeField ? 150u : 600u);
        std::reverse(down.begin(), down.end());
        EXPECT_EQ(down, up) << "down is up reversed, ties too";
    }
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
