// The aged payables reports and the vendor statements on the report data
// set, run headless through their range window to the print preview: each
// first page at its places (page header, column headings, document lines,
// the vendor's footer and the report's), page breaks, the edge cases of the
// selection and the aging, codes compared as the code key compares them,
// the range window itself, and every way out (preview, printer, PDF, no
// records, Cancel).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "payables/aged_reports.h"
#include "payables/report_layouts.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/payables/support/report_fixture.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

using AgedKind = tevopays::AgedPayablesReport::Kind;
constexpr const char *kRangeWindow = "StatementDateAndVendorRange";
constexpr const char *kAgedPreview = "Print Preview";

struct AgedReports : ReportData {
    struct Outcome {
        PageModel pages;
        int result = -1;
        bool ended = false;
        bool previewed = false;
    };

    // Starts the report on a thread of its own; its range window opens.
    void begin(tevopays::AgedPayablesReport &report, Outcome &out)
    {
        drv->start([&] {
            out.result = report.Run();
            out.ended = true;
        });
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kRangeWindow) || out.ended; }));
    }

    // Continue in the range window (its values as they stand), then the
    // preview closed: what the run printed.
    Outcome run(AgedKind kind)
    {
        tevopays::AgedPayablesReport report(kind);
        Outcome out;
        begin(report, out);
        drv->press(window(kRangeWindow), "?Continue");
        EXPECT_TRUE(drv->waitUntil([&] { return out.ended || drv->isOpen(kAgedPreview); }));
        out.previewed = drv->isOpen(kAgedPreview);
        if (out.previewed) {
            EXPECT_FALSE(drv->isOpen("Report Progress..."));
            drv->press(window(kAgedPreview), "?Close");
        }
        drv->settle();
        EXPECT_TRUE(out.ended);
        out.pages = report.Pages;
        return out;
    }

    void limits(std::int32_t statement, const char *from, const char *to)
    {
        StatementDate = statement;
        FromCustomerCode = from;
        ToCustomerCode = to;
    }

    static std::string date(int age) { return FORMAT(Value(kToday - age), "@d17b"); }
    static std::string at(int y, const std::string &line) { return std::to_string(y) + ": " + line; }
};

// The text at the page number's place in the page footer.
const PageText *pageNumber(const Page &p)
{
    for (const PageText *t : p.texts())
        if (t->box.x == 500 + 6469 && t->box.y == 10500 + 52)
            return t;
    return nullptr;
}

// Texts of numbered controls `from` to `to` that share a line and whose
// boxes overlap, as "a / b".
std::vector<std::string> overlaps(const Page &p, int from, int to)
{
    std::map<int, std::map<int, const PageText *>> byY;
    for (const PageText *t : p.texts())
        if (t->feq >= from && t->feq <= to)
            byY[t->box.y][t->box.x] = t;
    std::vector<std::string> out;
    for (const auto &[y, row] : byY) {
        const PageText *before = nullptr;
        for (const auto &[x, t] : row) {
            if (before && before->box.right() > x)
                out.push_back(before->text + " / " + t->text);
            before = t;
        }
    }
    return out;
}

// The page's texts in the numbered controls of the vendor totals, the
// report totals and the vendor's footer.
std::vector<std::string> totalsLines(const Page &p)
{
    return printedLines(p, aged::FooterName, aged::GrandPeriod1 + 3);
}

TEST_F(AgedReports, TheSummaryPrintsALinePerVendorWithItsBucketsAndTheReportsTotals)
{
    limits(kToday, "", "");
    const Outcome out = run(AgedKind::Summary);
    ASSERT_TRUE(out.previewed);
    EXPECT_EQ(out.result, 1);
    ASSERT_EQ(out.pages.count(), 1);
    const Page &p = out.pages.pages[0];

    const PageText *title = p.findText("Summary Aged AP Report");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->box.y, 500 + 479);
    // The column headings under the header's rule, the age headings built
    // from the settings' periods and right-aligned over their amounts, each
    // in its column's whole width.
    const PageText *total = p.findText("Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->box.x, 500 + 2844);
    EXPECT_EQ(total->box.y, kPageHeaderTop + kHeaderCaptions);
    const int amountX[4] = {3167, 4125, 5104, 6063};
    const char *const headings[4] = {"<30 Days", "30-60 Days", "60-90 Days", "Over90 Days"};
    for (int i = 0; i < 4; ++i) {
        const PageText *h = p.findText(headings[i]);
        ASSERT_NE(h, nullptr) << headings[i];
        EXPECT_EQ(h->feq, aged::Heading1 + i);
        EXPECT_EQ(h->box.x, 500 + amountX[i]);
        EXPECT_EQ(h->box.right(), 500 + amountX[i] + 930) << "right-aligned over its amounts";
        EXPECT_EQ(h->box.y, kPageHeaderTop + kHeaderCaptions);
    }
    EXPECT_EQ(countText(p, "< 30 Days"), 0) << "the written headings are replaced";

    // Vendors in the code key's order ("Acme Sup01" before "ACME01"), a line
    // each 167 apart after the outer header; then the report's totals.
    const int first = kBodyTop + 52 + 10;
    EXPECT_EQ(totalsLines(p), (std::vector<std::string>{
                                  at(first, "Acme Supplies | 120.00 | 120.00 |"),
                                  at(first + 167, "Acme Corporation | 2,700.00 | 200.00 | 700.00 | 1,100.00 | 700.00 |"),
                                  at(first + 334, "Beta Timber | 790.00 | -210.00 | 1,000.00 |"),
                                  at(first + 501, "Zeta Hardware | 330.00 | 330.00 |"),
                                  at(first + 668, "Delta Paints | 380.00 | 380.00 |"),
                                  at(first + 835, "Dawn Electrical | 550.00 | 550.00 |"),
                                  at(first - 10 + 1002 + 125, "4,870.00 | 820.00 | 1,700.00 | 1,100.00 | 1,250.00 |"),
                              }));
    const PageText *name = p.findText("Acme Supplies");
    EXPECT_TRUE(name->font.bold());
    EXPECT_EQ(name->box.x, 500 + 229);
    for (const PageText *t : p.texts())
        if (t->feq == aged::Outstanding) {
            EXPECT_EQ(t->box.right(), 500 + 2208 + 930);
        }
    EXPECT_EQ(overlaps(p, aged::FooterName, aged::GrandPeriod1 + 3), std::vector<std::string>{});
    for (const PageText *t : p.texts())
        EXPECT_LE(t->box.right(), 500 + 7000) << t->text;
    // The document rows are hidden: counted in the lines, printing nothing.
    EXPECT_EQ(printedLines(p, aged::InvoiceNumber, aged::Description), std::vector<std::string>{});
    const PageText *label = p.findText("Total Amount Outstanding");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->box.x, 500 + 229);
    EXPECT_EQ(label->box.y, first - 10 + 1002 + 125);
    EXPECT_EQ(label->font.size, 10);
    EXPECT_FALSE(label->font.bold());
}

TEST_F(AgedReports, TheDetailPrintsEveryOpenDocumentUnderItsVendorAndBreaksPages)
{
    limits(kToday, "", "");
    setClock(TIME(8, 15));
    const Outcome out = run(AgedKind::Detail);
    setClock(0);
    ASSERT_TRUE(out.previewed);
    ASSERT_GE(out.pages.count(), 2);
    const Page &p = out.pages.pages[0];
    ASSERT_NE(p.findText("Detailed Aged AP Report"), nullptr);

    // The first vendor's header: code and name in Arial 12, the headings
    // between two rules.
    const int header = kBodyTop + 52;
    const PageText *code = p.findText("Acme Sup01");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->box.x, 500 + 156);
    EXPECT_EQ(code->box.y, header + 10);
    EXPECT_EQ(code->font.size, 12);
    // The name right of a code of ten capitals in Arial 12.
    const PageText *vendorName = p.findText("Acme Supplies");
    EXPECT_EQ(vendorName->box.x, 500 + 1400);
    EXPECT_EQ(vendorName->font.size, 12);
    const int headingX[8] = {10, 635, 1354, 2281, 3219, 3594, 4458, 5083};
    const char *const headings[8] = {"Invoice#", "Days", "Invoice Total", "Balance", "Days", "Vendor Ref.", "Order#",
                                     "Description"};
    for (int i = 0; i < 8; ++i) {
        if (i == 1)
            continue;
        const PageText *h = p.findText(headings[i]);
        ASSERT_NE(h, nullptr) << headings[i];
        EXPECT_EQ(h->box.x, 500 + headingX[i]) << headings[i];
        EXPECT_EQ(h->box.y, header + 302) << headings[i];
    }
    EXPECT_EQ(p.findText("Date")->box.x, 500 + 635);

    // Its one document, then its footer: name, telephone and contact, and
    // the box of its totals under the headings built from the periods.
    const int row = header + 550 + 10;
    const int footer = header + 550 + 167;
    EXPECT_EQ(printedLines(p, aged::InvoiceNumber, aged::Description)[0],
              at(row, "2001 | " + date(12) + " | I | 120.00 | 120.00 | 12 | REF2001 | Document 2001 |"));
    EXPECT_EQ(printedLines(p, aged::FooterName, aged::Contact)[0],
              at(footer + 52, "Acme Supplies | 02222 222222 | Bob Baker |"));
    EXPECT_EQ(totalsLines(p)[1], at(footer + 260 + 270, "120.00 | 120.00 |"));
    const char *const ages[4] = {"<30 Days", "30-60 Days", "60-90 Days", "Over90 Days"};
    for (int i = 0; i < 4; ++i) {
        const PageText *h = p.findText(ages[i]);
        ASSERT_NE(h, nullptr) << ages[i];
        EXPECT_EQ(h->box.y, footer + 260 + 40);
        EXPECT_EQ(h->box.x, 500 + (i + 1) * 1400 + 100);
    }
    EXPECT_NE(p.findText("Total Outstanding"), nullptr);
    EXPECT_EQ(countText(p, "Less than 30 days"), 0) << "rebuilt in the vendor's box";

    // ACME01 by date: the boundary ages, the credit note lowering its first
    // bucket, the document of today with a blank age; the one after the
    // statement date and the paid one left out.
    const std::vector<std::string> lines = printedLines(p, aged::InvoiceNumber, aged::Description);
    ASSERT_GE(lines.size(), 9u);
    const int acme = footer + 800 + 550 + 10;
    const char *const acmeRows[8] = {
        "1007 | %91 | I | 700.00 | 700.00 | 91 | REF1007 | Document 1007 |",
        "1006 | %90 | I | 600.00 | 600.00 | 90 | REF1006 | Document 1006 |",
        "1005 | %61 | I | 500.00 | 500.00 | 61 | REF1005 | Document 1005 |",
        "1004 | %60 | I | 400.00 | 400.00 | 60 | REF1004 | Document 1004 |",
        "1003 | %31 | I | 300.00 | 300.00 | 31 | REF1003 | Document 1003 |",
        "1002 | %30 | I | 200.00 | 150.00 | 30 | REF1002 | Document 1002 |",
        "1008 | %5 | C | -50.00 | -50.00 | 5 | REF1008 | Document 1008 |",
        "1001 | %0 | I | 100.00 | 100.00 | REF1001 | Document 1001 |",
    };
    for (int i = 0; i < 8; ++i) {
        std::string expected = acmeRows[i];
        const auto pct = expected.find('%'), bar = expected.find(' ', pct);
        expected.replace(pct, bar - pct, date(std::stoi(expected.substr(pct + 1, bar - pct - 1))));
        EXPECT_EQ(lines[std::size_t(1 + i)], at(acme + 167 * i, expected));
    }
    EXPECT_EQ(countText(p, "1009"), 0);
    EXPECT_EQ(countText(p, "1010"), 0);
    EXPECT_EQ(overlaps(p, aged::InvoiceNumber, aged::Description), std::vector<std::string>{});
    const int acmeFooter = acme - 10 + 8 * 167;
    EXPECT_EQ(totalsLines(p)[2], at(acmeFooter + 52, "Acme Corporation | 01111 111111 | Ann Archer |"));
    EXPECT_EQ(totalsLines(p)[3], at(acmeFooter + 530, "2,700.00 | 200.00 | 700.00 | 1,100.00 | 700.00 |"));

    // Every page: the page header, the stamp and its own number.
    for (int n = 0; n < out.pages.count(); ++n) {
        const Page &page = out.pages.pages[std::size_t(n)];
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_NE(page.findText("Harbour Books Ltd"), nullptr);
        EXPECT_NE(page.findText("Detailed Aged AP Report"), nullptr);
        EXPECT_NE(page.findText(printedAtText(kToday, TIME(8, 15))), nullptr);
        const PageText *number = pageNumber(page);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text, std::to_string(n + 1));
    }
    // The report's totals once, at the end, in the box whose headings stay.
    const Page &last = out.pages.pages.back();
    EXPECT_EQ(countText(p, "Total Amount Outstanding"), 0);
    const PageText *label = last.findText("Total Amount Outstanding");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font.bold());
    EXPECT_EQ(label->font.size, 18);
    EXPECT_EQ(totalsLines(last).back().substr(totalsLines(last).back().find(':')),
              ": 4,870.00 | 820.00 | 1,700.00 | 1,100.00 | 1,250.00 |");
    // Its box is headed by the periods the run buckets by, as each
    // vendor's is.
    for (int i = 0; i < 4; ++i) {
        const PageText *h = nullptr;
        for (const PageText *t : last.texts())
            if (t->feq == aged::GrandHeading1 + i)
                h = t;
        ASSERT_NE(h, nullptr) << ages[i];
        EXPECT_EQ(h->text, ages[i]);
    }
    for (const char *fixed : {"Less than 30 days", "31- 60 Days", "61 - 90 Days", "More than 90 Days"})
        EXPECT_EQ(countText(last, fixed), 0) << fixed;
}

// The periods a run buckets by head its columns, over each vendor's
// figures and over the report's totals; a data set whose periods were
// never set (all 0) ages by those of a new data set, 30, 60 and 90 days,
// and says so. C100 owes 330.00 twenty days old and nothing else.
TEST_F(AgedReports, TheColumnsAreHeadedByThePeriodsTheRunBucketsBy)
{
    struct Case {
        std::int32_t p1, p2, p3;
        int bucket;   // of the twenty-day-old balance
        std::array<const char *, 4> headings;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {"<30 Days", "30-60 Days", "60-90 Days", "Over90 Days"}},
        {15, 45, 75, 2, {"<15 Days", "15-45 Days", "45-75 Days", "Over75 Days"}},
    };
    limits(kToday, "C100", "C100");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.p1) + "/" + std::to_string(c.p2) + "/" + std::to_string(c.p3));
        SDT->DAYSPURCHASEPERIOD1 = c.p1;
        SDT->DAYSPURCHASEPERIOD2 = c.p2;
        SDT->DAYSPURCHASEPERIOD3 = c.p3;
        const Outcome out = run(AgedKind::Detail);
        ASSERT_EQ(out.pages.count(), 1);
        const Page &p = out.pages.pages[0];
        std::map<int, std::string> byFeq;
        for (const PageText *t : p.texts())
            byFeq[t->feq] = t->text;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(byFeq[aged::Heading1 + i], c.headings[std::size_t(i)]) << "over the vendor's figures";
            EXPECT_EQ(byFeq[aged::GrandHeading1 + i], c.headings[std::size_t(i)]) << "over the report's totals";
            const std::string owed = i + 1 == c.bucket ? "330.00" : "";
            EXPECT_EQ(byFeq[aged::Period1 + i], owed) << "bucket " << i + 1;
            EXPECT_EQ(byFeq[aged::GrandPeriod1 + i], owed) << "total of bucket " << i + 1;
        }
    }
}

TEST_F(AgedReports, EachVendorsStatementStandsOnItsOwnPagesUnderTheLetterhead)
{
    limits(kToday, "", "");
    const Outcome out = run(AgedKind::Statements);
    ASSERT_TRUE(out.previewed);
    const char *const names[6] = {"Acme Supplies", "Acme Corporation", "Beta Timber", "Zeta Hardware", "Delta Paints",
                                  "Dawn Electrical"};
    ASSERT_EQ(out.pages.count(), 6);
    const int body = vendorStatementsLayout().body.y;
    for (int n = 0; n < 6; ++n) {
        const Page &p = out.pages.pages[std::size_t(n)];
        SCOPED_TRACE(names[n]);
        // The letterhead: the company centred, its address at the right,
        // no title.
        EXPECT_NE(p.findText("Harbour Books Ltd"), nullptr);
        const PageText *street = p.findText("12 Quay Street");
        ASSERT_NE(street, nullptr);
        EXPECT_EQ(street->font.size, 10);
        EXPECT_TRUE(street->font.bold());
        EXPECT_LE(street->box.right(), 500 + 7000);
        EXPECT_EQ(p.findText("PT1 2AB")->box.x, street->box.x);
        EXPECT_GT(p.findText("PT1 2AB")->box.y, street->box.y);
        EXPECT_TRUE(p.findText("01234 567890")->font.bold());
        EXPECT_NE(p.findText("Fax:"), nullptr);
        for (const PageText *t : p.texts())
            EXPECT_NE(t->box.y, 500 + 479) << "no title: " << t->text;
        // The vendor at the top of the body, under the letterhead, with the
        // statement date.
        const PageText *vendor = p.findText(names[n]);
        ASSERT_NE(vendor, nullptr);
        EXPECT_EQ(vendor->box.y, body + 10);
        EXPECT_GT(body, p.findText("Fax:")->box.bottom());
        EXPECT_EQ(vendor->box.x, 500 + 1400);
        const PageText *statement = p.findText(FORMAT(Value(kToday), "@d17b"));
        ASSERT_NE(statement, nullptr);
        EXPECT_EQ(statement->feq, aged::StatementDate);
        EXPECT_EQ(statement->box.x, 500 + 5344);
        EXPECT_TRUE(statement->font.bold());
        EXPECT_EQ(p.findText("Statement Date:")->box.x, 500 + 4458);
        EXPECT_EQ(p.findText(std::string(names[n]) + " House")->box.y, body + 260);
        EXPECT_NE(p.findText("RT4 5CD"), nullptr);
        // The box's headings stay as written.
        for (const char *kept : {"Total Outstanding", "Less than 30 days", "31- 60 Days", "61 - 90 Days",
                                 "More than 90 Days"})
            EXPECT_EQ(countText(p, kept), 1) << kept;
        EXPECT_EQ(countText(p, "Total Amount Outstanding"), 0);
        EXPECT_EQ(countText(p, "<30 Days"), 0);
    }
    // ACME01's documents and box.
    const Page &acme = out.pages.pages[1];
    const int rows = body + 1435 + 10;
    EXPECT_EQ(printedLines(acme, aged::InvoiceNumber, aged::Description)[0],
              at(rows, "1007 | " + date(91) + " | I | 700.00 | 700.00 | 91 | REF1007 | Document 1007 |"));
    EXPECT_EQ(printedLines(acme, aged::Outstanding, aged::Outstanding + 4),
              (std::vector<std::string>{at(rows - 10 + 8 * 167 + 100 + 270,
                                           "2,700.00 | 200.00 | 700.00 | 1,100.00 | 700.00 |")}));
}

TEST_F(AgedReports, TheStatementsAgeByThirtySixtyNinetyWhateverTheSettingsSay)
{
    SDT->DAYSPURCHASEPERIOD1 = 15;
    SDT->DAYSPURCHASEPERIOD2 = 45;
    SDT->DAYSPURCHASEPERIOD3 = 75;
    addDocument({"C100", 4002, "I", 50, 0, "70.00", "70.00"}, 100);
    limits(kToday, "C100", "C100");
    // C100: 330.00 twenty days old and 70.00 fifty days old.
    const Outcome aged = run(AgedKind::Summary);
    ASSERT_EQ(aged.pages.count(), 1);
    EXPECT_EQ(totalsLines(aged.pages.pages[0])[0].substr(4), ": Zeta Hardware | 400.00 | 330.00 | 70.00 |");
    for (const char *h : {"<15 Days", "15-45 Days", "45-75 Days", "Over75 Days"})
        EXPECT_NE(aged.pages.pages[0].findText(h), nullptr) << h;
    for (const PageText *t : aged.pages.pages[0].texts())
        if (t->text == "70.00") {
            EXPECT_TRUE(t->feq == aged::Period1 + 2 || t->feq == aged::GrandPeriod1 + 2) << "the third bucket";
        }
    const Outcome statement = run(AgedKind::Statements);
    ASSERT_EQ(statement.pages.count(), 1);
    const Page &p = statement.pages.pages[0];
    int boxed = 0;
    for (const PageText *t : p.texts()) {
        if (t->feq == aged::Period1) {
            EXPECT_EQ(t->text, "330.00");
            ++boxed;
        }
        if (t->feq == aged::Period1 + 1) {
            EXPECT_EQ(t->text, "70.00") << "the statement's second column";
            ++boxed;
        }
    }
    EXPECT_EQ(boxed, 2);
}

TEST_F(AgedReports, EdgesOfTheSelectionAndTheAging)
{
    // A statement date of 0 takes every open document and ages it 0 days:
    // the one after today comes in, everything in the first bucket, and the
    // statement prints no date.
    limits(0, "ACME01", "ACME01");
    const Outcome all = run(AgedKind::Summary);
    ASSERT_EQ(all.pages.count(), 1);
    EXPECT_EQ(totalsLines(all.pages.pages[0])[0].substr(4), ": Acme Corporation | 2,780.00 | 2,780.00 |");
    const Outcome undated = run(AgedKind::Statements);
    ASSERT_EQ(undated.pages.count(), 1);
    for (const PageText *t : undated.pages.pages[0].texts()) {
        EXPECT_NE(t->feq, aged::StatementDate) << "blank: " << t->text;
        EXPECT_NE(t->feq, aged::Days) << "every age 0: " << t->text;
    }

    // A vendor whose documents net to zero still gets its footer.
    addDocument({"C100", 4003, "C", 3, 0, "330.00", "330.00"}, 101);
    limits(kToday, "C", "C100");
    const Outcome nil = run(AgedKind::Detail);
    ASSERT_EQ(nil.pages.count(), 1);
    EXPECT_EQ(countText(nil.pages.pages[0], "Zeta Hardware"), 2) << "header and footer";
    const PageText *footerName = nullptr;
    for (const PageText *t : nil.pages.pages[0].texts())
        if (t->feq == aged::FooterName)
            footerName = t;
    ASSERT_NE(footerName, nullptr);
    EXPECT_EQ(footerName->text, "Zeta Hardware");
    for (const PageText *t : nil.pages.pages[0].texts())
        EXPECT_NE(t->feq, aged::Outstanding) << "a zero total prints blank: " << t->text;
}

TEST_F(AgedReports, VendorCodesCompareAsTheCodeKeyDoes)
{
    // Typed in small letters, a code selects its vendor's documents.
    limits(kToday, "acme01", "acme01");
    const Outcome small = run(AgedKind::Summary);
    ASSERT_EQ(small.pages.count(), 1);
    EXPECT_EQ(totalsLines(small.pages.pages[0]),
              (std::vector<std::string>{
                  at(kBodyTop + 62, "Acme Corporation | 2,700.00 | 200.00 | 700.00 | 1,100.00 | 700.00 |"),
                  at(kBodyTop + 52 + 167 + 125, "2,700.00 | 200.00 | 700.00 | 1,100.00 | 700.00 |")}));
    // A code with small letters lies inside A to AZ.
    limits(kToday, "A", "AZ");
    const Outcome range = run(AgedKind::Summary);
    ASSERT_EQ(range.pages.count(), 1);
    EXPECT_EQ(printedLines(range.pages.pages[0], aged::FooterName, aged::FooterName),
              (std::vector<std::string>{at(kBodyTop + 62, "Acme Supplies |"), at(kBodyTop + 229, "Acme Corporation |")}));

    // Two spellings of one code make one vendor, in one group with one
    // footer.
    addDocument({"acme01", 1011, "I", 3, 0, "10.00", "10.00"}, 102);
    addDocument({"Acme01  ", 1012, "I", 95, 0, "5.00", "5.00"}, 103);
    limits(kToday, "ACME01", "ACME01");
    const Outcome spelt = run(AgedKind::Summary);
    ASSERT_EQ(spelt.pages.count(), 1);
    EXPECT_EQ(totalsLines(spelt.pages.pages[0])[0],
              at(kBodyTop + 62, "Acme Corporation | 2,715.00 | 210.00 | 700.00 | 1,100.00 | 705.00 |"));
    EXPECT_EQ(totalsLines(spelt.pages.pages[0]).size(), 2u);
    const Outcome statements = run(AgedKind::Statements);
    EXPECT_EQ(statements.pages.count(), 1);
}

TEST_F(AgedReports, ADocumentWithoutItsVendorPrintsBlankVendorFieldsInAGroupOfItsOwn)
{
    addDocument({"ZZ9", 8001, "I", 40, 0, "25.00", "25.00"}, 104);
    limits(kToday, "DA", "");
    const Outcome summary = run(AgedKind::Summary);
    ASSERT_EQ(summary.pages.count(), 1);
    EXPECT_EQ(totalsLines(summary.pages.pages[0]),
              (std::vector<std::string>{at(kBodyTop + 62, "Dawn Electrical | 550.00 | 550.00 |"), at(kBodyTop + 229, "25.00 | 25.00 |"),
                                        at(kBodyTop + 52 + 334 + 125, "575.00 | 25.00 | 550.00 |")}));
    const Outcome detail = run(AgedKind::Detail);
    ASSERT_EQ(detail.pages.count(), 1);
    const Page &p = detail.pages.pages[0];
    EXPECT_EQ(countText(p, "Dawn Electrical"), 2) << "only its own vendor's header and footer";
    EXPECT_NE(p.findText("8001"), nullptr);
    int headers = 0;
    for (const PageText *t : p.texts())
        headers += t->feq == aged::VendorCode;
    EXPECT_EQ(headers, 1) << "the missing vendor's code prints blank";
    const Outcome statements = run(AgedKind::Statements);
    EXPECT_EQ(statements.pages.count(), 2);
}

TEST_F(AgedReports, LimitsThatAcceptNothingSayNoRecordsAndCancelLeavesQuietly)
{
    const AgedKind kinds[] = {AgedKind::Summary, AgedKind::Detail, AgedKind::Statements};
    std::size_t told = 0;
    for (const AgedKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        limits(kToday, "D", "B");
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        const Outcome none = run(kind);
        EXPECT_EQ(none.result, 2);
        EXPECT_FALSE(none.previewed);
        EXPECT_TRUE(none.pages.pages.empty());
        EXPECT_EQ(script->shown().size(), ++told);

        // Cancel in the range window: no progress window, no message.
        tevopays::AgedPayablesReport report(kind);
        Outcome cancelled;
        begin(report, cancelled);
        drv->press(window(kRangeWindow), "?Cancel");
        drv->settle();
        EXPECT_TRUE(cancelled.ended);
        EXPECT_FALSE(drv->isOpen("Report Progress..."));
        EXPECT_FALSE(drv->isOpen(kAgedPreview));
        EXPECT_EQ(script->shown().size(), told);
        EXPECT_TRUE(report.Pages.pages.empty());
    }
}

TEST_F(AgedReports, CancelInTheProgressWindowPreviewsAndPrintsNothing)
{
    for (int i = 0; i < 300; ++i)
        addDocument({"BETA02", 20000 + i, "I", i % 120, 0, "1.00", "1.00"}, 1000 + i);
    limits(kToday, "", "");
    for (const AgedKind kind : {AgedKind::Summary, AgedKind::Detail, AgedKind::Statements}) {
        SCOPED_TRACE(int(kind));
        tevopays::AgedPayablesReport report(kind);
        report.OneRecordPerTick = true;
        Outcome out;
        begin(report, out);
        drv->press(window(kRangeWindow), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return report.RecordsAccepted > 0; }));
        ASSERT_LT(report.RecordsAccepted, 300);
        drv->press(window("Report Progress..."), "?Progress:Cancel");
        drv->settle();
        EXPECT_TRUE(out.ended);
        EXPECT_EQ(out.result, 2);
        EXPECT_FALSE(drv->isOpen(kAgedPreview));
        EXPECT_TRUE(report.Pages.pages.empty());
        EXPECT_TRUE(script->shown().empty());
    }
}

// Two runs at once on two threads: the second's range window changed and
// continued while the first reads a record a batch; each prints by its own
// limits.
TEST_F(AgedReports, TwoRunsAtOnceEachPrintByTheirOwnLimits)
{
    limits(kToday, "ACME01", "ACME01");
    tevopays::AgedPayablesReport first(AgedKind::Detail);
    first.OneRecordPerTick = true;
    Outcome one;
    begin(first, one);
    drv->press(window(kRangeWindow), "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return first.RecordsAccepted > 0; }));

    tevopays::AgedPayablesReport second(AgedKind::Summary);
    Outcome two;
    begin(second, two);
    Window &w = window(kRangeWindow);
    drv->typeAndLeave(w, "?StatementDate", "");
    drv->typeAndLeave(w, "?FromCustomerCode", "BETA02");
    drv->typeAndLeave(w, "?ToCustomerCode", "BETA02");
    ASSERT_FALSE(one.ended);
    ASSERT_LT(first.RecordsAccepted, 8) << "the first run is still reading";
    drv->press(w, "?Continue");
    for (int previews = 0; previews < 2; ++previews) {
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kAgedPreview); }));
        drv->press(window(kAgedPreview), "?Close");
        drv->settle();
    }
    ASSERT_TRUE(one.ended && two.ended);
    EXPECT_EQ(StatementDate, 0) << "the windows' values are the second's";

    ASSERT_FALSE(first.Pages.pages.empty());
    const Page &a = first.Pages.pages[0];
    EXPECT_EQ(countText(a, "Acme Corporation"), 2);
    EXPECT_EQ(countText(a, "Beta Timber"), 0);
    EXPECT_EQ(countText(a, "1009"), 0) << "the first run's statement date still leaves it out";
    EXPECT_EQ(printedLines(a, aged::InvoiceNumber, aged::InvoiceNumber).size(), 8u);
    ASSERT_FALSE(second.Pages.pages.empty());
    EXPECT_EQ(totalsLines(second.Pages.pages[0])[0], at(kBodyTop + 62, "Beta Timber | 790.00 | 790.00 |"));
}

// The range window driven as the user does: an unknown code opens the vendor
// pick list, which fills the entry or, cancelled, leaves the typed code with
// the focus; the lookup buttons; a date that is not one refused; the values
// shown again by the next window, whichever report opens it.
TEST_F(AgedReports, TheRangeWindowLooksCodesUpAndKeepsItsValuesForTheNextRun)
{
    tevopays::AgedPayablesReport report(AgedKind::Detail);
    Outcome out;
    begin(report, out);
    Window &w = window(kRangeWindow);
    EXPECT_EQ(w.at(0).text, "Input Date And Vendor Range");

    drv->typeAndLeave(w, "?FromCustomerCode", "NOPE");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    const std::string chosen = highlighted("SelectVendor");
    ASSERT_FALSE(chosen.empty());
    drv->press(window("SelectVendor"), "?SELECT:2");
    drv->settle();
    EXPECT_FALSE(drv->isOpen("SelectVendor"));
    EXPECT_EQ(trimmed(drv->shows(w, "?FromCustomerCode")), chosen);

    drv->typeAndLeave(w, "?ToCustomerCode", "ZZTOP");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    drv->press(window("SelectVendor"), "?CLOSE");
    drv->settle();
    EXPECT_EQ(trimmed(drv->shows(w, "?ToCustomerCode")), "ZZTOP");
    EXPECT_EQ(w.focus(), w.feq("?ToCustomerCode"));

    // Any CUSTOMER code passes, a customer's too, in any case.
    drv->typeAndLeave(w, "?ToCustomerCode", "cust01");
    EXPECT_FALSE(drv->isOpen("SelectVendor"));

    // The lookup button opens the list; a cancel keeps the code, a choice
    // replaces it.
    drv->press(w, "?LookupToCustomerCode");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    drv->press(window("SelectVendor"), "?CLOSE");
    drv->settle();
    EXPECT_EQ(trimmed(drv->shows(w, "?ToCustomerCode")), "cust01");
    drv->press(w, "?LookupToCustomerCode");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    const std::string last = highlighted("SelectVendor");
    drv->press(window("SelectVendor"), "?SELECT:2");
    drv->settle();
    EXPECT_EQ(trimmed(drv->shows(w, "?ToCustomerCode")), last);

    // Text that is not a date is refused at the entry, the date kept.
    drv->typeAndLeave(w, "?StatementDate", "soon");
    EXPECT_EQ(w.refused(), w.feq("?StatementDate"));
    EXPECT_EQ(StatementDate, 0);
    drv->typeAndLeave(w, "?StatementDate", FORMAT(Value(kToday), "@d17"));
    EXPECT_EQ(w.refused(), 0);
    drv->typeAndLeave(w, "?FromCustomerCode", "ACME01");
    drv->typeAndLeave(w, "?ToCustomerCode", "beta02");
    drv->press(w, "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kAgedPreview); }));
    drv->press(window(kAgedPreview), "?Close");
    drv->settle();
    ASSERT_TRUE(out.ended);
    EXPECT_EQ(report.Range.StatementDate, kToday);
    EXPECT_EQ(report.Range.ToCustomerCode.str(), "beta02");
    EXPECT_EQ(countText(report.Pages.pages[0], "Beta Timber"), 2);
    EXPECT_NE(programIni.TryFetch(kRangeWindow, "XPos"), "") << "its place kept under its name";
    EXPECT_NE(programIni.TryFetch("DetailAPAgedReport", "XPos"), "") << "the progress window's";

    // The next window, of this report or another sharing it, shows them.
    for (const AgedKind kind : {AgedKind::Detail, AgedKind::Statements}) {
        tevopays::AgedPayablesReport next(kind);
        Outcome again;
        begin(next, again);
        Window &shown = window(kRangeWindow);
        EXPECT_EQ(drv->shows(shown, "?StatementDate"), FORMAT(Value(kToday), "@d17b"));
        EXPECT_EQ(trimmed(drv->shows(shown, "?FromCustomerCode")), "ACME01");
        EXPECT_EQ(trimmed(drv->shows(shown, "?ToCustomerCode")), "beta02");
        drv->press(shown, "?Cancel");
        drv->settle();
        EXPECT_TRUE(again.ended);
    }
}

// Each report by every route: previewed (its progress window's place kept
// under its name), written as a PDF whose text is read back.
TEST_F(AgedReports, EachReportPreviewsAndReadsBackFromItsPdf)
{
    sample::ensureGuiApp();
    struct Route {
        AgedKind kind;
        const char *procedure;
        std::vector<const char *> shown;
    };
    const Route routes[] = {
        {AgedKind::Summary, "SummaryAPAgedReport",
         {"Summary Aged AP Report", "<30 Days", "Acme Supplies", "Total Amount Outstanding", "4,870.00"}},
        {AgedKind::Detail, "DetailAPAgedReport",
         {"Detailed Aged AP Report", "Invoice#", "REF1007", "Ann Archer", "Over90 Days", "4,870.00"}},
        {AgedKind::Statements, "VendorStatements",
         {"12 Quay Street", "Statement Date:", "Acme Corporation House", "More than 90 Days", "2,700.00"}},
    };
    const std::string pdf = folder + "/aged.pdf";
    limits(kToday, "", "");
    const std::vector<TransRecord> trans = stored<TransRecord>(FileId::Trans);
    const std::vector<CUSTOMERRecord> vendors = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    for (const Route &r : routes) {
        SCOPED_TRACE(r.procedure);
        const Outcome out = run(r.kind);
        ASSERT_TRUE(out.previewed);
        EXPECT_NE(programIni.TryFetch(r.procedure, "XPos"), "");
        std::string error;
        ASSERT_TRUE(writePdf(out.pages, pdf, &error)) << error;
        const std::string text = sample::pdfText(pdf);
        ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
        EXPECT_EQ(sample::pdfPages(text), out.pages.count());
        for (const char *s : r.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
        EXPECT_EQ(text.find("Document 1009"), std::string::npos) << "after the statement date";
    }
    // Nothing was written.
    const std::vector<TransRecord> transAfter = stored<TransRecord>(FileId::Trans);
    const std::vector<CUSTOMERRecord> vendorsAfter = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(transAfter.size(), trans.size());
    ASSERT_EQ(vendorsAfter.size(), vendors.size());
    for (std::size_t i = 0; i < trans.size(); ++i)
        EXPECT_EQ(std::memcmp(&transAfter[i], &trans[i], sizeof(TransRecord)), 0) << trans[i].INVOICENUMBER;
    for (std::size_t i = 0; i < vendors.size(); ++i)
        EXPECT_EQ(std::memcmp(&vendorsAfter[i], &vendors[i], sizeof(CUSTOMERRecord)), 0) << vendors[i].CODE.str();
}

// The same reports printed from the preview on the private CUPS queue.
struct AgedReportsOnPaper : sample::PrintingOnPrivateCups<AgedReports> {};

TEST_F(AgedReportsOnPaper, EachReportPrintsFromItsPreview)
{
    struct Route {
        AgedKind kind;
        std::vector<const char *> shown;
    };
    const Route routes[] = {
        {AgedKind::Summary, {"Summary Aged AP Report", "Acme Supplies", "Total Amount Outstanding"}},
        {AgedKind::Detail, {"Detailed Aged AP Report", "Document 2001", "120.00"}},
        {AgedKind::Statements, {"Harbour Books Ltd", "Statement Date:", "Acme Supplies House"}},
    };
    limits(kToday, "Acme Sup01", "Acme Sup01");
    for (const Route &r : routes) {
        SCOPED_TRACE(int(r.kind));
        tevopays::AgedPayablesReport report(r.kind);
        Outcome out;
        begin(report, out);
        drv->press(window(kRangeWindow), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kAgedPreview); }));
        drv->press(window(kAgedPreview), "?PrintPage");
        drv->press(window(kAgedPreview), "?Close");
        drv->settle();
        EXPECT_TRUE(out.ended);
        const std::string text = cups_->nextPdf();
        ASSERT_FALSE(text.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
        for (const char *s : r.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    }
}

} // namespace
} // namespace tevo::testing
