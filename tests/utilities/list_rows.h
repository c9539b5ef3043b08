// What a list control shows, for tests of lists driven headless: every row
// of the list with its cells joined by "|", blanks around each cell trimmed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/window.h"

namespace tevo::testing {

inline std::vector<std::string> listRows(Window &w, std::string_view list)
{
    const ListModel *l = w.list(w.feq(list));
    std::vector<std::string> out;
    for (int r = 1; r <= l->rows(); ++r) {
        std::string row;
        for (int c = 1; c <= l->columnCount(); ++c)
            row += (c > 1 ? "|" : "") + std::string(CLIP(LEFT(l->cell(r, c))));
        out.push_back(row);
    }
    return out;
}

} // namespace tevo::testing
