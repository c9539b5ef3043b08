// The display-picture table: every picture turns back into its display
// format, every one is a picture the runtime can show, the kinds and their
// rows in list order, and a picture outside the table changes nothing.
#include <gtest/gtest.h>

#include "runtime/pictures/picture.h"
#include "utilities/display_pictures.h"

namespace tevo {
namespace {

TEST(DisplayPictures, FormatStringGivesEachPicturesDisplayFormat)
{
    ASSERT_EQ(displayPictures().size(), 50u);
    for (const DisplayPicture &row : displayPictures()) {
        SCOPED_TRACE(row.picture);
        String<20> description("unchanged");
        String<20> picture(row.picture);   // as a settings field holds it, blank-padded
        FormatString(picture, description);
        EXPECT_EQ(description.str(), std::string(row.format.substr(0, 20)));
        EXPECT_NO_THROW(FORMAT(Value(1), row.picture));
    }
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
    for (const Case &c : {Case{"@D17", DisplayKind::Date}, Case{"@d6", DisplayKind::Date},
                          Case{"@T3", DisplayKind::Time}, Case{"@n-15.2", DisplayKind::Numeric},
                          Case{"@s30", DisplayKind::String}, Case{"@P(###)###-####P", DisplayKind::String},
                          Case{"", DisplayKind::String}})
        EXPECT_EQ(displayKindOf(c.picture), c.kind) << c.picture;

    const auto dates = displayPicturesOf(DisplayKind::Date);
    ASSERT_EQ(dates.size(), 19u);
    EXPECT_EQ(dates.front()->picture, "@D17");
    EXPECT_EQ(dates.back()->picture, "@D16");
    EXPECT_EQ(displayPicturesOf(DisplayKind::Time).size(), 8u);
    EXPECT_EQ(displayPicturesOf(DisplayKind::Numeric).size(), 15u);
    const auto strings = displayPicturesOf(DisplayKind::String);
    ASSERT_EQ(strings.size(), 8u);
    EXPECT_EQ(strings[5]->example, "(555)201-7733");

    for (DisplayKind k : {DisplayKind::Numeric, DisplayKind::String, DisplayKind::Date, DisplayKind::Time})
        EXPECT_EQ(displayKindNamed(displayKindName(k)), k);
    EXPECT_EQ(displayKindName(DisplayKind::Numeric), "Numeric");
    EXPECT_FALSE(displayKindNamed("Money").has_value());
}

TEST(DisplayPictures, TakingARowSetsBothArguments)
{
    String<20> picture("@s5"), description("$$$$$");
    takeDisplayPicture(*displayPicturesOf(DisplayKind::Time)[2], picture, description);
    EXPECT_EQ(picture.str(), "@T1");
    EXPECT_EQ(description.str(), "hh:mm");
}

} // namespace
} // namespace tevo
