// Field reflection: layouts deduced from packed structs, reading and
// assigning fields by their type, arrays kept in bounds, clearing groups,
// filling a record with the highest values.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "runtime/values/fields.h"
#include "runtime/values/packed.h"
#include "runtime/values/reflect.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
// Describes packed structs through layouts and then reads, assigns, clears and fills their fields
// by label or index instead of by member name. layoutOf builds a RecordLayout from member
// pointers, find turns a label into an index, and fieldAt joins layout, record and element number
// into a FieldRef that does the reading and writing. The tests share the record Rec and one layout
// for it, and the fixture clears the record before use. Results are checked against the struct
// members or raw bytes, so an error in an offset shows up.
struct Stamp {
    std::int32_t DATE;
    std::int32_t TIME;
    String<3> WHO;
};
// Packing to one byte leaves no padding, so offsets are plain sums of sizes and the total is 126.
// TAIL sits right behind the group to show whether a group operation runs too far.
struct Rec {
    std::uint8_t B;
    std::int16_t S;
    std::uint16_t US;
    std::int32_t L;
    std::uint32_t UL;
    double R;
    DecimalField<7, 2> D;
    String<10> NAME;
    CString<5> CODE;
    std::int32_t PERIODS[14];
    // Field access numbers these six elements in one row, 0 to 5, with the last dimension running
    // fastest.
    std::int16_t GRID[2][3];
    Stamp CHANGED;
    String<4> TAIL;
};
#pragma pack(pop)

// Built on the first call and then shared, so references to it stay valid for the whole run. The
// order of the entries, members of a group included, gives the field indexes the tests use:
// CHANGED is 11 and its members are 12 to 14.
const RecordLayout &recLayout()
{
    static const RecordLayout layout = layoutOf<Rec>("Rec", "REC", {
        field("REC:B", &Rec::B),
        field("REC:S", &Rec::S),
        field("REC:US", &Rec::US),
        field("REC:L", &Rec::L, "@d17"),
        field("REC:UL", &Rec::UL),
        field("REC:R", &Rec::R),
        field("REC:D", &Rec::D, "@n-15.2b"),
        field("REC:NAME", &Rec::NAME),
        field("REC:CODE", &Rec::CODE),
        field("REC:PERIODS", &Rec::PERIODS),
        field("REC:GRID", &Rec::GRID),
        group("REC:CHANGED", &Rec::CHANGED, {
            field("REC:DATE", &Stamp::DATE),
            field("REC:TIME", &Stamp::TIME),
            field("REC:WHO", &Stamp::WHO),
        }),
        field("REC:TAIL", &Rec::TAIL),
    });
    return layout;
}

TEST(Reflect, DeducesTypesSizesAndPackedOffsets)
{
    struct Expect {
        const char *label;
        FieldType type;
        std::uint32_t size, places, offset;
        std::vector<std::uint32_t> dims;
        int parent;
    };
    // Size is that of one element, so an array moves the next offset by size times count: PERIODS
    // at 43 takes 56 bytes and GRID starts at 99, takes 12, and CHANGED starts at 111. Members of
    // a group carry offsets from the start of the record, not of the group.
    const Expect table[] = {
        {"REC:B", FieldType::Byte, 1, 0, 0, {}, -1},
        {"REC:S", FieldType::Short, 2, 0, 1, {}, -1},
        {"REC:US", FieldType::UShort, 2, 0, 3, {}, -1},
        {"REC:L", FieldType::Long, 4, 0, 5, {}, -1},
        {"REC:UL", FieldType::ULong, 4, 0, 9, {}, -1},
        {"REC:R", FieldType::Real, 8, 0, 13, {}, -1},
        {"REC:D", FieldType::Decimal, 7, 2, 21, {}, -1},
        {"REC:NAME", FieldType::String, 10, 0, 28, {}, -1},
        {"REC:CODE", FieldType::CString, 5, 0, 38, {}, -1},
        {"REC:PERIODS", FieldType::Long, 4, 0, 43, {14}, -1},
        {"REC:GRID", FieldType::Short, 2, 0, 99, {2, 3}, -1},
        {"REC:CHANGED", FieldType::Group, 11, 0, 111, {}, -1},
        {"REC:DATE", FieldType::Long, 4, 0, 111, {}, 11},
        {"REC:TIME", FieldType::Long, 4, 0, 115, {}, 11},
        {"REC:WHO", FieldType::String, 3, 0, 119, {}, 11},
        {"REC:TAIL", FieldType::String, 4, 0, 122, {}, -1},
    };
    const RecordLayout &l = recLayout();
    static_assert(sizeof(Rec) == 126);
    EXPECT_EQ(l.size(), 126u);
    EXPECT_EQ(l.prefix(), "REC");
    // Stops the test on a wrong count, since the loop below uses the layout's count to index the
    // table.
    ASSERT_EQ(l.count(), int(std::size(table)));
    for (int i = 0; i < l.count(); ++i) {
        const Expect &e = table[i];
        const FieldDesc &d = l.field(i);
        SCOPED_TRACE(e.label);
        EXPECT_EQ(d.label, e.label);
        EXPECT_EQ(d.type, e.type);
        EXPECT_EQ(d.size, e.size);
        EXPECT_EQ(d.places, e.places);
        EXPECT_EQ(d.offset, e.offset);
        EXPECT_EQ(d.dims, e.dims);
        EXPECT_EQ(d.parent, e.parent);
    }
    EXPECT_EQ(l.field(3).picture, "@d17");
    EXPECT_EQ(l.field(10).elements(), 6u);
    EXPECT_EQ(l.members(11), (std::vector<int>{12, 13, 14}));
}

TEST(Reflect, FindsLabelsIgnoringCaseWithOrWithoutPrefix)
{
    const RecordLayout &l = recLayout();
    const std::pair<const char *, int> table[] = {
        {"REC:NAME", 7}, {"rec:name", 7}, {"Name", 7}, {"REC:who", 14},
        {"NAMES", -1}, {"OTHER:NAME", -1}, {"", -1}, {"REC:", -1},
    };
    // A missing prefix is accepted but a wrong one is not, so OTHER:NAME finds nothing. A prefix
    // with no name behind it gives -1 as well.
    for (auto [label, index] : table)
        EXPECT_EQ(l.find(label), index) << label;
}

TEST(Reflect, ArrayOfGroupsMeasuresMembersFromItsFirstElement)
{
#pragma pack(push, 1)
    struct Line {
        std::uint8_t KIND;
        DecimalField<5, 2> AMT;
    };
    struct Doc {
        String<2> ID;
        Line LINES[3];
    };
#pragma pack(pop)
    const RecordLayout l = layoutOf<Doc>("Doc", "DOC", {
        field("DOC:ID", &Doc::ID),
        group("DOC:LINES", &Doc::LINES, {
            field("DOC:KIND", &Line::KIND),
            field("DOC:AMT", &Line::AMT),
        }),
    });
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l.field(1).dims, std::vector<std::uint32_t>{3});
    EXPECT_EQ(l.field(1).size, 6u);
    // Offsets of members are those in element 0; a later element adds its number times the group
    // size of 6, so AMT of the third line lies at 3 + 12 = 15.
    EXPECT_EQ(l.field(2).offset, 2u);
    EXPECT_EQ(l.field(3).offset, 3u);
    EXPECT_EQ(l.field(3).parent, 1);

    Doc doc;
    std::memset(static_cast<void *>(&doc), 0x55, sizeof doc);
    // Clearing a group with dimensions has to reach its three elements and still leave ID, which
    // lies in front of it, untouched.
    clearGroup(l, &doc, 1);
    for (const Line &line : doc.LINES) {
        EXPECT_EQ(line.KIND, 0);
        EXPECT_EQ(line.AMT.value(), Decimal(0));
    }
    EXPECT_EQ(doc.ID.data[0], 0x55);
}

TEST(Reflect, RefusesALayoutThatReachesOutside)
{
    FieldDesc wide;
    wide.label = "X:A";
    wide.type = FieldType::String;
    wide.size = 8;
    wide.offset = 4;
    // The field starts at 4 and is 8 long, so it would end at 12 in a record of 10 bytes.
    EXPECT_THROW(RecordLayout("X", "X", 10, {wide}), std::invalid_argument);

    FieldDesc g = wide;
    g.label = "X:G";
    g.type = FieldType::Group;
    g.offset = 0;
    g.size = 4;
    FieldDesc member = wide;
    member.label = "X:M";
    member.size = 2;
    member.offset = 3;
    member.parent = 0;
    // The member ends at 3 + 2 = 5, inside the record but past its group, which is 4 bytes long.
    EXPECT_THROW(RecordLayout("X", "X", 10, {g, member}), std::invalid_argument);

    FieldDesc longOfTwo = wide;
    longOfTwo.type = FieldType::Long;
    longOfTwo.size = 2;
    longOfTwo.offset = 0;
    // This one lies inside the record; it is refused because a Long takes 4 bytes, not 2.
    EXPECT_THROW(RecordLayout("X", "X", 10, {longOfTwo}), std::invalid_argument);
}

// Makes a Value that holds a number, so a table can set numeric input beside the same digits given
// as text.
Value num(const char *text)
{
    return Value(*Decimal::parse(text));
}

class FieldsTest : public ::testing::Test {
protected:
    // Index -1 stands for the whole record, so each test starts with zeros in the numbers and
    // blanks in the strings.
    void SetUp() override { clearGroup(recLayout(), &rec, -1); }
    // An unknown label makes find return -1, and fieldAt answers that with a reference that is not
    // valid.
    FieldRef ref(const char *label, int element = 0)
    {
        return fieldAt(recLayout(), &rec, recLayout().find(label), element);
    }
    Rec rec;
};

TEST_F(FieldsTest, AssignsByTheFieldsTypeAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char *label;
        int element;
        Value input;
        bool stored;
        const char *text;   // the field's text afterwards
    };
    // Whole-number fields cut the fraction while the decimal field rounds it. Text that is no
    // number, such as "12abc", is stored as 0 and counts as stored, but text with more digits than
    // a Decimal holds is refused. Strings are cut to fit, and CODE takes four characters because
    // its fifth byte is kept for the closing zero.
    const Case table[] = {
        {"B", 0, num("255"), true, "255"},
        {"B", 0, num("300"), false, "0"},       // never wrapped to 44
        {"B", 0, num("-1"), false, "0"},
        {"B", 0, num("12.7"), true, "12"},      // cut toward zero
        {"B", 0, "12.7", true, "12"},
        {"B", 0, "300", false, "0"},
        {"B", 0, "12abc", true, "0"},
        {"B", 0, "true", true, "0"},
        {"S", 0, num("-32768"), true, "-32768"},
        {"S", 0, num("32768"), false, "0"},
        {"S", 0, num("-7.9"), true, "-7"},
        {"US", 0, num("65535"), true, "65535"},
        {"US", 0, num("-1"), false, "0"},
        {"L", 0, num("-2147483648"), true, "-2147483648"},
        {"L", 0, num("2147483648"), false, "0"},
        {"L", 0, " 42 ", true, "42"},
        {"L", 0, "99999999999999999999999999999999999999", false, "0"},
        {"UL", 0, num("4294967295"), true, "4294967295"},
        {"UL", 0, num("-1"), false, "0"},
        {"R", 0, num("2.0"), true, "2"},
        {"R", 0, num("0.1"), true, "0.1"},
        {"R", 0, "-1234.5", true, "-1234.5"},
        {"D", 0, num("1.005"), true, "1.01"},   // half away from zero
        {"D", 0, num("-1.005"), true, "-1.01"},
        {"D", 0, num("99999999999.99"), true, "99999999999.99"},
        {"D", 0, num("100000000000"), false, "0.00"},
        {"D", 0, "12.5", true, "12.50"},
        {"NAME", 0, "Hello", true, "Hello"},
        {"NAME", 0, "ABCDEFGHIJKL", true, "ABCDEFGHIJ"},
        {"NAME", 0, num("-3.25"), true, "-3.25"},
        {"CODE", 0, "ABCDEFG", true, "ABCD"},
        {"CODE", 0, "AB", true, "AB"},
        {"PERIODS", 13, num("7"), true, "7"},
        {"GRID", 5, num("-2"), true, "-2"},
        {"WHO", 0, "JOHN", true, "JOH"},
        {"CHANGED", 0, "AB", true, "AB         "},     // a group takes text as a STRING
        {"CHANGED", 0, "ABCDEFGHIJKLMN", true, "ABCDEFGHIJK"},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(std::string(c.label) + " <- " + c.input.text());
        // Clears the record again for each row, so a refused value must leave "0" or "0.00" and no
        // row sees the one before it.
        SetUp();
        FieldRef f = ref(c.label, c.element);
        ASSERT_TRUE(f.valid());
        Rec before;
        std::memcpy(&before, &rec, sizeof rec);
        EXPECT_EQ(f.set(c.input), c.stored);
        // text() leaves out the padding of a STRING field, so "Hello" comes back bare, but a group
        // gives its full 11 bytes with the blanks.
        EXPECT_EQ(f.text(), c.text);
        if (!c.stored) {
            // Compares the whole record, so a refused store may not disturb neighbouring fields
            // either.
            EXPECT_EQ(std::memcmp(&before, &rec, sizeof rec), 0);
        }
    }
}

TEST_F(FieldsTest, ReadsValuesWithTheirKind)
{
    rec.NAME = "Ab";
    rec.CODE = "xyz";
    rec.R = 2.0;
    rec.D = Decimal::fromScaled(1250, 2);
    rec.L = -5;

    const Value name = ref("NAME").get();
    EXPECT_TRUE(name.isString());
    EXPECT_EQ(name.stringRef(), "Ab        ");    // the field as it stands
    EXPECT_EQ(ref("CODE").get().stringRef(), "xyz");
    EXPECT_TRUE(ref("R").get().isNumber());
    EXPECT_EQ(ref("R").get().text(), "2");
    EXPECT_EQ(ref("D").number(), Decimal::fromScaled(125, 1));
    EXPECT_EQ(ref("L").number(), Decimal(-5));

    rec.NAME = " 12.50";
    // The leading blank and the padding behind the digits are ignored when the text is read as a
    // number.
    EXPECT_EQ(ref("NAME").number(), Decimal::fromScaled(125, 1));
    rec.NAME = "abc";
    EXPECT_EQ(ref("NAME").number(), Decimal(0));

    // Four equal bytes in each number make the result independent of byte order: 0x20 is a blank
    // and 0x41 is 'A'. WHO adds the last three blanks, left from SetUp.
    rec.CHANGED.DATE = 0x20202020;       // the group's bytes read as text
    rec.CHANGED.TIME = 0x41414141;
    EXPECT_EQ(ref("CHANGED").get().stringRef(), "    AAAA   ");
}

TEST_F(FieldsTest, ReadsARealThroughItsShortestText)
{
    struct Case {
        double real;
        const char *text;
        bool number;    // false: no Decimal holds it, it reads as text
    };
    const Case table[] = {
        {0.1 + 0.2, "0.30000000000000004", true},
        {2.0, "2", true},
        {-0.0, "0", true},
        {-1234.5, "-1234.5", true},
        {1.5e17, "150000000000000000", true},
        {9.99e30, "9990000000000000000000000000000", true},
        {1.25e-7, "0.000000125", true},
        {1e-40, "0", true},             // past 30 places
        {1e31, "1e+31", false},
        {std::numeric_limits<double>::quiet_NaN(), "nan", false},
        {-std::numeric_limits<double>::infinity(), "-inf", false},
    };
    // The text is the shortest that gives the same double back, so 0.1 + 0.2 needs 17 digits, and
    // exponents are written out where a Decimal can hold the value. 1e31 would need 32 digits, so
    // get() hands out text instead of a number, and that text is the same one text() gives.
    for (const Case &c : table) {
        SCOPED_TRACE(c.text);
        rec.R = c.real;
        EXPECT_EQ(ref("R").text(), c.text);
        EXPECT_EQ(ref("R").get().isNumber(), c.number);
        EXPECT_EQ(ref("R").get().text(), c.text);
    }
}

TEST(Fields, MemoIsTextOfItsCapacityAndBlobIsBytes)
{
    FieldDesc memo;
    memo.label = "M:NOTES";
    memo.type = FieldType::Memo;
    memo.size = 6;
    FieldDesc blob = memo;
    blob.label = "M:DATA";
    blob.type = FieldType::Blob;
    blob.size = 4;
    blob.offset = 6;
    const RecordLayout l("M", "M", 10, {memo, blob});
    char rec[10];
    // The filler is neither a blank nor a zero byte, so padding that was not written would be
    // visible.
    std::memset(rec, '#', sizeof rec);

    FieldRef notes = fieldAt(l, rec, 0), data = fieldAt(l, rec, 1);
    EXPECT_TRUE(notes.setText("abcdefgh"));
    EXPECT_EQ(notes.get().stringRef(), "abcdef");
    EXPECT_TRUE(notes.setText("ab"));
    // The shorter text must also wipe out the rest of the longer one before it, with blanks up to
    // the capacity.
    EXPECT_EQ(notes.get().stringRef(), "ab    ");
    EXPECT_EQ(notes.text(), "ab");
    EXPECT_TRUE(data.setText("xy"));
    // A blob is filled up with zero bytes instead of blanks. The length is passed along because
    // the literal contains zeros that would otherwise end the string.
    EXPECT_EQ(data.get().stringRef(), std::string("xy\0\0", 4));
    notes.clear();
    data.clear();
    EXPECT_EQ(std::string(rec, 10), std::string("      \0\0\0\0", 10));
}

TEST_F(FieldsTest, ArrayElementsOutsideTheArrayGiveNoField)
{
    const RecordLayout &l = recLayout();
    const std::pair<const char *, int> table[] = {
        {"PERIODS", 14}, {"PERIODS", -1}, {"GRID", 6}, {"NAME", 1}, {"CHANGED", 1},
    };
    // A field without dimensions counts as one element, so index 1 of NAME is already outside. The
    // resulting reference can still be used: set returns false, get gives an empty text and clear
    // does nothing, as the record has to stay intact.
    for (auto [label, element] : table) {
        FieldRef f = fieldAt(l, &rec, l.find(label), element);
        EXPECT_FALSE(f.valid()) << label << "[" << element << "]";
        EXPECT_FALSE(f.set(num("1")));
        EXPECT_EQ(f.get().text(), "");
        f.clear();
    }
    EXPECT_FALSE(fieldAt(l, &rec, l.count(), 0).valid());
    EXPECT_FALSE(fieldAt(l, &rec, -1, 0).valid());
    EXPECT_FALSE(fieldAt(l, nullptr, 0, 0).valid());

    ASSERT_TRUE(ref("PERIODS", 13).setNumber(99));
    // Members of a packed struct may be unaligned, and EXPECT_EQ takes its arguments by reference,
    // so the element goes through byValue first.
    EXPECT_EQ(byValue(rec.PERIODS[13]), 99);
    ASSERT_TRUE(ref("GRID", 4).setNumber(-3));
    // Element 4 in rows of three is 1 * 3 + 1, that is row 1, column 1.
    EXPECT_EQ(byValue(rec.GRID[1][1]), -3);
}

TEST_F(FieldsTest, ClearGroupClearsTheGroupAndNothingElse)
{
    std::memset(static_cast<void *>(&rec), 0xAB, sizeof rec);
    clearGroup(recLayout(), &rec, recLayout().find("CHANGED"));
    EXPECT_EQ(byValue(rec.CHANGED.DATE), 0);
    EXPECT_EQ(byValue(rec.CHANGED.TIME), 0);
    EXPECT_EQ(std::string(rec.CHANGED.WHO.view()), "   ");
    EXPECT_EQ(static_cast<unsigned char>(rec.TAIL.data[0]), 0xAB);
    // Byte 11 is the last of GRID and lies directly before the group, as the first byte of TAIL
    // lies directly behind it. Both must keep the filler.
    EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<unsigned char *>(&rec.GRID)[11]), 0xAB);

    // The index may also name a plain array, and then its 14 elements are cleared, not just the
    // first.
    clearGroup(recLayout(), &rec, recLayout().find("PERIODS"));   // every element
    for (std::size_t p = 0; p < std::extent_v<decltype(rec.PERIODS)>; ++p)
        EXPECT_EQ(byValue(rec.PERIODS[p]), 0) << p;

    std::memset(static_cast<void *>(&rec), 0xAB, sizeof rec);
    // Clearing goes by type: numbers become zero, STRING fields blanks and the CSTRING zero bytes.
    clearGroup(recLayout(), &rec, -1);
    EXPECT_EQ(rec.B, 0);
    EXPECT_EQ(byValue(rec.R), 0.0);
    EXPECT_EQ(rec.D.value(), Decimal(0));
    EXPECT_EQ(std::string(rec.NAME.view()), std::string(10, ' '));
    EXPECT_EQ(std::memcmp(rec.CODE.data, "\0\0\0\0\0", 5), 0);
    EXPECT_EQ(byValue(rec.GRID[1][2]), 0);
    EXPECT_EQ(std::string(rec.CHANGED.WHO.view()), "   ");
    EXPECT_EQ(std::string(rec.TAIL.view()), "    ");
}

TEST_F(FieldsTest, FillHighestSetsEveryFieldToItsTypesTopValue)
{
    fillHighest(recLayout(), &rec);
    EXPECT_EQ(rec.B, 255);
    EXPECT_EQ(byValue(rec.S), 32767);
    EXPECT_EQ(byValue(rec.US), 65535);
    EXPECT_EQ(byValue(rec.L), 2147483647);
    EXPECT_EQ(byValue(rec.UL), 4294967295u);
    // The largest finite double; infinity is not used as the top value.
    EXPECT_EQ(byValue(rec.R), std::numeric_limits<double>::max());
    EXPECT_EQ(rec.D.value(), *Decimal::parse("99999999999.99"));   // DECIMAL(7,2): 13 digits
    EXPECT_EQ(std::string(rec.NAME.view()), std::string(10, '\xFF'));
    // The last byte stays zero so that the CSTRING still ends inside its five bytes.
    EXPECT_EQ(std::memcmp(rec.CODE.data, "\xFF\xFF\xFF\xFF\0", 5), 0);
    // Arrays are filled to their last element and groups through their members, so CHANGED gets
    // top values by type and not a run of 0xFF bytes.
    EXPECT_EQ(byValue(rec.PERIODS[13]), 2147483647);
    EXPECT_EQ(byValue(rec.GRID[1][2]), 32767);
    EXPECT_EQ(byValue(rec.CHANGED.TIME), 2147483647);
    EXPECT_EQ(std::string(rec.CHANGED.WHO.view()), "\xFF\xFF\xFF");
    EXPECT_EQ(std::string(rec.TAIL.view()), "\xFF\xFF\xFF\xFF");
}

} // namespace
} // namespace tevo
