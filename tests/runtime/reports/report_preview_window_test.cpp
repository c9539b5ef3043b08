// The print preview window driven headless as a user would: its place read
// from and kept in the INI file (no narrower than its buttons), opening at
// the page's width, page navigation by buttons, page number and
// page list, the zoom reaching the page's picture, printing the current
// page, some pages on a chosen printer, a page list refused, a PDF copy, a
// print refused told to the caller, the zoom kept for the next preview or
// its controls hidden when the user may not zoom, and a preview closed
// without printing that prints nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "runtime/dialogs/script.h"
#include "runtime/qt/qt_preview.h"
#include "runtime/system/ini.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/runtime/support/report_sample.h"
#include "tests/runtime/support/scratch_home.h"

namespace tevo {
namespace {

struct PreviewWindow : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>(
        [](const std::string &p) { ADD_FAILURE() << p; });
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    ScratchFolder dir;
    ReportFixedMeasurer measurer;
    PageModel model;
    std::vector<PrintJob> sent;
    PreviewOptions options;
    PreviewOutcome outcome;
    bool ended = false;
    PrintSender before;
    bool refuse = false;

    void SetUp() override
    {
        sample::ensureGuiApp();
        installDialogPresenter(script);
        sample::Run run(measurer);
        model = run.run(sample::rows());
        ASSERT_EQ(model.count(), 2);
        options.documentName = "Sample invoices";
        options.iniFile = dir.at("tevomain.INI");
        before = setPrintSender([this](const PageModel &m, const PrintJob &job, std::string *error) {
            EXPECT_EQ(&m, &model);
            if (refuse) {
                *error = "The printer Office is not available.";
                return false;
            }
            sent.push_back(job);
            return true;
        });
    }
    void TearDown() override
    {
        setPrintSender(std::move(before));
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }

    Window &open()
    {
        drv.start([this] {
            outcome = previewReport(model, options);
            ended = true;
        });
        return drv.window("Print Preview");
    }
    std::string shows(Window &w, const char *label) { return std::string(trimBoth(drv.shows(w, label))); }
    QImage page(Window &w) { return QImage(QString::fromStdString(w.at(w.feq("?Page")).text)); }
    bool enabled(Window &w, const char *label) { return !w.effectivelyDisabled(w.feq(label)); }
};

TEST_F(PreviewWindow, NavigationZoomPrintingAndPdfAsAUserDrivesThem)
{
    IniFile(options.iniFile).write("_PreviewWindow_", "XPos", "40");
    IniFile(options.iniFile).write("_PreviewWindow_", "YPos", "x");
    IniFile(options.iniFile).write("_PreviewWindow_", "Width", "10");
    Window &w = open();
    EXPECT_EQ(w.prop(0, Prop::Xpos).text(), "40");
    EXPECT_EQ(w.prop(0, Prop::Ypos).text(), "0");
    EXPECT_EQ(w.prop(0, Prop::Width).text(), "452") << "no narrower than its row of buttons";
    EXPECT_EQ(shows(w, "?PageNumber"), "1");
    EXPECT_EQ(shows(w, "?PageCount"), "of 2");
    EXPECT_FALSE(enabled(w, "?First"));
    EXPECT_FALSE(enabled(w, "?Previous"));

    // At the page's width first: the page control fills the client area
    // (583 x 562 pixels headless, less the scroll bars' room).
    EXPECT_EQ(shows(w, "?ZoomShown"), "71%");
    EXPECT_NEAR(page(w).width(), 583, 1);
    drv.press(w, "?FitPage");
    EXPECT_EQ(shows(w, "?ZoomShown"), "53%");
    QImage shown = page(w);
    EXPECT_LE(shown.width(), 583);
    EXPECT_LE(shown.height(), 562);
    EXPECT_GE(shown.height(), 560);
    drv.press(w, "?FitWidth");
    EXPECT_NEAR(page(w).width(), 583, 1);
    drv.press(w, "?ZoomOut");
    EXPECT_EQ(shows(w, "?ZoomShown"), "50%");
    EXPECT_EQ(page(w).width(), 408);   // 8.5 inches at 48 dots
    drv.press(w, "?ZoomIn");
    EXPECT_EQ(shows(w, "?ZoomShown"), "75%");
    drv.press(w, "?FitPage");
    EXPECT_EQ(shows(w, "?ZoomShown"), "53%");

    drv.press(w, "?Next");
    EXPECT_EQ(shows(w, "?PageNumber"), "2");
    EXPECT_EQ(w.prop(w.feq("?PageList"), Prop::Selected).text(), "2");
    EXPECT_FALSE(enabled(w, "?Next"));
    EXPECT_FALSE(enabled(w, "?Last"));
    EXPECT_NE(page(w), shown);
    drv.selectRow(w, "?PageList", 1);
    EXPECT_EQ(shows(w, "?PageNumber"), "1");
    drv.type(w, "?PageNumber", "2");
    EXPECT_EQ(shows(w, "?PageNumber"), "2");
    const int beeps = drv.view().beeps();
    drv.type(w, "?PageNumber", "9");
    EXPECT_EQ(shows(w, "?PageNumber"), "2");
    EXPECT_EQ(drv.view().beeps(), beeps + 1);

    drv.press(w, "?PrintPage");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].printer, "");
    EXPECT_EQ(sent[0].pages, std::vector<int>{2});
    EXPECT_EQ(sent[0].documentName, "Sample invoices");

    // Some pages on a printer the user chooses.
    PrintSettings office;
    office.printer = "Office";
    office.copies = 2;
    script->expect({DialogKind::Printer}, chosenPrinter(office));
    drv.press(w, "?Print");
    Window &ask = drv.window("Print");
    drv.press(ask, "?Printer");
    EXPECT_EQ(shows(ask, "?PrinterName"), "Office");
    drv.chooseRadio(ask, "Pa&ges:");
    drv.type(ask, "?Pages", "2, 1");
    drv.press(ask, "?OK");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].printer, "Office");
    EXPECT_EQ((sent[1].pages), (std::vector<int>{2, 1}));
    EXPECT_EQ(sent[1].copies, 2);

    // A page that is not there is refused and nothing is sent.
    script->expectMessage("The report has pages 1 to 2.", button::Ok, "Print");
    drv.press(w, "?Print");
    Window &again = drv.window("Print");
    drv.chooseRadio(again, "Pa&ges:");
    drv.type(again, "?Pages", "3");
    drv.press(again, "?OK");
    ASSERT_TRUE(drv.isOpen("Print"));
    drv.press(again, "?Cancel");
    EXPECT_FALSE(drv.isOpen("Print"));
    EXPECT_EQ(sent.size(), 2u);

    script->expect({DialogKind::File}, chosenFile(dir.at("copy.pdf")));
    drv.press(w, "?Pdf");
    EXPECT_EQ(sample::pdfPages(sample::pdfText(dir.at("copy.pdf"))), 2);

    drv.press(w, "?Close");
    ASSERT_TRUE(ended);
    EXPECT_EQ(outcome.printed.size(), 2u);
    EXPECT_EQ(outcome.pdfFiles, std::vector<std::string>{dir.at("copy.pdf")});
    const IniFile ini(options.iniFile);
    EXPECT_EQ(ini.read("_PreviewWindow_", "XPos"), "40");
    EXPECT_EQ(ini.read("_PreviewWindow_", "YPos"), "0");
    EXPECT_EQ(ini.read("_PreviewWindow_", "Width"), "452");
    EXPECT_EQ(ini.read("_PreviewAskPagesWindow_", "Height"), "98");
    EXPECT_EQ(ini.read("_PreviewWindow_", "Zoom"), "0") << "the whole page, as left";
}

TEST_F(PreviewWindow, TheZoomLeftIsWhereTheNextPreviewOpens)
{
    IniFile(options.iniFile).write("_PreviewWindow_", "Zoom", "75");
    Window &w = open();
    EXPECT_EQ(shows(w, "?ZoomShown"), "75%");
    drv.press(w, "?FitWidth");
    drv.press(w, "?Close");
    ASSERT_TRUE(ended);
    EXPECT_EQ(IniFile(options.iniFile).read("_PreviewWindow_", "Zoom"), "-1");

    // A caller that lets nobody zoom: no zoom controls, the whole page, and
    // the zoom kept for others left alone.
    options.allowZoom = false;
    ended = false;
    Window &fixed = open();
    EXPECT_EQ(shows(fixed, "?ZoomShown"), "53%");
    for (const char *zoom : {"?ZoomIn", "?ZoomOut", "?FitPage", "?FitWidth"})
        EXPECT_TRUE(fixed.effectivelyHidden(fixed.feq(zoom))) << zoom;
    drv.press(fixed, "?Close");
    ASSERT_TRUE(ended);
    EXPECT_EQ(IniFile(options.iniFile).read("_PreviewWindow_", "Zoom"), "-1");
}

TEST_F(PreviewWindow, APrintRefusedIsToldToTheCallerAndThePreviewStays)
{
    std::vector<std::string> told;
    options.failed = [&](const std::string &why) { told.push_back(why); };
    refuse = true;
    Window &w = open();
    drv.press(w, "?PrintPage");
    EXPECT_EQ(told, std::vector<std::string>{"The printer Office is not available."});
    EXPECT_TRUE(drv.isOpen("Print Preview"));
    drv.press(w, "?Close");
    ASSERT_TRUE(ended);
    EXPECT_TRUE(outcome.printed.empty());
}

TEST_F(PreviewWindow, ClosingWithoutPrintingPrintsNothing)
{
    drv.press(open(), "?Next");
    drv.close(drv.window("Print Preview"));
    ASSERT_TRUE(ended);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(outcome.printed.empty());
    EXPECT_TRUE(outcome.pdfFiles.empty());

    // A model without pages opens no window.
    ended = false;
    model = PageModel{};
    drv.start([this] {
        outcome = previewReport(model, options);
        ended = true;
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(drv.isOpen("Print Preview"));
}

} // namespace
} // namespace tevo
