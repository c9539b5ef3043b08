// The sample report measured with real fonts and written as a PDF file whose
// text pdftotext reads back, and the PDF output's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "runtime/qt/qt_report_measure.h"
#include "runtime/qt/qt_report_render.h"
#include "runtime/reports/fonts.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/runtime/support/report_sample.h"

namespace tevo {
namespace {

// Gives each test an empty working folder, named after the process id so that test programs
// running side by side do not share it, and removes it afterwards with whatever the test wrote.
class ReportPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs a GUI application object before fonts can be measured or drawn, so this comes
        // before any measurer is made.
        sample::ensureGuiApp();
        dir_ = std::filesystem::temp_directory_path() / ("report_pdf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(ReportPdf, TheSampleReportReadsBackFromItsPdf)
{
    QtReportMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    ASSERT_EQ(model.count(), 2);
    const std::string path = (dir_ / "sample.pdf").string();
    std::string error;
    ASSERT_TRUE(writePdf(model, path, &error)) << error;
    // A successful write must leave no .part file beside the finished PDF.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    const std::string text = sample::pdfText(path);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read " << path;
    EXPECT_EQ(sample::pdfPages(text), 2);
    // pdftotext ends each page with a form feed, so the first one separates the two pages. The
    // page count is checked just above because without a form feed both strings would hold the
    // whole text.
    const std::string page1 = text.substr(0, text.find('\f'));
    const std::string page2 = text.substr(text.find('\f') + 1);
    for (const std::string &page : {page1, page2}) {
        EXPECT_NE(page.find("Harbour Supplies Ltd"), std::string::npos);
        EXPECT_NE(page.find("Invoices by Vendor"), std::string::npos);
        EXPECT_NE(page.find("March 2025"), std::string::npos);
        EXPECT_NE(page.find("Printed at 09:30 on 03/14/2025"), std::string::npos);
    }
    EXPECT_NE(page1.find("Page: 1"), std::string::npos);
    EXPECT_NE(page2.find("Page: 2"), std::string::npos);
    EXPECT_NE(page1.find("Acme Hardware"), std::string::npos);
    EXPECT_NE(page1.find("Delivered in two parts"), std::string::npos);
    EXPECT_NE(page2.find("Grand Total"), std::string::npos);
    EXPECT_NE(page2.find("3,897.03"), std::string::npos);
    EXPECT_EQ(text.find("Parts order 1010"), std::string::npos);   // the hidden row

    // "Arial" prints in its metric-compatible face, bold where asked.
    const std::string fonts = sample::pdfFonts(path);
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
    // The newline before and the blank after require the whole name at the start of a line, so
    // LiberationSans-Bold cannot satisfy this check by itself.
    EXPECT_NE(fonts.find("\nLiberationSans "), std::string::npos) << fonts;
}

TEST(ReportFonts, FacesMapToTheirInstalledEquivalents)
{
    EXPECT_EQ(installedFace("Arial"), "Liberation Sans");
    // Case and surrounding blanks do not matter in the lookup. A face without an equivalent, such
    // as DejaVu Sans below, comes back unchanged.
    EXPECT_EQ(installedFace(" arial "), "Liberation Sans");
    EXPECT_EQ(installedFace("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(installedFace("Courier New"), "Liberation Mono");
    EXPECT_EQ(installedFace("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(installedFace("DejaVu Sans"), "DejaVu Sans");
}

TEST_F(ReportPdf, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    ReportFixedMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    std::string error;
    // The folder named missing does not exist. writePdf has to fail, name the path in its error
    // and not create the folder on the way.
    const std::string path = (dir_ / "missing" / "out.pdf").string();
    EXPECT_FALSE(writePdf(model, path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));

    // An existing file stays as it was when there is nothing to write.
    const std::string kept = (dir_ / "kept.pdf").string();
    ASSERT_TRUE(writePdf(model, kept, &error)) << error;
    const auto size = std::filesystem::file_size(kept);
    // A model without pages is refused. The earlier PDF is compared by its size, which would
    // change if the refusal came after the file had been emptied.
    EXPECT_FALSE(writePdf(PageModel{}, kept, &error));
    EXPECT_EQ(std::filesystem::file_size(kept), size);
}

} // namespace
} // namespace tevo
