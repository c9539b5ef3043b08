// Printing the HTML editor control's document: to the private CUPS PDF
// queue and to a PDF file, with the page-setup header, footer and margins
// read from the registry stand-in when the print starts, and the document's
// text kept as text (read back with pdftotext).
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/dialogs/script.h"
#include "runtime/dialogs/standard.h"
#include "runtime/hosted/hosted_call.h"
#include "runtime/system/registry.h"
#include "runtime/system/registry_values.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_print.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;

// A test's registry file and its PDF files share one temporary directory, so page setup written by
// one test cannot reach the next. The destructor's body runs before the members go, so the
// directory is removed while control still exists.
struct HtmlEditorPrinting : ::testing::Test {
    static void SetUpTestSuite()
    {
        testing::ensureWidgetApp();
    }
    HtmlEditorPrinting()
    {
        // The process id and the test's name together make the path unique, so test processes
        // running side by side do not share a registry file or an out.pdf.
        dir = fs::temp_directory_path()
              / ("tevo-htmlprint-" + std::to_string(processId()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // This must come before the entries below, which have to land in the test's own file.
        setRegistryFile(RegistryRoot::CurrentUser, (dir / "registry").string());
        // In these texts &p stands for the page's number, &P for the number of pages and && for
        // one ampersand: on page 1 of 3 the header reads "Head 1 of 3".
        setRegistryEntry(html::kPageSetupKey, "header", "Head &p of &P");
        setRegistryEntry(html::kPageSetupKey, "footer", "Foot && page &p");
        setRegistryEntry(html::kPageSetupKey, "margin_left", "1.0");
        // A margin that is no number, to be met by the default. The right margin is not written at
        // all, which covers the missing case.
        setRegistryEntry(html::kPageSetupKey, "margin_top", "wide");
    }
    ~HtmlEditorPrinting() override
    {
        setRegistryFile(RegistryRoot::CurrentUser, "");
        // Passing an error_code keeps remove_all from reporting failure by an exception, which
        // must not leave a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The value travels beside the parsed name and needs no quoting, while get and call carry
    // their arguments inside the text and must quote strings. The parse result is dereferenced
    // unchecked, so the text given has to be well formed.
    void set(const std::string &name, const std::string &value) { control.set(*HostedCall::parse(name), value); }
    std::string get(const std::string &text) { return control.get(*HostedCall::parse(text)); }
    void call(const std::string &text) { control.call(*HostedCall::parse(text)); }

    fs::path dir;
    html::HtmlControl control;
};

TEST_F(HtmlEditorPrinting, PagesCarryThePageSetupReadWhenThePrintStarts)
{
    const html::PageSetup s = html::readPageSetup();
    EXPECT_EQ(s.header, "Head &p of &P");
    EXPECT_DOUBLE_EQ(s.left, 1.0);
    EXPECT_DOUBLE_EQ(s.top, 0.75);   // not a number
    EXPECT_DOUBLE_EQ(s.right, 0.75); // missing

    // 120 paragraphs are enough to overflow one page, which the checks for page 2 rely on.
    std::string many;
    for (int i = 0; i < 120; ++i)
        many += "<p>Line " + std::to_string(i) + " of the quarterly report</p>";
    set("DocumentHTML", many);
    const fs::path pdf = dir / "out.pdf";
    EXPECT_EQ(get("Export_PDF(\"" + pdf.string() + "\")"), "1");
    const std::string text = sample::pdfText(pdf.string());
    const int pages = sample::pdfPages(text);
    ASSERT_GE(pages, 2) << text;
    EXPECT_NE(text.find("Line 0 of the quarterly report"), std::string::npos) << text;
    EXPECT_NE(text.find("Line 119 of the quarterly report"), std::string::npos) << text;
    // The total comes from the PDF just read, so the check holds whatever number of lines fits on
    // a page.
    EXPECT_NE(text.find("Head 1 of " + std::to_string(pages)), std::string::npos) << text;
    EXPECT_NE(text.find("Head 2 of " + std::to_string(pages)), std::string::npos) << text;
    EXPECT_NE(text.find("Foot & page 2"), std::string::npos) << text;

    // Changed before the next print: the next pages carry the new texts.
    setRegistryEntry(html::kPageSetupKey, "header", "Other &&");
    // The second export goes to the same path, so finding the new header also shows that the
    // earlier PDF was replaced.
    EXPECT_EQ(get("Export_PDF(\"" + pdf.string() + "\")"), "1");
    EXPECT_NE(sample::pdfText(pdf.string()).find("Other &"), std::string::npos);
    // The folder "no" was never made, so the PDF cannot be written there and the result is "0".
    EXPECT_EQ(get("Export_PDF(\"" + (dir / "no" / "out.pdf").string() + "\")"), "0");
}

using HtmlEditorOnCups = sample::PrintingOnPrivateCups<HtmlEditorPrinting>;

TEST_F(HtmlEditorOnCups, PrintingAtOnceSendsThePagesToThePrinterNamed)
{
    set("DocumentHTML", "<h1>Invoice 4471</h1><p>Due in <b>thirty</b> days.</p>");
    set("DocumentTitle", "invoice4471");
    set("PrinterName", cups_->printer);
    call("Print_document(1)");
    const std::string text = cups_->nextPdf();
    EXPECT_NE(text.find("Invoice 4471"), std::string::npos) << text;
    // The sentence must be found in one piece although "thirty" is bold: the change of font may
    // not split the text.
    EXPECT_NE(text.find("Due in thirty days."), std::string::npos) << text;
    EXPECT_NE(text.find("Head 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Foot & page 1"), std::string::npos) << text;
}

TEST_F(HtmlEditorOnCups, PrintingAfterThePrintDialogUsesThePrinterChosenThere)
{
    auto script = std::make_shared<ScriptPresenter>();
    // The presenter stays installed beyond this scope, so the former one is kept and put back at
    // the end; otherwise later tests would meet this script.
    auto previous = installDialogPresenter(script);
    PrintSettings chosen;
    chosen.printer = cups_->printer;
    // The answers are used in the order given: the first Print_document(0) gets the private
    // queue's printer, the second a cancel.
    script->expect(BoxMatch(DialogKind::Printer), chosenPrinter(chosen));
    script->expect(BoxMatch(DialogKind::Printer), cancelled());
    set("DocumentHTML", "<p>Statement for March</p>");
    set("PrinterName", "no-such-printer");   // only where the dialog starts
    Scheduler sched;
    Headless drv(sched);
    drv.start([&] { call("Print_document(0)"); });
    const std::string text = cups_->nextPdf();
    EXPECT_NE(text.find("Statement for March"), std::string::npos) << text;
    drv.start([&] { call("Print_document(0)"); });   // cancelled: nothing sent
    installDialogPresenter(previous);
    const auto shown = script->shown();
    ASSERT_EQ(shown.size(), 2u);
    // The dialog opened with the control's PrinterName, yet the pages reached the private queue,
    // so the choice made in the dialog wins over the property.
    EXPECT_EQ(shown[0].printer.printer, "no-such-printer");
    EXPECT_EQ(script->problems(), "");
}

} // namespace
} // namespace tevo
