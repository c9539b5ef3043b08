// The page model: what the report engine lays out and every renderer draws
// (the preview, a printer, a PDF file, an image).
//
// Positions are thousandths of an inch from the page's top left corner.
// Text items are single lines, already aligned: `x` is where the text
// starts, `box` is the control's box (wrapped text gives one item per line,
// each with the box of its line). Items are in drawing order: later items
// draw over earlier ones. Fonts are resolved: face, size and style are set.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/reports/report_def.h"

namespace tevo {

struct PageText {
    ReportRect box;
    int x = 0;                       // left edge of the text as aligned
    std::string text;                // Latin-1
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    int feq = 0;                     // the control it came from; 0 = none
};

struct PageLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;                   // 0 = the thinnest the device draws
    int color = kReportNoColor;
};

struct PageBox {
    ReportRect box;
    int lineWidth = 0;
    int fill = kReportNoColor;
    int color = kReportNoColor;
};

struct PageImage {
    ReportRect box;                  // width or height 0: the image's own proportion
    std::string path;                // a file that existed when the page was laid out
};

// A drawing recorded elsewhere (the bytes of a QPicture, which keeps the
// resolution it was made at), replayed from the top left corner of `box` at
// its own size and clipped to the box. Text drawn in it stays text in a PDF.
struct PagePicture {
    ReportRect box;
    std::string bytes;
};

using PageItem = std::variant<PageText, PageLine, PageBox, PageImage, PagePicture>;

// Moves an item by (dx, dy).
void moveItem(PageText &t, int dx, int dy);
void moveItem(PageLine &l, int dx, int dy);
void moveItem(PageBox &b, int dx, int dy);
void moveItem(PageImage &i, int dx, int dy);
void moveItem(PagePicture &p, int dx, int dy);
// The smallest rectangle holding the item.
ReportRect itemBounds(const PageItem &item);

struct Page {
    std::vector<PageItem> items;

    // Every text item in drawing order, for tests and searches.
    std::vector<const PageText *> texts() const;
    // The first text item whose text (trailing blanks ignored) is `text`.
    const PageText *findText(std::string_view text) const;
};

struct PageModel {
    int width = 8500, height = 11000;    // the page as printed
    int paperCode = 1;
    bool landscape = false;
    std::vector<Page> pages;

    int count() const { return int(pages.size()); }
};

// The pages numbered in `numbers` (from 1), in that order; numbers outside
// the model are left out.
PageModel selectPages(const PageModel &model, const std::vector<int> &numbers);

} // namespace tevo
