// String functions and fixed-length fields on their edges: empty text,
// positions outside the text, Latin-1 letters, what counts as a number.
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/strfuncs.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

// Text functions are pinned down by inputs with their exact results, mostly at the limits where a
// position, a length or a blank could be taken two ways. Several tests walk a table of cases and
// print the failing input, so a new edge case is one more row. Positions in a text count from 1.
// Trailing blanks count for LEN but not in comparisons, a rule that the fixed-length String and
// CString of the last test share.
TEST(StringCase, AsciiAndLatin1Letters)
{
    EXPECT_EQ(UPPER("abc xyz 123"), "ABC XYZ 123");
    EXPECT_EQ(LOWER("ABC XYZ [@]"), "abc xyz [@]");
    EXPECT_EQ(UPPER(""), "");
    // every byte: letters pair 0x20 apart, the signs and the unpaired stay
    for (int c = 0; c < 256; ++c) {
        const char ch = char(c);
        // The ranges are tested on the int, since a char above 0x7F may be negative. 0xF7 and 0xD7
        // are the division and multiplication signs amid the letters; 0xDF and 0xFF lie outside
        // both ranges because Latin-1 has no partner for them.
        const bool lower = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        EXPECT_EQ(upperChar(ch), lower ? char(c - 0x20) : ch) << c;
        EXPECT_EQ(lowerChar(ch), upper ? char(c + 0x20) : ch) << c;
    }
    EXPECT_EQ(UPPER("\xE9t\xE9 \xFF \xDF \xF7"), "\xC9T\xC9 \xFF \xDF \xF7");
}

TEST(StringPositions, NeverReadOutsideTheText)
{
    struct Case { const char *s; int start, length; const char *out; };
    // A negative start counts from the end, and characters before the text use up length. For -9
    // the start is 6 - 9 + 1 = -2, so four characters cover -2 to 1 and only "A" is left. The rows
    // with 2147483647 would overflow an int if start and length were simply added.
    const Case subs[] = {
        {"ABCDEF", 1, 3, "ABC"},   {"ABCDEF", 4, 10, "DEF"},   {"ABCDEF", 7, 1, ""},
        {"ABCDEF", 0, 2, "A"},     {"ABCDEF", -1, 1, "F"},     {"ABCDEF", -3, 2, "DE"},
        {"ABCDEF", -9, 4, "A"},    {"ABCDEF", 2, 0, ""},       {"ABCDEF", 2, -5, ""},
        {"", 1, 5, ""},            {"ABCDEF", 2147483647, 2147483647, ""},
        {"ABCDEF", -2147483647, 2147483647, "ABCDEF"},
    };
    for (const auto &c : subs)
        EXPECT_EQ(SUB(c.s, c.start, c.length), c.out) << c.s << ' ' << c.start << ',' << c.length;

    // For slice() the third member is the last position, inclusive, not a length: 2 to 4 gives
    // "BCD", and an end before the start gives nothing.
    const Case slices[] = {
        {"ABCDEF", 2, 4, "BCD"}, {"ABCDEF", 5, 99, "EF"}, {"ABCDEF", 4, 3, ""},
        {"ABCDEF", -5, 1, "A"},  {"", 1, 1, ""},
    };
    for (const auto &c : slices)
        EXPECT_EQ(slice(c.s, c.start, c.length), c.out) << c.s << '[' << c.start << ".." << c.length << ']';
}

TEST(StringPositions, InstringStepsFromItsStart)
{
    struct Case { const char *sub, *s; int step, start, at; };
    // Only the positions reached by stepping are tried. With step 2 from 1, "ab" is found at 3;
    // from 2 the search tries 2, 4 and 6 and misses it. A start past the end is not pulled back:
    // with step -2, 8 passes 6 and hits 4, but 9 reaches only odd positions and fails.
    const Case cases[] = {
        {"@D", "@N10.2@D6", 1, 1, 7},   {"ab", "xxabab", 1, 4, 5},
        {"ab", "xxabab", 2, 1, 3},      {"ab", "xxabab", 2, 2, 0},
        {"ab", "ab", 0, 1, 1},          {"", "abc", 1, 1, 0},
        {"abcd", "abc", 1, 1, 0},       {"c", "abc", 1, 9, 0},
        {"a", "abc", 1, -5, 1},         {"b", "abcb", -1, 4, 4},
        {"b", "abcb", -1, 3, 2},        {"b", "abcb", -2, 8, 4},       {"b", "abcb", -2, 9, 0},
        {"x", "", 1, 1, 0},             {"\"", "say \"hi\"", 1, 1, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(INSTRING(c.sub, c.s, c.step, c.start), c.at)
            << '"' << c.sub << "\" in \"" << c.s << "\" step " << c.step << " from " << c.start;
}

TEST(StringJustify, LeftRightCenterKeepOrSetTheLength)
{
    EXPECT_EQ(LEFT("  ab "), "ab   ");
    EXPECT_EQ(LEFT("  ab", 3), "ab ");
    // Leading blanks go before the cut, otherwise this would give "  a".
    EXPECT_EQ(LEFT("  abcdef", 3), "abc");
    EXPECT_EQ(RIGHT(" ab  "), "   ab");
    EXPECT_EQ(RIGHT("ab", 5), "   ab");
    EXPECT_EQ(RIGHT("abcdef  ", 3), "abc");
    EXPECT_EQ(CENTER("ab    "), "  ab  ");
    // Of three spare blanks the odd one goes to the right: one before, two after.
    EXPECT_EQ(CENTER(" ab", 5), " ab  ");
    EXPECT_EQ(CENTER("abc", 2), "ab");
    for (const auto *f : {"", "   "}) {
        EXPECT_EQ(LEFT(f), std::string(std::strlen(f), ' '));
        EXPECT_EQ(RIGHT(f), std::string(std::strlen(f), ' '));
        EXPECT_EQ(CENTER(f), std::string(std::strlen(f), ' '));
    }
    EXPECT_EQ(LEFT("ab", 0), "");
    EXPECT_EQ(RIGHT("ab", -1), "");
}

TEST(StringMisc, ClipLengthAllQuote)
{
    EXPECT_EQ(CLIP("  a b  "), "  a b");
    EXPECT_EQ(CLIP("    "), "");
    EXPECT_EQ(trimBoth("  a b  "), "a b");
    EXPECT_EQ(trimBoth(""), "");
    EXPECT_EQ(LEN("ab  "), 4);
    EXPECT_EQ(LENclipped("ab  "), 2);
    EXPECT_EQ(ALL("-=", 5), "-=-=-");
    EXPECT_EQ(ALL("*").size(), 255U);
    // With nothing to repeat, the result is filled with blanks to the length asked for.
    EXPECT_EQ(ALL("", 3), "   ");
    EXPECT_EQ(ALL("ab", 0), "");
    EXPECT_EQ(quote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(quote(""), "''");
    // Both quotes are doubled, which makes four, and the enclosing pair makes six.
    EXPECT_EQ(quote("''"), "''''''");
}

TEST(StringNumeric, AcceptsOnlyWholeNumbers)
{
    struct Case { const char *s; bool numeric; };
    // Blanks around a number are accepted, but not a tab or a blank inside it. A point needs a
    // digit on at least one side.
    const Case cases[] = {
        {"0", true},      {"-12.5", true},  {"+3", true},     {"007", true},
        {".5", true},     {"5.", true},     {"  42  ", true}, {"-.5", true},
        {"", false},      {"-", false},     {"+", false},     {".", false},
        {"-.", false},    {"   ", false},   {"1e5", false},   {"1E5", false},
        {"1,000", false}, {"1.2.3", false}, {"12abc", false}, {"- 5", false},
        {"1 2", false},   {"+-1", false},   {"5-", false},    {"\t5", false},
        {"0x1F", false},  {"true", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NUMERIC(c.s), c.numeric) << '"' << c.s << '"';
        // Both functions must agree, so that text passing NUMERIC can also be parsed.
        EXPECT_EQ(Decimal::parse(c.s).has_value(), c.numeric) << '"' << c.s << '"';
    }
}

TEST(StringCompare, TrailingBlanksIgnoredBytesUnsigned)
{
    struct Case { const char *a, *b; int fixed, noCase; };
    // The shorter text compares as if padded with blanks (0x20): "A" is below "A!" (0x21) but
    // above "A\x01". Bytes count as unsigned, so 0xE9 comes after "z".
    const Case cases[] = {
        {"AB", "AB        ", 0, 0},   {"ab", "AB", 1, 0},
        {"", "   ", 0, 0},            {"A", "B", -1, -1},
        {"A", "A!", -1, -1},          {"A", "A\x01", 1, 1},
        {"\xE9", "z", 1, 1},          {"\xE9", "\xC9", 1, 0},
        {"abc", "abd", -1, -1},       {"b", "ABC", 1, 1},
    };
    for (const auto &c : cases) {
        // Reduces a result to -1, 0 or 1, as its size is not part of the check.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(compareFixed(c.a, c.b)), c.fixed) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(compareFixed(c.b, c.a)), -c.fixed) << c.b << " vs " << c.a;
        EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.noCase) << c.a << " vs " << c.b;
        EXPECT_EQ(equalsNoCase(c.a, c.b), c.noCase == 0);
    }
}

TEST(FixedStrings, AssignmentTruncatesAndPads)
{
    String<5> s("ABCDEFG");
    EXPECT_EQ(s.view(), "ABCDE");
    s = "AB";
    EXPECT_EQ(s.view(), "AB   ");
    EXPECT_EQ(s.str(), "AB");
    EXPECT_TRUE(s == "AB");
    EXPECT_TRUE(s == String<5>("AB "));
    EXPECT_TRUE(s < "AC");

    // The terminator takes one of the four bytes, so three characters fit.
    CString<4> c("ABCDEFG");
    EXPECT_EQ(c.view(), "ABC");
    EXPECT_EQ(c.data[3], '\0');
    c = "";
    EXPECT_EQ(c.view(), "");
    EXPECT_TRUE(c == "  ");

    // mixed fixed fields compare by text, trailing blanks ignored
    EXPECT_TRUE(String<8>("AB") == CString<3>("AB"));
    // The blank after "AB" is compared with "C" and is lower.
    EXPECT_TRUE(String<8>("AB") < String<3>("ABC"));
    EXPECT_TRUE(std::string("AB ") == String<2>("AB"));
}

} // namespace
} // namespace tevo
