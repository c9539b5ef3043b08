// A window's place (position, size, maximized or minimized) as the INI
// manager keeps it, read from and given to an open window.
//
// The place saved is where the user left the window on screen when the
// view keeps one (WindowView::placement, in the dialog units of the model),
// else the model's own; a maximised or minimised window keeps the place it
// is restored to. A place read back is given whole: position, size (when
// both are above 0) and state.
#pragma once

#include <string_view>

#include "framework/iniclass.h"
#include "runtime/windows/window.h"

namespace tevo {

WindowPlace placeOf(const Window &w);
void applyPlace(Window &w, const WindowPlace &place);
// The place stored under `section` given to the window, when one is.
void restorePlace(const INIClass *ini, std::string_view section, Window &w);
void savePlace(INIClass *ini, std::string_view section, const Window &w);

} // namespace tevo
