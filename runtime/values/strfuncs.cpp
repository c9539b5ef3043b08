// The string functions over Latin-1 text.
//
// Every position is clamped to the text before it is used, so no function
// reads or writes outside its argument. Case mapping is two 256-entry
// tables: ASCII letters and the Latin-1 letters 0xC0-0xDE / 0xE0-0xFE pair
// up, except 0xD7 and 0xF7 (multiplication and division signs); 0xDF and
// 0xFF have no partner and stay as they are.
#include "runtime/values/strfuncs.h"

#include <algorithm>
#include <array>

namespace tevo {

namespace {

using CaseTable = std::array<unsigned char, 256>;

constexpr bool hasUpperPartner(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

constexpr CaseTable makeTable(bool toUpper)
{
    CaseTable t{};
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = static_cast<unsigned char>(c);
    for (int c = 0; c < 256; ++c)
        if (hasUpperPartner(c)) {
            if (toUpper)
                t[std::size_t(c)] = static_cast<unsigned char>(c - 0x20);
            else
                t[std::size_t(c - 0x20)] = static_cast<unsigned char>(c);
        }
    return t;
}

constexpr CaseTable Upper = makeTable(true);
constexpr CaseTable Lower = makeTable(false);

std::string mapped(std::string_view s, const CaseTable &table)
{
    std::string r(s);
    for (char &c : r)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return r;
}

std::string_view leadingTrimmed(std::string_view s)
{
    const auto i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

// 1-based inclusive [first, last] cut to the text; empty when they cross.
std::string range(std::string_view s, long long first, long long last)
{
    first = std::max(first, 1LL);
    last = std::min(last, static_cast<long long>(s.size()));
    if (first > last)
        return {};
    return std::string(s.substr(std::size_t(first - 1), std::size_t(last - first + 1)));
}

// `text` placed in `width` characters after `before` blanks, truncated to
// the width and blank-filled after.
std::string placed(std::string_view text, int width, std::size_t before)
{
    if (width <= 0)
        return {};
    std::string r(std::size_t(width), ' ');
    if (before < r.size())
        text.copy(r.data() + before, std::min(text.size(), r.size() - before));
    return r;
}

std::size_t gap(std::string_view text, int width)
{
    return text.size() < std::size_t(std::max(width, 0)) ? std::size_t(width) - text.size() : 0;
}

// Ordering of two texts as if the shorter were padded with blanks.
int comparePadded(std::string_view a, std::string_view b, const CaseTable *fold)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    if (!fold) {
        if (const int c = a.substr(0, common).compare(b.substr(0, common)))
            return c < 0 ? -1 : 1;     // char_traits<char> compares as unsigned bytes
        i = common;
    }
    const auto key = [fold](std::string_view t, std::size_t k) -> unsigned char {
        if (k >= t.size())
            return ' ';
        const auto u = static_cast<unsigned char>(t[k]);
        return fold ? (*fold)[u] : u;
    };
    for (const std::size_t n = std::max(a.size(), b.size()); i < n; ++i) {
        const unsigned char x = key(a, i), y = key(b, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

std::string_view CLIP(std::string_view s)
{
    const auto i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

std::string_view trimBoth(std::string_view s) { return leadingTrimmed(CLIP(s)); }

std::string UPPER(std::string_view s) { return mapped(s, Upper); }
std::string LOWER(std::string_view s) { return mapped(s, Lower); }
constinit const std::array<unsigned char, 256> kUpperLatin1 = Upper;
char lowerChar(char c) { return static_cast<char>(Lower[static_cast<unsigned char>(c)]); }

bool isLatin1Letter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

std::string SUB(std::string_view s, int start, int length)
{
    long long first = start;
    if (start < 0)
        first = static_cast<long long>(s.size()) + 1 + start;
    return range(s, first, first + length - 1);
}

std::string slice(std::string_view s, int first, int last) { return range(s, first, last); }

int INSTRING(std::string_view sub, std::string_view s, int step, int start)
{
    if (sub.empty() || sub.size() > s.size())
        return 0;
    const long long st = step == 0 ? 1 : step;
    const long long lastStart = static_cast<long long>(s.size() - sub.size()) + 1;
    long long p = start;
    // Move onto the first position of the sequence that lies in the text.
    if (st > 0 && p < 1)
        p += (1 - p + st - 1) / st * st;
    if (st < 0 && p > lastStart)
        p -= (p - lastStart - st - 1) / -st * -st;
    for (; p >= 1 && p <= lastStart; p += st)
        if (s.compare(std::size_t(p - 1), sub.size(), sub) == 0)
            return int(p);
    return 0;
}

std::string LEFT(std::string_view s) { return LEFT(s, int(s.size())); }

std::string LEFT(std::string_view s, int length)
{
    return placed(leadingTrimmed(s), length, 0);
}

std::string RIGHT(std::string_view s) { return RIGHT(s, int(s.size())); }

std::string RIGHT(std::string_view s, int length)
{
    const std::string_view t = CLIP(s);
    return placed(t, length, gap(t, length));
}

std::string CENTER(std::string_view s) { return CENTER(s, int(s.size())); }

std::string CENTER(std::string_view s, int length)
{
    const std::string_view t = trimBoth(s);
    return placed(t, length, gap(t, length) / 2);
}

int LEN(std::string_view s) { return int(s.size()); }
int LENclipped(std::string_view s) { return int(CLIP(s).size()); }

std::string ALL(std::string_view s, int length)
{
    if (length <= 0)
        return {};
    if (s.empty())
        return std::string(std::size_t(length), ' ');
    std::string r(std::size_t(length), ' ');
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = s[i % s.size()];
    return r;
}

std::string quote(std::string_view s)
{
    std::string r;
    r.reserve(s.size() + 2);
    r += '\'';
    for (char c : s) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    r += '\'';
    return r;
}

bool NUMERIC(std::string_view s)
{
    s = trimBoth(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

int compareFixed(std::string_view a, std::string_view b) { return comparePadded(a, b, nullptr); }
int compareNoCase(std::string_view a, std::string_view b) { return comparePadded(a, b, &Upper); }
bool equalsNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

} // namespace tevo
