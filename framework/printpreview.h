// PrintPreviewClass: the pages of a report shown in the framework's preview
// window, paged, zoomed when allowed, and printed (every page or the one
// shown) on the user's word; closing it prints nothing.
//
// The window keeps its place and the zoom in the INI manager set with
// SetINIManager, in the section "_PreviewWindow_" (place as every window's,
// the zoom percentage under "Zoom"; 0 = the whole page). Without an INI
// manager nothing is kept. A print that fails is reported through the error
// manager and the preview stays open.
#pragma once

#include <string>
#include <string_view>

#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "runtime/dialogs.h"
#include "runtime/report_page.h"
#include "runtime/report_preview.h"

namespace tevo {

inline constexpr std::string_view kPreviewWindowLabel = "PreviewWindow";

class PrintPreviewClass {
public:
    void SetINIManager(INIClass &ini) { ini_ = &ini; }
    bool AllowUserZoom = false;
    ErrorClass *Errors = nullptr;
    std::string DocumentName = "Report";

    // Shows the pages until the user closes the window; answers whether
    // any were printed.
    bool Display(const PageModel &pages);

    // After Display: the page and zoom the user left.
    const PreviewState &State() const { return state_; }

private:
    void show(class Window &w, const PageModel &pages);
    bool print(const PageModel &pages, const std::vector<int> &numbers);

    INIClass *ini_ = nullptr;
    PrintSettings printer_;
    PreviewState state_{0};
    std::string imageFolder_;
};

// A page drawn to an image file at `zoom` percent in `folder`; "" when
// pages cannot be drawn here (no graphical session).
std::string previewPageImage(const PageModel &pages, int index, int zoom, const std::string &folder);

} // namespace tevo
