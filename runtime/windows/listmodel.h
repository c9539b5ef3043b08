// The model of a list control (and of the drop-down of a combo or drop
// list): the queue it shows, its format string read into columns, the
// selected row, the scroll position and the last mouse press, as data the
// view renders.
//
// Rows count from 1; 0 means none. Invariants: 0 <= selected() <= rows();
// 1 <= top() and, while there are rows, top() <= rows(); the selection is
// kept inside the queue when rows go (clamped, 0 when the queue is empty).
// The queue belongs to the procedure and must outlive its binding; the
// model never changes the queue's entries or its current-entry buffer
// except through fetch(), which a handler asks for explicitly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/values/queue.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window_view.h"

namespace tevo {

// The width of a list's vertical scroll bar, in pixels.
constexpr int kVScrollBarPixels = 16;

class ListModel {
public:
    // The queue shown; nullptr = none (no rows).
    void setFrom(Queue *queue);
    Queue *from() const { return queue_; }
    int rows() const;

    // The format string, read into columns. A format that does not read is
    // refused: false, and the list keeps the one it had. With no format
    // (""), column n shows queue field n with that field's own picture.
    bool setFormat(std::string_view text);
    const std::string &format() const { return formatText_; }
    const ListFormat &columns() const { return format_; }
    // Why the last setFormat refused its text.
    const ListFormatError &formatError() const { return error_; }
    int columnCount() const;
    // The queue field (index in the layout) column n shows; -1 when none.
    int columnField(int column) const;

    // The text of a cell as the list shows it; "" outside the queue.
    std::string cell(int row, int column) const;
    // The queue field `extra` places after the one column n shows, in row
    // `row` of the queue (its colours, icon and the like follow the field
    // shown); invalid outside the queue's rows and fields. Read only: it
    // points into the queue's stored entry.
    FieldRef cellField(int row, int column, int extra = 0) const;
    // The colours a cell is drawn in: a '*' column's four fields after the
    // one it shows (text, background, selected text, selected background),
    // each negative one giving way to the column's own colour; all -1 (the
    // list's own) outside the queue's rows and the format's columns.
    ColumnColours cellColours(int row, int column) const;

    int selected() const { return selected_; }
    // Clamped to the rows; scrolls so the row is visible.
    void select(int row);
    // Copies the selected row into the queue's buffer; false when none.
    bool fetchSelected();

    int top() const { return top_; }
    void scrollTo(int top);
    int visibleRows() const { return visible_; }
    void setVisibleRows(int n);

    // The scroll thumb of a list that holds one page of something larger:
    // where the page stands in the whole, 0..100; -1 (the default) for a
    // list whose rows are all it shows, scrolled by its rows. While it is
    // set, a dragged thumb (event::ScrollDrag) carries a percentage, not a
    // row, and leaves the rows where they are.
    int thumb() const { return thumb_; }
    void setThumb(int percent) { thumb_ = percent < 0 ? -1 : (percent > 100 ? 100 : percent); }

    // Height of a row in dialog units, 0 = as the font gives; and whether the
    // list has each scroll bar. Each setter refuses what it cannot show.
    int lineHeight() const { return lineHeight_; }
    bool setLineHeight(int dlu);
    int hScroll() const { return hScroll_ ? 1 : 0; }
    bool setHScroll(int on);
    int vScroll() const { return vScroll_ ? 1 : 0; }
    bool setVScroll(int on);

    // Whether text dropped on the list reaches its window (event::Drop);
    // off, a drop on it is taken by nobody.
    int acceptsText() const { return acceptsText_ ? 1 : 0; }
    bool setAcceptsText(int on);

    const ListPress &lastPress() const { return press_; }
    void setLastPress(const ListPress &p) { press_ = p; }
    // Where the mouse last was over the list (moved, pressed or released),
    // and where it was last released.
    const ListPress &lastMove() const { return move_; }
    const ListPress &lastRelease() const { return release_; }

    // A mouse message: the model notes the press, movement or release, then
    // runs the hook registered on the list (one at most; nullptr removes it).
    using MouseHook = std::function<void(const ListMouse &)>;
    void takeMouse(const ListMouse &m);
    // The keyboard's menu key, taken as the mouse's right press and release
    // on `at` with the mouse at x, y (pixels from the list's corner): both
    // noted and handed to the hook as RightDown and RightUp, so whatever a
    // right click opens opens for that cell.
    void takeMenuKey(int x, int y, const ListPress &at);
    // The point of the menu key when it made the last right release, in
    // pixels from the list's corner, where the popup it opens stands; none
    // once a mouse message came after it (a popup then stands at the pointer).
    const std::optional<std::pair<int, int>> &menuKeyPoint() const { return menuKey_; }
    void setMouseHook(MouseHook hook) { hook_ = std::move(hook); }
    bool hooked() const { return static_cast<bool>(hook_); }

    // Column n's attributes (from 1); nullptr outside the format's columns.
    const ListColumn *column(int n) const;
    // Column n takes `c`; the format string follows. False (nothing
    // changed) outside the columns or when the format could not hold it.
    bool setColumn(int n, const ListColumn &c);

    // The list-wide settings the view renders: the first column shown when
    // scrolled sideways (from 1), the column the selection bar covers (0:
    // the whole row), the header row's height in dialog units.
    int hScrollPos() const { return hScrollPos_; }
    bool setHScrollPos(int column);
    int highlightColumn() const { return highlight_; }
    bool setHighlightColumn(int column);
    int headerHeight() const { return headerHeight_; }
    bool setHeaderHeight(int dlu);

    // After the queue changed: the selection and scroll position clamped.
    void refresh();

private:
    // Notes a message's place and runs the hook.
    void note(const ListMouse &m);

    Queue *queue_ = nullptr;
    std::string formatText_;
    ListFormat format_;
    std::vector<int> fields_;    // per column: the queue field, 0-based
    ListFormatError error_;
    int selected_ = 0;
    int top_ = 1;
    int visible_ = 1;
    int thumb_ = -1;
    int lineHeight_ = 0;
    int hScrollPos_ = 1;
    int highlight_ = 0;
    int headerHeight_ = 10;
    ListPress move_;
    ListPress release_;
    MouseHook hook_;
    std::optional<std::pair<int, int>> menuKey_;
    bool hScroll_ = true;
    bool vScroll_ = true;
    ListPress press_;
    bool acceptsText_ = false;
};

} // namespace tevo
