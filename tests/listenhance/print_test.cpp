// Printing an enhanced list, checked on the page models it sends: the font
// size and geometry as plain figures (the sizes tried, places, widths,
// justification, rules, the shade, the width filled when nothing fits, a
// text cut at its column's edge); a queue list's "Page" from its scroll
// position and "View" with exact totals, the footer's counts page by page,
// the preview through MyPreviewer; a browse-bound list printed in its
// order, range and filter, and a failed read that prints nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "listenhance/vantry_print.h"
#include "listenhance/vantry_print_layout.h"
#include "runtime/dialogs/script.h"
#include "runtime/reports/measure.h"
#include "runtime/values/strfuncs.h"
#include "tests/listenhance/people_tools.h"
#include "tests/listenhance/vantry_fixture.h"
#include "tests/support/caught_prints.h"

namespace tevo::testing {
namespace {

// --- the geometry as figures

std::vector<VantryPrintColumn> printColumns(const std::vector<long> &widths, const std::vector<bool> &borders = {})
{
    std::vector<VantryPrintColumn> out;
    // `borders` may be shorter than `widths`, and a missing entry means no rule: {true} with two
    // widths rules the first column alone.
    for (std::size_t i = 0; i < widths.size(); ++i)
        out.push_back({widths[i], i < borders.size() && borders[i], "L", "L", 0, 0});
    return out;
}

TEST(VantryPrintLayout, TheLargestSizeLeavingAGapIsTakenStepsOfTwoDown)
{
    struct Case {
        std::vector<long> widths;
        std::vector<bool> borders;
        int max, min;
        bool fits;
        int size, gap;
    };
    // The sizes tried go down by two from the largest, at 2 x size thousandths a unit, and a size
    // fits when dividing what is left of 9800 by the number of columns gives a gap above 0. For
    // 350 units in two columns, 14 leaves 0 and 12 leaves 9800 - 350 x 24 = 1400, a gap of 700.
    // For 817 units even 6 needs 9804, so nothing fits and the gap is 0.
    const std::vector<Case> cases{
        {{175, 175}, {}, 14, 6, true, 12, 700},             // 350 x 28 = 9800 leaves no gap at 14
        {{174, 175}, {true}, 14, 6, true, 12, 700},         // a rule's unit counts in the sum
        {{100, 100, 100}, {}, 14, 6, true, 14, 466},        // 1400 / 3 in whole thousandths
        {{400}, {}, 13, 6, true, 11, 1000},                 // 13 leaves none; 11, never 12
        {{816}, {}, 14, 6, true, 6, 8},                     // the smallest size still fits
        {{400, 417}, {}, 14, 6, false, 6, 0},               // nothing fits: the smaller size
        {{10}, {}, 4, 6, false, 4, 0},                      // the largest below the smallest
    };
    for (const Case &c : cases) {
        const std::vector<VantryPrintColumn> cols = printColumns(c.widths, c.borders);
        const VantryPrintLayout l = vantryPrintLayout(cols, c.max, c.min);
        // Names the widths and sizes in a failure's message, since the cases share the same
        // checks.
        SCOPED_TRACE(::testing::PrintToString(c.widths) + " " + std::to_string(c.max) + "/" + std::to_string(c.min));
        EXPECT_EQ(l.fits, c.fits);
        EXPECT_EQ(l.size, c.size);
        EXPECT_EQ(l.unit, 2 * c.size);
        EXPECT_EQ(l.gap, c.gap);
        // Fatal, because the loop below indexes the layout's columns by the widths given.
        ASSERT_EQ(l.columns.size(), c.widths.size());
        if (c.fits) {
            // The gap's division drops a remainder, so the shade may fall short of 9800: three
            // columns of 100 at size 14 give 8400 + 3 x 466 = 9798.
            EXPECT_EQ(l.shadeWidth, vantryPrintSum(cols) * l.unit + l.gap * long(cols.size()));
            // A column's own width leaves out its rule's unit, which is in the sum. In the second
            // case the columns take 4876 + 4900 = 9776, while the shade is 9800.
            for (std::size_t i = 0; i < cols.size(); ++i)
                EXPECT_EQ(l.columns[i].width, cols[i].width * l.unit + l.gap);
        }
    }
    EXPECT_TRUE(vantryPrintLayout({}, 14, 6).columns.empty()) << "no shown column, nothing laid out";
}

TEST(VantryPrintLayout, ColumnsAbutWithTheirJustificationIndentsAndRules)
{
    // The expected figures show the order of the fields: width, rule, title justification, value
    // justification, title indent, value indent. The first column's 2 and 3 become 56 and 84 at 28
    // a unit.
    const std::vector<VantryPrintColumn> cols{
        {100, true, "D", "D", 2, 3},
        {50, false, "C", "C", 1, 1},
        {60, true, "R", "X", 0, 4},
    };
    const VantryPrintLayout l = vantryPrintLayout(cols, 14, 6);
    ASSERT_TRUE(l.fits);
    ASSERT_EQ(l.size, 14);
    // The 212 is 100 + 50 + 60 plus one unit for each of the two rules asked for, although the
    // last of them is not drawn.
    ASSERT_EQ(l.gap, 1288);   // (9800 - 212 x 28) / 3
    struct Want {
        int x, width;
        ReportAlign value, title;
        int valueIndent, titleIndent;
        bool rule;
    };
    // Each x is the sum of the widths before it, so 6776 is 4088 + 2688. "D" gives a decimal value
    // but a right-justified title, and a letter such as "X" falls back to left.
    const std::vector<Want> want{
        {0, 4088, ReportAlign::Decimal, ReportAlign::Right, 84, 56, true},
        {4088, 2688, ReportAlign::Center, ReportAlign::Center, 28, 28, false},
        {6776, 2968, ReportAlign::Left, ReportAlign::Right, 112, 0, false},   // the last never has a rule
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        const VantryPrintPlace &p = l.columns[i];
        EXPECT_EQ(p.x, want[i].x) << i;
        EXPECT_EQ(p.width, want[i].width) << i;
        EXPECT_EQ(p.valueAlign, want[i].value) << i;
        EXPECT_EQ(p.titleAlign, want[i].title) << i;
        EXPECT_EQ(p.valueIndent, want[i].valueIndent) << i;
        EXPECT_EQ(p.titleIndent, want[i].titleIndent) << i;
        EXPECT_EQ(p.rule, want[i].rule) << i;
    }
    // The columns end at 6776 + 2968 = 9744; the two rule units, 56, bring the shade to the full
    // width.
    EXPECT_EQ(l.shadeWidth, 9800);
}

TEST(VantryPrintLayout, WhenNothingFitsTheColumnsShrinkToFillTheWidthExactly)
{
    // At size 6 these columns need more than 9800: 820 units x 12 is already 9840, before the
    // rule's unit.
    std::vector<VantryPrintColumn> cols = printColumns({400, 417, 3}, {true});
    cols[0].foffset = 2;
    const VantryPrintLayout l = vantryPrintLayout(cols, 14, 6);
    ASSERT_FALSE(l.fits);
    EXPECT_EQ(l.size, 6);
    ASSERT_EQ(l.columns.size(), 3u);
    // 400 x 9800 / 820 is 4780.5, cut to 4780. The rule's unit is not in the divisor here: 821
    // would give 4774.
    EXPECT_EQ(l.columns[0].width, 4780);   // 400 of 820 of the width
    EXPECT_EQ(l.columns[1].x, 4780);
    // Cutting each share to a whole number would give 4780 + 4983 + 35 = 9798, so the layout has
    // to make up the last two thousandths for the right edge to be exact.
    EXPECT_EQ(l.columns[2].x + l.columns[2].width, 9800);
    // 2 units x 9800 / 820 is 23.9, cut to 23, where the plain unit of 12 would have given 24.
    EXPECT_EQ(l.columns[0].valueIndent, 23);   // indents shrink alike
    EXPECT_EQ(l.shadeWidth, 9800);
}

TEST(VantryPrintLayout, ATextIsCutAtItsColumnsEdge)
{
    const ReportFixedMeasurer m;
    const ReportFont f{"Arial", 8, ReportFont::Normal, kReportNoColor};   // 56 a character
    // 200 / 56 is 3.6, so three whole characters stay. 336 is exactly 6 x 56, and a text as wide
    // as its column is kept whole.
    EXPECT_EQ(vantryCutToWidth(m, "abcdef", f, 200), "abc");
    EXPECT_EQ(vantryCutToWidth(m, "abcdef", f, 336), "abcdef");
    EXPECT_EQ(vantryCutToWidth(m, "abcdef", f, 0), "");
    EXPECT_EQ(vantryFontDisplay("Arial   ", 8), "Arial 8 Point");
    EXPECT_EQ(vantryRecordsText(15), "15 Records");
}

// --- pages of a queue list

const PageText *textOf(const Page &p, int feq)
{
    // Gives the first match in the page's order, so for a value's number it is the first row on
    // that page; nullptr when the page has no such text.
    for (const PageText *t : p.texts())
        if (t->feq == feq)
            return t;
    return nullptr;
}

std::vector<std::string> textsOf(const PageModel &m, int feq)
{
    // Collects across the pages in order, so values read as one column and footers as one entry a
    // page. An empty result is how the tests see that a text was not printed.
    std::vector<std::string> out;
    for (const Page &p : m.pages)
        for (const PageText *t : p.texts())
            if (t->feq == feq)
                out.push_back(t->text);
    return out;
}

// A queue list and its binding without a browse. A test adjusts the column definitions or the
// design and adds rows, then calls bind(), then sets print options on `p.v` and prints; what
// reaches the printer lands in `printed`. A problem the script reports through its callback fails
// the test at once.
struct PrintQueue : ::testing::Test, CaughtPrints {
    std::string folder;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    PeopleList p;

    void SetUp() override
    {
        // mkdtemp writes the name it makes into this array, so it has to be writable and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vantry_printXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder = tmpl;
        installDialogPresenter(script);
        // `defs` counts from 0 while the printed texts count from 1: defs[1] is the column at
        // kVantryValueBase + 2.
        p.defs[1].totals = 1;   // codes: text totalled
        p.defs[2].totals = 1;   // ages
    }
    void TearDown() override
    {
        // The presenter is removed before its problems are checked, so a failed check here does
        // not leave it installed for the next test.
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
        std::filesystem::remove_all(folder);
    }
    // People N01 .. Nn, ages 1 .. n.
    void people(int n)
    {
        for (int i = 1; i <= n; ++i) {
            // One leading zero keeps names up to N99 the same length; the expected lists in the
            // tests build them the same way.
            const std::string name = (i < 10 ? "N0" : "N") + std::to_string(i);
            p.add(name.c_str(), "", i, "Cork");
        }
    }
    void bind() { p.bind(folder + "/people.INI"); }
    ListModel &list() { return *p.w->list(p.list()); }
};

TEST_F(PrintQueue, APageIsTheRowsShownFromTheScrollPosition)
{
    people(60);
    bind();
    // Fifteen visible rows fix how many a "Page" can hold.
    list().setVisibleRows(15);
    struct Case {
        int top;
        int first, last;
    };
    // Scrolled to 51, just ten rows remain, so the page is short and reads "10 Records"; it is not
    // filled up from the rows above.
    for (const Case c : {Case{41, 41, 55}, Case{51, 51, 60}, Case{1, 1, 15}}) {
        // Emptied each round so that the size check and printed[0] concern this print alone.
        printed.clear();
        list().scrollTo(c.top);
        p.v.PrintBrowse("Page");
        ASSERT_EQ(printed.size(), 1u) << c.top;
        ASSERT_EQ(printed[0].count(), 1);
        std::vector<std::string> want;
        for (int i = c.first; i <= c.last; ++i)
            want.push_back((i < 10 ? "N0" : "N") + std::to_string(i));
        EXPECT_EQ(textsOf(printed[0], kVantryValueBase + 1), want);
        // The footer counts the rows on the page, not the row number reached: from 41 to 55 it
        // reads 15.
        const PageText *count = textOf(printed[0].pages[0], vantry_report::RecsDisplay);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text, std::to_string(c.last - c.first + 1) + " Records");
        EXPECT_TRUE(textsOf(printed[0], kVantryTotalBase + 3).empty()) << "a page prints no totals";
    }
    // These check the last case's print, which is still in `printed`.
    EXPECT_TRUE(printed[0].landscape);
    EXPECT_EQ(printed[0].width, 11000) << "Letter across";

    printed.clear();
    // 9 is the Windows paper code for A4. Its long side, 297 mm, is 11693 thousandths of an inch,
    // and Letter's is 11000.
    p.v.PaperType = 9;
    p.v.PrintBrowse("Page");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].paperCode, 9);
    EXPECT_EQ(printed[0].width, 11693) << "A4 across";
}

TEST_F(PrintQueue, AllRowsPrintWithExactTotalsAndEmptyOrderAndFilter)
{
    // Only 0.1 and 0.2 add to the codes' total: "x" and "1e3" both count 0, so an exponent is not
    // read as a number. Binary fractions would show 0.30000000000000004 in place of 0.3.
    for (const char *code : {"0.1", "0.2", "x", "1e3"})
        p.add("Kate", code, 7, "Cork");
    bind();
    p.v.PrintBrowse("View");
    ASSERT_EQ(printed.size(), 1u);
    const PageModel &m = printed[0];
    EXPECT_EQ(textsOf(m, kVantryValueBase + 2), (std::vector<std::string>{"0.1", "0.2", "x", "1e3"}));
    EXPECT_EQ(textsOf(m, kVantryTotalBase + 2), std::vector<std::string>{"0.3"})
        << "summed as decimals; a text that is not a number counts 0";
    EXPECT_EQ(textsOf(m, kVantryTotalBase + 3), std::vector<std::string>{"28"})
        << "as the picture writes it, without the blanks it pads with";
    EXPECT_TRUE(textsOf(m, kVantryTotalBase + 1).empty()) << "a column not totalled has no total";
    // One entry means the four rows fit on a single page, since each page has its own footer.
    EXPECT_EQ(textsOf(m, vantry_report::RecsDisplay), std::vector<std::string>{"4 Records"});
    EXPECT_TRUE(textsOf(m, vantry_report::Order).empty());
    EXPECT_TRUE(textsOf(m, vantry_report::Filter).empty());
    EXPECT_EQ(textsOf(m, vantry_report::ReportString), std::vector<std::string>{"People"});
}

TEST_F(PrintQueue, ATotalWiderThanItsColumnKeepsEveryDigit)
{
    // The ages in money's picture, the codes without a total; a large font
    // leaves the ages' column narrower than their total.
    p.defs[1].totals = 0;
    // The age column is narrow at 30 units while its picture writes 2,700.00, which makes the
    // total wider than the values above it.
    p.design = "80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n-12.2@#3#";
    for (int age : {900, 900, 900})
        p.add("Katherine Fitzgerald", "K", age, "Cork");
    bind();
    // With both limits at 40, no smaller size can be tried that would let the total fit.
    p.v.MaxFontSize = p.v.MinFontSize = 40;
    p.v.PrintBrowse("View");
    ASSERT_EQ(printed.size(), 1u);
    // The total is looked for on the last page, and `value` is the first age on that same page.
    const Page &page = printed[0].pages.back();
    const PageText *value = textOf(page, kVantryValueBase + 3);
    const PageText *total = textOf(page, kVantryTotalBase + 3);
    ASSERT_NE(value, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(value->text, "900.00");
    EXPECT_EQ(total->text, "2,700.00") << "whole, its pence kept";
    EXPECT_GT(ReportFixedMeasurer().width(total->text, total->font), value->box.width) << "wider than the column";
    // With the right edges equal, the extra width runs out to the left, over the neighbouring
    // column; that one has its total switched off above.
    EXPECT_EQ(total->box.right(), value->box.right()) << "it ends where the column's values end";
}

TEST_F(PrintQueue, EachFooterCountsTheRowsUpToItsPage)
{
    people(60);
    bind();
    p.v.PrintBrowse("View");
    ASSERT_EQ(printed.size(), 1u);
    const PageModel &m = printed[0];
    // Without a page break, a footer that counts up to its page could not be told from one that
    // counts the whole list.
    ASSERT_GT(m.count(), 1);
    // Kept across the pages and not reset, because each footer shows the running count.
    long rows = 0;
    for (const Page &page : m.pages) {
        // The comparison adds 1 for each value of the first column, which is one for each printed
        // row.
        for (const PageText *t : page.texts())
            rows += t->feq == kVantryValueBase + 1;
        const PageText *count = textOf(page, vantry_report::RecsDisplay);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text, std::to_string(rows) + " Records");
    }
    // Together with the footers, this shows that no row is lost or repeated at a page break.
    EXPECT_EQ(rows, 60);
}

TEST_F(PrintQueue, TheColumnsPrintWhereTheirWidthsAndJustificationPutThem)
{
    p.design = "80L(1)M|~Name~L(1)@s20@#1#40C(2)|M~Code~C(2)@s10@#2#30D(1)M|~Age~D(1)@n3@#3#";
    people(3);
    bind();
    p.v.PrintBrowse("View");
    ASSERT_EQ(printed.size(), 1u);
    const Page &page = printed[0].pages[0];
    std::vector<const PageText *> titles;
    for (int n = 1; n <= 3; ++n) {
        // The asserted titles let the checks below use the pointers without testing them again;
        // index 0 is column 1.
        titles.push_back(textOf(page, kVantryTitleBase + n));
        ASSERT_NE(titles.back(), nullptr) << n;
    }
    EXPECT_EQ(titles[0]->text, "Name");
    EXPECT_EQ(titles[0]->box.x, 600) << "the first column at the body's left edge";
    EXPECT_EQ(titles[0]->box.y, 600 + kVantryTitleY);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(titles[std::size_t(i)]->box.x, titles[std::size_t(i) - 1]->box.right()) << "columns abut";
    EXPECT_EQ(titles[1]->align, ReportAlign::Center);
    EXPECT_EQ(titles[2]->align, ReportAlign::Right) << "a decimal column's title is right-justified";
    EXPECT_EQ(textOf(page, kVantryValueBase + 3)->align, ReportAlign::Decimal);
    EXPECT_EQ(textOf(page, kVantryTotalBase + 3)->align, ReportAlign::Decimal);

    // Every column's printed width is its MAXWIDTH in units of twice the
    // size plus one gap; the rules lie between columns, never after the last.
    const std::string font = textOf(page, vantry_report::FontDisplay)->text;
    // rfind from position 0 is a test for a prefix. The prefix is 14 characters long, so the
    // number starts at 14, and stoi stops at the blank before "Point".
    EXPECT_EQ(font.rfind("MS Sans Serif ", 0), 0u) << font;
    const int size = std::stoi(font.substr(14));
    EXPECT_EQ(size, 14);
    const int unit = 2 * size;
    // The gap is worked back from the first column, then has to explain the other widths in the
    // loop below as well.
    const int gap = titles[0]->box.width - gq(*p.v.SQ, 1).MAXWIDTH * unit;
    EXPECT_GT(gap, 0);
    long sum = 0;
    // `gq` counts columns from 1 and `titles` from 0, hence k - 1.
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(titles[k - 1]->box.width, gq(*p.v.SQ, k).MAXWIDTH * unit + gap) << k;
        // A bordered column adds one more unit to the sum, though not to its own width, as in the
        // layout's figures.
        sum += gq(*p.v.SQ, k).MAXWIDTH + (gq(*p.v.SQ, k).BORDER == 1);
    }
    std::vector<int> rules;
    for (const PageItem &item : page.items)
        if (const auto *line = std::get_if<PageLine>(&item)) {
            // The rules are collected in the order they are drawn, which has to be the columns'
            // order from left to right for the comparison below.
            rules.push_back(line->x1);
            EXPECT_EQ(line->width, 2);
            EXPECT_EQ(line->y2 - line->y1, kVantryRuleHeight);
        }
    std::vector<int> between;
    // Stops before the third column, so a border on the last one expects no line.
    for (std::size_t k = 1; k < 3; ++k)
        if (gq(*p.v.SQ, k).BORDER == 1)
            between.push_back(titles[k - 1]->box.right());
    EXPECT_EQ(rules, between);
    for (const PageItem &item : page.items)
        if (const auto *shade = std::get_if<PageBox>(&item)) {
            // The shade spans the columns, the rules' units and one gap for each of the three
            // columns.
            EXPECT_EQ(shade->box.width, sum * unit + gap * 3);
        }
}

TEST_F(PrintQueue, WithNoFittingSizeTheColumnsFillTheWidthAndTextsAreCut)
{
    p.add("Bartholomew Fitzgera", "LONGCODE12", 123, "Cork");
    bind();
    // Equal limits leave one size to try, and 50 is too large for these columns, which forces the
    // shrinking path.
    p.v.MaxFontSize = 50;
    p.v.MinFontSize = 50;
    p.v.PrintBrowse("View");
    ASSERT_EQ(printed.size(), 1u);
    const Page &page = printed[0].pages[0];
    EXPECT_EQ(textOf(page, vantry_report::FontDisplay)->text, "MS Sans Serif 50 Point");
    // The last column still ends at the body's right edge: the left edge at 600 plus the print
    // width.
    EXPECT_EQ(textOf(page, kVantryTitleBase + 3)->box.right(), 600 + kVantryPrintWidth);
    const ReportFixedMeasurer m;
    const std::vector<std::string> full{"Bartholomew Fitzgera", "LONGCODE12", "123"};
    bool cut = false;
    for (int n = 1; n <= 3; ++n) {
        const PageText *t = textOf(page, kVantryValueBase + n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_LE(m.width(t->text, t->font), t->box.width) << t->text;
        // A printed text must be the start of the full one, so cutting may drop characters from
        // the end but not change those that stay.
        EXPECT_EQ(full[std::size_t(n - 1)].rfind(t->text, 0), 0u) << t->text;
        // At least one text must really be shorter; otherwise the checks above would also pass
        // with no cutting.
        cut = cut || t->text != full[std::size_t(n - 1)];
    }
    EXPECT_TRUE(cut) << "at 50 points the name does not fit its column";
}

TEST_F(PrintQueue, APreviewedPrintGoesToMyPreviewerOnly)
{
    people(5);
    bind();
    // AllPreview governs "View", as PagePreview governs "Page" below.
    p.v.AllPreview = 1;
    p.v.PrintBrowse("View");
    EXPECT_TRUE(printed.empty()) << "the family's own MyPreviewer prints nothing";

    std::vector<PageModel> previewed;
    // Captures a local by reference, so it must not be called after this test's body ends. It
    // returns false, and nothing goes on to the printer.
    p.v.previewer = [&](const PageModel &m) {
        previewed.push_back(m);
        return false;
    };
    p.v.PrintBrowse("View");
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(textsOf(previewed[0], vantry_report::RecsDisplay), std::vector<std::string>{"5 Records"});
    EXPECT_TRUE(printed.empty());

    // AllPreview is still 1 here: each flag acts on its own kind of print.
    p.v.PagePreview = 0;
    p.v.PrintBrowse("Page");
    EXPECT_EQ(printed.size(), 1u) << "a page without its preview goes to the printer";
    EXPECT_EQ(previewed.size(), 1u);
    p.v.PrintBrowse("Other");
    EXPECT_EQ(printed.size(), 1u) << "any other argument prints nothing";
}

TEST_F(PrintQueue, AListShowingNoColumnPrintsNothing)
{
    // Rows are present, so the empty output can come only from the hidden columns.
    people(3);
    for (VantryColumnDef &d : p.defs)
        d.displayed = 0;
    bind();
    // With every column hidden the binding's column queue is empty, the state in which both kinds
    // of print give up.
    ASSERT_EQ(p.v.SQ->records(), 0u);
    for (const char *what : {"View", "Page"})
        p.v.PrintBrowse(what);
    EXPECT_TRUE(printed.empty());
}

// --- a browse-bound list

// Depot A's people over 10 of 60 (odd ages), each print's pages caught.
struct PrintBound : PeopleToolsFixture, CaughtPrints {
    void SetUp() override
    {
        PeopleToolsFixture::SetUp();
        // Set before open(), as each test calls that after SetUp.
        ownFilter = "PER:AGE > 10";
        for (int i = 1; i <= 60; ++i)
            addPerson(i % 2 ? "A" : "B", ("P" + std::to_string(100 + i)).c_str(), i);
    }
};

TEST_F(PrintBound, AllRowsInTheListsOrderRangeAndFilterAndTheListAsItWas)
{
    open();
    drv->selectRow(list(), "?Browse:1", 3);
    // `l` is used again after both presses, to check that the list still holds its rows.
    ListModel *l = list().list(list().feq("?Browse:1"));
    // Taken before printing, because `person` is compared with it afterwards to see that the print
    // put the record back.
    const std::string highlighted(trimBoth(l->cell(3, 1)));
    drv->press(list(), "?PrintAll");
    ASSERT_EQ(printed.size(), 1u);
    std::vector<std::string> want;
    // (59 - 11) / 2 + 1 = 25 names, the count the last footer has to show.
    for (int age = 11; age <= 59; age += 2)
        want.push_back("P" + std::to_string(100 + age));
    EXPECT_EQ(textsOf(printed[0], kVantryValueBase + 1), want);
    // back() is the last page's footer, which has the running count for the whole print.
    EXPECT_EQ(textsOf(printed[0], vantry_report::RecsDisplay).back(), "25 Records");
    // at(0) throws when no filter text was printed, so its absence fails the test cleanly.
    EXPECT_NE(textsOf(printed[0], vantry_report::Filter).at(0).find("PER:AGE > 10"), std::string::npos);
    EXPECT_EQ(trimBoth(person.NAME.str()), highlighted) << "the highlighted row's record is back";
    // The print reads 25 rows, yet the list keeps the 20 it had loaded.
    EXPECT_EQ(l->rows(), 20);
    EXPECT_FALSE(drv->isOpen("Progress..."));

    printed.clear();
    drv->press(list(), "?PrintPage");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(textsOf(printed[0], vantry_report::RecsDisplay).back(), "20 Records") << "the rows the list holds";
    close();
}

TEST_F(PrintBound, AFailedReadPrintsNothing)
{
    // Set before open() so that the browse starts with it.
    failAfter = 7;
    open();
    // Registered before the press, since the message comes up while the press is being handled.
    script->expectMessage("The list could not be read to its end, so it was not printed.", button::Ok, "Vantry");
    drv->press(list(), "?PrintAll");
    EXPECT_TRUE(printed.empty());
    // The progress window must be closed on the failing path too, not just after a complete print.
    EXPECT_FALSE(drv->isOpen("Progress..."));
    close();
}

} // namespace
} // namespace tevo::testing
