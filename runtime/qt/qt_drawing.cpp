// The client area that paints the model's shapes, and the conversion of
// pictures between Qt and the clipboard service (qt_drawing.h).
#include "runtime/qt/qt_drawing.h"

#include <QPainter>
#include <QPen>

#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_window.h"

namespace tevo {

ClientArea::ClientArea(const QtWindow &window, QWidget *parent) : QWidget(parent), window_(window) {}

void ClientArea::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    const Window *w = window_.model();
    if (!w || w->drawings().empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Drawing &d : w->drawings()) {
        const QRect r = d.pixels ? QRect(d.x, d.y, d.width, d.height) : window_.pixels({d.x, d.y, d.width, d.height});
        const QColor colour = qtColor(d.color).isValid() ? qtColor(d.color) : QColor(Qt::black);
        if (d.kind == Drawing::Kind::Box) {
            painter.fillRect(r, colour);
            continue;
        }
        // A thick line covers its width below and to the right of its
        // course, as the model's coordinates count, never half a pixel off.
        QPen pen(colour, d.penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        const int half = d.penWidth / 2;
        const bool level = r.height() == 0;
        const QPoint shift = d.penWidth > 1 ? (level ? QPoint(0, half) : QPoint(half, 0)) : QPoint(0, 0);
        painter.drawLine(r.topLeft() + shift, QPoint(r.x() + r.width(), r.y() + r.height()) + shift);
    }
}

ClipboardImage clipboardImage(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    ClipboardImage out;
    out.width = argb.width();
    out.height = argb.height();
    out.argb.reserve(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        out.argb.insert(out.argb.end(), line, line + out.width);
    }
    return out;
}

QImage qtImage(const ClipboardImage &image)
{
    if (image.argb.empty() || image.width <= 0 || image.height <= 0)
        return {};
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x)
            line[x] = image.pixel(x, y);
    }
    return out;
}

} // namespace tevo
