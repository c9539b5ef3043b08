// The period table built from the financial year's start, its descriptions,
// the current period dates of each ledger, and period numbers from data
// that lie outside 1..14 refused without touching the record.
#include <gtest/gtest.h>

#include "runtime/pictures/picture.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "utilities/periods.h"

namespace tevo {
namespace {

// Builds the fourteen-entry period table from a financial year's start, by months or by four
// weeks, and then reads each ledger's current dates out of it. Period numbers count from 1 and the
// arrays from 0, so period 5 is entry 4. A period starts the day after the one before it ends, and
// period 1 starts with the year. Dates are day numbers, with 0 for no date.
std::vector<Date> ends(const SYSDATARecord &r)
{
    std::vector<Date> out;
    for (int p = 0; p < kPeriodCount; ++p)
        out.push_back(byValue(r.PERIODENDDATE[p]));
    return out;
}

TEST(FinancialPeriods, TwelveMonthEndsFromTheFirstOfJanuary)
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(1, 1, 2024);
    r.PERIODENDDATE[13] = 99;   // a construction overwrites every entry
    r.PERIODDESCRIPTION[13] = "typed";
    constructMonthEndPeriods(r);
    std::vector<Date> expected;
    // A month's end is the day before the first of the next month. For m = 12 this asks for month
    // 13, which DATE carries into January 2025, giving 31 December 2024.
    for (int m = 1; m <= 12; ++m)
        expected.push_back(DATE(m + 1, 1, 2024) - 1);
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(ends(r), expected);
    EXPECT_EQ(byValue(r.PERIODENDDATE[1]), DATE(2, 29, 2024));
    // The full text "Period thru 01/31/2024" has 22 characters, so the cut drops the last two
    // digits of the year.
    EXPECT_EQ(r.PERIODDESCRIPTION[0].str(), "Period thru 01/31/20");   // cut to 20
    EXPECT_EQ(r.PERIODDESCRIPTION[12].str(), "");
    EXPECT_EQ(r.PERIODDESCRIPTION[13].str(), "");
}

TEST(FinancialPeriods, AStartInMidMonthMakesAShortFirstPeriod)
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(1, 15, 2025);
    constructMonthEndPeriods(r);
    // The first period runs from the 15th to the 31st, 17 days. The later ones end with their
    // calendar months, as if the year had begun on the first.
    EXPECT_EQ(byValue(r.PERIODENDDATE[0]), DATE(1, 31, 2025));
    EXPECT_EQ(byValue(r.PERIODENDDATE[1]), DATE(2, 28, 2025));
    EXPECT_EQ(byValue(r.PERIODENDDATE[11]), DATE(12, 31, 2025));
}

TEST(FinancialPeriods, ThirteenFourWeekPeriodsCover364Days)
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(4, 1, 2025);
    constructFourWeekPeriods(r);
    EXPECT_EQ(byValue(r.PERIODENDDATE[0]), DATE(4, 28, 2025));
    EXPECT_EQ(byValue(r.PERIODENDDATE[1]), DATE(5, 26, 2025));
    // Thirteen periods of 28 days make 364, so the last day is 363 days after the first. 31 March
    // 2026 falls in no period.
    EXPECT_EQ(byValue(r.PERIODENDDATE[12]), r.FINANCIALYEARSTARTDATE + 363);
    EXPECT_EQ(byValue(r.PERIODENDDATE[12]), DATE(3, 30, 2026));
    EXPECT_EQ(byValue(r.PERIODENDDATE[13]), 0);
    EXPECT_EQ(r.PERIODDESCRIPTION[12].str(), periodDescription(DATE(3, 30, 2026)));
    EXPECT_EQ(r.PERIODDESCRIPTION[13].str(), "");
}

TEST(FinancialPeriods, WithoutAStartDateTheTableIsOnlyCleared)
{
    SYSDATARecord r;
    r.PERIODENDDATE[2] = DATE(3, 31, 2025);
    r.PERIODDESCRIPTION[2] = "March";
    constructFourWeekPeriods(r);
    // Comparing with a blank record shows that the stale March entry was cleared and that nothing
    // was built from the missing date.
    EXPECT_TRUE(sameRecord(r, SYSDATARecord{}));
    constructMonthEndPeriods(r);
    EXPECT_TRUE(sameRecord(r, SYSDATARecord{}));
}

TEST(FinancialPeriods, DescriptionsAreTheEndDateInTheShortPictureCutToTwenty)
{
    EXPECT_EQ(periodDescription(DATE(3, 31, 2025)),
              ("Period thru " + FORMAT(Value(DATE(3, 31, 2025)), "@D17b")).substr(0, 20));
    // The picture leaves a zero date blank, so the words stand alone once the trailing blanks are
    // clipped.
    EXPECT_EQ(CLIP(periodDescription(0)), "Period thru");   // a blank date

    SYSDATARecord r;
    r.PERIODENDDATE[0] = DATE(1, 31, 2025);
    r.PERIODENDDATE[13] = DATE(12, 31, 2025);
    r.PERIODDESCRIPTION[13] = "kept";
    redescribePeriods(r);
    EXPECT_EQ(r.PERIODDESCRIPTION[0].str(), periodDescription(DATE(1, 31, 2025)));
    EXPECT_EQ(r.PERIODDESCRIPTION[1].str(), "");       // no end date, no description
    EXPECT_EQ(r.PERIODDESCRIPTION[13].str(), "kept");  // period 14 is never redescribed
}

// Periods 1 to 12 are the calendar months of 2025, and entries 13 and 14 stay unused.
SYSDATARecord monthly2025()
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(1, 1, 2025);
    constructMonthEndPeriods(r);
    return r;
}

TEST(CurrentPeriods, EachLedgerTakesItsDatesFromItsPeriod)
{
    SYSDATARecord r = monthly2025();
    r.CURRENTGLPERIOD = 1;
    r.CURRENTARPERIOD = 5;
    r.CURRENTAPPERIOD = 12;
    r.CURRENTAPYEAR = 1999;   // the year takes no part
    EXPECT_TRUE(recomputeCurrentPeriod(r, Ledger::General));
    EXPECT_TRUE(recomputeCurrentPeriod(r, Ledger::Receivables));
    EXPECT_TRUE(recomputeCurrentPeriod(r, Ledger::Payables));
    EXPECT_EQ(byValue(r.CURRENTGLPERIODSTART), DATE(1, 1, 2025));
    EXPECT_EQ(byValue(r.CURRENTGLPERIODEND), DATE(1, 31, 2025));
    EXPECT_EQ(byValue(r.CURRENTARPERIODSTART), DATE(5, 1, 2025));   // the day after period 4's end
    EXPECT_EQ(byValue(r.CURRENTARPERIODEND), DATE(5, 31, 2025));
    EXPECT_EQ(byValue(r.CURRENTAPPERIODSTART), DATE(12, 1, 2025));
    EXPECT_EQ(byValue(r.CURRENTAPPERIODEND), DATE(12, 31, 2025));
    // An unused period ends on no date; the one after it starts on none.
    EXPECT_EQ(periodSpan(r, 13), (PeriodSpan{DATE(1, 1, 2026), 0}));
    EXPECT_EQ(periodSpan(r, 14), (PeriodSpan{0, 0}));
}

TEST(CurrentPeriods, PeriodNumbersOutsideTheTableAreRefusedAndTouchNothing)
{
    const SYSDATARecord before = [] {
        SYSDATARecord r = monthly2025();
        // 11 and 22 are marks that no entry of this table holds, so a refused call that wrote the
        // dates anyway would be caught.
        r.CURRENTGLPERIODSTART = 11;
        r.CURRENTGLPERIODEND = 22;
        return r;
    }();
    // Covers both sides of 1 to 14 and the ends of the 32-bit range, where turning the smallest
    // number into an index by taking 1 away would overflow.
    for (long long p : {0LL, -1LL, 15LL, 99LL, 255LL, -2147483648LL, 2147483647LL}) {
        SCOPED_TRACE(p);
        SYSDATARecord r = before;
        r.CURRENTGLPERIOD = std::int32_t(p);
        // Copied after the period number is set, so the comparison sees only what the calls
        // themselves change.
        SYSDATARecord expected = r;
        EXPECT_FALSE(recomputeCurrentPeriod(r, Ledger::General));
        EXPECT_FALSE(periodSpan(r, p).has_value());
        EXPECT_FALSE(describePeriod(r, p));
        EXPECT_FALSE(validPeriod(p));
        EXPECT_TRUE(sameRecord(r, expected));
    }
    for (long long p = 1; p <= 14; ++p)
        EXPECT_TRUE(validPeriod(p));
}

} // namespace
} // namespace tevo
