// The list control's model: rows read from the bound queue without
// disturbing its buffer, the selection and the scroll position kept inside
// the queue.
#include "runtime/windows/listmodel.h"

#include <algorithm>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

// The selection and top row carry over from the previous queue and are clamped to the new one at
// once. The format stays as it was.
void ListModel::setFrom(Queue *queue)
{
    queue_ = queue;
    refresh();
}

int ListModel::rows() const { return queue_ ? int(queue_->records()) : 0; }

// An empty fields_ marks the state without a format, in which columnField maps column n straight
// to field n - 1.
bool ListModel::setFormat(std::string_view text)
{
    if (CLIP(text).empty()) {
        formatText_.clear();
        format_ = ListFormat{};
        fields_.clear();
        return true;
    }
    // Reads into a local first, so a refusal changes error_ alone.
    auto parsed = ListFormat::parse(text);
    if (!parsed) {
        error_ = parsed.error;
        return false;
    }
    formatText_ = std::string(text);
    format_ = std::move(*parsed.value);
    fields_.clear();
    // queueFields() counts from 1 and the layout from 0. columnField indexes the result by column
    // - 1, so there must be one entry per column.
    for (int f : format_.queueFields())
        fields_.push_back(f - 1);
    return true;
}

int ListModel::columnCount() const
{
    if (!format_.columns.empty())
        return int(format_.columns.size());
    return queue_ ? queue_->layout().count() : 0;
}

int ListModel::columnField(int column) const
{
    if (column < 1 || column > columnCount())
        return -1;
    return fields_.empty() ? column - 1 : fields_[std::size_t(column - 1)];
}

FieldRef ListModel::cellField(int row, int column, int extra) const
{
    const int field = columnField(column);
    // The row is tested before the cast, as a negative one would turn into a huge unsigned index.
    const void *entry = queue_ && row > 0 ? queue_->entry(std::size_t(row)) : nullptr;
    if (!entry || field < 0 || extra < 0 || field + extra >= queue_->layout().count())
        return {};
    return fieldAt(queue_->layout(), const_cast<void *>(entry), field + extra);
}

// The column's picture comes first, then the queue field's own, then the field's plain text. A
// picture that FORMAT rejects also ends in plain text, so the cell is not lost.
std::string ListModel::cell(int row, int column) const
{
    const FieldRef ref = cellField(row, column);
    if (!ref.valid())
        return {};
    std::string picture = fields_.empty() ? std::string() : format_.columns[std::size_t(column - 1)].picture;
    if (picture.empty())
        picture = queue_->layout().field(columnField(column)).picture;
    if (picture.empty())
        return ref.text();
    try {
        return FORMAT(ref.get(), picture);
    } catch (const PictureError &) {
        return ref.text();
    }
}

ColumnColours ListModel::cellColours(int row, int column) const
{
    const ListColumn *col = this->column(column);
    if (!col)
        return {};
    if (!cellField(row, column).valid())
        return {};
    // Starts from the column's colours and lets the row override each place separately. If the
    // column shows field 2, fields 3 to 6 are read; values 255, -1, -1, 0 replace only the text
    // and selected background colours. A field past the layout's end counts as -1.
    ColumnColours out = col->colours;
    if (!col->cellColours)
        return out;
    std::int32_t *places[] = {&out.text, &out.background, &out.selectedText, &out.selectedBackground};
    for (int k = 0; k < 4; ++k) {
        const FieldRef f = cellField(row, column, 1 + k);
        const std::int64_t v = f.valid() ? f.number().toInt64() : -1;
        if (v >= 0)
            *places[k] = std::int32_t(v);
    }
    return out;
}

void ListModel::select(int row)
{
    const int n = rows();
    // std::clamp needs its low bound not above the high one, so an empty list is handled apart.
    selected_ = n == 0 ? 0 : std::clamp(row, 1, n);
    if (selected_ == 0)
        return;
    // Scrolls no further than needed. With top_ 1 and 10 visible rows, selecting row 15 sets top_
    // to 6, showing rows 6 to 15.
    if (selected_ < top_)
        top_ = selected_;
    else if (selected_ >= top_ + visible_)
        top_ = selected_ - visible_ + 1;
}

bool ListModel::fetchSelected() { return queue_ && selected_ > 0 && queue_->get(std::size_t(selected_)); }

void ListModel::scrollTo(int top)
{
    const int n = rows();
    // The upper bound stays at 1 for an empty list, keeping the clamp valid and top_ at 1. The
    // last row may stand at the top, with no full page below it.
    top_ = std::clamp(top, 1, std::max(1, n));
}

// With 0 visible rows, select() would put top_ one past the selected row.
void ListModel::setVisibleRows(int n) { visible_ = std::max(1, n); }

void ListModel::refresh()
{
    const int n = rows();
    if (selected_ > n)
        selected_ = n;
    if (n == 0)
        selected_ = 0;
    // Passing top_ to its own setter pulls it back inside the rows left.
    scrollTo(top_);
}

bool ListModel::setLineHeight(int dlu)
{
    if (dlu < 0 || dlu > 255)
        return false;
    lineHeight_ = dlu;
    return true;
}

bool ListModel::setHScroll(int on)
{
    hScroll_ = on != 0;
    return true;
}

bool ListModel::setVScroll(int on)
{
    vScroll_ = on != 0;
    return true;
}

bool ListModel::setAcceptsText(int on)
{
    acceptsText_ = on != 0;
    return true;
}

void ListModel::takeMouse(const ListMouse &m)
{
    // Cleared before note() runs the hook, so the hook no longer sees an earlier menu key's point.
    menuKey_.reset();
    note(m);
}

// Calls note() directly because takeMouse would erase the point just stored. The point is set
// first, so the hook can read it during both calls.
void ListModel::takeMenuKey(int x, int y, const ListPress &at)
{
    menuKey_ = std::pair{x, y};
    note(ListMouse{ListMouse::RightDown, x, y, at});
    note(ListMouse{ListMouse::RightUp, x, y, at});
}

// The places are stored before the hook runs, so a hook that asks the model for the last press or
// release gets this message's.
void ListModel::note(const ListMouse &m)
{
    switch (m.kind) {
    case ListMouse::LeftDown:
    case ListMouse::RightDown: press_ = m.at; break;
    case ListMouse::LeftUp:
    case ListMouse::RightUp: release_ = m.at; break;
    case ListMouse::Move: break;
    }
    // Every message says where the mouse is now.
    move_ = m.at;
    // A copy: the hook may replace itself.
    if (MouseHook hook = hook_)
        hook(m);
}

// The pointer goes into format_ and does not survive a successful setFormat or setColumn.
const ListColumn *ListModel::column(int n) const
{
    return n >= 1 && n <= int(format_.columns.size()) ? &format_.columns[std::size_t(n - 1)] : nullptr;
}

// Writes the changed copy out as text and reads it back, so formatText_, format_ and fields_
// change together or not at all. format() then returns the rewritten text, without the parts the
// reader skips.
bool ListModel::setColumn(int n, const ListColumn &c)
{
    if (!column(n))
        return false;
    ListFormat changed = format_;
    changed.columns[std::size_t(n - 1)] = c;
    const auto text = changed.toString();
    return text && setFormat(*text.value);
}

bool ListModel::setHScrollPos(int column)
{
    // Column 1 is accepted even when there are no columns, matching the default position.
    if (column < 1 || column > std::max(1, columnCount()))
        return false;
    hScrollPos_ = column;
    return true;
}

bool ListModel::setHighlightColumn(int column)
{
    if (column < 0 || column > columnCount())
        return false;
    highlight_ = column;
    return true;
}

bool ListModel::setHeaderHeight(int dlu)
{
    // Unlike the line height, 0 is refused here.
    if (dlu < 1 || dlu > 255)
        return false;
    headerHeight_ = dlu;
    return true;
}

} // namespace tevo
