// Groups of a record as GroupRef sees them (positions, labels, nested
// groups and elements of group arrays, clearing), and a queue taking over
// the entries of another.
#include <gtest/gtest.h>

#include <string>

#include "runtime/values/anyvalue.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
// Records are packed structs described by a layout, and a GroupRef joins a layout, a record's
// bytes and a position, with -1 meaning the whole record. nested() turns one ref into another on a
// group or on one element of a group array, and field() reaches a single member. The tests write
// through refs and then look at the struct itself, which shows that no copy lies between them. The
// last test passes entries with AnyValue members from one queue to another and compares the number
// of live values before and after.
struct GrStamp {
    String<4> Who;
    std::int32_t When;
};
struct GrRecord {
    std::int32_t Id;
    GrStamp Stamp;
    GrStamp Lines[3];
    String<5> Tail;
};
struct GrAnyRow {
    std::int32_t N;
    AnySlot Any;
};
#pragma pack(pop)

// A group takes a position of its own, followed by its members, so STAMP is 2 and LINES is 5. The
// tests use these numbers directly, so a field inserted earlier shifts them.
RecordLayout grLayout()
{
    return layoutOf<GrRecord>("Gr", "GR", {
        field("GR:ID", &GrRecord::Id),
        group("GR:STAMP", &GrRecord::Stamp, {field("GR:WHO", &GrStamp::Who), field("GR:WHEN", &GrStamp::When)}),
        group("GR:LINES", &GrRecord::Lines, {field("GR:LWHO", &GrStamp::Who), field("GR:LWHEN", &GrStamp::When)}),
        field("GR:TAIL", &GrRecord::Tail),
    });
}

TEST(GroupRef, PositionsFollowTheDeclarationWithNestedMembers)
{
    const RecordLayout l = grLayout();
    GrRecord r{};
    const GroupRef whole{&l, &r, -1};
    // Four top-level entries plus two members in each of two groups. The three elements of Lines
    // share one set of positions.
    ASSERT_EQ(whole.count(), 8);
    const char *labels[] = {"GR:ID", "GR:STAMP", "GR:WHO", "GR:WHEN", "GR:LINES", "GR:LWHO", "GR:LWHEN", "GR:TAIL"};
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(whole.label(p), labels[p - 1]) << p;
    EXPECT_EQ(whole.label(0), "");
    EXPECT_EQ(whole.label(9), "");
    EXPECT_FALSE(whole.field(9).valid());

    // Positions start again at 1 inside a nested ref: GR:WHO is 3 in the record but 1 here.
    const GroupRef stamp = whole.nested(2);
    EXPECT_EQ(stamp.count(), 2);
    EXPECT_EQ(stamp.label(1), "GR:WHO");
    EXPECT_FALSE(whole.nested(1).valid());    // no group
    EXPECT_FALSE(whole.nested(5, 3).valid()); // past the last element
    EXPECT_EQ(GroupRef{}.count(), 0);
}

TEST(GroupRef, ElementsOfAGroupArrayReachTheirOwnBytes)
{
    const RecordLayout l = grLayout();
    GrRecord r{};
    clearGroup(l, &r, -1);
    const GroupRef whole{&l, &r, -1};
    for (int e = 0; e < 3; ++e) {
        const GroupRef line = whole.nested(5, e);
        ASSERT_TRUE(line.field(1).setText("L" + std::to_string(e)));
        ASSERT_TRUE(line.field(2).setNumber(10 + e));
        EXPECT_EQ(line.bytes(), reinterpret_cast<unsigned char *>(&r.Lines[e]));
        EXPECT_EQ(line.size(), sizeof(GrStamp));
    }
    EXPECT_EQ(std::string(r.Lines[2].Who.view()), "L2  ");
    EXPECT_EQ(byValue(r.Lines[1].When), 11);

    // Id and Tail lie on either side of Lines, so clearing too many bytes would show in one of
    // them.
    r.Id = 7;
    r.Tail = "keep";
    whole.nested(5, 1).clear();
    EXPECT_EQ(std::string(r.Lines[1].Who.view()), "    ");
    EXPECT_EQ(byValue(r.Lines[1].When), 0);
    EXPECT_EQ(byValue(r.Lines[2].When), 12);   // its neighbours keep theirs
    EXPECT_EQ(byValue(r.Id), 7);
    whole.clear();
    EXPECT_EQ(byValue(r.Id), 0);
    EXPECT_EQ(std::string(r.Tail.view()), "     ");
}

TEST(QueueTakeEntries, EntriesMoveWholeAndTheirAnyValuesStayOwned)
{
    // Taken outside the inner block, so that both queues are destroyed before the count is
    // compared.
    const long before = AnyValue::live();
    {
        const RecordLayout l = layoutOf<GrAnyRow>("Row", "", {field("N", &GrAnyRow::N), field("ANY", &GrAnyRow::Any)});
        Queue target(l), scratch(l);
        target.what(1).setNumber(1);
        target.add();
        for (int i = 0; i < 3; ++i) {
            scratch.what(1).setNumber(10 + i);
            scratch.what(2).setText("text " + std::to_string(i));
            scratch.add();
        }
        target.takeEntries(scratch);
        EXPECT_EQ(scratch.records(), 0u);
        // Three, not four: the entries taken over replace the one target had.
        ASSERT_EQ(target.records(), 3u);
        ASSERT_TRUE(target.get(3));
        EXPECT_EQ(target.what(2).text(), "text 2");
        EXPECT_EQ(target.what(1).number(), Decimal(12));

        const RecordLayout other = layoutOf<GrRecord>("Gr", "GR", {field("GR:ID", &GrRecord::Id)});
        Queue stranger(other);
        EXPECT_THROW(target.takeEntries(stranger), std::invalid_argument);
    }
    EXPECT_EQ(AnyValue::live(), before);   // nothing leaked, nothing freed twice
}

} // namespace
} // namespace tevo
