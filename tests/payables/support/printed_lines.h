// Reading a report's page back in tests: the texts of numbered controls as
// lines by height, the page number of the common page, and how often a
// text appears.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/page.h"

namespace tevo::testing {

// The texts of controls numbered `from` to `to`, one line per height on
// the page, in x order: "y: text | text ...".
inline std::vector<std::string> printedLines(const Page &page, int from, int to)
{
    std::map<int, std::map<int, std::string>> byY;
    for (const PageText *t : page.texts())
        if (t->feq >= from && t->feq <= to)
            byY[t->box.y][t->box.x] = t->text;
    std::vector<std::string> out;
    for (const auto &[y, row] : byY) {
        std::string line = std::to_string(y) + ":";
        for (const auto &[x, text] : row)
            line += " " + text + " |";
        out.push_back(line);
    }
    return out;
}

// The page number the common page's footer prints (at 6469, 52 in the
// footer at 500, 10500); nullptr when there is none.
inline const PageText *pageNumberOn(const Page &page)
{
    for (const PageText *t : page.texts())
        if (t->box.x == 500 + 6469 && t->box.y == 10500 + 52)
            return t;
    return nullptr;
}

inline int countText(const Page &page, std::string_view text)
{
    int n = 0;
    for (const PageText *t : page.texts())
        n += t->text == text;
    return n;
}

} // namespace tevo::testing
