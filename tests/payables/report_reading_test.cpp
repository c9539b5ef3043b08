// Reading by key across the payables reports, by counts: each report run
// through its range window over one vendor, one date, one due-date window
// or one deposit date, on a file where a few hundred documents of other
// vendors, dates, sides and sources lie before and after its limits; the
// process reads (RowsRead) exactly the rows inside the limits of its key,
// never the file. The vendor lists, whose key bounds nothing, read every
// vendor and no customer.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/payables/support/every_report.h"

namespace tevo::testing {
namespace {

struct ReportReading : EveryReport {
    // The rows inside the row's limits, and the rows of the file it reads.
    std::pair<std::int64_t, std::int64_t> expectedRows(const EveryReportRow &row)
    {
        if (!row.inside) {
            const auto all = stored<CUSTOMERRecord>(FileId::CUSTOMER);
            const auto vendors =
                std::count_if(all.begin(), all.end(), [](const CUSTOMERRecord &v) { return v.CLASS.str() == "V"; });
            return {vendors, std::int64_t(all.size())};
        }
        const auto all = stored<TransRecord>(FileId::Trans);
        return {std::count_if(all.begin(), all.end(), row.inside), std::int64_t(all.size())};
    }
};

TEST_F(ReportReading, EachReportReadsOnlyTheRowsInsideItsLimits)
{
    crowdTheFile();
    for (const EveryReportRow &row : reports()) {
        SCOPED_TRACE(row.procedure);
        const auto [inside, rows] = expectedRows(row);
        ASSERT_GT(inside, 0);
        ASSERT_LT(inside * 4, rows) << "the limits leave most of the file outside";
        auto report = row.make();
        ASSERT_TRUE(runToPreview(row, *report));
        EXPECT_EQ(report->process().RowsRead(), inside) << "rows outside the limits were read";
    }
}

} // namespace
} // namespace tevo::testing
