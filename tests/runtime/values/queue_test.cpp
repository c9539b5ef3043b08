// Queues: adding, getting, writing back and deleting entries, sorting by
// fields and by sort strings, keyed access, and fields by number.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
// Entries are packed records that pass through one buffer: a test fills it, add() stores it, get()
// loads an entry back and makes it current, and put() and remove() act on that current entry. The
// fixture holds a queue of such items and fills it from a small table of rows chosen for their
// ties. Entries are recognised by ID, so an expected order is just a list of ids. Sort keys come
// either as text or as field indexes, and sorting, adding in order and keyed lookup all take both
// the same way.
struct Item {
    std::int32_t ID;
    String<8> NAME;
    std::int32_t QTY;
    DecimalField<6, 2> AMT;
    CString<6> CODE;
};
#pragma pack(pop)

// The order here numbers the fields, in two ways: who() and what() count from 1, so Q:AMT is 4,
// while sort() by index and SortOrder count from 0, so it is 3.
RecordLayout itemLayout()
{
    return layoutOf<Item>("ItemQ", "Q", {
        field("Q:ID", &Item::ID),
        field("Q:NAME", &Item::NAME),
        field("Q:QTY", &Item::QTY),
        field("Q:AMT", &Item::AMT),
        field("Q:CODE", &Item::CODE),
    });
}

struct Row {
    int id;
    const char *name;
    int qty;
    // Kept as text so that one value can be spelled two ways, such as "10.00" and "10".
    const char *amt;
    const char *code;
};

// Names differ in case and compare case-sensitively; two CODEs differ only
// by trailing blanks; several keys tie.
const Row rows[] = {
    {1, "beta", 5, "10.00", "x"},
    {2, "Alpha", 5, "2.50", "ab  "},
    {3, "beta", -3, "10.00", "ab"},
    {4, "alpha", 7, "-1.00", "b"},
    {5, "Beta", 5, "10", "x "},
};

class QueueTest : public ::testing::Test {
protected:
    void fill(const Row &r)
    {
        Item &b = q.buffer();
        b.ID = r.id;
        b.NAME = r.name;
        b.QTY = r.qty;
        // The parse result is dereferenced unchecked, so amt must be a number even where a test
        // does not care about it; such rows pass "0".
        b.AMT = *Decimal::parse(r.amt);
        b.CODE = r.code;
    }
    void addAll()
    {
        for (const Row &r : rows) {
            fill(r);
            q.add();
        }
    }
    // Reads the order by calling get() on positions 1 to records(), so it overwrites the buffer
    // and leaves the last entry current. A test that needs another entry or buffer content must
    // set it up after this call.
    std::vector<int> ids()
    {
        std::vector<int> out;
        for (std::size_t i = 1; i <= q.records(); ++i) {
            EXPECT_TRUE(q.get(i));
            out.push_back(q.buffer().ID);
        }
        return out;
    }
    // Compares raw bytes, which also catches changes behind the end of a text. Item is packed, so
    // there is no padding between members to upset the comparison.
    bool bufferIs(const Item &other) const
    {
        return std::memcmp(&q.buffer(), &other, sizeof other) == 0;
    }

    TypedQueue<Item> q{itemLayout()};
};

TEST_F(QueueTest, SortsByTypeStablyBySortString)
{
    // A minus reverses the key but not the ties: under -NAME, id 1 still comes before 3, both
    // "beta". QTY,-AMT starts with id 3 (-3), then lists quantity 5 as 1, 5, 2, because 10.00 ties
    // with 10 and is above 2.50, and ends with id 4 (7). Case matters in the values but not in the
    // key names, where the prefix, a plus and surrounding blanks are optional.
    const std::pair<const char *, std::vector<int>> table[] = {
        {"NAME", {2, 5, 4, 1, 3}},              // case-sensitive, ties keep order
        {"-NAME", {1, 3, 4, 5, 2}},
        {"QTY", {3, 1, 2, 5, 4}},               // LONG, negative first
        {"QTY,-AMT", {3, 1, 5, 2, 4}},
        {"-QTY,name", {4, 2, 5, 1, 3}},
        {" -Qty , +Q:Name ", {4, 2, 5, 1, 3}},
        {"AMT", {4, 2, 1, 3, 5}},               // DECIMAL by value: 10 equals 10.00
        {"CODE", {2, 3, 4, 1, 5}},              // "ab  " equals "ab"
        {"q:code,-ID", {3, 2, 4, 5, 1}},
    };
    for (const auto &[orderText, expected] : table) {
        SCOPED_TRACE(orderText);
        // Refilled for every case, since ties keep the order that the previous sort would have
        // left.
        q.free();
        addAll();
        q.sort(orderText);
        EXPECT_EQ(ids(), expected);
    }
}

TEST_F(QueueTest, SortByFieldIndexAndByOrder)
{
    addAll();
    q.sort(2, true);     // QTY descending
    EXPECT_EQ(ids(), (std::vector<int>{4, 1, 2, 5, 3}));
    // ID settles all ties in AMT, so the order left by the sort before has no influence: ids 5, 3
    // and 1 share the amount 10.
    q.sort(SortOrder{{3, false}, {0, true}});    // AMT, then ID descending
    EXPECT_EQ(ids(), (std::vector<int>{4, 2, 5, 3, 1}));
}

TEST_F(QueueTest, EqualKeysKeepTheirOrderInALargeQueue)
{
    for (int i = 0; i < 500; ++i) {
        // 7919 leaves 4 when divided by 5, so ids 0 to 4 get the quantities 0, 4, 3, 2, 1, and so
        // on in turn. That makes 100 tied entries per quantity.
        fill({i, "", (i * 7919) % 5, "0", ""});
        q.add();
    }
    // Sorted, the entries come quantity by quantity (up, or down), and
    // within one quantity in the order they were added.
    struct Case {
        const char *orderText;
        std::vector<int> quantities;
    };
    for (const Case &c : {Case{"QTY", {0, 1, 2, 3, 4}}, Case{"-QTY", {4, 3, 2, 1, 0}}}) {
        SCOPED_TRACE(c.orderText);
        std::vector<int> expected;
        for (int qty : c.quantities)
            for (int i = 0; i < 500; ++i)
                if ((i * 7919) % 5 == qty)
                    expected.push_back(i);
        // The second case sorts what the first one left. Ties are still in the order of adding
        // there, so the same rule gives its expected list.
        q.sort(c.orderText);
        EXPECT_EQ(ids(), expected);
    }
}

TEST_F(QueueTest, BadSortStringsAreErrorsAndChangeNothing)
{
    addAll();
    // One bad key rejects the whole string, even after a good one: had "NAME,NOPE" sorted by NAME
    // first, the ids would read 2, 5, 4, 1, 3.
    for (const char *orderText : {"NAME,NOPE", "", "NAME,,QTY", "-", "X:NAME", "NAME QTY"}) {
        SCOPED_TRACE(orderText);
        EXPECT_THROW(q.sort(orderText), UnknownField);
        EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    }
    // Valid indexes are 0 to 4, so 5 is the first one outside. The count at the end shows that the
    // adds that threw stored nothing.
    EXPECT_THROW(q.sort(SortOrder{{9, false}}), UnknownField);
    EXPECT_THROW(q.getByKey(SortOrder{{-1, false}}), UnknownField);
    EXPECT_THROW(q.add(SortOrder{{5, false}}), UnknownField);
    EXPECT_THROW(q.add("NOPE"), UnknownField);
    EXPECT_EQ(q.records(), 5u);
}

TEST_F(QueueTest, SortKeepsTheCurrentEntryCurrent)
{
    addAll();
    ASSERT_TRUE(q.get(4));      // id 4
    q.sort("NAME");
    // By NAME the ids run 2, 5, 4, 1, 3, so id 4 moves from position 4 to 3, and put() must follow
    // it there without another get().
    EXPECT_EQ(q.position(), 3u);
    q.buffer().QTY = 99;
    ASSERT_TRUE(q.put());
    ASSERT_TRUE(q.get(3));
    EXPECT_EQ(q.buffer().ID, 4);
    EXPECT_EQ(q.buffer().QTY, 99);
}

TEST_F(QueueTest, AddInKeyOrderPutsEqualKeysAfterEarlierOnes)
{
    // Traced by QTY,-NAME: id 1 goes first; 2 follows it, as "Alpha" is below "beta"; 3 goes to
    // the front with -3; 4 goes to the end with 7; 5 lands between 1 and 2, as "Beta" lies between
    // their names.
    const std::size_t expectedPositions[] = {1, 2, 1, 4, 3};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        fill(rows[i]);
        q.add("QTY,-NAME");
        EXPECT_EQ(q.position(), expectedPositions[i]) << "row " << rows[i].id;
    }
    EXPECT_EQ(ids(), (std::vector<int>{3, 1, 5, 2, 4}));
    q.buffer().QTY = 5;
    ASSERT_TRUE(q.getByKey("QTY"));
    EXPECT_EQ(q.buffer().ID, 1);

    q.free();
    for (const Row &r : rows) {
        fill(r);
        q.add(SortOrder{{3, false}});    // AMT
    }
    EXPECT_EQ(ids(), (std::vector<int>{4, 2, 1, 3, 5}));
}

TEST_F(QueueTest, GetOutOfRangeLeavesBufferAndPosition)
{
    addAll();
    ASSERT_TRUE(q.get(2));
    // Makes the buffer differ from entry 2, so a failed get() that reloaded the current entry
    // would be noticed.
    fill({77, "edited", 1, "1", "e"});
    const Item before = q.buffer();
    for (std::size_t p : {std::size_t(0), std::size_t(6), std::size_t(1000)}) {
        EXPECT_FALSE(q.get(p)) << p;
        EXPECT_TRUE(bufferIs(before));
        EXPECT_EQ(q.position(), 2u);
    }
    Queue empty(itemLayout());
    EXPECT_FALSE(empty.get(1));
    EXPECT_EQ(empty.position(), 0u);
    EXPECT_FALSE(empty.put());
    EXPECT_FALSE(empty.remove());
}

TEST_F(QueueTest, GetByKeyFindsTheEqualEntrySortedOrNot)
{
    struct Case {
        const char *key;
        Row probe;
        int found;      // 0: none
    };
    // The probes carry ID 0, so a found ID can only come from a loaded entry. Each probe matches
    // at most one row, which makes the answer the same under every sort.
    const Case table[] = {
        {"NAME", {0, "Alpha", 0, "0", ""}, 2},
        {"NAME", {0, "BETA", 0, "0", ""}, 0},
        {"NAME,QTY", {0, "beta", -3, "0", ""}, 3},
        {"CODE,NAME", {0, "Beta", 0, "0", "x  "}, 5},
        {"AMT,QTY", {0, "", -3, "10.0", ""}, 3},
        {"AMT,-NAME", {0, "Beta", 0, "10", ""}, 5},
        {"QTY", {0, "", 6, "0", ""}, 0},
    };
    // Unsorted, and sorted so that the key is all or the start of the order.
    for (const char *sortedBy : {"", "NAME,QTY", "AMT,NAME", "QTY", "CODE,NAME"}) {
        q.free();
        addAll();
        // An empty sort string would throw; here it stands for the order of adding.
        if (*sortedBy)
            q.sort(sortedBy);
        const std::vector<int> order = ids();
        for (const Case &c : table) {
            SCOPED_TRACE(std::string(c.key) + " sorted by " + sortedBy);
            // Sets a known position, because ids() and the previous case have moved it and a
            // failed lookup must leave it at 2.
            ASSERT_TRUE(q.get(2));
            fill(c.probe);
            const Item before = q.buffer();
            EXPECT_EQ(q.getByKey(c.key), c.found != 0);
            if (c.found) {
                EXPECT_EQ(q.buffer().ID, c.found);
                EXPECT_EQ(order[q.position() - 1], c.found);
            } else {
                EXPECT_TRUE(bufferIs(before));
                EXPECT_EQ(q.position(), 2u);
            }
        }
    }
}

TEST_F(QueueTest, GetByKeyTakesTheFirstOfEqualEntriesInQueueOrder)
{
    // Ids 1 and 3 are both "beta". Whichever the sort puts earlier must be found: QTY puts 3 (-3)
    // ahead of 1 (5), -QTY the reverse.
    const std::pair<const char *, int> table[] = {
        {"", 1}, {"NAME,QTY", 3}, {"NAME,-QTY", 1}, {"-QTY", 1}, {"QTY", 3},
    };
    for (const auto &[sortedBy, first] : table) {
        SCOPED_TRACE(sortedBy);
        q.free();
        addAll();
        if (*sortedBy)
            q.sort(sortedBy);
        q.buffer().NAME = "beta";
        ASSERT_TRUE(q.getByKey("NAME"));
        EXPECT_EQ(q.buffer().ID, first);
    }
}

TEST_F(QueueTest, GetByKeyStillFindsEntriesThatBrokeTheSortOrder)
{
    addAll();
    q.sort("NAME");
    // The queue now starts with its largest name, so a search relying on the last sort would look
    // for "zeta" at the wrong end.
    ASSERT_TRUE(q.get(1));      // "Alpha" becomes "zeta" in place
    q.buffer().NAME = "zeta";
    ASSERT_TRUE(q.put());
    for (const char *name : {"zeta", "beta", "Beta"}) {
        q.buffer().NAME = name;
        EXPECT_TRUE(q.getByKey("NAME")) << name;
        EXPECT_EQ(q.buffer().NAME.str(), name);
    }

    q.sort("NAME");
    fill({6, "Aaron", 0, "0", ""});
    q.add();                    // appended after "zeta"
    q.buffer().NAME = "Aaron";
    EXPECT_TRUE(q.getByKey("NAME"));
    EXPECT_EQ(q.buffer().ID, 6);

    q.sort("NAME");
    fill({7, "Zora", -100, "0", ""});
    q.add("QTY");               // in QTY order, which the queue is not in
    q.buffer().NAME = "Zora";
    EXPECT_TRUE(q.getByKey("NAME"));
    EXPECT_EQ(q.buffer().ID, 7);
}

TEST_F(QueueTest, PutWritesBackAndRemoveLeavesNoCurrentEntry)
{
    addAll();
    ASSERT_TRUE(q.get(2));
    q.buffer().QTY = 42;
    ASSERT_TRUE(q.put());
    // Loads another entry over the buffer, so the 42 read next must come from the queue.
    ASSERT_TRUE(q.get(1));
    ASSERT_TRUE(q.get(2));
    EXPECT_EQ(q.buffer().QTY, 42);

    ASSERT_TRUE(q.get(3));      // remove in the middle
    ASSERT_TRUE(q.remove());
    EXPECT_EQ(q.records(), 4u);
    // The position stays at 3, where id 4 has moved up, but no entry is current until the next
    // get().
    EXPECT_EQ(q.position(), 3u);
    EXPECT_FALSE(q.put());      // would overwrite id 4
    EXPECT_FALSE(q.remove());   // would delete id 4
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4, 5}));

    ASSERT_TRUE(q.get(4));      // remove the last
    ASSERT_TRUE(q.remove());
    EXPECT_EQ(q.position(), 4u);
    EXPECT_FALSE(q.get(q.position()));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4}));

    q.buffer().NAME = "kept";
    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_EQ(q.position(), 0u);
    EXPECT_FALSE(q.get(1));
    EXPECT_EQ(q.buffer().NAME.str(), "kept");
}

TEST_F(QueueTest, FieldsAndLabelsByNumber)
{
    EXPECT_EQ(q.who(1), "Q:ID");
    EXPECT_EQ(q.who(5), "Q:CODE");
    EXPECT_EQ(q.who(6), "");
    EXPECT_EQ(q.who(0), "");

    ASSERT_TRUE(q.what(2).setText("gamma"));
    // Rounded to the two places of the field, giving -3.46. The oversized text after it is refused
    // and leaves that value in place.
    ASSERT_TRUE(q.what(4).setText("-3.456"));
    EXPECT_FALSE(q.what(4).setText("1000000000"));   // DECIMAL(6,2) holds 9 whole digits
    q.add();
    EXPECT_EQ(q.buffer().NAME.str(), "gamma");
    EXPECT_EQ(q.buffer().AMT.value(), *Decimal::parse("-3.46"));
    EXPECT_EQ(q.what(4).text(), "-3.46");
    EXPECT_FALSE(q.what(6).valid());
    EXPECT_FALSE(q.what(1, 1).valid());
}

TEST(Queue, WorksWithItsOwnBufferFromALayoutAlone)
{
    Queue q(itemLayout());
    // stringRef() shows the full eight characters of the field, whereas text() below yields them
    // without the padding, so the names join up as "abc".
    EXPECT_EQ(q.what(2).get().stringRef(), "        ");   // starts blank
    for (const char *name : {"b", "c", "a"}) {
        q.what(2).setText(name);
        q.add("NAME");
    }
    std::string seen;
    for (std::size_t i = 1; q.get(i); ++i)
        seen += q.what(2).text();
    EXPECT_EQ(seen, "abc");
}

TEST(Queue, TypedQueueRefusesALayoutOfAnotherSize)
{
    // buffer() hands out an Item, so a layout of 3 bytes cannot back it and the constructor
    // throws.
    const RecordLayout other("Other", "O", 3, {});
    EXPECT_THROW(TypedQueue<Item>{other}, std::invalid_argument);
}

} // namespace
} // namespace tevo
