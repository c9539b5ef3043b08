// Two report shapes besides the grouped list: a cheque (one band per page
// at absolute positions, no header or footer) and a landscape list whose
// columns are created at run time, with a record count in its footer.
#include <gtest/gtest.h>

#include "runtime/reports/engine.h"
#include "runtime/values/strfuncs.h"

namespace tevo {
namespace {

// Collects the page's texts that carry this feq, in the order page.texts() gives them. The result
// holds plain pointers, not copies, so the page must outlive it. A control that printed blank
// yields an empty vector, which the zero balance check below relies on.
std::vector<const PageText *> withFeq(const Page &page, int feq)
{
    std::vector<const PageText *> out;
    for (const PageText *t : page.texts())
        if (t->feq == feq)
            out.push_back(t);
    return out;
}

// The cheque: stubs above and below, the cheque between, all Arial 10.
ReportDef chequeDef()
{
    struct Field {
        int feq, x, y, width;
        const char *use, *picture;
        ReportAlign align;
    };
    // An empty use marks a fixed label; the other rows name a value that the test binds. The lower
    // stub repeats the upper one 7000 further down: feq 1 to 4 at y 677 come back as 14 to 17 at y
    // 7677.
    static const Field fields[] = {
        {1, 406, 677, 0, "", "", ReportAlign::Left},
        {2, 1385, 677, 700, "TRN:INVOICENUMBER", "@n_8b", ReportAlign::Right},
        {3, 6500, 677, 0, "", "", ReportAlign::Left},
        {4, 7500, 677, 0, "StartCheckNo", "@n06", ReportAlign::Left},
        {5, 7250, 917, 0, "CheckDate", "@d2", ReportAlign::Left},
        {6, 396, 1010, 0, "TRN:DESCRIPTION", "@s30", ReportAlign::Left},
        {7, 5650, 1375, 0, "", "", ReportAlign::Left},
        {8, 6750, 1375, 1100, "TRN:BALANCE", "@n-15.2b", ReportAlign::Right},
        {9, 5740, 5063, 0, "CheckDate", "@d2", ReportAlign::Left},
        {10, 6865, 5063, 1100, "TRN:BALANCE", "@n-15.2b", ReportAlign::Right},
        {11, 719, 5271, 6594, "CheckWordAmount", "@s90", ReportAlign::Left},
        {12, 719, 5719, 0, "CUS:NAME", "@s30", ReportAlign::Left},
        {13, 719, 5896, 0, "CUS:ADDRESS1", "@s30", ReportAlign::Left},
        {14, 406, 7677, 0, "", "", ReportAlign::Left},
        {15, 1385, 7677, 700, "TRN:INVOICENUMBER", "@n_8b", ReportAlign::Right},
        {16, 6500, 7677, 0, "", "", ReportAlign::Left},
        {17, 7500, 7677, 0, "StartCheckNo", "@n06", ReportAlign::Left},
        {18, 6750, 8479, 1100, "TRN:BALANCE", "@n-15.2b", ReportAlign::Right},
    };
    static const char *const labels[] = {"Invoice Number:", "Check Number:", "Check Amount:"};
    ReportDef def;
    def.name = "Cheque";
    def.font = {"Arial", 10, ReportFont::Normal, kReportNoColor};
    def.body = {0, 0, 8500, 11000};
    // The band is 10000 high in a body of 11000, so a second one cannot fit under the first. That
    // is what puts each printed cheque on a page of its own.
    ReportBand band{"?CHECK", BandKind::Detail, {0, 0, 8500, 10000}, "", false, false, false, {}, {}};
    for (const Field &f : fields) {
        ReportControl c;
        c.feq = f.feq;
        // Only the amount in words gets a height. With its width of 6594 it has a complete box,
        // which the test compares as a whole.
        c.at = {f.x, f.y, f.width, f.feq == 11 ? 208 : 0};
        c.use = f.use;
        c.picture = f.picture;
        c.align = f.align;
        // Labels are told apart by feq and position: 7 is the amount label, x 406 gives the
        // invoice label, and the two left over at x 6500 (feq 3 and 16) get the check number
        // label.
        if (!*f.use)
            c.text = f.feq == 7 ? labels[2] : (f.x == 406 ? labels[0] : labels[1]);
        band.controls.push_back(c);
    }
    def.bands.push_back(band);
    return def;
}

TEST(ReportForms, ChequesPrintOneToAPageAtTheirPositions)
{
    ReportFixedMeasurer m;
    Report r(chequeDef(), m);
    int invoice = 0, checkNo = 1001;
    Decimal balance;
    std::string description, name;
    // The lambdas capture the locals by reference, so one binding serves all three cheques: each
    // print reads what the variables hold at that moment. The locals must therefore be set before
    // print. The date and address stay the same throughout and are bound as plain values.
    r.bind("TRN:INVOICENUMBER", [&] { return Value(invoice); });
    r.bind("TRN:DESCRIPTION", [&] { return Value(description); });
    r.bind("TRN:BALANCE", [&] { return Value(balance); });
    r.bind("StartCheckNo", [&] { return Value(checkNo); });
    r.bindValue("CheckDate", DATE(3, 14, 2025));
    r.bind("CheckWordAmount", [&] { return Value(" One Hundred and 00/100"); });
    r.bind("CUS:NAME", [&] { return Value(name); });
    r.bindValue("CUS:ADDRESS1", "1 Quay Street");

    const struct {
        int invoice;
        long long cents;
        const char *description, *name;
    } cheques[] = {{501, 10000, "March supplies", "Acme Hardware"},
                   {502, 0, "Nothing owed", "Bolts and Nuts Co"},
                   {503, 123456789, "Crane hire", "Crane Hire"}};
    for (const auto &c : cheques) {
        invoice = c.invoice;
        // The table holds whole cents, so 10000 with scale 2 becomes 100.00 and 123456789 becomes
        // 1,234,567.89.
        balance = Decimal::fromScaled(c.cents, 2);
        description = c.description;
        name = c.name;
        r.print("?CHECK");
        // Raised after the print, so the first cheque carries 1001. The picture @n06 pads it to
        // six digits, hence the expected 001001, 001002 and 001003.
        ++checkNo;
    }
    const PageModel model = r.close();
    ASSERT_EQ(model.count(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("cheque " + std::to_string(p + 1));
        const Page &page = model.pages[std::size_t(p)];
        const auto numbers = withFeq(page, 4);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->text, "00100" + std::to_string(p + 1));
        EXPECT_EQ(numbers[0]->x, 7500);
        EXPECT_EQ(numbers[0]->box.y, 677);
        EXPECT_EQ(withFeq(page, 17)[0]->box.y, 7677);
        EXPECT_EQ(page.findText("Check Number:")->x, 6500);
        EXPECT_EQ(page.findText("03/14/2025")->box.y, 917);
        const auto words = withFeq(page, 11);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0]->box, (ReportRect{719, 5271, 6594, 208}));
        EXPECT_EQ(words[0]->text, " One Hundred and 00/100");   // its leading blank kept
        EXPECT_EQ(withFeq(page, 12)[0]->text, cheques[p].name);
        // Nothing but the cheque: no header, footer or page number.
        for (const PageText *t : page.texts())
            EXPECT_GE(t->feq, 1);
    }
    EXPECT_EQ(withFeq(model.pages[0], 8)[0]->text, "100.00");
    // The fixed metrics give each character 70 at Arial 10, so the six characters of 100.00 take
    // 420 and the right-aligned text starts at 7430.
    EXPECT_EQ(withFeq(model.pages[0], 8)[0]->x, 7850 - 6 * 70);   // right edge 6750 + 1100
    EXPECT_TRUE(withFeq(model.pages[1], 8).empty());             // 0 prints blank
    EXPECT_EQ(withFeq(model.pages[2], 10)[0]->text, "1,234,567.89");
}

// The list report: header with a shaded box and title, detail and totals
// bands whose controls the procedure creates, a footer with the count.
ReportDef listDef()
{
    ReportControl shade;
    shade.feq = 2;
    shade.kind = ReportControlKind::Box;
    shade.at = {10, 50, 9800, 880};
    shade.fill = 0xE0E0E0;
    ReportControl title;
    title.feq = 3;
    title.at = {52, 42, 0, 0};
    title.use = "Title";
    title.picture = "@S255";
    title.font.style = ReportFont::Bold;
    // This control has neither text nor use; the test fills it through setText(4, ...) before each
    // row.
    ReportControl records;
    records.feq = 4;
    records.at = {52, 20, 0, 0};
    ReportDef def;
    def.name = "ListReport";
    def.landscape = true;
    def.font = {"Arial", 10, ReportFont::Normal, kReportNoColor};
    def.body = {600, 1510, 9802, 5500};
    def.bands = {
        {"?HEADER", BandKind::PageHeader, {600, 600, 9802, 906}, "", false, false, false, {},
         {shade, title}},
        {"?DETAIL", BandKind::Detail, {0, 0, 9802, 208}, "", false, false, false, {}, {}},
        {"?TOTALS", BandKind::Detail, {0, 0, 9802, 208}, "", false, false, false, {}, {}},
        {"?FOOTER", BandKind::PageFooter, {600, 7000, 9802, 208}, "", false, false, false, {},
         {records}},
    };
    return def;
}

TEST(ReportForms, LandscapeListWithColumnsCreatedAtRunTime)
{
    ReportFixedMeasurer m;
    Report r(listDef(), m);
    r.bindValue("Title", "Vendors");
    // The definition is still adjusted here, before anything prints. 9800 is the sum of the column
    // widths, 1500 + 5300 + 3000.
    r.def().body.width = 9800;
    ASSERT_TRUE(paperFromCode(1, r.def().paper));

    struct Column {
        const char *title;
        int width;       // already in thousandths
        ReportAlign align;
        bool border, total;
    } columns[] = {{"Code", 1500, ReportAlign::Left, true, false},
                   {"Name", 5300, ReportAlign::Left, true, false},
                   {"Balance", 3000, ReportAlign::Decimal, false, true}};
    const ReportFont font{"Arial", 8, ReportFont::Normal, kReportNoColor};
    int x = 0;
    // Counting from 1 keeps the numbers in families: 100 + i is the detail text, 200 + i the
    // heading, 300 + i the total and 400 + i the rule. Column 3 thus owns 103, 203 and 303, which
    // the checks below look up.
    for (int i = 1; i <= 3; ++i) {
        const Column &c = columns[i - 1];
        ASSERT_TRUE(r.createText("?DETAIL", 100 + i, {x, 20, c.width, 0}, c.align, 100));
        // The heading of a decimal column is right-aligned instead, as the word Balance has no
        // decimal point to line up on.
        ASSERT_TRUE(r.createText("?HEADER", 200 + i, {x, 650, c.width, 0},
                                 c.align == ReportAlign::Decimal ? ReportAlign::Right : c.align, 100));
        r.setText(200 + i, c.title);
        if (c.border && i < 3) {
            // The rule belongs to the header band but is 5550 long, far more than the band's
            // height of 906. It runs down through the body and is drawn again with the header of
            // each page.
            ASSERT_TRUE(r.createLine("?HEADER", 400 + i, {x + c.width, 650, 0, 5550}, 2));
        }
        if (c.total) {
            ASSERT_TRUE(r.createText("?TOTALS", 300 + i, {x, 20, c.width, 0}, c.align, 100));
        }
        // Only the Balance column has a total, so this also calls setFont for 301 and 302, which
        // were never created.
        for (int feq : {100 + i, 200 + i, 300 + i})
            r.setFont(feq, font);
        // x is the running left edge relative to the band: 0, 1500, then 6800.
        x += c.width;
    }
    Decimal sum;
    for (int row = 1; row <= 40; ++row) {
        // Row n is worth n times 12.50. Rows 1 to 40 add up to 820 of those, which gives the
        // expected total of 10,250.00.
        const Decimal balance = Decimal::fromScaled(row * 1250, 2);
        sum += balance;
        r.setText(101, "V" + std::to_string(row));
        r.setText(102, "Vendor number " + std::to_string(row));
        // Trimmed so that padding from the picture does not count when the text is placed on its
        // decimal point.
        r.setText(103, std::string(trimBoth(FORMAT(balance, "@n-15.2"))));
        // The count must be set before the print. A page break inside print sends out the footer
        // with the text it has then, so setting it afterwards would leave 26 on page 1.
        r.setText(4, std::to_string(row) + " Records");
        r.print("?DETAIL");
    }
    r.setText(303, std::string(trimBoth(FORMAT(sum, "@n-15.2"))));
    r.print("?TOTALS");
    r.endPage();
    const PageModel model = r.close();

    EXPECT_TRUE(model.landscape);
    EXPECT_EQ(model.width, 11000);
    EXPECT_EQ(model.height, 8500);
    // 26 rows take 5408 and a 27th would need 5616. The other 14 rows and the totals line go on
    // page 2.
    ASSERT_EQ(model.count(), 2);   // 26 rows of 208 fit in 5500
    for (const Page &page : model.pages) {
        EXPECT_EQ(page.findText("Vendors")->font.style, ReportFont::Bold);
        const PageText *balance = page.findText("Balance");
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->box.y, 1250);
        // The right edge is 600 + 9800, less the indent of 100 and seven characters of 56 each at
        // Arial 8, so the heading starts at 9908.
        EXPECT_EQ(balance->x, 600 + 9800 - 100 - 7 * 56);
        int rules = 0;
        for (const PageItem &item : page.items)
            if (const auto *l = std::get_if<PageLine>(&item)) {
                ++rules;
                EXPECT_EQ(l->y1, 1250);
                EXPECT_EQ(l->y2, 1250 + 5550);
                EXPECT_EQ(l->width, 2);
            }
        EXPECT_EQ(rules, 2);   // the last column has none
    }
    EXPECT_EQ(withFeq(model.pages[0], 101).size(), 26u);
    EXPECT_EQ(withFeq(model.pages[0], 102)[0]->box.y, 1510 + 20);
    // The footer shows the count current when it printed: the row that did
    // not fit had been counted already.
    EXPECT_EQ(withFeq(model.pages[0], 4)[0]->text, "27 Records");
    EXPECT_EQ(withFeq(model.pages[1], 4)[0]->text, "40 Records");
    const auto total = withFeq(model.pages[1], 303);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->text, "10,250.00");
    // Values and total line up on their decimal points.
    const auto point = [&](const PageText *t) {
        // Gives the x of the decimal point: the start of the text plus the width of what stands
        // before the point. For 500.00 that is 3 x 56 and for 10,250.00 it is 6 x 56, so the total
        // starts 168 further left than row 40. Without a point, find returns npos and the end of
        // the text is measured.
        return t->x + m.width(t->text.substr(0, t->text.find('.')), t->font);
    };
    EXPECT_EQ(point(withFeq(model.pages[1], 103).back()), point(total[0]));
    // The decimals (".00", 3 x 56) are wider than the indent of 100: they
    // end at the column's right edge rather than past it.
    EXPECT_EQ(point(total[0]), 600 + 9800 - 3 * 56);
}

} // namespace
} // namespace tevo
