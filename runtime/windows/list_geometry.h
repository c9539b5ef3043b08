// Where a list's columns and header lie in pixels, from its model: what the
// headless driver aims its mouse messages at, as the view lays them out.
//
// Invariants: spans run left to right from the list's left edge without
// gaps, one per column of the format, each as wide as its width in dialog
// units; a column scrolled out of view sideways (one that is not fixed,
// before the first column shown) is 0 wide and takes no room.
#pragma once

#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/units.h"

namespace tevo {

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

} // namespace tevo
