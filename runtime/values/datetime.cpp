// Day numbers, clock numbers, and the process-wide today and clock.
//
// Civil dates convert through days since 1 March of year 0 of the proleptic
// Gregorian calendar (a year that starts in March puts the leap day last),
// shifted so that 1 January 1801 is day 4. Fixed values of today and the
// clock are atomics, so any thread may read them while a test sets them.
#include "runtime/values/datetime.h"

#include <atomic>
#include <ctime>

namespace tevo {

namespace {

constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int LastYear = 9999;

constexpr long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1 March of year 0 to month/day/year (month 1..12, day from 1).
constexpr long long civilDays(long long year, int month, long long day)
{
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;                                // 0..399
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

constexpr long long Base = civilDays(1801, 1, 1) - FirstDate;
constexpr Date MaxDate = Date(civilDays(LastYear, 12, 31) - Base);

struct Civil {
    int year, month, day;
};

Civil civilOf(Date d)
{
    const long long z = d + Base;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {int(year), month, day};
}

std::atomic<Date> fixedToday{0};
std::atomic<Time> fixedClock{0};

std::tm localNow(long *centiseconds)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    if (centiseconds)
        *centiseconds = ts.tv_nsec / 10000000;
    return tm;
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : MonthDays[month - 1];
}

Date DATE(int month, int day, int year)
{
    // Months beyond 1..12 carry into the year; days beyond the month run on
    // from its first day in either direction.
    const long long m0 = month - 1LL;
    const long long y = year + floorDiv(m0, 12);
    const int m = int(m0 - floorDiv(m0, 12) * 12) + 1;
    const long long n = civilDays(y, m, 1) - Base + (day - 1LL);
    return n < FirstDate || n > MaxDate ? 0 : Date(n);
}

int DAY(Date d) { return d > 0 ? civilOf(d).day : 0; }
int MONTH(Date d) { return d > 0 ? civilOf(d).month : 0; }
int YEAR(Date d) { return d > 0 ? civilOf(d).year : 0; }
int weekday(Date d) { return int(d - 7 * floorDiv(d, 7)); }

Date monthEnd(Date d)
{
    if (d <= 0)
        return 0;
    const Civil c = civilOf(d);
    return d + daysInMonth(c.month, c.year) - c.day;
}

int hours(Time t) { return t > 0 ? (t - 1) / 360000 : 0; }
int minutes(Time t) { return t > 0 ? (t - 1) / 6000 % 60 : 0; }
int seconds(Time t) { return t > 0 ? (t - 1) / 100 % 60 : 0; }
int hundredths(Time t) { return t > 0 ? (t - 1) % 100 : 0; }

Time TIME(int h, int m, int s, int hundredthsPart)
{
    const long long v = h * 360000LL + m * 6000LL + s * 100LL + hundredthsPart;
    return v < 0 || v >= TimeTicksPerDay ? 0 : Time(v + 1);
}

Date TODAY()
{
    if (const Date d = fixedToday.load(std::memory_order_relaxed))
        return d;
    const std::tm tm = localNow(nullptr);
    return DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

Time CLOCK()
{
    if (const Time t = fixedClock.load(std::memory_order_relaxed))
        return t;
    long cs = 0;
    const std::tm tm = localNow(&cs);
    // a leap second reads as the last hundredth of its minute
    return TIME(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec,
                tm.tm_sec > 59 ? 99 : int(cs));
}

void setToday(Date d) { fixedToday.store(d > 0 ? d : 0, std::memory_order_relaxed); }
void setClock(Time t) { fixedClock.store(t > 0 ? t : 0, std::memory_order_relaxed); }

std::int64_t elapsedHundredths(Date d1, Time t1, Date d2, Time t2)
{
    const auto sinceMidnight = [](Time t) { return t > 0 ? std::int64_t(t) - 1 : 0; };
    return (std::int64_t(d2) - d1) * TimeTicksPerDay + sinceMidnight(t2) - sinceMidnight(t1);
}

} // namespace tevo
