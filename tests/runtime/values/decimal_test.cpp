// Decimal: rounding, arithmetic at the edges of 31 digits, text and REAL
// conversions, and the packed field form.
#include "runtime/values/decimal.h"
#include "runtime/values/value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include <unistd.h>

namespace tevo {
namespace {

// Exercises Decimal from text through arithmetic and conversion down to its packed bytes. The
// helper D builds the operands and throws on text that does not parse, so a mistyped table entry
// fails its test instead of reading an empty optional. Two limits shape the expected values: 31
// digits in total and 30 places after the point. Where a result has too many places they are
// rounded off, half away from zero; where the whole part itself is too long, arithmetic throws
// DecimalOverflow, while parsing, fromDouble and packing report the refusal through their result.
Decimal D(const char *text)
{
    auto d = Decimal::parse(text);
    if (!d)
        throw std::invalid_argument(text);
    return *d;
}

// The largest whole number a Decimal holds; adding 1 to it overflows.
constexpr const char *Max31 = "9999999999999999999999999999999";

TEST(DecimalText, ParsesGoodTextAndRefusesBad)
{
    struct Case { const char *in; const char *out; };     // out nullptr: refused
    const Case cases[] = {
        {"0", "0"},            {"-12.50", "-12.50"},   {"+3", "3"},
        {"007", "7"},          {".5", "0.5"},          {"5.", "5"},
        {"  -1.25  ", "-1.25"}, {"-0", "0"},           {"-0.00", "0.00"},
        {Max31, Max31},
        {"0.000000000000000000000000000001", "0.000000000000000000000000000001"},
        // more places than fit: rounded half away from zero
        {"0.0000000000000000000000000000015", "0.000000000000000000000000000002"},
        {"-0.0000000000000000000000000000015", "-0.000000000000000000000000000002"},
        {"1.0000000000000000000000000000004", "1.000000000000000000000000000000"},
        {"999999999999999999999999999999.95", "1000000000000000000000000000000"},
        {"", nullptr},         {"   ", nullptr},        {"-", nullptr},
        {"+", nullptr},        {".", nullptr},          {"1.2.3", nullptr},
        {"1e5", nullptr},      {"1,000", nullptr},      {"12abc", nullptr},
        {"- 5", nullptr},      {"1 2", nullptr},        {"--1", nullptr},
        {"99999999999999999999999999999999", nullptr},  // 32 whole digits
        {"\t1", nullptr},
    };
    // Comparing text rather than values also checks the places: "-12.50" keeps its zero, and
    // "-0.00" loses its sign but not its places. In 999999999999999999999999999999.95 the 30 whole
    // digits leave room for one place, and rounding .95 carries into a 31st whole digit, so no
    // place is left.
    for (const auto &c : cases) {
        const auto d = Decimal::parse(c.in);
        if (!c.out)
            EXPECT_FALSE(d.has_value()) << '"' << c.in << '"';
        else {
            ASSERT_TRUE(d.has_value()) << '"' << c.in << '"';
            EXPECT_EQ(d->toString(), c.out) << '"' << c.in << '"';
        }
    }
}

TEST(DecimalText, FormatsToPlaces)
{
    struct Case { const char *in; int places; const char *out; };
    const Case cases[] = {
        {"12", 2, "12.00"},      {"12.5", 2, "12.50"},   {"-0.125", 2, "-0.13"},
        {"0.125", 2, "0.13"},    {"0.124", 2, "0.12"},   {"-0.004", 2, "0.00"},
        {"2.5", 0, "3"},         {"-2.5", 0, "-3"},      {"0", 3, "0.000"},
        {"9999999999999999999999999999.999", 2, "10000000000000000000000000000.00"},
        {"999999999999999999999999999999.9", 0, "1000000000000000000000000000000"},
    };
    // toString pads as well as rounds, so 12 at 2 places is 12.00. A negative value that rounds to
    // zero drops its sign: -0.004 gives 0.00.
    for (const auto &c : cases)
        EXPECT_EQ(D(c.in).toString(c.places), c.out) << c.in << " at " << c.places;
}

TEST(DecimalRounding, HalfAwayFromZero)
{
    struct Case { const char *in; int places; const char *rounded; const char *truncated; };
    const Case cases[] = {
        {"1.005", 2, "1.01", "1.00"},   {"-1.005", 2, "-1.01", "-1.00"},
        {"1.0049", 2, "1.00", "1.00"},  {"-1.0049", 2, "-1.00", "-1.00"},
        {"0.5", 0, "1", "0"},           {"-0.5", 0, "-1", "0"},
        {"2.675", 2, "2.68", "2.67"},   {"7", 2, "7", "7"},
        {"123.456789", 4, "123.4568", "123.4567"},
    };
    // Neither call adds places: 7 at 2 places stays "7", where toString(2) would pad it.
    // Truncating goes toward zero for both signs, so -0.5 becomes 0 while rounding makes it -1.
    for (const auto &c : cases) {
        EXPECT_EQ(D(c.in).rounded(c.places).toString(), c.rounded) << c.in;
        EXPECT_EQ(D(c.in).truncated(c.places).toString(), c.truncated) << c.in;
    }
}

TEST(DecimalRounding, RoundToStep)
{
    struct Case { const char *x, *step, *out; };
    const Case cases[] = {
        {"10.125", "0.01", "10.13"},  {"-10.125", "0.01", "-10.13"},
        {"10.124", "0.01", "10.12"},  {"7.5", "5", "10"},
        {"7.4", "5", "5"},            {"-7.5", "5", "-10"},
        {"12.34", "0", "12.34"},      {"12.34", "-0.5", "12.5"},
        {"0.3", "0.25", "0.25"},
        {"9999999999999999999999999999.995", "0.01", "10000000000000000000000000000"},
        // the quotient x/step alone passes 31 digits; the result does not
        {"999999999999999999999999999999.5", "0.01", "999999999999999999999999999999.5"},
    };
    // The result is the nearest multiple of the step, with halves away from zero: 7.5 / 5 is 1.5,
    // which goes to 2 and gives 10. The sign of the step does not matter, as 12.34 by -0.5 is
    // 24.68 steps, rounded to 25, giving 12.5. A step of zero returns the value unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(D(c.x).round(D(c.step)), D(c.out)) << c.x << " step " << c.step;
}

TEST(DecimalArithmetic, SumsDifferencesAndComparisons)
{
    // A sum keeps the larger number of places of its operands, so 1.50 - 2 is -0.50 and not -0.5.
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
    EXPECT_EQ((D("1.50") - D("2")).toString(), "-0.50");
    EXPECT_EQ((D("-0.000000000000000000000000000001") + D("1")).toString(),
              "0.999999999999999999999999999999");
    // Aligning 30 places to a 31-digit whole number passes 31 digits: places go.
    EXPECT_EQ(D("1000000000000000000000000000000") + D("0.4"), D("1000000000000000000000000000000"));
    // With 31 whole digits there is no room for a place, so the added 0.5 counts as 1 and the 0.4
    // above as nothing.
    EXPECT_EQ(D("1000000000000000000000000000000") + D("0.5"), D("1000000000000000000000000000001"));
    // Here the whole part itself needs a 32nd digit, and no places are left to give up.
    EXPECT_THROW(D(Max31) + D("1"), DecimalOverflow);
    EXPECT_THROW(-D(Max31) - D("1"), DecimalOverflow);

    // Equality goes by value and ignores trailing zeros, so the tests that care about places
    // compare toString instead.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("-1.999999999999999999999999999999"));
    // Brought to a common scale, these two would need 61 digits. A comparison must still give an
    // answer here and not overflow as a sum might.
    EXPECT_GT(D(Max31), D("0.000000000000000000000000000001"));
    EXPECT_LT(-D(Max31), D("-0.000000000000000000000000000001"));
    EXPECT_LT(D("1000000000000000000000000000000"), D(Max31));
    EXPECT_GT(D("0.000000001"), D("0"));
    EXPECT_EQ(D("-3.5").abs(), D("3.5"));
}

TEST(DecimalArithmetic, ProductsRoundInsteadOfOverflowing)
{
    struct Case { const char *a, *b, *out; };
    const Case cases[] = {
        {"1.5", "1.5", "2.25"},
        {"-0.1", "0.1", "-0.01"},
        {"123456789.123456", "1000", "123456789123.456000"},
        // 62 exact digits, 60 places: rounded to 30 places
        {"1.234567890123456789012345678901", "1.234567890123456789012345678901",
         "1.524157875323883675049535156256"},
        {"0.000000000000000000000000000001", "0.5", "0.000000000000000000000000000001"},
        {"-0.000000000000000000000000000001", "0.4", "0.000000000000000000000000000000"},
        {"99999999999999999999999999999.99", "0.1", "9999999999999999999999999999.999"},
        {"3333333333333333333333333333333", "3", "9999999999999999999999999999999"},
    };
    // The exact product has the places of both factors together, and they are kept while they fit:
    // six and none give 123456789123.456000. Past 30 places it is rounded, so half of the smallest
    // unit becomes one unit and 0.4 of it becomes zero without a sign.
    for (const auto &c : cases)
        EXPECT_EQ((D(c.a) * D(c.b)).toString(), c.out) << c.a << " * " << c.b;
    EXPECT_THROW(D(Max31) * D("10"), DecimalOverflow);
    // Both factors are far inside the range, but the product is 10 to the 31st, which has 32 whole
    // digits.
    EXPECT_THROW(D("10000000000000000") * D("1000000000000000"), DecimalOverflow);
}

TEST(DecimalArithmetic, Division)
{
    struct Case { const char *a, *b, *out; };
    const Case cases[] = {
        {"1", "3", "0.3333333333333333"},
        {"2", "3", "0.6666666666666667"},
        {"-2", "3", "-0.6666666666666667"},
        {"10", "4", "2.5"},
        {"1", "0", "0"},
        {"-7.25", "0.000", "0"},
        {"0", "7", "0"},
        {"1", "-8", "-0.125"},
        {"0.000001", "0.000003", "0.3333333333333333"},
        // whole part leaves room for fewer places
        {"1000000000000000000000000", "3", "333333333333333333333333.3333333"},
        {"2000000000000000000000000000000", "3", "666666666666666666666666666666.7"},
        {"1", "0.000000000000000000000000000001", "1000000000000000000000000000000"},
    };
    // A quotient is rounded to at most 16 places and trailing zeros go: 10 / 4 is 2.5. A long
    // whole part takes room from the places: 24 whole digits leave 7 of the 31, and 30 leave one.
    // Dividing by zero, however it is written, gives 0 and does not throw.
    for (const auto &c : cases)
        EXPECT_EQ((D(c.a) / D(c.b)).toString(), c.out) << c.a << " / " << c.b;
    // The quotient would be 10 to the 31st, one digit too long; the last table row, with 1 as
    // dividend, just fits.
    EXPECT_THROW(D("10") / D("0.000000000000000000000000000001"), DecimalOverflow);

    // Quotients to fixed places, as discounts and shares ask for them.
    EXPECT_EQ(Decimal::divide(D("1234.56") * D("2.5"), D("100"), 6).toString(), "30.864000");
    // The third argument sets the places of the result and zeros are kept, unlike with the /
    // operator: 3086.4 / 100 at 6 places is 30.864000.
    EXPECT_EQ(Decimal::divide(D("2"), D("3"), 0).toString(), "1");
    EXPECT_EQ(Decimal::divide(D("-1"), D("6"), 4).toString(), "-0.1667");
    // A zero divisor gives a bare 0, without the four places asked for.
    EXPECT_EQ(Decimal::divide(D("5"), D("0"), 4).toString(), "0");
    EXPECT_EQ(Decimal::divide(D("1.000000000000000000000000000005"), D("1"), 2).toString(), "1.00");

    struct Rem { const char *a, *b, *out; };
    const Rem rems[] = {
        {"7", "3", "1"}, {"-7", "3", "-1"}, {"7", "-3", "1"}, {"7.5", "2", "1.5"},
        {"7", "0", "0"}, {"0.3", "0.1", "0.0"},
    };
    // The remainder takes the sign of the dividend: -7 % 3 is -1, and 7 % -3 is 1. With a divisor
    // of zero it is 0, not the dividend.
    for (const auto &c : rems)
        EXPECT_EQ(D(c.a) % D(c.b), D(c.out)) << c.a << " % " << c.b;
}

TEST(DecimalConversion, FromDoubleUsesTheExactBinaryValue)
{
    struct Case { double in; int places; const char *out; };
    const Case cases[] = {
        {0.125, 2, "0.13"},       {-0.125, 2, "-0.13"},
        {2.675, 2, "2.67"},       // 2.67499999999999982236431605997495353221893310546875
        {1.005, 2, "1.00"},       // 1.00499999999999989341858963598497211933135986328125
        {0.1, 6, "0.100000"},     {0.1, 30, "0.100000000000000005551115123126"},
        {1e20, 6, "100000000000000000000.000000"},
        {123456789012.345678, 6, "123456789012.345673"},
        {0.0, 2, "0.00"},         {5e-324, 30, "0.000000000000000000000000000000"},
        {4.35, 0, "4"},           {-1.5, 0, "-2"},
        {1e30, 6, "1000000000000000019884624838656.000000"},
    };
    // Rounding starts from the value the double really holds, so 2.675 gives 2.67 here, while
    // D("2.675") rounds to 2.68. Asking 0.1 for 30 places brings out its binary tail. 1e30 fills
    // the 31 digits with its whole part, and the six zeros after the point are added by toString.
    for (const auto &c : cases) {
        const auto d = Decimal::fromDouble(c.in, c.places);
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(c.places), c.out) << c.in << " at " << c.places;
    }
    // What no Decimal can hold comes back as an empty optional and not as an exception: values
    // that are not finite, and those with more than 31 whole digits.
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Decimal::fromDouble(1e32));
    EXPECT_FALSE(Decimal::fromDouble(-1e300));
}

TEST(DecimalConversion, ToWholeNumbersAndDoubles)
{
    struct Case { const char *in; long long whole; bool isWhole, fitsLong; int intDigits; };
    const Case cases[] = {
        {"12.99", 12, false, false, 2},        {"-12.99", -12, false, false, 2},
        {"0.5", 0, false, false, 0},            {"42.000", 42, true, true, 2},
        {"2147483647", 2147483647, true, true, 10},
        {"2147483648", 2147483648LL, true, false, 10},
        {"-2147483648", -2147483648LL, true, true, 10},
        {"9223372036854775807", 9223372036854775807LL, true, false, 19},
    };
    // toInt64 cuts toward zero, so -12.99 gives -12. isWhole goes by value, which makes 42.000
    // whole. fitsLong asks for a whole number in the signed 32-bit range, so -2147483648 fits and
    // 2147483648 does not. integerDigits counts no digit for the zero in 0.5.
    for (const auto &c : cases) {
        EXPECT_EQ(D(c.in).toInt64(), c.whole) << c.in;
        EXPECT_EQ(D(c.in).isWhole(), c.isWhole) << c.in;
        EXPECT_EQ(D(c.in).fitsLong(), c.fitsLong) << c.in;
        EXPECT_EQ(D(c.in).integerDigits(), c.intDigits) << c.in;
    }
    // One more than the largest 64-bit value; it throws where a plain cast would lose the number.
    EXPECT_THROW(D("9223372036854775808").toInt64(), DecimalOverflow);

    EXPECT_EQ(D("0.1").toDouble(), 0.1);
    EXPECT_EQ(D("-2.675").toDouble(), -2.675);
    EXPECT_EQ(D("0.000000000000000000000000000001").toDouble(), 1e-30);
    // Doubles of this size lie more than 10 to the 15th apart, so the nearest one to 31 nines is
    // the one for 1e31.
    EXPECT_EQ(D(Max31).toDouble(), 1e31);
    EXPECT_EQ(D("1.50").normalized().toString(), "1.5");
    // Normalizing drops zeros after the point and leaves those of a whole number alone.
    EXPECT_EQ(D("100").normalized().toString(), "100");
    EXPECT_EQ(Decimal::fromScaled(12345, 2).toString(), "123.45");
    // 15 with 31 places is one place too many, so it is rounded like any other value: 1.5 units of
    // the 30th place become 2.
    EXPECT_EQ(Decimal::fromScaled(15, 31).toString(), "0.000000000000000000000000000002");
    EXPECT_THROW(Decimal::fromScaled(pow10i(31), 0), DecimalOverflow);
}

// A program with windows runs under the user's locale, where the decimal
// point may be a comma; conversion to REAL must not depend on it.
TEST(DecimalConversion, ToDoubleIgnoresTheLocale)
{
    // A null locale asks for the current setting without changing it. The answer is copied into a
    // string because later setlocale calls may overwrite the buffer behind the pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        // ./test.sh generates de_DE.UTF-8 when run as root; without root
        // rights it cannot, and says so before the run.
        const char *make = "no locale with a decimal comma is installed: run ./test.sh as root, or generate one "
                           "(localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
        if (::geteuid() == 0)
            FAIL() << make;
        GTEST_SKIP() << make;
    }
    // Read while the new locale is in force; after it is restored the point would say nothing
    // about the conversions below.
    const char point = *std::localeconv()->decimal_point;
    // Digits past a double's: converted through text, where a reader that
    // follows the locale stops at the point.
    const struct {
        const char *in;
        double out;
    } cases[] = {{"12.500000000000000000000000000001", 12.5}, {"-0.250000000000000000000000000001", -0.25}};
    // Results are collected first and checked after the locale is restored, so a failed assertion
    // cannot leave the rest of the run with a decimal comma.
    double got[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i)
        got[i] = D(cases[i].in).toDouble();
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_EQ(point, ',') << "the locale taken has no decimal comma";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[i], cases[i].out) << cases[i].in;
}

// A record field of each width the ledgers use.
TEST(DecimalPacking, RoundTripsAndRefusesWhatDoesNotFit)
{
    struct Case { const char *in; int width, places; const char *stored; };   // stored nullptr: refused
    const Case cases[] = {
        {"1234.5678915", 9, 6, "1234.567892"},
        {"-1234.5678915", 9, 6, "-1234.567892"},
        {"99999999999.999999", 9, 6, "99999999999.999999"},
        {"100000000000", 9, 6, nullptr},
        {"99999999999.9999995", 9, 6, nullptr},            // rounds to 12 whole digits
        {"99999.99", 4, 2, "99999.99"},
        {"100000", 4, 2, nullptr},
        {"999", 2, 0, "999"},
        {"-999", 2, 0, "-999"},
        {"999.5", 2, 0, nullptr},
        {"1000", 2, 0, nullptr},
        {"9", 1, 0, "9"},
        {"-9", 1, 0, "-9"},
        {"10", 1, 0, nullptr},
        {"12.34", 5, 4, "12.3400"},
        {"9999.9", 3, 1, "9999.9"},
        {"10000.0", 3, 1, nullptr},
        {Max31, 16, 0, Max31},
        {"-9999999999999999999999999999.999", 16, 3, "-9999999999999999999999999999.999"},
        {"0", 16, 30, "0.000000000000000000000000000000"},
    };
    // A field of n bytes holds 2n - 1 digits: 9 bytes give 17, so with 6 places 11 whole digits
    // remain. The digits decide, not the binary range: 1000 would fit 16 bits but is refused at
    // width 2. Rounding comes before the check, so 999.5 is refused as 1000.
    for (const auto &c : cases) {
        unsigned char field[16];
        // The buffer is as long as the widest field and holds a fixed pattern, so stray writes
        // show up behind a narrower field as well as inside a refused one.
        std::memset(field, 0xA5, sizeof field);
        const bool ok = packDecimal(D(c.in), c.width, c.places, field);
        EXPECT_EQ(ok, c.stored != nullptr) << c.in << " into (" << c.width << "," << c.places << ")";
        if (ok && c.stored) {
            EXPECT_EQ(unpackDecimal(field, c.width, c.places).toString(), c.stored) << c.in;
        } else if (!ok) {
            for (unsigned char b : field)
                ASSERT_EQ(b, 0xA5) << "refused value touched the field: " << c.in;
        }
        for (int i = c.width; i < 16; ++i)
            ASSERT_EQ(field[i], 0xA5) << "wrote past the field: " << c.in;
    }
}

TEST(DecimalPacking, LittleEndianTwosComplement)
{
    unsigned char field[4] = {};
    // At 2 places -0.01 is stored as the integer -1, with all bits set. 2.56 is stored as 256, so
    // the low byte comes first as 0 and the next is 1.
    ASSERT_TRUE(packDecimal(D("-0.01"), 4, 2, field));
    EXPECT_EQ(field[0], 0xFF);
    EXPECT_EQ(field[3], 0xFF);
    ASSERT_TRUE(packDecimal(D("2.56"), 4, 2, field));
    EXPECT_EQ(field[0], 0x00);
    EXPECT_EQ(field[1], 0x01);
}

TEST(DecimalPacking, FieldAssignmentThrowsAndKeepsTheOldValue)
{
    DecimalField<2, 0> count;
    // Two bytes hold three digits. 998.6 is rounded to 999 and fits; 1000 does not, and the throw
    // has to come before the stored bytes change.
    count = D("998.6");
    EXPECT_EQ(count.value(), D("999"));
    EXPECT_THROW(count = D("1000"), DecimalOverflow);
    EXPECT_EQ(count.value(), D("999"));
    // trySet reports the same refusal as false instead of throwing.
    EXPECT_FALSE(count.trySet(D("-1000")));
    EXPECT_TRUE(count.trySet(D("-5")));
    EXPECT_EQ(Decimal(count), D("-5"));

    DecimalField<9, 6> money;
    money = D("-0.0000005");
    EXPECT_EQ(money.value().toString(), "-0.000001");
    // The field must take exactly its declared width, or the offsets of a packed record that
    // contains it would shift.
    static_assert(sizeof(DecimalField<9, 6>) == 9);
}

TEST(ValueReading, TextReadsAsANumberOnlyWhenItIsOne)
{
    struct Case { Value v; const char *number; bool truth; };
    const Case cases[] = {
        {Value(" 12.50 "), "12.5", true},  {Value("12abc"), "0", true},
        {Value("true"), "0", true},        {Value("1e3"), "0", true},
        {Value(""), "0", false},           {Value("   "), "0", false},
        {Value("0"), "0", true},           {Value(D("0.00")), "0", false},
        {Value(D("-0.01")), "-0.01", true}, {Value(7), "7", true},
        {Value(std::uint32_t(4000000000U)), "4000000000", true},
        {Value(std::int64_t(-9000000000LL)), "-9000000000", true},
    };
    // number() and truth() follow different rules. Text that is not a number as a whole reads as
    // 0, so "12abc" does not give 12, and exponents are not accepted. Text is true as soon as it
    // holds something other than blanks, even "0"; a number is true when it is not zero.
    for (const auto &c : cases) {
        EXPECT_EQ(c.v.number(), D(c.number)) << c.v.text();
        EXPECT_EQ(c.v.truth(), c.truth) << '"' << c.v.text() << '"';
    }
}

} // namespace
} // namespace tevo
