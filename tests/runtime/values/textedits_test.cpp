// The pure text edits, each as a table of cases: the examples the message
// windows, INI keys and colour settings rely on, blanks at both ends, and
// the replacements that must end.
#include "runtime/values/textedits.h"

#include <gtest/gtest.h>

namespace tevo {
namespace {

struct Edit {
    const char *in;
    const char *out;
};

TEST(TextEdits, AmpersandsClipboardAndIniKeys)
{
    const Edit amps[] = {
        {"Save & Close", "Save && Close"}, {"a&&b", "a&&b"}, {"a&&&b", "a&&&&b"},
        {"&", "&&"}, {"x&", "x&&"}, {"", ""}, {"&&&&", "&&&&"},
    };
    for (const auto &c : amps)
        EXPECT_EQ(escapeAmpersands(c.in), c.out) << c.in;

    const Edit clip[] = {
        {"ab|cd", "ab\r\ncd"}, {"one|two|   ", "one\r\ntwo\r\n"}, {"  x  ", "  x"},
        {"||", "\r\n\r\n"}, {"", ""},
    };
    for (const auto &c : clip)
        EXPECT_EQ(ForClipboard(c.in), c.out) << c.in;

    const Edit ini[] = {
        {"a=b\r\nc  ", "a_b__c  "}, {"   ", "   "}, {"", ""}, {"plain", "plain"}, {"==", "__"},
    };
    for (const auto &c : ini)
        EXPECT_EQ(RemoveIllegalIniChars(c.in), c.out) << c.in;
}

TEST(TextEdits, ExpandSpecialChrsDoublesQuotes)
{
    struct Case { const char *in; int leading; const char *out; };
    const Case cases[] = {
        {"a\"b\"c", 0, "a\"\"b\"\"c"},
        {"\"x\"", 1, "\"\"\"x\"\""},    // one more in front only with leading 1
        {"\"x\"", 0, "\"\"x\"\""},
        {"  \"x  ", 1, "\"  \"\"x"},    // first non-blank decides; trailing blanks go
        {"x\"", 1, "x\"\""},
        {"   ", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandSpecialChrs(c.in, c.leading), c.out) << c.in << ' ' << c.leading;
}

TEST(TextEdits, FindReplaceEndsAndContinuesAfterTheInsertedText)
{
    struct Case { const char *text, *find, *replace, *out; };
    const Case cases[] = {
        {"abcb", "b", "xy", "axycxy"},
        {"banana", "a", "b", "bbnbnb"},
        {"aaa", "a", "aa", "aaaaaa"},        // replacement holding the find text
        {"abc  ", "b", "bb", "abbc"},        // clipped once replaced
        {"abc  ", "z", "y", "abc  "},        // untouched when nothing matches
        {"abc", "", "x", "abc"},             // empty find: no change
        {"abc", "   ", "x", "abc"},
        {"a b", "b", "", "a "},
        {"AbA", "a", "x", "AbA"},            // case counts
        {"x{t}y{t}", "{t}", "[{t}]", "x[{t}]y[{t}]"},
        {"aaaa", "aa", "b", "bb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindReplace(c.text, c.find, c.replace), c.out) << c.text << '/' << c.find << '/' << c.replace;
}

TEST(TextEdits, HexTextAndColours)
{
    EXPECT_EQ(LongToHex(255), "000000FF");
    EXPECT_EQ(LongToHex(-1), "FFFFFFFF");
    EXPECT_EQ(LongToHex(0), "00000000");
    EXPECT_EQ(LongToHex(INT32_MIN), "80000000");
    EXPECT_EQ(LongToHex(0x1A2B3C), "001A2B3C");

    struct Case { const char *in; std::int32_t out; };
    const Case colours[] = {
        {"None", -1}, {"None  ", -1}, {"none", 0}, {"#FF0000", 255}, {"FF0000", 255},
        {"#00FF00", 255 * 256}, {"#FF", 255 * 65536}, {"", 0}, {"#", 0}, {"#12G456", 0},
        {"#010203", 1 + 2 * 256 + 3 * 65536}, {"#abcdef", 0xAB + 0xCD * 256 + 0xEF * 65536},
        {"FFF010203", 1 + 2 * 256 + 3 * 65536},   // digits beyond the lowest six do nothing
        {"1234567890", 0x45 + 0x67 * 256 + 0x89 * 65536},   // only nine are read
        {" #FF0000", 0},
    };
    for (const auto &c : colours)
        EXPECT_EQ(HtmlToColor(c.in), c.out) << c.in;
    EXPECT_EQ(ColorToHtml(1 + 2 * 256 + 3 * 65536), "#010203");
    EXPECT_EQ(ColorToHtml(-1), "#FFFFFF");
    EXPECT_EQ(ColorToHtml(0xABCDEF), "#EFCDAB");
}

TEST(TextEdits, SubstringIgnoringCase)
{
    struct Case { const char *sub, *s; int start, out; };
    const Case cases[] = {
        {"abc", "xxABCxx", 1, 3}, {"ABC", "xxabc", 1, 3}, {"\xE9", "caf\xC9", 1, 4},
        {"b", "abab", 3, 4}, {"z", "abc", 1, 0}, {"", "abc", 1, 0}, {"abcd", "abc", 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(instringNoCase(c.sub, c.s, c.start), c.out) << c.sub << " in " << c.s;
}

} // namespace
} // namespace tevo
