// The cheque posting over the books: cheques that settle their payments,
// leave money on account or earn a discount (one table); a printed payment
// deleted, or allocated since the printing, fails the posting with its box
// and leaves everything as it was; a tag added by another user after the
// printing stays; tag rows of documents no longer stored go; a frame held by another program fails it the same way.
// The invariants are checked after each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/check_posting.h"
#include "storage/transaction.h"
#include "tests/payables/support/allocation_fixture.h"

namespace tevo::testing {
namespace {

using tevopays::PrintedCheck;
using tevopays::postCheques;

constexpr const char *kNotPosted = "These checks DID NOT post correctly";

struct ChequeCase {
    const char *name;
    const char *invoice;    // the open invoice of ACME
    std::int32_t terms;     // 3: 2 per cent within 10 days; 0: none
    const char *cheque;     // the payment's amount, paid 5 days after the invoice
    // expected of the payment after the posting
    const char *balance, *discount;
    int paid;
    const char *invoiceBalance;
    std::int32_t discountsAccount = 0;   // SDT:DISCOUNTSTAKENACCOUNT
};

void PrintTo(const ChequeCase &c, std::ostream *os) { *os << c.name; }

struct ChequePosting : AllocationBooks {
    // The cheque printed for the tagged payment under `number`.
    PrintedCheck printed(const TransRecord &p, std::int32_t number)
    {
        return PrintedCheck{tagOf(p), p.SYSID, number, stored(p.SYSID).BALANCE.value()};
    }

    void expectPostedAs(const TransRecord &p, const char *reference)
    {
        const TransRecord now = stored(p.SYSID);
        EXPECT_EQ(now.CUSTOMERREFERENCE.str(), reference);
        EXPECT_EQ(now.TAGGED, 0);
    }
};

struct ChequeTable : ChequePosting, ::testing::WithParamInterface<ChequeCase> {};

TEST_P(ChequeTable, SettlesWhatThePaymentCanAndMarksItPaidOnlyAtZero)
{
    const ChequeCase &c = GetParam();
    SDT->DISCOUNTSTAKENACCOUNT = c.discountsAccount;
    addTerms(3, "I", 10, "2");
    const TransRecord inv = document("I", c.invoice, day, c.terms);
    const TransRecord p = taggedPayment(c.cheque, day + 5);
    const std::vector<PrintedCheck> cheques = {printed(p, 123)};
    EXPECT_TRUE(postCheques(cheques));
    checkInvariants();
    const TransRecord now = stored(p.SYSID);
    expectPostedAs(p, "000123");
    EXPECT_EQ(now.BALANCE.value(), dec(c.balance));
    EXPECT_EQ(now.PAYMENTDISCOUNT.value(), dec(c.discount));
    EXPECT_EQ(now.PAID, c.paid);
    EXPECT_EQ(stored(inv.SYSID).BALANCE.value(), dec(c.invoiceBalance));
    EXPECT_TRUE(all<Tag2PrntRecord>(FileId::Tag2Prnt).empty());
    // The discount the cheque earned reaches the ledger only with its account.
    EXPECT_EQ(moved(kBooksDiscountsAccount, "", 16), c.discountsAccount != 0 ? dec(c.discount) : Decimal());
}

INSTANTIATE_TEST_SUITE_P(
    Postings, ChequeTable,
    ::testing::Values(ChequeCase{"SettlesItsPayment", "60", 0, "60", "0", "0", 1, "0"},
                      ChequeCase{"LeavesMoneyOnAccount", "60", 0, "100", "40", "0", 0, "0"},
                      ChequeCase{"PaysPartOfAnInvoiceWithoutDiscount", "1000", 3, "500", "0", "0", 1, "500"},
                      ChequeCase{"EarnsTheDiscountOfTheInvoiceItSettles", "1000", 3, "980", "0", "20", 1, "0"},
                      ChequeCase{"PostsTheDiscountItEarnsToItsAccount", "1000", 3, "980", "0", "20", 1, "0",
                                 kBooksDiscountsAccount}),
    [](const ::testing::TestParamInfo<ChequeCase> &i) { return std::string(i.param.name); });

TEST_F(ChequePosting, ChequesTakeTheirPrintedNumbersInPrintedOrder)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    const TransRecord b = taggedPayment("50", day + 1);
    const std::vector<PrintedCheck> cheques = {printed(b, 77), printed(a, 78)};
    EXPECT_TRUE(postCheques(cheques));
    checkInvariants();
    expectPostedAs(b, "000077");
    expectPostedAs(a, "000078");
    // b was posted first, so the invoice's rows come in that order.
    const std::vector<SALLOCRecord> rows = all<SALLOCRecord>(FileId::SALLOC, -1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(+rows[0].PAYMENTSYSID, +b.SYSID);
}

TEST_F(ChequePosting, APaymentDeletedSincePrintingFailsThePostingAndChangesNothing)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    TransRecord b = taggedPayment("50", day + 1);
    const std::vector<PrintedCheck> cheques = {printed(a, 5), printed(b, 6)};
    // Another user deletes b, with its tag, before the posting.
    untag(b);
    ASSERT_TRUE(remove(b));
    const std::vector<std::string> before = allocationFiles();
    script->expectMessage(kNotPosted, button::Ok, "*** Transaction Error! ***");
    EXPECT_FALSE(postCheques(cheques));
    EXPECT_EQ(allocationFiles(), before);
    checkInvariants();
}

TEST_F(ChequePosting, TagRowsOfDocumentsNoLongerStoredAreRemoved)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    // b is deleted and its tag row left behind, so no cheque printed for it.
    const TransRecord b = taggedPayment("50", day + 1);
    checkAfterEach = false;
    ASSERT_TRUE(remove(b));
    const std::vector<PrintedCheck> cheques = {printed(a, 31)};
    EXPECT_TRUE(postCheques(cheques));
    EXPECT_TRUE(all<Tag2PrntRecord>(FileId::Tag2Prnt).empty());
    expectPostedAs(a, "000031");
    checkInvariants();
}

TEST_F(ChequePosting, AnOpenBalanceOtherThanThePrintedOneFailsThePosting)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    const std::vector<PrintedCheck> cheques = {printed(a, 5)};
    PrintedCheck stale = cheques[0];
    stale.amount = dec("90");
    const std::vector<std::string> before = allocationFiles();
    script->expectMessage(kNotPosted, button::Ok);
    EXPECT_FALSE(postCheques(std::vector<PrintedCheck>{stale}));
    EXPECT_EQ(allocationFiles(), before);
}

TEST_F(ChequePosting, ATagAddedByAnotherUserAfterPrintingStaysTagged)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    TransRecord late = newPayment("40", day + 2);
    complete(late);
    const std::vector<PrintedCheck> cheques = {printed(a, 200)};
    // Tagged after the printing, by another user's payments list.
    onAnotherThread([&] { tag(late); });
    EXPECT_TRUE(postCheques(cheques));
    checkInvariants();
    expectPostedAs(a, "000200");
    const TransRecord lateNow = stored(late.SYSID);
    EXPECT_EQ(lateNow.TAGGED, 1);
    EXPECT_EQ(lateNow.PAID, 0);
    EXPECT_EQ(lateNow.BALANCE.value(), dec("40"));
    const std::vector<Tag2PrntRecord> left = all<Tag2PrntRecord>(FileId::Tag2Prnt);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(+left[0].SYSID, +late.SYSID);
}

// Two cheques of one vendor in one run: the first cheque's settling walks
// the vendor's open documents from the oldest and meets the other tagged
// payment on the way. Using it would change what its printed cheque pays
// and fail the whole posting; it is left for its own cheque.
TEST_F(ChequePosting, AChequeLeavesAPaymentTaggedBesideItForItsOwnCheque)
{
    const TransRecord older = document("I", "300", day);
    const TransRecord other = taggedPayment("100", day + 1);
    const TransRecord later = document("I", "200", day + 2);
    const TransRecord first = taggedPayment("450", day + 5);
    const std::vector<PrintedCheck> cheques = {printed(first, 200), printed(other, 201)};
    EXPECT_TRUE(postCheques(cheques));
    checkInvariants();
    expectPostedAs(first, "000200");
    expectPostedAs(other, "000201");
    const struct {
        const TransRecord &doc;
        const char *balance;
        int paid;
    } expected[] = {{older, "0", 1}, {later, "0", 1}, {first, "0", 1}, {other, "50", 0}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.doc.INVOICENUMBER);
        const TransRecord now = stored(e.doc.SYSID);
        EXPECT_EQ(now.BALANCE.value(), dec(e.balance));
        EXPECT_EQ(now.PAID, e.paid);
    }
    EXPECT_TRUE(all<Tag2PrntRecord>(FileId::Tag2Prnt).empty());
}

TEST_F(ChequePosting, AFrameThatCannotBeginWithinItsSecondPostsNothing)
{
    document("I", "300", day);
    const TransRecord a = taggedPayment("100", day + 1);
    const std::vector<PrintedCheck> cheques = {printed(a, 5)};
    const std::vector<std::string> before = allocationFiles();
    // Another program holds the database for writing until let go.
    OtherProgram other(folder, [](DataSet &theirs, const OtherProgram::Keep &keep) {
        keep(logout(theirs, 5).ok());
        rollback(theirs);
    });
    ASSERT_TRUE(other.took());
    script->expectMessage(kNotPosted, button::Ok);
    EXPECT_FALSE(postCheques(cheques));
    EXPECT_EQ(other.letGo(), 0);
    EXPECT_EQ(allocationFiles(), before);
    checkInvariants();
}

} // namespace
} // namespace tevo::testing
