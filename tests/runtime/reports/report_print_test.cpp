// Printing through the system's printers: the sample report sent to a
// private CUPS daemon whose PDF queue (cups-pdf) writes each job as a file,
// read back with pdftotext; the whole report on the default printer, then
// the current page alone on the queue named. A queue that does not start
// fails them (private_cups.h says when they are skipped instead).
#include <gtest/gtest.h>

#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_measure.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/runtime/support/report_sample.h"

namespace tevo {
namespace {

class PrintThroughCups : public ::testing::Test {
protected:
    // The program's one daemon: the print client keeps the first server it
    // was given, so every suite of the program that prints shares it.
    static void SetUpTestSuite() { cups_ = &sample::PrivateCups::shared("report_cups"); }
    void SetUp() override
    {
        if (!test::needService(cups_->state))
            return;
        printer_ = cups_->printer;
        pdfDir_ = cups_->pdfDir;
    }
    std::string nextPdf() { return cups_->nextPdf(); }

    static inline sample::PrivateCups *cups_ = nullptr;
    std::string printer_, pdfDir_;
};

TEST_F(PrintThroughCups, TheSampleReportPrintsOnTheDefaultPrinterAndOnePageOnTheNamedOne)
{
    EXPECT_EQ(defaultPrinterName(), printer_);
    bool listed = false;
    for (const PrinterEntry &p : printerList())
        listed = listed || (p.name == printer_ && p.isDefault);
    EXPECT_TRUE(listed);

    QtReportMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    ASSERT_EQ(model.count(), 2);

    std::string error;
    ASSERT_TRUE(printPages(model, PrintJob{"", {}, "Sample invoices", 1}, &error)) << error;
    const std::string all = nextPdf();
    ASSERT_FALSE(all.empty()) << "the queue wrote no PDF into " << pdfDir_;
    EXPECT_EQ(sample::pdfPages(all), 2);
    EXPECT_NE(all.find("Harbour Supplies Ltd"), std::string::npos);
    EXPECT_NE(all.find("Printed at 09:30 on 03/14/2025"), std::string::npos);
    EXPECT_NE(all.find("Page: 2"), std::string::npos);
    EXPECT_NE(all.find("3,897.03"), std::string::npos);

    ASSERT_TRUE(printPages(model, PrintJob{printer_, {2}, "Sample invoices, page 2", 1}, &error))
        << error;
    const std::string one = nextPdf();
    ASSERT_FALSE(one.empty()) << "the queue wrote no PDF for the second job";
    EXPECT_EQ(sample::pdfPages(one), 1);
    EXPECT_NE(one.find("Page: 2"), std::string::npos);
    EXPECT_EQ(one.find("Page: 1"), std::string::npos);
}

TEST(PrintRefusals, NothingIsSentForAMissingPrinterOrPage)
{
    sample::ensureGuiApp();
    ReportFixedMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    std::string error;
    EXPECT_FALSE(printPages(model, PrintJob{"no-such-printer", {}, "x", 1}, &error));
    EXPECT_NE(error.find("no-such-printer"), std::string::npos);
    EXPECT_FALSE(printPages(model, PrintJob{"no-such-printer", {3}, "x", 1}, &error));
    EXPECT_EQ(error, "The report has no page 3.");
    EXPECT_FALSE(printPages(PageModel{}, PrintJob{}, &error));
}

} // namespace
} // namespace tevo
