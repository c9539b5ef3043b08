// The print preview's state without its window: which page is shown, the
// zoom, and which pages a print takes (all, the current one, or a list the
// user typed). The preview window and its page-selection window keep their
// positions in the INI sections named here, and the preview its zoom under
// kPreviewZoomKey as one number: the percentage, 0 for the whole page, -1
// for the page's width.
//
// Invariants: with pages, 1 <= current() <= pageCount(); with none,
// current() is 0 and nothing moves. A zoom percentage stays within
// kMinZoom..kMaxZoom. A page list never holds a page twice and is in the
// order typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

inline constexpr std::string_view kPreviewIniSection = "_PreviewWindow_";
inline constexpr std::string_view kPreviewAskPagesIniSection = "_PreviewAskPagesWindow_";
inline constexpr std::string_view kPreviewZoomKey = "Zoom";

enum class ZoomMode { FitPage, FitWidth, Percent };
enum class PrintScope { All, Current, Pages };

class PreviewState {
public:
    static constexpr int kMinZoom = 10, kMaxZoom = 400;

    explicit PreviewState(int pageCount);

    int pageCount() const { return pages_; }
    int current() const { return current_; }
    // Each answers false, and stays, when it cannot move there.
    bool first() { return goTo(1); }
    bool previous() { return goTo(current_ - 1); }
    bool next() { return goTo(current_ + 1); }
    bool last() { return goTo(pages_); }
    bool goTo(int page);

    ZoomMode zoomMode() const { return mode_; }
    int zoomPercent() const { return percent_; }
    void fitPage() { mode_ = ZoomMode::FitPage; }
    void fitWidth() { mode_ = ZoomMode::FitWidth; }
    // A percentage outside the limits is refused (false, nothing changes).
    bool setZoom(int percent);
    // The next step of 25, 50, 75, 100, 150, 200, 300, 400 up or down from
    // the scale shown now; false at the end of the steps.
    bool zoomIn(double shownPercent);
    bool zoomOut(double shownPercent);
    // The zoom as the INI file keeps it, and back; a kept value that is
    // none of those is refused (false, nothing changes).
    int zoomSetting() const;
    bool setZoomSetting(int setting);
    // Percent of real size at which the page shows in a viewport of the
    // given pixels on a screen of `dpi`; the page in thousandths of an inch.
    double shownPercent(int viewWidth, int viewHeight, int pageWidth, int pageHeight,
                        double dpi) const;

private:
    int pages_ = 0, current_ = 0;
    ZoomMode mode_ = ZoomMode::FitPage;
    int percent_ = 100;
};

// The pages (numbers from 1) a print takes. Pages uses `list`, the text the
// user typed: numbers and ranges separated by commas ("1-3, 5, 8-"; an open
// end runs to the last page); blank means every page. A page that does not
// exist, a range backwards or a stray character is refused: nullopt, and
// `error` says why.
std::optional<std::vector<int>> pagesToPrint(PrintScope scope, const PreviewState &state,
                                             std::string_view list = {},
                                             std::string *error = nullptr);

} // namespace tevo
