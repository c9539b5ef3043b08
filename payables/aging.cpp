// The aging rule of the printed payables reports (see aging.h).
#include "payables/aging.h"

#include "dictionary/records_settings.h"

namespace tevo::tevopays {

namespace {

// Two characters, right-aligned; longer numbers whole, since a row of '#'
// would hide the period the bucket stands for. 0 shows as 0: a blank would
// leave the heading without the days it stands for ("< Days").
std::string period(std::int32_t days)
{
    std::string s = std::to_string(days);
    return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

} // namespace

AgingPeriods agingPeriodsInEffect(const AgingPeriods &stored)
{
    if (stored.p1 == 0 && stored.p2 == 0 && stored.p3 == 0)
        return {kFreshAgingDays[0], kFreshAgingDays[1], kFreshAgingDays[2]};
    return stored;
}

std::int32_t ageInDays(std::int32_t statementDate, std::int32_t documentDate)
{
    if (statementDate == 0)
        return 0;
    const std::int64_t age = std::int64_t(statementDate) - documentDate;
    return age < 0 ? 0 : std::int32_t(age);
}

int agingBucket(std::int32_t age, const AgingPeriods &periods)
{
    // Lower and upper ends of each line, first that holds wins.
    const std::int64_t p1 = periods.p1, p2 = periods.p2, p3 = periods.p3;
    const std::int64_t lines[4][2] = {{0, p1}, {p1 + 1, p2}, {p2 + 1, p3}, {p3 + 1, kOldestAge}};
    for (int b = 0; b < 4; ++b)
        if (age >= lines[b][0] && age <= lines[b][1])
            return b + 1;
    return 0;
}

std::array<std::string, 4> ageHeadings(const AgingPeriods &periods)
{
    const std::string p1 = period(periods.p1), p2 = period(periods.p2), p3 = period(periods.p3);
    return {"<" + p1 + " Days", p1 + "-" + p2 + " Days", p2 + "-" + p3 + " Days", "Over" + p3 + " Days"};
}

} // namespace tevo::tevopays
