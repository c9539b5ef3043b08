// The room a resizable window gains or gives back goes to its main control
// (the largest list, text box or hosted control its definition holds), as
// plain arithmetic on the window's controls in dialog units.
//
// Invariants: the main control keeps the right and bottom margins its
// definition gives it inside the window, and is never made smaller than
// it is defined; the controls wholly to its right move across with its
// right edge, those wholly below it move down with its bottom edge, and
// those that enclose it (the sheet behind a list) grow with it; every other
// control stays where it is. A window that cannot be resized (no resize
// border, no maximise box), a frame, and a window without such a control
// are left as they are.
#pragma once

namespace tevo {

class Window;

// Lays the controls out for a client area of width by height.
void followSize(Window &w, int width, int height);

} // namespace tevo
