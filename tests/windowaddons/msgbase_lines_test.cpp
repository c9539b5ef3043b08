// The message text cut into lines without a window: separators, doubled
// bars, line ends, word-wrapping at 75 with the 120 rule, runs without
// blanks, and button lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/strfuncs.h"
#include "windowaddons/messagebox/brill_standard_message.h"

namespace tevo {
namespace msgbase_lines {

// Copies only the first NoOfStrings entries, counted from 0, so whatever the array holds beyond
// that never takes part in a comparison.
std::vector<std::string> lines(const BrillStandardMessageClass &m)
{
    std::vector<std::string> out;
    for (int i = 0; i < m.NoOfStrings; ++i)
        out.push_back(m.StringArray[std::size_t(i)].str());
    return out;
}

// Puts nothing between the parts, so it gives back the original only for text cut without dropping
// a blank.
std::string joined(const std::vector<std::string> &parts)
{
    std::string all;
    for (const std::string &p : parts)
        all += p;
    return all;
}

// maxPieces is the number of cuts, not of entries: "a|b|c|d" with 2 gives "a", "b" and the uncut
// rest "c|d".
struct ExtractCase {
    const char *name;
    std::string text;
    int maxPieces;
    bool repeatBar;
    std::vector<std::string> expected;
};

// A doubled bar has three readings here: an empty line between two others, one shown bar when
// ShowRepeatBar is on, and one bar in a button list (7 cuts) even with that setting off.
TEST(MessageLines, ExtractCutsAtSeparators)
{
    const ExtractCase cases[] = {
        {"bars", "one|two|three", 120, false, {"one", "two", "three"}},
        {"CR LF", "one\r\ntwo", 120, false, {"one", "two"}},
        {"LF", "one\ntwo", 120, false, {"one", "two"}},
        {"lone CR", "one\rtwo|x", 120, false, {"one\rtwo", "x"}},
        {"trailing bar", "one|", 120, false, {"one", ""}},
        {"doubled bar", "a||b", 120, false, {"a", "", "b"}},
        {"doubled bar shown", "a||b|c", 120, true, {"a|b", "c"}},
        {"doubled bar after a line feed", "x\na||b", 120, true, {"x", "a|b"}},
        {"doubled bar in a button list", "Yes||No|Cancel", 7, false, {"Yes|No", "Cancel"}},
        {"max pieces", "a|b|c|d", 2, false, {"a", "b", "c|d"}},
        {"empty pieces", "||", 120, false, {"", "", ""}},
    };
    for (const ExtractCase &c : cases) {
        BrillStandardMessageClass m;
        // Neither Init nor Open is called in these tests, so the wrapping column has to be given
        // by hand before any text is cut.
        m.MaxLen = 75;
        m.SetGlobalSetting("ShowRepeatBar", c.repeatBar ? "1" : "0");
        m.ExtractStringToQueue(c.text, c.maxPieces, 0);
        EXPECT_EQ(lines(m), c.expected) << c.name;
    }
}

// A second call goes on after the entries already stored instead of starting over, so a caller
// that wants a fresh list must reset it first.
TEST(MessageLines, ExtractAppendsAfterWhatIsThere)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    m.ExtractStringToQueue("a|b", 120, 0);
    m.ExtractStringToQueue("c", 120, 0);
    EXPECT_EQ(lines(m), (std::vector<std::string>{"a", "b", "c"}));
}

// Ordinary words, four letters and a blank each.
std::string words(int count)
{
    // The result has 5 * count - 1 characters, as no blank follows the last word: 40 words make
    // 199.
    std::string s;
    for (int i = 0; i < count; ++i)
        s += (i ? " " : "") + std::string(4, char('a' + i % 26));
    return s;
}

// Fifteen words end at column 74 and the sixteenth fills columns 76 to 79, so the line ends after
// it. The blank at each break is dropped, which is why the pieces are rejoined with one; 16 + 16 +
// 8 words make the three lines.
TEST(MessageLines, BreakWrapsAtTheWordCrossingColumn75)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    m.BreakStringToQueue(words(40));    // 199 characters
    const std::vector<std::string> got = lines(m);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].size(), 79u);      // 16 words: the 16th crosses column 75
    EXPECT_EQ(got[0], words(16));
    EXPECT_EQ(got[1].size(), 79u);
    EXPECT_EQ(got[0] + " " + got[1] + " " + got[2], words(40));
}

// The first blank beyond column 75 is at column 168, past 120, so the line goes back to the blank
// after "here". The 150 x's then have no blank to go back to and are cut at 120, leaving 30 for
// the last line.
TEST(MessageLines, BreakEndsBeforeTheLastBlankWhenTheNextLiesPast120)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    const std::string text = "short words here " + std::string(150, 'x') + " tail";
    m.BreakStringToQueue(text);
    EXPECT_EQ(lines(m),
              (std::vector<std::string>{"short words here", std::string(120, 'x'), std::string(30, 'x') + " tail"}));
}

TEST(MessageLines, RunsWithoutBlanksKeepEveryCharacter)
{
    for (int length : {121, 250, 600}) {
        std::string run;
        for (int i = 0; i < length; ++i)
            run += char('a' + i % 26);
        BrillStandardMessageClass m;
        m.MaxLen = 75;
        m.BreakStringToQueue(run);
        const std::vector<std::string> got = lines(m);
        EXPECT_EQ(joined(got), run) << length;
        for (const std::string &line : got)
            EXPECT_LE(line.size(), 120u) << length;
        // Rounds up to whole lines of 120: 121 characters need 2, 250 need 3 and 600 need 5.
        EXPECT_EQ(got.size(), std::size_t((length + 119) / 120)) << length;
    }
}

// The run of 300 becomes 120 + 120 + 60, three lines between "first" and "last", which makes five.
TEST(MessageLines, ALongPieceBetweenSeparatorsIsWrappedNotCut)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    const std::string run(300, 'r');
    m.ExtractStringToQueue("first|" + run + "|last", 120, 0);
    const std::vector<std::string> got = lines(m);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.front(), "first");
    EXPECT_EQ(got.back(), "last");
    EXPECT_EQ(got[1] + got[2] + got[3], run);
}

// Each call passes 119 bars, that is 120 empty pieces, so three calls offer 360 lines. Those past
// 255 are dropped and the count stays there.
TEST(MessageLines, NoMoreThan255LinesAreStored)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    for (int i = 0; i < 3; ++i)
        m.ExtractStringToQueue(std::string(119, '|'), 120, 0);
    EXPECT_EQ(m.NoOfStrings, 255);
}

// Blanks alone give no line when wrapped, whereas empty pieces between separators do count as
// lines in ExtractStringToQueue.
TEST(MessageLines, EmptyTextGivesNoLineToWrap)
{
    BrillStandardMessageClass m;
    m.MaxLen = 75;
    m.BreakStringToQueue("    ");
    EXPECT_EQ(m.NoOfStrings, 0);
}

// Seven cuts leave the eighth entry with all that remains, bars included.
TEST(MessageLines, AButtonListIsNeverWrappedAndMakesAtMostEightEntries)
{
    BrillStandardMessageClass ten;
    ten.MaxLen = 75;
    ten.ExtractStringToQueue("A|B|C|D|E|F|G|H|I|J", 7, 0);
    EXPECT_EQ(lines(ten), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H|I|J"}));

    BrillStandardMessageClass longCaption;
    longCaption.MaxLen = 75;
    // 60 words make 299 characters, well past the wrapping column, yet the caption stays one entry
    // cut at 255. Character 255 falls on a blank, hence the CLIP on the expected side.
    const std::string caption = words(60).substr(0, 300);
    longCaption.ExtractStringToQueue("Yes|" + caption, 7, 0);
    EXPECT_EQ(lines(longCaption), (std::vector<std::string>{"Yes", std::string(CLIP(caption.substr(0, 255)))}));
}

} // namespace msgbase_lines
} // namespace tevo
