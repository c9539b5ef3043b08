// Window rectangles moved, shrunk and centred within areas.
#include "runtime/windows/window_fit.h"

#include <algorithm>

namespace tevo {

namespace {

// The start of a span of `size` moved into the span [low, low + room).
int inside(int start, int size, int low, int room)
{
    return std::max(low, std::min(start, low + room - size));
}

// Half of n, rounded down (-5 gives -3), so a centred window's odd pixel
// always falls to its right and bottom.
int half(int n) { return n >= 0 ? n / 2 : (n - 1) / 2; }

} // namespace

Rect movedInside(Rect window, const Rect &area)
{
    window.x = inside(window.x, window.width, area.x, area.width);
    window.y = inside(window.y, window.height, area.y, area.height);
    return window;
}

Rect shrunkToFit(Rect window, const Rect &area, int leastWidth, int leastHeight)
{
    window.width = std::max(std::min(window.width, area.width), leastWidth);
    window.height = std::max(std::min(window.height, area.height), leastHeight);
    return window;
}

Rect centredOver(Rect window, const Rect &over)
{
    window.x = over.x + half(over.width - window.width);
    window.y = over.y + half(over.height - window.height);
    return window;
}

bool fitsInside(const Rect &window, const Rect &area)
{
    return window.x >= area.x && window.y >= area.y && window.x + window.width <= area.x + area.width
           && window.y + window.height <= area.y + area.height;
}

} // namespace tevo
