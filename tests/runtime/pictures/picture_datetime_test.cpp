// Date and time pictures: every layout, blanks and out-of-range values when
// formatting; picture order, typed variants, the two-digit year window and
// refusals when reading back; the short and long settings.
#include "runtime/pictures/picture.h"
#include "runtime/support/picture_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tevo {
namespace {

// Fixes TODAY (for the year window) and restores the settings afterwards.
class DateTimePicture : public ::testing::Test {
protected:
    // Tables of pictures and values drive Picture both ways: format() turns a day or clock number
    // into text of a fixed width, and reading turns text back into a number or refuses it. Two
    // pieces of program-wide state affect the results, the TODAY date and pictureSettings(), so
    // the fixture sets the first before each test and resets both afterwards. The last test
    // changes the settings to show that the short and long pictures follow them.
    void SetUp() override { setToday(DATE(6, 15, 2026)); }
    void TearDown() override
    {
        // Both resets matter to later tests in the same program, which would otherwise inherit
        // this date and any changed layouts.
        setToday(0);
        pictureSettings() = PictureSettings{};
    }
};

// Day 31 cannot pass for a month, so a picture that swaps day and month is caught at once; @D6
// refusing 10/31/1959 below relies on this.
const Date Oct31 = DATE(10, 31, 1959);

// A day or clock number read back; a negative one stands for "refused".
std::optional<Value> whole(int n) { return n < 0 ? std::nullopt : std::optional<Value>(n); }

TEST_F(DateTimePicture, FormatsDates)
{
    struct Case { const char *picture; Date date; const char *out; };
    // Blanks at the end of an expected text are part of the result. @D4 is always 18 wide, the
    // length of "September 30, 2024", so "October 31, 1959" gets two blanks. A value outside the
    // calendar fills the whole width with '#', and the cases sit right at the limits: one day
    // before FirstDate and one day after 12/31/9999.
    const Case cases[] = {
        {"@D1", Oct31, "10/31/59"},       {"@D01", DATE(1, 1, 1995), "01/01/95"},
        {"@D2", Oct31, "10/31/1959"},     {"@D3", Oct31, "OCT 31,1959"},
        {"@D4", Oct31, "October 31, 1959  "},
        {"@d04", DATE(9, 5, 2024), "September 5, 2024 "},
        {"@D5", Oct31, "31/10/59"},       {"@D6", Oct31, "31/10/1959"},
        {"@D7", Oct31, "31 OCT 59"},      {"@D8", Oct31, "31 OCT 1959"},
        {"@D9", Oct31, "59/10/31"},       {"@D10", Oct31, "1959/10/31"},
        {"@D11", Oct31, "591031"},        {"@D12", Oct31, "19591031"},
        {"@D13", Oct31, "10/59"},         {"@D14", Oct31, "10/1959"},
        {"@D15", Oct31, "59/10"},         {"@D16", Oct31, "1959/10"},
        {"@D17", Oct31, "10/31/1959"},    {"@D18", Oct31, "October 31, 1959  "},
        {"d17b", DATE(2, 29, 2000), "02/29/2000"},
        {"@D3", DATE(3, 1, 2024), "MAR 01,2024"},
        {"@D2", FirstDate, "01/01/1801"}, {"@D2", DATE(12, 31, 9999), "12/31/9999"},
        // no date: blank, with or without 'b'
        {"@D2", 0, "          "},         {"d17b", 0, "          "},
        {"@D4", 0, "                  "},
        // outside the calendar
        {"@D2", -5, "##########"},        {"@D2", FirstDate - 1, "##########"},
        {"@D2", DATE(12, 31, 9999) + 1, "##########"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.date));
        const Picture p(c.picture);
        EXPECT_EQ(p.format(c.date), c.out);
        // The width is a property of the picture and not of the value, so it must equal the text
        // length for blank and '#' results too.
        EXPECT_EQ(p.width(), static_cast<int>(std::string(c.out).size()));
    }
}

TEST_F(DateTimePicture, ReadsDates)
{
    struct Case { const char *picture; const char *text; Date date; };   // -1: refused
    // With TODAY in 2026 the two-digit window turns over between 45 and 46: 45 reads as 2045, 19
    // years ahead, and 46 as 1946. Digits without separators are split by position, so 103159 is
    // 10, 31, 59, while 1031 is too short. Month names may be shortened, but Ju fits both June and
    // July and is refused. Pictures without a day answer the first of the month.
    const Case cases[] = {
        {"@D1", "10/31/59", Oct31},            {"@D1", "10/31/45", DATE(10, 31, 2045)},
        {"@D1", "1/5/46", DATE(1, 5, 1946)},   {"@D1", "10/31/1959", Oct31},
        {"@D2", "10/31/1959", Oct31},          {"@D2", " 10-31-1959 ", Oct31},
        {"@D2", "10.31.1959", Oct31},          {"@D2", "10311959", Oct31},
        {"@D2", "103159", Oct31},              {"@D2", "2/29/2024", DATE(2, 29, 2024)},
        {"@D2", "Oct 31 1959", Oct31},         {"@D2", "", 0},
        {"@D2", "2/30/2024", -1},              {"@D2", "2/29/2023", -1},
        {"@D2", "13/01/2024", -1},             {"@D2", "0/01/2024", -1},
        {"@D2", "10/31", -1},                  {"@D2", "10/31/1959/1", -1},
        {"@D2", "10/31/1959!", -1},            {"@D2", "10/31/1800", -1},
        {"@D2", "10/31/959", -1},              {"@D2", "1031", -1},
        {"@D2", "10/311/1959", -1},            {"@D2", "##########", -1},
        {"@D3", "oct 31,1959", Oct31},         {"@D3", "OCT 01,2024", DATE(10, 1, 2024)},
        {"@D4", "October 31, 1959", Oct31},    {"@D4", "sept 5 2024", DATE(9, 5, 2024)},
        {"@D4", "Ju 5 2024", -1},              {"@D4", "Octobers 5 2024", -1},
        {"@D5", "31/10/59", Oct31},            {"@D6", "31/10/1959", Oct31},
        {"@D6", "10/31/1959", -1},
        {"@D7", "31OCT59", Oct31},             {"@D8", "31 Oct 1959", Oct31},
        {"@D9", "59/10/31", Oct31},            {"@D10", "1959/10/31", Oct31},
        {"@D11", "591031", Oct31},             {"@D12", "19591031", Oct31},
        {"@D12", "1959103", -1},
        {"@D13", "10/59", DATE(10, 1, 1959)},  {"@D14", "10/1959", DATE(10, 1, 1959)},
        {"@D15", "59/10", DATE(10, 1, 1959)},  {"@D16", "1959/10", DATE(10, 1, 1959)},
        {"@D17", "10/31/1959", Oct31},         {"@D18", "October 31, 1959", Oct31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " [" + c.text + "]");
        // whole() turns -1 into "refused" but lets 0 through, so an empty text is expected to read
        // as the value 0 and not to fail.
        expectReads(c.picture, c.text, whole(c.date));
    }
}

TEST_F(DateTimePicture, FormatsTimes)
{
    const Time t1730 = TIME(17, 30);
    struct Case { const char *picture; Time time; const char *out; };
    // Midnight and "no time" are different numbers: TIME(0, 0) prints as 00:00, while 0 prints
    // blanks. The last valid number is therefore TimeTicksPerDay itself, shown as 23:59:59, and
    // one more gives '#'. Hundredths are cut off, not rounded, and a 12-hour layout pads a
    // one-digit hour with a blank.
    const Case cases[] = {
        {"@T1", t1730, "17:30"},               {"@T2", t1730, "1730"},
        {"@T3", t1730, " 5:30PM"},             {"@T4", t1730, "17:30:00"},
        {"@t04", t1730, "17:30:00"},           {"@T5", t1730, "173000"},
        {"@T6", t1730, " 5:30:00PM"},          {"@T7", t1730, "17:30"},
        {"@T8", t1730, "17:30:00"},
        {"@T1", TIME(0, 0), "00:00"},          {"@T3", TIME(0, 0), "12:00AM"},
        {"@T3", TIME(12, 5), "12:05PM"},       {"@T6", TIME(11, 59, 59), "11:59:59AM"},
        {"@T4", TIME(23, 59, 59, 99), "23:59:59"},
        {"@T4", TimeTicksPerDay, "23:59:59"},
        // no time: blank, with or without 'b'
        {"@t7b", 0, "     "},                  {"@T4", 0, "        "},
        // outside a day
        {"@T4", TimeTicksPerDay + 1, "########"}, {"@T1", -1, "#####"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.time));
        const Picture p(c.picture);
        EXPECT_EQ(p.format(c.time), c.out);
        EXPECT_EQ(p.width(), static_cast<int>(std::string(c.out).size()));
    }
}

TEST_F(DateTimePicture, ReadsTimes)
{
    struct Case { const char *text; Time time; };    // -1: refused
    // Bare digits are split from the right into pairs: 930 is 9:30 and 173005 is 17:30:05, while a
    // lone 9 is the hour. With AM or PM the hour must be 1 to 12, so 13:00PM and 0:30AM are
    // refused, and 12:00AM is midnight.
    const Case cases[] = {
        {"17:30", TIME(17, 30)},     {"1730", TIME(17, 30)},       {"930", TIME(9, 30)},
        {"9", TIME(9, 0)},           {"5:30PM", TIME(17, 30)},     {" 5:30 pm ", TIME(17, 30)},
        {"12:00AM", TIME(0, 0)},     {"12:00PM", TIME(12, 0)},     {"5p", TIME(17, 0)},
        {"17:30:05", TIME(17, 30, 5)}, {"173005", TIME(17, 30, 5)}, {"00:00", TIME(0, 0)},
        {"", 0},
        {"24:00", -1},               {"17:60", -1},                {"17:30:60", -1},
        {"13:00PM", -1},             {"0:30AM", -1},               {"17:3x", -1},
        {"1:2:3:4", -1},             {"17:", -1},                  {":30", -1},
        {"1234567", -1},             {"AM", -1},                   {"17:300", -1},
    };
    // Reading does not depend on the layout chosen: @T1 shows no seconds, yet it must read
    // 17:30:05 in full, and the 24-hour pictures accept PM.
    for (const char *picture : {"@T1", "@T3", "@t04", "@T6", "@T8"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(picture) + " [" + c.text + "]");
            expectReads(picture, c.text, whole(c.time));
        }
    }
}

TEST_F(DateTimePicture, ShortAndLongFollowTheSettings)
{
    // Built before the settings change and used after it, so these objects prove that the layout
    // is looked up at each use and not fixed at construction.
    const Picture shortDate("d17b"), longDate("@D18"), shortTime("@T7"), longTime("t8");
    // The order is short date, long date, short time, long time.
    pictureSettings() = PictureSettings{"@D6", "@d08", "@T3", "@T6b"};
    EXPECT_EQ(shortDate.format(Oct31), "31/10/1959");
    // Reading follows the setting as well: day first is accepted here, though the default
    // month-first layout would refuse 31 as a month.
    EXPECT_EQ(shortDate.deformat("31/10/1959")->number(), Decimal(Oct31));
    EXPECT_EQ(longDate.format(Oct31), "31 OCT 1959");
    EXPECT_EQ(shortTime.format(TIME(17, 30)), " 5:30PM");
    EXPECT_EQ(longTime.format(TIME(17, 30)), " 5:30:00PM");
    // The width changes with the setting too: " 5:30:00PM" takes 10 characters where the default
    // 17:30:00 takes 8.
    EXPECT_EQ(longTime.width(), 10);

    // a setting that names no own layout counts as its default
    pictureSettings() = PictureSettings{"@D17", "@n-15.2", "garbage", "@T8"};
    // @D17 and @T8 would refer back to the very settings they stand in, @n-15.2 is no date
    // picture, and garbage is no picture at all. Each falls back on its own, giving the layouts of
    // @D2, @D4, @T1 and @T4.
    EXPECT_EQ(shortDate.format(Oct31), "10/31/1959");
    EXPECT_EQ(longDate.format(Oct31), "October 31, 1959  ");
    EXPECT_EQ(shortTime.format(TIME(17, 30)), "17:30");
    EXPECT_EQ(longTime.format(TIME(17, 30)), "17:30:00");
}

} // namespace
} // namespace tevo
