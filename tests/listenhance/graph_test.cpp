// The column bar graph: its figures as plain functions (the layout cases,
// bar heights, shares up to 100 percent, labels, month, weekday and hour
// bands), and the graph of a queue list of people driven headless: the
// messages that end it, the bars and texts it draws with their colours
// cycling, totals all below 1 still drawn, the redraw after Preferences,
// settings read as the preferences window reads them, and Output putting the window on the clipboard with the buttons back a
// second later.
#include <gtest/gtest.h>

#include <filesystem>

#include "listenhance/vantry_graph.h"
#include "listenhance/vantry_graph_window.h"
#include "listenhance/vantry_preferences.h"
#include "runtime/system/clipboard.h"
#include "runtime/values/strfuncs.h"
#include "tests/listenhance/vantry_dialogs_fixture.h"

namespace tevo::testing {
namespace {

// --- the figures

TEST(GraphFigures, BarsStandWhereTheLayoutPutsThem)
{
    struct Case {
        int n, width, height, rowHeight;
        VantryGraphGeometry expected;
    };
    // The pitch is gap plus bar, and the bars span (n - 1) pitches and one bar: 2 * 285 + 228 =
    // 798 in the first case, so left is 113 + 32 = 145. The baseline normally stands 50 over the
    // bottom and the counts 4 under it. The two rows are 16 apart, or a line's height where that
    // is more: lines of 13 keep 16, lines of 19 give 554 + 19 = 573.
    const Case cases[] = {
        // room 288, gap 57, bar 228, left (1024 - 798) / 2 + 32
        {3, 1024, 768, 0,
         {.gap = 57, .barWidth = 228, .pitch = 285, .left = 145, .baseline = 718, .countRow = 722, .percentRow = 738}},
        {40, 800, 600, 13,
         {.gap = 4, .barWidth = 14, .pitch = 18, .left = (800 - (39 * 18 + 14)) / 2 + 32, .baseline = 550,
          .countRow = 554, .percentRow = 570}},
        // 520 / 50 - 4 is below 10: the gap narrows to 2
        {50, 600, 400, 0,
         {.gap = 2, .barWidth = 8, .pitch = 10, .left = (600 - (49 * 10 + 8)) / 2 + 32, .baseline = 350,
          .countRow = 354, .percentRow = 370}},
        {6, 800, 600, 19,
         {.gap = 4, .barWidth = 116, .pitch = 120, .left = (800 - (5 * 120 + 116)) / 2 + 32, .baseline = 550,
          .countRow = 554, .percentRow = 573}},
        // A line of 30 pixels: the rows 30 apart, the percentages ending 4
        // over the bottom, the baseline lifted to make room.
        {6, 800, 600, 30,
         {.gap = 4, .barWidth = 116, .pitch = 120, .left = (800 - (5 * 120 + 116)) / 2 + 32,
          .baseline = 600 - (4 + 30 + 30 + 4), .countRow = 600 - 64, .percentRow = 600 - 34}},
        {0, 800, 600, 30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " bars in " + std::to_string(c.width) + ", lines of " +
                     std::to_string(c.rowHeight));
        const VantryGraphGeometry g = vantryGraphGeometry(c.n, c.width, c.height, c.rowHeight);
        EXPECT_EQ(g, c.expected);
        // With no bars the geometry is left at its defaults, which have no rows to check.
        if (c.n > 0) {
            // The rows apart and inside the window, whatever the font.
            EXPECT_GE(g.percentRow - g.countRow, c.rowHeight);
            EXPECT_LE(g.percentRow + c.rowHeight, c.height - 4);
        }
    }
}

TEST(GraphFigures, ATextTakesWhiteOrBlackWhereItsOwnColourWouldNotReadOnItsBackground)
{
    // The colours have red in the lowest byte, so 0x000080 is maroon and 0x800000 is navy.
    const int black = 0x000000, white = 0xFFFFFF;
    // A text keeps its own colour where it reads well enough, as yellow does on navy; just the
    // others are changed to white or black.
    const struct {
        const char *what;
        int text, background, drawn;
    } cases[] = {
        {"black on maroon", black, 0x000080, white},   {"black on navy", black, 0x800000, white},
        {"black on olive", black, 0x008080, white},    {"black on purple", black, 0x800080, white},
        {"black on green", black, 0x008000, white},    {"black on teal", black, 0x808000, white},
        {"black on gray", black, 0x808080, black},     {"black on silver", black, 0xC0C0C0, black},
        {"white on silver", white, 0xC0C0C0, black},   {"white on navy", white, 0x800000, white},
        {"yellow on navy", 0x00FFFF, 0x800000, 0x00FFFF}, {"black on the window", black, 0xF0F0F0, black},
        {"silver on the window", 0xC0C0C0, 0xF0F0F0, black},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vantryReadableColour(c.text, c.background), c.drawn) << c.what;
}

TEST(GraphFigures, BarsNeverPassTheSpaceAndSharesStayWithinAHundred)
{
    // The height is the value's part of the largest, times the space: 0.25 / 0.5 * 280 = 140. A
    // negative value gives no bar, and a largest of 0 gives 0 in place of a division by zero.
    EXPECT_EQ(vantryBarHeight(Decimal(10), Decimal(10), 280), 280);
    EXPECT_EQ(vantryBarHeight(*Decimal::parse("0.25"), *Decimal::parse("0.5"), 280), 140);
    EXPECT_EQ(vantryBarHeight(Decimal(-5), Decimal(10), 280), 0);
    EXPECT_EQ(vantryBarHeight(Decimal(3), Decimal(0), 280), 0);
    EXPECT_EQ(vantryBarHeight(*Decimal::parse("10.7"), *Decimal::parse("10.7"), 280), 280);

    EXPECT_EQ(vantryShare(Decimal(7), Decimal(7)), Decimal(100));
    // Shares are percentages kept to one decimal, so a third is 33.3.
    EXPECT_EQ(vantryShare(Decimal(1), Decimal(3)), *Decimal::parse("33.3"));
    EXPECT_EQ(vantryShare(Decimal(5), Decimal(0)), Decimal(0));
    EXPECT_EQ(vantryShare(Decimal(150), Decimal(100)), Decimal(100));   // a negative total elsewhere
    // The limits hold at both ends: a negative part gives 0, just as one larger than the whole
    // gives 100.
    EXPECT_EQ(vantryShare(Decimal(-50), Decimal(100)), Decimal(0));
}

TEST(GraphFigures, AShareOfAHundredIsKeptAndShown)
{
    VantryGraphQueue q(vantryGraphCategoryLayout());
    for (auto [name, total] : {std::pair{"Paid", "12.50"}, std::pair{"Void", "0"}}) {
        // The buffer is cleared for each record so that nothing of the one before is carried into
        // it.
        q.buffer() = {};
        q.buffer().NAME = name;
        q.buffer().COUNT = 1;
        q.buffer().TOTAL = *Decimal::parse(total);
        q.add();
    }
    // The call fills PERCENT in each record and returns the largest figure, which the bars are
    // scaled by. With true it goes by TOTAL: 12.50 of 12.50 is 100 percent, a value the field must
    // be wide enough to hold.
    EXPECT_EQ(vantryGraphShares(q, true, 2), *Decimal::parse("12.5"));
    const auto &paid = *static_cast<const VantryGraphCategory *>(q.entry(1));
    EXPECT_EQ(paid.PERCENT.value(), Decimal(100));
    // The second argument decides whether there is room for the decimal: at 26 it is shown, at 25
    // and at 20 it is left off.
    EXPECT_EQ(vantryPercentText(paid.PERCENT.value(), 26), "100.0");
    EXPECT_EQ(vantryPercentText(paid.PERCENT.value(), 25), "100");
    EXPECT_EQ(vantryPercentText(*Decimal::parse("33.3"), 20), "33");
    // Counting rows, the shares are of the rows read.
    EXPECT_EQ(vantryGraphShares(q, false, 4), Decimal(1));
    // Each record counts one row out of the 4 passed in, hence 25. The call before returned 1, the
    // larger count, and not the sum of 2.
    EXPECT_EQ(static_cast<const VantryGraphCategory *>(q.entry(2))->PERCENT.value(), Decimal(25));
}

TEST(GraphFigures, LabelsDropTheOrderingNumberAndShowASuffixOnlyWhenItCounts)
{
    // Everything up to the equals sign is dropped, blanks at the end are trimmed, and one blank
    // follows the name even when no suffix does. A suffix of zero, in either spelling, or one that
    // is no number adds nothing.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {" 3 =March", "", "March "}, {"March", "", "March "}, {"12 =December  ", "0", "December "},
        {"Oslo", "2", "Oslo 2"},     {"Oslo", "0.0", "Oslo "}, {"Oslo", "x", "Oslo "},
        {"ab", "", "ab "},
    };
    for (auto [name, suffix, label] : cases)
        EXPECT_EQ(vantryGraphLabel(name, suffix), label) << name << "|" << suffix;
}

TEST(GraphFigures, MonthDayAndHourLabels)
{
    // The number in front is padded to two places, so that names sorted as text keep the order of
    // the calendar; vantryGraphLabel takes it off again for display. A month outside 1 to 12 gives
    // December.
    VantryClass v;
    std::string text = "kept";
    for (auto [month, label] : {std::pair{1, " 1 =January"}, std::pair{12, "12 =December"}, std::pair{13, "12 =December"},
                                std::pair{0, "12 =December"}}) {
        v.GetMonthName(std::int16_t(month), text);
        EXPECT_EQ(text, label) << month;
    }
    text = "kept";
    // Unlike the months, a day past 7 leaves the caller's text untouched.
    v.GetDayName(8, text);
    EXPECT_EQ(text, "kept");
    v.GetDayName(1, text);
    EXPECT_EQ(text, " 1 =Sunday");
    v.GetDayName(7, text);
    EXPECT_EQ(text, " 7 =Saturday");

    // The band starts at the hour rounded down to a multiple of its length: 07 in bands of four
    // starts at 04, and 23 at 20. Blanks after the hour don't matter. Text that isn't a two-digit
    // hour below 24, such as "24" or "7", stays as it is.
    const std::tuple<const char *, int, const char *> hours[] = {
        {"07   ", 4, "04:00-07:59"}, {"24", 4, "24"}, {"00", 4, "00:00-03:59"}, {"23 ", 4, "20:00-23:59"},
        {"12", 6, "12:00-17:59"},    {"05", 6, "00:00-05:59"}, {"7", 4, "7"}, {"18", 6, "18:00-23:59"},
    };
    for (auto [hour, band, label] : hours) {
        // The functions replace the text they are given, so it is set anew for each case.
        text = hour;
        (band == 4 ? v.Get4HrString(text) : v.Get6HrString(text));
        EXPECT_EQ(text, label) << hour << " in bands of " << band;
    }
}

// --- the graph of a queue list of people, headless

// The people list whose owner files each row under the text of the graphed
// field, counting rows and adding the age in hundredths to the total.
struct PeopleGraph : VantryDialogDriver {
    // Counts the rows given to the owner's hook, which shows how far the reading got before the
    // graph ended.
    int filed = 0;

    PeopleGraph()
    {
        installClipboard(nullptr);
    }
    // The hook keeps the address of this object's counter, so a copy would go on counting in the
    // original.
    PeopleGraph(const PeopleGraph &) = delete;
    PeopleGraph &operator=(const PeopleGraph &) = delete;

    void fileRows() { fileRowsByField(&filed); }
    // Gives the bars in the order they were drawn, leaving out the axis line. The graph must be
    // open. The result is a copy, so a test can hold on to it and compare it with the bars after a
    // redraw.
    std::vector<Drawing> boxes() const
    {
        std::vector<Drawing> out;
        for (const Drawing &d : graph()->drawings())
            if (d.kind == Drawing::Kind::Box)
                out.push_back(d);
        return out;
    }
    std::string text(int feq) const { return graph()->prop(feq, Prop::Text).text(); }
    // Reads a position or size in pixels by switching the window's unit for the one reading. It
    // ends by setting dialog units, the state the graph itself leaves after drawing, so later
    // readings are not affected.
    long pixels(int feq, Prop prop) const
    {
        graph()->setProp(0, Prop::Pixels, 1);
        const long n = long(graph()->prop(feq, prop).number().toInt64());
        graph()->setProp(0, Prop::Pixels, 0);
        return n;
    }
};

// The same driver as a test fixture, for tests that need one graph; a test with several cases
// makes a PeopleGraph for each instead.
struct GraphOfPeople : ::testing::Test, PeopleGraph {};

TEST(GraphEnds, EachWayTheGraphEndsEarlyIsToldAndLeavesNoCategories)
{
    struct Case {
        const char *what;
        int people;           // distinct names beside Cole and Abel
        bool owner;           // the owner files rows
        int escAnswer;        // 0: no Esc pressed
        const char *message;
        int filed;
    };
    // With Cole and Abel the last case has 60 people under different names, yet 51 rows are filed:
    // reading stops at the row that brings the 51st category. Esc is seen before the first row, so
    // nothing is filed there.
    const Case cases[] = {
        {"no filing hook", 0, false, 0, "There are no categories to Graph of 'Person's name'", 0},
        {"Esc answered Yes", 3, true, button::Yes, "There are no categories to Graph of 'Person's name'", 0},
        {"the 51st category", 58, true, 0, "Too complex to graph - exceeds max number of categories: 50 - 'Person's name'", 51},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PeopleGraph t;
        // Different names make different categories, as column 1 is the name.
        for (int i = 0; i < c.people; ++i)
            t.p.add(("P" + std::to_string(100 + i)).c_str(), "X", 20 + i, "Oslo");
        if (c.owner)
            t.fileRows();
        t.open();
        if (c.escAnswer) {
            // The answers are laid down in the order the messages appear: the question about
            // quitting comes before the one that ends the graph.
            t.script->expectMessage("Are you sure you want to quit this Graphing Procedure?", c.escAnswer, "Vantry");
            t.p.w->post(0x42F);
            // The key is queued behind the event that starts the graph, before either is handled,
            // so it is already waiting when the rows are read. That is why this case does not go
            // through graphOn, and why the column can still be set afterwards.
            postEvent(t.p.w->thread(), userKey(t.p.w->id(), 0, key::Esc));
            t.p.v.CurrentCol = 1;
        }
        // The message comes up while the graph is being made, so its answer has to be ready before
        // the graph is started.
        t.script->expectMessage(c.message, button::Ok, "Vantry");
        if (!c.escAnswer)
            t.graphOn(1);
        else
            t.drv.settle();
        EXPECT_EQ(t.graph(), nullptr);
        // The categories must be gone after an early end as well, or the next graph would start
        // with them.
        EXPECT_EQ(t.p.v.QSel->records(), 0u);
        EXPECT_EQ(t.filed, c.filed);
    }
}

TEST_F(GraphOfPeople, OneCategoryIsToldAndAKeyOtherThanEscChangesNothing)
{
    // This hook puts every row under the one name "All". The first row adds the category and later
    // ones find it by key and return, so two rows leave a single record.
    p.v.fileForGraph = [this](std::int16_t, std::string &) {
        ++filed;
        p.v.QSel->buffer().NAME = "All";
        if (p.v.QSel->getByKey("NAME"))
            return;
        p.v.QSel->buffer().COUNT = 1;
        p.v.QSel->add("NAME");
    };
    open();
    script->expectMessage("There is only one category to Graph of 'Code'", button::Ok, "Vantry");
    p.v.CurrentCol = 2;
    p.w->post(0x42F);
    // Enter waits in the queue just as Esc does in the test above, but must not stop the reading:
    // both rows are still filed.
    postEvent(p.w->thread(), userKey(p.w->id(), 0, key::Enter));
    drv.settle();
    EXPECT_EQ(graph(), nullptr);
    EXPECT_EQ(filed, 2);
}

TEST_F(GraphOfPeople, FiftyCategoriesAreDrawnAndTheNinthBarTakesTheFirstColourAgain)
{
    // These 48 with Cole and Abel make 50 categories, the most the graph accepts.
    for (int i = 0; i < 48; ++i)
        p.add(("P" + std::to_string(100 + i)).c_str(), "X", 20, "Oslo");
    fileRows();
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    const std::vector<Drawing> bars = boxes();
    ASSERT_EQ(bars.size(), 50u);
    EXPECT_EQ(text(kVantryCountHeading), "Count");
    EXPECT_EQ(text(kVantryPercentHeading), "Percent");
    EXPECT_EQ(graph()->prop(graph()->feq(kVantryGraphTitle), Prop::Text).text(), "50 Categories of Field: Person's name");
    // The default colours in order, then again from the first.
    const int maroon = 0x000080, olive = 0x008080, gray = 0x808080;
    // bars counts from 0, so bars[7] has the eighth and last colour, and bars[8], the ninth bar,
    // starts over at maroon.
    EXPECT_EQ(bars[0].color, maroon);
    EXPECT_EQ(bars[1].color, olive);
    EXPECT_EQ(bars[7].color, gray);
    EXPECT_EQ(bars[8].color, maroon);
    for (const Drawing &b : bars)
        EXPECT_TRUE(b.pixels);
    drv.press(*graph(), kVantryGraphOk);
    EXPECT_EQ(graph(), nullptr);
    // Closing the graph empties the categories too, not just an early end.
    EXPECT_EQ(p.v.QSel->records(), 0u);
}

TEST_F(GraphOfPeople, BarsCountRowsWithTheirSharesAndNamesTurnedUpright)
{
    // Abel now has three rows and Cole one, so the shares are 3/4 and 1/4.
    p.add("Abel", "D", 50, "Oslo");
    p.add("Abel", "E", 60, "Oslo");
    fileRows();
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    Window &g = *graph();
    // Abel 3 rows, Cole 1, in name order.
    EXPECT_EQ(text(kVantryCountText + 1), "3");
    EXPECT_EQ(text(kVantryCountText + 2), "1");
    EXPECT_EQ(text(kVantryPercentText + 1), "75.0");
    EXPECT_EQ(text(kVantryPercentText + 2), "25.0");
    EXPECT_EQ(text(kVantryNameText + 1), "Abel ");
    // The angle is in tenths of a degree: 900 is a quarter turn, which makes the name run up its
    // bar.
    EXPECT_EQ(g.prop(kVantryNameText + 1, Prop::Angle).number(), Decimal(900));
    EXPECT_EQ(g.prop(kVantryCountText + 1, Prop::Center).number(), Decimal(1));
    EXPECT_EQ(g.prop(kVantryNameText + 1, Prop::FontName).text(), "Arial");
    EXPECT_EQ(g.prop(kVantryNameText + 1, Prop::FontSize).number(), Decimal(12));

    const std::vector<Drawing> bars = boxes();
    ASSERT_EQ(bars.size(), 2u);
    // The headless window: 320 x 220 dialog units of 6 x 13 pixels a character.
    const VantryGraphGeometry geo = vantryGraphGeometry(2, 480, 358);
    EXPECT_EQ(bars[0].x, geo.left);
    EXPECT_EQ(bars[1].x, geo.left + geo.pitch);
    EXPECT_EQ(bars[0].width, geo.barWidth);
    const int space = geo.baseline - geo.top;
    // The largest count fills the whole space and the others are scaled to it, so Cole's single
    // row gets a third.
    EXPECT_EQ(bars[0].height, space);
    EXPECT_EQ(bars[1].height, space / 3);
    // Bars end 2 pixels under the baseline, at the height where the axis line is drawn.
    EXPECT_EQ(bars[0].y + bars[0].height, geo.baseline + 2);
    // The axis is drawn after the bars, so it is the last drawing and lies over their feet.
    const Drawing &axis = g.drawings().back();
    EXPECT_EQ(axis.kind, Drawing::Kind::Line);
    EXPECT_EQ(axis.penWidth, 4);
    EXPECT_EQ(axis.y, geo.baseline + 2);
    // Two pitches less the gap after the last bar is the span of the bars, and one more pixel
    // closes the line.
    EXPECT_EQ(axis.width, 2 * geo.pitch - geo.gap + 1);
    EXPECT_FALSE(g.prop(0, Prop::Pixels).truth()) << "dialog units again after drawing";
    EXPECT_TRUE(g.prop(0, Prop::Maximize).truth());
    EXPECT_EQ(g.focus(), g.feq(kVantryGraphOk));
    // Here the window is closed directly and not with its Ok button, and the categories must be
    // emptied all the same.
    drv.close(g);
    EXPECT_EQ(graph(), nullptr);
    EXPECT_EQ(p.v.QSel->records(), 0u);
}

TEST_F(GraphOfPeople, AWindowSizedAfterItOpensHasItsBarsAndRowsLaidOutAgainOverItsNewArea)
{
    // A window manager maximises the window after the graph has drawn: the
    // graph follows the client area it ends with, whichever way it went.
    fileRows();
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    // The same window first takes one size and then a smaller one, so the second round shows that
    // nothing of the larger layout stays behind.
    for (auto [width, height] : {std::pair{400, 300}, std::pair{300, 200}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        drv.resize(*graph(), width, height);
        // Headless, a dialog unit is 6 / 4 pixels across and 13 / 8 down
        // (within a pixel, as the view rounds).
        const int w = width * 6 / 4, h = height * 13 / 8;
        // The line height is read from the graph itself, as the rows and the baseline depend on
        // it. For 400 x 300 the area is 600 x 487 pixels.
        const VantryGraphGeometry geo = vantryGraphGeometry(2, w, h, int(pixels(kVantryCountText + 1, Prop::Height)));
        const std::vector<Drawing> bars = boxes();
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].x, geo.left);
        EXPECT_NEAR(bars[0].y + bars[0].height, geo.baseline + 2, 1);
        EXPECT_NEAR(pixels(kVantryPercentText + 1, Prop::Ypos), geo.percentRow, 1);
        EXPECT_LE(pixels(kVantryPercentText + 1, Prop::Ypos) + pixels(kVantryPercentText + 1, Prop::Height), h + 1);
    }
    drv.press(*graph(), kVantryGraphOk);
}

TEST_F(GraphOfPeople, TotalsAllBelowOneStillDrawAndNoBarPassesTheTop)
{
    // Ages 40 and 30 give totals of 0.40 and 0.30.
    fileRows();
    open();
    // With the 2 the bars follow the totals and not the row counts.
    graphOn(1, 2);
    ASSERT_NE(graph(), nullptr);
    const std::vector<Drawing> bars = boxes();
    ASSERT_EQ(bars.size(), 2u);
    const VantryGraphGeometry geo = vantryGraphGeometry(2, 480, 358);
    const int space = geo.baseline - geo.top;
    EXPECT_EQ(bars[1].height, space) << "Cole's 0.40 is the largest";
    // Abel comes first by name with 0.30, which is three quarters of Cole's 0.40. Rounding the
    // totals to whole numbers before scaling would leave nothing to draw.
    EXPECT_EQ(bars[0].height, space * 3 / 4);
    for (const Drawing &b : bars)
        EXPECT_GE(b.y, geo.top + 2);
    // The shares are of the sum, 0.70, and not of the largest: 0.30 / 0.70 is 42.9 percent and
    // 0.40 / 0.70 is 57.1.
    EXPECT_EQ(text(kVantryPercentText + 1), "42.9");
    EXPECT_EQ(text(kVantryPercentText + 2), "57.1");
    drv.press(*graph(), kVantryGraphOk);
}

TEST_F(GraphOfPeople, PreferencesRedrawsWithTheNewColoursAndFontInPlaceWhileItsRowsFit)
{
    fileRows();
    std::vector<std::pair<const char *, const char *>> chosen;
    // This hook takes the place of the preferences window and writes the settings in chosen. It
    // holds chosen by reference, so the test changes what the next press saves by assigning to it.
    p.v.preferences = [this, &chosen] {
        for (auto [key, value] : chosen)
            p.v.VantryPutIni("VantryPreferences", key, value, p.v.IniFileName);
    };
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    const std::vector<Drawing> before = boxes();
    const long countX = pixels(kVantryCountText + 1, Prop::Xpos);
    const long countY = pixels(kVantryCountText + 1, Prop::Ypos);
    const long nameHeight = pixels(kVantryNameText + 1, Prop::Height);

    // Colours and a face of the same size: everything stays where it was.
    chosen = {{"Col01", "Lime"}, {"Col02", "Nonesuch"}, {"FontName", "Courier New"}};
    drv.press(*graph(), kVantryGraphPreferences);
    std::vector<Drawing> after = boxes();
    ASSERT_EQ(after.size(), before.size()) << "the old boxes are erased";
    EXPECT_EQ(after[0].color, 0x00FF00);
    EXPECT_EQ(after[1].color, before[1].color) << "an unknown name keeps the colour";
    // The new colours must not move a bar; the heights stay as well, since the rows are not
    // counted differently.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i].x == before[i].x && after[i].y == before[i].y && after[i].height == before[i].height);
    // Two boxes and the axis line: a redraw that left the old drawings would have six.
    EXPECT_EQ(graph()->drawings().size(), 3u);
    EXPECT_EQ(pixels(kVantryCountText + 1, Prop::Xpos), countX);
    EXPECT_EQ(pixels(kVantryCountText + 1, Prop::Ypos), countY);
    EXPECT_EQ(graph()->prop(kVantryCountHeading, Prop::FontName).text(), "Courier New");

    // A font too tall for the rows under the bars: the rows move apart and
    // the bars stand higher, so neither row is cut at the window's bottom.
    chosen = {{"FontSize", "20"}};
    drv.press(*graph(), kVantryGraphPreferences);
    after = boxes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(graph()->prop(kVantryCountText + 1, Prop::FontSize).number(), Decimal(20));
    EXPECT_GT(pixels(kVantryNameText + 1, Prop::Height), nameHeight) << "the name's box is made again for the font";
    const long line = pixels(kVantryCountText + 1, Prop::Height);
    const long percentY = pixels(kVantryPercentText + 1, Prop::Ypos);
    EXPECT_GE(percentY - pixels(kVantryCountText + 1, Prop::Ypos), line);
    EXPECT_LE(percentY + line, 358) << "the headless window is 358 pixels high";
    // A smaller y is higher up: the baseline has risen to make room for the taller rows, while the
    // bars keep their place across.
    EXPECT_LT(after[0].y + after[0].height, before[0].y + before[0].height);
    EXPECT_EQ(after[0].x, before[0].x);
    EXPECT_FALSE(graph()->prop(0, Prop::Pixels).truth());
    drv.press(*graph(), kVantryGraphOk);
}

TEST_F(GraphOfPeople, SettingsThatAreNoNumbersDrawWithTheFontThePreferencesWindowShows)
{
    fileRows();
    open();
    // The settings are written before the graph is made, as it reads them when it draws.
    for (auto [key, value] : {std::pair{"FontSize", "0"}, std::pair{"FontStyle", "bold"}, std::pair{"FontColor", ""}})
        p.v.VantryPutIni("VantryPreferences", key, value, p.v.IniFileName);
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    const GraphPreferences shown = readGraphPreferences(p.v.IniFileName);
    const auto prop = [this](int feq, Prop which) { return long(graph()->prop(feq, which).number().toInt64()); };
    for (int feq : {kVantryCountHeading, kVantryCountText + 1, kVantryNameText + 2}) {
        // The graph has to agree with what the preferences reader returns, and the next check pins
        // the value itself, so the two can't drift together unnoticed.
        EXPECT_EQ(prop(feq, Prop::FontSize), shown.fontSize) << feq;
        EXPECT_EQ(prop(feq, Prop::FontSize), 12) << feq;
        EXPECT_EQ(prop(feq, Prop::FontStyle), 700) << feq;
    }
    EXPECT_EQ(prop(kVantryCountText + 1, Prop::FontColor), 0);
    // The count stands on the window, where black reads well, but the name lies on its bar. The
    // second bar is olive, and there vantryReadableColour turns black into white.
    EXPECT_EQ(prop(kVantryNameText + 2, Prop::FontColor), 0xFFFFFF) << "black would not read on the olive bar";
    drv.press(*graph(), kVantryGraphOk);
}

TEST_F(GraphOfPeople, OutputPutsTheWindowOnTheClipboardAndTheButtonsComeBackASecondLater)
{
    fileRows();
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    Window &g = *graph();
    // Text is put there first so that finding it gone afterwards shows the image replaced the
    // clipboard's contents and was not added beside them.
    clipboard()->setText("before");
    drv.press(g, kVantryGraphOutput);
    ASSERT_TRUE(clipboard()->image().has_value());
    EXPECT_EQ(clipboard()->text(), "");
    // The buttons are still hidden when the press returns; it is the timer that brings them back.
    for (std::string_view b : {kVantryGraphOutput, kVantryGraphPreferences, kVantryGraphOk})
        EXPECT_TRUE(g.effectivelyHidden(g.feq(b))) << b;
    // The timer counts in hundredths of a second, so 100 is the one second.
    EXPECT_EQ(g.timer(), 100);
    // Runs the window until the timer has fired, without relying on an exact time.
    ASSERT_TRUE(drv.waitUntil([&] { return !g.effectivelyHidden(g.feq(kVantryGraphOk)); }));
    for (std::string_view b : {kVantryGraphOutput, kVantryGraphPreferences, kVantryGraphOk})
        EXPECT_FALSE(g.effectivelyHidden(g.feq(b))) << b;
    // The timer is switched off after firing once, or it would go on firing each second. Hiding
    // the button took the focus from Ok, so it is given back.
    EXPECT_EQ(g.timer(), 0);
    EXPECT_EQ(g.focus(), g.feq(kVantryGraphOk));
    drv.press(g, kVantryGraphOk);
}

} // namespace
} // namespace tevo::testing
