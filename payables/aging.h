// The aging rule of the printed payables reports, as plain functions: the
// age of a document against a statement date, its bucket under three
// periods, and the age headings built from the periods.
//
// Invariants:
//   - an age is whole days, never below 0; a statement date of 0 ages
//     every document 0 days;
//   - the bucket is the first of four lines that holds (0..P1, P1+1..P2,
//     P2+1..P3, P3+1..99999), 0 when none does; with whole days and rising
//     or falling periods every age up to 99999 finds one;
//   - the periods in effect are the settings' three, or those a new data
//     set starts with when all three are 0 (a data set made before it took
//     them): no report ages by periods nobody set;
//   - a heading shows each period right-aligned in two characters, 0 as
//     " 0", and a period of three digits or more whole, so every heading
//     names the days its bucket holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tevo::tevopays {

struct AgingPeriods {
    std::int32_t p1, p2, p3;
};

// The statements age by these, whatever the settings say.
inline constexpr AgingPeriods kStatementPeriods{30, 60, 90};
// The oldest age that still falls into the last bucket.
inline constexpr std::int32_t kOldestAge = 99999;

// The periods the reports and the inquiry age by, from the settings'
// SDT:DAYSPURCHASEPERIOD1..3.
AgingPeriods agingPeriodsInEffect(const AgingPeriods &stored);

// Days from `documentDate` to `statementDate`, 0 when negative or when the
// statement date is 0.
std::int32_t ageInDays(std::int32_t statementDate, std::int32_t documentDate);

// The bucket 1..4 of `age` under `periods`, or 0 for none.
int agingBucket(std::int32_t age, const AgingPeriods &periods);

// "<30 Days", "30-60 Days", "60-90 Days", "Over90 Days" for 30, 60, 90.
std::array<std::string, 4> ageHeadings(const AgingPeriods &periods);

} // namespace tevo::tevopays
