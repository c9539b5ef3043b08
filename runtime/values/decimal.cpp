// Decimal arithmetic, conversions and the packed field form.
//
// Results are worked out exactly in a 320-bit magnitude (Wide) whenever the
// 128-bit mantissa could overflow, then brought back into range by fit():
// it drops places half away from zero until the value has at most 31 digits
// and 30 places, and throws DecimalOverflow when the whole part alone needs
// more. dropDigits() is the same rounding for a 128-bit magnitude; nothing
// else rounds. Rounding a magnitude that was truncated
// earlier is exact too: dropped digits of at least one half mean the true
// remainder was at least one half. Common cases (same scale, small
// mantissas) never leave 128 bits.
#include "runtime/values/decimal.h"

#include "runtime/values/strfuncs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tevo {

namespace {

__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;

constexpr std::array<int128, 39> makePow10()
{
    std::array<int128, 39> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}
constexpr auto Pow10 = makePow10();
constexpr u128 Limit = u128(Pow10[Decimal::MaxDigits]);     // 10^31: first value out of range

u128 magnitude(int128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// Decimal digits of v (0 has none).
int digitsOf(u128 v)
{
    int n = 0;
    while (n <= 38 && v >= u128(Pow10[std::size_t(n)]))
        ++n;
    return n;
}

// An unsigned 320-bit integer, little-endian 64-bit limbs. Large enough for
// a 31-digit mantissa scaled by 10^60 (division) or a product of two.
struct Wide {
    static constexpr int Limbs = 5;
    std::array<u64, Limbs> w{};

    Wide() = default;
    Wide(u128 v) { w[0] = u64(v); w[1] = u64(v >> 64); }      // NOLINT

    bool fits128() const { return (w[2] | w[3] | w[4]) == 0; }
    u128 low128() const { return (u128(w[1]) << 64) | w[0]; }
    bool isZero() const { return fits128() && low128() == 0; }
    int bitLength() const
    {
        for (int i = Limbs - 1; i >= 0; --i)
            if (w[std::size_t(i)])
                return i * 64 + 64 - __builtin_clzll(w[std::size_t(i)]);
        return 0;
    }
    bool bit(int k) const
    {
        if (k < 0 || k >= Limbs * 64)
            return false;
        return (w[std::size_t(k / 64)] >> (k % 64)) & 1U;
    }
};

int compare(const Wide &a, const Wide &b)
{
    for (int i = Wide::Limbs - 1; i >= 0; --i) {
        const auto x = a.w[std::size_t(i)], y = b.w[std::size_t(i)];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

Wide add(const Wide &a, const Wide &b)
{
    Wide r;
    u64 carry = 0;
    for (std::size_t i = 0; i < Wide::Limbs; ++i) {
        const u128 s = u128(a.w[i]) + b.w[i] + carry;
        r.w[i] = u64(s);
        carry = u64(s >> 64);
    }
    return r;
}

// a - b for a >= b.
Wide sub(const Wide &a, const Wide &b)
{
    Wide r;
    u64 borrow = 0;
    for (std::size_t i = 0; i < Wide::Limbs; ++i) {
        const u128 d = u128(a.w[i]) - b.w[i] - borrow;
        r.w[i] = u64(d);
        borrow = u64(d >> 64) ? 1 : 0;
    }
    return r;
}

Wide mulSmall(const Wide &a, u64 m)
{
    Wide r;
    u64 carry = 0;
    for (std::size_t i = 0; i < Wide::Limbs; ++i) {
        const u128 p = u128(a.w[i]) * m + carry;
        r.w[i] = u64(p);
        carry = u64(p >> 64);
    }
    return r;
}

Wide mul(const Wide &a, const Wide &b)
{
    Wide r;
    for (std::size_t i = 0; i < Wide::Limbs; ++i) {
        if (!a.w[i])
            continue;
        u64 carry = 0;
        for (std::size_t j = 0; i + j < Wide::Limbs; ++j) {
            const u128 p = u128(a.w[i]) * b.w[j] + r.w[i + j] + carry;
            r.w[i + j] = u64(p);
            carry = u64(p >> 64);
        }
    }
    return r;
}

constexpr u64 Pow10_19 = 10000000000000000000ULL;

Wide mulPow10(Wide a, int n)
{
    for (; n >= 19; n -= 19)
        a = mulSmall(a, Pow10_19);
    return n > 0 ? mulSmall(a, u64(Pow10[std::size_t(n)])) : a;
}

Wide divSmall(const Wide &a, u64 d, u64 *rem = nullptr)
{
    Wide q;
    u128 r = 0;
    for (int i = Wide::Limbs - 1; i >= 0; --i) {
        const u128 cur = (r << 64) | a.w[std::size_t(i)];
        q.w[std::size_t(i)] = u64(cur / d);
        r = cur % d;
    }
    if (rem)
        *rem = u64(r);
    return q;
}

Wide shiftRight(const Wide &a, int k)
{
    Wide r;
    const int limbs = k / 64, b = k % 64;
    for (int j = 0; j + limbs < Wide::Limbs; ++j) {
        const auto src = std::size_t(j + limbs);
        u64 v = a.w[src] >> b;
        if (b && src + 1 < Wide::Limbs)
            v |= a.w[src + 1] << (64 - b);
        r.w[std::size_t(j)] = v;
    }
    return r;
}

Wide pow10Wide(int n) { return mulPow10(Wide(u128(1)), n); }

// Quotient and remainder of a / b, b != 0.
void divmod(const Wide &a, const Wide &b, Wide &q, Wide &r)
{
    if (a.fits128() && b.fits128()) {
        q = Wide(a.low128() / b.low128());
        r = Wide(a.low128() % b.low128());
        return;
    }
    if (b.fits128() && (b.low128() >> 64) == 0) {
        u64 rem = 0;
        q = divSmall(a, u64(b.low128()), &rem);
        r = Wide(u128(rem));
        return;
    }
    q = Wide();
    r = Wide();
    for (int k = a.bitLength() - 1; k >= 0; --k) {
        r = add(r, r);
        if (a.bit(k))
            r.w[0] |= 1U;
        if (compare(r, b) >= 0) {
            r = sub(r, b);
            q.w[std::size_t(k / 64)] |= u64(1) << (k % 64);
        }
    }
}

int digitsOf(const Wide &v)
{
    if (v.fits128())
        return digitsOf(v.low128());
    int n = 38;
    Wide p = pow10Wide(n);
    while (compare(v, p) >= 0) {
        p = mulSmall(p, 10);
        ++n;
    }
    return n;
}

// True when the remainder r of a division by d is at least one half of d.
bool atLeastHalf(const Wide &r, const Wide &d) { return compare(add(r, r), d) >= 0; }

Decimal makeRaw(bool negative, u128 mag, int scale)
{
    const int128 m = negative ? -int128(mag) : int128(mag);
    return Decimal::fromScaled(m, scale);
}

[[noreturn]] void overflow(const char *what)
{
    throw DecimalOverflow(std::string("decimal overflow: ") + what);
}

// Brings an exact (or truncated) magnitude at `scale` places into range:
// at most 30 places and 31 digits, rounding half away from zero.
Decimal fit(bool negative, Wide mag, int scale)
{
    if (scale < 0) {
        if (digitsOf(mag) - scale > Decimal::MaxDigits)
            overflow("whole part exceeds 31 digits");
        mag = mulPow10(mag, -scale);
        scale = 0;
    }
    const int excess = digitsOf(mag) - Decimal::MaxDigits;
    const int drop = std::max({0, scale - Decimal::MaxScale, excess});
    if (drop > scale)
        overflow("whole part exceeds 31 digits");
    if (drop > 0) {
        const Wide unit = pow10Wide(drop);
        Wide q, r;
        divmod(mag, unit, q, r);
        mag = atLeastHalf(r, unit) ? add(q, Wide(u128(1))) : q;
        scale -= drop;
    }
    u128 m = mag.low128();
    if (m >= Limit) {         // rounding carried into a 32nd digit: 10^31 exactly
        if (scale == 0)
            overflow("whole part exceeds 31 digits");
        m /= 10;
        --scale;
    }
    return makeRaw(negative, m, scale);
}

Decimal fit(bool negative, u128 mag, int scale)
{
    if (mag < Limit && scale >= 0 && scale <= Decimal::MaxScale)
        return makeRaw(negative, mag, scale);
    return fit(negative, Wide(mag), scale);
}

// Both magnitudes at the larger of the two scales.
struct Aligned {
    Wide a, b;
    int scale;
};

Aligned align(const Decimal &x, const Decimal &y)
{
    const int s = std::max(x.scale(), y.scale());
    return {mulPow10(Wide(magnitude(x.mantissa())), s - x.scale()),
            mulPow10(Wide(magnitude(y.mantissa())), s - y.scale()), s};
}

// Magnitude rounded half away from zero after dropping `drop` digits.
u128 dropDigits(u128 mag, int drop)
{
    if (drop <= 0)
        return mag;
    if (drop > 38)
        return 0;
    const u128 unit = u128(Pow10[std::size_t(drop)]);
    const u128 q = mag / unit, r = mag % unit;
    return r >= unit - r ? q + 1 : q;
}

// Plain text of a magnitude with `scale` places, followed by `pad` more
// zero places: "-12.50". Written backwards into a buffer; one allocation.
std::string format(bool negative, u128 mag, int scale, int pad = 0)
{
    char buf[100];
    char *const end = buf + sizeof buf;
    char *p = end - pad;
    std::memset(p, '0', std::size_t(pad));
    int n = 0;
    const bool zero = mag == 0;
    while (mag >> 64) {                  // 128-bit division only for huge values
        u64 chunk = u64(mag % Pow10_19);
        mag /= Pow10_19;
        for (int i = 0; i < 19; ++i, chunk /= 10, ++n)
            *--p = char('0' + chunk % 10);
    }
    for (u64 low = u64(mag); low; low /= 10, ++n)
        *--p = char('0' + low % 10);
    while (n < scale + 1) {
        *--p = '0';
        ++n;
    }
    if (scale > 0 || pad > 0) {
        // shift the whole digits left by one to make room for the point
        char *point = end - pad - scale;
        std::memmove(p - 1, p, std::size_t(point - p));
        --p;
        point[-1] = '.';
    }
    if (negative && !zero)
        *--p = '-';
    return std::string(p, end);
}

} // namespace

int128 pow10i(int n)
{
    return (n >= 0 && n <= 38) ? Pow10[std::size_t(n)] : 0;
}

Decimal Decimal::fitted(int128 mantissa, int scale)
{
    return fit(mantissa < 0, Wide(magnitude(mantissa)), scale);
}

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    if (!NUMERIC(text))          // the one definition of what reads as a number
        return std::nullopt;
    text = trimBoth(text);
    const bool negative = text.front() == '-';
    u128 mag = 0;
    int scale = 0;
    bool point = false, roundUp = false, full = false;
    for (const char c : text) {
        if (c == '.' || c == '+' || c == '-') {
            point = point || c == '.';
            continue;
        }
        const unsigned d = unsigned(c - '0');
        if (!point) {
            mag = mag * 10 + d;
            if (mag >= Limit)
                return std::nullopt;
        } else if (!full && scale < MaxScale && mag * 10 + d < Limit) {
            mag = mag * 10 + d;
            ++scale;
        } else if (!full) {
            full = true;           // the first digit that does not fit decides
            roundUp = d >= 5;
        }
    }
    return fit(negative, roundUp ? mag + 1 : mag, scale);
}

std::optional<Decimal> Decimal::fromDouble(double d, int places)
{
    if (!std::isfinite(d))
        return std::nullopt;
    places = std::clamp(places, 0, MaxScale);
    const bool negative = std::signbit(d);
    int exp = 0;
    const double frac = std::frexp(std::fabs(d), &exp);      // |d| = frac * 2^exp
    const u64 mant = u64(std::ldexp(frac, 53));               // exact: 53 bits
    const int shift = exp - 53;                               // |d| = mant * 2^shift
    if (mant == 0)
        return Decimal();
    if (shift >= 0) {
        if (shift > 60)
            return std::nullopt;
        const u128 whole = u128(mant) << shift;
        if (whole >= Limit)
            return std::nullopt;
        return fit(negative, whole, 0);
    }
    const int k = -shift;
    // The whole part's digits limit the places that fit in 31 digits, so
    // that the value is rounded once only.
    const u128 whole = k >= 64 ? 0 : u128(mant) >> k;
    places = std::min(places, MaxDigits - digitsOf(whole));
    const Wide scaled = mulPow10(Wide(u128(mant)), places);  // < 2^53 * 10^30
    Wide q = shiftRight(scaled, k);
    if (scaled.bit(k - 1))                                    // remainder >= 2^(k-1)
        q = add(q, Wide(u128(1)));
    return fit(negative, q, places);
}

bool Decimal::isWhole() const
{
    return s_ == 0 || m_ % Pow10[std::size_t(s_)] == 0;
}

bool Decimal::fitsLong() const
{
    if (!isWhole())
        return false;
    const int128 w = m_ / Pow10[std::size_t(s_)];
    return w >= INT32_MIN && w <= INT32_MAX;
}

int Decimal::integerDigits() const
{
    return digitsOf(magnitude(m_) / u128(Pow10[std::size_t(s_)]));
}

Decimal Decimal::rounded(int places) const
{
    places = std::clamp(places, 0, MaxScale);
    if (places >= s_)
        return *this;
    return fit(m_ < 0, dropDigits(magnitude(m_), s_ - places), places);
}

Decimal Decimal::round(const Decimal &step) const
{
    if (step.isZero())
        return *this;
    const Aligned al = align(*this, step);
    Wide q, r;
    divmod(al.a, al.b, q, r);
    if (atLeastHalf(r, al.b))
        q = add(q, Wide(u128(1)));
    return fit(m_ < 0, mul(q, al.b), al.scale);
}

Decimal Decimal::truncated(int places) const
{
    places = std::clamp(places, 0, MaxScale);
    if (places >= s_)
        return *this;
    return fromScaled(m_ / Pow10[std::size_t(s_ - places)], places);
}

Decimal Decimal::normalized() const
{
    if (m_ == 0)
        return Decimal();
    int128 m = m_;
    int s = s_;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return fromScaled(m, s);
}

long long Decimal::toInt64() const
{
    const int128 w = m_ / Pow10[std::size_t(s_)];
    if (w < INT64_MIN || w > INT64_MAX)
        overflow("value does not fit 64 bits");
    return static_cast<long long>(w);
}

double Decimal::toDouble() const
{
    // Both exact in a double, so one correctly rounded division.
    if (magnitude(m_) < (u128(1) << 53) && s_ <= 22) {
        static constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        return double(static_cast<long long>(m_)) / Exact[s_];
    }
    // from_chars rounds correctly and, unlike strtod, ignores the locale's
    // decimal point.
    const std::string text = toString();
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

std::string Decimal::toString() const
{
    return format(m_ < 0, magnitude(m_), s_);
}

std::string Decimal::toString(int places) const
{
    places = std::clamp(places, 0, MaxScale);
    if (places >= s_)
        return format(m_ < 0, magnitude(m_), s_, places - s_);
    // Rounding may carry into a 32nd digit; the text has room for it.
    return format(m_ < 0, dropDigits(magnitude(m_), s_ - places), places);
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_ = -m_;
    return d;
}

namespace {

Decimal addSigned(const Decimal &a, const Decimal &b, bool negateB)
{
    const int128 bm = negateB ? -b.mantissa() : b.mantissa();
    if (a.scale() == b.scale()) {
        const int128 s = a.mantissa() + bm;
        return fit(s < 0, magnitude(s), a.scale());
    }
    const Aligned al = align(a, b);
    const bool an = a.mantissa() < 0, bn = bm < 0;
    if (an == bn)
        return fit(an, add(al.a, al.b), al.scale);
    const int c = compare(al.a, al.b);
    if (c >= 0)
        return fit(an, sub(al.a, al.b), al.scale);
    return fit(bn, sub(al.b, al.a), al.scale);
}

// |a| / |b| truncated at `places`, then rounded half away from zero.
Decimal divideAt(const Decimal &a, const Decimal &b, int places)
{
    if (b.isZero() || a.isZero())
        return Decimal();
    const bool negative = (a.mantissa() < 0) != (b.mantissa() < 0);
    const int e = places + b.scale() - a.scale();
    const Wide num = mulPow10(Wide(magnitude(a.mantissa())), std::max(e, 0));
    const Wide den = mulPow10(Wide(magnitude(b.mantissa())), std::max(-e, 0));
    Wide q, r;
    divmod(num, den, q, r);
    // A quotient too long for 31 digits keeps fewer places; fit() then rounds
    // its truncated digits, which is exact. Otherwise the remainder decides.
    if (digitsOf(q) <= Decimal::MaxDigits && atLeastHalf(r, den))
        q = add(q, Wide(u128(1)));
    return fit(negative, q, places);
}

} // namespace

Decimal operator+(const Decimal &a, const Decimal &b) { return addSigned(a, b, false); }
Decimal operator-(const Decimal &a, const Decimal &b) { return addSigned(a, b, true); }

Decimal operator*(const Decimal &a, const Decimal &b)
{
    const bool negative = (a.mantissa() < 0) != (b.mantissa() < 0);
    const u128 x = magnitude(a.mantissa()), y = magnitude(b.mantissa());
    const int scale = a.scale() + b.scale();
    if ((x >> 63) == 0 && (y >> 63) == 0)
        return fit(negative, x * y, scale);
    return fit(negative, mul(Wide(x), Wide(y)), scale);
}

Decimal operator/(const Decimal &a, const Decimal &b)
{
    return divideAt(a, b, Decimal::DivisionPlaces).normalized();
}

Decimal Decimal::divide(const Decimal &a, const Decimal &b, int places)
{
    return divideAt(a, b, std::clamp(places, 0, MaxScale));
}

Decimal operator%(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return Decimal();
    const Aligned al = align(a, b);
    Wide q, r;
    divmod(al.a, al.b, q, r);
    return fit(a.mantissa() < 0, r, al.scale);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    if (a.s_ == b.s_)
        return a.m_ <=> b.m_;
    if (const int sa = a.sign(), sb = b.sign(); sa != sb)
        return sa <=> sb;
    // Same sign, different scales: scale the one with fewer places up.
    const bool aFewer = a.s_ < b.s_;
    const Decimal &lo = aFewer ? a : b;
    const Decimal &hi = aFewer ? b : a;
    const int diff = hi.s_ - lo.s_;
    std::strong_ordering r = std::strong_ordering::equal;
    if (magnitude(lo.m_) < u128(Pow10[std::size_t(38 - diff)]))
        r = lo.m_ * Pow10[std::size_t(diff)] <=> hi.m_;
    else {
        // |lo| * 10^diff exceeds 10^38 > |hi|: lo is further from zero.
        r = lo.m_ < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    if (aFewer)
        return r;
    return 0 <=> r;
}

bool packDecimal(const Decimal &v, int width, int places, void *dst)
{
    if (width < 1 || width > 16 || places < 0 || places > Decimal::MaxScale)
        return false;
    const int digits = decimalFieldDigits(width);
    u128 mag = magnitude(v.mantissa());
    if (places < v.scale()) {
        mag = dropDigits(mag, v.scale() - places);
    } else if (const int up = places - v.scale(); up > 0) {
        if (mag != 0 && (up > digits || mag >= u128(Pow10[std::size_t(digits - up)])))
            return false;
        mag *= u128(Pow10[std::size_t(up)]);
    }
    if (mag >= u128(Pow10[std::size_t(digits)]))
        return false;
    u128 bits = v.mantissa() < 0 ? u128(0) - mag : mag;
    auto *out = static_cast<unsigned char *>(dst);
    for (int i = 0; i < width; ++i, bits >>= 8)
        out[i] = static_cast<unsigned char>(bits & 0xFF);
    return true;
}

Decimal unpackDecimal(const void *src, int width, int places)
{
    if (width < 1 || width > 16)
        return Decimal();
    const auto *in = static_cast<const unsigned char *>(src);
    u128 bits = 0;
    for (int i = width - 1; i >= 0; --i)
        bits = (bits << 8) | in[i];
    if (width < 16 && (in[width - 1] & 0x80))
        bits |= ~u128(0) << (8 * width);        // sign-extend
    return Decimal::fromScaled(int128(bits), places);
}

} // namespace tevo
