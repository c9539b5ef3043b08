// A list's column spans and the place under a point (list_geometry.h).
#include "runtime/windows/list_geometry.h"

#include <algorithm>

namespace tevo {

std::vector<ListColumnSpan> listColumnSpans(const ListModel &list, const TextMeasurer &m, const Font &f)
{
    std::vector<ListColumnSpan> spans;
    int x = 0;
    const int first = list.hScrollPos();
    for (int n = 1; n <= list.columnCount(); ++n) {
        const ListColumn *c = list.column(n);
        const bool scrolledAway = n < first && !(c && c->fixed);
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
            p.zone = spans[i].left + spans[i].width - x <= slack ? 1 : 0;
        }
    if (y < header)
        return p;
    const int line = listRowPixels(list, m, f);
    const int row = (y - header) / std::max(line, 1) + list.top();
    p.row = row <= list.rows() ? row : kRowBelowLast;
    if (p.zone == 1)
        p.zone = 0;
    return p;
}

} // namespace tevo
