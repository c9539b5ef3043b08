// The mouse pointer as the model keeps it, and synthetic clicks at it.
//
// The position is in screen pixels, process-wide: the view sets it as the
// user moves the mouse, the headless driver as a test puts it, and a
// program through movePointer (the view then moves the real pointer). Where
// nothing is on a screen, a window's client area starts at its model place
// in pixels (an MDI child's inside its frame's), so positions mean the same
// to every caller.
//
// clickAtPointer presses and releases a button on the control under the
// pointer in the program's own windows (the last opened that holds the
// point, its innermost visible control), by posting the events a view posts
// for that press: outside those windows, or on a window blocked by one of
// its thread, nothing happens.
#pragma once

#include "runtime/windows/control.h"

namespace tevo {

class Window;

struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint &, const ScreenPoint &) = default;
};

ScreenPoint pointerPosition();
void setPointerPosition(ScreenPoint p);
// Point (x, y) of w's client area, in pixels, on the screen and back.
ScreenPoint clientToScreen(const Window &w, int x, int y);
ScreenPoint screenToClient(const Window &w, ScreenPoint p);
// The pointer put at (x, y) of w's client area, in pixels.
void movePointer(const Window &w, int x, int y);
// A control's rectangle in pixels of its window's client area.
Rect controlPixels(const Window &w, int feq);

struct PointedAt {
    Window *window = nullptr;   // nullptr: none of the program's windows
    int feq = 0;                // 0: the client area itself
    int x = 0, y = 0;           // pixels from the control's (client area's) corner
};
PointedAt underPointer();

namespace mousebutton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 3;
} // namespace mousebutton
// A press and release of `button` (twice: a double click) at the pointer;
// false when nothing was there to take it.
bool clickAtPointer(int button, bool twice = false);

} // namespace tevo
