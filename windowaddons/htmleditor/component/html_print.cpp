// Laying the HTML editor control's document out into a page model
// (html_print.h).
#include "windowaddons/htmleditor/component/html_print.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPicture>
#include <QTextDocument>

#include <algorithm>
#include <memory>

#include "runtime/qt/qt_report_measure.h"
#include "runtime/system/registry_values.h"
#include "windowaddons/htmleditor/component/html_text.h"

namespace tevo::html {

namespace {

// Sets one header or footer line in a box 180 thousandths of an inch high. Both callers pass
// Center, and x is worked out here for centred text, so the model holds the starting point as well
// as the alignment.
PageText pageLine(const std::string &text, int y, int left, int width, ReportAlign align)
{
    PageText t;
    t.box = {left, y, width, 180};
    t.x = left;
    t.text = text;
    t.font.face = "Arial";
    t.font.size = 9;
    t.font.style = ReportFont::Normal;
    t.align = align;
    // The font must be filled in before this, since the measured width depends on it. A text 1000
    // wide in a 7000 box at left 750 starts at 750 + 3000 = 3750; one wider than the box starts at
    // its left edge.
    t.x = left + std::max(0, (width - QtReportMeasurer().width(text, t.font)) / 2);
    return t;
}

} // namespace

PageSetup readPageSetup()
{
    const auto value = [](const char *name) { return getRegistryEntry(kPageSetupKey, name); };
    PageSetup s;
    s.header = value("header");
    s.footer = value("footer");
    s.top = marginInches(value("margin_top"));
    s.bottom = marginInches(value("margin_bottom"));
    s.left = marginInches(value("margin_left"));
    s.right = marginInches(value("margin_right"));
    return s;
}

PageModel documentPages(const QTextDocument &document, const PageSetup &setup)
{
    PageModel model;   // letter, portrait
    const int left = int(setup.left * 1000), right = int(setup.right * 1000);
    const int top = int(setup.top * 1000), bottom = int(setup.bottom * 1000);
    // With the default margins, 8500 - 750 - 750 leaves a body 7000 wide and 11000 - 750 - 750 one
    // 9500 high. Margins that eat up the sheet still leave one inch, so the layout never gets a
    // zero or negative page size.
    const int bodyWidth = std::max(1000, model.width - left - right);
    const int bodyHeight = std::max(1000, model.height - top - bottom);

    // Laid out at the resolution a picture records in, so that replaying
    // the picture scaled to thousandths of an inch puts everything in place.
    QPicture probe;
    const double dpi = probe.logicalDpiY() > 0 ? probe.logicalDpiY() : 96.0;
    // The paint device and page size set below change the layout, so they go to a clone and the
    // caller's document keeps its own.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Set before the pages are counted: line heights, and so the page breaks, follow the device's
    // resolution.
    copy->documentLayout()->setPaintDevice(&probe);
    // At 96 dpi a 7000 by 9500 body becomes 672 by 912 layout units.
    const QSizeF pageSize(bodyWidth * dpi / 1000.0, bodyHeight * dpi / 1000.0);
    copy->setPageSize(pageSize);
    const int pages = std::max(1, copy->pageCount());

    for (int i = 0; i < pages; ++i) {
        QPicture picture;
        {
            // The inner scope ends the painter before the picture's bytes are read below; the
            // recording is complete only then.
            QPainter painter(&picture);
            // The layout is one tall strip of pages. At a page height of 912, page index 2 starts
            // at 1824 and is moved up by that much to the picture's origin. The clip is set after
            // this shift and is therefore given in the strip's coordinates.
            painter.translate(0, -i * pageSize.height());
            const QRectF clip(0, i * pageSize.height(), pageSize.width(), pageSize.height());
            painter.setClipRect(clip);
            copy->drawContents(&painter, clip);
        }
        Page page;
        PagePicture body;
        body.box = {left, top, bodyWidth, bodyHeight};
        // The recording is binary and may hold zero bytes, so it is copied by size.
        body.bytes.assign(picture.data(), picture.size());
        page.items.push_back(std::move(body));
        // Half of 180 is 90, which centres the line in the margin: a top margin of 750 puts it at
        // 285, and one too thin for it at 0. The footer mirrors this from the bottom edge, at
        // 11000 - 375 - 90 = 10535.
        if (!setup.header.empty())
            page.items.push_back(pageLine(expandPageText(setup.header, i + 1, pages), std::max(0, top / 2 - 90),
                                          left, bodyWidth, ReportAlign::Center));
        if (!setup.footer.empty())
            page.items.push_back(pageLine(expandPageText(setup.footer, i + 1, pages),
                                          model.height - bottom / 2 - 90, left, bodyWidth, ReportAlign::Center));
        model.pages.push_back(std::move(page));
    }
    return model;
}

} // namespace tevo::html
