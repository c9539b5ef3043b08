// The calendar's month grid.
#include "utilities/calendar_grid.h"

#include <string_view>

#include "runtime/pictures/picture.h"
#include "runtime/values/checked.h"

namespace tevo {

namespace {

// Turns a day number into the month grid a date picker shows, and the picker's cells and boxes
// back into days and dates. calendarMonth lays out the grid, calendarDayOfCell reads one cell of
// it, and calendarDate joins the boxes into a date. Nothing is kept between calls: the caller
// holds the grid.
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

} // namespace

int calendarColumn(Date date)
{
    // Day numbers give Sunday for a remainder of 0: Monday comes out 1.
    const int w = ((date % 7) + 7) % 7;
    return w == 0 ? 7 : w;
}

CalendarMonth calendarMonth(Date date)
{
    CalendarMonth m;
    if (date == 0)
        return m;
    m.month = MONTH(date);
    m.year = YEAR(date);
    m.title = std::string(kMonthNames[m.month - 1]) + " " + FORMAT(Value(m.year), "@n_4");
    m.days = daysInMonth(m.month, m.year);
    m.firstCell = calendarColumn(DATE(m.month, 1, m.year));
    // The widest case still fits: 31 days from a Sunday run from cell 7 to cell 37 of 42.
    m.lastCell = m.firstCell + m.days - 1;
    for (int day = 1; day <= m.days; ++day)
        m.cells[std::size_t(m.firstCell + day - 2)] = std::uint8_t(day);
    return m;
}

int calendarDayOfCell(const CalendarMonth &m, long long cell)
{
    std::uint8_t day = 0;
    return readElement(m.cells, cell - 1, day) ? day : 0;
}

Date calendarDate(int day, int month, int year)
{
    const Date first = DATE(month, 1, year);   // months beyond 1..12 carry into the year
    if (first == 0)
        return 0;
    // Measured from first, as month may lie outside 1..12: month 13 of 2026 is January 2027.
    const int days = daysInMonth(MONTH(first), YEAR(first));
    return first + (day < 1 ? 0 : (day > days ? days : day) - 1);
}

} // namespace tevo
