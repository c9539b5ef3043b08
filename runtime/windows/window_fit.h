// Where a window may go, as plain arithmetic on rectangles of one unit
// (pixels on screen): a window moved wholly inside the area it belongs in,
// shrunk to fit it, or centred over another.
//
// Invariants: movedInside keeps the size and answers a rectangle inside the
// area whenever the window is no larger than the area; a larger one keeps
// its left or top edge on the area's, so its title bar stays in reach.
// shrunkToFit keeps the top-left corner and never goes below the least size
// asked, even when that leaves the window larger than the area.
#pragma once

#include "runtime/windows/control.h"

namespace tevo {

Rect movedInside(Rect window, const Rect &area);
Rect shrunkToFit(Rect window, const Rect &area, int leastWidth, int leastHeight);
// The window's size with its centre on the centre of `over`; an odd pixel
// left over goes to the right and bottom.
Rect centredOver(Rect window, const Rect &over);
// True when every part of the window lies inside the area.
bool fitsInside(const Rect &window, const Rect &area);

} // namespace tevo
