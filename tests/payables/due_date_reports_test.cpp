// The due-date reports on the report data set, run headless to the
// preview: the detailed report's first page and the summary's at their
// places, the summary's hidden documents counted per due date, a page
// break, and the documents each range selects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/payables/support/transaction_reports.h"

namespace tevo::testing {
namespace {

struct DueDateReports : DatedReports {
    // Due in 10 days: C100's 4001 (330.00) and a part-paid invoice; in 15
    // days: D's 5001 (440.00) and an open credit note.
    void aroundTwoDueDates()
    {
        addDocument({"C100", 4002, "I", 4, 10, "500.00", "200.00"}, 100);
        addDocument({"D", 5003, "C", 3, 15, "50.00", "50.00"}, 101);
        FromDate = kToday + 10;
        ToDate = kToday + 15;
    }
};

TEST_F(DueDateReports, TheDetailedReportsFirstPageStandsAtItsPlaces)
{
    aroundTwoDueDates();
    const PageModel m = preview("PayablesDueDateReport");
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Payables Due Date Report"), nullptr);
    const std::string due10 = day(-10), due15 = day(-15);
    ASSERT_NE(p.findText("From " + due10 + " To " + due15), nullptr);

    const int head1 = kBodyTop + 52, row1 = head1 + 615, foot1 = row1 + 2 * 167;
    const int head2 = foot1 + 500, row2 = head2 + 615, foot2 = row2 + 2 * 167, end = foot2 + 500;
    EXPECT_EQ(countText(p, "Invoice#"), 2);
    expectHeadings(p, head1 + 417,
                   {{"Invoice#", 125}, {"Due Date", 719}, {"Invoice Total", 1531}, {"Balance", 2688},
                    {"Vendor Ref.", 3583}, {"Order#", 4625}, {"Description", 5135}});
    EXPECT_EQ(printedLines(p, duedate::InvoiceNumber, duedate::TotalDue),
              (std::vector<std::string>{
                  std::to_string(row1 + 10) + ": 4001 | " + due10 + " | I | 330.00 | 330.00 | REF4001 | Document 4001 |",
                  std::to_string(row1 + 177) + ": 4002 | " + due10 + " | I | 500.00 | 200.00 | REF4002 | Document 4002 |",
                  std::to_string(foot1 + 104) + ": 530.00 |",
                  std::to_string(row2 + 10) + ": 5001 | " + due15 + " | I | 440.00 | 440.00 | REF5001 | Document 5001 |",
                  std::to_string(row2 + 177) + ": 5003 | " + due15 + " | C | -50.00 | -50.00 | REF5003 | Document 5003 |",
                  std::to_string(foot2 + 104) + ": 390.00 |",
                  std::to_string(end + 156) + ": 920.00 |",
              }));
    const PageText *balance = p.findText("200.00");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->box.x, 500 + 2281);
    const PageText *label = p.findText("Total Due");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->box.x, 500 + 719);
    EXPECT_EQ(label->box.y, end + 146);
    EXPECT_TRUE(label->font.bold());
    EXPECT_EQ(bodyRules(p),
              (std::vector<int>{head1 + 354, head1 + 573, foot1 + 10, head2 + 354, head2 + 573, foot2 + 10, end + 42}));
}

TEST_F(DueDateReports, TheSummaryCountsItsHiddenDocumentsPerDueDate)
{
    aroundTwoDueDates();
    addDocument({"D", 5004, "I", 2, 10, "25.00", "25.00"}, 102);   // a third due in 10 days
    const PageModel m = preview("PayablesDueDateSummaryReport");
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Payables Due Date Summary Report"), nullptr);
    // The headings 56 under the header's rule, their own rule 275 under it,
    // and the body 10 under that.
    const int rule = kPageHeaderTop + kHeaderRule, body = rule + 285;
    expectHeadings(p, rule + 56, {{"Due Date", 885}, {"Number of Invoices", 1656}, {"Amount Due", 3365}});
    EXPECT_EQ(ruleHeights(p, 0, body), (std::vector<int>{rule, rule + 275}));

    // One line per due date, nothing per document.
    const int line1 = body + 52, line2 = line1 + 188, end = line2 + 188;
    EXPECT_EQ(printedLines(p, duedate::InvoiceNumber, duedate::Count),
              (std::vector<std::string>{
                  std::to_string(line1 + 10) + ": " + day(-10) + " | 3 | 555.00 |",
                  std::to_string(line2 + 10) + ": " + day(-15) + " | 2 | 390.00 |",
                  std::to_string(end + 156) + ": 945.00 |",
              }));
    const PageText *date = p.findText(day(-10));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->box.x, 500 + 948);
    EXPECT_EQ(countText(p, "REF4001"), 0);
}

TEST_F(DueDateReports, ALongDueDateRunsOntoANextPageWithItsHeaderAndNumber)
{
    for (int n = 0; n < 60; ++n)
        addDocument({"C100", 7000 + n, "I", 5, 40, "1.00", "1.00"}, 200 + n);
    FromDate = ToDate = kToday + 40;
    const PageModel m = preview("PayablesDueDateReport");
    ASSERT_EQ(m.count(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        const Page &p = m.pages[std::size_t(n)];
        EXPECT_NE(p.findText("Payables Due Date Report"), nullptr);
        const PageText *number = p.findText(std::to_string(n + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->box.x, 500 + 6469);
    }
    EXPECT_EQ(column(m, duedate::TotalDue), (std::vector<std::string>{"60.00"}));
}

TEST_F(DueDateReports, EachRangeListsItsOpenDocuments)
{
    addDocument({"BX", 8001, "I", 1, 50, "5.00", "5.00"}, 301);
    addDocument({"DA", 8002, "I", 1, 50, "6.00", "6.00"}, 302);
    expectListed("PayablesDueDateReport", duedate::InvoiceNumber, {
        // Without a start date the documents without a due date come first;
        // the paid 1010 is never listed.
        {"no dates", 0, 0, "", "",
         {"1002", "1008", "6001", "1007", "1006", "1005", "1004", "3001", "1003", "4001", "5001", "2001", "1009",
          "1001", "8001", "8002"}},
        {"a start date leaves out those without a due date", kToday - 61, kToday - 60, "", "", {"1007", "1006"}},
        {"end date boundaries", kToday + 15, kToday + 18, "", "", {"5001", "2001"}},
        {"vendors B to D", kToday + 50, 0, "B", "D", {"8001"}},
        {"acme01 for ACME01", 0, kToday, "acme01", "acme01", {"1002", "1008", "1007", "1006", "1005", "1004", "1003"}},
    });
}

} // namespace
} // namespace tevo::testing
