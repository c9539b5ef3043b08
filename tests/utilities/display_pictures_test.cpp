// The display-picture table: every picture turns back into its display
// format, every one is a picture the runtime can show, the kinds and their
// rows in list order, and a picture outside the table changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "utilities/display_pictures.h"

namespace tevo {
namespace {

// The fifty pictures by kind in list order, written out here: each with
// the display format a settings field shows for it and the example the list
// gives beside it (none for the machine's own date and time formats).
struct Row {
    DisplayKind kind;
    // The views point at string literals, so the rows own no text. An example is compared only
    // with the text the table holds for that row, never with what FORMAT produces for the picture.
    std::string_view picture, format, example;
};
// The order of rows within a kind matters, because the list test filters this table by kind and
// compares the result entry by entry. The lists do not run by picture number: @D17 and @D18 stand
// ahead of @D1, so the date list ends on @D16. A picture added to the table under test needs its
// row here too, at the same place in its kind.
constexpr Row kRows[] = {
    {DisplayKind::Date, "@D17", "Windows Short Date", ""},
    {DisplayKind::Date, "@D18", "Windows Long Date", ""},
    {DisplayKind::Date, "@D1", "mm/dd/yy", "10/31/59"},
    {DisplayKind::Date, "@D01", "mm/dd/yy", "01/01/95"},
    {DisplayKind::Date, "@D2", "mm/dd/yyyy", "10/31/1959"},
    {DisplayKind::Date, "@D3", "mmm dd, yyyy", "OCT 31,1959"},
    {DisplayKind::Date, "@D4", "mmmmmmmmm dd, yyyy", "October 31, 1959"},
    {DisplayKind::Date, "@D5", "dd/mm/yy", "31/10/59"},
    {DisplayKind::Date, "@D6", "dd/mm/yyyy", "31/10/1959"},
    {DisplayKind::Date, "@D7", "dd mmm yy", "31 OCT 59"},
    {DisplayKind::Date, "@D8", "dd mmm yyyy", "31 OCT 1959"},
    {DisplayKind::Date, "@D9", "yy/mm/dd", "59/10/31"},
    {DisplayKind::Date, "@D10", "yyyy/mm/dd", "1959/10/31"},
    {DisplayKind::Date, "@D11", "yymmdd", "591031"},
    {DisplayKind::Date, "@D12", "yyyymmdd", "19591031"},
    {DisplayKind::Date, "@D13", "mm/yy", "10/59"},
    {DisplayKind::Date, "@D14", "mm/yyyy", "10/1959"},
    {DisplayKind::Date, "@D15", "yy/mm", "59/10"},
    {DisplayKind::Date, "@D16", "yyyy/mm", "1959/10"},
    {DisplayKind::Time, "@T7", "Windows Short Time", ""},
    {DisplayKind::Time, "@T8", "Windows Long Time", ""},
    {DisplayKind::Time, "@T1", "hh:mm", "17:30"},
    {DisplayKind::Time, "@T2", "hhmm", "1730"},
    {DisplayKind::Time, "@T3", "hh:mmXM", "5:30PM"},
    {DisplayKind::Time, "@T4", "hh:mm:ss", "17:30:00"},
    {DisplayKind::Time, "@T5", "hhmmss", "173000"},
    {DisplayKind::Time, "@T6", "hh:mm:ssXM", "5:30:00PM"},
    {DisplayKind::Numeric, "@n-15", "###,###,###,###", "123,456,789,012"},
    {DisplayKind::Numeric, "@n-_15", "###############", "123,456,789,012"},
    {DisplayKind::Numeric, "@n-015", "000000#########", "000000012345678"},
    {DisplayKind::Numeric, "@n-*15", "*****##,###,###", "*****12,345,678"},
    {DisplayKind::Numeric, "@n-15_", "###############", "123 456 789 012"},
    {DisplayKind::Numeric, "@n-15.2", "####,###,###.##", "1234,567,890.99"},
    {DisplayKind::Numeric, "@n-_15.2", "############.##", "123456789012.99"},
    {DisplayKind::Numeric, "@n-015.2", "000000######.##", "000000012345.99"},
    {DisplayKind::Numeric, "@n-*15.2", "*****###,###.##", "*****312,345.99"},
    {DisplayKind::Numeric, "@n-15.2_", "#### ### ###.##", "1234 567 890.99"},
    {DisplayKind::Numeric, "@n-15.4", "##,###,###.####", "34,567,890.9999"},
    {DisplayKind::Numeric, "@n-_15.4", "##########.####", "3456789012.9999"},
    {DisplayKind::Numeric, "@n-015.4", "00000#####.####", "0000002345.9999"},
    {DisplayKind::Numeric, "@n-*15.4", "****##,###.####", "****12,345.9999"},
    {DisplayKind::Numeric, "@n-15.4_", "## ### ###.####", "34 567 890.9999"},
    {DisplayKind::String, "@s30", "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$", "30 Character string"},
    {DisplayKind::String, "@s20", "$$$$$$$$$$$$$$$$$$$$", "20 Character string"},
    {DisplayKind::String, "@s15", "$$$$$$$$$$$$$$$", "15 Character string"},
    {DisplayKind::String, "@s10", "$$$$$$$$$$", "10 Character string"},
    {DisplayKind::String, "@s5", "$$$$$", "5 Character string"},
    {DisplayKind::String, "@P(###)###-####P", "(###)###-####", "(555)201-7733"},
    {DisplayKind::String, "@P###/###-####P", "###/###-####", "000/201-7733"},
    {DisplayKind::String, "@P###-##-####P", "###-##-####", "333-44-5555"},
};

TEST(DisplayPictures, FormatStringGivesEachPicturesDisplayFormat)
{
    // The loop below walks only these rows, so a picture added to the table alone would go
    // unnoticed without this comparison of sizes.
    ASSERT_EQ(displayPictures().size(), std::size(kRows));
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.picture);
        // Set anew for every row, so a picture that is not found leaves "unchanged" and fails.
        // With one variable for all rows a miss could pass: @D1 and @D01 follow each other and
        // share the format "mm/dd/yy".
        String<20> description("unchanged");
        String<20> picture(row.picture);   // as a settings field holds it, blank-padded
        FormatString(picture, description);
        // A description holds twenty characters: the thirty-character
        // string's format is cut.
        EXPECT_EQ(description.str(), std::string(CLIP(row.format.substr(0, 20))));
        // Only the absence of an exception is checked here, with the same value 1 for dates,
        // times, numbers and strings; the formatted text is ignored.
        EXPECT_NO_THROW(FORMAT(Value(1), row.picture));
    }
    // These pictures are passed as plain literals, without the padding of a String<20>. One
    // description can serve all three calls because each expected format differs from the one
    // before it.
    String<20> d;
    FormatString("@D2", d);
    EXPECT_EQ(d.str(), "mm/dd/yyyy");
    FormatString("@n-15.2", d);
    EXPECT_EQ(d.str(), "####,###,###.##");
    FormatString("@P###-##-####P", d);
    EXPECT_EQ(d.str(), "###-##-####");
}

TEST(DisplayPictures, APictureOutsideTheTableLeavesTheDescription)
{
    // Near misses of real rows: an unknown number, the wrong letter case (@d2, @N-15), a leading
    // blank and an empty picture. The lookup must match case and leading blanks exactly.
    for (std::string_view picture : {"@D99", "@d2", " @D2", "", "@N-15"}) {
        String<20> d("as it was");
        FormatString(picture, d);
        EXPECT_EQ(d.str(), "as it was") << picture;
    }
}

TEST(DisplayPictures, TheListOpensOnThePicturesKindWithItsRowsInOrder)
{
    struct Case {
        std::string_view picture;
        DisplayKind kind;
    };
    // Finding the kind is looser than finding the format: "@d6" in lower case has no row of its
    // own and still opens the dates, and an empty picture opens the strings.
    for (const Case &c : {Case{"@D17", DisplayKind::Date}, Case{"@d6", DisplayKind::Date},
                          Case{"@T3", DisplayKind::Time}, Case{"@n-15.2", DisplayKind::Numeric},
                          Case{"@s30", DisplayKind::String}, Case{"@P(###)###-####P", DisplayKind::String},
                          Case{"", DisplayKind::String}})
        EXPECT_EQ(displayKindOf(c.picture), c.kind) << c.picture;

    // Each kind's list holds its rows of the table above, in its order,
    // with their examples.
    for (DisplayKind k : {DisplayKind::Date, DisplayKind::Time, DisplayKind::Numeric, DisplayKind::String}) {
        SCOPED_TRACE(displayKindName(k));
        std::vector<std::string> expected, listed;
        for (const Row &row : kRows)
            if (row.kind == k)
                expected.push_back(std::string(row.picture) + " " + std::string(row.example));
        for (const DisplayPicture *p : displayPicturesOf(k))
            listed.push_back(std::string(p->picture) + " " + std::string(p->example));
        // Comparing whole vectors catches a missing, an extra and a misplaced row alike. A row
        // without an example adds its picture and a trailing blank on both sides.
        EXPECT_EQ(listed, expected);
    }
    const auto dates = displayPicturesOf(DisplayKind::Date);
    // An assertion that ends the test, since front() and back() on an empty list would be
    // undefined. The four sizes, 19, 8, 15 and 8, add up to the fifty rows.
    ASSERT_EQ(dates.size(), 19u);
    EXPECT_EQ(dates.front()->picture, "@D17");
    EXPECT_EQ(dates.back()->picture, "@D16");
    EXPECT_EQ(displayPicturesOf(DisplayKind::Time).size(), 8u);
    EXPECT_EQ(displayPicturesOf(DisplayKind::Numeric).size(), 15u);
    const auto strings = displayPicturesOf(DisplayKind::String);
    ASSERT_EQ(strings.size(), 8u);
    // Index 5 is the sixth string row, the first one after the five @s pictures; the size asserted
    // above keeps the access in range.
    EXPECT_EQ(strings[5]->example, "(555)201-7733");

    // Each kind's name must lead back to the same kind. A name that is not recognised gives an
    // empty optional, which equals no kind and so fails here.
    for (DisplayKind k : {DisplayKind::Numeric, DisplayKind::String, DisplayKind::Date, DisplayKind::Time})
        EXPECT_EQ(displayKindNamed(displayKindName(k)), k);
    EXPECT_EQ(displayKindName(DisplayKind::Numeric), "Numeric");
    EXPECT_FALSE(displayKindNamed("Money").has_value());
}

TEST(DisplayPictures, TakingARowSetsBothArguments)
{
    // Both start as a matching string row, so an argument left untouched shows up. Index 2 of the
    // times is @T1, behind @T7 and @T8.
    String<20> picture("@s5"), description("$$$$$");
    takeDisplayPicture(*displayPicturesOf(DisplayKind::Time)[2], picture, description);
    EXPECT_EQ(picture.str(), "@T1");
    EXPECT_EQ(description.str(), "hh:mm");
}

} // namespace
} // namespace tevo
