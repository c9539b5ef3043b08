// The list control's table view, its adapter over the list model, and the
// events its signals and keys post.
#include "runtime/qt/qt_list.h"

#include <QAbstractTableModel>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <map>
#include <utility>

#include "runtime/qt/qt_control_images.h"
#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_list_paint.h"
#include "runtime/qt/qt_view_text.h"
#include "runtime/qt/qt_window.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// Pixels either side of a column edge that count as its border.
constexpr int kBorderSlack = 3;


Qt::Alignment alignmentOf(Justify j)
{
    switch (j) {
    case Justify::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Justify::Right:
    case Justify::Decimal:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Reads the list model for the table view, column by column of the model's
// format; the model says which queue field a column shows and how.
class ListAdapter : public QAbstractTableModel {
public:
    ListAdapter(QtWindow &win, int feq, QObject *parent)
        : QAbstractTableModel(parent), win_(&win), window_(win.id()), feq_(feq)
    {
    }

    // Takes the row and column counts anew; a view changes its shape only here.
    void reload(const ListModel &list)
    {
        beginResetModel();
        rows_ = list.rows();
        columns_ = list.columnCount();
        icons_.clear();
        endResetModel();
    }

    // The list shown; nullptr once its window is gone.
    const ListModel *listModel() const
    {
        Window *w = findWindow(window_);
        return w ? w->list(feq_) : nullptr;
    }

    // The format's column c (from 0); nullptr for a list without a format.
    const ListColumn *column(int c) const
    {
        const ListModel *list = listModel();
        if (!list || c < 0 || c >= int(list->columns().columns.size()))
            return nullptr;
        return &list->columns().columns[std::size_t(c)];
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : columns_; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const ListModel *list = listModel();
        if (!list || !index.isValid())
            return {};
        const int row = index.row() + 1;
        const int c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return latin1(list->cell(row, c + 1));
        case Qt::TextAlignmentRole:
            if (const ListColumn *col = column(c))
                return QVariant(alignmentOf(col->justify));
            return {};
        case Qt::ForegroundRole:
            return colour(*list, row, c, 0);
        case Qt::BackgroundRole:
            return colour(*list, row, c, 1);
        case kSelectedTextRole:
            return colour(*list, row, c, 2);
        case kSelectedBackgroundRole:
            return colour(*list, row, c, 3);
        case Qt::DecorationRole:
            return icon(*list, row, c);
        case kIndentRole:
            return indentPixels(c, &ListColumn::indent);
        case kRightBorderRole:
            return column(c) && column(c)->rightBorder;
        case kBarRole:
            return list->highlightColumn() == 0 || list->highlightColumn() == c + 1;
        case Qt::FontRole:
            if (const ListColumn *col = column(c); col && col->underline) {
                QFont f;
                f.setUnderline(true);
                return f;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        const ListColumn *col = o == Qt::Horizontal ? column(section) : nullptr;
        if (!col)
            return {};
        if (role == Qt::DisplayRole)
            return latin1(col->header.value_or(std::string()));
        if (role == Qt::TextAlignmentRole)
            return QVariant(alignmentOf(col->headerJustify));
        if (role == kIndentRole)
            return indentPixels(section, &ListColumn::headerIndent);
        if (role == kRightBorderRole)
            return col->rightBorder;
        return {};
    }

private:
    // Column c's data or header indent, from dialog units to pixels.
    int indentPixels(int c, std::uint8_t ListColumn::*indent) const
    {
        const ListColumn *col = column(c);
        return col && col->*indent > 0 && win_ ? win_->pixelsX(col->*indent) : 0;
    }

    // which: 0 text, 1 background, 2 selected text, 3 selected background.
    static QVariant colour(const ListModel &list, int row, int c, int which)
    {
        const ColumnColours e = list.cellColours(row, c + 1);
        const std::int32_t value[] = {e.text, e.background, e.selectedText, e.selectedBackground};
        const QColor q = qtColor(value[which]);
        return q.isValid() ? QVariant(q) : QVariant();
    }

    QVariant icon(const ListModel &list, int row, int c) const
    {
        const ListColumn *col = column(c);
        if (!col || col->icon == ColumnIcon::None)
            return {};
        const FieldRef f = list.cellField(row, c + 1, 1 + (col->cellColours ? 4 : 0));
        if (!f.valid())
            return {};
        const std::string name(CLIP(f.text()));
        auto it = icons_.find(name);
        if (it == icons_.end())
            it = icons_.emplace(name, loadIcon(name)).first;
        return it->second.isNull() ? QVariant() : QVariant(it->second);
    }

    QPointer<QtWindow> win_;
    int window_, feq_;
    int rows_ = 0;
    int columns_ = 0;
    mutable std::map<std::string, QIcon> icons_;
};

class ListTable : public QTableView {
public:
    ListTable(QtWindow &win, int feq, QWidget *parent)
        : QTableView(parent), win_(&win), window_(win.id()), feq_(feq), adapter_(win, feq, this)
    {
        setHorizontalHeader(new ListHeader(this));
        setModel(&adapter_);
        setItemDelegate(new ListDelegate(this));
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab leaves the list for the next control, as it leaves any other;
        // the arrows move within it.
        setTabKeyNavigation(false);
        setShowGrid(false);
        setWordWrap(false);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        // A column of width 0 is 0 wide: Qt would hold it at its least
        // section size, apart from where the list's geometry puts columns.
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->viewport()->installEventFilter(this);
        viewport()->installEventFilter(this);

        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &now) {
                    if (now.isValid())
                        post(userListSelect(window_, feq_, now.row() + 1, takePress()));
                });
        connect(this, &QTableView::doubleClicked, this,
                [this](const QModelIndex &at) { post(userListActivate(window_, feq_, at.row() + 1, takePress())); });
        // A width the user drags reaches the model (a width set while the
        // view follows the model posts nothing). The last column is
        // stretched to fill the list whenever it is shown or resized: that
        // width is the view's, never the user's, and stays out of the model.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            const QHeaderView *h = horizontalHeader();
            // A hidden column (scrolled away sideways) keeps its width,
            // whenever the header gets round to folding it.
            if (following_ || h->isSectionHidden(logical))
                return;
            int last = h->count() - 1;
            while (last > 0 && h->isSectionHidden(h->logicalIndex(last)))
                --last;
            if (h->stretchLastSection() && logical == h->logicalIndex(last))
                return;
            if (win_)
                post(userColumnSized(window_, feq_, logical + 1, win_->dluX(size)));
        });
        connect(verticalScrollBar(), &QScrollBar::sliderMoved, this,
                [this](int value) { post(userListScroll(window_, feq_, event::ScrollDrag, value + 1)); });

        // The thumb of a list that holds one page of something larger.
        thumb_ = new QScrollBar(Qt::Vertical, this);
        thumb_->setObjectName("thumb");
        thumb_->setRange(0, 100);
        thumb_->setPageStep(10);
        thumb_->hide();
        connect(thumb_, &QScrollBar::actionTriggered, this, [this](int action) {
            static const std::pair<int, int> kActions[] = {
                {QAbstractSlider::SliderSingleStepSub, event::ScrollUp},
                {QAbstractSlider::SliderSingleStepAdd, event::ScrollDown},
                {QAbstractSlider::SliderPageStepSub, event::PageUp},
                {QAbstractSlider::SliderPageStepAdd, event::PageDown},
                {QAbstractSlider::SliderToMinimum, event::ScrollTop},
                {QAbstractSlider::SliderToMaximum, event::ScrollBottom}};
            for (const auto &[a, code] : kActions)
                if (a == action)
                    post(userListScroll(window_, feq_, code));
        });
        connect(thumb_, &QScrollBar::sliderReleased, this,
                [this] { post(userListScroll(window_, feq_, event::ScrollDrag, thumb_->sliderPosition())); });

        // Sideways the list scrolls by whole columns, so that its fixed
        // columns stay where they are: the table's own scroll bar, which
        // would move them with the rest, is never shown, and this one
        // chooses the first column shown, 1 to the last that still fills
        // the list.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sideways_ = new QScrollBar(Qt::Horizontal, this);
        sideways_->setObjectName("columns");
        sideways_->setPageStep(1);
        sideways_->hide();
        connect(sideways_, &QScrollBar::valueChanged, this,
                [this](int column) { post(userColumnsScrolled(window_, feq_, column)); });
    }

    ListAdapter &adapter() { return adapter_; }
    int feq() const { return feq_; }

    // The menu key: the cell its popup is for, chosen by the model, and
    // that cell's middle as laid out on screen, in pixels from the list's
    // corner (a row after the last, or a list without rows, where the next
    // row would be).
    void postMenuKey()
    {
        const Window *model = win_ ? win_->model() : nullptr;
        if (!model)
            return;
        const ListPress at = listMenuCell(*model, feq_);
        const int column = at.column - 1;
        const int x = column >= 0 ? columnViewportPosition(column) + columnWidth(column) / 2 : 0;
        const int rows = adapter_.rowCount({});
        int y = verticalHeader()->defaultSectionSize() / 2;
        if (at.row >= 1 && at.row <= rows)
            y = rowViewportPosition(at.row - 1) + rowHeight(at.row - 1) / 2;
        else if (rows > 0)
            y = rowViewportPosition(rows - 1) + rowHeight(rows - 1) * 3 / 2;
        const QPoint inList = viewport()->mapTo(this, QPoint(x, y));
        post(userListMenuKey(window_, feq_, inList.x(), inList.y(), at));
    }

    // The rows and columns as the model lays them out: widths,
    // resizability, the columns scrolled out sideways hidden (a fixed
    // column never is), the header row's height. The view's own changes
    // here post nothing.
    void follow(const ListModel &list)
    {
        acceptsText_ = list.acceptsText() != 0;
        setAcceptDrops(acceptsText_);
        viewport()->setAcceptDrops(acceptsText_);
        const QScopedValueRollback<bool> quiet(following_, true);
        adapter_.reload(list);
        if (!win_)
            return;
        QHeaderView *h = horizontalHeader();
        bool headers = false;
        for (int i = 0; i < adapter_.columnCount({}); ++i)
            if (const ListColumn *col = adapter_.column(i)) {
                headers = headers || col->header.has_value();
                // A column of no width takes no room, as list_geometry.h
                // counts it: Qt's default width would move every column
                // after it away from where the list's mouse messages say.
                setColumnWidth(i, win_->pixelsX(std::max<int>(col->width, 0)));
                h->setSectionResizeMode(i, col->resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
                setColumnHidden(i, i + 1 < list.hScrollPos() && !col->fixed);
            }
        h->setVisible(headers);
        h->setStretchLastSection(true);
        h->setFixedHeight(win_->pixelsY(list.headerHeight()));
        showSideways(list);
    }

    // percent 0..100 shows the page's thumb in place of the table's own
    // scroll bar; -1 gives the table's back.
    void showThumb(int percent)
    {
        const bool on = percent >= 0;
        if (on != thumb_->isVisible()) {
            setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
            thumb_->setVisible(on);
            updateGeometries();
        }
        if (on && !thumb_->isSliderDown()) {
            const QSignalBlocker quiet(thumb_);
            thumb_->setValue(percent);
        }
    }

protected:
    // The thumb takes the place of the table's scroll bar on the right, the
    // column scroll bar that of its horizontal one below; the table itself
    // never scrolls sideways by pixels.
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        horizontalScrollBar()->setRange(0, 0);
        if (!thumb_ || !sideways_)
            return;
        const int right = thumb_->isVisible() ? thumb_->sizeHint().width() : 0;
        const int bottom = sideways_->isVisible() ? sideways_->sizeHint().height() : 0;
        const QMargins m = viewportMargins();
        if (m.right() != right || m.bottom() != bottom)
            setViewportMargins(m.left(), m.top(), right, bottom);
        const QRect area = viewport()->geometry();
        if (right > 0)
            thumb_->setGeometry(area.right() + 1, area.top(), right, area.height());
        if (bottom > 0)
            sideways_->setGeometry(area.left(), area.bottom() + 1, area.width(), bottom);
    }

    // Whether the columns fit depends on the list's width.
    void resizeEvent(QResizeEvent *e) override
    {
        QTableView::resizeEvent(e);
        if (const ListModel *list = adapter_.listModel())
            showSideways(*list);
    }

    // Focus entering the list chooses no row: Qt would make the first row
    // current, which the model has not selected.
    void focusInEvent(QFocusEvent *e) override
    {
        const QSignalBlocker quiet(selectionModel());
        const QModelIndex before = currentIndex();
        QTableView::focusInEvent(e);
        if (currentIndex() != before) {
            if (before.isValid())
                selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->clear();
        }
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (press) {
            const QPoint at = static_cast<QMouseEvent *>(e)->position().toPoint();
            if (watched == horizontalHeader()->viewport()) {
                post(userListSelect(window_, feq_, 0, headerAt(at)));
            } else {
                press_ = pressAt(at);
                // A press on the highlighted row selects no other row, and
                // Qt says nothing of it: the model hears which cell it was
                // all the same (an editor in the row goes to that cell).
                const QModelIndex cell = indexAt(at);
                if (e->type() == QEvent::MouseButtonPress && cell.isValid() && currentIndex().isValid()
                    && cell.row() == currentIndex().row()
                    && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
                    post(userListSelect(window_, feq_, cell.row() + 1, takePress()));
            }
        }
        const bool taken = QTableView::eventFilter(watched, e);
        reportMouse(watched, e);
        alertRightClick(watched, e);
        return taken;
    }

private:
    // The column scroll bar, shown while the list has a horizontal scroll
    // bar and its columns do not all fit (or it is scrolled already).
    void showSideways(const ListModel &list)
    {
        if (!win_)
            return;
        const int count = adapter_.columnCount({});
        const auto widthFrom = [&](int first) {
            int width = 0;
            for (int n = 1; n <= count; ++n)
                if (const ListColumn *col = adapter_.column(n - 1); col && (n >= first || col->fixed))
                    width += win_->pixelsX(std::max<int>(col->width, 0));
            return width;
        };
        int last = 1;
        while (last < count && widthFrom(last) > viewport()->width())
            ++last;
        const int first = list.hScrollPos();
        const bool on = list.hScroll() && (last > 1 || first > 1);
        {
            const QSignalBlocker quiet(sideways_);
            sideways_->setRange(1, std::max(last, first));
            if (!sideways_->isSliderDown())   // the user's drag is not taken from under the mouse
                sideways_->setValue(first);
        }
        if (on != sideways_->isVisible()) {
            sideways_->setVisible(on);
            updateGeometries();
        }
    }

    // Text dragged from anywhere is taken whole when the model accepts
    // text; the rows themselves are never moved by a drop.
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (acceptsText_ && e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (acceptsText_ && e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent *e) override
    {
        if (!acceptsText_ || !e->mimeData()->hasText()) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        post(userDropped(window_, feq_, bytes(e->mimeData()->text())));
    }

    // The table may outlive its window's view by a moment while it is
    // being taken down; nothing is posted then.
    void post(Event e)
    {
        if (win_)
            win_->post(std::move(e));
    }

    std::optional<ListPress> takePress()
    {
        std::optional<ListPress> p = press_;
        press_.reset();
        return p;
    }

    ListPress pressAt(QPoint at) const
    {
        const QModelIndex i = indexAt(at);
        if (!i.isValid())
            return ListPress{.row = 0, .column = 0, .zone = 6};
        return ListPress{.row = i.row() + 1, .column = i.column() + 1, .zone = 0};
    }

    // The header cell at a point of the header's viewport: row 0, zone 1
    // near a border, 6 beside every column.
    ListPress headerAt(QPoint at) const
    {
        QHeaderView *h = horizontalHeader();
        const int section = h->logicalIndexAt(at);
        ListPress p{.row = 0, .column = section + 1, .zone = section < 0 ? 6 : 0};
        if (section >= 0) {
            const int left = h->sectionViewportPosition(section);
            const int right = left + h->sectionSize(section);
            if (at.x() - left <= kBorderSlack || right - at.x() <= kBorderSlack)
                p.zone = 1;
        }
        return p;
    }

    // Where a point of the rows' viewport is: a cell, the place below the
    // last row (row 255) under a column, or no part of the list.
    ListPress cellAt(QPoint at) const
    {
        const QModelIndex i = indexAt(at);
        if (i.isValid())
            return ListPress{.row = i.row() + 1, .column = i.column() + 1, .zone = 0};
        const int column = columnAt(at.x());
        return ListPress{.row = kRowBelowLast, .column = column + 1, .zone = column < 0 ? 6 : 0};
    }

    // The list's mouse message, after the table has handled the mouse
    // itself, for the hook its model carries; none while nothing is hooked.
    void reportMouse(QObject *watched, QEvent *e)
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease
            && t != QEvent::MouseMove)
            return;
        Window *model = win_ ? win_->model() : nullptr;
        const ListModel *list = model ? model->list(feq_) : nullptr;
        if (!list || !list->hooked())
            return;
        const auto *me = static_cast<QMouseEvent *>(e);
        ListMouse m;
        const bool right = me->button() == Qt::RightButton;
        if (t == QEvent::MouseMove)
            m.kind = ListMouse::Move;
        else if (me->button() != Qt::LeftButton && !right)
            return;
        else if (t == QEvent::MouseButtonRelease)
            m.kind = right ? ListMouse::RightUp : ListMouse::LeftUp;
        else
            m.kind = right ? ListMouse::RightDown : ListMouse::LeftDown;
        const QPoint at = me->position().toPoint();
        const bool header = watched == horizontalHeader()->viewport();
        const QPoint inList = static_cast<QWidget *>(watched)->mapTo(this, at);
        m.x = inList.x();
        m.y = inList.y();
        m.at = header ? headerAt(at) : cellAt(at);
        post(userListMouse(window_, feq_, m));
    }

    // A right click on the rows (not the header) is the key MouseRight
    // for a list that alerts it, after its mouse messages and the row it
    // selected: so what the key shows (a browse's popup) is for that row.
    void alertRightClick(QObject *watched, QEvent *e)
    {
        if (e->type() != QEvent::MouseButtonRelease || watched != viewport()
            || static_cast<QMouseEvent *>(e)->button() != Qt::RightButton)
            return;
        const Window *model = win_ ? win_->model() : nullptr;
        if (model && !model->blocked() && model->alerted(feq_, key::MouseRight))
            post(userKey(window_, feq_, key::MouseRight));
    }

    QPointer<QtWindow> win_;
    int window_;
    int feq_;
    ListAdapter adapter_;
    std::optional<ListPress> press_;
    QScrollBar *thumb_ = nullptr;
    QScrollBar *sideways_ = nullptr;
    bool following_ = false;   // the view is taking the model's columns
    bool acceptsText_ = false;   // text dropped on it is posted as a drop
};

} // namespace

QWidget *makeListWidget(QtWindow &win, const Control &c, QWidget *parent) { return new ListTable(win, c.feq, parent); }

void syncListWidget(QtWindow &win, const Window &, const Control &c, QWidget *widget, bool)
{
    auto *table = static_cast<ListTable *>(widget);
    if (!c.list)
        return;
    const ListModel &list = *c.list;
    table->follow(list);
    const int rowHeight = list.lineHeight() > 0 ? win.pixelsY(list.lineHeight()) : table->fontMetrics().height() + 2;
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QSignalBlocker quiet(table->selectionModel());
    if (list.selected() > 0) {
        const QModelIndex at = table->adapter().index(list.selected() - 1, 0);
        table->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        table->selectionModel()->clearSelection();
    }
    if (list.top() >= 1 && list.top() <= list.rows())
        table->verticalScrollBar()->setValue(list.top() - 1);
    table->showThumb(list.thumb());
    table->viewport()->update();
}

bool listMenuKey(QtWindow &, const Control &, QWidget *widget)
{
    static_cast<ListTable *>(widget)->postMenuKey();
    return true;
}

bool listKey(QtWindow &win, const Control &c, QWidget *widget, int code)
{
    auto *table = static_cast<ListTable *>(widget);
    const int rows = table->adapter().rowCount({});
    const int row = table->currentIndex().isValid() ? table->currentIndex().row() + 1 : 0;
    const QScrollBar *bar = table->verticalScrollBar();
    int scroll = 0;
    switch (code) {
    case key::Up:
        scroll = row <= 1 ? event::ScrollUp : 0;
        break;
    case key::Down:
        scroll = row >= rows ? event::ScrollDown : 0;
        break;
    case key::PgUp:
        scroll = bar->value() == bar->minimum() && row <= 1 ? event::PageUp : 0;
        break;
    case key::PgDn:
        scroll = bar->value() == bar->maximum() && row >= rows ? event::PageDown : 0;
        break;
    case key::Ctrl | key::Home:
        scroll = event::ScrollTop;
        break;
    case key::Ctrl | key::End:
        scroll = event::ScrollBottom;
        break;
    default:
        break;
    }
    if (scroll == 0)
        return false;
    win.post(userListScroll(win.id(), c.feq, scroll));
    // Ctrl+Home and Ctrl+End still move to the first or last row shown.
    return scroll != event::ScrollTop && scroll != event::ScrollBottom;
}

} // namespace tevo
