// A run's vendor limits compare as the code key does: ignoring case and
// trailing blanks, a blank limit being none.
#include <gtest/gtest.h>

#include "payables/report_frame.h"
#include "payables/report_signs.h"

namespace tevo::testing {
namespace {

TEST(PayablesRangeLimits, VendorCodesCompareAsTheCodeKeyDoes)
{
    struct Case {
        const char *from, *to, *code;
        bool excluded;
    };
    const Case cases[] = {
        {"", "", "ANY", false},
        {"acme01", "acme01", "ACME01", false},      // typed in small letters
        {"A", "AZ", "Acme Sup01", false},           // a code with small letters inside
        {"B", "D", "BX", false},
        {"B", "D", "DA", true},
        {"B", "D", "A9", true},
        {"B", "", "A", true},
        {"", "B", "B   ", false},                   // trailing blanks
        {"D", "B", "C", true},                      // From after To: nothing
    };
    for (const Case &c : cases) {
        PayablesRange r;
        r.FromCustomerCode = c.from;
        r.ToCustomerCode = c.to;
        EXPECT_EQ(r.excludesVendor(c.code), c.excluded) << c.from << ".." << c.to << " " << c.code;
    }
}

TEST(PayablesRangeLimits, ARunKeepsTheValuesItTookWhateverTheWindowsDoLater)
{
    FromCustomerCode = "B";
    StatementDate = 80000;
    const PayablesRange taken = PayablesRange::current();
    FromCustomerCode = "X";
    StatementDate = 1;
    EXPECT_EQ(taken.FromCustomerCode.str(), "B");
    EXPECT_EQ(taken.StatementDate, 80000);
    FromCustomerCode.clear();
    StatementDate = 0;
}

TEST(PayablesReportSigns, EachReportSignsTheFourTypesByItsOwnRow)
{
    struct Case {
        const char *type;
        int owed, paid;
    };
    const Case cases[] = {{"I", 1, -1}, {"R", 1, -1}, {"P", -1, 1}, {"C", -1, 1}};
    const Decimal hundred(100);
    for (const Case &c : cases) {
        EXPECT_EQ(tevopays::signedByType(hundred, c.type, tevopays::kOwedSigns), hundred * Decimal(c.owed)) << c.type;
        EXPECT_EQ(tevopays::signedByType(hundred, c.type, tevopays::kPaidSigns), hundred * Decimal(c.paid)) << c.type;
    }
}

} // namespace
} // namespace tevo::testing
