// The report engine's rules on small reports: empty runs, run-time changes,
// page breaks asked for and forced, totals per page and from raw values,
// wrapping and alignment, and the errors a procedure gets for a wrong name.
#include <gtest/gtest.h>

#include "runtime/reports/engine.h"
#include "runtime/values/use_names.h"

namespace tevo {
namespace {

// A body of 1000 from y 1000, a footer with the page number and a page
// total, one detail band of 300 with a bound amount.
struct Small {
    Small()
    {
        ReportControl amt;
        amt.feq = 10;
        amt.at = {0, 0, 1000, 150};
        amt.use = "Amount";
        amt.picture = "@n5";
        amt.align = ReportAlign::Right;
        ReportControl page;
        page.feq = 20;
        page.at = {0, 0, 0, 0};
        page.special = ReportSpecial::PageNumber;
        ReportControl pageTotal;
        pageTotal.feq = 21;
        pageTotal.at = {500, 0, 0, 0};
        pageTotal.use = "Amount";
        pageTotal.picture = "@n8.1";
        pageTotal.total = TotalKind::Sum;
        pageTotal.reset = TotalReset::Page;
        def.name = "Small";
        def.body = {0, 1000, 2000, 1000};
        def.bands = {
            {"?FOOT", BandKind::PageFooter, {0, 2100, 2000, 200}, "", false, false, false, {},
             {page, pageTotal}},
            {"?DETAIL", BandKind::Detail, {0, 0, 2000, 300}, "", false, false, false, {}, {amt}},
        };
    }
    ReportDef def;
    ReportFixedMeasurer m;
};

std::vector<std::string> textsWithFeq(const Page &page, int feq)
{
    std::vector<std::string> out;
    for (const PageText *t : page.texts())
        if (t->feq == feq)
            out.push_back(t->text);
    return out;
}

TEST(ReportEngine, NoDetailPrintedGivesNoPage)
{
    Small s;
    Report r(s.def, s.m);
    r.bindValue("Amount", 1);
    r.endPage();
    const PageModel model = r.close();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(r.detailsPrinted(), 0);
}

TEST(ReportEngine, PagesBreakWhenTheBodyIsFullAndTotalsResetPerPage)
{
    Small s;
    Report r(s.def, s.m);
    Decimal amount;
    r.bind("Amount", [&] { return Value(amount); });
    // 0.4 each: every row shows 0 through @n5, the page total adds 0.4s.
    for (int i = 0; i < 7; ++i) {
        amount = Decimal::fromScaled(4, 1);
        r.print("?DETAIL");
    }
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 3);   // 3 + 3 + 1 rows of 300 in a body of 1000
    EXPECT_EQ(textsWithFeq(model.pages[0], 10), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(textsWithFeq(model.pages[0], 21), (std::vector<std::string>{"1.2"}));
    EXPECT_EQ(textsWithFeq(model.pages[1], 21), (std::vector<std::string>{"1.2"}));
    EXPECT_EQ(textsWithFeq(model.pages[2], 21), (std::vector<std::string>{"0.4"}));
    EXPECT_EQ(textsWithFeq(model.pages[2], 20), (std::vector<std::string>{"3"}));
}

TEST(ReportEngine, EndedPagesLeaveNoBlankPage)
{
    Small s;
    Report r(s.def, s.m);
    r.bindValue("Amount", 5);
    r.print("?DETAIL");
    r.endPage();
    r.endPage();
    r.print("?DETAIL");
    r.endPage();
    EXPECT_EQ(r.close().count(), 2);
}

TEST(ReportEngine, PageAfterAndPageBeforeSetAtRunTime)
{
    Small s;
    Report r(s.def, s.m);
    r.bindValue("Amount", 5);
    ASSERT_TRUE(r.setPageBefore("?DETAIL", true));
    r.print("?DETAIL");   // first band: no blank page before it
    r.print("?DETAIL");
    ASSERT_TRUE(r.setPageBefore("?DETAIL", false));
    ASSERT_TRUE(r.setPageAfter("?DETAIL", true));
    r.print("?DETAIL");   // still on page 2, which it ends
    r.print("?DETAIL");
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(textsWithFeq(model.pages[1], 10).size(), 2u);
}

TEST(ReportEngine, BandsTallerThanTheBodyRunOnOverPagesLosingNothing)
{
    Small s;
    ReportControl memo;
    memo.feq = 30;
    memo.at = {0, 0, 2000, 136};
    memo.use = "Memo";
    memo.multiLine = true;
    memo.resize = true;
    s.def.bands.push_back({"?MEMO", BandKind::Detail, {0, 0, 2000, 136}, "", false, false, false, {}, {memo}});
    Report r(s.def, s.m);
    r.bindValue("Amount", 5);
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "line " + std::to_string(i) + "\n";
    r.bindValue("Memo", text);
    r.print("?DETAIL");
    r.print("?MEMO");     // 20 lines of 136: 7 to a body of 1000
    r.print("?DETAIL");
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 4);
    int expected = 1;
    for (const Page &page : model.pages) {
        int y = 1000;
        for (const PageText *t : page.texts()) {
            if (t->feq != 30)
                continue;
            EXPECT_EQ(t->text, "line " + std::to_string(expected++));
            EXPECT_GE(t->box.y, y);
            EXPECT_LE(t->box.bottom(), 2000);
            y = t->box.bottom();
        }
    }
    EXPECT_EQ(expected, 21);
    // 5 lines fit under the first row, 7 on each next page, the last line
    // and the second row on page 4.
    EXPECT_EQ(textsWithFeq(model.pages[0], 30).size(), 5u);
    EXPECT_EQ(textsWithFeq(model.pages[1], 30).size(), 7u);
    EXPECT_EQ(textsWithFeq(model.pages[3], 30).size(), 1u);
    const auto rows = textsWithFeq(model.pages[3], 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(textsWithFeq(model.pages[3], 20), (std::vector<std::string>{"4"}));
}

// A box framing a growing text (a note of 500: the box from 100 to 400, the
// text from 150, a closing line at 450) grows with the text; a note too
// tall for the body frames on each page the part of the box that lies
// there, every line inside its page's frame and the body, and closes the
// box on the page the box ends on.
TEST(ReportEngine, ABoxAroundAGrowingTextGrowsWithItOverPages)
{
    struct Case {
        int lines;
        int pages;
        int boxHeight;   // on the first page
    };
    const Case cases[] = {{1, 1, 300}, {3, 1, 300 + 2 * 136}, {20, 4, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.lines) + " lines");
        Small s;
        ReportControl box;
        box.kind = ReportControlKind::Box;
        box.at = {0, 100, 2000, 300};
        ReportControl memo;
        memo.feq = 30;
        memo.at = {50, 150, 1900, 136};
        memo.use = "Memo";
        memo.multiLine = true;
        memo.resize = true;
        ReportControl end;
        end.kind = ReportControlKind::Line;
        end.at = {0, 450, 2000, 0};
        s.def.bands.push_back({"?NOTE", BandKind::Detail, {0, 0, 2000, 500}, "", false, false, false, {},
                               {box, memo, end}});
        Report r(s.def, s.m);
        std::string text;
        for (int i = 1; i <= k.lines; ++i)
            text += "line " + std::to_string(i) + "\n";
        r.bindValue("Memo", text);
        r.bindValue("Amount", 1);
        r.print("?NOTE");
        const PageModel model = r.close();
        ASSERT_EQ(model.count(), k.pages);
        int lines = 0, boxTop = -1, boxBottom = -1;
        for (const Page &page : model.pages) {
            std::vector<ReportRect> frames;
            for (const PageItem &item : page.items)
                if (const auto *b = std::get_if<PageBox>(&item))
                    frames.push_back(b->box);
            ASSERT_EQ(frames.size(), 1u) << "one frame a page";
            const ReportRect f = frames[0];
            EXPECT_GE(f.y, 1000);
            EXPECT_LE(f.bottom(), 2000);
            if (boxTop < 0)
                boxTop = f.y;
            else
                EXPECT_EQ(f.y, 1000) << "a continued frame starts at the top of the body";
            boxBottom = f.bottom();
            for (const PageText *t : page.texts()) {
                if (t->feq != 30)
                    continue;
                ++lines;
                EXPECT_GE(t->box.y, f.y);
                EXPECT_LE(t->box.bottom(), f.bottom());
            }
        }
        EXPECT_EQ(lines, k.lines);
        EXPECT_EQ(boxTop, 1100);
        if (k.boxHeight > 0) {
            EXPECT_EQ(boxBottom - boxTop, k.boxHeight);
        }
        // The closing line stays below the grown box.
        const PageLine *line = nullptr;
        for (const PageItem &item : model.pages.back().items)
            if (const auto *l = std::get_if<PageLine>(&item))
                line = l;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->y1, boxBottom + 50);
    }
}

TEST(ReportEngine, RunTimeChangesOfControlsAndBands)
{
    Small s;
    Report r(s.def, s.m);
    r.bindValue("Amount", 42);
    ASSERT_TRUE(r.createText("?DETAIL", 30, {1200, 0, 600, 150}, ReportAlign::Center));
    EXPECT_FALSE(r.createText("?DETAIL", 30, {0, 0, 1, 1}));   // number in use
    EXPECT_FALSE(r.createText("?NONE", 31, {0, 0, 1, 1}));
    ASSERT_TRUE(r.setText(30, "first"));
    r.print("?DETAIL");
    ASSERT_TRUE(r.setText(30, "second"));
    ASSERT_TRUE(r.setPosition(10, {100, 50, 400, 150}));
    ASSERT_TRUE(r.setAlign(10, ReportAlign::Left, 20));
    ASSERT_TRUE(r.setFont(10, {"Courier New", 10, ReportFont::Bold, kReportNoColor}));
    r.print("?DETAIL");
    ASSERT_TRUE(r.setHidden(10, true));
    ASSERT_TRUE(r.createLine("?DETAIL", 40, {0, 290, 2000, 0}, 5));
    r.print("?DETAIL");
    EXPECT_FALSE(r.setText(99, "x"));
    EXPECT_FALSE(r.setBandHidden("?NONE", true));
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 1);
    const Page &page = model.pages[0];

    const auto texts = page.texts();
    ASSERT_EQ(texts.size(), 2u + 2u + 1u + 2u);   // 2 rows of 2, 1 row of 1, footer 2
    EXPECT_EQ(texts[0]->text, "42");
    EXPECT_EQ(texts[0]->x, 1000 - 2 * 56);        // right-aligned in 0..1000
    EXPECT_EQ(texts[1]->text, "first");
    EXPECT_EQ(texts[1]->x, 1200 + (600 - 5 * 56) / 2);
    EXPECT_EQ(texts[2]->x, 120);                  // moved, left-aligned, indented
    EXPECT_EQ(texts[2]->box.y, 1350);
    EXPECT_EQ(texts[2]->font.face, "Courier New");
    EXPECT_EQ(texts[2]->font.size, 10);
    EXPECT_EQ(texts[3]->text, "second");
    EXPECT_EQ(texts[4]->text, "second");          // the hidden amount is gone
    EXPECT_EQ(texts[4]->box.y, 1600);
    const PageLine *line = nullptr;
    for (const PageItem &item : page.items)
        if (const auto *l = std::get_if<PageLine>(&item))
            line = l;
    ASSERT_TRUE(line);
    EXPECT_EQ(line->y1, 1890);
    EXPECT_EQ(line->width, 5);
}

TEST(ReportEngine, OuterGroupOnAConstantEnclosesTheWholeReport)
{
    ReportControl n;
    n.use = "N";
    n.at = {0, 0, 500, 100};
    ReportControl head, foot;
    head.text = "Begin";
    head.at = {0, 0, 500, 100};
    foot.use = "N";
    foot.total = TotalKind::Sum;
    foot.reset = TotalReset::Never;
    foot.at = {0, 0, 500, 100};
    ReportDef def;
    def.body = {0, 0, 8000, 10000};
    def.groups = {{"all", "Zero", ""}};
    def.bands = {
        {"?HEAD", BandKind::GroupHeader, {0, 0, 0, 100}, "all", false, false, false, {}, {head}},
        {"?DETAIL", BandKind::Detail, {0, 0, 0, 100}, "all", false, false, false, {}, {n}},
        {"?FOOT", BandKind::GroupFooter, {0, 0, 0, 100}, "all", false, false, false, {}, {foot}},
    };
    ReportFixedMeasurer m;
    Report r(def, m);
    int value = 0;
    r.bindValue("Zero", 0);
    r.bind("N", [&] { return Value(value); });
    for (value = 1; value <= 4; ++value)
        r.print("?DETAIL");
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 1);
    std::vector<std::string> got;
    for (const PageText *t : model.pages[0].texts())
        got.push_back(t->text);
    EXPECT_EQ(got, (std::vector<std::string>{"Begin", "1", "2", "3", "4", "10"}));
}

TEST(ReportEngine, WrongNamesAreReportedToTheProcedure)
{
    Small s;
    {
        Report r(s.def, s.m);
        EXPECT_THROW(r.print("?DETAIL"), ReportError);   // "Amount" is not bound
    }
    {
        Report r(s.def, s.m);
        r.bindValue("Amount", 1);
        EXPECT_THROW(r.print("?MISSING"), ReportError);
        EXPECT_THROW(r.print("?FOOT"), ReportError);     // not a detail band
        r.print("?DETAIL");
        r.close();
        EXPECT_THROW(r.print("?DETAIL"), ReportError);
    }
}

// A name the procedure leaves unbound is the process's USE name, as in a
// window; the procedure's own binding wins, and a name nobody knows is
// still refused.
TEST(ReportEngine, UnboundNamesAreTheProcessUseNames)
{
    Small s;
    std::int32_t held = 42;
    FieldDesc desc;
    desc.label = "Amount";
    desc.type = FieldType::Long;
    desc.size = 4;
    const int id = addUseResolver([&](std::string_view name) {
        return name == "Amount" ? FieldRef{&desc, &held} : FieldRef{};
    });
    {
        Report r(s.def, s.m);
        r.print("?DETAIL");
        held = 7;   // read when printed, not when resolved
        r.print("?DETAIL");
        PageModel model = r.close();
        EXPECT_EQ(textsWithFeq(model.pages[0], 10), (std::vector<std::string>{"42", "7"}));
    }
    {
        Report r(s.def, s.m);
        r.bindValue("Amount", 5);
        r.print("?DETAIL");
        EXPECT_EQ(textsWithFeq(r.close().pages[0], 10), (std::vector<std::string>{"5"}));
    }
    removeUseResolver(id);
    Report r(s.def, s.m);
    EXPECT_THROW(r.print("?DETAIL"), ReportError);
}

TEST(ReportText, WrapBreaksAtBlanksAndInsideWordsOnlyWhenNeeded)
{
    ReportFixedMeasurer m;
    const ReportFont f{"Arial", 10, ReportFont::Normal, kReportNoColor};   // 70 a character
    struct Case {
        const char *text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 700, {}},
        {"short", 700, {"short"}},
        {"one two three", 490, {"one two", "three"}},
        {"abcdefghijkl", 350, {"abcde", "fghij", "kl"}},
        {"first\r\nsecond\nthird  ", 0, {"first", "second", "third"}},
        {"last line ends\r\n\n", 0, {"last line ends"}},
        {"para one\n\npara two", 700, {"para one", "", "para two"}},
        {"trailing     blanks   go", 560, {"trailing", "blanks", "go"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrapText(m, c.text, f, c.width), c.lines) << c.text;
}

TEST(ReportText, AlignmentPlacesTextInItsBox)
{
    ReportFixedMeasurer m;
    const ReportFont f{"Arial", 10, ReportFont::Normal, kReportNoColor};
    const ReportRect box{1000, 0, 1400, 200};
    struct Case {
        const char *text;
        ReportAlign align;
        int indent, x;
    } cases[] = {
        {"1.50", ReportAlign::Left, 30, 1030},
        {"1.50", ReportAlign::Right, 0, 2400 - 280},
        {"1.50", ReportAlign::Center, 0, 1000 + (1400 - 280) / 2},
        {"1.50", ReportAlign::Decimal, 300, 2100 - 70},
        {"-7", ReportAlign::Decimal, 100, 2300 - 140},
        {"12-", ReportAlign::Decimal, 100, 2300 - 140},
        // An indent narrower than the decimals: they end at the right edge
        // instead of printing past it.
        {"1.50", ReportAlign::Decimal, 100, 2400 - 4 * 70},
        {"1,234.50", ReportAlign::Decimal, 0, 2400 - 8 * 70},
    };
    for (const Case &c : cases)
        EXPECT_EQ(alignedX(m, c.text, f, box, c.align, c.indent), c.x) << c.text;
}

TEST(ReportText, PrintStampAndPaperCodes)
{
    EXPECT_EQ(printedAtText(DATE(12, 31, 2024), TIME(17, 5)), "Printed at 17:05 on 12/31/2024");
    EXPECT_EQ(printedAtText(0, 0), "Printed at  on ");
    PaperSize p;
    ASSERT_TRUE(paperFromCode(9, p));
    EXPECT_EQ(p.width, 8268);
    EXPECT_FALSE(paperFromCode(4711, p));
    EXPECT_EQ(p.code, 9);   // unchanged by a code it does not know
}

} // namespace
} // namespace tevo
