// Dates and times as the system stores them.
//
// A date is a day number: day 4 is 1 January 1801, consecutive days differ
// by one, so DATE % 7 is the weekday with 0 = Sunday. 0 means "no date".
// A time is hundredths of a second since midnight plus one, 1..8,640,000;
// 0 means "no time". Both are held in LONG fields.
//
// TODAY() and CLOCK() read the machine's local clock unless a test has fixed
// them with setToday()/setClock(); the fixed values hold process-wide.
#pragma once

#include <cstdint>

namespace tevo {

using Date = std::int32_t;
using Time = std::int32_t;

constexpr Time TimeTicksPerDay = 8640000;     // hundredths in a day
constexpr Date FirstDate = 4;                 // 1 January 1801

bool isLeapYear(int year);
int daysInMonth(int month, int year);          // 0 for a month outside 1..12

// DATE(m,d,y): day number of month m, day d, year y (four digits).
// Out-of-range months and days are normalised the way calendar arithmetic
// expects: month 13 is January of the next year, month 0 December of the
// previous; day 0 is the last day of the previous month, day 31 of a 30-day
// month the 1st of the next (any day count runs on from the month's first
// day). A result before 1 January 1801 or after 31 December 9999 gives 0.
Date DATE(int month, int day, int year);
int DAY(Date d);                 // 1..31, 0 for no date
int MONTH(Date d);               // 1..12, 0 for no date
int YEAR(Date d);                // 0 for no date
int weekday(Date d);             // 0 = Sunday .. 6 = Saturday
Date monthEnd(Date d);           // last day of d's month

// Clock parts of a time (0 for no time).
int hours(Time t);
int minutes(Time t);
int seconds(Time t);
int hundredths(Time t);
// The parts add up linearly (minute 90 is 1:30); +1 is applied. A total
// outside one day gives 0, no time.
Time TIME(int h, int m, int s = 0, int hundredths = 0);

Date TODAY();
Time CLOCK();
// Fixing the clock for tests and scripted runs; 0 returns to the real clock.
void setToday(Date d);
void setClock(Time t);

// Hundredths of a second from (d1,t1) to (d2,t2); negative when the second
// lies before the first. Times of 0 count as midnight.
std::int64_t elapsedHundredths(Date d1, Time t1, Date d2, Time t2);

} // namespace tevo
