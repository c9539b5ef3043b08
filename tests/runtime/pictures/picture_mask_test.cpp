// String, pattern and key-in pictures: cutting and padding, digits placed
// into a pattern, characters checked against a key-in template, and reading
// both back with or without their literals.
#include "runtime/pictures/picture.h"
#include "runtime/support/picture_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tevo {
namespace {

// Runs tables of values through pictures and compares the shown text, the value read back, or
// both. FORMAT takes the picture as text, while a Picture object built once formats a value and
// then reads its own output with deformat. Shown text has the picture's full width, and a value
// that breaks a pattern or template comes out as a row of '#'. Strings differ: a value that is too
// long is cut without any '#'.
TEST(StringPicture, CutsOrPadsToItsWidth)
{
    struct Case { const char *picture; Value value; const char *out; };
    // The number 12.5 is laid out by its text and padded on the right like any string, so @s20
    // gives four characters and sixteen blanks.
    const Case cases[] = {
        {"@s5", "Hello world", "Hello"},
        {"@s10", "abc", "abc       "},
        {"s1", "xyz", "x"},
        {"@s20", decimalOf("12.5"), "12.5                "},
        {"@s3", "", "   "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FORMAT(c.value, c.picture), c.out);
    }
    const std::string longest(300, 'x');
    EXPECT_EQ(FORMAT(longest, "@S255"), longest.substr(0, 255));
    // Blanks on both sides belong to a string and survive reading, unlike those around a number
    // typed for a pattern.
    EXPECT_EQ(Picture("@s5").deformat(" ab  ")->text(), " ab  ");
}

TEST(PatternPicture, PlacesDigits)
{
    struct Case { const char *picture; Value value; const char *out; };
    // Digits fill the positions from the right and zeros fill the rest: 2017733 has seven digits
    // for ten positions, so 000 goes in front. Eleven digits, a minus or a fraction give 13 '#',
    // literals counted in the width. Text may carry the pattern's own literals, but 555-201-7733
    // has others and is refused. An empty string is blank even without the trailing b that zero
    // needs.
    const Case cases[] = {
        {"@P(###)###-####P", 5552017733LL, "(555)201-7733"},
        {"@P###/###-####P", 2017733, "000/201-7733"},
        {"@P###-##-####P", 333445555, "333-44-5555"},
        {"@p(###)###-####p", "5552017733", "(555)201-7733"},
        {"@P(###)###-####P", "(555)201-7733", "(555)201-7733"},
        {"@P(###)###-####P", 0, "(000)000-0000"},
        {"@P###-##-####Pb", 0, "           "},
        {"@P(###)###-####P", "", "             "},
        {"@P(###)###-####P", 12345678901LL, "#############"},
        {"@P(###)###-####P", -5, "#############"},
        {"@P(###)###-####P", decimalOf("1.5"), "#############"},
        {"@P(###)###-####P", "555-201-7733", "#############"},
        {"@P(###)###-####P", "call me", "#############"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.value.text());
        EXPECT_EQ(FORMAT(c.value, c.picture), c.out);
    }
}

TEST(KeyInPicture, PlacesCheckedCharacters)
{
    struct Case { Value value; const char *out; };
    // In this template '@' takes a letter and '#' a digit. A short value still gets the literal
    // that follows it, so ab becomes "ab-" and three blanks, but an empty value shows no literal
    // at all. A1123 fails because its second character meets '@'.
    const Case cases[] = {
        {"AB123", "AB-123"}, {"AB-123", "AB-123"}, {"ab", "ab-   "},
        {"", "      "},      {"A1123", "######"},  {"AB1234", "######"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.text());
        EXPECT_EQ(FORMAT(c.value, "@K@@-###K"), c.out);
    }
    EXPECT_EQ(FORMAT("x!", "@K??K"), "x!");
}

// A value's character that equals a literal of the template is still the
// value's: what is shown reads back as the value, or the value is refused.
TEST(KeyInPicture, LiteralsNeverTakeTheValuesCharacters)
{
    struct Case { const char *picture; Value value; const char *out; const char *read; };
    // In #2#@ the 2 is a literal between three positions. 92A puts 9 before it and 2A after it,
    // giving 922A. The number 922 would need its last 2 in the '@' position, so it is refused
    // rather than shown as 922 and a blank, which reads back as 92.
    const Case cases[] = {
        {"@K#2#@K", 922, "####", nullptr},
        {"@K#2#@K", "92A", "922A", "92A"},
        {"@K#2#@K", "92", "922 ", "92"},
        {"@K#2#@K", "922A", "922A", "92A"},      // longer than the positions: with its literal
        {"@K0@K", 0, "##", nullptr},
        {"@K0@K", "A", "0A", "A"},
        {"@K0@K", "0A", "0A", "A"},
        {"@K#x#K", " 5", " x5", " 5"},           // a blank position stays a position
        {"@K--#K", "--", "   ", ""},             // literals alone are no value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " [" + c.value.text() + "]");
        const Picture p(c.picture);
        const std::string shown = p.format(c.value);
        EXPECT_EQ(shown, c.out);
        const std::optional<Value> back = p.deformat(shown);
        if (!c.read) {
            EXPECT_FALSE(back.has_value());
            continue;
        }
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->text(), c.read);
        // Compares shown texts, not values: 922A reads back as 92A, which must again show 922A.
        EXPECT_EQ(p.format(*back), shown);
    }
}

TEST(MaskPictures, ReadBackThePositions)
{
    struct Case { const char *picture; const char *text; const char *value; };   // nullptr: refused
    // Patterns read back all ten digits as text, so 2017733 returns with its leading zeros. Key-in
    // text may stop early: AB-1 gives AB1.
    const Case cases[] = {
        {"@P(###)###-####P", "(555)201-7733", "5552017733"},
        {"@P(###)###-####P", " 5552017733 ", "5552017733"},
        {"@P###/###-####P", "2017733", "0002017733"},
        {"@P###/###-####P", "000/201-7733", "0002017733"},
        {"@P(###)###-####P", "", ""},
        {"@P(###)###-####P", "(555)201-77334", nullptr},
        {"@P(###)###-####P", "(555)2O1-7733", nullptr},
        {"@P(###)###-####P", "55520177331", nullptr},
        {"@P(###)###-####P", "555 201 7733", nullptr},
        {"@K@@-###K", "AB-123", "AB123"},
        {"@K@@-###K", "ab123", "ab123"},
        {"@K@@-###K", "AB-1", "AB1"},
        {"@K@@-###K", "AB", "AB"},
        {"@K@@-###K", "A1123", nullptr},
        {"@K@@-###K", "AB-12x", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " [" + c.text + "]");
        expectReads(c.picture, c.text,
                    c.value ? std::optional<Value>(c.value) : std::nullopt);
    }
}

} // namespace
} // namespace tevo
