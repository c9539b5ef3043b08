// Step classes: positions of numbers and texts between two limits.
#include "framework/step.h"

#include <algorithm>
#include <cmath>

#include "runtime/values/strfuncs.h"

namespace tevo {

// Works for falling limits too: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25, so 25.
// Equal limits give 0.
int percentBetween(double low, double high, double value)
{
    if (high == low)
        return 0;
    const double share = (value - low) / (high - low);
    if (!(share > 0))
        return 0;   // also NaN
    if (share >= 1)
        return 100;
    // Rounded down, so 100 appears only once the high limit is reached: 999 of 1000 gives 99.
    return int(std::floor(share * 100.0));
}

void StepLongClass::SetLimit(const Value &low, const Value &high)
{
    low_ = low.number().toInt64();
    high_ = high.number().toInt64();
}

int StepLongClass::GetPercentile(const Value &value) const
{
    return percentBetween(double(low_), double(high_), double(value.number().toInt64()));
}

Value StepLongClass::ValueAt(int percent) const
{
    percent = std::clamp(percent, 0, 100);
    // Rounded away from the low limit, so the value lies at the percentage
    // and not just below it.
    const std::int64_t span = high_ >= low_ ? high_ - low_ : low_ - high_;
    // Dividing before multiplying keeps a large span from overflowing. Limits 0 and 250 at 33
    // percent: 2 * 33 + (50 * 33 + 99) / 100 = 66 + 17 = 83, which GetPercentile reads back as 33.
    const std::int64_t offset = (span / 100) * percent + ((span % 100) * percent + 99) / 100;
    return Value(high_ >= low_ ? low_ + offset : low_ - offset);
}

// Must come before SetLimit, since the limits are scaled with these flags and this length.
void StepStringClass::Init(int flags, int characters)
{
    flags_ = flags;
    characters_ = std::clamp(characters, 1, 8);
}

// The inverse of digit for the values it gives: 1 is '0', 11 is 'A', 37 is 'a'. With neither
// alphabet flag the value is the character code itself.
char StepStringClass::character(int d) const
{
    if (!(flags_ & (StepFlag::Alpha | StepFlag::Numeric)))
        return char(d);
    if (d <= 0)
        return ' ';
    if (d <= 10)
        return char('0' + d - 1);
    if (d <= 36)
        return char('A' + d - 11);
    return char('a' + d - 37);
}

int StepStringClass::base() const
{
    // Numeric wins when both alphabet flags are set, as it does in digit; the two must agree, or a
    // digit could reach the base and spill into the next place.
    if (flags_ & StepFlag::Numeric)
        return 11;                                   // blank, 0-9
    if (flags_ & StepFlag::Alpha)
        return (flags_ & StepFlag::NoCase) ? 37 : 63;   // blank, 0-9, A-Z (a-z)
    return 256;
}

// A character's digit value; characters outside the alphabet take the
// value of the nearest one below them, so order is kept.
int StepStringClass::digit(unsigned char c) const
{
    if (flags_ & StepFlag::NoCase)
        c = static_cast<unsigned char>(UPPER(std::string(1, char(c)))[0]);
    if (!(flags_ & (StepFlag::Alpha | StepFlag::Numeric)))
        return c;
    if (c < '0')
        return 0;
    if (c <= '9')
        return 1 + (c - '0');
    if (flags_ & StepFlag::Numeric)
        return 10;
    if (c < 'A')
        return 10;
    if (c <= 'Z')
        return 11 + (c - 'A');
    // Characters between 'Z' and 'a', such as '_', count as 'Z'.
    if ((flags_ & StepFlag::NoCase) || c < 'a')
        return 36;
    if (c <= 'z')
        return 37 + (c - 'a');
    return 62;
}

// Reads the text as a number in base(), first character highest. Numeric with two characters: "42"
// gives 5 * 11 + 3 = 58. Short text is filled with blanks, so "4" gives 55, below "40" at 56;
// characters past the length are ignored.
double StepStringClass::Scale(std::string_view text) const
{
    double v = 0;
    for (int i = 0; i < characters_; ++i) {
        const unsigned char c = std::size_t(i) < text.size() ? static_cast<unsigned char>(text[std::size_t(i)]) : ' ';
        v = v * base() + digit(c);
    }
    return v;
}

void StepStringClass::SetLimit(const Value &low, const Value &high)
{
    low_ = Scale(low.text());
    high_ = Scale(high.text());
}

int StepStringClass::GetPercentile(const Value &value) const
{
    return percentBetween(low_, high_, Scale(value.text()));
}

} // namespace tevo

namespace tevo {

Value StepStringClass::ValueAt(int percent) const
{
    const double share = std::clamp(percent, 0, 100) / 100.0;
    // Rounded away from the low limit, up for rising limits and down for falling ones, as in
    // StepLongClass.
    double scaled = std::ceil(low_ + (high_ - low_) * share);
    if (high_ < low_)
        scaled = std::floor(low_ + (high_ - low_) * share);
    // The scale's digits back into characters, the last first.
    std::string text(std::size_t(characters_), ' ');
    // Undoes Scale: in base 11, 58 leaves 3, which is '2', then 5, which is '4', giving "42".
    for (int i = characters_ - 1; i >= 0; --i) {
        const double d = std::fmod(scaled, double(base()));
        text[std::size_t(i)] = character(int(d));
        scaled = std::floor(scaled / base());
    }
    return Value(std::string(CLIP(text)));
}

} // namespace tevo
