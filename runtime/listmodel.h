// The model of a list control (and of the drop-down of a combo or drop
// list): the queue it shows, its format string, the selected row, the
// scroll position and the last mouse press, as data the view renders.
//
// Rows count from 1; 0 means none. Invariants: 0 <= selected() <= rows();
// 1 <= top() and, while there are rows, top() <= rows(); the selection is
// kept inside the queue when rows go (clamped, 0 when the queue is empty).
// The queue belongs to the procedure and must outlive its binding; the
// model never changes the queue's entries or its current-entry buffer
// except through fetch(), which a handler asks for explicitly.
#pragma once

#include <string>
#include <vector>

#include "runtime/queue.h"
#include "runtime/window_view.h"

namespace tevo {

class ListModel {
public:
    // The queue shown; nullptr = none (no rows).
    void setFrom(Queue *queue);
    Queue *from() const { return queue_; }
    int rows() const;

    // The format string as written in the definition or set at run time.
    const std::string &format() const { return format_; }
    void setFormat(std::string format);
    // Per column, in order: the picture of the column ("" = the field as it
    // is) and the queue field it shows (index in the layout). Until the
    // format is read column by column, column n shows field n-1 with that
    // field's own picture.
    struct Column {
        int field = 0;
        std::string picture;
        std::string header;
    };
    const std::vector<Column> &columns() const { return columns_; }
    void setColumns(std::vector<Column> columns);

    // The text of a cell as the list shows it; "" outside the queue.
    std::string cell(int row, int column) const;

    int selected() const { return selected_; }
    // Clamped to the rows; scrolls so the row is visible.
    void select(int row);
    // Copies the selected row into the queue's buffer; false when none.
    bool fetchSelected();

    int top() const { return top_; }
    void scrollTo(int top);
    int visibleRows() const { return visible_; }
    void setVisibleRows(int n);

    const ListPress &lastPress() const { return press_; }
    void setLastPress(const ListPress &p) { press_ = p; }

    // After the queue changed: the selection and scroll position clamped.
    void refresh();

private:
    Queue *queue_ = nullptr;
    std::string format_;
    std::vector<Column> columns_;
    int selected_ = 0;
    int top_ = 1;
    int visible_ = 1;
    ListPress press_;
};

} // namespace tevo
