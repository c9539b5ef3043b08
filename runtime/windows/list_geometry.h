// Where a list's columns and header lie in pixels, from its model: what the
// headless driver aims its mouse messages at, as the view lays them out;
// the cell the menu key stands for, and where a list's popup stands on the
// screen.
//
// Invariants: spans run left to right from the list's left edge without
// gaps, one per column of the format, each as wide as its width in dialog
// units; a column scrolled out of view sideways (one that is not fixed,
// before the first column shown) is 0 wide and takes no room.
#pragma once

#include <utility>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/units.h"

namespace tevo {

class Window;

struct ListColumnSpan {
    int left = 0;
    int width = 0;
};

std::vector<ListColumnSpan> listColumnSpans(const ListModel &list, const TextMeasurer &m, const Font &f);
int listHeaderPixels(const ListModel &list, const TextMeasurer &m, const Font &f);
// The height of one row: its line height, or 8 dialog units when it has none.
int listRowPixels(const ListModel &list, const TextMeasurer &m, const Font &f);
// The header cell or the row's cell under x, y (pixels from the list's
// top-left corner): row 0 in the header, zone 1 within `slack` pixels of a
// column's right border, 6 beside every column.
ListPress listPlaceAt(const ListModel &list, const TextMeasurer &m, const Font &f, int x, int y, int slack = 3);
// The middle of a cell in pixels from the list's corner: row 0 the header,
// kRowBelowLast the place of a row after the last; column 0 the list's
// left edge.
std::pair<int, int> listCellMiddle(const ListModel &list, const TextMeasurer &m, const Font &f, const ListPress &at);

// The cell the menu key opens the list's popup for: the highlighted row
// (kRowBelowLast when none is) in the current column, which is the column
// the selection bar covers when it covers one, else the column last
// pressed while it is shown, else the first column shown (0 when none is).
ListPress listMenuCell(const ListModel &list, const TextMeasurer &m, const Font &f);

// The same for list feq of window w, in the window's font and the view's
// measurer, as the view lays the list out.
ListPress listMenuCell(const Window &w, int feq);
std::pair<int, int> listCellMiddle(const Window &w, int feq, const ListPress &at);
// Point x, y of list feq (pixels from its corner) on the screen, where a
// popup placed there is asked for; a view with no screen adds the window's
// own position to the point in its client area.
std::pair<int, int> listScreenPoint(const Window &w, int feq, int x, int y);
// Where the popup a right release opened stands: at the menu key's cell
// when the key made it, else at the pointer ((0, 0)).
std::pair<int, int> listPopupPlace(const Window &w, int feq);

} // namespace tevo
