// Scientific pictures (@E): one digit, the places, 'e' and a signed
// exponent of at least two digits ("1.2346e+03"), right-aligned.
//
// Invariants: the shown digits are the value's significant digits rounded
// half away from zero; a text that does not fit, or whose rounding passes
// the 31 digits a number holds (so it could not be read back), is a row of
// '#'; reading back gives the value the text shows, exactly.
#include <cstdlib>
#include <string>

#include "runtime/pictures/digits.h"
#include "runtime/pictures/picture_fields.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

ScientificSpec parseScientificSpec(std::string_view s)
{
    ScientificSpec p;
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    p.width = takeCount(s, 1, 255, "width");
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        p.places = takeCount(s, 0, Decimal::MaxDigits - 1, "places");
    }
    p.blankZero = takeLetter(s, 'b');
    expectEnd(s);
    if (p.width < (p.places > 0 ? p.places + 2 : 1) + 4)
        throw PictureError("width too small for the places and exponent");
    return p;
}

int widthOf(const ScientificSpec &p) { return p.width; }

std::string formatValue(const ScientificSpec &p, const Value &v)
{
    const Decimal n = v.number();
    std::optional<DecimalDigits> d = decimalDigits(n, n.scale());
    if (!d)
        return std::string(p.width, '#');
    if (d->zero && p.blankZero)
        return std::string(p.width, ' ');

    const int count = d->intLen + n.scale();
    int first = 0;
    while (first < count - 1 && d->digits[first] == '0')
        ++first;
    int exponent = d->zero ? 0 : d->intLen - 1 - first;
    std::string sig(static_cast<std::size_t>(p.places) + 1, '0');
    for (int i = 0; i <= p.places && first + i < count; ++i)
        sig[static_cast<std::size_t>(i)] = d->digits[first + i];
    if (first + p.places + 1 < count && d->digits[first + p.places + 1] >= '5') {
        int i = p.places;
        for (; i >= 0 && sig[static_cast<std::size_t>(i)] == '9'; --i)
            sig[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++sig[static_cast<std::size_t>(i)];
        } else {                       // 9.99 rounded up to 10.0: one more place
            sig.insert(sig.begin(), '1');
            sig.pop_back();
            ++exponent;
        }
    }

    if (exponent >= Decimal::MaxDigits)
        return std::string(p.width, '#');

    std::string body = d->negative ? "-" : "";
    body += sig[0];
    if (p.places > 0)
        body += '.' + sig.substr(1);
    body += exponent < 0 ? "e-" : "e+";
    const std::string e = std::to_string(std::abs(exponent));
    body += (e.size() < 2 ? "0" : "") + e;
    if (static_cast<int>(body.size()) > p.width)
        return std::string(p.width, '#');
    return std::string(static_cast<std::size_t>(p.width) - body.size(), ' ') + body;
}

std::optional<Value> deformatText(const ScientificSpec &, std::string_view text)
{
    std::string_view s = trimBoth(text);
    if (s.empty())
        return Value(Decimal(0));
    std::string sign;
    if (s.front() == '-' || s.front() == '+') {
        if (s.front() == '-')
            sign = "-";
        s.remove_prefix(1);
    }
    const std::size_t e = s.find_first_of("eE");
    std::string_view mantissa = s.substr(0, e);
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view x = s.substr(e + 1);
        const bool negative = !x.empty() && x.front() == '-';
        if (!x.empty() && (x.front() == '-' || x.front() == '+'))
            x.remove_prefix(1);
        if (x.empty() || x.size() > 3
            || x.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        exponent = std::atoi(std::string(x).c_str()) * (negative ? -1 : 1);
    }

    // Shift the point by the exponent in the digits themselves.
    std::string digits;
    int places = 0;
    bool point = false;
    for (const char c : mantissa) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            places += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    places -= exponent;
    if (places < 0) {
        digits.append(static_cast<std::size_t>(-places), '0');
        places = 0;
    }
    if (static_cast<int>(digits.size()) < places + 1)
        digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    std::optional<Decimal> n = Decimal::parse(sign + digits);
    if (!n)
        return std::nullopt;
    return Value(*n);
}

} // namespace tevo
