// ANY fields in queues: values of every kind stored and read back through
// FieldRef, owned by each entry and by the buffer apart (a change to one is
// not seen by the other), released by put, remove, free, clear and the
// queue's end, counted so a leak or a double release shows; sorting and
// filtering on them; ANY slots in arrays of groups.
#include "runtime/expr/expr.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/bind.h"
#include "runtime/values/queue.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

#pragma pack(push, 1)
struct Row {
    String<8> NAME;
    AnySlot VALUE;
};
struct Pair {
    AnySlot A;
    String<2> TAG;
};
struct Nested {
    std::int32_t ID;
    Pair PAIRS[2];
    AnySlot MORE[3];
};
#pragma pack(pop)

RecordLayout rowLayout()
{
    return layoutOf<Row>("Rows", "", {field("NAME", &Row::NAME), field("VALUE", &Row::VALUE)});
}

RecordLayout nestedLayout()
{
    return layoutOf<Nested>("Nested", "N", {
        field("N:ID", &Nested::ID),
        group("N:PAIRS", &Nested::PAIRS, {field("N:A", &Pair::A), field("N:TAG", &Pair::TAG)}),
        field("N:MORE", &Nested::MORE),
    });
}

class AnyFields : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(AnyValue::live(), baseline) << "values leaked or freed twice"; }
    const long baseline = AnyValue::live();
};

TEST_F(AnyFields, EveryKindComesBackAsStored)
{
    TypedQueue<Row> q(rowLayout());
    FieldRef v = q.what(2);
    ASSERT_EQ(v.desc->type, FieldType::Any);
    EXPECT_EQ(v.text(), "");                       // an empty slot reads as an empty text

    v.setText("text  ");
    q.add();
    v.setNumber(Decimal(42));
    q.add();
    v.set(Value(*Decimal::parse("-12.375")));
    q.add();
    anyStore(&q.buffer().VALUE, AnyValue(2.5));
    q.add();
    anyStore(&q.buffer().VALUE, AnyValue(7LL));
    q.add();

    struct Expect { const char *text; bool number; };
    const Expect expected[] = {{"text  ", false}, {"42", true}, {"-12.375", true}, {"2.5", true}, {"7", true}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(q.get(i + 1));
        EXPECT_EQ(q.what(2).get().text(), expected[i].text) << i;
        EXPECT_EQ(q.what(2).get().isNumber(), expected[i].number) << i;
    }
    ASSERT_TRUE(q.get(4));
    EXPECT_EQ(anyIn(&q.buffer().VALUE)->kind(), AnyValue::Kind::Real);
    EXPECT_EQ(q.what(2).number(), *Decimal::parse("2.5"));
    EXPECT_EQ(AnyValue::live(), baseline + 6);     // five entries and the buffer
}

TEST_F(AnyFields, EntriesAndBufferOwnTheirValuesApart)
{
    TypedQueue<Row> q(rowLayout());
    q.what(2).setText("first");
    q.add();
    q.what(2).setText("changed in the buffer");
    ASSERT_TRUE(q.get(1));
    EXPECT_EQ(q.what(2).text(), "first");

    q.what(2).setText("put over");
    ASSERT_TRUE(q.put());
    q.what(2).clear();
    EXPECT_EQ(anyIn(&q.buffer().VALUE), nullptr);
    ASSERT_TRUE(q.get(1));
    EXPECT_EQ(q.what(2).text(), "put over");
    EXPECT_EQ(AnyValue::live(), baseline + 2);

    for (int i = 0; i < 50; ++i) {
        q.what(2).setNumber(Decimal(i));
        q.add();
    }
    ASSERT_TRUE(q.get(10));
    ASSERT_TRUE(q.remove());
    EXPECT_EQ(AnyValue::live(), baseline + 51);
    q.free();
    EXPECT_EQ(AnyValue::live(), baseline + 1);     // the buffer keeps its own
    q.add();
    q.add();                                        // the queue's end releases these
}

TEST_F(AnyFields, SortAndFilterByValue)
{
    TypedQueue<Row> q(rowLayout());
    for (int n : {10, 9, 100, -1}) {
        q.what(2).setNumber(Decimal(n));
        q.add();
    }
    q.sort("VALUE");
    std::vector<std::string> order;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        order.push_back(q.what(2).text());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "9", "10", "100"}));

    Bindings names;
    names.bind("VALUE", q.what(2));
    Expression e;
    ASSERT_TRUE(e.compile("VALUE > 9", names));
    int selected = 0;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        selected += e.test() ? 1 : 0;
    }
    EXPECT_EQ(selected, 2);
}

TEST_F(AnyFields, SlotsInArraysOfGroupsAndClearing)
{
    const RecordLayout layout = nestedLayout();
    {
        TypedQueue<Nested> q(layout);
        const int more = layout.find("N:MORE");
        for (int round = 0; round < 3; ++round) {
            for (int e = 0; e < 2; ++e)
                anyStore(&q.buffer().PAIRS[e].A, AnyValue("pair" + std::to_string(e)));
            for (int e = 0; e < 3; ++e)
                fieldAt(layout, &q.buffer(), more, e).setNumber(Decimal(e));
            q.add();
        }
        EXPECT_EQ(AnyValue::live(), baseline + 4 * 5);
        ASSERT_TRUE(q.get(2));
        EXPECT_EQ(fieldAt(layout, &q.buffer(), layout.find("N:A")).text(), "pair0");
        EXPECT_EQ(fieldAt(layout, &q.buffer(), more, 2).text(), "2");
        ASSERT_NE(anyIn(&q.buffer().PAIRS[1].A), nullptr);
        EXPECT_EQ(*anyIn(&q.buffer().PAIRS[1].A)->text(), "pair1");

        // text over a group would overwrite its slots: refused
        FieldRef pairs = fieldAt(layout, &q.buffer(), layout.find("N:PAIRS"), 0);
        EXPECT_FALSE(pairs.setText("xxxxxxxxxxxx"));
        pairs.clear();                               // releases the group's values
        EXPECT_EQ(anyIn(&q.buffer().PAIRS[0].A), nullptr);
        EXPECT_NE(anyIn(&q.buffer().PAIRS[1].A), nullptr);
        clearGroup(layout, &q.buffer(), -1);         // and the whole record's
        EXPECT_EQ(AnyValue::live(), baseline + 3 * 5);
    }
}

} // namespace
} // namespace tevo
