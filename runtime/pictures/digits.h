// Decimal digits for the numeric pictures: a value rounded and spelled out
// as plain digits, and plain or grouped digits read back into a Decimal.
// Private to the picture sources.
//
// Invariants: digits are written most significant first, with at least one
// integer digit ("0" for values under 1) and exactly the asked places;
// reading never accepts a half-written number (a separator out of place, no
// digit at all, or anything but digits, separators and one point).
#pragma once

#include <optional>
#include <string_view>

#include "runtime/values/decimal.h"

namespace tevo {

struct DecimalDigits {
    bool negative = false;
    bool zero = false;          // zero once rounded to the places
    int intLen = 1;             // digits before the point
    char digits[Decimal::MaxDigits + Decimal::MaxScale + 2] = {};   // intLen + places
};

// The value rounded half away from zero to `places` (0..30); nullopt when
// rounding would pass the digits a Decimal holds.
std::optional<DecimalDigits> decimalDigits(const Decimal &v, int places);

// Unsigned digits with an optional point and fraction ("1234.5", ".5",
// "5."). Groups of three may be separated by ',' (and by ' ' when
// `blankSeparator`): the first group has one to three digits, every later
// one exactly three. nullopt for anything else, the empty text included.
std::optional<Decimal> readGroupedDecimal(std::string_view s, bool blankSeparator);

} // namespace tevo
