// The aging rule of the printed payables reports as tables: ages against
// statement dates, buckets over the boundary ages under rising, falling and
// fixed periods, and the age headings built from the periods.
#include <gtest/gtest.h>

#include "payables/aging.h"

namespace tevo::testing {
namespace {

using tevopays::AgingPeriods;

TEST(PayablesAging, AnAgeIsWholeDaysBeforeTheStatementDateNeverBelowZero)
{
    struct Case {
        std::int32_t statement, document, age;
    };
    const Case cases[] = {
        {82000, 81970, 30},   // before the statement date
        {82000, 82000, 0},    // on it
        {82000, 82003, 0},    // after it
        {0, 81000, 0},        // no statement date
        {0, 0, 0},
        {82000, 0, 82000},    // an undated document is as old as the calendar
    };
    for (const Case &c : cases)
        EXPECT_EQ(tevopays::ageInDays(c.statement, c.document), c.age) << c.statement << " " << c.document;
}

TEST(PayablesAging, TheFirstLineThatHoldsGivesTheBucket)
{
    struct Case {
        AgingPeriods periods;
        std::int32_t age;
        int bucket;
    };
    const AgingPeriods rising{30, 60, 90}, falling{30, 20, 90}, settings{15, 45, 75};
    const Case cases[] = {
        {rising, 0, 1},      {rising, 30, 1},     {rising, 31, 2},      {rising, 60, 2},
        {rising, 61, 3},     {rising, 90, 3},     {rising, 91, 4},      {rising, 99999, 4},
        {rising, 100000, 0}, {rising, -1, 0},
        // A second period below the first leaves its bucket empty.
        {falling, 20, 1},    {falling, 21, 1},    {falling, 30, 1},     {falling, 31, 3},
        {falling, 90, 3},    {falling, 91, 4},
        // A fifty-day document in the settings' third bucket, the
        // statement's second.
        {settings, 50, 3},   {tevopays::kStatementPeriods, 50, 2},
        {tevopays::kStatementPeriods, 30, 1}, {tevopays::kStatementPeriods, 91, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tevopays::agingBucket(c.age, c.periods), c.bucket)
            << c.periods.p1 << "/" << c.periods.p2 << "/" << c.periods.p3 << " age " << c.age;
}

TEST(PayablesAging, HeadingsShowThePeriodsTwoCharactersWideOrWhole)
{
    struct Case {
        AgingPeriods periods;
        std::array<std::string, 4> headings;
    };
    const Case cases[] = {
        {{30, 60, 90}, {"<30 Days", "30-60 Days", "60-90 Days", "Over90 Days"}},
        {{5, 10, 20}, {"< 5 Days", " 5-10 Days", "10-20 Days", "Over20 Days"}},
        {{30, 60, 120}, {"<30 Days", "30-60 Days", "60-120 Days", "Over120 Days"}},
        // A period of 0 is said as 0, never left out.
        {{0, 45, 0}, {"< 0 Days", " 0-45 Days", "45- 0 Days", "Over 0 Days"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tevopays::ageHeadings(c.periods), c.headings) << c.periods.p1 << "/" << c.periods.p3;
}

// A data set whose periods were never set (all three 0, made before a new
// data set took 30, 60 and 90) ages by those of a new data set; any period
// set is taken as it stands.
TEST(PayablesAging, PeriodsNeverSetAreThoseOfANewDataSet)
{
    struct Case {
        AgingPeriods stored, inEffect;
    };
    const Case cases[] = {
        {{0, 0, 0}, {30, 60, 90}},
        {{15, 45, 75}, {15, 45, 75}},
        {{0, 45, 0}, {0, 45, 0}},
        {{30, 20, 90}, {30, 20, 90}},
    };
    for (const Case &c : cases) {
        const AgingPeriods p = tevopays::agingPeriodsInEffect(c.stored);
        EXPECT_EQ((std::array{p.p1, p.p2, p.p3}), (std::array{c.inEffect.p1, c.inEffect.p2, c.inEffect.p3}))
            << c.stored.p1 << "/" << c.stored.p2 << "/" << c.stored.p3;
    }
}

} // namespace
} // namespace tevo::testing
