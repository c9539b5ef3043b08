// The sheet's tab bar with a font per caption: measured and painted in it.
#include "runtime/qt/qt_tab_bar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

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

QSize CaptionTabBar::tabSizeHint(int index) const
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
}

} // namespace tevo
