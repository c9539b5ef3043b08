// Every way the transaction logs and the due-date reports come out, as one
// table over the four procedures: previewed headless (the progress window
// closed and its place kept under the procedure's name), printed from the
// preview on the private CUPS queue and written as a PDF, each read back as
// text; limits that accept nothing give one "No Records" box and no
// preview; Cancel in the range window gives nothing at all; Cancel in the
// progress window after some records previews and prints nothing. The
// reports write nothing but window places.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/payables/support/transaction_reports.h"
#include "tests/runtime/support/private_cups.h"

namespace tevo::testing {
namespace {

// What each report shows of the standard set on its one page from `from`
// on.
struct Shown {
    const char *procedure;
    std::int32_t from;
    const char *title;
    const char *line;     // a document's number and amount as printed
    const char *amount;
    const char *total;
};
const Shown kShown[] = {
    {"PurchaseInvoiceTransactionLog", ReportData::kToday - 5, "Purchase Invoice Transaction Log", "1008", "-50.00",
     "Total for period"},
    {"PurchasePaymentTransactionLog", ReportData::kToday - 5, "Purchase Payment Transaction Log", "3003", "-40.00",
     "Total for period"},
    {"PayablesDueDateReport", ReportData::kToday + 10, "Payables Due Date Report", "4001", "330.00", "Total Due"},
    {"PayablesDueDateSummaryReport", ReportData::kToday + 10, "Payables Due Date Summary Report",
     "Number of Invoices", "440.00", "Total Due"},
};

struct TransactionRoutes : DatedReports {
    static void SetUpTestSuite() { cups_ = &sample::PrivateCups::shared("payables_cups"); }
    void TearDown() override
    {
        programPrinter().printer.clear();
        DatedReports::TearDown();
    }
    static void checkText(const std::string &text, const Shown &s)
    {
        for (const char *shown : {"Harbour Books Ltd", "Printed at ", "Page: 1", s.title, s.line, s.amount, s.total})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
    static inline sample::PrivateCups *cups_ = nullptr;
};

TEST_F(TransactionRoutes, EachReportIsPreviewedPrintedAndWrittenAsAPdf)
{
    sample::ensureGuiApp();
    // Without root rights the reports are not printed, the rest is checked;
    // a queue that should have started and did not fails the test.
    EXPECT_EQ(cups_->state.failed, "");
    const bool onPaper = cups_->state.running();
    const std::string pdf = folder + "/report.pdf";
    for (const DatedReport &r : datedReports()) {
        const Shown &s = kShown[&r - datedReports().data()];
        SCOPED_TRACE(r.procedure);
        FromDate = s.from;
        auto report = r.make();
        bool ended = false;
        startAndContinue(*report, ended);
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreviewWindow); }));
        ASSERT_EQ(report->Pages.count(), 1);
        EXPECT_FALSE(drv->isOpen(kProgressWindow));
        EXPECT_NE(programIni.TryFetch(r.procedure, "XPos"), "") << "the progress window's place";
        if (onPaper) {
            programPrinter().printer = cups_->printer;
            drv->press(window(kPreviewWindow), "?PrintPage");
        }
        drv->press(window(kPreviewWindow), "?Close");
        drv->settle();
        ASSERT_TRUE(ended);
        if (onPaper) {
            const std::string printed = cups_->nextPdf();
            ASSERT_FALSE(printed.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
            checkText(printed, s);
        } else {
            std::printf("not printed: %s\n", (cups_->state.failed + cups_->state.cannot).c_str());
        }
        std::string error;
        ASSERT_TRUE(writePdf(report->Pages, pdf, &error)) << error;
        const std::string text = sample::pdfText(pdf);
        ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
        checkText(text, s);
    }
}

TEST_F(TransactionRoutes, LimitsThatAcceptNothingSayNoRecordsAndPreviewNothing)
{
    std::size_t told = 0;
    for (const DatedReport &r : datedReports()) {
        SCOPED_TRACE(r.procedure);
        FromDate = kToday + 500;
        ToDate = kToday - 500;   // the start after the end
        script->expectMessage(kNoRecords, button::Ok, "No Records");
        auto report = r.make();
        bool ended = false;
        startAndContinue(*report, ended);
        ASSERT_TRUE(drv->waitUntil([&] { return ended; }));
        EXPECT_EQ(script->shown().size(), ++told);
        EXPECT_TRUE(report->Pages.pages.empty());
        EXPECT_FALSE(drv->isOpen(kPreviewWindow));
    }
}

TEST_F(TransactionRoutes, CancelInTheRangeWindowGivesNothing)
{
    for (const DatedReport &r : datedReports()) {
        SCOPED_TRACE(r.procedure);
        auto report = r.make();
        bool ended = false;
        start(*report, ended);
        ASSERT_TRUE(drv->isOpen(kRangeWindow));
        drv->press(window(kRangeWindow), "?Cancel");
        drv->settle();
        ASSERT_TRUE(ended);
        EXPECT_EQ(answer, 2);
        EXPECT_FALSE(drv->isOpen(kProgressWindow));
        EXPECT_FALSE(drv->isOpen(kPreviewWindow));
        EXPECT_EQ(programIni.TryFetch(r.procedure, "XPos"), "") << "no progress window was opened";
        EXPECT_TRUE(script->shown().empty());
    }
}

TEST_F(TransactionRoutes, CancelInTheProgressWindowPreviewsAndPrintsNothing)
{
    std::vector<PageModel> printed;
    auto previous = setPrintSender([&](const PageModel &m, const PrintJob &, std::string *) {
        printed.push_back(m);
        return true;
    });
    for (int n = 0; n < 30; ++n) {
        addDocument({"C100", 7000 + n, "I", 5, 40, "1.00", "1.00"}, 400 + n);
        addDocument({"C100", 7500 + n, "P", 5, 0, "1.00", "1.00"}, 500 + n);
    }
    for (const DatedReport &r : datedReports()) {
        SCOPED_TRACE(r.procedure);
        auto report = r.make();
        report->OneRecordPerTick = true;
        bool ended = false;
        startAndContinue(*report, ended);
        ASSERT_TRUE(drv->waitUntil([&] { return report->process().RecordsProcessed >= 3; }));
        drv->press(window(kProgressWindow), "?Progress:Cancel");
        drv->settle();
        ASSERT_TRUE(ended);
        EXPECT_EQ(answer, 2);
        EXPECT_LT(report->process().RecordsProcessed, 30);
        EXPECT_FALSE(drv->isOpen(kPreviewWindow));
        EXPECT_TRUE(report->Pages.pages.empty());
    }
    EXPECT_TRUE(printed.empty());
    setPrintSender(std::move(previous));
}

TEST_F(TransactionRoutes, TheReportsChangeNoRecord)
{
    const auto trans = stored<TransRecord>(FileId::Trans);
    const auto vendors = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    for (const DatedReport &r : datedReports())
        preview(r.procedure);
    const auto transAfter = stored<TransRecord>(FileId::Trans);
    const auto vendorsAfter = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(transAfter.size(), trans.size());
    for (std::size_t i = 0; i < trans.size(); ++i)
        EXPECT_EQ(std::memcmp(&trans[i], &transAfter[i], sizeof(TransRecord)), 0) << i;
    ASSERT_EQ(vendorsAfter.size(), vendors.size());
    for (std::size_t i = 0; i < vendors.size(); ++i)
        EXPECT_EQ(std::memcmp(&vendors[i], &vendorsAfter[i], sizeof(CUSTOMERRecord)), 0) << i;
}

} // namespace
} // namespace tevo::testing
