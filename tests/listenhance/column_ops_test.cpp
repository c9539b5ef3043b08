// Column geometry in pixels and the column operations, with the fixed
// metrics of the headless view (6 x 13 pixels a character at 8 points: a
// dialog unit is 1.5 pixels across): widths fitted to the list, a list
// scrolled sideways, moves, hiding and going back to the design, and widths
// fitted to their content.
#include <gtest/gtest.h>

#include "runtime/windows/units.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// The list's width goes in as dialog units, while the expected widths and positions are pixels,
// one entry for each of the three columns. `name` tells which case failed.
struct WidthCase {
    const char *name;
    int listWidth;                  // dialog units
    bool vscroll;
    std::vector<int> widths, xs;    // pixels, after CalcColumnWidths
};

TEST(VantryGeometry, ColumnsFitTheListAndTheLastReachesItsEdge)
{
    // The list stands at x 6 pixels; its columns are 120, 60 and 45 pixels.
    const WidthCase cases[] = {
        {"fit, scroll bar left free", 250, true, {120, 60, 176}, {6, 127, 188}},
        {"fit without a scroll bar", 250, false, {120, 60, 192}, {6, 127, 188}},
        {"overflow: what remains, then nothing", 100, true, {120, 13, -1}, {6, 127, 141}},
    };
    // Worked for 250 units: the list is 375 pixels wide and ends at 6 + 375 = 381. One pixel
    // separates the columns, so the second starts at 6 + 120 + 1 = 127 and the third at 127 + 60 +
    // 1 = 188. The scroll bar costs the last column 192 - 176 = 16 pixels.
    for (const WidthCase &c : cases) {
        PeopleList p;
        p.bind();
        p.w->setProp(p.list(), Prop::Width, c.listWidth);
        p.w->setProp(p.list(), Prop::VScroll, c.vscroll ? 1 : 0);
        // The geometry is taken only after both properties are set, so the SQ records read below
        // reflect them. At 100 units the second column keeps 13 of its 60 pixels and the third
        // starts at 127 + 13 + 1 = 141, with -1 left for it.
        p.v.GetColumnInfo();
        std::vector<int> widths, xs;
        for (std::size_t k = 1; k <= 3; ++k) {
            widths.push_back(gq(*p.v.SQ, k).WIDTHPIX);
            xs.push_back(gq(*p.v.SQ, k).XPOSPIX);
        }
        EXPECT_EQ(widths, c.widths) << c.name;
        EXPECT_EQ(xs, c.xs) << c.name;
    }
    PeopleList p;
    p.bind();
    p.v.SetupButton();
    p.w->setProp(p.list(), Prop::Width, 100);
    // At 100 units the list is 150 pixels wide, less than the first two columns need, so the third
    // has no room. The button and its mask must then get width 0, yet the press still counts.
    p.v.ShowButtonDown(3);
    EXPECT_EQ(p.w->prop(p.v.HeaderButton, Prop::Width).text(), "0") << "never a negative size";
    EXPECT_EQ(p.w->prop(p.v.HeaderMask, Prop::Width).text(), "0");
    EXPECT_EQ(p.v.HdrButtonDown, 1);
    EXPECT_FALSE(p.w->prop(p.v.HeaderButton, Prop::Hide).truth()) << "a sortable column shows pressed";
    EXPECT_EQ(p.w->prop(p.v.HeaderButton, Prop::Bevel).text(), "-1");
}

TEST(VantryGeometry, AListScrolledSidewaysHidesTheFirstColumnsThatAreNotFixed)
{
    PeopleList p;
    // `defs` counts from zero: this is the fourth field, the one the added column names with #4#.
    p.defs[3].displayed = 1;
    p.design = std::string(kPeopleDesign) + "60L(1)M|~City~L(1)@s15@#4#";
    p.bind();
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnFixed, 1, 1));
    p.w->setProp(p.list(), Prop::HScroll, 1);
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::HScrollPos, 3));
    p.v.GetColumnInfo();
    // With one fixed column, scroll position 3 gives HPos 2: the two columns after the fixed one
    // are off the screen and get width 0.
    EXPECT_EQ(p.v.HPos, 2);
    std::vector<int> widths;
    for (std::size_t k = 1; k <= 4; ++k)
        widths.push_back(gq(*p.v.SQ, k).WIDTHPIX);
    EXPECT_EQ(widths[0], 120) << "fixed";
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(widths[2], 0);
    EXPECT_GT(widths[3], 0);
    EXPECT_EQ(gq(*p.v.SQ, 4).XPOSPIX, 6 + 121) << "the next column stands where the scrolled ones were";
}

// `lh` goes into LHCol4Moving, the first position that may take part in a move. `after` lists the
// field numbers in their new order.
struct MoveCase {
    std::uint8_t lh;
    int column;
    bool left;
    std::vector<int> after;         // empty: refused
};

TEST(VantryColumnMoves, MovesRespectTheEndsAndTheFirstMovableColumn)
{
    const MoveCase cases[] = {
        {1, 1, true, {}},         {1, 1, false, {2, 1, 3, 4}}, {1, 4, false, {}},
        {3, 2, true, {}},         {3, 2, false, {}},           {3, 3, true, {}},
        {3, 3, false, {1, 2, 4, 3}}, {3, 4, true, {1, 2, 4, 3}}, {0, 9, true, {}},
    };
    // With `lh` 3, columns 1 and 2 are locked: column 2 cannot leave its place and column 3 cannot
    // move left into it, but 3 and 4 may still swap. Column 9 does not exist and is refused as
    // well.
    for (const MoveCase &c : cases) {
        PeopleList p;
        p.defs[3].displayed = 1;
        p.design = std::string(kPeopleDesign) + "60L(1)M|~City~L(1)@s15@#4#";
        p.bind();
        // Seven is no position in a list of four columns, so it shows whether the move wrote here:
        // a refused move leaves it, a done one replaces it with the column's new position.
        p.sequence = 7;
        p.v.LHCol4Moving = c.lh;
        p.v.CurrentCol = c.column;
        if (c.left)
            p.v.MoveColLeft();
        else
            p.v.MoveColRight();
        const std::string what = "LH " + std::to_string(c.lh) + " column " + std::to_string(c.column);
        if (c.after.empty()) {
            EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3, 4})) << what;
            EXPECT_EQ(p.sequence, 7) << what;
        } else {
            EXPECT_EQ(p.sqFields(), c.after) << what;
            EXPECT_EQ(p.sequence, c.left ? c.column - 1 : c.column + 1) << what;
        }
    }
    // One field shown twice moves by its position.
    PeopleList twice;
    // Positions 1 and 3 show the same field. Looking the column up by field number would find
    // position 1 first, so only a move by position puts the third column before the second and
    // gives 1, 1, 2.
    twice.design = "80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#80L(1)M|~Name~L(1)@s20@#1#";
    twice.bind();
    twice.v.FORQ->get(1);
    twice.v.FORQ->buffer().FORMAT = twice.design;
    twice.v.FORQ->put();
    // The column queue is rebuilt from the format just stored in FORQ; until then it does not
    // follow this design.
    twice.v.EquateColToQField();
    twice.v.CurrentCol = 3;
    twice.v.MoveColLeft();
    EXPECT_EQ(twice.sqFields(), (std::vector<int>{1, 1, 2}));
}

TEST(VantryColumnOps, HideKeepsTheFieldsSettingsAndResetShowsTheDesign)
{
    PeopleList p;
    p.bind();
    p.v.GetBBSize("BrowsePeople", "People", 0);
    // HideColumn takes the column to hide from the last press in the list, here column 2.
    p.w->list(p.list())->setLastPress({0, 2, 0});
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnWidth, 55, 2));
    // Reading the columns again brings the 55 units set on the list into the queues. Without this
    // step the hidden field would not be sure to hold the width the user last gave it.
    p.v.GetColumnInfo();
    p.v.HideColumn();
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3}));
    EXPECT_EQ(p.format(), "80L(1)M|~Name~L(1)@s20@#1#30R(1)M|~Age~R(1)@n3@#3#");
    EXPECT_EQ(gq(*p.v.FQ, 2).WIDTHDLU, 55) << "the field keeps the column's last width";
    EXPECT_EQ(gq(*p.v.FQ, 2).SEQ, 2);

    p.w->list(p.list())->setLastPress({0, 1, 0});
    // With Code hidden, position 2 is Age, so the list is now changed in three ways: a column
    // hidden, one moved and a width altered. The reset has to undo them all, and the 40 units of
    // Code come back with the design.
    p.v.CurrentCol = 2;
    p.v.MoveColLeft();
    p.v.ReformatListbox();
    p.v.ResetToDefault();
    EXPECT_EQ(p.format(), kPeopleDesign);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3}));
    std::vector<int> icons;
    for (std::size_t k = 1; k <= 4; ++k)
        icons.push_back(gq(*p.v.FQ, k).ICON);
    // The field queue holds all four fields, shown or not: 1 marks those in the design, 0 the City
    // field that is left out.
    EXPECT_EQ(icons, (std::vector<int>{1, 1, 1, 0}));

    PeopleList one;
    one.defs[1].displayed = one.defs[2].displayed = 0;
    one.design = "80L(1)M|~Name~L(1)@s20@#1#";
    one.bind();
    one.w->list(one.list())->setLastPress({0, 1, 0});
    one.v.HideColumn();
    EXPECT_EQ(one.format(), "80L(1)M|~Name~L(1)@s20@#1#") << "the last column is never hidden";
}

TEST(VantryColumnOps, WidthsFitTheirContentWithIndentIconAndAByteAtMost)
{
    PeopleList p;
    p.add(std::string(20, 'W').c_str(), "AB", 7, "Oslo");
    p.add("x", "ABCDEFGHIJ", 100, "Bergen");
    p.bind();
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnIndent, 2, 2));
    long width = 40;
    // The width passed in grows by the indent of 2 and one unit more: 40 + 2 + 1 = 43. The icon
    // set below adds 11, giving 54.
    p.v.FineTuneWidth(2, width);
    EXPECT_EQ(width, 43);
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnIcon, 1, 2));
    width = 40;
    p.v.FineTuneWidth(2, width);
    EXPECT_EQ(width, 54);
    // The icon is taken off again so that its 11 units do not enter the fitted widths checked
    // next.
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnIcon, 0, 2));

    p.v.AdjustAllColumns();
    const Font f = resolveFont(p.w->at(0).font, defaultWindowFont());
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnWidth, 2).text(),
              std::to_string(textWidthDlu("ABCDEFGHIJ", fixedMeasurer(), f) + 2 + 1));
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnWidth, 3).text(),
              std::to_string(textWidthDlu("100", fixedMeasurer(), f) + 1 + 1));

    PeopleList wide;
    wide.add("A", "A", 1, "");
    // `add` takes no note, so the long text is written through the row's buffer and put back.
    wide.rows.get(1);
    wide.rows.buffer().NOTE = std::string(70, 'W');
    wide.rows.put();
    wide.bind();
    EXPECT_EQ(wide.v.GetWidestString(5, "@s80"), textWidthDlu(std::string(70, 'W'), fixedMeasurer(), f));
    wide.v.SQ->get(1);
    // The first column is pointed at field 5, the note. At 6 pixels a character, 70 characters are
    // 420 pixels or 280 units, more than the 255 that MAXWIDTH may hold.
    wide.v.SQ->buffer().QNOS = 5;
    wide.v.SQ->put();
    ASSERT_TRUE(wide.w->setProp(wide.list(), Prop::ColumnPicture, "@s80", 1));
    wide.v.GetNewColumnWidths();
    EXPECT_EQ(gq(*wide.v.SQ, 1).MAXWIDTH, 255) << "a measured width above a byte is kept at 255";
    wide.v.IncludeHeader = 1;
    // The header comes from the SQ record in the buffer, so the second one, Code, must be fetched
    // before the call.
    wide.v.SQ->get(2);
    EXPECT_EQ(wide.v.GetWidestString(9, "@s5"), textWidthDlu("Code", fixedMeasurer(), f)) << "no such field: the header";
}

TEST(VantryColumnOps, JustificationIsAppliedToTheList)
{
    PeopleList p;
    p.bind();
    p.v.SQ->get(2);
    p.v.SQ->buffer().FJUST = "R";
    p.v.SQ->buffer().FOFFSET = 3;
    p.v.SQ->buffer().HJUST = " ";
    p.v.SQ->buffer().HOFFSET = 0;
    p.v.SQ->put();
    // Both calls work on the record just put. The data part becomes R(3); the blank header letter
    // with offset 0 comes out as a plain L without brackets. The columns on either side must stay
    // as they were.
    p.v.NewColumnFJ();
    p.v.NewColumnHJ();
    EXPECT_EQ(p.format(), "80L(1)M|~Name~L(1)@s20@#1#40R(3)M|~Code~L@s10@#2#30R(1)M|~Age~R(1)@n3@#3#");
}

} // namespace
} // namespace tevo::testing
