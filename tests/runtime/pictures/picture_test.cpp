// Pictures as a whole: bad pictures refused everywhere, spellings that mean
// the same picture, FORMAT and DEFORMAT, and the round trip
// FORMAT(DEFORMAT(FORMAT(x))) == FORMAT(x) for every picture the system uses.
#include "runtime/pictures/picture.h"
#include "runtime/support/picture_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tevo {
namespace {

// Checks the rules that hold across the kinds of picture, through the Picture class and through
// FORMAT and DEFORMAT, which take the picture as text. A bad picture is an error at each of these
// entries, while unreadable text is not: Picture::deformat returns nothing for it and DEFORMAT
// hands it back as a string. The round-trip tests share expectRoundTrips, which tries every given
// picture with every given value.
TEST(Picture, RefusesBadPictures)
{
    // Besides unknown letters and missing widths, the list holds pictures whose parts clash or
    // leave no room: @n3.2 spends all three places on the point and decimals, @n0*5 asks for two
    // fills, @n015_ mixes zero fill with a separator, and @P---P has no position for a digit.
    const char *const bad[] = {
        "", "   ", "@", "@Q5", "Q", "@n-", "@n", "@n-.2", "@n0", "@n00", "@n-15.",
        "@n3.2", "@n-15.31", "@n256", "@n99999999999999999999", "@n--5", "@n-15.2bb",
        "@n-15x", "@n_15_", "@n015_", "@n0*5", "@n-10.2~%b", "@n~$", "@n-10.2~%~~#~",
        "@n~abcdefghij~5", "@d99", "@d0", "@d", "@d2x", "@D19", "@t9", "@t0", "@t4bb",
        "@s0", "@s9999", "@s", "@s10b", "@s-5", "@P###", "@PP", "@P---P", "@K##", "@KK",
        "@e3.2", "@e", "@ex",
    };
    for (const char *picture : bad) {
        SCOPED_TRACE(std::string("[") + picture + "]");
        EXPECT_THROW(Picture{picture}, PictureError);
        EXPECT_FALSE(Picture::tryParse(picture).has_value());
        EXPECT_THROW(FORMAT(Value(1), picture), PictureError);
        // The text "1" is readable, so the exception can come only from the picture.
        EXPECT_THROW(DEFORMAT("1", picture), PictureError);
    }
}

TEST(Picture, SpellingsOfOnePicture)
{
    struct Case { const char *a; const char *b; Value value; };
    // Case, the '@' and outer blanks make no difference. A leading zero is ignored in date and
    // time numbers only; in a numeric picture it asks for zero fill, as in @n06.
    const Case cases[] = {
        {"n_8b", "@N_8B", 1234},
        {"  @n-15.2b   ", "@n-15.2b", -1234},
        {"d17b", "@D17B", DATE(10, 31, 1959)},
        {"@D01", "@d1", DATE(1, 1, 1995)},
        {"@t04", "@T4", TIME(17, 30)},
        {"s20", "@S20", "text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(FORMAT(c.value, c.a), FORMAT(c.value, c.b));
    }
}

TEST(Picture, KindWidthAndText)
{
    struct Case { const char *picture; PictureKind kind; int width; };
    // Delimiters are not part of the width but literals are: (###)###-#### has ten digits and
    // three literals, so 13. Date and time pictures carry a format number, not a width, so @d4 is
    // 18 wide.
    const Case cases[] = {
        {"@n-15.2b", PictureKind::Numeric, 15},  {"@e12.4", PictureKind::Scientific, 12},
        {"@d4", PictureKind::Date, 18},          {"@t3", PictureKind::Time, 7},
        {"@s20", PictureKind::String, 20},       {"@P(###)###-####P", PictureKind::Pattern, 13},
        {"@K@@-###K", PictureKind::KeyIn, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        const Picture p(c.picture);
        EXPECT_EQ(p.kind(), c.kind);
        EXPECT_EQ(p.width(), c.width);
        EXPECT_EQ(p.text(), c.picture);
    }
}

TEST(Picture, DeformatKeepsTextItCannotRead)
{
    EXPECT_EQ(DEFORMAT("1,234.50", "@n-15.2b").number(), Decimal(12345) / Decimal(10));
    const Value kept = DEFORMAT("12abc", "@n-15.2b");
    EXPECT_TRUE(kept.isString());
    EXPECT_EQ(kept.text(), "12abc");
    // February 2024 has 29 days, so the text has the form of a date but names none, and it comes
    // back unchanged.
    EXPECT_EQ(DEFORMAT("2/30/2024", "d17b").text(), "2/30/2024");
}

// Every picture shows x, reads its own text back, and shows the same again;
// text that overflowed is never read as a number.
void expectRoundTrips(const std::vector<const char *> &pictures, const std::vector<Value> &values)
{
    for (const char *picture : pictures) {
        const Picture p(picture);
        for (const Value &x : values) {
            SCOPED_TRACE(std::string(picture) + " " + x.text());
            const std::string shown = p.format(x);
            EXPECT_EQ(static_cast<int>(shown.size()), p.width());
            const std::optional<Value> back = p.deformat(shown);
            // A row of nothing but '#' marks a value that did not fit; it has no value to read, so
            // the second half of the round trip is skipped.
            if (shown.find_first_not_of('#') == std::string::npos) {
                EXPECT_FALSE(back.has_value());
                continue;
            }
            // A failed ASSERT returns from this helper only: the remaining pictures and values of
            // the call are skipped, but the calling test goes on.
            ASSERT_TRUE(back.has_value());
            // Compares texts because rounding and cutting lose part of x: 0.5 in @n3 shows and
            // reads back as 1.
            EXPECT_EQ(p.format(*back), shown);
        }
    }
}

Value N(const char *text) { return decimalOf(text); }

TEST(PictureRoundTrip, Numbers)
{
    // The last value has 31 digits and overflows each of these pictures, so the '#' branch is
    // taken for all of them.
    expectRoundTrips(
        {"@n-15.2b", "@n15.2", "@n-14.2", "@n_8b", "@n_8B", "@n-_8b", "@n_4b", "@n_3b",
         "@n_6b", "@n_2", "@n2b", "@n3", "@n3b", "@n06", "@n-9.4", "@n-10.2b", "@n-10.2~%~b",
         "@n-15.4b", "n_2b", "n_4", "n-9.4b", "@n*_11.2", "@n-15", "@n-_15", "@n-015",
         "@n-*15", "@n-15_", "@n-15.2", "@n-_15.2", "@n-015.2", "@n-*15.2", "@n-15.2_",
         "@n-15.4", "@n-_15.4", "@n-015.4", "@n-*15.4", "@n-15.4_", "@n~$~-12.2"},
        {N("0"), N("1"), N("-1"), N("0.5"), N("-0.004"), N("0.005"), N("7"), N("42"),
         N("255"), N("999"), N("1001"), N("12345.678"), N("-9876.54321"), N("1234567.891"),
         N("99999999.99"), N("123456789012"), N("-123456789012.5"),
         N("9999999999999999999999999999999")});
}

TEST(PictureRoundTrip, Dates)
{
    // Pins today's date, so that a result depending on it is the same on whatever day the test
    // runs.
    setToday(DATE(6, 15, 2026));
    std::vector<const char *> pictures;
    const char *const all[] = {"@d1",  "@d01", "@d2",  "@d3",  "@d4",  "@d5",  "@d6",
                               "@d7",  "@d8",  "@d9",  "@d10", "@d11", "@d12", "@d13",
                               "@d14", "@d15", "@d16", "@d17", "@d17b", "@d18", "d2b"};
    pictures.assign(std::begin(all), std::end(all));
    // Includes both ends of the range and values outside it, such as -3 and the day after
    // 12/31/9999. The helper accepts either a text that repeats or a refused row of '#'.
    expectRoundTrips(pictures, {0, FirstDate, DATE(10, 31, 1959), DATE(2, 29, 2000),
                                DATE(1, 5, 2024), DATE(9, 30, 2045), DATE(12, 31, 9999),
                                -3, DATE(12, 31, 9999) + 1});
    // Clears the pinned day so that it does not carry over into later tests.
    setToday(0);
}

TEST(PictureRoundTrip, Times)
{
    expectRoundTrips({"@t1", "@t2", "@t3", "@t4", "@t04", "@t5", "@t6", "@t7", "@t7b", "@t8"},
                     {0, 1, TIME(0, 0, 59), TIME(9, 5), TIME(12, 0), TIME(17, 30, 5, 50),
                      TimeTicksPerDay, TimeTicksPerDay + 1});
}

TEST(PictureRoundTrip, StringsAndPatterns)
{
    // The 300 characters are cut to each width, and the cut text must then repeat unchanged.
    expectRoundTrips({"@s1", "s3", "s10", "@s20", "s30", "@s50", "@S255"},
                     {"", "a", "Acme Supplies Ltd", "  leading", std::string(300, 'z')});
    expectRoundTrips({"@P(###)###-####P", "@P###/###-####P", "@P###-##-####P", "@P###Pb"},
                     {0, 7, 5552017733LL, 333445555, 12345678901LL, "", "(555)201-7733",
                      "333-44-5555"});
    expectRoundTrips({"@K@@-###K"}, {"", "AB123", "ab", "AB-123", "A1123"});
    expectRoundTrips({"@K??K"}, {"", "x", "x!"});
}

} // namespace
} // namespace tevo
