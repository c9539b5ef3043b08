// Windows and controls named by their Handle identity (Prop::Handle: the
// window's id shifted 16 bits left plus the control's number, 0 for the
// window; never an OS handle), and what outside code does through one:
// bring it to the front, move and size it. Only the program's own open
// windows are found.
#pragma once

#include "runtime/windows/control.h"

namespace tevo {

class Window;

long long handleOf(const Window &w, int feq = 0);
// The identity of a window by its id, and the window id an identity names;
// neither asks whether that window is open.
long long windowHandle(int windowId);
int windowIdOfHandle(long long handle);
// A frame's client-area identity (Prop::ClientHandle); 0 for other windows.
long long clientHandleOf(const Window &w);

struct HandleTarget {
    Window *window = nullptr;   // nullptr: no open window of the program
    int feq = 0;                // 0: the window itself (or its client area)
};
// The window and control a handle names; the client-area identity
// (Prop::ClientHandle) names its window.
HandleTarget fromHandle(long long handle);

// A window made the active one and brought in front; a control brought in
// front of its neighbours. False when the handle names nothing.
bool raiseHandle(long long handle);
// Moves and sizes a window (within its area) or a control (within its
// window's client area), in pixels. False when the handle names nothing.
bool moveHandle(long long handle, int x, int y, int width, int height);

} // namespace tevo
