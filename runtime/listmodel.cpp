// The list control's model: rows read from the bound queue without
// disturbing its buffer, the selection and the scroll position kept inside
// the queue.
#include "runtime/listmodel.h"

#include <algorithm>

#include "runtime/picture.h"

namespace tevo {

// Keeps only the pointer, then fits the old selection and scroll position to the new queue: row 8
// selected becomes row 5 if the new queue has five rows.
void ListModel::setFrom(Queue *queue)
{
    queue_ = queue;
    refresh();
}

int ListModel::rows() const { return queue_ ? int(queue_->records()) : 0; }

void ListModel::setFormat(std::string format) { format_ = std::move(format); }

void ListModel::setColumns(std::vector<Column> columns) { columns_ = std::move(columns); }

std::string ListModel::cell(int row, int column) const
{
    if (!queue_ || column < 1)
        return {};
    // Negative rows become 0 first; cast directly, they would turn into huge unsigned positions.
    const void *entry = queue_->entry(std::size_t(row > 0 ? row : 0));
    if (!entry)
        return {};
    const RecordLayout &layout = queue_->layout();
    int field = column - 1;
    std::string picture;
    if (!columns_.empty()) {
        if (column > int(columns_.size()))
            return {};
        field = columns_[std::size_t(column - 1)].field;
        picture = columns_[std::size_t(column - 1)].picture;
    }
    if (field < 0 || field >= layout.count())
        return {};
    // The column's own picture wins over the field's; with neither, the plain text is shown.
    if (picture.empty())
        picture = layout.field(field).picture;
    // Read only: the reference points into the queue's stored entry.
    const FieldRef ref = fieldAt(layout, const_cast<void *>(entry), field);
    if (!ref.valid())
        return {};
    if (picture.empty())
        return ref.text();
    try {
        return FORMAT(ref.get(), picture);
    } catch (const PictureError &) {
        // A bad picture costs only the formatting: the cell shows the plain text and no exception
        // reaches the caller.
        return ref.text();
    }
}

void ListModel::select(int row)
{
    const int n = rows();
    selected_ = n == 0 ? 0 : std::clamp(row, 1, n);
    if (selected_ == 0)
        return;
    // Scrolls no further than needed: with top 3 and 4 visible rows, selecting 8 gives top 5,
    // showing 5 to 8.
    if (selected_ < top_)
        top_ = selected_;
    else if (selected_ >= top_ + visible_)
        top_ = selected_ - visible_ + 1;
}

bool ListModel::fetchSelected() { return queue_ && selected_ > 0 && queue_->get(std::size_t(selected_)); }

void ListModel::scrollTo(int top)
{
    const int n = rows();
    // The inner max keeps the upper bound at 1 for an empty queue, since std::clamp requires
    // ordered bounds.
    top_ = std::clamp(top, 1, std::max(1, n));
}

void ListModel::setVisibleRows(int n) { visible_ = std::max(1, n); }

void ListModel::refresh()
{
    const int n = rows();
    if (selected_ > n)
        selected_ = n;
    if (n == 0)
        selected_ = 0;
    // Only clamps the top row; unlike select(), it does not bring the selection into view.
    scrollTo(top_);
}

} // namespace tevo
