// The ledger stand-ins' calls: tax over a table of bands and codes, an
// injected calculation, the general-ledger account check, each leaving the
// caller's record buffer as it was.
#include "../utilities/data_fixture.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "runtime/dialogs/message_box.h"

namespace tevo::testing {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid decimal.
Decimal dec(const char *text) { return *Decimal::parse(text); }

// Fills the bands from index 0 in the order given, and bands not listed keep the record's
// defaults. The caller must pass no more pairs than the record has bands, since the index is not
// checked.
TaxRatesRecord table(std::initializer_list<std::pair<const char *, const char *>> bands)
{
    TaxRatesRecord r;
    int b = 0;
    for (auto [limit, rate] : bands) {
        r.UPPERLIMIT[b] = dec(limit);
        r.TOTALRATE[b] = dec(rate);
        ++b;
    }
    return r;
}

TEST(TaxBands, TheFirstBandWhoseLimitTheAmountDoesNotExceed)
{
    // One band's rate applies to the whole amount, not slice by slice: 1000.01 passes the 1000
    // limit, so all of it is taxed at 12.5 percent, giving 125.00125.
    const TaxRatesRecord banded = table({{"1000", "10"}, {"5000", "12.5"}, {"0", "15"}});
    const TaxRatesRecord capped = table({{"1000", "10"}, {"5000", "20"}});
    const TaxRatesRecord flat = table({{"0", "7.25"}});
    struct Case {
        const TaxRatesRecord *rates;
        const char *amount;
        const char *tax;
    };
    const Case cases[] = {
        {&banded, "100", "10"},
        {&banded, "1000", "100"},          // at the limit: still that band
        {&banded, "1000.01", "125.00125"},
        {&banded, "5000", "625"},
        {&banded, "9000", "1350"},          // the band without a limit
        {&banded, "-100", "-10"},           // a credit by its size, with its sign
        {&capped, "9000", "1800"},          // above every limit: the last band in use
        {&flat, "33.33", "2.416425"},
        {&flat, "0.01", "0.000725"},
        {&flat, "0.0001", "0.000007"},      // 0.00000725 to six places
    };
    // Compared as exact decimals, without a tolerance, so a digit lost or rounded differently
    // fails.
    for (const Case &c : cases)
        EXPECT_EQ(tevotaxs::taxOnBands(*c.rates, dec(c.amount)), dec(c.tax)) << c.amount;
    EXPECT_EQ(tevotaxs::taxOnBands(TaxRatesRecord{}, dec("100")), Decimal());
}

struct StandIns : DataFixture {};

TEST_F(StandIns, CalculateTaxAppliesTheCodesTableAndGivesZeroWithoutOne)
{
    TaxRatesRecord r = table({{"1000", "10"}, {"0", "20"}});
    r.CODE = 3;
    r.DESCRIPTION = "VAT";
    store(FileId::TaxRates, r);
    // Code 77 has no stored table and differs from the codes asked for below, so a lookup that
    // left its own record in the buffer would show in the final comparison.
    TAX->CODE = 77;
    TAX->DESCRIPTION = "shown on the form";
    const TaxRatesRecord before = *TAX;

    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(100.0, 3), 10.0);
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(2000.0, 3), 400.0);
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(100.0, 0), 0.0);
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(100.0, 4), 0.0);
    // Code 3 has a table, so the zero here comes from the amount not being a number.
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(std::numeric_limits<double>::quiet_NaN(), 3), 0.0);
    EXPECT_TRUE(sameRecord(*TAX, before));

    // Code 0 gave zero from the tables, so 11 can only come from the injected function.
    tevotaxs::setTaxCalculation([](double amount, std::int32_t) { return amount / 10; });
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(110.0, 0), 11.0);
    // An empty function takes the injected one out again, and code 0 is back to zero.
    tevotaxs::setTaxCalculation({});
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(110.0, 0), 0.0);
}

TEST_F(StandIns, ValidateGeneralLedgerKeepsAKnownAccountAndRefusesAnUnknownOne)
{
    std::int32_t id = 0;
    // 4000 is stored under two departments because the check takes only a number. The gap up to
    // 5100 matters too: a search for 4500 that stops at the next higher account must still refuse
    // it.
    for (auto [number, dept] : {std::pair{4000, "001"}, std::pair{4000, "002"}, std::pair{5100, ""}}) {
        NOMCOARecord a;
        a.SYSID = ++id;
        a.ACCOUNTNUMBER = number;
        a.DEPARTMENT = dept;
        a.DESCRIPTION = "account";
        store(FileId::NOMCOA, a);
    }
    COA->ACCOUNTNUMBER = 1;
    COA->DESCRIPTION = "the form's";
    const NOMCOARecord before = *COA;

    EXPECT_EQ(tevoledg::ValidateGeneralLedger(4000), 4000);
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(5100), 5100);
    // Zero comes back without a message scripted for it, unlike the refused numbers below, which
    // also return 0.
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(0), 0);
    // Scripted before the call because the box is answered while the call runs.
    script->expectMessage("Account 4500 is not in the chart of accounts.", button::Ok);
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(4500), 0);
    script->expectMessage("Account 9999 is not in the chart of accounts.", button::Ok);
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(9999), 0);   // past the last account
    EXPECT_TRUE(sameRecord(*COA, before));
}

} // namespace
} // namespace tevo::testing
