// Decimal digits for the numeric pictures (see digits.h).
//
// The digit loop works on 64 bits whenever the mantissa fits, which is every
// amount a record holds; 128-bit division is kept for the rest.
#include "runtime/pictures/digits.h"

#include <cstdint>
#include <string>

namespace tevo {

__extension__ typedef unsigned __int128 uint128;

std::optional<DecimalDigits> decimalDigits(const Decimal &v, int places)
{
    Decimal r;
    try {
        r = v.rounded(places);
    } catch (const DecimalOverflow &) {
        return std::nullopt;
    }
    const int128 m = r.mantissa();
    const int scale = r.scale();
    DecimalDigits d;
    d.negative = m < 0;
    d.zero = m == 0;

    // Least significant first: reversed[j] is the digit of 10^(j - scale).
    char reversed[Decimal::MaxDigits + 8];
    int n = 0;
    uint128 u = m < 0 ? -static_cast<uint128>(m) : static_cast<uint128>(m);
    if (u <= UINT64_MAX) {
        std::uint64_t x = static_cast<std::uint64_t>(u);
        do {
            reversed[n++] = static_cast<char>('0' + x % 10);
            x /= 10;
        } while (x != 0);
    } else {
        do {
            reversed[n++] = static_cast<char>('0' + static_cast<int>(u % 10));
            u /= 10;
        } while (u != 0);
    }
    auto digitAt = [&](int j) { return j >= 0 && j < n ? reversed[j] : '0'; };

    d.intLen = n - scale > 1 ? n - scale : 1;
    char *out = d.digits;
    for (int i = d.intLen - 1; i >= 0; --i)
        *out++ = digitAt(scale + i);
    for (int k = 1; k <= places; ++k)
        *out++ = digitAt(scale - k);
    return d;
}

std::optional<Decimal> readGroupedDecimal(std::string_view s, bool blankSeparator)
{
    std::string plain;
    plain.reserve(s.size());
    int groupLen = 0;          // digits since the last separator
    bool grouped = false, point = false, anyDigit = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            plain += c;
            anyDigit = true;
            ++groupLen;
        } else if (!point && (c == ',' || (blankSeparator && c == ' '))) {
            if (groupLen == 0 || groupLen > 3 || (grouped && groupLen != 3))
                return std::nullopt;
            grouped = true;
            groupLen = 0;
        } else if (c == '.' && !point) {
            if (grouped && groupLen != 3)
                return std::nullopt;
            point = true;
            grouped = false;
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || (grouped && groupLen != 3))
        return std::nullopt;
    return Decimal::parse(plain);
}

} // namespace tevo
