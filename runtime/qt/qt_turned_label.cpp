// A label whose text is drawn turned about the centre of its box.
#include "runtime/qt/qt_turned_label.h"

#include <QPainter>

#include <cmath>

namespace tevo {

void TurnedLabel::setAngle(int tenths)
{
    if (tenths == angle_)
        return;
    angle_ = tenths;
    update();
}

void TurnedLabel::paintEvent(QPaintEvent *e)
{
    // Whole turns count as level, so 3600 paints as a plain label too.
    if (angle_ % 3600 == 0) {
        QLabel::paintEvent(e);
        return;
    }
    const double degrees = angle_ / 10.0;
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    // Past 45 degrees the sine outgrows the cosine: at 900 a label 20 wide and 100 high lays its
    // text out in 100 by 20.
    const bool upright = std::abs(std::sin(radians)) > std::abs(std::cos(radians));
    const double w = upright ? height() : width();
    const double h = upright ? width() : height();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.translate(width() / 2.0, height() / 2.0);
    // Qt turns clockwise for positive angles, hence the minus. The origin is already at the
    // centre, which makes that the pivot.
    p.rotate(-degrees);
    p.drawText(QRectF(-w / 2, -h / 2, w, h), int(alignment()) | (buddy() ? Qt::TextShowMnemonic : 0), text());
}

} // namespace tevo
