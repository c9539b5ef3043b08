// Fonts and colours of the window model as Qt sees them, and the text
// measurer that dialog units are derived from on screen.
//
// The faces windows name are mapped to metric-compatible faces of the
// Debian font packages (fonts-liberation): "MS Sans Serif" and "Arial" to
// Liberation Sans, "Times New Roman" to Liberation Serif, "Courier New" to
// Liberation Mono (fixed pitch). A face not in the table is asked for as it
// is, with a hint that lets fontconfig substitute a face of the same kind.
// Style is weight (400 normal, 700 bold) + 4096 italic + 8192 underline.
// Colours are blue * 65536 + green * 256 + red; any negative number is "no
// colour" (an invalid QColor), so the widget keeps its palette's own.
#pragma once

#include <QColor>
#include <QFont>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "runtime/windows/control.h"
#include "runtime/windows/units.h"

namespace tevo {

// The Qt family that stands for a face ("MS Sans Serif" -> "Liberation Sans").
QString qtFamily(const std::string &face);
// A resolved font (face and size filled in) as a QFont.
QFont qtFont(const Font &font);
QColor qtColor(int color);

// Measures with the real fonts. The average character width is the mean
// advance of the 52 letters A-Z and a-z, rounded up as dialog layout
// conventionally does; the height is the font's line height. Results are
// cached per face, size and style.
class QtMeasurer : public TextMeasurer {
public:
    int averageWidth(const Font &font) const override;
    int height(const Font &font) const override;
    int textWidth(const Font &font, std::string_view text) const override;

private:
    struct Metrics {
        int average = 0;
        int height = 0;
    };
    Metrics metrics(const Font &font) const;

    mutable std::mutex lock_;
    mutable std::map<std::tuple<std::string, int, int>, Metrics> cache_;
};

} // namespace tevo
