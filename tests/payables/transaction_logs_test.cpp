// The purchase transaction logs on the report data set, run headless to the
// preview: the first page of each at its places on the common page, a page
// break, the documents each range selects, and the subtitle of the run's
// dates and the record tests as tables without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/log_rules.h"
#include "tests/payables/support/transaction_reports.h"

namespace tevo::testing {
namespace {

using tevopays::dateRangeSubTitle;
using tevopays::judgeDocument;
using tevopays::RangeVerdict;

// The expected texts are built with the same FORMAT picture instead of being written out, so the
// cases check how the parts are joined and not how a date looks. A zero date counts as not given
// and drops its half of the text; two zeros give an empty subtitle. The last case has the start
// after the end, and the dates are printed as given, not swapped.
TEST(TransactionLogRules, TheSubtitleNamesTheDatesGiven)
{
    const Date from = 82000, to = 82030;
    const std::string f = FORMAT(Value(from), "@d17b"), t = FORMAT(Value(to), "@d17b");
    struct Case {
        Date from, to;
        std::string subtitle;
    } cases[] = {
        {0, 0, ""},
        {from, 0, "From " + f},
        {0, to, " To " + t},   // its leading blank kept
        {from, to, "From " + f + " To " + t},
        {to, from, "From " + t + " To " + f},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateRangeSubTitle(c.from, c.to), c.subtitle) << c.from << " " << c.to;
}

// Each case sets the end date and the vendor codes only; the range's start date is left as
// constructed, so no verdict here depends on it.
TEST(TransactionLogRules, ADocumentIsJudgedByTheEndDateThenItsVendor)
{
    // An empty code leaves that side of the vendor range open. The codes compare as text: from B
    // to D, BX lies between them, but DA sorts after D and is refused, so the upper code does not
    // act as a prefix.
    struct Case {
        std::int32_t to;
        const char *fromCode, *toCode;
        std::int32_t date;
        const char *vendor;
        RangeVerdict verdict;
    } cases[] = {
        {0, "", "", 99999, "ANY", RangeVerdict::Take},                 // no end date
        {100, "", "", 100, "ANY", RangeVerdict::Take},                 // on the end date
        {100, "", "", 101, "ANY", RangeVerdict::PastEnd},
        {100, "X", "", 101, "A", RangeVerdict::PastEnd},               // the date first
        {0, "B", "", 1, "AZ", RangeVerdict::OtherVendor},
        {0, "B", "", 1, "B", RangeVerdict::Take},
        {0, "B", "", 1, "BZZ", RangeVerdict::Take},
        {0, "B", "D", 1, "BX", RangeVerdict::Take},
        {0, "B", "D", 1, "DA", RangeVerdict::OtherVendor},
        {0, "acme01", "acme01", 1, "ACME01", RangeVerdict::Take},     // as the code key compares
    };
    for (const Case &c : cases) {
        // A fresh range for each case, so no limit carries over from the case before.
        PayablesRange r;
        r.ToDate = c.to;
        r.FromCustomerCode = c.fromCode;
        r.ToCustomerCode = c.toCode;
        EXPECT_EQ(judgeDocument(r, c.date, c.vendor), c.verdict) << c.vendor << " " << c.date;
    }
}

struct TransactionLogs : DatedReports {
    // A credit note and an invoice on one date (the invoice stored first).
    void creditNoteBesideAnInvoice()
    {
        // Five days back is the date of credit note 1008, so this invoice shares its group and the
        // day comes to -50.00 + 70.00 = 20.00.
        addDocument({"BETA02", 3010, "I", 5, 10, "70.00", "70.00"}, 100);
    }
};

TEST_F(TransactionLogs, TheInvoiceLogsFirstPageStandsAtItsPlaces)
{
    creditNoteBesideAnInvoice();
    // Both limits fall on days that have documents: 1010 ten days back, 1008 and 3010 five days
    // back. The two groups expected below therefore also show that the limits themselves are
    // included.
    FromDate = kToday - 10;
    ToDate = kToday - 5;
    const PageModel m = preview("PurchaseInvoiceTransactionLog");
    // ASSERT and not EXPECT, because pages[0] is read next and an empty model has no such element.
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];

    const PageText *title = p.findText("Purchase Invoice Transaction Log");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->box.y, 500 + 479);
    const PageText *subtitle = p.findText("From " + day(10) + " To " + day(5));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->box.y, 500 + 667);
    EXPECT_TRUE(subtitle->font.bold());

    // Each date's group opens with its rules and headings; the credit note
    // before the invoice of its date; the day's and the period's totals
    // lowered by it.
    const int head1 = kBodyTop + 52, row1 = head1 + 615, foot1 = row1 + 167;
    // Each position is reckoned from the one before, so a changed height moves everything below
    // it. A document row takes 167, and the second date has two rows, hence 2 * 167. Measured from
    // kBodyTop, head1 is 52, row1 667, foot1 834, head2 1157, row2 1772, foot2 2106 and end 2429.
    const int head2 = foot1 + 323, row2 = head2 + 615, foot2 = row2 + 2 * 167, end = foot2 + 323;
    // One heading for each of the two dates.
    EXPECT_EQ(countText(p, "Invoice#"), 2);
    expectHeadings(p, head1 + 417,
                   {{"Invoice#", 125}, {"Date", 719}, {"Invoice Total", 1531}, {"Vendor", 2375},
                    {"Vendor Name", 3211}, {"Description", 5135}});
    // Each expected line is its height on the page followed by its cells. The second row of a
    // group stands 167 below the first, so its text is at row2 + 177 where the first is at row2 +
    // 10. The period's total is 90.00 + 20.00 = 110.00.
    EXPECT_EQ(printedLines(p, translog::InvoiceNumber, translog::PeriodTotal),
              (std::vector<std::string>{
                  std::to_string(row1 + 10) + ": 1010 | " + day(10) + " | I | 90.00 | ACME01 | Acme Corporation | Document 1010 |",
                  std::to_string(foot1 + 63) + ": 90.00 |",
                  std::to_string(row2 + 10) + ": 1008 | " + day(5) + " | C | -50.00 | ACME01 | Acme Corporation | Document 1008 |",
                  std::to_string(row2 + 177) + ": 3010 | " + day(5) + " | I | 70.00 | BETA02 | Beta Timber | Document 3010 |",
                  std::to_string(foot2 + 63) + ": 20.00 |",
                  std::to_string(end + 104) + ": 110.00 |",
              }));
    // The amounts of the documents, the days and the period start at one x, so they form a single
    // column.
    for (const PageText *t : p.texts()) {
        if (t->feq == translog::Total || t->feq == translog::DayTotal || t->feq == translog::PeriodTotal) {
            EXPECT_EQ(t->box.x, 500 + 1354);
        }
    }
    const PageText *label = p.findText("Total for period");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->box.x, 500 + 104);
    EXPECT_EQ(label->box.y, end + 94);
    EXPECT_TRUE(label->font.bold());
    EXPECT_EQ(label->font.size, 10);
    // Seven rules from top to bottom: two around each group's headings, one above each day's total
    // and one above the period's.
    EXPECT_EQ(bodyRules(p),
              (std::vector<int>{head1 + 354, head1 + 573, foot1 + 10, head2 + 354, head2 + 573, foot2 + 10, end + 31}));
}

TEST_F(TransactionLogs, ThePaymentLogNamesItsColumnsAndPrintsRefundsNegative)
{
    const PageModel m = preview("PurchasePaymentTransactionLog");
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Purchase Payment Transaction Log"), nullptr);
    // The three payments fall on three dates, so each heading is printed three times. "Customer"
    // is also expected three times and not six, so "Customer Name" must not count as a match for
    // it.
    for (const char *heading : {"Payment#", "Payment Total", "Customer", "Customer Name"})
        EXPECT_EQ(countText(p, heading), 3) << heading;
    EXPECT_EQ(countText(p, "Invoice#"), 0);
    // Payments as they stand, the refund negated; each day's total its line.
    EXPECT_EQ(column(m, translog::InvoiceNumber), (std::vector<std::string>{"3002", "3003", "5002"}));
    // The refund lowers the period's total: 250.00 - 40.00 + 60.00 = 270.00.
    EXPECT_EQ(column(m, translog::Total), (std::vector<std::string>{"250.00", "-40.00", "60.00"}));
    EXPECT_EQ(column(m, translog::DayTotal), (std::vector<std::string>{"250.00", "-40.00", "60.00"}));
    EXPECT_EQ(column(m, translog::PeriodTotal), (std::vector<std::string>{"270.00"}));
}

TEST_F(TransactionLogs, ALongDayRunsOntoANextPageWithItsHeaderAndNumber)
{
    // Sixty invoices of 1.00 on one date, more rows than a page holds, so the break falls inside a
    // single group.
    for (int n = 0; n < 60; ++n)
        addDocument({"C100", 7000 + n, "I", 200, 0, "1.00", "1.00"}, 200 + n);
    FromDate = ToDate = kToday - 200;
    // The time is fixed so that the "printed at" text can be compared exactly.
    setClock(TIME(11, 15));
    const PageModel m = preview("PurchaseInvoiceTransactionLog");
    // Set back before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // skip it.
    setClock(0);
    ASSERT_EQ(m.count(), 2);
    for (int n = 0; n < 2; ++n) {
        const Page &p = m.pages[std::size_t(n)];
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_NE(p.findText("Purchase Invoice Transaction Log"), nullptr);
        EXPECT_NE(p.findText(printedAtText(kToday, TIME(11, 15))), nullptr);
        const PageText *number = p.findText(std::to_string(n + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->box.x, 500 + 6469);
        EXPECT_EQ(number->box.y, 10500 + 52);
    }
    // The headings head the date's group, not the page.
    EXPECT_EQ(countText(m.pages[1], "Invoice#"), 0);
    // Counted over both pages; together with the total of 60.00 this shows that the break neither
    // drops nor repeats a row.
    EXPECT_EQ(column(m, translog::InvoiceNumber).size(), 60u);
    EXPECT_EQ(column(m, translog::PeriodTotal), (std::vector<std::string>{"60.00"}));
}

// A second log started while the first runs, its window given other
// limits: each prints by the limits its own window was continued with.
TEST_F(TransactionLogs, TwoRunsAtOnceEachPrintByTheirOwnLimits)
{
    std::vector<std::string> oldDay;
    for (int n = 0; n < 20; ++n) {
        addDocument({"C100", 7000 + n, "I", 200, 0, "1.00", "1.00"}, 200 + n);
        oldDay.push_back(std::to_string(7000 + n));
    }
    FromDate = ToDate = kToday - 200;
    auto first = datedReports()[0].make();
    // One record a tick keeps the first log running long enough for the second to be started
    // beside it.
    first->OneRecordPerTick = true;
    bool firstEnded = false, secondEnded = false;
    startAndContinue(*first, firstEnded);
    // Two records processed show that the first run is past its own range window before the limits
    // are changed.
    ASSERT_TRUE(drv->waitUntil([&] { return first->process().RecordsProcessed >= 2; }));

    auto second = datedReports()[0].make();
    start(*second, secondEnded);
    Window &range = window(kRangeWindow);
    drv->type(range, transactionrange::FromCode, "ACME01");
    drv->type(range, transactionrange::FromDate, day(5));
    drv->type(range, transactionrange::ToDate, day(0));
    drv->press(range, "?Continue");
    // The order in which the two runs finish is not fixed, so whichever preview is open is closed,
    // twice.
    for (int previews = 0; previews < 2; ++previews) {
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreviewWindow); }));
        drv->press(window(kPreviewWindow), "?Close");
        drv->settle();
    }
    ASSERT_TRUE(firstEnded && secondEnded);
    // Only the twenty invoices of the old day, although the second window was continued with other
    // limits while this run was under way.
    EXPECT_EQ(column(first->Pages, translog::InvoiceNumber), oldDay);
    EXPECT_NE(first->Pages.pages.front().findText("From " + day(200) + " To " + day(200)), nullptr);
    EXPECT_EQ(column(second->Pages, translog::InvoiceNumber), (std::vector<std::string>{"1008", "1001"}));
}

TEST_F(TransactionLogs, EachRangeListsItsDocuments)
{
    // Three vendor codes around B on a date of their own: "B upwards" must leave out AZ and take B
    // and BZZ.
    addDocument({"AZ", 8001, "I", 300, 0, "5.00", "5.00"}, 301);
    addDocument({"B", 8002, "I", 300, 0, "5.00", "5.00"}, 302);
    addDocument({"BZZ", 8003, "I", 300, 0, "5.00", "5.00"}, 303);
    // Each row gives a name, the start and end dates, the from and to codes and the numbers
    // expected in order. A zero date or an empty code sets no limit. Both date limits are
    // included: 1003 and 1002 stand exactly on them. Acme Sup01 lies between A and AZ only when
    // letter case is ignored, as C sorts before Z while a small c would not.
    expectListed("PurchaseInvoiceTransactionLog", translog::InvoiceNumber, {
        {"no dates: every document of the side, earliest first", 0, 0, "", "",
         {"8001", "8002", "8003", "6001", "1007", "1006", "1005", "1004", "3001", "1003", "1002", "4001", "5001",
          "2001", "1010", "1008", "1001", "1009"}},
        {"only an end date", 0, kToday - 31, "", "",
         {"8001", "8002", "8003", "6001", "1007", "1006", "1005", "1004", "3001", "1003"}},
        {"B upwards", kToday - 300, kToday - 300, "B", "", {"8002", "8003"}},
        {"end date boundaries", kToday - 31, kToday - 30, "", "", {"1003", "1002"}},
        {"acme01 for ACME01", kToday - 12, kToday, "acme01", "acme01", {"1010", "1008", "1001"}},
        {"A to AZ holds Acme Sup01", kToday - 12, kToday - 12, "A", "AZ", {"2001"}},
    });
}

} // namespace
} // namespace tevo::testing
