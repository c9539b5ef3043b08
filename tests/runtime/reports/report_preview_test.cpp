// The preview's state driven without a window: page navigation, zoom, the
// pages a print takes, and the current page alone reaching the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "runtime/qt/qt_report_render.h"
#include "runtime/reports/preview.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/runtime/support/report_sample.h"

namespace tevo {
namespace {

// Checks the preview's logic from its state up to the pages that reach a file. PreviewState holds
// the current page and the zoom, and the first three tests call it directly. pagesToPrint then
// turns that state, or a typed list, into page numbers, or into nothing plus an error text. The
// last test runs the whole path: state, page numbers, selectPages, writePdf, and the text read
// back from the PDF.
TEST(ReportPreview, NavigationStaysWithinThePages)
{
    PreviewState s(3);
    EXPECT_EQ(s.current(), 1);
    EXPECT_FALSE(s.previous());
    EXPECT_FALSE(s.first());
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.current(), 2);
    EXPECT_TRUE(s.last());
    EXPECT_EQ(s.current(), 3);
    EXPECT_FALSE(s.next());
    EXPECT_FALSE(s.goTo(4));
    EXPECT_FALSE(s.goTo(0));
    EXPECT_EQ(s.current(), 3);
    EXPECT_TRUE(s.goTo(2));
    EXPECT_TRUE(s.first());
    EXPECT_EQ(s.current(), 1);

    // With no pages the current page is 0, and every move tried is refused.
    PreviewState none(0);
    EXPECT_EQ(none.current(), 0);
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.last());
    EXPECT_EQ(none.current(), 0);
}

TEST(ReportPreview, ZoomFitsThePageOrItsWidthOrTakesAPercentage)
{
    PreviewState s(1);
    // A Letter page (8.5 x 11 in) at 100 dpi in a 425 x 1100 viewport.
    EXPECT_EQ(s.zoomMode(), ZoomMode::FitPage);
    // Page sizes are in thousandths of an inch, so at 100 dpi the page is 850 x 1100 pixels. The
    // width allows 425/850 = 50% and the height 100%; the smaller wins.
    EXPECT_DOUBLE_EQ(s.shownPercent(425, 1100, 8500, 11000, 100), 50.0);
    s.fitWidth();
    // Fitting the width ignores the height: still 425/850, though only 275 pixels are visible.
    EXPECT_DOUBLE_EQ(s.shownPercent(425, 275, 8500, 11000, 100), 50.0);
    s.fitPage();
    // Now the height decides: 275/1100 = 25%.
    EXPECT_DOUBLE_EQ(s.shownPercent(425, 275, 8500, 11000, 100), 25.0);

    // A fit mode has no percentage of its own, so the caller passes the one on screen and the step
    // starts there.
    EXPECT_TRUE(s.zoomIn(25.0));
    EXPECT_EQ(s.zoomMode(), ZoomMode::Percent);
    EXPECT_EQ(s.zoomPercent(), 50);
    // A fixed percentage does not depend on the viewport, even one of 1 x 1.
    EXPECT_DOUBLE_EQ(s.shownPercent(1, 1, 8500, 11000, 100), 50.0);
    EXPECT_TRUE(s.zoomOut(50.0));
    EXPECT_EQ(s.zoomPercent(), 25);
    // 25 is the lowest step, although setZoomSetting takes values down to 10.
    EXPECT_FALSE(s.zoomOut(25.0));
    EXPECT_TRUE(s.zoomIn(120.0));
    EXPECT_EQ(s.zoomPercent(), 150);
    EXPECT_TRUE(s.setZoom(400));
    EXPECT_FALSE(s.zoomIn(400.0));
    EXPECT_FALSE(s.setZoom(9));
    EXPECT_FALSE(s.setZoom(401));
    EXPECT_EQ(s.zoomPercent(), 400);
}

TEST(ReportPreview, TheZoomKeptAsOneNumberComesBackAsItWas)
{
    PreviewState s(1);
    struct Case {
        int setting;
        bool taken;
        ZoomMode mode;
        int kept;   // what zoomSetting answers afterwards
    };
    // The rows share one state and their order matters: a refused setting must leave the 150 taken
    // before it.
    const Case cases[] = {
        {0, true, ZoomMode::FitPage, 0},     {-1, true, ZoomMode::FitWidth, -1},
        {150, true, ZoomMode::Percent, 150}, {-2, false, ZoomMode::Percent, 150},
        {5, false, ZoomMode::Percent, 150},  {401, false, ZoomMode::Percent, 150},
        {10, true, ZoomMode::Percent, 10},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(s.setZoomSetting(c.setting), c.taken) << c.setting;
        EXPECT_EQ(s.zoomMode(), c.mode) << c.setting;
        EXPECT_EQ(s.zoomSetting(), c.kept) << c.setting;
    }
}

TEST(ReportPreview, PagesAPrintTakes)
{
    PreviewState s(6);
    s.goTo(4);
    using V = std::vector<int>;
    EXPECT_EQ(pagesToPrint(PrintScope::All, s), (V{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pagesToPrint(PrintScope::Current, s), (V{4}));
    // Pages keep the order typed and a repeat is dropped: "2,2,1-2" gives 2, 1. An open range runs
    // to the last page, so " 5 - , 1 " gives 5, 6, 1.
    const struct {
        const char *list;
        std::optional<V> pages;
    } cases[] = {
        {"", V{1, 2, 3, 4, 5, 6}},
        {"2", V{2}},
        {"1-3, 5", V{1, 2, 3, 5}},
        {" 5 - , 1 ", V{5, 6, 1}},
        {"2,2,1-2", V{2, 1}},
        {"0", std::nullopt},
        {"7", std::nullopt},
        {"4-2", std::nullopt},
        {"1;2", std::nullopt},
        {"a", std::nullopt},
        {"1,", std::nullopt},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_EQ(pagesToPrint(PrintScope::Pages, s, c.list, &error), c.pages) << c.list;
        EXPECT_EQ(error.empty(), c.pages.has_value()) << c.list;
    }
    std::string error;
    // Even All is refused when there are no pages.
    EXPECT_EQ(pagesToPrint(PrintScope::All, PreviewState(0), {}, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(ReportPreview, PrintingTheCurrentPageSendsOnlyThatPage)
{
    sample::ensureGuiApp();
    ReportFixedMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    PreviewState s(model.count());
    ASSERT_TRUE(s.next());
    const auto pages = pagesToPrint(PrintScope::Current, s);
    ASSERT_TRUE(pages);
    const PageModel chosen = selectPages(model, *pages);
    ASSERT_EQ(chosen.count(), 1);

    const auto dir = std::filesystem::temp_directory_path() / ("report_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "current.pdf").string();
    ASSERT_TRUE(writePdf(chosen, path));
    const std::string text = sample::pdfText(path);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(sample::pdfPages(text), 1);
    // The chosen page keeps its number from the full report, though it is the only one in the
    // file.
    EXPECT_NE(text.find("Page: 2"), std::string::npos);
    EXPECT_EQ(text.find("Page: 1"), std::string::npos);

    // The preview's picture of a page: the page's size at the chosen dots per inch.
    const QImage image = renderPageImage(model, 1, 50);
    EXPECT_EQ(image.width(), 425);
    EXPECT_EQ(image.height(), 550);
    // The page index counts from 0, so 2 is past the end of this two-page report and gives a null
    // image.
    EXPECT_TRUE(renderPageImage(model, 2, 50).isNull());
}

} // namespace
} // namespace tevo
