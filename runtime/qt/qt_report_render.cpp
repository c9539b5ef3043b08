// The QPainter routine that draws page models, and the PDF and image outputs.
#include "runtime/qt/qt_report_render.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPicture>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "runtime/qt/qt_report_measure.h"

namespace tevo {

namespace {

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor qtColor(int color)
{
    if (color == kReportNoColor)
        return Qt::black;
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The width is in the painter's units, so a line of 10 is 12 dots wide at 1200 dpi.
QPen qtPen(int width, int color)
{
    QPen pen(qtColor(color));
    pen.setWidthF(width);      // 0: the thinnest the device draws
    return pen;
}

QRectF qtRect(const ReportRect &r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

// Draws the page's items; images are read once per page.
struct PagePainter {
    QPainter &p;
    std::unordered_map<std::string, QImage> images;

    void operator()(const PageText &t)
    {
        const QFont font = qtReportFont(t.font);
        p.setFont(font);
        p.setPen(qtColor(t.font.color));
        // drawText takes a point on the baseline, while the box gives the top of the text, so the
        // ascent is added. The horizontal start is the item's own x, not the box's.
        const double ascent = QFontMetricsF(font).ascent();
        p.drawText(QPointF(t.x, t.box.y + ascent),
                   QString::fromLatin1(t.text.data(), qsizetype(t.text.size())));
    }
    void operator()(const PageLine &l)
    {
        p.setPen(qtPen(l.width, l.color));
        p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    void operator()(const PageBox &b)
    {
        p.setPen(qtPen(b.lineWidth, b.color));
        p.setBrush(b.fill == kReportNoColor ? QBrush(Qt::NoBrush) : QBrush(qtColor(b.fill)));
        p.drawRect(qtRect(b.box));
        // The brush is put back so that this fill doesn't carry over to shapes drawn later.
        p.setBrush(Qt::NoBrush);
    }
    void operator()(const PageImage &i)
    {
        auto it = images.find(i.path);
        // A file that fails to load is kept as a null image too, so it is tried once per page and
        // not for every item that names it.
        if (it == images.end())
            it = images.emplace(i.path, QImage(QString::fromStdString(i.path))).first;
        const QImage &img = it->second;
        if (img.isNull() || img.width() <= 0 || img.height() <= 0)
            return;
        double w = i.box.width, h = i.box.height;
        if (w <= 0 && h <= 0) {
            // The image's own size, at its own resolution (96 dpi when it has none).
            const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780.0;
            const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 3780.0;
            // A metre is 39370 thousandths of an inch: 378 pixels at 3780 per metre are 0.1 m, so
            // 3937 units.
            w = img.width() / dpmX * 39370.0;
            h = img.height() / dpmY * 39370.0;
        } else if (w <= 0) {
            // The missing side follows the image's proportions: 400 by 200 pixels in a height of
            // 1000 gives a width of 2000.
            w = h * img.width() / img.height();
        } else if (h <= 0) {
            h = w * img.height() / img.width();
        }
        p.drawImage(QRectF(i.box.x, i.box.y, w, h), img);
    }
    void operator()(const PagePicture &d)
    {
        if (d.bytes.empty())
            return;
        QPicture picture;
        picture.setData(d.bytes.data(), uint(d.bytes.size()));
        if (picture.isNull())
            return;
        p.save();
        // Intersecting keeps whatever clip the caller had set; the save and restore around it
        // confine clip, offset and scale to this item.
        p.setClipRect(qtRect(d.box), Qt::IntersectClip);
        p.translate(d.box.x, d.box.y);
        // Qt plays a picture scaled from its resolution to the device's, so
        // the painter is taken back from thousandths of an inch to device
        // dots first.
        const QPaintDevice *device = p.device();
        const double dpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96.0;
        const double dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
        // Undoes the scale set by renderPage: at 1200 dpi that is 1.2, and 1000/1200 brings it
        // back to 1. This holds only while the device's logical resolution matches the dpi given
        // to renderPage.
        p.scale(1000.0 / dpiX, 1000.0 / dpiY);
        p.drawPicture(0, 0, picture);
        p.restore();
    }
};

bool fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

} // namespace

// QPageLayout turns the paper itself for landscape, so the size is given upright: a landscape
// model of 11000 by 8500 becomes 8.5 by 11 inch paper, turned once.
QPageLayout qtPageLayout(const PageModel &model)
{
    const bool landscape = model.landscape;
    const double w = (landscape ? model.height : model.width) / 1000.0;
    const double h = (landscape ? model.width : model.height) / 1000.0;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Inch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void renderPage(QPainter &painter, const Page &page, double dpiX, double dpiY)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(dpiX / 1000.0, dpiY / 1000.0);
    // One painter object serves all items, and std::visit calls it by reference, so its image
    // cache lasts for the whole page and is dropped with it.
    PagePainter draw{painter, {}};
    for (const PageItem &item : page.items)
        std::visit(draw, item);
    painter.restore();
}

bool writePdf(const PageModel &model, const std::string &path, std::string *error)
{
    if (model.pages.empty())
        return fail(error, "There is no page to write.");
    const std::string part = path + ".part";
    {
        // The writer lives in this inner block so that the file is finished and closed before the
        // rename below.
        QPdfWriter writer(QString::fromStdString(part));
        writer.setResolution(1200);
        writer.setPageLayout(qtPageLayout(model));
        writer.setCreator(QStringLiteral("Tevo Accounts"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            std::remove(part.c_str());
            return fail(error, "Cannot write the file " + path + ".");
        }
        for (std::size_t i = 0; i < model.pages.size(); ++i) {
            // A QPdfWriter starts with its first page open, so a new one is asked for only from
            // the second on.
            if (i > 0 && !writer.newPage()) {
                painter.end();
                std::remove(part.c_str());
                return fail(error, "Cannot write the file " + path + ".");
            }
            renderPage(painter, model.pages[i], writer.resolution(), writer.resolution());
        }
        painter.end();
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::remove(part.c_str());
        return fail(error, "Cannot write the file " + path + ": " + ec.message());
    }
    return true;
}

QImage renderPageImage(const PageModel &model, int index, double dpi)
{
    if (index < 0 || index >= model.count() || dpi <= 0
        || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    // A page 8500 wide at 96 dpi is 816 pixels; the floor of 1 keeps a tiny dpi from giving a null
    // image.
    QImage image(std::max(1, int(model.width * dpi / 1000.0)),
                 std::max(1, int(model.height * dpi / 1000.0)), QImage::Format_RGB32);
    // Embedded pictures read their device's logical resolution from this: 96 dpi gives 3780 dots
    // per metre, which Qt turns back into 96.
    image.setDotsPerMeterX(int(dpi * 39.37 + 0.5));
    image.setDotsPerMeterY(int(dpi * 39.37 + 0.5));
    // A new QImage holds uninitialised pixels, so it must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, model.pages[std::size_t(index)], dpi, dpi);
    return image;
}

} // namespace tevo
