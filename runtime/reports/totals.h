// Running totals of a report: SUM, COUNT and AVERAGE over the detail bands
// printed (hidden ones included), reset at the start of a group, of every
// page, or never.
//
// Sums are Decimal and add the bound value itself (a number, or text read
// as a number), never its formatted text. An average of no rows is 0.
#pragma once

#include <string>
#include <vector>

#include "runtime/reports/report_def.h"
#include "runtime/values/decimal.h"

namespace tevo {

class ReportTotals {
public:
    struct Total {
        int band = 0, control = 0;        // where its control is
        TotalKind kind = TotalKind::Sum;
        TotalReset reset = TotalReset::Never;
        int group = -1;                   // reset group's index (reset Group)
        std::vector<int> tally;           // detail bands counted; empty = all
        Decimal sum;
        long long count = 0;
    };

    // Collects the totals of `def`; `groupIndex` turns a group name into its
    // index (-1 when unknown, which makes a Group reset a grand total).
    template <class GroupIndex, class BandIndex>
    void collect(const ReportDef &def, GroupIndex groupIndex, BandIndex bandIndex);

    // Detail band `band` printed: every total that tallies it counts one
    // more row and, unless it counts only, adds `valueOf(total)`.
    template <class ValueOf>
    void count(int band, ValueOf valueOf);
    void resetGroup(int group);
    void resetPage();

    // The total shown by control `control` of band `band`; nullptr if none.
    const Total *find(int band, int control) const;
    static Decimal result(const Total &t);

private:
    std::vector<Total> totals_;
};

template <class GroupIndex, class BandIndex>
void ReportTotals::collect(const ReportDef &def, GroupIndex groupIndex, BandIndex bandIndex)
{
    totals_.clear();
    for (int b = 0; b < int(def.bands.size()); ++b) {
        const ReportBand &band = def.bands[std::size_t(b)];
        for (int c = 0; c < int(band.controls.size()); ++c) {
            const ReportControl &ctl = band.controls[std::size_t(c)];
            if (ctl.total == TotalKind::None)
                continue;
            Total t;
            t.band = b;
            t.control = c;
            t.kind = ctl.total;
            t.reset = ctl.reset;
            if (ctl.reset == TotalReset::Group) {
                t.group = groupIndex(ctl.resetGroup.empty() ? band.group : ctl.resetGroup);
                if (t.group < 0)
                    t.reset = TotalReset::Never;
            }
            for (const std::string &name : ctl.tally)
                if (int i = bandIndex(name); i >= 0)
                    t.tally.push_back(i);
            totals_.push_back(std::move(t));
        }
    }
}

template <class ValueOf>
void ReportTotals::count(int band, ValueOf valueOf)
{
    for (Total &t : totals_) {
        if (!t.tally.empty()) {
            bool counted = false;
            for (int b : t.tally)
                counted = counted || b == band;
            if (!counted)
                continue;
        }
        ++t.count;
        if (t.kind != TotalKind::Count)
            t.sum += valueOf(t);
    }
}

} // namespace tevo
