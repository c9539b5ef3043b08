// The figures of a column's bar graph as plain functions: the layout of the
// bars in a window of W × H pixels, a bar's height, a category's share,
// the texts under and inside the bars, and the month, weekday and hour-band
// labels a filing hook gives its categories.
//
// Invariants: a bar is never taller than the space between baseline and
// top, nor below 0; a share stays within 0 to 100 and fits PERCENT; a
// division by 0 gives 0; a label method given a value outside its range
// leaves the label as it was (nullopt here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "listenhance/vantry_records.h"
#include "runtime/values/decimal.h"

namespace tevo {

inline constexpr int kVantryMaxCategories = 50;
inline constexpr int kVantryBarColours = 8;
inline constexpr int kVantryGraphTop = 30;

// Where the bars of n categories stand, in pixels of the graph window.
struct VantryGraphGeometry {
    int gap = 0;
    int barWidth = 0;
    int pitch = 0;        // bar width + gap
    int left = 0;         // the first bar's left edge
    int baseline = 0;
    int top = kVantryGraphTop;
    int countRow = 0;     // the top of the counts' row, then of the percentages'
    int percentRow = 0;
    friend bool operator==(const VantryGraphGeometry &, const VantryGraphGeometry &) = default;
};
// All zero but the top for n below 1. The counts stand 4 pixels under the
// baseline and the percentages 16 under them, the baseline 50 pixels over
// the window's bottom; a legend font taller than that (`rowHeight` pixels
// a line) spaces the rows by its height and lifts the baseline until the
// percentages end 4 pixels over the bottom, so neither row is cut or
// covered by the other.
VantryGraphGeometry vantryGraphGeometry(int n, int width, int height, int rowHeight = 0);

// The colour a text is drawn in on a background (both 0x00BBGGRR): its
// own when it stands out (their brightness, (299 R + 587 G + 114 B) / 1000,
// 125 or more apart), else white on a dark background (brightness below
// 128) and black on a light one.
std::int32_t vantryReadableColour(std::int32_t text, std::int32_t background);

// value × space ÷ maximum, truncated, within 0..space; 0 when the maximum
// is not above 0.
int vantryBarHeight(const Decimal &value, const Decimal &maximum, int space);

// part × 100 ÷ whole to one place, within 0..100; 0 when whole is 0.
Decimal vantryShare(const Decimal &part, const Decimal &whole);

// Every category's PERCENT written back, its share of the sum of totals
// (`totals`) or of the `rows` read; answers the largest bar value, exact
// (a total below 1 is still a bar), 0 when none is above 0.
Decimal vantryGraphShares(VantryGraphQueue &categories, bool totals, long rows);

// The percentage under a bar: with its one place when the pitch is above
// 25 pixels, else rounded to a whole number.
std::string vantryPercentText(const Decimal &percent, int pitch);

// The name written inside a bar: NAME without a leading "nn =" and
// trailing blanks, a blank, then the suffix when it reads as a number
// other than 0.
std::string vantryGraphLabel(std::string_view name, std::string_view suffix);

// " 1 =January" ... "12 =December"; " 1 =Sunday" ... " 7 =Saturday".
std::optional<std::string> vantryMonthLabel(int month);
std::optional<std::string> vantryDayLabel(int day);
// The band of `hours` hours ("04:00-07:59") whose two-digit bounds enclose
// `hour` compared as blank-padded text.
std::optional<std::string> vantryHourBand(std::string_view hour, int hours);

} // namespace tevo
