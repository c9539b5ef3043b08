// Month ends and due dates as one table each: leap years, year ends, the
// two terms rules, unknown rules, missing terms and codes that cannot be.
#include "data_fixture.h"
#include "utilities/dates.h"

namespace tevo::testing {
namespace {

struct MonthEndCase {
    Date date;
    int months;
    Date expected;
};

TEST(MonthEndDate, LastDayOfTheMonthSomeMonthsOn)
{
    const MonthEndCase cases[] = {
        {DATE(2, 1, 2024), 0, DATE(2, 29, 2024)},     // leap year
        {DATE(2, 29, 2024), 1, DATE(3, 31, 2024)},
        {DATE(2, 10, 2023), 0, DATE(2, 28, 2023)},
        {DATE(2, 10, 1900), 0, DATE(2, 28, 1900)},    // not a leap year
        {DATE(2, 10, 2000), 0, DATE(2, 29, 2000)},    // a leap year
        {DATE(1, 31, 2023), 1, DATE(2, 28, 2023)},
        {DATE(1, 31, 2024), 1, DATE(2, 29, 2024)},
        {DATE(11, 15, 2025), 0, DATE(11, 30, 2025)},
        {DATE(12, 1, 2025), 0, DATE(12, 31, 2025)},   // year end
        {DATE(12, 31, 2025), 1, DATE(1, 31, 2026)},   // into the next year
        {DATE(11, 30, 2025), 2, DATE(1, 31, 2026)},
        {DATE(3, 15, 2025), 12, DATE(3, 31, 2026)},
        {DATE(3, 15, 2025), -1, DATE(2, 28, 2025)},
        {DATE(1, 15, 2025), -1, DATE(12, 31, 2024)},
        {0, 0, 0},                                    // no date stays none
        {DATE(12, 5, 9999), 1, 0},                    // past the calendar
    };
    for (const MonthEndCase &c : cases)
        EXPECT_EQ(MonthEndDate(c.date, c.months), c.expected) << c.date << " + " << c.months;
}

struct DueDates : DataFixture {
    void terms(int code, const char *from, int days)
    {
        TERMSRecord t;
        t.CODE = std::uint8_t(code);
        t.CALCULATEDFROM = from;
        t.DAYS = std::uint8_t(days);
        t.DESCRIPTION = "terms";
        store(FileId::TERMS, t);
    }
};

TEST_F(DueDates, ByTheRuleOfTheTerms)
{
    terms(1, "I", 30);
    terms(2, "M", 10);
    terms(3, "X", 30);   // a rule nobody knows
    terms(4, " ", 7);
    terms(44, "I", 1);
    struct Case {
        Date date;
        std::int32_t code;
        Date expected;
    };
    const Case cases[] = {
        {DATE(3, 15, 2025), 1, DATE(4, 14, 2025)},
        {DATE(3, 15, 2025), 2, DATE(4, 10, 2025)},
        {DATE(12, 20, 2025), 1, DATE(1, 19, 2026)},
        {DATE(12, 20, 2025), 2, DATE(1, 10, 2026)},
        {DATE(2, 3, 2024), 2, DATE(3, 10, 2024)},   // 29 February counts
        {DATE(3, 15, 2025), 3, DATE(3, 15, 2025)},  // unknown rule: the document date
        {DATE(3, 15, 2025), 4, DATE(3, 15, 2025)},
        {DATE(3, 15, 2025), 9, DATE(3, 15, 2025)},  // no such terms
        {DATE(3, 15, 2025), 0, DATE(3, 15, 2025)},
        {DATE(3, 15, 2025), 300, DATE(3, 15, 2025)},  // never terms 44 (300's low byte)
        {DATE(3, 15, 2025), -1, DATE(3, 15, 2025)},
        {0, 1, 0},                                   // no date, no due date
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalculateDueDate(c.date, c.code), c.expected) << "terms " << c.code;
}

TEST_F(DueDates, LeaveTheTermsReadInTheThreadsBufferOrItClear)
{
    terms(2, "M", 10);
    CalculateDueDate(DATE(3, 15, 2025), 2);
    EXPECT_EQ(TER->CODE, 2);
    EXPECT_EQ(TER->DESCRIPTION.str(), "terms");
    CalculateDueDate(DATE(3, 15, 2025), 9);
    EXPECT_TRUE(sameRecord(*TER, TERMSRecord{}));
}

} // namespace
} // namespace tevo::testing
