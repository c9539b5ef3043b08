// The HTML editor control's pages for printing and PDF: the document laid
// out on letter paper within the page-setup margins, each page's drawing
// recorded as a picture item of the page model (text stays text), with the
// page-setup header and footer as text items.
//
// The page setup is read when a print starts, from the registry stand-in's
// current-user key "Software\Tevo\HtmlEditor\PageSetup" ("header",
// "footer", "margin_top", "margin_bottom", "margin_left", "margin_right";
// margins in inches, a missing or non-numeric one 0.75).
#pragma once

#include <string>

#include "runtime/reports/page.h"

class QTextDocument;

namespace tevo::html {

constexpr const char *kPageSetupKey = "Software\\Tevo\\HtmlEditor\\PageSetup";

struct PageSetup {
    std::string header, footer;
    double top = 0.75, bottom = 0.75, left = 0.75, right = 0.75;   // inches
};

PageSetup readPageSetup();

// Every page of the document (at least one, blank for an empty document).
PageModel documentPages(const QTextDocument &document, const PageSetup &setup);

} // namespace tevo::html
