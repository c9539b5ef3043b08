// What a procedure draws on a window's client area: filled boxes and lines,
// kept by the window model in the order drawn and painted by the view
// beneath the controls.
//
// A shape keeps the units it was drawn in (dialog units, or pixels of the
// client area while the window's Pixels property was on), so a shape drawn
// to the pixel stays at that pixel whatever the font; the view converts
// dialog units with the window font's metrics, as it places controls.
#pragma once

#include <cstdint>

#include "runtime/windows/control.h"

namespace tevo {

struct Drawing {
    enum class Kind : std::uint8_t { Box, Line };
    Kind kind = Kind::Box;
    // A box's corner and size; a line runs from (x, y) to (x + width, y + height).
    int x = 0, y = 0, width = 0, height = 0;
    int color = 0;       // a box's fill, a line's colour (blue × 65536 + green × 256 + red)
    int penWidth = 1;    // a line's width in pixels
    bool pixels = false; // the units: client pixels, else dialog units
    friend bool operator==(const Drawing &, const Drawing &) = default;
};

} // namespace tevo
