// The list view's cell delegate and header, drawing what the adapter's
// roles say (qt_list_paint.h).
#include "runtime/qt/qt_list_paint.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace tevo {

namespace {

// A column's right border: its rectangle's last pixel column, top to bottom.
void drawRightBorder(QPainter *painter, const QRect &r, const QPalette &palette)
{
    painter->save();
    painter->setPen(palette.color(QPalette::Dark));
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

} // namespace

QRect indentedRect(QRect r, Qt::Alignment alignment, int indent)
{
    if (indent <= 0)
        return r;
    if (alignment & Qt::AlignRight)
        r.setRight(r.right() - indent);
    else if (alignment & Qt::AlignHCenter)
        r.setLeft(r.left() + 2 * indent);   // the middle moves by the indent; the text stays in its cell
    else
        r.setLeft(r.left() + indent);
    return r;
}

void ListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    // A list whose bar covers one column shows the rest of the row as it
    // would be unselected.
    if (const QVariant bar = index.data(kBarRole); bar.isValid() && !bar.toBool()) {
        option->state &= ~QStyle::State_Selected;
        return;
    }
    if (QVariant v = index.data(kSelectedTextRole); v.isValid())
        option->palette.setColor(QPalette::HighlightedText, v.value<QColor>());
    if (QVariant v = index.data(kSelectedBackgroundRole); v.isValid())
        option->palette.setColor(QPalette::Highlight, v.value<QColor>());
}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    // The view may have laid the selected row's colour under every cell of
    // it; a cell outside the bar covers it with the list's own.
    if ((option.state & QStyle::State_Selected) && !(opt.state & QStyle::State_Selected))
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Base));
    const int indent = index.data(kIndentRole).toInt();
    if (indent <= 0 || opt.text.isEmpty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    } else {
        // The cell as the style draws it without its text (background, bar,
        // icon, focus), then the text moved in by the indent.
        QStyleOptionViewItem bare = opt;
        bare.text.clear();
        bare.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = indentedRect(style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                                            .adjusted(margin, 0, -margin, 0),
                                        opt.displayAlignment, indent);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, int(opt.displayAlignment),
                          opt.fontMetrics.elidedText(opt.text, opt.textElideMode, area.width()));
        painter->restore();
    }
    if (index.data(kRightBorderRole).toBool())
        drawRightBorder(painter, opt.rect, opt.palette);
}

void ListHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const auto role = [&](int r) { return model() ? model()->headerData(logicalIndex, orientation(), r) : QVariant(); };
    if (!rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    if (const int indent = role(kIndentRole).toInt(); indent <= 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
    } else {
        // The section as the style draws it, then its label moved in by the indent.
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        QStyleOptionHeader label = opt;
        label.rect = indentedRect(style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this), opt.textAlignment, indent);
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    }
    // Over the style's own separator, the whole height, as the cells below.
    if (role(kRightBorderRole).toBool())
        drawRightBorder(painter, rect, palette());
}

} // namespace tevo
