// Numeric pictures (@N): reading the picture, formatting a Decimal into it
// and reading typed or formatted text back.
//
// Reading takes the text first as formatting lays it out (fill, minus,
// literal, digits, literal), so literals holding blanks, '*' or signs read
// back as shown; then the way a user types: blanks around, a sign at either
// end, literals optional.
//
// Invariants: the value is rounded half away from zero to the picture's
// places before anything is decided (so 0.004 under ".2b" is blank); a
// negative value always shows its minus, whether or not the picture asks
// for one; a number that does not fit the width is a row of '#', never a
// cut number; reading text back rounds to the picture's places, so what is
// stored is what was shown.
#include <algorithm>
#include <cstdint>

#include "runtime/pictures/digits.h"
#include "runtime/pictures/picture_fields.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

constexpr int MaxWidth = 255;

// The literal between '~' at the front of s, which is removed.
std::string takeLiteral(std::string_view &s)
{
    const std::size_t end = s.find('~', 1);
    if (end == std::string_view::npos)
        throw PictureError("unterminated ~ literal");
    std::string literal(s.substr(1, end - 1));
    s.remove_prefix(end + 1);
    return literal;
}

// The number read, rounded to the picture's places and signed.
std::optional<Value> placed(const NumberSpec &p, std::optional<Decimal> n, bool negative)
{
    if (!n)
        return std::nullopt;
    try {
        Decimal r = n->rounded(p.places);
        return Value(negative ? -r : r);
    } catch (const DecimalOverflow &) {
        return std::nullopt;
    }
}

// The number in text laid out as formatValue writes it: fill characters,
// a minus, the prefix, the digits, the suffix. The fill may run into the
// prefix's own leading fill characters when there is no minus between.
std::optional<Value> readAsShown(const NumberSpec &p, std::string_view text)
{
    const char pad = p.fill == '*' ? '*' : ' ';
    const std::size_t start = text.find_first_not_of(pad);
    if (start == std::string_view::npos)
        return std::nullopt;
    for (const bool negative : {false, true}) {
        std::string_view s = text.substr(start);
        std::string_view prefix = p.prefix;
        if (negative) {
            if (!s.starts_with('-'))
                continue;
            s.remove_prefix(1);
        } else {
            prefix.remove_prefix(std::min(prefix.find_first_not_of(pad), prefix.size()));
        }
        if (s.size() < prefix.size() + p.suffix.size() || !s.starts_with(prefix)
            || !s.ends_with(p.suffix))
            continue;
        s = s.substr(prefix.size(), s.size() - prefix.size() - p.suffix.size());
        if (std::optional<Value> v = placed(p, readGroupedDecimal(s, p.group == ' '), negative))
            return v;
    }
    return std::nullopt;
}

} // namespace

NumberSpec parseNumberSpec(std::string_view s)
{
    NumberSpec p;
    bool minus = false, noGroup = false, blankGroup = false, havePrefix = false;
    // In front of the width: sign, fill and a literal, in any order, each once.
    for (bool more = true; more && !s.empty();) {
        const char c = s.front();
        if (c == '-' && !minus) {
            minus = true;              // negatives always show their minus
        } else if (c == '_' && !noGroup) {
            noGroup = true;
        } else if ((c == '0' || c == '*') && p.fill == ' ') {
            p.fill = c;
        } else if (c == '~' && !havePrefix) {
            p.prefix = takeLiteral(s);
            havePrefix = true;
            continue;
        } else {
            more = false;
            continue;
        }
        s.remove_prefix(1);
    }
    p.width = takeCount(s, 1, MaxWidth, "width");
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        p.places = takeCount(s, 0, Decimal::MaxScale, "places");
    }
    bool haveSuffix = false;
    for (bool more = true; more && !s.empty();) {
        if (s.front() == '_' && !blankGroup) {
            blankGroup = true;
            s.remove_prefix(1);
        } else if (s.front() == '~' && !haveSuffix) {
            p.suffix = takeLiteral(s);
            haveSuffix = true;
        } else if (!p.blankZero && takeLetter(s, 'b')) {
            p.blankZero = true;
        } else {
            more = false;
        }
    }
    expectEnd(s);

    if (blankGroup && (noGroup || p.fill == '0'))
        throw PictureError("blank separator with no grouping");
    p.group = blankGroup ? ' ' : (noGroup || p.fill == '0') ? 0 : ',';
    const int least = static_cast<int>(p.prefix.size() + p.suffix.size())
                      + (p.places > 0 ? p.places + 2 : 1);
    if (p.width < least)
        throw PictureError("width too small for the places and literals");
    return p;
}

int widthOf(const NumberSpec &p) { return p.width; }

std::string formatValue(const NumberSpec &p, const Value &v)
{
    std::optional<DecimalDigits> d = decimalDigits(v.number(), p.places);
    if (!d)
        return std::string(p.width, '#');
    if (d->zero && p.blankZero)
        return std::string(p.width, ' ');

    const int intLen = d->intLen;
    const int groups = p.group ? (intLen - 1) / 3 : 0;
    const int bodyLen = (d->negative ? 1 : 0) + static_cast<int>(p.prefix.size()) + intLen
                        + groups + (p.places > 0 ? p.places + 1 : 0)
                        + static_cast<int>(p.suffix.size());
    if (bodyLen > p.width)
        return std::string(p.width, '#');

    std::string out(p.width, p.fill == '*' ? '*' : ' ');
    std::size_t at = static_cast<std::size_t>(p.width - bodyLen);
    if (p.fill == '0')
        at = 0;
    if (d->negative)
        out[at++] = '-';
    out.replace(at, p.prefix.size(), p.prefix);
    at += p.prefix.size();
    if (p.fill == '0')
        for (int i = bodyLen; i < p.width; ++i)
            out[at++] = '0';
    const char *digit = d->digits;
    for (int i = 0; i < intLen; ++i) {
        if (groups && i > 0 && (intLen - i) % 3 == 0)
            out[at++] = p.group;
        out[at++] = *digit++;
    }
    if (p.places > 0) {
        out[at++] = '.';
        for (int i = 0; i < p.places; ++i)
            out[at++] = *digit++;
    }
    out.replace(at, p.suffix.size(), p.suffix);
    return out;
}

std::optional<Value> deformatText(const NumberSpec &p, std::string_view text)
{
    std::string_view s = trimBoth(text);
    if (s.empty())
        return Value(Decimal(0));
    if (std::optional<Value> v = readAsShown(p, text))
        return v;
    while (!s.empty() && s.front() == '*')
        s.remove_prefix(1);
    bool negative = false, signed_ = false;
    auto takeSign = [&](bool atEnd) {
        s = trimBoth(s);
        if (signed_ || s.empty())
            return;
        const char c = atEnd ? s.back() : s.front();
        if (c != '-' && c != '+')
            return;
        negative = c == '-';
        signed_ = true;
        atEnd ? s.remove_suffix(1) : s.remove_prefix(1);
        s = trimBoth(s);
    };
    auto takeLiteralText = [&s](const std::string &lit, bool atEnd) {
        if (lit.empty())
            return;
        if (!atEnd && s.substr(0, lit.size()) == lit)
            s.remove_prefix(lit.size());
        else if (atEnd && s.size() >= lit.size() && s.substr(s.size() - lit.size()) == lit)
            s.remove_suffix(lit.size());
    };
    takeSign(false);
    takeLiteralText(p.prefix, false);
    takeSign(false);
    takeSign(true);
    takeLiteralText(p.suffix, true);
    takeSign(true);

    return placed(p, readGroupedDecimal(s, p.group == ' '), negative);
}

} // namespace tevo
