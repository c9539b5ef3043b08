// The print preview: a window on the calling logical thread that shows a
// page model one page at a time, with page navigation (first, previous,
// next, last, a page number typed, the page list), zoom (fit the page, fit
// its width, steps in and out), printing (every page, the current page or
// a list of pages, on the printer the user chooses) and a PDF copy.
//
// The window is a window of the model (runtime/windows/window.h): it runs on the
// caller's thread, other threads run on meanwhile, and a test drives it
// headless with the same buttons a user presses. The page is drawn by
// renderPageImage into an image file of the preview's own temporary folder
// (removed when the preview closes) that the page control shows; its size
// follows the zoom, and the control scrolls when the page is larger. The
// preview window can be resized and maximised like any window: the page
// list and the page fill its client area as the user sizes it.
//
// Invariants:
// - Nothing is printed and no file is written unless the user asks: closing
//   the preview prints nothing.
// - Every job goes through printPages (and so through a sender put in place
//   of the printers). A print or a PDF that fails is told to the user (a
//   message box, or the caller's `failed`), and the preview stays open, as
//   it does after a print.
// - The preview window and its page-selection window keep their places in
//   the INI file under "_PreviewWindow_" and "_PreviewAskPagesWindow_" as
//   every window does (runtime/windows/window_place.h): position, size and
//   maximised, the preview no smaller than its row of buttons.
// - When the user may zoom, the preview opens at the page's width the first
//   time, and the zoom left is kept under "_PreviewWindow_" "Zoom"
//   (runtime/reports/preview.h) and the next preview opens at it; otherwise
//   the zoom controls are hidden and the whole page shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/qt/qt_print.h"
#include "runtime/reports/page.h"
#include "runtime/windows/window.h"

namespace tevo {

struct PreviewOptions {
    std::string caption = "Print Preview";
    std::string documentName;           // the name print queues show
    std::string iniFile = "tevomain.INI";   // "" = keep no places
    bool allowZoom = true;
    // Tells the user a print or a PDF failed (why: the output's reason); a
    // message box under the caption when empty.
    std::function<void(const std::string &why)> failed;
    // What an outside preview procedure attaches to the window: run on the
    // preview's thread with its window, right after it opens and right
    // before it closes; events the preview does not handle itself (those
    // of procedures, event::User and up, among them) reach `event`.
    std::function<void(Window &)> opened;
    std::function<void(Window &)> closing;
    std::function<void(Window &, const Event &)> event;
};

struct PreviewOutcome {
    std::vector<PrintJob> printed;      // the jobs sent, in order
    std::vector<std::string> pdfFiles;  // the PDF files written
};

// Shows the model until the user closes the preview. A model without pages
// shows nothing and answers an empty outcome.
PreviewOutcome previewReport(const PageModel &model, const PreviewOptions &options = {});

} // namespace tevo
