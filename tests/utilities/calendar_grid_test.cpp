// The calendar's month: where day 1 falls, the month's length and title,
// every day in one cell, blank cells that give no day, and the date of the
// day, month and year boxes.
#include <gtest/gtest.h>

#include "utilities/calendar_grid.h"

namespace tevo {
namespace {

TEST(CalendarGrid, DayOneFallsInItsWeekdaysColumnMondayFirst)
{
    struct Case {
        int month, year;
        int firstCell, days;
        const char *title;
    };
    const Case cases[] = {
        {9, 2025, 1, 30, "September 2025"},   // starts on a Monday
        {6, 2025, 7, 30, "June 2025"},        // starts on a Sunday
        {2, 1900, 4, 28, "February 1900"},
        {2, 2000, 2, 29, "February 2000"},
        {2, 2026, 7, 28, "February 2026"},
        {3, 2026, 7, 31, "March 2026"},       // 31 days from a Sunday: six rows
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const CalendarMonth m = calendarMonth(DATE(c.month, 17 % c.days, c.year));
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.days, c.days);
        EXPECT_EQ(m.firstCell, c.firstCell);
        EXPECT_EQ(m.lastCell, c.firstCell + c.days - 1);
        EXPECT_EQ(m.firstCell, calendarColumn(DATE(c.month, 1, c.year)));
        for (int cell = 1; cell <= kCalendarCells; ++cell) {
            const int expected = cell >= m.firstCell && cell <= m.lastCell ? cell - m.firstCell + 1 : 0;
            EXPECT_EQ(calendarDayOfCell(m, cell), expected) << "cell " << cell;
        }
    }
    EXPECT_EQ(calendarColumn(DATE(12, 14, 2026)), 1);   // a Monday
    EXPECT_EQ(calendarColumn(DATE(12, 13, 2026)), 7);   // a Sunday
}

TEST(CalendarGrid, BlankCellsAndCellsOutsideTheGridGiveNoDay)
{
    const CalendarMonth m = calendarMonth(DATE(6, 10, 2025));
    for (long long cell : {0LL, -1LL, 1LL, 6LL, 37LL, 42LL, 43LL, 99LL})
        EXPECT_EQ(calendarDayOfCell(m, cell), 0) << cell;
    EXPECT_EQ(calendarDayOfCell(m, 7), 1);
    EXPECT_EQ(calendarDayOfCell(m, 36), 30);
    EXPECT_EQ(calendarMonth(0).days, 0);
}

TEST(CalendarGrid, TheBoxesGiveADayInsideTheMonth)
{
    EXPECT_EQ(calendarDate(15, 3, 2026), DATE(3, 15, 2026));
    EXPECT_EQ(calendarDate(31, 4, 2026), DATE(4, 30, 2026));
    EXPECT_EQ(calendarDate(31, 2, 2024), DATE(2, 29, 2024));
    EXPECT_EQ(calendarDate(0, 2, 2024), DATE(2, 1, 2024));
    EXPECT_EQ(calendarDate(5, 13, 2025), DATE(1, 5, 2026));   // month 13 carries
    EXPECT_EQ(calendarDate(5, 0, 2025), DATE(12, 5, 2024));
    EXPECT_EQ(calendarDate(1, 1, 10000), 0);
}

} // namespace
} // namespace tevo
