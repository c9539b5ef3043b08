// The column model read from the owner's packed strings: the strings' reader
// and encoder, the queue-field numbering with extras and the "X" rule, the
// cuts to the fields' widths, the sort groups and the common components,
// and the pairs AddField binds.
#include <gtest/gtest.h>

#include "runtime/system/trace.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

TEST(VantryPackedStrings, ReadBackWhatTheEncoderWritesAndStopAtTheEnd)
{
    // The first definition gives its members values other than zero, so one lost or swapped in
    // packing breaks the comparison. The second tries the edges: a name too long for its length
    // byte, and a negative width.
    const std::vector<VantryColumnDef> defs{
        {.field = "PRE:NAME", .width = 300, .header = "Name", .picture = "@s30", .description = "The name",
         .justify = 'R', .displayed = 1, .colours = 1, .icon = 1, .style = 1, .tip = 1, .viewField = 1,
         .tabControl = 513, .totals = 1, .graph = 1, .graphType = 2, .sortField = 7, .locator = 'X'},
        {.field = std::string(300, 'a'), .width = -2},
    };
    const std::string packed = packColumnDefinitions(defs);
    const auto back = readColumnDefinitions(packed, 2);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], defs[0]);
    EXPECT_EQ(back[1].field, std::string(255, 'a')) << "a length byte says at most 255";
    EXPECT_EQ(back[1].width, -2);
    // The offset steps over the description's 8 characters, the justification and the six one-byte
    // flags from displayed to viewField. 513 is 2 * 256 + 1, hence the bytes 1, 2, 0, 0; the
    // explicit length keeps the zeros in the literal.
    EXPECT_EQ(packed.substr(packed.find("The name") + 8 + 1 + 6, 4), std::string("\x01\x02\x00\x00", 4))
        << "the tab control's four bytes, low byte first";

    EXPECT_EQ(readColumnDefinitions(packed, 1).size(), 1u);
    // Five characters end inside the first definition. It is still returned with what was read,
    // and the second, though asked for, is not made up.
    EXPECT_EQ(readColumnDefinitions(packed.substr(0, 5), 2).size(), 1u) << "a cut string gives what it holds";
    EXPECT_TRUE(readColumnDefinitions("", 3).empty());

    // The second group has no components and must still come back as a group.
    const std::vector<VantrySortGroup> groups{{"NAME", {{"NAME", 0, "@s"}, {"AGE", 1, "@n"}}}, {"CODE", {}}};
    EXPECT_EQ(readSortDefinitions(packSortDefinitions(groups), 2), groups);

    const VantryCommonSort common{1, {{"CODE", 1, "@s"}}};
    EXPECT_EQ(readCommonSort(packCommonSort(common)), common);
    // The length 3 is given because the text holds a zero byte. The flag in front is still taken
    // from a string too short for components.
    const VantryCommonSort lying = readCommonSort(std::string("\x01\x05\x00", 3));
    EXPECT_EQ(lying.applyAll, 1);
    EXPECT_TRUE(lying.components.empty()) << "shorter than 4 characters: no components, whatever the count";
}

// One table row: FQ keeps the definitions, shown or not, and SQ only those the list shows. QNOS is
// a field's number in the browse's queue, where extras such as colours and icons take up numbers
// of their own.
struct NumberingCase {
    const char *name;
    std::vector<VantryColumnDef> defs;
    std::vector<int> fq;              // QNOS of each FQ record
    std::vector<int> sq;              // QNOS of each SQ record
};

VantryColumnDef shown(const char *name, std::uint8_t colours = 0, std::uint8_t icon = 0, std::uint8_t style = 0,
                      std::uint8_t tip = 0)
{
    return {.field = name, .width = 20, .header = name, .picture = "@s5", .justify = 'L', .displayed = 1,
            .colours = colours, .icon = icon, .style = style, .tip = tip};
}

TEST(VantryColumnModel, FieldNumbersCountEveryExtraAndTheXRule)
{
    VantryColumnDef hiddenX = shown("HX", 1);
    hiddenX.displayed = 0;
    hiddenX.locator = 'X';
    VantryColumnDef shownX = shown("SX", 0, 1);
    shownX.locator = 'X';
    VantryColumnDef hidden = shown("H", 0, 0, 1);
    hidden.displayed = 0;
    // Colours take four numbers; an icon, a style and a tip take one each. In the first case A is
    // 1, its colours 2 to 5 and its icon 6, so B is 7. The dropped X uses number 2 but not its
    // four colours, so B is 3.
    const NumberingCase cases[] = {
        {"colours and icon", {shown("A", 1, 1), shown("B")}, {1, 7}, {1, 7}},
        {"style and tip", {shown("A", 0, 0, 1, 1), shown("B")}, {1, 4}, {1, 4}},
        {"an X not shown is dropped, its number kept, its extras not counted", {shown("A"), hiddenX, shown("B")}, {1, 3}, {1, 3}},
        {"an X shown is kept", {shownX, shown("B")}, {1, 3}, {1, 3}},
        {"a field not shown keeps its number and extras", {hidden, shown("B")}, {1, 3}, {3}},
    };
    for (const NumberingCase &c : cases) {
        PeopleList p;
        p.defs = c.defs;
        p.design = "";
        p.bind();
        std::vector<int> fq, sq = p.sqFields();
        for (std::size_t k = 1; k <= p.v.FQ->records(); ++k)
            fq.push_back(gq(*p.v.FQ, k).QNOS);
        EXPECT_EQ(fq, c.fq) << c.name;
        EXPECT_EQ(sq, c.sq) << c.name;
        // SEQ and COL count the shown columns without gaps, whatever the field numbers: in the
        // last case the one SQ record has QNOS 3 but SEQ and COL 1.
        for (std::size_t k = 1; k <= p.v.SQ->records(); ++k) {
            EXPECT_EQ(gq(*p.v.SQ, k).SEQ, int(k)) << c.name;
            EXPECT_EQ(gq(*p.v.SQ, k).COL, int(k)) << c.name;
        }
    }
}

TEST(VantryColumnModel, RecordsTakeTheDefinitionCutToTheirFieldsAndTheDefaults)
{
    PeopleList p;
    p.defs[0].field = std::string(40, 'F');
    // 20 characters with the "@s", one more than the record's picture holds.
    p.defs[0].picture = "@s123456789012345678";
    p.defs[0].header = std::string(36, 'h');
    p.bind();
    const VantryGQ &first = gq(*p.v.FQ, 1);
    EXPECT_EQ(first.FIELD.str(), std::string(35, 'F'));
    EXPECT_EQ(first.PICTURE.str(), "@s12345678901234567") << "a picture keeps its first 19";
    EXPECT_EQ(first.HEADER.str(), std::string(35, 'h'));
    EXPECT_EQ(first.HOFFSET, 1);
    EXPECT_EQ(first.BORDER, 1);
    EXPECT_EQ(first.RESIZE, 1);
    EXPECT_EQ(first.NFG, -1);
    EXPECT_EQ(first.COL, 1);
    // The fourth definition has an FQ record but none in SQ, hence three records there.
    const VantryGQ &city = gq(*p.v.FQ, 4);
    EXPECT_EQ(city.COL, 0) << "not a column at design time";
    EXPECT_EQ(city.CONTROLFIELD, 0);
    EXPECT_EQ(p.v.SQ->records(), 3u);
}

// A group is tied to a definition by its name, and its components are filed in SOQ under that
// definition's QNOS. A name of 25 characters matches; one of 26 does not, even against the same
// 26.
TEST(VantryColumnModel, SortGroupsMatchTwentyFiveCharactersCountingCase)
{
    PeopleList p;
    p.defs[0].field = std::string(25, 'N');
    p.defs[1].field = std::string(26, 'C');
    p.groups = {{std::string(25, 'N'), {{"NAME", 0, "@s20"}, {"AGE", 1, "@n3"}}},
                {std::string(26, 'C'), {{"CODE", 0, "@s"}}},
                {"age", {{"AGE", 0, "@n"}}},
                {"AGE", {{"AGE", 1, "@n"}}}};
    p.common = {1, {{"CITY", 1, "@s15"}}};
    p.bind();
    std::vector<std::pair<int, int>> soq;
    for (std::size_t k = 1; k <= p.v.SOQ->records(); ++k) {
        const auto *s = static_cast<const VantrySortField *>(p.v.SOQ->entry(k));
        soq.emplace_back(s->QNOS, s->SEQ);
    }
    // Key order on QNOS then SEQ; "CCC..." of 26 and "age" match nothing.
    const std::vector<std::pair<int, int>> expected{{0, 1}, {0, 1}, {1, 1}, {1, 2}, {3, 1}};
    EXPECT_EQ(soq, expected);
    // The third entry is the first component of the 25 N's, after the two filed under 0; its
    // picture was "@s20".
    EXPECT_EQ(static_cast<const VantrySortField *>(p.v.SOQ->entry(3))->PICTURE.str(), "@s") << "cut to 2";
    EXPECT_EQ(p.v.ApplyAll, 1);
    ASSERT_EQ(p.v.AOQ->records(), 1u);
    EXPECT_EQ(static_cast<const VantrySortField *>(p.v.AOQ->entry(1))->FIELDNAME.str(), "CITY");
}

TEST(VantryColumnModel, AddFieldBindsInDefinitionOrderAndNothingPastTheLast)
{
    PeopleList p;
    // The second definition is hidden but keeps field number 2, so the format goes from #1# to #3#
    // and the second SQ record belongs to the third definition.
    p.defs[1].displayed = 0;
    p.design = "80L(1)M|~Name~L(1)@s20@#1#30R(1)M|~Age~R(1)@n3@#3#";
    p.bind();
    std::int32_t vars[5] = {};
    FieldDesc d;
    d.type = FieldType::Long;
    d.size = 4;
    // bind() bound every field to nothing; the model is built again.
    p.v.GetQFields();
    // Five calls for four definitions: the fifth pair has no record to go to and must change
    // nothing. LEFT is then checked in FQ and RIGHT in SQ, so both halves of a pair and both
    // queues are covered.
    for (int i = 0; i < 5; ++i)
        p.v.AddField(FieldRef{&d, &vars[i]}, FieldRef{&d, &vars[i]});
    for (std::size_t k = 1; k <= 4; ++k)
        EXPECT_EQ(gq(*p.v.FQ, k).LEFT.addr, &vars[k - 1]) << "FQ " << k;
    EXPECT_EQ(gq(*p.v.SQ, 1).RIGHT.addr, &vars[0]);
    EXPECT_EQ(gq(*p.v.SQ, 2).RIGHT.addr, &vars[2]) << "the SQ record of the third definition";
}

TEST(VantryColumnModel, ATransparentIconIsReadFromTheColumnThatShowsTheDefinition)
{
    PeopleList p;
    p.defs[0].displayed = 0;
    p.defs[1].icon = 1;
    p.defs[2].icon = 1;
    // Code is the list's first column, with a transparent icon; Age the second, plain.
    p.design = "40L(1)JM|~Code~L(1)@s10@#2#30R(1)IM|~Age~R(1)@n3@#4#";
    p.bind();
    // 2 marks a transparent icon, 1 a plain one.
    EXPECT_EQ(gq(*p.v.FQ, 2).ICONX, 2);
    EXPECT_EQ(gq(*p.v.FQ, 3).ICONX, 1);
}

TEST(VantryColumnModel, TheTraceDumpsAQueue)
{
    PeopleList p;
    p.bind();
    TraceCapture capture;
    p.v.PtdFieldQ("Columns  ", *p.v.SQ);
    const auto lines = capture.lines();
    // Two heading lines, six lines for each of the three columns and a closing rule make 21, so
    // the rule is at index 20.
    ASSERT_EQ(lines.size(), 2u + 3 * 6 + 1);
    EXPECT_EQ(lines[0], "VANTRY_RC ");
    // The title loses its trailing blanks and gains the number of records.
    EXPECT_EQ(lines[1], "VANTRY_RC Columns (3)");
    EXPECT_EQ(lines[2], "VANTRY_RC   Field                       NAME");
    EXPECT_EQ(lines[20], "VANTRY_RC " + std::string(80, '-'));
    p.companion.Ods("x  ");
    // The lines are fetched anew, as the earlier copy was taken before this call. The companion
    // writes under a prefix of its own.
    EXPECT_EQ(capture.lines().back(), "VANTRY_LC x");
}

} // namespace
} // namespace tevo::testing
