// The job figures beyond the customer-job set: quotients and percentages
// (a zero divisor, a quotient that does not end, a huge variance over a
// tiny budget), the job form's recalculation with its budgeted
// expenditure, the card's figures leaving the record as stored, the signed
// amounts of ledger lines and the recovery report's running rates.
#include <gtest/gtest.h>

#include <cstring>

#include "jobcosting/job_figures.h"

namespace tevo::testing {
namespace {

Decimal Dec(const char *text) { return *Decimal::parse(text); }

TEST(JobFiguresTest, QuotientsAndPercentages)
{
    struct Case {
        const char *a, *b;
        int places;  // 0: a percentage
        const char *expected;
    } const cases[] = {
        {"5", "0", 6, "0.000000"},
        {"5", "0", 0, "0.000000"},
        {"1", "3", 6, "0.333333"},
        {"2", "3", 6, "0.666667"},
        {"-2", "3", 6, "-0.666667"},
        {"2", "3", 4, "0.6667"},
        {"1", "3", 0, "33.333333"},
        {"-2", "3", 0, "-66.666667"},
        {"100", "100", 0, "100.000000"},
        // the quotient is taken at 16 places before the 100
        {"1", "7", 0, "14.285714"},
        // a huge variance over the smallest budget still fits its field
        {"199999999999.999998", "0.000001", 0, "19999999999999999800.000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const Decimal got = c.places == 0 ? tevojobs::jobPercentage(Dec(c.a), Dec(c.b))
                                          : tevojobs::jobQuotient(Dec(c.a), Dec(c.b), c.places);
        EXPECT_EQ(got.toString(c.places == 0 ? 6 : c.places), c.expected);
        if (c.places == 0) {
            tevojobs::JobFigures f;
            EXPECT_TRUE(f.VarPercentIncome.trySet(got));
        }
    }
}

JobsRecord jobWith(const char *income, const char *expenditure, const char *budgetIncome, const char *budgetLabor,
                   const char *budgetMaterials, const char *budgetExpenditure)
{
    JobsRecord job;
    job.INCOME = Dec(income);
    job.EXPENDITURE = Dec(expenditure);
    job.LABOR = Dec("30");
    job.MATERIALS = Dec("40");
    job.BUDGETEDINCOME = Dec(budgetIncome);
    job.BUDGETEDLABORCOST = Dec(budgetLabor);
    job.BUDGETEDMATERIALCOST = Dec(budgetMaterials);
    job.BUDGETEDEXPENDITURE = Dec(budgetExpenditure);
    return job;
}

TEST(JobFiguresTest, TheCardComputesFromTheStoredRecordAndLeavesItUnchanged)
{
    const JobsRecord stored = jobWith("120", "90", "100", "20", "60", "75");
    JobsRecord job = stored;
    tevojobs::JobFigures f;
    tevojobs::cardFigures(job, f);
    EXPECT_EQ(std::memcmp(&job, &stored, sizeof job), 0);
    EXPECT_EQ(f.ActualProfit.value().toString(2), "30.00");
    EXPECT_EQ(f.BudgetedProfit.value().toString(2), "25.00");
    EXPECT_EQ(f.VarPercentIncome.value().toString(6), "20.000000");
    EXPECT_EQ(f.VarPercentLabor.value().toString(6), "50.000000");
    EXPECT_EQ(f.VarPercentMaterial.value().toString(6), "-33.333333");
    EXPECT_EQ(f.VarPercentExpenditure.value().toString(6), "20.000000");
    EXPECT_EQ(f.VarPercentProfit.value().toString(6), "20.000000");
    // labor units: no budget, so no percentage
    EXPECT_TRUE(f.VarPercentLaborUnits.value().isZero());
}

TEST(JobFiguresTest, TheJobFormMakesTheBudgetedExpenditureLaborPlusMaterials)
{
    JobsRecord job = jobWith("0", "0", "100", "20", "60", "75");
    tevojobs::JobFigures f;
    ASSERT_TRUE(tevojobs::recalculateJob(job, f));
    EXPECT_EQ(job.BUDGETEDEXPENDITURE.value().toString(2), "80.00");
    EXPECT_EQ(f.BudgetedProfit.value().toString(2), "20.00");
    EXPECT_EQ(f.VarPercentExpenditure.value().toString(6), "-100.000000");

    // a sum the record cannot hold changes nothing
    JobsRecord wide = jobWith("0", "0", "0", "99999999999", "99999999999", "5");
    const JobsRecord before = wide;
    EXPECT_FALSE(tevojobs::recalculateJob(wide, f));
    EXPECT_EQ(std::memcmp(&wide, &before, sizeof wide), 0);
}

TEST(JobFiguresTest, LedgerLineAmountsTakeTheirSignFromTheSideAndKind)
{
    struct Case {
        const char *type, *drcr;
        std::optional<const char *> listed;
        const char *card;
    } const cases[] = {
        {"I", "C", "12.50", "-12.50"}, {"I", "D", "-12.50", "12.50"}, {"L", "D", "12.50", "12.50"},
        {"L", "C", "-12.50", "-12.50"}, {"M", "D", "12.50", "12.50"}, {"M", "C", "-12.50", "-12.50"},
        {"X", "D", std::nullopt, "12.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.drcr);
        const auto listed = tevojobs::transactionAmount(c.type, Dec("12.5"), c.drcr);
        ASSERT_EQ(listed.has_value(), c.listed.has_value());
        if (listed) {
            EXPECT_EQ(listed->toString(2), *c.listed);
        }
        EXPECT_EQ(tevojobs::cardLineAmount(Dec("12.5"), c.drcr).toString(2), c.card);
    }
}

TEST(JobFiguresTest, RecoveryRatesRunPerCustomerAndForTheReport)
{
    auto job = [](const char *customer, const char *income, const char *expenditure, const char *bIncome,
                  const char *bExpenditure) {
        JobsRecord j = jobWith(income, expenditure, bIncome, "0", "0", bExpenditure);
        j.CUSTOMER = customer;
        return j;
    };
    tevojobs::RecoveryRates r;
    r.add(job("ACME", "100", "100", "150", "100"));
    EXPECT_EQ(r.jobActual.toString(4), "1.0000");
    EXPECT_EQ(r.customerExpected.toString(6), "1.500000");
    r.add(job("ACME", "50", "0", "0", "0"));
    EXPECT_TRUE(r.jobActual.isZero());  // no expenditure: no rate
    EXPECT_EQ(r.customerActual.toString(6), "1.500000");
    r.add(job("BOLT", "10", "30", "0", "0"));
    EXPECT_EQ(r.customerIncome.toString(2), "10.00");  // a new customer starts again
    EXPECT_EQ(r.customerActual.toString(6), "0.333333");
    EXPECT_EQ(r.totalIncome.toString(2), "160.00");
    EXPECT_EQ(r.totalActual.toString(4), "1.2308");   // 160 / 130 at 4 places
    EXPECT_EQ(r.totalExpected.toString(4), "1.5000");
    // The same customer spelt in small letters (the customer key ignores
    // case): its sums go on.
    r.add(job("bolt ", "20", "30", "0", "0"));
    EXPECT_EQ(r.customerIncome.toString(2), "30.00");
    EXPECT_EQ(r.customerActual.toString(6), "0.500000");
}

} // namespace
} // namespace tevo::testing
