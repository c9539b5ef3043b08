// How the list view draws its columns beyond what Qt draws by itself: the
// cells of a row outside the highlighted column without the selection bar,
// a column's selected colours, its data and header indents, and its right
// border through the header and the cells.
//
// The list's adapter answers the roles below per cell or header section;
// the delegate and the header only draw what those answers say, so what a
// list shows is decided in one place, the adapter over the list model.
// Invariants: an indent moves the text only, never the cell's background or
// selection bar; a right border is drawn inside the cell's or the header
// section's own rectangle, on its last pixel column, so it never paints
// over the next column, and header and cells draw it alike.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace tevo {

enum ListRole : int {
    kSelectedTextRole = Qt::UserRole + 1,   // QColor: the cell's selected text
    kSelectedBackgroundRole,                // QColor: the cell's selected background
    kIndentRole,                            // int: pixels the text stands in from its side
    kRightBorderRole,                       // bool: a line on the column's right edge
    kBarRole,                               // bool: a selected row's bar covers this cell
};

// Moves a text's rectangle in from the side its alignment holds it to by
// `indent` pixels; a centred text moves right.
QRect indentedRect(QRect r, Qt::Alignment alignment, int indent);

class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace tevo
