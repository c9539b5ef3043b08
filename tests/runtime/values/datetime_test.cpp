// Day and clock numbers: the calendar base, normalisation, month ends,
// fixed and real today/clock, and elapsed time across midnight.
#include "runtime/values/datetime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tevo {
namespace {

// Checks conversions between calendar parts and day numbers, and between clock parts and
// hundredths of a second counted from 1. Zero stands for no date or no time in both, and the tests
// expect it wherever the parts give no valid result. Most checks use tables of known cases, one
// walks through the calendar day by day, and the last one replaces today and the clock with fixed
// values, which have to be cleared afterwards.
TEST(Dates, KnownDaysAndWeekdays)
{
    struct Case { int m, d, y; int weekday; Date monthEnd; };
    const Case cases[] = {
        {1, 1, 1801, 4, FirstDate + 30},          // a Thursday
        {2, 1, 1900, 4, DATE(2, 28, 1900)},       // 1900 is not a leap year
        {2, 29, 2000, 2, DATE(2, 29, 2000)},      // 2000 is
        {2, 10, 2024, 6, DATE(2, 29, 2024)},
        {12, 31, 1999, 5, DATE(12, 31, 1999)},
        {1, 1, 2000, 6, DATE(1, 31, 2000)},
        {7, 4, 1976, 0, DATE(7, 31, 1976)},
        {4, 15, 2023, 6, DATE(4, 30, 2023)},
    };
    for (const auto &c : cases) {
        const Date d = DATE(c.m, c.d, c.y);
        EXPECT_EQ(weekday(d), c.weekday) << c.m << '/' << c.d << '/' << c.y;
        // The weekday is the plain remainder, with 0 for Sunday, so the base of the day numbers
        // cannot move without breaking it.
        EXPECT_EQ(d % 7, c.weekday);
        EXPECT_EQ(monthEnd(d), c.monthEnd) << c.m << '/' << c.d << '/' << c.y;
    }
    EXPECT_EQ(DATE(1, 1, 1801), FirstDate);
    // 100 years of 365 days give 36500, plus 24 leap days from 1904 to 1996.
    EXPECT_EQ(DATE(1, 1, 2000) - DATE(1, 1, 1900), 36524);
    EXPECT_EQ(daysInMonth(2, 1900), 28);
    EXPECT_EQ(daysInMonth(2, 2000), 29);
    EXPECT_EQ(daysInMonth(13, 2000), 0);
    EXPECT_EQ(monthEnd(0), 0);
}

TEST(Dates, OutOfRangeMonthsAndDaysNormalise)
{
    struct Case { int m, d, y; int em, ed, ey; };
    const Case cases[] = {
        {13, 1, 2023, 1, 1, 2024},     {0, 15, 2023, 12, 15, 2022},
        {-1, 1, 2023, 11, 1, 2022},    {25, 1, 2023, 1, 1, 2025},
        {5, 0, 2023, 4, 30, 2023},     {4, 31, 2023, 5, 1, 2023},
        {3, 0, 2024, 2, 29, 2024},     {3, 0, 2023, 2, 28, 2023},
        {1, 0, 2023, 12, 31, 2022},    {12, 32, 2023, 1, 1, 2024},
        {1, 365, 2023, 12, 31, 2023},  {1, -30, 2023, 12, 1, 2022},
        {13, 0, 2023, 12, 31, 2023},   // the month-end idiom DATE(m+1, 1, y) - 1
    };
    // Months carry into the year first, then days count on from the first of that month. For 1,
    // -30, 2023, day 0 is December 31, so day -30 is December 1, 2022.
    for (const auto &c : cases) {
        const Date d = DATE(c.m, c.d, c.y);
        EXPECT_EQ(d, DATE(c.em, c.ed, c.ey)) << c.m << '/' << c.d << '/' << c.y;
        EXPECT_EQ(MONTH(d), c.em);
        EXPECT_EQ(DAY(d), c.ed);
        EXPECT_EQ(YEAR(d), c.ey);
    }
    // The range is checked on the normalised day: January 0, 1801 is December 31, 1800, one day
    // before the first valid date.
    EXPECT_EQ(DATE(12, 31, 1800), 0);
    EXPECT_EQ(DATE(1, 0, 1801), 0);
    EXPECT_EQ(DATE(1, 1, 10000), 0);
    EXPECT_EQ(DATE(1, 1, -5), 0);
    EXPECT_NE(DATE(12, 31, 9999), 0);
    EXPECT_EQ(DAY(0), 0);
    EXPECT_EQ(MONTH(-3), 0);
    EXPECT_EQ(YEAR(0), 0);
}

TEST(Dates, EveryDayRoundTripsThroughItsParts)
{
    // A separate year, month and day counter runs beside the day number. The span includes 1900,
    // which has no leap day, and 2000 and 2400, which do.
    int y = 1801, m = 1, d = 1;
    for (Date n = FirstDate; n <= DATE(12, 31, 2400); ++n) {
        ASSERT_EQ(DAY(n), d) << n;
        ASSERT_EQ(MONTH(n), m) << n;
        ASSERT_EQ(YEAR(n), y) << n;
        ASSERT_EQ(DATE(m, d, y), n);
        if (++d > daysInMonth(m, y)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

TEST(Times, PartsAndLimits)
{
    struct Case { int h, m, s, hs; Time t; };
    // Midnight is 1, so 12:30:15.25 is 4320000 + 180000 + 1500 + 25 + 1 = 4501526. Ninety minutes
    // carry into the hour, but a total of 24 hours or below zero gives 0.
    const Case cases[] = {
        {0, 0, 0, 0, 1},                {23, 59, 59, 99, TimeTicksPerDay},
        {12, 30, 15, 25, 4501526},      {0, 90, 0, 0, TIME(1, 30)},
        {24, 0, 0, 0, 0},               {0, 0, 0, -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TIME(c.h, c.m, c.s, c.hs), c.t) << c.h << ':' << c.m << ':' << c.s << '.' << c.hs;
    const Time t = TIME(12, 30, 15, 25);
    EXPECT_EQ(hours(t), 12);
    EXPECT_EQ(minutes(t), 30);
    EXPECT_EQ(seconds(t), 15);
    EXPECT_EQ(hundredths(t), 25);
    EXPECT_EQ(hours(0) + minutes(0) + seconds(0) + hundredths(0), 0);
}

TEST(Times, ElapsedAcrossMidnight)
{
    const Date d = DATE(3, 31, 2024);
    struct Case { Date d1; Time t1; Date d2; Time t2; std::int64_t elapsed; };
    const Case cases[] = {
        {d, TIME(23, 59, 59, 50), d + 1, TIME(0, 0, 0, 50), 100},
        {d, TIME(23, 59, 0), d + 1, TIME(0, 1, 0), 12000},
        {d, TIME(10, 0), d, TIME(9, 0), -360000},
        {d, TIME(0, 0), d + 1, TIME(0, 0), TimeTicksPerDay},
        {d, 0, d, TIME(0, 0, 1), 100},           // no time counts as midnight
        {d, TIME(12, 0), d + 365, TIME(12, 0), 365LL * TimeTicksPerDay},
    };
    // Days count as whole days of ticks and the times add their difference: from 23:59 to 0:01 the
    // next day is 12000, two minutes. An earlier end gives a negative result.
    for (const auto &c : cases)
        EXPECT_EQ(elapsedHundredths(c.d1, c.t1, c.d2, c.t2), c.elapsed);
}

class FixedClock : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The fixed values outlast the test body, so they are cleared here, even after a failed
        // assertion, or later tests would read them.
        setToday(0);
        setClock(0);
    }
};

TEST_F(FixedClock, FixedValuesHoldUntilCleared)
{
    setToday(DATE(6, 15, 2025));
    setClock(TIME(8, 45));
    EXPECT_EQ(TODAY(), DATE(6, 15, 2025));
    EXPECT_EQ(CLOCK(), TIME(8, 45));

    setToday(0);
    setClock(0);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const Date real = DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    EXPECT_LE(std::abs(TODAY() - real), 1);      // midnight may pass between the reads
    // A real clock reading starts at 1, since 0 is what clears the fixed time.
    EXPECT_GE(CLOCK(), 1);
    EXPECT_LE(CLOCK(), TimeTicksPerDay);
}

} // namespace
} // namespace tevo
