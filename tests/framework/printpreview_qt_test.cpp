// The preview's page image under Qt's offscreen platform: a page of a
// report drawn to an image file at the zoom asked, and nothing without a
// graphical session's application object.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/printpreview.h"
#include "runtime/report_engine.h"
#include "runtime/report_measure.h"

namespace tevo {
namespace {

// Prints a one-band report in memory, then has the preview draw its page to image files and checks
// their widths in pixels. The order matters: the first request must come before the
// QGuiApplication exists, and the drawing happens inside the block that keeps it alive.
PageModel onePage()
{
    ReportDef d;
    d.body = {500, 500, 7500, 10000};
    ReportBand detail;
    detail.name = "?DETAIL";
    detail.at = {0, 0, 7500, 200};
    ReportControl text;
    text.at = {0, 0, 3000, 200};
    text.text = "Preview line";
    detail.controls = {text};
    d.bands = {detail};
    ReportFixedMeasurer m;
    Report r(d, m);
    r.print("?DETAIL");
    return r.close();
}

TEST(PreviewImage, APageIsDrawnAtTheZoomAskedOnlyWithAGraphicalSession)
{
    char tmpl[] = "/tmp/tevo-preview-test-XXXXXX";
    const std::string folder = mkdtemp(tmpl);
    const PageModel pages = onePage();
    EXPECT_EQ(previewPageImage(pages, 0, 100, folder), "") << "no application object yet";
    {
        // Qt keeps referring to argc and argv, so they are declared before the application and
        // outlive it.
        int argc = 1;
        char name[] = "printpreview_qt_test";
        char *argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        const std::string full = previewPageImage(pages, 0, 100, folder);
        const std::string half = previewPageImage(pages, 0, 50, folder);
        ASSERT_FALSE(full.empty());
        ASSERT_FALSE(half.empty());
        // Both files are loaded only after both calls, so each zoom must have a file of its own or
        // the widths would agree.
        const QImage a(QString::fromStdString(full)), b(QString::fromStdString(half));
        EXPECT_EQ(a.width(), 816) << "8.5 inches at 96 dots";
        // Half the zoom halves the pixels: 816 / 2 = 408.
        EXPECT_EQ(b.width(), 408);
        // Pages count from 0, so 1 is already past the only page.
        EXPECT_EQ(previewPageImage(pages, 1, 100, folder), "") << "no such page";
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tevo
