// The allocation rules on records alone: one table of documents (the four
// kinds, terms from the invoice date and from its month's end on and after
// their last day, a discount already taken, amounts cut short by what
// remains, balances below the discount) giving the share the automatic run
// takes and the document as the share leaves it; every share taken back by
// its SALLOC row leaves the document as it was; the payment's own move.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "payables/allocation_rules.h"
#include "runtime/values/datetime.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo {
namespace {

using testing::dec;

// 10 March 2026: the invoices' date; its discount ends on the 20th under
// "I" with 10 days, on the 31st under "M" with none.
const Date kInvoiceDate = DATE(3, 10, 2026);

// Amounts are held as text and turned into Decimal by dec(), so a value such as 4.114959 is
// compared exactly and not through a double. The first group sets up the document, its terms and
// the payment; the second is the share and the document after it.
struct ShareCase {
    const char *name;
    const char *side, *type;
    const char *amount, *total, *balance, *discountTaken;
    const char *rule;
    int days;
    const char *percent;
    Date paid;              // the payment's date
    const char *remaining;  // what the payment has left to allocate
    // expected
    const char *shareAmount, *shareDiscount;
    const char *balanceAfter, *amountPaidAfter, *discountAfter;
    int paidAfter;
};

// gtest finds this by argument-dependent lookup, so a failing case is shown by its name instead of
// raw bytes; it has to stay in the namespace of ShareCase.
void PrintTo(const ShareCase &c, std::ostream *os) { *os << c.name; }

TransRecord documentOf(const ShareCase &c)
{
    TransRecord t = testing::paperDocument(c.side, c.type);
    t.SYSID = 41;
    t.INVOICENUMBER = 7041;
    t.DATE = kInvoiceDate;
    t.AMOUNT = dec(c.amount);
    t.TOTAL = dec(c.total);
    t.BALANCE = dec(c.balance);
    // Derived from the other two, so that balance plus amount paid equals the total before the
    // share is applied: total 1000 with balance 500 gives 500 paid.
    t.AMOUNTPAID = dec(c.total) - dec(c.balance);
    t.PAYMENTDISCOUNT = dec(c.discountTaken);
    t.PAYMENTTERMS = 3;
    return t;
}

TERMSRecord termsOf(const ShareCase &c)
{
    TERMSRecord r;
    // The same code as the PAYMENTTERMS set by documentOf(), so that document and terms belong
    // together.
    r.CODE = 3;
    r.CALCULATEDFROM = c.rule;
    r.DISCOUNTDAYS = static_cast<std::uint8_t>(c.days);
    r.DISCOUNTPERCENTAGE = dec(c.percent);
    return r;
}

// Sets identity and date only; a caller that needs amounts on the payment fills them in. Its SYSID
// differs from the document's 41, so an allocation row that took the payment's id for the
// invoice's would fail the check of INVOICESYSID.
TransRecord paymentOn(Date date)
{
    TransRecord p = testing::paperDocument("C", "P");
    p.SYSID = 90;
    p.INVOICENUMBER = 12;
    p.DATE = date;
    return p;
}

class Shares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Shares, TakeWhatTheDocumentOwesAndLeaveItWhole)
{
    const ShareCase &c = GetParam();
    const TransRecord before = documentOf(c);
    // The discount is figured on the whole document, not on what is still open: 2 per cent of 1000
    // with 500 open is 20. It is rounded to six places: 333.33 at 1.2345 per cent is 4.11495885,
    // taken as 4.114959.
    const Decimal earned = earnedDiscount(before, termsOf(c), c.paid);
    // The discount is granted only when the payment settles the rest. With 1000 open and 20
    // earned, 980 settles it, so a remaining 980 gives a share of 980 and 20; a remaining 500
    // gives 500 and no discount. With only 10 open the discount is cut to 10 and the amount is 0.
    const AllocationShare share = automaticShare(before, earned, dec(c.remaining));
    EXPECT_EQ(share.amount, dec(c.shareAmount));
    EXPECT_EQ(share.discount, dec(c.shareDiscount));

    TransRecord doc = before;
    ASSERT_TRUE(applyShare(doc, share, c.paid));
    // The share of a credit note or an earlier payment is negative, because it adds to what the
    // payment can give, yet its own balance falls too: a note of 50 with a share of -50 ends at 0.
    EXPECT_EQ(doc.BALANCE.value(), dec(c.balanceAfter));
    EXPECT_EQ(doc.AMOUNTPAID.value(), dec(c.amountPaidAfter));
    // The discount counts as paid on the document, or this sum would break: 980 in money and 20 in
    // discount make the 1000 of AMOUNTPAID.
    EXPECT_EQ(doc.BALANCE.value() + doc.AMOUNTPAID.value(), doc.TOTAL.value());
    EXPECT_EQ(doc.PAYMENTDISCOUNT.value(), dec(c.discountAfter));
    EXPECT_EQ(doc.PAID, c.paidAfter);
    // Expected in each row of the table, even where nothing remained and the share is 0.
    EXPECT_EQ(+doc.PAYMENTDATE, c.paid);

    // The discount granted is never granted again.
    if (!share.discount.isZero()) {
        // Terms and date are those of the first call, so only the document's new state can make
        // the result zero.
        EXPECT_TRUE(earnedDiscount(doc, termsOf(c), c.paid).isZero());
    }

    // Its SALLOC row takes it back exactly.
    const SALLOCRecord row = allocationRow(paymentOn(c.paid), before, share);
    EXPECT_EQ(+row.INVOICESYSID, +before.SYSID);
    EXPECT_EQ(row.TYPE.str(), std::string(c.type));
    EXPECT_EQ(row.AMOUNT.value(), share.amount);
    EXPECT_EQ(row.DISCOUNTALLOWED.value(), share.discount);
    ASSERT_TRUE(undoShare(doc, row));
    // Put back by hand, so the comparison below says nothing of what undoShare() does with the
    // payment date.
    doc.PAYMENTDATE = before.PAYMENTDATE;
    // Comparing the whole record also catches a change to a field that has no expectation of its
    // own above.
    EXPECT_EQ(std::memcmp(&doc, &before, sizeof doc), 0);
}

// An invoice of 1000 (terms 2 per cent) unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Allocation, Shares,
    ::testing::Values(
        ShareCase{"InvoicePaidOnTheLastDayEarnsItsDiscount", "I", "I", "1000", "1000", "1000", "0", "I", 10, "2",
                  DATE(3, 20, 2026), "5000", "980", "20", "0", "1000", "20", 1},
        ShareCase{"InvoicePaidTheDayAfterEarnsNone", "I", "I", "1000", "1000", "1000", "0", "I", 10, "2",
                  DATE(3, 21, 2026), "5000", "1000", "0", "0", "1000", "0", 1},
        ShareCase{"MonthEndTermsEarnOnTheLastDayOfTheMonth", "I", "I", "1000", "1000", "1000", "0", "M", 0, "2.5",
                  DATE(3, 31, 2026), "5000", "975", "25", "0", "1000", "25", 1},
        ShareCase{"MonthEndTermsEarnNothingTheDayAfter", "I", "I", "1000", "1000", "1000", "0", "M", 0, "2.5",
                  DATE(4, 1, 2026), "5000", "1000", "0", "0", "1000", "0", 1},
        ShareCase{"OtherTermsEarnNothing", "I", "I", "1000", "1000", "1000", "0", "", 10, "2", DATE(3, 11, 2026),
                  "5000", "1000", "0", "0", "1000", "0", 1},
        ShareCase{"APartialPaymentEarnsNoDiscount", "I", "I", "1000", "1000", "1000", "0", "I", 10, "2",
                  DATE(3, 20, 2026), "500", "500", "0", "500", "500", "0", 0},
        ShareCase{"TheSettlingPaymentEarnsItWhole", "I", "I", "1000", "1000", "500", "0", "I", 10, "2",
                  DATE(3, 20, 2026), "5000", "480", "20", "0", "1000", "20", 1},
        ShareCase{"WhatRemainsExactlySettlesWithTheDiscount", "I", "I", "1000", "1000", "1000", "0", "I", 10, "2",
                  DATE(3, 20, 2026), "980", "980", "20", "0", "1000", "20", 1},
        ShareCase{"ADiscountAlreadyTakenIsNotGrantedTwice", "I", "I", "1000", "1000", "100", "20", "I", 10, "2",
                  DATE(3, 20, 2026), "5000", "100", "0", "0", "1000", "20", 1},
        ShareCase{"ABalanceBelowTheDiscountTakesNoMoreThanItself", "I", "I", "1000", "1000", "10", "0", "I", 10,
                  "2", DATE(3, 20, 2026), "5000", "0", "10", "0", "1000", "10", 1},
        ShareCase{"ADiscountKeepsSixPlaces", "I", "I", "333.33", "333.33", "333.33", "0", "I", 10, "1.2345",
                  DATE(3, 12, 2026), "5000", "329.215041", "4.114959", "0", "333.33", "4.114959", 1},
        ShareCase{"ACreditNoteIsUsedUp", "I", "C", "50", "50", "50", "0", "I", 10, "2", DATE(3, 12, 2026), "70",
                  "-50", "0", "0", "50", "0", 1},
        ShareCase{"AnEarlierPaymentIsUsedUp", "C", "P", "30", "30", "30", "0", "I", 10, "2", DATE(3, 12, 2026), "70",
                  "-30", "0", "0", "30", "0", 1},
        ShareCase{"ARefundIsOwedLikeAnInvoiceWithoutDiscount", "C", "R", "40", "40", "40", "0", "I", 10, "2",
                  DATE(3, 12, 2026), "70", "40", "0", "0", "40", "0", 1},
        ShareCase{"NothingRemainingTakesNothing", "I", "I", "1000", "1000", "1000", "0", "I", 10, "2",
                  DATE(3, 20, 2026), "0", "0", "0", "1000", "0", "0", 0}),
    [](const ::testing::TestParamInfo<ShareCase> &i) { return std::string(i.param.name); });

struct PaymentCase {
    const char *name;
    const char *balance, *allocated, *discount;
    const char *balanceAfter, *amountPaidAfter, *discountAfter;
    int paidAfter;
};

void PrintTo(const PaymentCase &c, std::ostream *os) { *os << c.name; }

class PaymentMoves : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(PaymentMoves, KeepItWholeAndPaidOnlyAtZero)
{
    const PaymentCase &c = GetParam();
    TransRecord p = paymentOn(kInvoiceDate);
    p.TOTAL = dec("100");
    p.BALANCE = dec(c.balance);
    p.AMOUNTPAID = dec("100") - dec(c.balance);
    // Starts above zero to show that a new discount is added to the old one: 5 and 20 make 25.
    p.PAYMENTDISCOUNT = dec("5");
    // The money allocated lowers the payment's balance, but the discount does not: 100 less 100 is
    // 0, with the 20 going to PAYMENTDISCOUNT alone. On the document's side the discount does
    // count towards the balance.
    ASSERT_TRUE(applyToPayment(p, dec(c.allocated), dec(c.discount)));
    EXPECT_EQ(p.BALANCE.value(), dec(c.balanceAfter));
    EXPECT_EQ(p.AMOUNTPAID.value(), dec(c.amountPaidAfter));
    EXPECT_EQ(p.PAYMENTDISCOUNT.value(), dec(c.discountAfter));
    // Zero balance alone decides, so a payment with nothing left is paid even when this move
    // allocates nothing.
    EXPECT_EQ(p.PAID, c.paidAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Allocation, PaymentMoves,
    ::testing::Values(PaymentCase{"AllAllocatedIsPaid", "100", "100", "20", "0", "100", "25", 1},
                      PaymentCase{"MoneyLeftOnAccountStaysOpen", "100", "60", "0", "40", "60", "5", 0},
                      PaymentCase{"NothingAllocatedOfZeroIsPaid", "0", "0", "0", "0", "100", "5", 1},
                      PaymentCase{"ARestAllocatedLaterIsPaid", "40", "40", "0", "0", "100", "5", 1}),
    [](const ::testing::TestParamInfo<PaymentCase> &i) { return std::string(i.param.name); });

TEST(AllocationRules, AMoveThatWouldNotFitChangesNothing)
{
    TransRecord doc = testing::paperDocument("I", "I");
    doc.TOTAL = dec("99999999999");
    doc.BALANCE = dec("99999999999");
    const TransRecord before = doc;
    // A negative amount raises an invoice's balance instead of lowering it: 99999999999 twice is
    // 199999999998, one digit longer than the balance it started from.
    EXPECT_FALSE(applyShare(doc, {dec("-99999999999"), Decimal()}, kInvoiceDate));
    // The caller learns of the refusal only by the answer false, so no field may have been moved
    // by then.
    EXPECT_EQ(std::memcmp(&doc, &before, sizeof doc), 0);
}

// Narrower than the choice of documents that take a share: the table above gives shares to an
// earlier payment and to a refund as well, but neither of them counts here.
TEST(AllocationRules, OnlyInvoicesAndCreditNotesCountAsOpenDocuments)
{
    EXPECT_TRUE(countedOpen(testing::paperDocument("I", "I")));
    EXPECT_TRUE(countedOpen(testing::paperDocument("I", "C")));
    EXPECT_FALSE(countedOpen(testing::paperDocument("C", "P")));
    EXPECT_FALSE(countedOpen(testing::paperDocument("C", "R")));
}

} // namespace
} // namespace tevo
