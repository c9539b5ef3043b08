// A list of the program's windows driven from its popup as a user drives
// it, headless: the column a header names, the cells a column shows, and
// an entry of the popup chosen by its text.
//
// A choice is two right clicks on the same cell: the first, answered 0,
// shows what the popup holds for that cell; the second picks the entry by
// the number a user's choice counts (choosableEntry).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/window.h"

namespace tevo::testing {

inline constexpr const char *kBrowseList = "?Browse:1";

inline ListModel &listRows(Window &w) { return *w.list(w.feq(kBrowseList)); }

// Column n's title without its sort marker.
inline std::string columnTitle(Window &w, int n)
{
    std::string h = w.prop(w.feq(kBrowseList), Prop::ColumnHeader, n).text();
    if (!h.empty() && (h.front() == '>' || h.front() == '<'))
        h.erase(0, 1);
    return std::string(CLIP(h));
}

// The column headed `text`, a sort marker aside; 0 when none is.
inline int columnHeaded(Window &w, std::string_view text)
{
    for (int n = 1; n <= listRows(w).columnCount(); ++n)
        if (columnTitle(w, n) == text)
            return n;
    return 0;
}

inline std::vector<std::string> columnCells(Window &w, int column)
{
    std::vector<std::string> out;
    for (int r = 1; r <= listRows(w).rows(); ++r)
        out.emplace_back(CLIP(listRows(w).cell(r, column)));
    return out;
}

// The answer choosing the entry whose text is `text` (or begins with it,
// when `prefix`) in the popup last shown; 0 when there is none.
inline int popupAnswer(Headless &drv, std::string_view text, bool prefix = false)
{
    const std::vector<PopupEntry> &entries = drv.view().lastPopupEntries();
    for (int n = 1; choosableEntry(entries, n) >= 0; ++n) {
        const std::string &shown = entries[std::size_t(choosableEntry(entries, n))].text;
        if (prefix ? shown.starts_with(text) : shown == text)
            return n;
    }
    return 0;
}

// A right click on the cell, then the entry `text` chosen; false, with
// the failure added, when the popup has no such entry.
inline bool chooseFromPopup(Headless &drv, Window &w, int row, int column, std::string_view text,
                            bool prefix = false)
{
    drv.view().answerPopups({0});
    drv.rightClick(w, kBrowseList, row, column);
    const int chosen = popupAnswer(drv, text, prefix);
    if (chosen == 0) {
        ADD_FAILURE() << "no entry \"" << text << "\" in the popup";
        return false;
    }
    drv.view().answerPopups({chosen});
    drv.rightClick(w, kBrowseList, row, column);
    return true;
}

} // namespace tevo::testing
