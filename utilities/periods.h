// The financial-period table of the settings record and the current period
// of each ledger: what the financial-periods and current-periods forms and
// system setup compute.
//
// Periods are numbered 1 to 14, as users see them. A number from anywhere
// else (an entry, a stored record) is checked before it picks an element:
// outside 1..14 it is refused and nothing is read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dictionary/records_settings.h"
#include "runtime/values/datetime.h"

namespace tevo {

inline constexpr int kPeriodCount = 14;
inline constexpr std::string_view kPeriodOutOfRange = "The period must be a number from 1 to 14.";

constexpr bool validPeriod(long long period) { return period >= 1 && period <= kPeriodCount; }

// "Period thru " and the end date in the short date picture, cut to the
// 20 characters of the description field.
std::string periodDescription(Date end);

// Period `period`'s description from its end date; false outside 1..14.
bool describePeriod(SYSDATARecord &r, long long period);
// Every end date 0 and every description blank.
void clearPeriods(SYSDATARecord &r);
// From the financial year's start date: twelve periods ending on month ends
// (the first possibly short), or thirteen of four weeks; the other periods
// clear. Without a start date the table is only cleared.
void constructMonthEndPeriods(SYSDATARecord &r);
void constructFourWeekPeriods(SYSDATARecord &r);
// New descriptions for periods 1 to 13 that have an end date.
void redescribePeriods(SYSDATARecord &r);

struct PeriodSpan {
    Date start = 0;
    Date end = 0;
    bool operator==(const PeriodSpan &) const = default;
};
// Period 1 starts on the financial year's start date, period p the day
// after period p - 1's end (0 when that period is unused); each ends on
// its own end date. nullopt outside 1..14.
std::optional<PeriodSpan> periodSpan(const SYSDATARecord &r, long long period);

enum class Ledger { General, Receivables, Payables };
// Sets the ledger's current period start and end from its current period;
// false (the dates as they were) when that period is outside 1..14.
bool recomputeCurrentPeriod(SYSDATARecord &r, Ledger ledger);

} // namespace tevo
