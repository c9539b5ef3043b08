// Moving and searching the items of a laid-out page.
#include "runtime/reports/page.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

void moveRect(ReportRect &r, int dx, int dy)
{
    r.x += dx;
    r.y += dy;
}

} // namespace

void moveItem(PageText &t, int dx, int dy)
{
    moveRect(t.box, dx, dy);
    // x is a page position, not an offset into the box, so it has to shift too; the vertical
    // position lives in the box alone.
    t.x += dx;
}

void moveItem(PageLine &l, int dx, int dy)
{
    l.x1 += dx;
    l.x2 += dx;
    l.y1 += dy;
    l.y2 += dy;
}

void moveItem(PageBox &b, int dx, int dy)
{
    moveRect(b.box, dx, dy);
}

void moveItem(PageImage &i, int dx, int dy)
{
    moveRect(i.box, dx, dy);
}

void moveItem(PagePicture &p, int dx, int dy)
{
    moveRect(p.box, dx, dy);
}

ReportRect itemBounds(const PageItem &item)
{
    if (const auto *l = std::get_if<PageLine>(&item)) {
        // Ends may come in either order: a line from (500, 200) to (100, 200) gives x 100, y 200,
        // width 400, height 0. Its pen width is not counted.
        const int x = std::min(l->x1, l->x2), y = std::min(l->y1, l->y2);
        return {x, y, std::max(l->x1, l->x2) - x, std::max(l->y1, l->y2) - y};
    }
    if (const auto *t = std::get_if<PageText>(&item))
        return t->box;
    if (const auto *b = std::get_if<PageBox>(&item))
        return b->box;
    if (const auto *p = std::get_if<PagePicture>(&item))
        return p->box;
    // Only PageImage is left here; a new PageItem alternative without its own branch above would
    // make std::get throw.
    return std::get<PageImage>(item).box;
}

// The pointers lead into items, so adding or removing items can leave them dangling.
std::vector<const PageText *> Page::texts() const
{
    std::vector<const PageText *> out;
    for (const PageItem &item : items)
        if (const auto *t = std::get_if<PageText>(&item))
            out.push_back(t);
    return out;
}

const PageText *Page::findText(std::string_view text) const
{
    for (const PageItem &item : items)
        if (const auto *t = std::get_if<PageText>(&item); t && compareFixed(t->text, text) == 0)
            return t;
    return nullptr;
}

PageModel selectPages(const PageModel &model, const std::vector<int> &numbers)
{
    PageModel out;
    out.width = model.width;
    out.height = model.height;
    out.paperCode = model.paperCode;
    out.landscape = model.landscape;
    // Repeats are kept: with three pages, {3, 0, 1, 3, 4} gives copies of pages 3, 1 and 3.
    for (int n : numbers)
        if (n >= 1 && n <= model.count())
            out.pages.push_back(model.pages[std::size_t(n - 1)]);
    return out;
}

} // namespace tevo
