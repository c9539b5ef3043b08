// The fuzzy matcher's score: the share of the phrase's words that begin a
// word of the text, with and without case and word order.
#include <gtest/gtest.h>

#include "framework/fuzzy.h"

namespace tevo {
namespace {

TEST(FuzzyMatch, ScoresTheShareOfThePhrasesWordsFound)
{
    FuzzyClass fuzzy;
    fuzzy.Init();
    fuzzy.SetOption(FuzzyClass::IgnoreCase, 1);
    fuzzy.SetOption(FuzzyClass::WordOrder, 0);
    const struct {
        const char *text, *phrase;
        int ignoreCase, wordOrder, score;
    } cases[] = {
        {"Acme Office Supplies Ltd", "office supplies", 1, 0, 100},
        {"Acme Office Supplies Ltd", "supp acme", 1, 0, 100},
        {"Acme Office Supplies Ltd", "supp acme", 1, 1, 50},
        {"Acme Office Supplies Ltd", "office supplies", 0, 0, 0},
        {"Acme Office Supplies Ltd", "Office paper", 0, 0, 50},
        {"Acme Office Supplies Ltd", "fice", 1, 0, 0},          // words are matched from their start
        {"Cafe \xC9t\xE9, Z\xFCrich", "Z\xDCRICH \xE9t\xE9", 1, 0, 100},   // Latin-1 letters fold too
        {"A-1 Motors", "a 1 motors", 1, 0, 100},
        {"Acme", "", 1, 0, 0},
        {"", "acme", 1, 0, 0},
        {"one two three", "one two four", 1, 0, 66},
    };
    for (const auto &c : cases) {
        fuzzy.SetOption(FuzzyClass::IgnoreCase, c.ignoreCase);
        fuzzy.SetOption(FuzzyClass::WordOrder, c.wordOrder);
        EXPECT_EQ(fuzzy.Match(c.text, c.phrase), c.score) << c.text << " / " << c.phrase;
    }
    fuzzy.Kill();
    EXPECT_EQ(fuzzy.Option(FuzzyClass::IgnoreCase), 1);
    EXPECT_EQ(fuzzy.Option(FuzzyClass::WordOrder), 0);
}

} // namespace
} // namespace tevo
