// The header rules of a purchase document on records alone, each by a table
// of cases: tax and totals from the amounts, the tax check, the detailed
// recalculation, the period questions and the audit stamps. The tax is a
// stand-in: code 1 is 10 percent, code 3 always 10.004, anything else 0.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/requests.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/document_rules.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/packed.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo {
namespace {

using testing::dec;

struct StandInTax : ::testing::Test {
    void SetUp() override
    {
        tevotaxs::setTaxCalculation([](double amount, std::int32_t code) {
            return code == 1 ? amount / 10 : code == 3 ? 10.004 : 0.0;
        });
    }
    void TearDown() override { tevotaxs::setTaxCalculation({}); }
};

TransRecord header(const char *amount, const char *shipping, std::int32_t code, const char *tax = "0",
                   const char *paid = "0")
{
    TransRecord t;
    t.INVOICENUMBER = 7001;
    t.TYPE = "I";
    t.AMOUNT = dec(amount);
    t.SHIPPING = dec(shipping);
    t.TAXCODE = code;
    t.TAX = dec(tax);
    t.AMOUNTPAID = dec(paid);
    return t;
}

DocumentSettings shipping(bool taxed, bool accumulate = false) { return {taxed, accumulate, 0, 0}; }

void expectFigures(const TransRecord &t, const char *amount, const char *tax, const char *total, const char *balance)
{
    EXPECT_EQ(t.AMOUNT.value(), dec(amount));
    EXPECT_EQ(t.TAX.value(), dec(tax));
    EXPECT_EQ(t.TOTAL.value(), dec(total));
    EXPECT_EQ(t.BALANCE.value(), dec(balance));
}

// --- tax, total and balance as an amount or the shipping is accepted

struct HeaderCase {
    const char *name, *amount, *shipping;
    std::int32_t code;
    bool shippingTaxed;
    const char *taxBefore, *paid;
    bool fits;
    const char *tax, *total, *balance;
};
void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }

const HeaderCase kHeaderCases[] = {
    {"shipping taxed", "100", "10", 1, true, "0", "0", true, "11", "121", "121"},
    {"shipping not taxed", "100", "10", 1, false, "0", "0", true, "10", "120", "120"},
    {"code 0 leaves the tax as typed", "200", "0", 0, true, "7", "0", true, "7", "207", "207"},
    {"balance is the total less what was paid", "100", "0", 1, false, "0", "50", true, "10", "110", "60"},
    {"tax kept to six places", "0.5", "0", 3, false, "0", "0", true, "10.004", "10.504", "10.504"},
    {"a total too large leaves everything", "99999999999", "99999999999", 0, false, "1", "0", false, "1", "0",
     "0"},
};

struct HeaderTax : StandInTax, ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTax, FollowsTheAmounts)
{
    const HeaderCase &c = GetParam();
    TransRecord t = header(c.amount, c.shipping, c.code, c.taxBefore, c.paid);
    EXPECT_EQ(headerTaxAndTotals(t, shipping(c.shippingTaxed)), c.fits);
    expectFigures(t, c.amount, c.tax, c.total, c.balance);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeaderTax, ::testing::ValuesIn(kHeaderCases));

TEST(DocumentSettingsFromSetup, OnlyTheSalesShippingSwitchTaxesShipping)
{
    SYSDATARecord sdt;
    sdt.PURCHASESHIPPINGTAXABLE = "Y";
    sdt.ACCUMULATEMULTILINEINVOICES = "Y";
    sdt.CURRENTAPPERIODSTART = 81990;
    sdt.CURRENTAPPERIODEND = 82019;
    DocumentSettings s = documentSettings(sdt);
    EXPECT_FALSE(s.shippingTaxable);
    EXPECT_TRUE(s.accumulateLines);
    EXPECT_EQ(s.periodStart, 81990);
    EXPECT_EQ(s.periodEnd, 82019);
    sdt.SALESSHIPPINGTAXABLE = "Y";
    EXPECT_TRUE(documentSettings(sdt).shippingTaxable);
}

// --- the tax check as the tax is accepted

struct TaxCheckCase {
    const char *name, *amount;
    std::int32_t code;
    const char *entered, *linesTaxBefore;
    bool differs;
    const char *linesTax, *tax;
};
void PrintTo(const TaxCheckCase &c, std::ostream *os) { *os << c.name; }

const TaxCheckCase kTaxCheckCases[] = {
    {"10.004 calculated and 10.00 entered are equal in cents", "0", 3, "10", "0", false, "10", "10"},
    {"an entered tax other than the calculated one", "100", 1, "12", "0", true, "10", "12"},
    {"the entered tax is kept in cents", "100", 1, "10.004", "0", false, "10", "10"},
    {"code 0 compares with the last lines' tax", "100", 0, "5", "0", true, "0", "5"},
    {"code 0 compares in cents with the last lines' tax", "100", 0, "5", "4.996", false, "5", "5"},
};

struct TaxCheck : StandInTax, ::testing::WithParamInterface<TaxCheckCase> {};

TEST_P(TaxCheck, AsksOnlyWhenTheCentsDiffer)
{
    const TaxCheckCase &c = GetParam();
    TransRecord t = header(c.amount, "0", c.code, c.entered);
    LineTotals totals{Decimal(), Decimal(), dec(c.linesTaxBefore)};
    bool differs = !c.differs;
    ASSERT_TRUE(taxCheck(t, shipping(false), totals, differs));
    EXPECT_EQ(differs, c.differs);
    EXPECT_EQ(totals.tax, dec(c.linesTax));
    EXPECT_EQ(t.TAX.value(), dec(c.tax));
    EXPECT_EQ(t.TOTAL.value(), dec(c.amount) + dec(c.tax));
    ASSERT_TRUE(useCalculatedTax(t, totals));
    EXPECT_EQ(t.TAX.value(), dec(c.linesTax)) << "Yes takes the calculated tax";
    EXPECT_EQ(t.BALANCE.value(), dec(c.amount) + dec(c.linesTax));
}
INSTANTIATE_TEST_SUITE_P(Cases, TaxCheck, ::testing::ValuesIn(kTaxCheckCases));

TEST(DocumentTexts, TheQuestionsAndTheRemainderShowTheirPictures)
{
    EXPECT_EQ(taxQuestion(dec("10"), dec("12.5")),
              "Calculated amount of           10.00 differs from entered amount of           12.50   Use "
              "Calculated Amount?");
    EXPECT_EQ(distributeMessage(dec("50")), "Please distribute the remaining           50.00");
    EXPECT_EQ(distributeMessage(dec("-1234.5")), "Please distribute the remaining       -1,234.50");
    EXPECT_EQ(distributeMessage(Decimal()), "Please distribute the remaining                ");
}

// --- the detailed recalculation

struct Line {
    const char *amount, *tax;
};

struct RecalculationCase {
    const char *name;
    bool detailed, shippingTaxed, accumulate;
    const char *amount, *shipping;
    std::int32_t code;
    std::vector<Line> lines;
    const char *toDistribute, *linesAmount, *linesTax;
    const char *docAmount, *docTax, *docTotal;
};
void PrintTo(const RecalculationCase &c, std::ostream *os) { *os << c.name; }

const RecalculationCase kRecalculationCases[] = {
    {"not detailed: nothing runs", false, false, false, "300", "0", 1, {{"100", "10"}, {"150", "15"}}, "7", "0",
     "0", "300", "30", "0"},
    {"two lines leave 50 of 300", true, false, false, "300", "0", 1, {{"100", "10"}, {"150", "15"}}, "50",
     "250", "25", "300", "30", "330"},
    {"no lines leave the whole amount", true, false, false, "100", "0", 0, {}, "100", "0", "0", "100", "30",
     "130"},
    {"accumulation takes the lines' totals", true, false, true, "300", "0", 1, {{"100", "10"}, {"150", "15"}},
     "50", "250", "25", "250", "25", "275"},
    {"accumulated lines leave nothing", true, false, true, "250", "0", 1, {{"100", "10"}, {"150", "15"}}, "0",
     "250", "25", "250", "25", "275"},
    {"taxed shipping adds its tax", true, true, false, "250", "10", 1, {{"100", "10"}, {"150", "15"}}, "0",
     "250", "26", "250", "30", "290"},
    {"taxed shipping under code 0 adds what the tax gives", true, true, true, "250", "10", 0,
     {{"100", "10"}, {"150", "15"}}, "0", "250", "25", "250", "25", "285"},
};

struct Recalculation : StandInTax, ::testing::WithParamInterface<RecalculationCase> {};

TEST_P(Recalculation, FromTheLinesInListOrder)
{
    const RecalculationCase &c = GetParam();
    TransRecord t = header(c.amount, c.shipping, c.code, "30");
    t.DETAILEDPOSTING = c.detailed ? 1 : 0;
    std::vector<TransDtlRecord> lines;
    for (const Line &l : c.lines) {
        lines.emplace_back();
        lines.back().AMOUNT = dec(l.amount);
        lines.back().TAXAMOUNT = dec(l.tax);
    }
    LineTotals totals{dec("7"), Decimal(), Decimal()};
    ASSERT_TRUE(recalculateFromLines(t, lines, shipping(c.shippingTaxed, c.accumulate), totals));
    EXPECT_EQ(totals.toDistribute, dec(c.toDistribute));
    EXPECT_EQ(totals.amount, dec(c.linesAmount));
    EXPECT_EQ(totals.tax, dec(c.linesTax));
    EXPECT_EQ(t.AMOUNT.value(), dec(c.docAmount));
    EXPECT_EQ(t.TAX.value(), dec(c.docTax));
    EXPECT_EQ(t.TOTAL.value(), dec(c.docTotal));
}
INSTANTIATE_TEST_SUITE_P(Cases, Recalculation, ::testing::ValuesIn(kRecalculationCases));

// --- the date's questions in OK's pass

struct PeriodCase {
    const char *name;
    Date date, start, end;
    std::vector<std::string> asked;
    int lastDefault;
};
void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name; }

const PeriodCase kPeriodCases[] = {
    {"inside the period", 82000, 81990, 82019, {}, 0},
    {"on its first day", 81990, 81990, 82019, {}, 0},
    {"before it", 81989, 81990, 82019, {"before the start"}, button::No},
    {"a day after it", 82020, 81990, 82019, {"after the end"}, button::Yes},
    {"a period whose limits cross", 82000, 82010, 81995, {"before the start", "after the end"}, button::Yes},
    {"no period chosen yet", 82000, 0, 0, {}, 0},
};

struct PeriodQuestions : ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodQuestions, AskedInOrder)
{
    const PeriodCase &c = GetParam();
    const std::vector<PeriodQuestion> asked = periodQuestions(c.date, {false, false, c.start, c.end});
    ASSERT_EQ(asked.size(), c.asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_NE(std::string(asked[i].text).find(c.asked[i]), std::string::npos) << asked[i].text;
    if (!asked.empty()) {
        EXPECT_EQ(asked.back().defaultButton, c.lastDefault);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, PeriodQuestions, ::testing::ValuesIn(kPeriodCases));

// --- the audit stamps of OK

struct StampCase {
    const char *name;
    int request;
    bool entered, changed;
};
void PrintTo(const StampCase &c, std::ostream *os) { *os << c.name; }

const StampCase kStampCases[] = {
    {"a new document is entered and changed", Request::Insert, true, true},
    {"a change is only changed", Request::Change, false, true},
    {"a delete stamps nothing", Request::Delete, false, false},
    {"a view stamps nothing", Request::View, false, false},
};

struct AuditStamps : ::testing::TestWithParam<StampCase> {
    void TearDown() override
    {
        setToday(0);
        setClock(0);
    }
};

TEST_P(AuditStamps, ByTheRequest)
{
    const StampCase &c = GetParam();
    setToday(82000);
    setClock(4500001);
    TransRecord t;
    t.ENTEREDBY = "FIRST";
    t.DATEENTERED = 81000;
    t.TIMEENTERED = 100;
    t.LASTCHANGED.CHANGEDBY = "FIRST";
    t.LASTCHANGED.DATECHANGED = 81000;
    t.LASTCHANGED.TIMECHANGED = 100;
    stampDocument(t, c.request, "CLERK");
    EXPECT_EQ(t.ENTEREDBY.str(), c.entered ? "CLERK" : "FIRST");
    EXPECT_EQ(byValue(t.DATEENTERED), c.entered ? 82000 : 81000);
    EXPECT_EQ(byValue(t.TIMEENTERED), c.entered ? 4500001 : 100);
    EXPECT_EQ(t.LASTCHANGED.CHANGEDBY.str(), c.changed ? "CLERK" : "FIRST");
    EXPECT_EQ(byValue(t.LASTCHANGED.DATECHANGED), c.changed ? 82000 : 81000);
    EXPECT_EQ(byValue(t.LASTCHANGED.TIMECHANGED), c.changed ? 4500001 : 100);
}
INSTANTIATE_TEST_SUITE_P(Cases, AuditStamps, ::testing::ValuesIn(kStampCases));

} // namespace
} // namespace tevo
