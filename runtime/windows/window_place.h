// A window's place (position, size, maximised or minimised) as a settings
// file keeps it, read from and given to a window. Every window's place goes
// through restorePlace and savePlace: the window manager's, the progress
// window's, the print preview's and its page-selection window's.
//
// A place is kept in a section under "Maximize", "Minimize", "XPos",
// "YPos", "Width" and "Height", whole numbers in the dialog units of the
// window's model (the frame's position on the screen, other windows' in the
// frame's client area). A section holds a place when it has "XPos" and
// "YPos"; a key that is missing or not a whole number keeps the window's
// own value, and a size below the window's least (MinWidth, MinHeight) is
// raised to it, so a damaged file cannot shrink a window to nothing.
//
// The place saved is where the user left the window on screen when the
// view keeps one (WindowView::placement), else the model's own; a maximised
// or minimised window keeps the place it is restored to. A frame with no
// place kept opens maximised. Where the view puts a place on screen (moved
// into the frame's client area or the screen) is the view's concern.
#pragma once

#include <string_view>

#include "runtime/system/ini.h"

namespace tevo {

class Window;

struct WindowPlace {
    bool maximized = false;
    bool minimized = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace &) const = default;
};

// The place kept in the section into `place`; false (and `place` as it
// was) when the section holds none.
bool readPlace(const IniFile &file, std::string_view section, WindowPlace &place);
// Writes the six keys in one replacement of the file; other keys of the
// section stay.
bool writePlace(IniFile &file, std::string_view section, const WindowPlace &place);

// The place kept under the section given to the window; file nullptr
// keeps none.
void restorePlace(const IniFile *file, std::string_view section, Window &w);
void savePlace(IniFile *file, std::string_view section, const Window &w);

} // namespace tevo
