// Decimal: exact fixed-point decimal numbers.
//
// A Decimal is a signed integer mantissa of at most 31 decimal digits and a
// scale of 0..30 places: value = mantissa / 10^scale. No floating point is
// used in any arithmetic. Invariants:
//   - |mantissa| < 10^31 and 0 <= scale <= 30 at all times;
//   - a result that would need more than 31 significant digits in its whole
//     part throws DecimalOverflow; digits after the point are rounded half
//     away from zero to keep within 31 digits;
//   - division carries up to Decimal::DivisionPlaces places (fewer when the
//     whole part leaves no room), rounded half away from zero;
//     division by zero gives 0, never a trap;
//   - equality and ordering compare values, not representations (1.50 == 1.5).
//
// A DECIMAL(w,p) field of a record holds 2w-1 digits with p places in w bytes;
// its packed form is the scaled integer in w bytes, little-endian two's
// complement. packDecimal rounds to p places and refuses what does not fit.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tevo {

__extension__ typedef __int128 int128;   // __extension__: a GNU type under -Wpedantic

class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Decimal {
public:
    static constexpr int MaxDigits = 31;
    static constexpr int MaxScale = 30;
    static constexpr int DivisionPlaces = 16;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v) {}                 // NOLINT: implicit, as numbers mix freely
    constexpr Decimal(long v) : m_(v) {}                // NOLINT
    constexpr Decimal(long long v) : m_(v) {}           // NOLINT
    constexpr Decimal(unsigned v) : m_(v) {}            // NOLINT
    constexpr Decimal(unsigned long v) : m_(v) {}       // NOLINT
    constexpr Decimal(unsigned long long v) : m_(v) {}  // NOLINT

    // mantissa / 10^scale. More than 30 places or 31 digits are rounded off
    // half away from zero; throws DecimalOverflow when the whole part needs
    // more than 31 digits.
    static Decimal fromScaled(int128 mantissa, int scale)
    {
        if (scale < 0 || scale > MaxScale || mantissa <= -Limit || mantissa >= Limit)
            return fitted(mantissa, scale);
        Decimal d;
        d.m_ = mantissa;
        d.s_ = scale;
        return d;
    }
    // Reads what NUMERIC accepts: "-12.50", "+3", "007", ".5", "5.", blanks
    // around allowed; no exponent, no grouping. Places beyond 30 or beyond
    // 31 digits are rounded half away from zero. Returns nullopt for
    // anything else and for a whole part of more than 31 digits.
    static std::optional<Decimal> parse(std::string_view text);
    // The double's exact binary value rounded half away from zero to `places`.
    // NaN and infinities give nullopt; so does a value too large.
    static std::optional<Decimal> fromDouble(double d, int places = 6);

    int128 mantissa() const { return m_; }
    int scale() const { return s_; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    bool isZero() const { return m_ == 0; }
    bool isWhole() const;          // no fractional part
    bool fitsLong() const;         // whole and within a signed 32-bit LONG
    int integerDigits() const;     // digits before the point (0 for |x| < 1)

    // Rounded half away from zero to `places` (0..30). Never throws for
    // places >= scale(); may throw DecimalOverflow only when rounding up
    // would pass 31 digits.
    Decimal rounded(int places) const;
    // ROUND(x, step): nearest multiple of step, half away from zero
    // (ROUND(x, 0.01) rounds to cents). A zero step gives x unchanged.
    Decimal round(const Decimal &step) const;
    // Cut toward zero to `places`.
    Decimal truncated(int places) const;
    // Same value with trailing zero places removed (1.500 -> 1.5).
    Decimal normalized() const;

    // Whole-number part, truncated toward zero. Throws DecimalOverflow when
    // it does not fit 64 bits.
    long long toInt64() const;
    double toDouble() const;

    // Plain text: optional '-', digits, and the scale's places ("12.50").
    std::string toString() const;
    // Text with exactly `places` places, rounded half away from zero.
    std::string toString(int places) const;

    Decimal operator-() const;
    Decimal abs() const { return m_ < 0 ? -*this : *this; }

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Quotient to DivisionPlaces places (fewer when the whole part needs the
    // room), rounded half away from zero, trailing zero places removed
    // (10 / 4 is 2.5). x / 0 gives 0.
    friend Decimal operator/(const Decimal &a, const Decimal &b);
    // Remainder with the sign of the dividend; x % 0 gives 0.
    friend Decimal operator%(const Decimal &a, const Decimal &b);
    // Quotient to exactly `places` places, rounded half away from zero.
    static Decimal divide(const Decimal &a, const Decimal &b, int places);

    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    Decimal &operator/=(const Decimal &o) { return *this = *this / o; }

    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

private:
    static constexpr int128 Limit = [] {
        int128 p = 1;
        for (int i = 0; i < MaxDigits; ++i)
            p *= 10;
        return p;
    }();
    static Decimal fitted(int128 mantissa, int scale);     // the rounding path of fromScaled

    int128 m_ = 0;
    int s_ = 0;
};

// 10^n for 0 <= n <= 38.
int128 pow10i(int n);

// The largest magnitude a DECIMAL(w,p) field holds is 10^(2w-1) - 1 units of
// 10^-p. Widths 1..16 bytes are supported (up to 31 digits).
constexpr int decimalFieldDigits(int width) { return 2 * width - 1; }

// Rounds `v` half away from zero to `places` and writes it into the w-byte
// field at `dst`. Returns false and leaves the field untouched when the
// value does not fit 2w-1 digits.
bool packDecimal(const Decimal &v, int width, int places, void *dst);
Decimal unpackDecimal(const void *src, int width, int places);

// A DECIMAL(W,P) field inside a packed record: W bytes, no alignment.
template <int W, int P>
struct DecimalField {
    static_assert(W >= 1 && W <= 16 && P >= 0 && P <= 2 * W - 1 && P <= Decimal::MaxScale);
    unsigned char bytes[W] = {};

    operator Decimal() const { return unpackDecimal(bytes, W, P); }   // NOLINT
    Decimal value() const { return unpackDecimal(bytes, W, P); }
    // Throws DecimalOverflow when the value does not fit the field.
    DecimalField &operator=(const Decimal &v)
    {
        if (!packDecimal(v, W, P, bytes))
            throw DecimalOverflow("value " + v.toString() + " does not fit DECIMAL("
                                  + std::to_string(W) + "," + std::to_string(P) + ")");
        return *this;
    }
    // Assigns unless the value does not fit; says which.
    [[nodiscard]] bool trySet(const Decimal &v) { return packDecimal(v, W, P, bytes); }
};

} // namespace tevo
