// Resetting and reading the running totals of a report.
#include "runtime/reports/totals.h"

namespace tevo {

// Zeroes running totals at group and page boundaries and works out the number a total shows. Both
// resets clear sum and count together, because an average divides one by the other.
void ReportTotals::resetGroup(int group)
{
    for (Total &t : totals_)
        if (t.reset == TotalReset::Group && t.group == group) {
            t.sum = Decimal();
            t.count = 0;
        }
}

void ReportTotals::resetPage()
{
    for (Total &t : totals_)
        if (t.reset == TotalReset::Page) {
            t.sum = Decimal();
            t.count = 0;
        }
}

const ReportTotals::Total *ReportTotals::find(int band, int control) const
{
    for (const Total &t : totals_)
        if (t.band == band && t.control == control)
            return &t;
    return nullptr;
}

Decimal ReportTotals::result(const Total &t)
{
    switch (t.kind) {
    case TotalKind::Count:
        return Decimal(t.count);
    case TotalKind::Average:
        // The zero test comes before the division; a sum of 12 over 4 rows gives 3.
        return t.count == 0 ? Decimal() : t.sum / Decimal(t.count);
    default:
        return t.sum;
    }
}

} // namespace tevo
