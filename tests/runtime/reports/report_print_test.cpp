// Printing through the system's printers: the sample report sent to a
// private CUPS daemon whose PDF queue (cups-pdf) writes each job as a file,
// read back with pdftotext; the whole report on the default printer, then
// the current page alone on the queue named. Skipped, saying why, when no
// private CUPS can be started here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <unistd.h>

#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_measure.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/runtime/support/report_sample.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;

// tests/runtime/reports/ -> the source tree's root.
const fs::path kScript = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path()
                         / "tools" / "cups-test-server.sh";

class PrintThroughCups : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = fs::temp_directory_path() / ("report_cups_" + std::to_string(::getpid()));
        const std::string command = "'" + kScript.string() + "' start '" + folder_.string() + "' 2>&1";
        std::string out;
        if (FILE *pipe = ::popen(command.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, pipe))
                out += buf;
            if (::pclose(pipe) != 0)
                skip_ = "no private CUPS could be started: " + out;
        } else {
            skip_ = "cannot run " + kScript.string();
        }
        if (!skip_.empty())
            return;
        for (const char *key : {"CUPS_SERVER=", "PRINTER=", "PDF_DIR="}) {
            const auto at = out.find(key);
            const auto end = out.find('\n', at);
            const std::string value = at == std::string::npos
                                          ? std::string()
                                          : out.substr(at + std::strlen(key), end - at - std::strlen(key));
            if (std::string(key) == "CUPS_SERVER=")
                ::setenv("CUPS_SERVER", value.c_str(), 1);
            else if (std::string(key) == "PRINTER=")
                printer_ = value;
            else
                pdfDir_ = value;
        }
        sample::ensureGuiApp();
    }
    static void TearDownTestSuite()
    {
        const std::string command = "'" + kScript.string() + "' stop '" + folder_.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not stop the private CUPS in %s\n", folder_.c_str());
    }
    void SetUp() override
    {
        if (!skip_.empty())
            GTEST_SKIP() << skip_;
    }

    // The text of the next PDF the queue writes (one not seen before);
    // "" when none is complete within the time-out.
    std::string nextPdf()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code ec;
            for (const auto &entry : fs::directory_iterator(pdfDir_, ec)) {
                const std::string path = entry.path().string();
                if (entry.path().extension() != ".pdf" || seen_.count(path))
                    continue;
                const std::string text = sample::pdfText(path);
                if (sample::pdfPages(text) > 0) {
                    seen_.insert(path);
                    return text;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    static inline fs::path folder_;
    static inline std::string skip_, printer_, pdfDir_;
    std::set<std::string> seen_;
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
