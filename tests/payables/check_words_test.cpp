// The amount in words: the worked amounts, every group's boundaries, the
// longest texts whole, rounding of a third decimal (Decimal and REAL), and
// the amounts that have no words.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "payables/check_words.h"

namespace tevo::testing {
namespace {

using tevopays::CheckWords;
using tevopays::kCheckWordsWidth;

// The parse result is dereferenced unchecked, so a text passed here must be a valid decimal. Going
// through text keeps the amount exact: "12.345" is a true tie at the half cent, which a double
// could not promise.
Decimal wordsAmount(const char *text) { return *Decimal::parse(text); }

// Strips trailing blanks but keeps a leading one, which belongs to the expected words. For a
// string of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string withoutPadding(const std::string &s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

struct WordsCase {
    const char *amount;
    // The leading blank counts: amounts below one million start with one, amounts from one million
    // up do not.
    const char *words;   // without the padding
};

const WordsCase kWords[] = {
    // Worked amounts.
    {"0.00", " and 00/100"},
    {"0.50", " and 50/100"},
    {"7.00", " Seven and 00/100"},
    {"15.00", " Fifteen and 00/100"},
    {"21.00", " Twenty-One and 00/100"},
    {"101.00", " One Hundred One and 00/100"},
    {"999.99", " Nine Hundred Ninety-Nine and 99/100"},
    {"1000.00", " One Thousand and 00/100"},
    {"1234.56", " One Thousand Two Hundred Thirty-Four and 56/100"},
    {"12345.67", " Twelve Thousand Three Hundred Forty-Five and 67/100"},
    {"101000.00", " One Hundred One Thousand and 00/100"},
    {"1000000.00", "One Million and 00/100"},
    {"1005000.00", "One Million Five Thousand and 00/100"},
    {"15000000.00", "Fifteen Million and 00/100"},
    {"21000000.05", "Twenty-One Million and 05/100"},
    // Group boundaries: the first and last of teens and tens, each word of
    // the tables at the end of its slot, a zero inside a group.
    {"0.01", " and 01/100"},
    {"1.00", " One and 00/100"},
    {"9.00", " Nine and 00/100"},
    {"10.00", " Ten and 00/100"},
    {"11.00", " Eleven and 00/100"},
    {"17.00", " Seventeen and 00/100"},
    {"19.00", " Nineteen and 00/100"},
    {"20.00", " Twenty and 00/100"},
    {"30.00", " Thirty and 00/100"},
    {"48.00", " Forty-Eight and 00/100"},
    {"73.00", " Seventy-Three and 00/100"},
    {"99.00", " Ninety-Nine and 00/100"},
    {"100.00", " One Hundred and 00/100"},
    {"110.00", " One Hundred Ten and 00/100"},
    {"300.00", " Three Hundred and 00/100"},
    {"700.00", " Seven Hundred and 00/100"},
    {"999.00", " Nine Hundred Ninety-Nine and 00/100"},
    {"1001.00", " One Thousand One and 00/100"},
    {"9999.00", " Nine Thousand Nine Hundred Ninety-Nine and 00/100"},
    {"10000.00", " Ten Thousand and 00/100"},
    {"19019.00", " Nineteen Thousand Nineteen and 00/100"},
    {"20020.00", " Twenty Thousand Twenty and 00/100"},
    {"100000.00", " One Hundred Thousand and 00/100"},
    {"999999.99", " Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and 99/100"},
    {"1000001.00", "One Million One and 00/100"},
    {"2000000.00", "Two Million and 00/100"},
    {"9000000.00", "Nine Million and 00/100"},
    {"10000000.00", "Ten Million and 00/100"},
    {"19000000.00", "Nineteen Million and 00/100"},
    {"20000000.00", "Twenty Million and 00/100"},
    {"90100000.00", "Ninety Million One Hundred Thousand and 00/100"},
    {"11011011.11", "Eleven Million Eleven Thousand Eleven and 11/100"},
    // The longest texts, whole.
    {"99999999.99",
     "Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and 99/100"},
    {"73373373.77",
     "Seventy-Three Million Three Hundred Seventy-Three Thousand Three Hundred Seventy-Three and 77/100"},
    {"77777777.77",
     "Seventy-Seven Million Seven Hundred Seventy-Seven Thousand Seven Hundred Seventy-Seven and 77/100"},
    // A third decimal rounds half away from zero to the cent.
    {"12.345", " Twelve and 35/100"},
    {"12.344", " Twelve and 34/100"},
    {"0.995", " One and 00/100"},
    {"99999999.994", "Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and 99/100"},
    {"-0.004", " and 00/100"},
};

TEST(CheckWords, WritesEachAmountOutAndPadsTheFieldWithoutCuttingIt)
{
    for (const WordsCase &c : kWords) {
        SCOPED_TRACE(c.amount);
        const std::optional<std::string> words = CheckWords(wordsAmount(c.amount));
        // Stops the test before an empty optional is dereferenced below; the trace names the
        // amount that had no words.
        ASSERT_TRUE(words.has_value());
        EXPECT_EQ(withoutPadding(*words), c.words);
        // Padding fills up to the field width, and a longer text keeps its own length, hence the
        // larger of the two.
        EXPECT_EQ(words->size(), std::max(kCheckWordsWidth, std::string(c.words).size()));
    }
}

TEST(CheckWords, TheLongestTextsAreWholeAndOnlyTheLongerThanTheFieldPassIt)
{
    // With 89 characters of words, a size of 90 pins the field width itself.
    EXPECT_EQ(CheckWords(wordsAmount("99999999.99"))->size(), 90u) << "89 characters and one blank";
    const std::string longest = *CheckWords(wordsAmount("73373373.77"));
    EXPECT_EQ(longest.size(), 97u);
    // At 97 characters this text passes the 90 of the field by seven. A cut at the width would
    // lose exactly " 77/100", so the ending is checked as well as the size.
    EXPECT_TRUE(longest.ends_with("Seventy-Three and 77/100"));
}

TEST(CheckWords, ARealAmountRoundsItsExactValueOnceToTheCent)
{
    // The 2.675 row catches rounding twice: going to three decimals first would give 2.675 and
    // then 2.68, while the stored value, slightly lower, gives 2.67. The 0.125 row tells half away
    // from zero (0.13) from half to even (0.12).
    const struct {
        double amount;
        const char *words;
    } cases[] = {
        {1234.56, " One Thousand Two Hundred Thirty-Four and 56/100"},
        {2.675, " Two and 67/100"},   // the double lies below 2.675
        {0.125, " and 13/100"},       // exact in binary: half away from zero
        {99999999.99, "Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred Ninety-Nine and 99/100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        const std::optional<std::string> words = CheckWords(c.amount);
        ASSERT_TRUE(words.has_value());
        EXPECT_EQ(withoutPadding(*words), c.words);
    }
}

TEST(CheckWords, AmountsTheFiguresCannotHoldHaveNoWords)
{
    // The limits apply to the rounded amount: -0.005 becomes -0.01 and is refused, and
    // 99999999.995 becomes 100000000.00, one digit too many, though 99999999.994 still has words.
    for (const char *amount : {"-0.01", "-0.005", "-1000.00", "100000000.00", "99999999.995", "123456789.00"}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(CheckWords(wordsAmount(amount)).has_value());
    }
    // NaN compares false with both limits, so a test for "below zero or too large" alone would let
    // it through. Values such as 1e300 and infinity must be refused before a conversion to an
    // integer, which is undefined when the value does not fit.
    for (double amount : {-0.01, 1e8, 1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(CheckWords(amount).has_value());
    }
}

} // namespace
} // namespace tevo::testing
