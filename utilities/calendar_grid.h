// The date picker's month: its title, its length and the grid of six rows
// of seven days, Monday first, as plain values the window shows.
//
// Cells are numbered 1 to 42, row by row. A cell holds its day of the month
// or 0 (shown blank); every day of the month is in exactly one cell, in
// order, and no cell holds a day past the month's end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/values/datetime.h"

namespace tevo {

inline constexpr int kCalendarCells = 42;

// The column (1 Monday .. 7 Sunday) of a date.
int calendarColumn(Date date);

struct CalendarMonth {
    int month = 0, year = 0;
    std::string title;          // "March 2026"
    int days = 0;               // days in the month
    int firstCell = 0;          // the cell of day 1
    int lastCell = 0;           // the cell of the last day
    std::array<std::uint8_t, kCalendarCells> cells{};   // cell n at [n - 1]
};

// The month of a date (all zero for no date).
CalendarMonth calendarMonth(Date date);

// The day a chosen cell stands for; 0 for a blank cell or a cell number
// outside 1..42, which a choice must ignore.
int calendarDayOfCell(const CalendarMonth &m, long long cell);

// The date the day, month and year boxes stand for: a month outside 1..12
// carries into the year, and the day is kept inside the month (day 31 of
// a 30-day month is its 30th, day 0 its 1st), so turning the month never
// jumps into another. 0 outside the calendar.
Date calendarDate(int day, int month, int year);

} // namespace tevo
