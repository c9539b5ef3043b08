// Proper-casing: the letter rules and the forced words as one table of
// texts, the pass checked against a plain search for every entry in turn
// over many mixed texts and lists, the list's removal operations, and an
// entry control proper-cased in its window.
#include <gtest/gtest.h>

#include <random>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "windowaddons/proper_case.h"

namespace tevo::testing {
namespace {

struct ProperRow {
    const char *text;
    const char *proper;
    std::vector<std::pair<const char *, std::uint8_t>> added{};   // forced words added first
};

const ProperRow kProperRows[] = {
    {"the bank of the west", "The Bank of the West"},
    {"van der berg", "van Der Berg"},
    {"123 main st ne", "123 Main St ne"},
    {"john smith md", "John Smith MD"},
    {"henry viii", "Henry VIII"},
    {"louis x", "Louis X"},
    {"1st avenue", "1St Avenue"},
    {"o'neil-smith", "O'Neil-Smith"},
    {"the o'neils' house", "The O'Neils' House"},
    {"ANNE-MARIE D'ARCY", "Anne-Marie D'Arcy"},
    {"mcdonald's of the west", "McDonald's of the West"},
    // Mc only at a word's start; after it the next letter is a capital.
    {"MCDONALD", "McDonald"},
    {"tomcat mcbride", "Tomcat McBride"},
    {"macmcx", "Macmcx"},
    // A possessive s stays small; an s that starts a name does not.
    {"JOHN'S", "John's"},
    {"o'sullivan", "O'Sullivan"},
    {"it's", "It's"},
    {"12b baker st", "12B Baker St"},
    // A joining word is kept capital only as the text's very first word.
    {"  the bank", "  the Bank"},
    {"(the bank)", "(the Bank)"},
    {"the", "The"},
    {"bank and  trust   ", "Bank and  Trust"},
    // A later entry's spelling wins; a word of several words.
    {"john smith md", "John Smith Md", {{"Md", 0}}},
    {"van der berg", "van der Berg", {{"van der", 0}}},
    {"van der berg", "van DER Berg", {{"van der", 0}, {"DER", 0}}},
    {"the van der berg", "The VAN DER Berg", {{"VAN DER", 1}}},
    // Latin-1 letters change case as UPPER and LOWER change them.
    {"\xE9lodie M\xDCLLER", "\xC9lodie M\xFCller"},
    {"andr\xE9 d'\xE9t\xE9", "Andr\xE9 D'\xC9t\xE9"},
    {"stra\xDF" "e", "Stra\xDF" "e"},
    {"   ", ""},
};

TEST(ProperCase, TextsComeOutAsTheTableSays)
{
    for (const ProperRow &row : kProperRows) {
        DelmProperClass p;
        for (const auto &[word, notAtStart] : row.added)
            p.AddForcedWord(word, notAtStart);
        EXPECT_EQ(p.ToProper(row.text), row.proper) << row.text;
        EXPECT_EQ(p.Length, long(CLIP(row.text).size())) << row.text;
        EXPECT_EQ(p.Name.value_or(""), row.proper) << row.text;
    }
}

// The letter rules as they are defined, left to right over the text as
// already rewritten: a letter that starts the text or follows a non-letter
// is upper case, except an s right after an apostrophe that ends a word;
// a letter after a letter is lower case, except the one right after a
// word-initial Mc. Trailing blanks are dropped.
std::string properLetters(std::string_view text)
{
    const auto upper = [](char c) { return UPPER(std::string(1, c))[0]; };
    const auto lower = [](char c) { return LOWER(std::string(1, c))[0]; };
    std::string name(CLIP(text));
    const long n = long(name.size());
    long mc = -2;   // where the M of the last Mc stands
    for (long i = 0; i < n; ++i) {
        const char c = name[std::size_t(i)];
        if (!isLatin1Letter(c))
            continue;
        const char before = i > 0 ? name[std::size_t(i - 1)] : ' ';
        char &at = name[std::size_t(i)];
        if (i == 0) {
            at = upper(c);
        } else if (isLatin1Letter(before)) {
            at = mc == i - 2 ? upper(c) : lower(c);
            if (at == 'c' && before == 'M')
                mc = i - 1;
        } else {
            const bool endsWord = i + 1 == n || !isLatin1Letter(name[std::size_t(i + 1)]);
            at = before == '\'' && lower(c) == 's' && endsWord ? 's' : upper(c);
        }
    }
    return name;
}

// The pass as it is defined: every entry in list order searched for in
// the work copy, each match written over the name.
std::string properSearchedEntryByEntry(const DelmProperClass &p, std::string name)
{
    std::string work = " " + UPPER(name) + " ";
    for (std::size_t i = 1; i + 1 < work.size(); ++i) {
        const char c = work[i];
        if (!isLatin1Letter(c) && !(c >= '0' && c <= '9') && c != '\'')
            work[i] = ' ';
    }
    for (const auto &e : p.ForcedWord)
        for (std::size_t at = work.find(e.PaddedUpper, e.NotAtStart ? 1 : 0); at != std::string::npos;
             at = work.find(e.PaddedUpper, at + 1))
            name.replace(at, std::size_t(e.Length), e.Word);
    return name;
}

TEST(ProperCase, TheForcedWordPassGivesWhatSearchingEveryEntryGives)
{
    const char *pieces[] = {"the", "van", "der", "x", "xiv", "MD", "o'neil", "mc", "and", "of", "NE",
                            "la", "los", "de la", "st.", "-", "'", "1st", "a", "ii", "du",
                            "MCBRIDE", "tomcat", "john's", "o'sullivan", "\xE9t\xC9"};
    std::mt19937 random(27);
    for (int list = 0; list < 40; ++list) {
        DelmProperClass p;
        const char *extra[] = {"Van Der", "der", "DE LA", "xIv", "the", "St", "la los", "A"};
        for (int k = 0; k < list % 6; ++k)
            p.AddForcedWord(extra[random() % std::size(extra)], std::uint8_t(random() % 2));
        if (list % 5 == 4)
            p.RemoveForcedWord("van");
        for (int n = 0; n < 50; ++n) {
            std::string text;
            for (int w = 0, words = 1 + int(random() % 6); w < words; ++w) {
                text += pieces[random() % std::size(pieces)];
                text += (random() % 4) ? " " : (random() % 2 ? "," : "  ");
            }
            const std::string got = p.ToProper(text);
            const std::string want = properSearchedEntryByEntry(p, properLetters(text));
            DelmProperClass lettersOnly;
            lettersOnly.RemoveForcedWords();
            ASSERT_EQ(lettersOnly.ToProper(text), properLetters(text)) << "text [" << text << "]";
            ASSERT_EQ(got, want) << "text [" << text << "] list " << list;
        }
    }
}

TEST(ProperCase, WordsLeaveTheListOneByOneOrAllTogether)
{
    DelmProperClass p;
    ASSERT_EQ(p.ForcedWord.size(), 64u);
    EXPECT_EQ(p.RemoveForcedWord("nosuch"), 1);
    EXPECT_EQ(p.RemoveForcedWord("THE"), 1);   // spelt exactly as listed
    EXPECT_EQ(p.ForcedWord.size(), 64u);
    EXPECT_EQ(p.RemoveForcedWord("the  "), 0);
    EXPECT_EQ(p.ForcedWord.size(), 63u);
    EXPECT_EQ(p.ToProper("the bank of the west"), "The Bank of The West");
    EXPECT_EQ(p.RemoveForcedWordAt(0), 1);
    EXPECT_EQ(p.RemoveForcedWordAt(64), 1);
    EXPECT_EQ(p.RemoveForcedWordAt(1), 0);   // "MD"
    EXPECT_EQ(p.ToProper("john smith md phd"), "John Smith Md PhD");

    p.RemoveForcedWords();
    EXPECT_TRUE(p.ForcedWord.empty());
    EXPECT_EQ(p.ToProper("henry viii of the west ne"), "Henry Viii Of The West Ne");

    // Blanks only: nothing is kept, and the pass has nothing to work on.
    EXPECT_EQ(p.ToProper("    "), "");
    EXPECT_EQ(p.Length, 0);
    EXPECT_FALSE(p.Name.has_value());
    p.HandleForcedWords();
    EXPECT_FALSE(p.Name.has_value());
    p.ToProper("x");
    p.DisposeName();
    EXPECT_FALSE(p.Name.has_value());
    EXPECT_EQ(p.Length, 0);
}

const WindowDefRegistration properWindowDef("tevotest$addons_proper", {
    .label = "P1$WINDOW",
    .caption = "Vendor",
    .at = {0, 0, 160, 60},
    .controls = {
        {.type = ControlType::Entry, .feq = "?NAME", .picture = "@s30", .use = "LOC:Name"},
        {.type = ControlType::Button, .feq = "?OK", .text = "OK"},
    },
});

TEST(ProperCase, AnEntryOfTheTargetWindowTakesItsProperText)
{
    Scheduler sched;
    Headless drv(sched);
    String<30> name;
    std::string answered, shown;
    drv.start([&] {
        Window w(windowDef("tevotest$addons_proper", "P1$WINDOW"), "Vendor");
        w.bindVariable("LOC:Name", name);
        name = "mcdonald's of the west";
        w.open();
        DelmProperClass p;
        answered = p.AcceptControl(w.feq("?NAME"));
        shown = w.at(w.feq("?NAME")).text;
        EXPECT_EQ(p.AcceptControl(99), "");
        w.close();
    });
    EXPECT_EQ(answered, "McDonald's of the West");
    EXPECT_EQ(name.str(), "McDonald's of the West");
    EXPECT_EQ(shown, "McDonald's of the West");
}

} // namespace
} // namespace tevo::testing
