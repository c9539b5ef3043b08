// A window's place (position, size, maximized or minimized) as the INI
// manager keeps it, read from and given to an open window.
#pragma once

#include <string_view>

#include "framework/iniclass.h"
#include "runtime/window.h"

namespace tevo {

WindowPlace placeOf(const Window &w);
void applyPlace(Window &w, const WindowPlace &place);
// The place stored under `section` given to the window, when one is.
void restorePlace(const INIClass *ini, std::string_view section, Window &w);
void savePlace(INIClass *ini, std::string_view section, const Window &w);

} // namespace tevo
