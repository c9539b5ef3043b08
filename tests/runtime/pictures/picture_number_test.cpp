// Numeric and scientific pictures: layout, grouping, fill, literals, signs,
// rounding, blanks and overflow when formatting; signs, separators, literals
// and refusals when reading back.
#include "runtime/pictures/picture.h"
#include "runtime/support/picture_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tevo {
namespace {

// Checks numeric and scientific pictures in both directions from tables of decimals written as
// text, so no binary floating-point literal rounds a value first. D turns a row's text into the
// Decimal to format, and number turns the expected reading into an optional, where an empty one
// stands for a refusal. Formatting rounds to the picture's places and then fits the result into
// the width, or fills the width with '#'. Reading accepts more spellings than formatting writes,
// so several texts can give one value. The later tests format first and then read that same text
// back.
Decimal D(const char *text) { return decimalOf(text); }

std::optional<Value> number(const char *text)
{
    // A null must stay apart from "0": the first expects a refusal, the second a zero that was
    // read.
    return text ? std::optional<Value>(decimalOf(text)) : std::nullopt;
}

// Rounding comes before the width is judged, and the width covers sign, separators, point and
// literals. 999999999.995 cut to two places would fit @n-14.2 exactly, but it rounds to
// 1,000,000,000.00, which is 16 characters, so the row shows 14 '#'. A minus takes a place only
// when there is one: 123,456,789,012 fills all 15 places of @n-15.
TEST(NumberPicture, Formats)
{
    struct Case { const char *picture; const char *value; const char *out; };
    // An underscore before the width turns grouping off: 123456789012.99 is 15 characters and fits
    // @n-_15.2, while commas would make it 18. After the width it groups with blanks instead. Zero
    // fill drops the separators and keeps the minus in front, so -12 in @n06 is -00012; star fill
    // puts the stars before the minus. A leading literal stands between minus and digits, as in
    // -$5.00.
    const Case cases[] = {
        // the numeric rows of the picture list whose examples fit their pictures
        {"@n-15", "123456789012", "123,456,789,012"},
        {"@n-015", "12345678", "000000012345678"},
        {"@n-*15", "12345678", "*****12,345,678"},
        {"@n-15_", "123456789012", "123 456 789 012"},
        {"@n-_15.2", "123456789012.99", "123456789012.99"},
        {"@n-015.2", "12345.99", "000000012345.99"},
        {"@n-*15.2", "312345.99", "*****312,345.99"},
        {"@n-15.4", "34567890.9999", "34,567,890.9999"},
        {"@n-_15.4", "3456789012.9999", "3456789012.9999"},
        {"@n-015.4", "2345.9999", "0000002345.9999"},
        {"@n-*15.4", "12345.9999", "****12,345.9999"},
        {"@n-15.4_", "34567890.9999", "34 567 890.9999"},
        // rows whose examples do not fit: the honest result
        {"@n-_15", "123456789012", "   123456789012"},
        {"@n-15.2", "234567890.99", " 234,567,890.99"},
        {"@n-15.2", "1234567890.99", "###############"},
        {"@n-15.2_", "1234567890.99", "###############"},
        // amounts: minus, rounding half away from zero, blank when zero
        {"@n-15.2b", "-1234.5", "      -1,234.50"},
        {"@n-15.2b", "0", "               "},
        {"@n-15.2b", "0.004", "               "},
        {"@n-15.2b", "-0.004", "               "},
        {"@n-15.2", "-0.004", "           0.00"},
        {"@n-15.2b", "0.005", "           0.01"},
        {"@n-15.2b", "-0.005", "          -0.01"},
        {"@n-15.2b", "-999999999.99", "-999,999,999.99"},
        {"@n-15.2b", "9999999999.99", "###############"},
        {"@n-14.2", "999999999.995", "##############"},
        {"@n-15.4b", "0.00005", "         0.0001"},
        {"@n-9.4", "12.5", "  12.5000"},
        // no '-' in the picture: a negative still shows its minus
        {"@n15.2", "-1234.5", "      -1,234.50"},
        {"n3", "-7", " -7"},
        // whole numbers, no grouping, zero padding
        {"@n_8b", "0", "        "},
        {"@n_8B", "12345678", "12345678"},
        {"@n_8b", "123456789", "########"},
        {"@n-_8b", "42", "      42"},
        {"@n_4b", "7", "   7"},
        {"@n_2", "123", "##"},
        {"@n2b", "5", " 5"},
        {"n3", "300", "300"},
        {"n3", "1000", "###"},
        {"n3", "0", "  0"},
        {"n3b", "0", "   "},
        {"n3", "2.5", "  3"},
        {"@n06", "1001", "001001"},
        {"@n06", "-12", "-00012"},
        {"@n-015.2", "-12.5", "-00000000012.50"},
        {"@n-*15.2", "-12.5", "*********-12.50"},
        {"@n-15_", "-1234567", "     -1 234 567"},
        // literals, kept where written and counted in the width
        {"n-10.2~%~b", "12.345", "    12.35%"},
        {"n-10.2~%~b", "0", "          "},
        {"n-10.2~%~b", "-1234.5", "-1,234.50%"},
        {"n-10.2~%~b", "123456", "##########"},
        {"@n~$~-10.2", "5", "     $5.00"},
        {"@n~$~-10.2", "-5", "    -$5.00"},
        // a cheque's figure: 8 integer places, star fill, no separator, cents
        {"@n*_11.2", "1234.56", "****1234.56"},
        {"@n_*11.2", "99999999.99", "99999999.99"},
        {"@n*_11.2", "0.5", "*******0.50"},
        {"@n*_11.2", "99999999.995", "###########"},
        // the widest numbers a Decimal holds
        {"@n-50", "1234567890123456789012345678901",
         "         1,234,567,890,123,456,789,012,345,678,901"},
        {"@n-50.2", "-12345678901234567890123456.789",
         "            -12,345,678,901,234,567,890,123,456.79"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.value);
        // Zero is judged after rounding too: -0.004 at two places is blank with b and 0.00 without
        // it, never with a minus.
        EXPECT_EQ(FORMAT(D(c.value), c.picture), c.out);
    }
}

TEST(NumberPicture, ReadsBack)
{
    struct Case { const char *picture; const char *text; const char *value; };   // nullptr: refused
    // Separators may be left out, but those typed must stand at every group of three, so 12,34 and
    // 1234,567 are refused while 1234.5 is read. Extra decimals round to the picture's places,
    // half away from zero: -1,234.565 gives -1234.57. The minus may lead or trail, not both. Empty
    // or blank text is zero, but a lone sign or literal is refused. A literal may be missing, and
    // a minus may stand on either side of a leading one.
    const Case cases[] = {
        {"@n-15.2b", "      -1,234.50", "-1234.5"},
        {"@n-15.2b", "", "0"},
        {"@n-15.2b", "     ", "0"},
        {"@n-15.2b", "1234.5", "1234.5"},
        {"@n-15.2b", "1,234.567", "1234.57"},
        {"@n-15.2b", "-1,234.565", "-1234.57"},
        {"@n-15.2b", "1234.5-", "-1234.5"},
        {"@n-15.2b", " - 12 ", "-12"},
        {"@n-15.2b", "+12", "12"},
        {"@n-15.2b", ".5", "0.5"},
        {"@n-15.2b", "12,345,678", "12345678"},
        {"@n-15.2b", "12,34", nullptr},
        {"@n-15.2b", "1,2345", nullptr},
        {"@n-15.2b", "1234,567", nullptr},
        {"@n-15.2b", "1,234,56.7", nullptr},
        {"@n-15.2b", "12a", nullptr},
        {"@n-15.2b", "-", nullptr},
        {"@n-15.2b", "--5", nullptr},
        {"@n-15.2b", "-5-", nullptr},
        {"@n-15.2b", "1.2.3", nullptr},
        {"@n-15.2b", "1 234", nullptr},
        {"@n-15.2b", "###############", nullptr},
        {"@n-15.2b", "1e5", nullptr},
        {"@n-15.2b", "12345678901234567890123456789012", nullptr},
        {"@n-15_", "123 456 789 012", "123456789012"},
        {"@n-15_", "-1 234", "-1234"},
        {"@n-*15", "*****12,345,678", "12345678"},
        {"@n*_11.2", "****1234.56", "1234.56"},
        {"@n-015", "000000012345678", "12345678"},
        {"@n06", "-00012", "-12"},
        {"@n3", "7", "7"},
        {"n-10.2~%~b", "12.35%", "12.35"},
        {"n-10.2~%~b", "12.35", "12.35"},
        {"n-10.2~%~b", "-1,234.50%", "-1234.5"},
        {"n-10.2~%~b", "%", nullptr},
        {"@n~$~-10.2", "-$5.00", "-5"},
        {"@n~$~-10.2", "$-5.00", "-5"},
        {"@n~$~-10.2", "$5", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " [" + c.text + "]");
        expectReads(c.picture, c.text, number(c.value));
    }
}

// Literals holding what a typed number may hold around it (blanks, '*',
// signs) still read back as the number shown.
TEST(NumberPicture, OddLiteralsReadBackAsShown)
{
    struct Case { const char *picture; const char *value; const char *out; };
    // The picture's own literals have to be told apart from fill and signs. With a '-' literal, "
    // -5" is plain 5 and only the second minus in "  --5" makes it negative. In "*****5" four
    // stars are fill and one is the literal.
    const Case cases[] = {
        {"@n~*RRR~-07.1", "5", "*RRR5.0"},
        {"@n*~*~6", "5", "*****5"},
        {"@n~-~5", "5", "   -5"},
        {"@n~-~5", "-5", "  --5"},
        {"@n5~-~", "5", "   5-"},
        {"@n~+~5", "5", "   +5"},
        {"@n~ $~9.2~ %~", "5", "  $5.00 %"},
        {"@n~ $~9.2~ %~", "-5", "- $5.00 %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.value);
        const Picture p(c.picture);
        const std::string shown = p.format(D(c.value));
        EXPECT_EQ(shown, c.out);
        // The value here needs no rounding, so the reading must equal the starting number, not
        // just show the same.
        expectReads(c.picture, shown, number(c.value));
    }
}

TEST(ScientificPicture, FormatsAndReadsBack)
{
    struct Case { const char *picture; const char *value; const char *out; };
    // The digits after the point are rounded first, and a carry moves the exponent: 9.99996 at
    // four places becomes 1.0000e+01. Without decimals 7e+00 fills @e5 exactly, so the minus of -7
    // no longer fits.
    const Case cases[] = {
        {"@e12.4", "1234.5678", "  1.2346e+03"},
        {"@e12.4", "0", "  0.0000e+00"},
        {"@e12.4b", "0", "            "},
        {"@e12.4", "-0.000123456", " -1.2346e-04"},
        {"@e12.4", "9.99996", "  1.0000e+01"},
        {"@e12.4", "5", "  5.0000e+00"},
        {"@e5", "7", "7e+00"},
        {"@e5", "-7", "#####"},
        {"@e-40.2", "1234567890123456789012345678901", "                                1.23e+30"},
        // rounded up past the 31 digits a number holds: it would not read back
        {"@e12", "-9999977777777777777777777777775", "############"},
        {"@e12.6", "9999999999999999999999999999999", "############"},
        {"@e12.6", "9999994999999999999999999999999", "9.999995e+30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.value);
        const Picture p(c.picture);
        const std::string shown = p.format(D(c.value));
        EXPECT_EQ(shown, c.out);
        if (shown.front() != '#') {
            // Only the text has to repeat, since rounding loses digits: 1234.5678 shows
            // 1.2346e+03, reads as 1234.6 and shows the same again. If the text were refused,
            // value() would throw and fail the test.
            EXPECT_EQ(p.format(p.deformat(shown).value()), shown);
        }
    }

    struct Read { const char *text; const char *value; };
    // The exponent may be left out, but an 'e' needs digits after it. 1e1234 is well formed yet
    // far beyond the 31 digits a number holds.
    const Read reads[] = {
        {"1.2346e+03", "1234.6"}, {"1.5E2", "150"},   {"-2.5e-3", "-0.0025"},
        {"42", "42"},             {"", "0"},          {"abc", nullptr},
        {"1e", nullptr},          {"1.2.3e1", nullptr}, {"1e1234", nullptr},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.text);
        expectReads("@e12.4", r.text, number(r.value));
    }
}

} // namespace
} // namespace tevo
