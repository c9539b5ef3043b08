// Drawing a page model with QPainter: one shared routine for every output
// (PDF file, printer, an image of a page for the preview), and the PDF file
// and page image built on it.
//
// The painter is scaled from thousandths of an inch to the device, so text
// is drawn with the same fonts the QtReportMeasurer measured (qtReportFont). An
// image item whose file cannot be read is left out. writePdf writes to a
// temporary file beside the target and renames it when done, so a failed
// write leaves no half-written PDF and an existing file as it was.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>

#include <string>

#include "runtime/reports/page.h"

namespace tevo {

// The page layout of a model: its paper, orientation and no margins.
QPageLayout qtPageLayout(const PageModel &model);

// Draws `page` with its top left corner at the painter's origin, on a
// device of `dpiX` by `dpiY` dots per inch.
void renderPage(QPainter &painter, const Page &page, double dpiX, double dpiY);

// Every page of `model` into a PDF file; false with `error` set when the
// file cannot be written (or the model has no page).
bool writePdf(const PageModel &model, const std::string &path, std::string *error = nullptr);

// Page `index` (from 0) drawn on white at `dpi`; a null image when there is
// no such page, or no graphical application object to draw text with (a
// program run without a display still gets through its preview).
QImage renderPageImage(const PageModel &model, int index, double dpi);

} // namespace tevo
