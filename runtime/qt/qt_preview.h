// The print preview: a window on the calling logical thread that shows a
// page model one page at a time, with page navigation (first, previous,
// next, last, a page number typed, the page list), zoom (fit the page, fit
// its width, steps in and out), printing (every page, the current page or
// a list of pages, on the printer the user chooses) and a PDF copy.
//
// The window is a window of the model (runtime/window.h): it runs on the
// caller's thread, other threads run on meanwhile, and a test drives it
// headless with the same buttons a user presses. The page is drawn by
// renderPageImage into an image file of the preview's own temporary folder
// (removed when the preview closes) that the page control shows; its size
// follows the zoom, and the control scrolls when the page is larger.
//
// Invariants:
// - Nothing is printed and no file is written unless the user asks: closing
//   the preview prints nothing.
// - A print or a PDF that fails is told in a message box, and the preview
//   stays open.
// - The preview window and its page-selection window keep their places in
//   the INI file under "_PreviewWindow_" and "_PreviewAskPagesWindow_"
//   (keys "Maximize", "Minimize", "XPos", "YPos", "Width", "Height"). They
//   keep one size, so only "XPos" and "YPos" are read back; a key that is
//   missing or not a whole number leaves the definition's value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/qt/qt_print.h"
#include "runtime/report_page.h"

namespace tevo {

struct PreviewOptions {
    std::string caption = "Print Preview";
    std::string documentName;           // the name print queues show
    std::string iniFile = "tevomain.INI";   // "" = keep no places
    // Sends a job; printPages when empty (tests put a recorder here).
    std::function<bool(const PageModel &, const PrintJob &, std::string *)> print;
};

struct PreviewOutcome {
    std::vector<PrintJob> printed;      // the jobs sent, in order
    std::vector<std::string> pdfFiles;  // the PDF files written
};

// Shows the model until the user closes the preview. A model without pages
// shows nothing and answers an empty outcome.
PreviewOutcome previewReport(const PageModel &model, const PreviewOptions &options = {});

} // namespace tevo
