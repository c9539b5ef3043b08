// What the window model itself uses of the list of open windows (the public
// queries are in window.h).
#pragma once

namespace tevo {

class Window;

void registerOpenWindow(Window *w);
void unregisterOpenWindow(Window *w);
// The window of w's thread opened last before w and still open; the one w
// blocks.
Window *windowBelow(const Window &w);

} // namespace tevo
