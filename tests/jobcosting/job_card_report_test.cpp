// The job card report run headless through JobCardRange to the print
// preview: a card's page model (particulars, the figures' table with its
// variances and percentages, the last transactions), a percentage too wide
// for its picture, the band sequence as one table of cases (comments,
// blank comments, none; transactions on and off; a job without lines; a
// new page per job on and off) with the ledger lines of the job only, in
// key order and signed as posted; on paper, the lines of documents saved
// but not yet transferred to the ledger after the job's ledger lines, each
// document once, adding up to the job's actuals; and a failed read of the
// lines ending the run without a preview.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dictionary/report_page.h"
#include "jobcosting/figure_layouts.h"
#include "jobcosting/job_card_report.h"
#include "runtime/qt/qt_report_render.h"
#include "storage/callbacks.h"
#include "tests/jobcosting/support/figure_books.h"
#include "tests/payables/support/refuse_from.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

namespace card = tevojobs::card;
constexpr const char *kCardRange = "JobCardRange";

struct JobCards : FigureBooks {
    // One run over the jobs `from` to `to` with the three options.
    Outcome cards(const char *from, const char *to, int comments, int transactions, int newPage = 0)
    {
        tevojobs::FromJob = from;
        tevojobs::ToJob = to;
        tevojobs::PrintJobComments = std::uint8_t(comments);
        tevojobs::PrintJobTransactions = std::uint8_t(transactions);
        tevojobs::PrintNewPageBeforeEachJob = std::uint8_t(newPage);
        tevojobs::JobCardReportRun report;
        Outcome out = run(report, kCardRange);
        if (Report *r = report.report())
            pageBefore = r->band(card::JobHeader)->pageBefore;
        return out;
    }
    bool pageBefore = false;

    // Whether a line crosses the whole body at height y of page p.
    static bool ruleAt(const Page &p, int y)
    {
        for (const PageItem &item : p.items)
            if (const auto *l = std::get_if<PageLine>(&item))
                if (l->y1 == y && l->y2 == y && l->x1 == 500 && l->x2 == 7500)
                    return true;
        return false;
    }
};

std::string ago(int days) { return FigureBooks::date(FigureBooks::kToday - days); }

TEST_F(JobCards, ACardShowsTheJobAndItsFiguresAtTheirPlaces)
{
    const std::vector<JobsRecord> before = stored<JobsRecord>(FileId::Jobs);
    const Outcome out = cards("J001", "J001", 0, 0);
    ASSERT_TRUE(out.previewed);
    ASSERT_EQ(out.pages.count(), 1);
    const Page &p = out.pages.pages[0];
    EXPECT_FALSE(onPage(p, "Job List")) << "titled as the job list";
    for (const char *text : {"Job Cards", "Harbour Books Ltd", "Job#", "Description", "Start", "Completion",
                             "Customer", "Complete", "Type", "SalesPerson", "Actual", "Budget", "Variance",
                             "Last Transaction", "Income", "Labor", "Materials", "Expenditure", "Profit",
                             "Labor Units"})
        EXPECT_TRUE(onPage(p, text)) << text;
    EXPECT_EQ(rows(out.pages, card::JobNumber, card::Salesperson),
              (std::vector<std::string>{"J001 | Job J001 |", date(startOf(1)) + " |",
                                        "Acme Builders | INS | SP1 |"}));
    // Actual, budget, variance, percentage, last transaction; the labor
    // units are all 0 and print nothing.
    EXPECT_EQ(rows(out.pages, card::Table, card::Table + 29),
              (std::vector<std::string>{"1,000.00 | 1,200.00 | -200.00 | -16.67 | " + ago(20) + " |",
                                        "600.00 | 300.00 | 300.00 | 100.00 |", "200.00 | -200.00 | -100.00 |",
                                        "600.00 | 500.00 | 100.00 | 20.00 |", "400.00 | 700.00 | -300.00 | -42.86 |"}));
    // The card's figures are computed, never written back: every stored
    // job is as it was, byte for byte, the printed one's computed figures
    // included.
    const std::vector<JobsRecord> after = stored<JobsRecord>(FileId::Jobs);
    ASSERT_EQ(after.size(), before.size());
    bool printedOneSeen = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].JOBNUMBER.str());
        printedOneSeen = printedOneSeen || after[i].JOBNUMBER.str() == "J001";
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(JobsRecord)), 0);
    }
    EXPECT_TRUE(printedOneSeen);
}

TEST_F(JobCards, APercentageTooWideForItsPictureShowsItsHashes)
{
    storeJob({"J006", "BETA", "SP1", "INS", "99999999.00", "0", "0.01", "0", "0", "0", 0, ""}, 99);
    const Outcome out = cards("J006", "J006", 0, 0);
    ASSERT_TRUE(out.previewed);
    EXPECT_EQ(rows(out.pages, card::Table, card::Table + 4),
              (std::vector<std::string>{"99,999,999.00 | 0.01 | 99,999,998.99 | ########## | " + ago(20) + " |"}));
}

struct BandCase {
    const char *name;
    const char *from, *to;
    int comments, transactions, newPage;
    std::vector<std::string> commentLines;   // the comments printed
    bool closingLine;                         // the card's closing line under the first card
    bool transactionHeader;
    std::vector<std::string> lines;           // the ledger lines printed
    int pages;
};

TEST_F(JobCards, EachJobPrintsItsBandsInTurn)
{
    const std::vector<std::string> j001Lines = {
        ago(20) + " | SIN | INC | -1,000.00 | 5001 | Line 5001 | ACME |",
        ago(15) + " | PIN | LAB | 400.00 | 6001 | Line 6001 | VEND01 |",
        // a line whose job number is spelt in small letters is the job's
        ago(12) + " | PIN | MAT | 250.00 | 6002 | Line 6002 | VEND01 |",
        ago(10) + " | PCR | MAT | -50.00 | 6003 | Line 6003 | VEND01 |"};
    const BandCase cases[] = {
        {"comments", "J001", "J001", 1, 0, 0, {"Roof and gutters. |", "Call before ten. |"}, false, false, {}, 1},
        {"comments of blanks only", "J002", "J002", 1, 0, 0, {}, true, false, {}, 1},
        {"comments not asked for", "J001", "J001", 0, 0, 0, {}, true, false, {}, 1},
        {"no comments", "J003", "J003", 1, 0, 0, {}, true, false, {}, 1},
        {"transactions", "J001", "J001", 0, 1, 0, {}, true, true, j001Lines, 1},
        {"a job without lines", "J003", "J003", 0, 1, 0, {}, true, true, {}, 1},
        {"a new page per job", "J001", "J002", 0, 0, 1, {}, true, false, {}, 2},
        // the two cards on one page: no page between them
        {"no new page per job", "J001", "J002", 0, 0, 0, {}, true, false, {}, 1},
        {"every band of two jobs", "J001", "J002", 1, 1, 1, {"Roof and gutters. |", "Call before ten. |"}, false,
         true, {j001Lines[0], j001Lines[1], j001Lines[2], j001Lines[3], ago(5) + " | PIN | LAB | 700.00 | 6004 | Line 6004 | VEND01 |"},
         2},
    };
    for (const BandCase &bc : cases) {
        SCOPED_TRACE(bc.name);
        const Outcome out = cards(bc.from, bc.to, bc.comments, bc.transactions, bc.newPage);
        ASSERT_TRUE(out.previewed);
        EXPECT_EQ(out.pages.count(), bc.pages);
        EXPECT_EQ(pageBefore, bc.newPage == 1);
        EXPECT_EQ(rows(out.pages, card::CommentsText, card::CommentsText), bc.commentLines);
        const Page &first = out.pages.pages[0];
        EXPECT_EQ(onPage(first, "Comments"), !bc.commentLines.empty());
        // The card starts the body; its closing line is 3650 below.
        EXPECT_EQ(ruleAt(first, kBodyTop + 3650), bc.closingLine);
        EXPECT_EQ(rows(out.pages, card::TranDate, card::TranVendor), bc.lines);
        const std::vector<std::string> headers = rows(out.pages, card::TranHeading, card::TranHeading + 6);
        EXPECT_EQ(headers.size(), bc.transactionHeader ? std::size_t(std::string(bc.to) == bc.from ? 1 : 2) : 0u);
        if (bc.transactionHeader && bc.commentLines.empty()) {
            // Under the card, the gaps the hidden line and header leave.
            const PageText *date = first.findText("Tran Date");
            ASSERT_NE(date, nullptr);
            EXPECT_EQ(date->box.y, kBodyTop + card::CardHeight + card::TranLineHeight + card::TranHeaderHeight + 52);
        }
    }
}

// A job whose invoices were saved while the ledger is posted by the
// transfer: its card lists the lines of those documents, not only the
// ledger's, under words that say they are not in the ledger yet, each
// document once (one already in the ledger comes from there alone), its
// tax and another job's line left out. On paper each amount stands under
// "Amount", and they add up to the card's actual materials.
TEST_F(JobCards, TheTransactionsOfDocumentsNotYetInTheLedgerPrintUnderTheJobsLedgerLines)
{
    sample::ensureGuiApp();
    JobsRecord job;
    job.SYSID = 70;
    job.JOBNUMBER = "J007";
    job.DESCRIPTION = "Harbour Quay";
    job.CUSTOMER = "BETA";
    job.MATERIALS = D("685.00");
    job.EXPENDITURE = D("685.00");
    job.BUDGETEDMATERIALCOST = D("500.00");
    job.BUDGETEDEXPENDITURE = D("500.00");
    store(FileId::Jobs, job);

    struct Doc {
        std::int32_t sysId, number, age;
        const char *type, *description, *job, *amount;
    };
    // 501 detailed (its lines below), 502 a credit note on the job, 503
    // posted at once (its ledger line stored beside it), 504 of another
    // job.
    const Doc docs[] = {{501, 7001, 3, "I", "Harbour materials", "", "740.00"},
                        {502, 7002, 2, "C", "Returned oak", "J007", "40.00"},
                        {503, 7003, 4, "I", "Fixings", "J007", "75.00"},
                        {504, 7004, 1, "I", "Other job", "J003", "33.00"}};
    for (const Doc &d : docs) {
        TransRecord t;
        t.SYSID = d.sysId;
        t.INVOICENUMBER = d.number;
        t.DATE = kToday - d.age;
        t.CUSTOMER = "VEND01";
        t.DESCRIPTION = d.description;
        t.SOURCE = "P";
        t.INVOICEORCASH = "I";
        t.TYPE = d.type;
        t.JOBNUMBER = d.job;
        t.JOBANALYSIS = "MAT";
        t.AMOUNT = D(d.amount);
        t.TAX = D("10.00");
        t.TOTAL = D(d.amount) + D("10.00");
        t.DETAILEDPOSTING = std::uint8_t(d.sysId == 501);
        store(FileId::Trans, t);
    }
    const struct {
        const char *amount, *job, *description;
    } details[] = {{"400.00", "J007", "Oak boards"}, {"250.00", "j007", "Larch cladding"}, {"90.00", "J003", "Sheet roofing"}};
    std::int32_t id = 0;
    for (const auto &d : details) {
        TransDtlRecord l;
        l.SYSID = ++id;
        l.INVOICESYSID = 501;
        l.INVOICENUMBER = 7001;
        l.AMOUNT = D(d.amount);
        l.JOBNUMBER = d.job;
        l.JOBANALYSIS = "MAT";
        l.DESCRIPTION = d.description;
        l.ACCOUNTNUMBER = 5000;
        store(FileId::TransDtl, l);
    }
    NOMTRANRecord posted;
    posted.SYSID = 900;
    posted.TRANSYSID = 503;
    posted.JOBNUMBER = "J007";
    posted.TRANSACTIONDATE = kToday - 4;
    posted.INVOICENUMBER = 7003;
    posted.TRANSACTIONTYPE = "I";
    posted.JOBANALYSIS = "MAT";
    posted.AMOUNT = D("75.00");
    posted.DRCR = "D";
    posted.ACCOUNTNUMBER = 5000;
    posted.CUSTOMERVENDOR = "VEND01";
    posted.DESCRIPTION = "Fixings";
    store(FileId::NOMTRAN, posted);

    const Outcome out = cards("J007", "J007", 0, 1);
    ASSERT_TRUE(out.previewed);
    EXPECT_EQ(rows(out.pages, card::TranDate, card::TranVendor),
              (std::vector<std::string>{ago(4) + " | I | MAT | 75.00 | 7003 | Fixings | VEND01 |",
                                        ago(3) + " | I | MAT | 400.00 | 7001 | Oak boards | VEND01 |",
                                        ago(3) + " | I | MAT | 250.00 | 7001 | Larch cladding | VEND01 |",
                                        ago(2) + " | C | MAT | -40.00 | 7002 | Returned oak | VEND01 |"}));

    const std::string pdf = folder + "/card.pdf";
    std::string error;
    ASSERT_TRUE(writePdf(out.pages, pdf, &error)) << error;
    const std::string text = sample::pdfText(pdf);
    const std::size_t ledger = text.find("Fixings"), words = text.find(card::UntransferredText),
                      saved = text.find("Oak boards");
    ASSERT_NE(words, std::string::npos) << text;
    EXPECT_LT(ledger, words) << "the ledger's lines first:\n" << text;
    EXPECT_LT(words, saved) << text;

    const std::vector<sample::PdfWord> paper = sample::pdfWords(pdf);
    const auto lines =
        sample::tablesUnder(paper, {"Tran", "Type", "Analysis", "Amount", "Invoice#", "Description", "Vendor"}, 10);
    ASSERT_EQ(lines.size(), 1u) << text;
    std::vector<std::string> amounts;
    Decimal sum;
    for (const std::vector<std::string> &cells : lines[0])
        if (cells[6] == "VEND01") {
            amounts.push_back(cells[3]);
            if (const std::optional<Decimal> amount = Decimal::parse(cells[3]))
                sum += *amount;
        }
    EXPECT_EQ(amounts, (std::vector<std::string>{"75.00", "400.00", "250.00", "-40.00"})) << text;
    const auto figures = sample::tablesUnder(paper, {"Actual", "Budget", "Variance"}, 3);
    ASSERT_EQ(figures.size(), 1u) << text;
    ASSERT_EQ(figures[0].size(), 3u) << text;
    EXPECT_EQ(figures[0][2][0], "685.00") << "the actual materials:\n" << text;
    EXPECT_EQ(sum, D("685.00")) << "the lines add up to the actuals";
}

// A line list cut by a failed read is never shown as a finished report: the
// failure is told and the run ends with nothing previewed.
TEST_F(JobCards, AFailedReadOfTheLinesEndsTheRunWithoutAPreview)
{
    tevojobs::FromJob = "J001";
    tevojobs::ToJob = "J002";
    tevojobs::PrintJobTransactions = 1;
    RefuseFrom refuse(FileOp::Next, 3);
    tevojobs::JobCardReportRun report;
    Outcome out;
    drv->start([&] {
        Access::NOMTRAN->UseFile(FileManager::kUseSetUp);
        Access::NOMTRAN->Driver()->indexed()->callbacks().add(&refuse);
        out.result = report.Run();
        Access::NOMTRAN->Driver()->indexed()->callbacks().remove(&refuse);
        out.ended = true;
    });
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kCardRange); }));
    script->expectMessage("NOMTRAN", button::Ok);
    drv->press(window(kCardRange), "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return out.ended || drv->isOpen("Print Preview"); }));
    drv->settle();
    EXPECT_TRUE(out.ended);
    EXPECT_FALSE(drv->isOpen("Print Preview"));
    EXPECT_EQ(out.result, 2);
    EXPECT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(report.Pages.count(), 0);
}

} // namespace
} // namespace tevo::testing
