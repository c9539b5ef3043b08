// The AP-to-GL proof reports on the posting data set, run headless to the
// print preview: the detail report's groups, rows and grand totals at their
// places on the common page; the summary's one line per account and
// department in account order; the text of each as a PDF; "No Records" and
// no preview on an empty interface file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "payables/apgl_reports.h"
#include "payables/report_layouts.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/payables/support/apgl_fixture.h"
#include "tests/payables/support/printed_lines.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

struct ProofReports : APGLData {
    // The interface rows of an invoice (expense 100 on 5000/ADM, tax 15,
    // control 115) and a payment of 95, built as the interface build does.
    void invoiceAndPayment()
    {
        inv = invoice();
        ASSERT_TRUE(post(inv));
        pay = payment();
        ASSERT_TRUE(post(pay));
        ASSERT_EQ(BuildAPGLInterfaceRows().rows, 5);
    }

    // Runs the report to its preview and closes the preview; its pages.
    PageModel run(APGLPostingReport::Kind kind)
    {
        APGLPostingReport report(kind);
        int result = 0;
        bool ended = false;
        start(report, result, ended);
        EXPECT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
        EXPECT_FALSE(drv.isOpen("Report Progress..."));
        if (drv.isOpen("Print Preview"))
            drv.press(drv.window("Print Preview"), "?Close");
        drv.settle();
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, 1);
        return report.Pages;
    }

    TransRecord inv, pay;
};

// A proof report reads the rows whole: while it stands, this program's
// build may not empty the file under it, and says what it waits for.
TEST_F(ProofReports, AProofReportKeepsThisProgramsBuildAwayUntilItCloses)
{
    invoiceAndPayment();
    APGLPostingReport report(APGLPostingReport::Kind::Detail);
    int result = 0;
    bool ended = false;
    start(report, result, ended);
    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
    script->expectMessage("The AP-GL interface records were not built: this program is printing an AP-GL proof "
                          "report: wait for it to close.",
                          button::Ok);
    EXPECT_FALSE(BuildAPGLInterfaceRows().built);
    EXPECT_EQ(interfaceRows().size(), 5u);
    drv.press(drv.window("Print Preview"), "?Close");
    drv.settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(BuildAPGLInterfaceRows().built) << "the report let the file go as it closed";
}

TEST_F(ProofReports, TheDetailReportGroupsTheRowsOfEachDocumentOnTheCommonPage)
{
    invoiceAndPayment();
    setClock(TIME(9, 30));
    const PageModel m = run(APGLPostingReport::Kind::Detail);
    setClock(0);
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];

    // The common page: company, title, the print time, the page label.
    const PageText *company = p.findText("Harbour Books Ltd");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->box, (ReportRect{500 + 1563, 500 + 21, 5313, 417}));
    EXPECT_TRUE(company->font.bold());
    EXPECT_EQ(company->font.size, 24);
    const PageText *title = p.findText("AP GL Detail Posting Report");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->box.y, 500 + 479);
    for (const PageText *t : p.texts())
        EXPECT_NE(t->box.y, 500 + 667) << "a blank subtitle prints nothing: " << t->text;
    const PageText *printed = p.findText(printedAtText(kToday, TIME(9, 30)));
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->box.x, 500 + 250);
    EXPECT_EQ(printed->box.y, 10500 + 52);
    ASSERT_NE(p.findText("Page:"), nullptr);
    EXPECT_EQ(p.findText("Page:")->box.x, 500 + 6104);

    // One group per document, by date: the invoice (three days ago) before
    // the payment; each opens with the headings 52 + 73 below its top.
    EXPECT_EQ(countText(p, "Transaction#"), 2);
    const PageText *heading = p.findText("Transaction#");
    EXPECT_EQ(heading->box.x, 500 + 42);
    EXPECT_EQ(heading->box.y, kBodyTop + 52 + 73);
    const std::string invNo = std::to_string(inv.INVOICENUMBER), payNo = std::to_string(pay.INVOICENUMBER);
    const std::string date = FORMAT(Value(kToday - 3), "@d17b"), payDate = FORMAT(Value(kToday - 1), "@d17b");
    // Rows at body top + outer header + headings + 10, 167 apart, a
    // document's rows in account order; the payment's group after the
    // invoice's footer (146) and headings (333).
    const int first = kBodyTop + 52 + 333 + 10;
    const int second = first + 3 * 167 + 146 + 333;
    EXPECT_EQ(printedLines(p, apgl::InvoiceNumber, apgl::Description),
              (std::vector<std::string>{
                  std::to_string(first) + ": " + invNo + " | " + date + " | I | 115.00 | 2100 | Account 2100 |",
                  std::to_string(first + 167) + ": " + invNo + " | " + date + " | I | 15.00 | 2200 | Account 2200 |",
                  std::to_string(first + 334) + ": " + invNo + " | " + date + " | I | 100.00 | 5000 | ADM | Account 5000 |",
                  std::to_string(second) + ": " + payNo + " | " + payDate + " | P | 95.00 | 1200 | HQ | Account 1200 |",
                  std::to_string(second + 167) + ": " + payNo + " | " + payDate + " | P | 95.00 | 2100 | Account 2100 |",
              }));
    // Debits and credits stand in their own columns.
    for (const PageText *t : p.texts()) {
        if (t->feq == apgl::Debit) {
            EXPECT_EQ(t->box.x, 500 + 1813);
        }
        if (t->feq == apgl::Credit) {
            EXPECT_EQ(t->box.x, 500 + 2760);
        }
    }
    EXPECT_EQ(p.findText("115.00")->feq, apgl::Credit);

    // The grand totals after the last group's footer.
    const int totals = second - 10 + 2 * 167 + 146 + 125;
    EXPECT_EQ(printedLines(p, apgl::TotalDebit, apgl::TotalCredit),
              (std::vector<std::string>{std::to_string(totals) + ": 210.00 | 210.00 |"}));
    const PageText *label = p.findText("Total Posted");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font.bold());
    EXPECT_EQ(label->box.y, totals);
}

TEST_F(ProofReports, EveryPageCarriesTheRunsPrintTimeAndItsOwnNumber)
{
    checkAfterEach = false;
    for (int i = 0; i < 12; ++i) {
        TransRecord t = invoice();
        ASSERT_TRUE(post(t));
    }
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 36);
    setClock(TIME(16, 45));
    const PageModel m = run(APGLPostingReport::Kind::Detail);
    setClock(0);
    ASSERT_GE(m.count(), 2);
    for (int n = 0; n < m.count(); ++n) {
        const Page &p = m.pages[std::size_t(n)];
        SCOPED_TRACE("page " + std::to_string(n + 1));
        EXPECT_NE(p.findText(printedAtText(kToday, TIME(16, 45))), nullptr);
        const PageText *number = p.findText(std::to_string(n + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->box.x, 500 + 6469);
        EXPECT_EQ(number->box.y, 10500 + 52);
        EXPECT_NE(p.findText("Harbour Books Ltd"), nullptr);
    }
    EXPECT_EQ(countText(m.pages.back(), "Total Posted"), 1);
    EXPECT_EQ(countText(m.pages.front(), "Total Posted"), 0);
}

TEST_F(ProofReports, TheSummaryPrintsOneLinePerAccountAndDepartmentInAccountOrder)
{
    NOMCOARecord other = opening.accounts.at("5000/ADM");
    other.SYSID = 99;
    other.DEPARTMENT = "OPS";
    add(FileId::NOMCOA, other);
    opening.accounts["5000/OPS"] = other;
    TransRecord a = invoice(), b = invoice(), c = invoice();
    c.DEPARTMENT = "OPS";
    c.AMOUNT = dec("40");
    c.TAX = dec("0");
    c.TOTAL = dec("40");
    ASSERT_TRUE(post(a));
    ASSERT_TRUE(post(b));
    ASSERT_TRUE(post(c));
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 10);

    const PageModel m = run(APGLPostingReport::Kind::Summary);
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("AP GL Summary Posting Report"), nullptr);
    const PageText *heading = p.findText("GL Account");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->box.y, kPageHeaderTop + kHeaderCaptions);
    EXPECT_EQ(heading->box.x, 500 + 3792);

    // Nothing per row; a line per account after the outer header.
    const int first = kBodyTop + 52 + 10;
    std::vector<std::string> expected;
    int y = first;
    for (const char *line : {"95.00 | 1200 | HQ | Account 1200 |", "95.00 | 270.00 | 2100 | Account 2100 |",
                             "30.00 | 2200 | Account 2200 |", "200.00 | 5000 | ADM | Account 5000 |",
                             "40.00 | 5000 | OPS | Account 5000 |"}) {
        expected.push_back(std::to_string(y) + ": " + line);
        y += 146;
    }
    expected.push_back(std::to_string(y - 10 + 125) + ": 365.00 | 365.00 |");   // debits equal credits
    EXPECT_EQ(printedLines(p, apgl::Account, apgl::TotalCredit), expected);
    EXPECT_EQ(printedLines(p, apgl::Debit, apgl::Credit), std::vector<std::string>{}) << "the rows print nothing";
    ASSERT_NE(p.findText("Total Posted"), nullptr);
    EXPECT_EQ(p.findText("Total Posted")->box.y, y - 10 + 125);
}

TEST_F(ProofReports, EachReportReadsBackFromItsPdf)
{
    sample::ensureGuiApp();
    invoiceAndPayment();
    const std::string pdf = folder + "/proof.pdf";
    for (const auto kind : {APGLPostingReport::Kind::Detail, APGLPostingReport::Kind::Summary}) {
        const bool detail = kind == APGLPostingReport::Kind::Detail;
        SCOPED_TRACE(detail ? "detail" : "summary");
        const PageModel m = run(kind);
        std::string error;
        ASSERT_TRUE(writePdf(m, pdf, &error)) << error;
        const std::string text = sample::pdfText(pdf);
        ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
        EXPECT_EQ(sample::pdfPages(text), 1);
        for (const char *shown : {"Harbour Books Ltd", "Printed at ", "Page: 1", "Debit", "Credit", "GL Account",
                                  "Account 5000", "Total Posted", "210.00"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
        EXPECT_NE(text.find(detail ? "AP GL Detail Posting Report" : "AP GL Summary Posting Report"),
                  std::string::npos);
        EXPECT_EQ(text.find("Transaction#") != std::string::npos, detail);
    }
}

// Without a discounts-taken account a payment's discount reaches no row:
// under the totals both reports say how much is not posted, below "Total
// Posted". With the account the discount is among the rows and nothing is
// said.
TEST_F(ProofReports, UnderTheTotalsEachReportSaysWhichDiscountsAreNotPosted)
{
    const std::string note = "Discounts of 5.00 on 1 payment or refund are not posted to the ledger: no Discounts "
                             "Taken Account is set in System Setup.";
    for (const std::int32_t account : {0, kBooksDiscountsAccount}) {
        SCOPED_TRACE(account);
        SDT->DISCOUNTSTAKENACCOUNT = account;
        checkAfterEach = false;
        if (account == 0) {
            invoiceAndPayment();
        } else {
            ASSERT_EQ(BuildAPGLInterfaceRows().rows, 7) << "the payment's two discount rows among them";
        }
        for (const auto kind : {APGLPostingReport::Kind::Detail, APGLPostingReport::Kind::Summary}) {
            const PageModel m = run(kind);
            ASSERT_EQ(m.count(), 1);
            std::string said;
            int y = 0;
            for (const PageText *t : m.pages[0].texts())
                if (t->feq == apgl::DiscountsNotPosted) {
                    said += (said.empty() ? "" : " ") + t->text;
                    y = y == 0 ? t->box.y : y;
                }
            EXPECT_EQ(said, account == 0 ? note : "");
            if (account == 0) {
                ASSERT_NE(m.pages[0].findText("Total Posted"), nullptr);
                EXPECT_GT(y, m.pages[0].findText("Total Posted")->box.y);
            }
        }
    }
}

TEST_F(ProofReports, AnEmptyInterfaceFileSaysNoRecordsAndPreviewsNothing)
{
    std::size_t told = 0;
    for (const auto kind : {APGLPostingReport::Kind::Detail, APGLPostingReport::Kind::Summary}) {
        APGLPostingReport report(kind);
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        int result = 0;
        bool ended = false;
        start(report, result, ended);
        ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
        EXPECT_EQ(result, 2);
        EXPECT_EQ(script->shown().size(), ++told);
        EXPECT_TRUE(report.Pages.pages.empty());
        EXPECT_FALSE(drv.isOpen("Print Preview"));
    }
}

} // namespace
} // namespace tevo::testing
