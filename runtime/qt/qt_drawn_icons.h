// The standard button icons windows name ("OK.ICO", "ALTDOWN.ICO",
// "SEARCH.ICO", ...), drawn by the view itself when no file of that name is
// found, so a button that names one never shows a blank face.
//
// Each icon is a small drawing on a 16 x 16 grid (lines, filled shapes, a
// ring, a glyph), made once per name and kept; names are matched without
// regard to case, with or without the ".ICO" ending. A name not in the
// table has no drawn icon.
#pragma once

#include <QIcon>

#include <optional>
#include <string_view>

namespace tevo {

std::optional<QIcon> drawnIcon(std::string_view name);

} // namespace tevo
