// The sheet's tab bar with a font per caption: measured and painted in it.
#include "runtime/qt/qt_tab_bar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace tevo {

void CaptionTabBar::setCaptionFont(int index, const std::optional<QFont> &font)
{
    const QVariant now = font ? QVariant(*font) : QVariant();
    if (tabData(index) == now)
        return;
    setTabData(index, now);
    // Setting the icon size is what makes a QTabBar lay its tabs out again,
    // so a caption's new width is taken at once.
    setIconSize(iconSize());
    update();
}

QFont CaptionTabBar::captionFont(int index) const
{
    const QVariant v = tabData(index);
    return v.isValid() ? v.value<QFont>() : font();
}

bool CaptionTabBar::anyOwnFont() const
{
    for (int i = 0; i < count(); ++i)
        if (tabData(i).isValid())
            return true;
    return false;
}

QSize CaptionTabBar::ownSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (tabData(index).isValid()) {
        const QString text = tabText(index);
        const int extra = QFontMetrics(captionFont(index)).horizontalAdvance(text) -
                          fontMetrics().horizontalAdvance(text);
        if (extra > 0)
            size.rwidth() += extra;
    }
    return size;
}

int CaptionTabBar::leastWidth(int index) const
{
    return QFontMetrics(captionFont(index)).size(Qt::TextShowMnemonic, tabText(index)).width() + kLeastMargin;
}

QSize CaptionTabBar::tabSizeHint(int index) const
{
    QSize size = ownSizeHint(index);
    const QWidget *sheet = parentWidget();
    if (!sheet || !isTabVisible(index))
        return size;
    // Captions that would not all fit the sheet give up their padding, each
    // the same share, down to their least; so a row of captions that fits
    // with narrower margins is never scrolled or cut.
    int asked = 0, spare = 0, shown = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) {
            const int own = ownSizeHint(i).width();
            asked += own;
            spare += std::max(0, own - leastWidth(i));
            ++shown;
        }
    const int over = asked - sheet->width();
    if (over <= 0 || spare <= 0)
        return size;
    const int give = std::max(0, size.width() - leastWidth(index));
    // In proportion to what each can give, rounded up so the row fits.
    size.rwidth() -= std::min(give, int((qint64(over) * give + spare - 1) / spare));
    return size;
}

void CaptionTabBar::paintEvent(QPaintEvent *e)
{
    if (!anyOwnFont()) {
        QTabBar::paintEvent(e);
        return;
    }
    QStylePainter painter(this);
    const auto draw = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QFont caption = captionFont(i);
        painter.setFont(caption);
        option.fontMetrics = QFontMetrics(caption);
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    };
    // The tab in front last, over the edges of its neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex() && isTabVisible(i))
            draw(i);
    if (currentIndex() >= 0 && isTabVisible(currentIndex()))
        draw(currentIndex());
}

SheetWidget::SheetWidget(QWidget *parent) : QTabWidget(parent), bar_(new CaptionTabBar)
{
    setTabBar(bar_);
    // A caption is never shortened with an ellipsis: narrowed tabs keep
    // their whole text over their smaller margins.
    setElideMode(Qt::ElideNone);
}

} // namespace tevo
