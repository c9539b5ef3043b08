// The date and time layout language (see picture_layout.h).
#include "runtime/pictures/picture_layout.h"

#include <cstdint>
#include <limits>

#include "runtime/pictures/picture_fields.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

const char *const monthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// The widest text each letter can produce, so writeLayout must never write more than this for a
// field. 'd' counts 2 although days 1 to 9 write one character; a literal counts 1.
int fieldWidth(char c)
{
    switch (c) {
    case 'Y': return 4;
    case 'A': return 3;
    case 'F': return 9;     // September
    case 'M': case 'D': case 'd': case 'y':
    case 'H': case 'h': case 'm': case 's': case 'X': return 2;
    default: return 1;
    }
}

// The pad replaces the tens digit only when n is below 10: 5 gives "05" or " 5". Hundreds are
// dropped, and n must not be negative.
void putTwo(std::string &out, int n, char pad)
{
    out += n >= 10 ? static_cast<char>('0' + n / 10 % 10) : pad;
    out += static_cast<char>('0' + n % 10);
}

// The value as a whole number within a LONG.
std::optional<long long> wholeValue(const Value &v)
{
    const Decimal n = v.number();
    // The digit count is checked before the conversion, so a huge Decimal never reaches toInt64.
    // Ten digits still pass, since the LONG maximum 2147483647 has ten; the range test below then
    // settles those.
    if (n.integerDigits() > 10)
        return std::nullopt;
    const long long whole = n.toInt64();
    if (whole < std::numeric_limits<std::int32_t>::min()
        || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return whole;
}

} // namespace

const char *monthName(int month) { return monthNames[(month - 1) % 12]; }

int layoutWidth(const char *layout)
{
    int w = 0;
    for (const char *c = layout; *c; ++c)
        w += fieldWidth(*c);
    return w;
}

std::string writeLayout(const char *layout, const CalendarParts &t)
{
    std::string out;
    for (const char *c = layout; *c; ++c) {
        switch (*c) {
        case 'M': putTwo(out, t.month, '0'); break;
        case 'D': putTwo(out, t.day, '0'); break;
        case 'd': out += std::to_string(t.day); break;
        case 'y': putTwo(out, t.year % 100, '0'); break;
        // The century and the year within it are written as two pairs: 1959 gives "19", then "59".
        case 'Y': putTwo(out, t.year / 100, '0'); putTwo(out, t.year % 100, '0'); break;
        case 'A': out += UPPER(std::string_view(monthName(t.month)).substr(0, 3)); break;
        case 'F': out += monthName(t.month); break;
        case 'H': putTwo(out, t.hour, '0'); break;
        // Hours 0 and 12 both show as 12; 15 shows as " 3".
        case 'h': putTwo(out, t.hour % 12 == 0 ? 12 : t.hour % 12, ' '); break;
        case 'm': putTwo(out, t.minute, '0'); break;
        case 's': putTwo(out, t.second, '0'); break;
        case 'X': out += t.hour < 12 ? "AM" : "PM"; break;
        default: out += *c; break;
        }
    }
    // Fields shorter than their widest text leave the row short, so blanks fill the right end. "F
    // d, Y" is 18 wide; "May 5, 1959" takes 11 and gets 7 blanks.
    out.resize(static_cast<std::size_t>(layoutWidth(layout)), ' ');
    return out;
}

std::string layoutForm(const char *layout)
{
    std::string out;
    for (const char *c = layout; *c; ++c) {
        switch (*c) {
        case 'M': case 'm': out += "mm"; break;
        case 'D': case 'd': out += "dd"; break;
        case 'y': out += "yy"; break;
        case 'Y': out += "yyyy"; break;
        case 'A': out += "mmm"; break;
        case 'F': out += "month"; break;
        case 'H': case 'h': out += "hh"; break;
        case 's': out += "ss"; break;
        case 'X': break;
        default: out += *c; break;
        }
    }
    return out;
}

std::optional<std::string> unusualText(const Value &v, int width, long long first,
                                       long long last, long long &number)
{
    const std::optional<long long> n = wholeValue(v);
    // Zero is tested before the range, so it gives blanks even where first is 1, as for times.
    if (n && *n == 0)
        return std::string(static_cast<std::size_t>(width), ' ');
    // An empty n means the value lies outside a LONG; it must be tested before n is dereferenced.
    if (!n || *n < first || *n > last)
        return std::string(static_cast<std::size_t>(width), '#');
    number = *n;
    return std::nullopt;
}

} // namespace tevo
