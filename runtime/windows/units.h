// Dialog units and the text measurer they are derived from.
//
// A dialog unit is a quarter of the window font's average character width
// across and an eighth of its character height down. The view measures
// with the real font; tests and headless runs use FixedMeasurer, whose
// metrics depend on the font size only, so that every layout computed
// headless is the same on every machine. Conversions round to the nearest
// unit, halves away from zero.
#pragma once

#include <string_view>

#include "runtime/windows/control.h"

namespace tevo {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Pixels, for a resolved font (face and size filled in).
    virtual int averageWidth(const Font &font) const = 0;
    virtual int height(const Font &font) const = 0;
    virtual int textWidth(const Font &font, std::string_view text) const = 0;
};

// Every character as wide as the average: 6 x 13 pixels at 8 points,
// scaled in proportion to the size.
class FixedMeasurer : public TextMeasurer {
public:
    int averageWidth(const Font &font) const override;
    int height(const Font &font) const override;
    int textWidth(const Font &font, std::string_view text) const override;
};
const FixedMeasurer &fixedMeasurer();

int dluToPixelsX(int dlu, const TextMeasurer &m, const Font &font);
int dluToPixelsY(int dlu, const TextMeasurer &m, const Font &font);
int pixelsToDluX(int px, const TextMeasurer &m, const Font &font);
int pixelsToDluY(int px, const TextMeasurer &m, const Font &font);
// Width in dialog units of a text control sized to its text.
int textWidthDlu(std::string_view text, const TextMeasurer &m, const Font &font);

} // namespace tevo
