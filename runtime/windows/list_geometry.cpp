// A list's column spans and the place under a point (list_geometry.h).
#include "runtime/windows/list_geometry.h"

#include <algorithm>

#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

// Walks the columns once, carrying the left edge in x. The result holds one span per column,
// hidden ones included, so span i always belongs to column i + 1; the other functions here index
// by that.
std::vector<ListColumnSpan> listColumnSpans(const ListModel &list, const TextMeasurer &m, const Font &f)
{
    std::vector<ListColumnSpan> spans;
    int x = 0;
    const int first = list.hScrollPos();
    for (int n = 1; n <= list.columnCount(); ++n) {
        const ListColumn *c = list.column(n);
        const bool scrolledAway = n < first && !(c && c->fixed);
        // A missing column, a negative width or a scrolled-away column becomes 0 wide. With column
        // 3 first and only column 1 fixed, column 2 gets no width and column 3 starts where column
        // 1 ends.
        const int width = c && !scrolledAway ? dluToPixelsX(std::max<int>(c->width, 0), m, f) : 0;
        spans.push_back({x, width});
        x += width;
    }
    return spans;
}

int listHeaderPixels(const ListModel &list, const TextMeasurer &m, const Font &f)
{
    return dluToPixelsY(list.headerHeight(), m, f);
}

int listRowPixels(const ListModel &list, const TextMeasurer &m, const Font &f)
{
    return dluToPixelsY(list.lineHeight() > 0 ? list.lineHeight() : 8, m, f);
}

ListPress listPlaceAt(const ListModel &list, const TextMeasurer &m, const Font &f, int x, int y, int slack)
{
    const int header = listHeaderPixels(list, m, f);
    const std::vector<ListColumnSpan> spans = listColumnSpans(list, m, f);
    ListPress p{.row = 0, .column = 0, .zone = 6};
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].width > 0 && x >= spans[i].left && x < spans[i].left + spans[i].width) {
            p.column = int(i + 1);
            // For a column from 0 to 40 with slack 3, x = 36 gives zone 0 and x = 37 to 39 gives
            // zone 1; x = 40 already belongs to the next column.
            p.zone = spans[i].left + spans[i].width - x <= slack ? 1 : 0;
        }
    if (y < header)
        return p;
    const int line = listRowPixels(list, m, f);
    // With a 20-pixel header, 16-pixel rows and top row 3, y = 60 gives 40 / 16 = 2, so row 5. The
    // lower bound of 1 prevents a division by zero.
    const int row = (y - header) / std::max(line, 1) + list.top();
    p.row = row <= list.rows() ? row : kRowBelowLast;
    // The border zone counts only in the header; zone 6 stays, so a point beside the columns is
    // still recognisable in a row.
    if (p.zone == 1)
        p.zone = 0;
    return p;
}

std::pair<int, int> listCellMiddle(const ListModel &list, const TextMeasurer &m, const Font &f, const ListPress &at)
{
    const std::vector<ListColumnSpan> spans = listColumnSpans(list, m, f);
    int x = 0;
    if (at.column >= 1 && at.column <= int(spans.size()))
        x = spans[std::size_t(at.column - 1)].left + spans[std::size_t(at.column - 1)].width / 2;
    const int header = listHeaderPixels(list, m, f);
    if (at.row == 0)
        return {x, header / 2};
    const int line = listRowPixels(list, m, f);
    // kRowBelowLast is a marker, not a row number, so it must become rows() + 1 before the
    // arithmetic below.
    const int row = at.row == kRowBelowLast ? list.rows() + 1 : at.row;
    return {x, header + (row - list.top()) * line + line / 2};
}

ListPress listMenuCell(const ListModel &list, const TextMeasurer &m, const Font &f)
{
    const std::vector<ListColumnSpan> spans = listColumnSpans(list, m, f);
    // Checks the range before indexing, so a column of 0 or one past the format counts as not
    // shown.
    const auto shown = [&](int column) {
        return column >= 1 && column <= int(spans.size()) && spans[std::size_t(column - 1)].width > 0;
    };
    int column = 0;
    if (shown(list.highlightColumn()))
        column = list.highlightColumn();
    else if (shown(list.lastPress().column))
        column = list.lastPress().column;
    else
        for (int n = 1; n <= int(spans.size()) && column == 0; ++n)
            if (shown(n))
                column = n;
    return ListPress{.row = list.selected() > 0 ? list.selected() : kRowBelowLast, .column = column, .zone = 0};
}

namespace {

const ListModel *listOf(const Window &w, int feq)
{
    const Control *c = w.control(feq);
    return c ? c->list.get() : nullptr;
}

} // namespace

ListPress listMenuCell(const Window &w, int feq)
{
    const ListModel *list = listOf(w, feq);
    // A control that is missing or has no list yields the header row, no column and zone 6.
    return list ? listMenuCell(*list, windowView().measurer(), windowFont(w)) : ListPress{.row = 0, .column = 0, .zone = 6};
}

std::pair<int, int> listCellMiddle(const Window &w, int feq, const ListPress &at)
{
    const ListModel *list = listOf(w, feq);
    return list ? listCellMiddle(*list, windowView().measurer(), windowFont(w), at) : std::pair{0, 0};
}

std::pair<int, int> listScreenPoint(const Window &w, int feq, int x, int y)
{
    const TextMeasurer &m = windowView().measurer();
    const Font f = windowFont(w);
    // The control's place is in dialog units while x and y are pixels, so it is converted before
    // being added.
    const Rect &at = w.at(feq).at;
    x += dluToPixelsX(at.x, m, f);
    y += dluToPixelsY(at.y, m, f);
    if (const auto screen = windowView().screenPixel(w, x, y))
        return *screen;
    const Rect &window = w.at(0).at;
    return {x + dluToPixelsX(window.x, m, f), y + dluToPixelsY(window.y, m, f)};
}

std::pair<int, int> listPopupPlace(const Window &w, int feq)
{
    const ListModel *list = listOf(w, feq);
    // Tests the list first, since the menu key's point is read through it.
    if (!list || !list->menuKeyPoint())
        return {0, 0};
    const auto [x, y] = *list->menuKeyPoint();
    return listScreenPoint(w, feq, x, y);
}

} // namespace tevo
