// The period table's construction and the ledgers' current period dates.
#include "utilities/periods.h"

#include <span>

#include "runtime/pictures/picture.h"
#include "runtime/values/checked.h"
#include "runtime/values/packed.h"
#include "utilities/dates.h"

namespace tevo {

namespace {

using LongField = PackedMember<SYSDATARecord, std::int32_t>;

// Holds pointers to members, not values, so that one routine can work on whichever ledger's
// period, start and end in the record passed to it.
struct LedgerFields {
    LongField period;
    LongField start;
    LongField end;
};

// recomputeCurrentPeriod indexes these rows by the numeric value of Ledger, so they must stay in
// the order General, Receivables, Payables.
constexpr LedgerFields kLedgers[] = {
    {&SYSDATARecord::CURRENTGLPERIOD, &SYSDATARecord::CURRENTGLPERIODSTART, &SYSDATARecord::CURRENTGLPERIODEND},
    {&SYSDATARecord::CURRENTARPERIOD, &SYSDATARecord::CURRENTARPERIODSTART, &SYSDATARecord::CURRENTARPERIODEND},
    {&SYSDATARecord::CURRENTAPPERIOD, &SYSDATARecord::CURRENTAPPERIODSTART, &SYSDATARecord::CURRENTAPPERIODEND},
};

// Builds the table from the start date: end(1) = first(start), end(i) =
// next(end(i - 1)) for the first `count` periods.
template <class First, class Next>
void construct(SYSDATARecord &r, int count, First first, Next next)
{
    // Clearing comes before the start date is tested, so a zero start date leaves an empty table,
    // and periods above `count` (13 and 14 for month ends) stay unused.
    clearPeriods(r);
    if (r.FINANCIALYEARSTARTDATE == 0)
        return;
    Date end = first(r.FINANCIALYEARSTARTDATE);
    for (int p = 1; p <= count && end != 0; ++p) {
        r.PERIODENDDATE[p - 1] = end;
        describePeriod(r, p);
        end = next(end);
    }
}

} // namespace

std::string periodDescription(Date end)
{
    // The fixed text takes 12 of the field's 20 characters, leaving 8 for the date: a
    // ten-character date such as 12/31/2024 is cut to 12/31/20.
    std::string text = "Period thru " + FORMAT(Value(end), "@D17b");
    if (text.size() > SYSDATARecord{}.PERIODDESCRIPTION[0].size())
        text.resize(SYSDATARecord{}.PERIODDESCRIPTION[0].size());
    return text;
}

bool describePeriod(SYSDATARecord &r, long long period)
{
    // Periods count from 1 and elements from 0. Both lookups are tested before the write, so
    // period 0 or 15 returns false with the record untouched.
    const std::optional<std::int32_t> end = packedElement(r, &SYSDATARecord::PERIODENDDATE, period - 1);
    auto *description = elementAt(r.PERIODDESCRIPTION, period - 1);   // text: aligned anywhere
    if (!end || !description)
        return false;
    *description = periodDescription(*end);
    return true;
}

void clearPeriods(SYSDATARecord &r)
{
    for (int i = 0; i < kPeriodCount; ++i) {
        r.PERIODENDDATE[i] = 0;
        r.PERIODDESCRIPTION[i].clear();
    }
}

void constructMonthEndPeriods(SYSDATARecord &r)
{
    construct(r, 12, [](Date start) { return MonthEndDate(start, 0); },
              [](Date end) { return MonthEndDate(end, 1); });
}

void constructFourWeekPeriods(SYSDATARecord &r)
{
    // End dates are inclusive, hence 27 first and 28 after: a start on day 1000 gives ends 1027,
    // 1055 and so on. Thirteen such periods cover 364 days.
    construct(r, 13, [](Date start) { return start + 27; }, [](Date end) { return end + 28; });
}

void redescribePeriods(SYSDATARecord &r)
{
    // An unused period, with end date 0, keeps the text it has; no end date is changed here.
    for (int p = 1; p <= 13; ++p)
        if (r.PERIODENDDATE[p - 1] != 0)
            describePeriod(r, p);
}

std::optional<PeriodSpan> periodSpan(const SYSDATARecord &r, long long period)
{
    const std::optional<std::int32_t> end = packedElement(r, &SYSDATARecord::PERIODENDDATE, period - 1);
    if (!end)
        return std::nullopt;
    PeriodSpan span;
    span.end = *end;
    // Period 1 has no predecessor, so it takes the year's start. With ends 1027 and 1055, period 2
    // runs from 1028 to 1055.
    if (period == 1)
        span.start = r.FINANCIALYEARSTARTDATE;
    else if (const auto before = packedElement(r, &SYSDATARecord::PERIODENDDATE, period - 2); before && *before != 0)
        span.start = *before + 1;   // an unused period before leaves the start unknown (0)
    return span;
}

bool recomputeCurrentPeriod(SYSDATARecord &r, Ledger ledger)
{
    const LedgerFields &f = kLedgers[int(ledger)];
    // The period number comes from the record itself and may be out of range; the span is worked
    // out before either date is set, so a refusal changes neither.
    const std::optional<PeriodSpan> span = periodSpan(r, f.period.get(r));
    if (!span)
        return false;
    f.start.set(r, span->start);
    f.end.set(r, span->end);
    return true;
}

} // namespace tevo
