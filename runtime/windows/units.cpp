// Dialog-unit conversions and the fixed headless text measurer.
#include "runtime/windows/units.h"

#include <cstdlib>

namespace tevo {

namespace {

constexpr int kBaseSize = 8;     // points of the reference metrics
constexpr int kBaseWidth = 6;    // pixels, average character width at 8 points
constexpr int kBaseHeight = 13;  // pixels, character height at 8 points

// a * b / c rounded to nearest, halves away from zero; c > 0.
int scaled(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return int(p < 0 ? -q : q);
}

int sizeOf(const Font &f) { return f.size > 0 ? f.size : kBaseSize; }

} // namespace

int FixedMeasurer::averageWidth(const Font &font) const
{
    return scaled(kBaseWidth, sizeOf(font), kBaseSize);
}

int FixedMeasurer::height(const Font &font) const
{
    return scaled(kBaseHeight, sizeOf(font), kBaseSize);
}

int FixedMeasurer::textWidth(const Font &font, std::string_view text) const
{
    return averageWidth(font) * int(text.size());
}

const FixedMeasurer &fixedMeasurer()
{
    static const FixedMeasurer m;
    return m;
}

int dluToPixelsX(int dlu, const TextMeasurer &m, const Font &font)
{
    return scaled(dlu, m.averageWidth(font), 4);
}

int dluToPixelsY(int dlu, const TextMeasurer &m, const Font &font)
{
    return scaled(dlu, m.height(font), 8);
}

int pixelsToDluX(int px, const TextMeasurer &m, const Font &font)
{
    const int w = m.averageWidth(font);
    return w > 0 ? scaled(px, 4, w) : 0;
}

int pixelsToDluY(int px, const TextMeasurer &m, const Font &font)
{
    const int h = m.height(font);
    return h > 0 ? scaled(px, 8, h) : 0;
}

int textWidthDlu(std::string_view text, const TextMeasurer &m, const Font &font)
{
    return pixelsToDluX(m.textWidth(font, text), m, font);
}

} // namespace tevo
