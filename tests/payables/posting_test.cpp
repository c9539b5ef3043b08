// InsertPurchaseInvoice and DeletePurchaseInvoice on a data set: each kind
// of document through the posting, with the vendor's figures, the job's
// actuals, the ledger lines in order with their ids and the balances they
// moved; reversals by deletion, by a change of the description alone (lines
// deleted or retained, a second change), and after the period moved on; a
// transferred document sent back to the interface; and the failures that
// must not damage stored records. The invariants over the whole data set
// are checked after every posting and reversal (support/posting_fixture.h).
#include <gtest/gtest.h>

#include <ostream>


#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "runtime/threads/local.h"
#include "runtime/values/packed.h"
#include "storage/transaction.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {
namespace {

// Today's date as text, for the expected ledger lines: expense, tax and shipping lines carry it
// after the period, while the lines of the control, bank and discounts accounts show 0 there.
const std::string T = std::to_string(PostingData::kToday);

// One row of the posting table: how to build the document, and what the vendor, the two jobs, the
// ledger lines and the account balances must show after it. Amounts are decimal text, so that
// 30.50 is compared exactly and not as a rounded binary fraction.
struct DocumentCase {
    const char *name;
    // A function and not a finished record, because the table is built before any test's data set
    // exists; it is called with the running fixture.
    std::function<TransRecord(PostingData &)> document;
    std::function<std::vector<TransDtlRecord>(PostingData &)> details;
    // Changes the settings record after the fixture is set up and before the document is built. A
    // null entry leaves the settings as the fixture made them.
    std::function<void()> settings;
    const char *vendorBalance;
    // The count starts at 5. Invoices and credit notes both raise it to 6, payments and refunds
    // leave it at 5.
    int invoiceCount;
    const char *jobMaterials;
    // Each line reads: id, account/department, D or C, amount, period/year, date or 0,
    // description. The ids pin the order in which the posting writes the lines.
    std::vector<std::string> lines;
    // "number/dept:amount" moved in period 4 and in the year's total
    std::vector<std::string> balances;
    // Last and with a default, so that a row which does not touch job J2 can leave it out and
    // still checks that J2 stayed at its opening 1000.
    const char *job2Materials = "1000";
};

// A case shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const DocumentCase &c, std::ostream *os) { *os << c.name; }

class PostingTable : public PostingData, public ::testing::WithParamInterface<DocumentCase> {};

// Posts one row's document and compares all it moved. The vendor starts at 200 with 5 invoices and
// each job at 1000, so the plain invoice of 100 plus 15 tax must end at 315, 6 and 1100.
TEST_P(PostingTable, MovesVendorJobLedgerAndBalances)
{
    const DocumentCase &c = GetParam();
    // A std::function made from nullptr tests as false, so rows without settings or details skip
    // the call instead of throwing.
    if (c.settings)
        c.settings();
    TransRecord doc = c.document(*this);
    // The empty vector is spelled out with its type because both arms of the conditional must have
    // the same one.
    ASSERT_TRUE(post(doc, c.details ? c.details(*this) : std::vector<TransDtlRecord>{}));

    const CUSTOMERRecord v = vendor("ACME");
    EXPECT_EQ(v.VALUEOFINVOICES.value(), dec(c.vendorBalance));
    EXPECT_EQ(v.NOOFINVOICES.value(), Decimal(c.invoiceCount));
    EXPECT_EQ(job("J1").MATERIALS.value(), dec(c.jobMaterials));
    EXPECT_EQ(job("J2").MATERIALS.value(), dec(c.job2Materials));
    EXPECT_EQ(linesOf(doc.SYSID), c.lines);

    std::vector<std::string> balances;
    // The first pair is typed in full to fix the element type of the list; the others convert to
    // it. The balances are collected in this order, so each row must list its own in the same
    // order, with 2100 first.
    for (auto [number, dept] : {std::pair{2100, ""}, {2200, ""}, {5100, ""}, {5000, "ADM"}, {5010, "OPS"},
                                {5020, ""}, {1200, "HQ"}, {5900, ""}}) {
        // Element 4 is period 4 and element 16 the year's total. Both must move alike, as each
        // document here belongs to period 4.
        const Decimal period4 = moved(number, dept, 4), total = moved(number, dept, 16);
        EXPECT_EQ(period4, total) << number;
        // Accounts that did not move are left out, so a balance moved by mistake shows up as an
        // extra entry and fails the comparison. The sign follows the account: a credit raises 2100
        // and 5900, a debit raises 5000, 2200 and 1200.
        if (!total.isZero())
            balances.push_back(std::to_string(number) + "/" + dept + ":" + total.toString(2));
    }
    EXPECT_EQ(balances, c.balances);
}

// A named function, since several rows post the same plain invoice and differ only in the
// settings.
TransRecord anInvoice(PostingData &d) { return d.invoice(); }

// Rows for each kind of document and for the settings that switch a part of the posting off. With
// the ledger not immediate no line is written at all, but with the ledger's year ahead the lines
// are written and no balance moves, as they belong to another year.
INSTANTIATE_TEST_SUITE_P(
    Documents, PostingTable,
    ::testing::Values(
        DocumentCase{"Invoice", anInvoice, nullptr, nullptr, "315", 6, "1100",
                     {"1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2200/ D 15.00 4/2026 " + T + " Tax: Paper and toner",
                      "1003 2100/ C 115.00 4/2026 0 Paper and toner"},
                     {"2100/:115.00", "2200/:15.00", "5000/ADM:100.00"}},
        DocumentCase{"CreditNote", [](PostingData &d) { return d.invoice("C"); }, nullptr, nullptr, "85", 6, "900",
                     {"1001 5000/ADM C 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2200/ C 15.00 4/2026 " + T + " Tax: Paper and toner",
                      "1003 2100/ D 115.00 4/2026 0 Paper and toner"},
                     {"2100/:-115.00", "2200/:-15.00", "5000/ADM:-100.00"}},
        DocumentCase{"Payment", [](PostingData &d) { return d.payment(); }, nullptr, nullptr, "100", 5, "1000",
                     {"1001 1200/HQ C 95.00 4/2026 0 Cheque 4711", "1002 2100/ D 95.00 4/2026 0 Cheque 4711"},
                     {"2100/:-95.00", "1200/HQ:-95.00"}},
        DocumentCase{"Refund", [](PostingData &d) { return d.payment("R"); }, nullptr, nullptr, "300", 5, "1000",
                     {"1001 1200/HQ D 95.00 4/2026 0 Cheque 4711", "1002 2100/ C 95.00 4/2026 0 Cheque 4711"},
                     {"2100/:95.00", "1200/HQ:95.00"}},
        // The control account moves by the 100 the vendor's balance moves.
        DocumentCase{"PaymentWithADiscountTaken", [](PostingData &d) { return d.payment(); }, nullptr,
                     [] { SDT->DISCOUNTSTAKENACCOUNT = kBooksDiscountsAccount; }, "100", 5, "1000",
                     {"1001 1200/HQ C 95.00 4/2026 0 Cheque 4711", "1002 2100/ D 95.00 4/2026 0 Cheque 4711",
                      "1003 2100/ D 5.00 4/2026 0 Discount: Cheque 4711",
                      "1004 5900/ C 5.00 4/2026 0 Discount: Cheque 4711"},
                     {"2100/:-100.00", "1200/HQ:-95.00", "5900/:5.00"}},
        DocumentCase{"RefundWithADiscountTaken", [](PostingData &d) { return d.payment("R"); }, nullptr,
                     [] { SDT->DISCOUNTSTAKENACCOUNT = kBooksDiscountsAccount; }, "300", 5, "1000",
                     {"1001 1200/HQ D 95.00 4/2026 0 Cheque 4711", "1002 2100/ C 95.00 4/2026 0 Cheque 4711",
                      "1003 2100/ C 5.00 4/2026 0 Discount: Cheque 4711",
                      "1004 5900/ D 5.00 4/2026 0 Discount: Cheque 4711"},
                     {"2100/:100.00", "1200/HQ:95.00", "5900/:-5.00"}},
        DocumentCase{"DetailedWithShippingAndTax",
                     [](PostingData &d) {
                         // The fixture's invoice has an amount of 100, tax of 15 and a total of
                         // 115. Shipping of 10 and tax of 5 again make 115, so the total can stay
                         // as it is.
                         TransRecord doc = d.invoice();
                         // With detailed posting the detail lines take the place of the single
                         // line on the document's own account.
                         doc.DETAILEDPOSTING = 1;
                         doc.SHIPPING = dec("10");
                         doc.TAX = dec("5");
                         return doc;
                     },
                     [](PostingData &d) {
                         // The lines add up to the document's amount: 60 + 30.50 + 9.50 = 100. J1
                         // ends at 1060 and J2 at 1030.50, and the line without a job reaches the
                         // ledger alone.
                         return std::vector{d.detail(5000, "ADM", "Paper", "60", "J1"),
                                            d.detail(5010, "OPS", "Toner", "30.50", "J2"),
                                            d.detail(5020, "", "Ink", "9.50", "")};
                     },
                     // Each line's job moves by the line; the header's job J1 by nothing more.
                     nullptr, "315", 6, "1060",
                     {"1001 5000/ADM D 60.00 4/2026 " + T + " Paper", "1002 5010/OPS D 30.50 4/2026 " + T + " Toner",
                      "1003 5020/ D 9.50 4/2026 " + T + " Ink",
                      "1004 5100/ D 10.00 4/2026 " + T + " Shipping: Paper and toner",
                      "1005 2200/ D 5.00 4/2026 " + T + " Tax: Paper and toner",
                      "1006 2100/ C 115.00 4/2026 0 Paper and toner"},
                     {"2100/:115.00", "2200/:5.00", "5100/:10.00", "5000/ADM:60.00", "5010/OPS:30.50", "5020/:9.50"},
                     "1030.50"},
        DocumentCase{"ZeroShippingAndTax",
                     [](PostingData &d) {
                         TransRecord doc = d.invoice();
                         // A zero amount must write no ledger line, so neither tax nor shipping
                         // appears and the control account's line follows the expense line
                         // directly with id 1002.
                         doc.TAX = dec("0");
                         // Lowered with the tax, so that the debit of 100 still equals the credit
                         // to the control account. The vendor ends at 200 + 100 = 300.
                         doc.TOTAL = dec("100");
                         return doc;
                     },
                     nullptr, nullptr, "300", 6, "1100",
                     {"1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2100/ C 100.00 4/2026 0 Paper and toner"},
                     {"2100/:100.00", "5000/ADM:100.00"}},
        DocumentCase{"LedgerNotImmediate", anInvoice, nullptr, [] { SDT->GLLEDGERIMMEDIATE = 0; }, "315", 6, "1100",
                     {}, {}},
        DocumentCase{"LedgerYearAhead", anInvoice, nullptr, [] { SDT->CURRENTGLYEAR = 2027; }, "315", 6, "1100",
                     {"1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2200/ D 15.00 4/2026 " + T + " Tax: Paper and toner",
                      "1003 2100/ C 115.00 4/2026 0 Paper and toner"},
                     {}},
        DocumentCase{"WithoutAJob",
                     [](PostingData &d) {
                         TransRecord doc = d.invoice();
                         // Without a job the vendor and the ledger must move just as for the plain
                         // invoice, and J1 must stay at 1000.
                         doc.JOBNUMBER = "";
                         doc.JOBANALYSIS = "";
                         return doc;
                     },
                     nullptr, nullptr, "315", 6, "1000",
                     {"1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2200/ D 15.00 4/2026 " + T + " Tax: Paper and toner",
                      "1003 2100/ C 115.00 4/2026 0 Paper and toner"},
                     {"2100/:115.00", "2200/:15.00", "5000/ADM:100.00"}},
        DocumentCase{"JobCostingOff", anInvoice, nullptr, [] { SDT->JOBCOSTING = 0; }, "315", 6, "1000",
                     {"1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                      "1002 2200/ D 15.00 4/2026 " + T + " Tax: Paper and toner",
                      "1003 2100/ C 115.00 4/2026 0 Paper and toner"},
                     {"2100/:115.00", "2200/:15.00", "5000/ADM:100.00"}}),
    [](const auto &row) { return std::string(row.param.name); });

// A ledger line whose account and department the chart does not hold
// would reach the ledger without moving a balance: its document is taken
// back whole, vendor and jobs included, and the user is told which account.
struct OffTheChartCase {
    const char *name;
    std::function<TransRecord(PostingData &)> document;
    std::function<std::vector<TransDtlRecord>(PostingData &)> details;
    std::function<void()> settings;
    // The first row gives the message through its last sentence, the others only its opening up to
    // the account that was refused.
    const char *told;
};
void PrintTo(const OffTheChartCase &c, std::ostream *os) { *os << c.name; }

class OffTheChart : public PostingData, public ::testing::WithParamInterface<OffTheChartCase> {};

// Posts a document with one account the chart lacks, then compares every place a posting writes to
// with its state before: the stored document, the ledger lines, the vendor, both jobs and the
// accounts.
TEST_P(OffTheChart, TakesTheDocumentBackWholeAndNamesTheAccount)
{
    const OffTheChartCase &c = GetParam();
    if (c.settings)
        c.settings();
    // Counted before the posting, so the check does not depend on what the fixture put into the
    // ledger.
    const std::vector<NOMTRANRecord> linesBefore = all<NOMTRANRecord>(FileId::NOMTRAN);
    const CUSTOMERRecord acme = vendor("ACME");
    // The message comes up while post runs, so it must be announced, with the button to press,
    // before the call.
    script->expectMessage(c.told, button::Ok);
    TransRecord doc = c.document(*this);
    EXPECT_FALSE(post(doc, c.details ? c.details(*this) : std::vector<TransDtlRecord>{}));
    // The stored document has to go as well: one left behind without its ledger lines would look
    // posted.
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty()) << "stored and posted, or neither";
    EXPECT_EQ(all<NOMTRANRecord>(FileId::NOMTRAN).size(), linesBefore.size());
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), acme.VALUEOFINVOICES.value());
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1000"));
    EXPECT_EQ(job("J2").MATERIALS.value(), dec("1000"));
    // Goes through every account of the fixture's chart, since a line written before the refused
    // one may have moved an account other than the one the message names.
    for (const BooksAccount &a : kBooksAccounts)
        EXPECT_TRUE(moved(a.number, a.dept, 16).isZero()) << accountKey(a.number, a.dept);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, OffTheChart,
    ::testing::Values(
        OffTheChartCase{"TheDocumentsOwnAccountOnADepartmentItHasNot",
                        [](PostingData &d) {
                            TransRecord doc = d.invoice();
                            // Account 5000 is in the chart under department ADM. The chart is
                            // looked up by number and department together, so the right number
                            // alone is not enough.
                            doc.DEPARTMENT = "SI";
                            return doc;
                        },
                        nullptr, nullptr,
                        "Document 7501 was not posted: GL account 5000 with department SI is not in the chart of "
                        "accounts. The vendor, the job and the ledger are as they were."},
        OffTheChartCase{"ADetailLineOnADepartmentItsAccountHasNot",
                        [](PostingData &d) {
                            TransRecord doc = d.invoice();
                            doc.DETAILEDPOSTING = 1;
                            return doc;
                        },
                        [](PostingData &d) {
                            // The first line is valid and has a job and an account to move; the
                            // second has an account without that department. The row thus shows
                            // that J1's 60 is taken back when a later line is refused.
                            return std::vector{d.detail(5000, "ADM", "Paper", "60", "J1"),
                                               d.detail(5020, "WS", "Ink", "40", "J2")};
                        },
                        nullptr, "Document 7501 was not posted: GL account 5020 with department WS is not in the chart"},
        OffTheChartCase{"AShippingAccountNotInTheChart",
                        [](PostingData &d) {
                            TransRecord doc = d.invoice();
                            doc.SHIPPING = dec("10");
                            // Raised with the shipping, 100 + 10 + 15 = 125, so that the document
                            // still adds up and the shipping account is the only thing wrong with
                            // it.
                            doc.TOTAL = dec("125");
                            return doc;
                        },
                        nullptr, [] { SDT->PURCHASESHIPPINGACCOUNT = 5199; },
                        "Document 7501 was not posted: GL account 5199 without a department is not in the chart"},
        OffTheChartCase{"ADiscountsAccountNotInTheChart", [](PostingData &d) { return d.payment(); }, nullptr,
                        [] { SDT->DISCOUNTSTAKENACCOUNT = 5999; },
                        "Document 7501 was not posted: GL account 5999 without a department is not in the chart"}),
    [](const auto &row) { return std::string(row.param.name); });

// --- the fixed vendor facts of the posting

using Posting = PostingData;

TEST_F(Posting, InvoiceRaisesHighestBalanceAndLastPurchaseCreditNoteDoesNot)
{
    // Takes the balance from 200 to 315, which is a new highest balance. The purchase date of the
    // vendor and the last material date of the job both become the invoice's own date, three days
    // ago, not the day of posting.
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    EXPECT_EQ(vendor("ACME").HIGHESTBALANCE.value(), dec("315"));
    EXPECT_EQ(byValue(vendor("ACME").DATEOFLASTSALE), kToday - 3);
    EXPECT_EQ(byValue(job("J1").LASTMATERIAL), kToday - 3);

    TransRecord credit = invoice("C");
    // Dated later than the invoice, so that a credit note which wrongly counted as a purchase
    // would move the last purchase date and be seen.
    credit.DATE = kToday;
    ASSERT_TRUE(post(credit));
    EXPECT_EQ(vendor("ACME").HIGHESTBALANCE.value(), dec("315"));
    EXPECT_EQ(byValue(vendor("ACME").DATEOFLASTSALE), kToday - 3);

    // A payment has a date field of its own at the vendor, and it too takes the document's date,
    // one day ago.
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));
    EXPECT_EQ(byValue(vendor("ACME").DATEOFLASTPAYMENT), kToday - 1);
}

// --- reversal

TEST_F(Posting, DeletingAnInvoiceTakesEverythingBack)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // Deletion runs the reversal, which must bring back the opening figures: 315 - 115 = 200 owed
    // and 6 - 1 = 5 invoices.
    ASSERT_TRUE(remove(inv));
    const CUSTOMERRecord v = vendor("ACME");
    EXPECT_EQ(v.VALUEOFINVOICES.value(), dec("200"));
    EXPECT_EQ(v.NOOFINVOICES.value(), Decimal(5));
    EXPECT_EQ(v.YTDSALES.value(), dec("900"));
    // The array counts from 0, so index 3 is period 4, the period of the invoice.
    EXPECT_EQ(v.PERIODSALES[3].value(), dec("40"));
    // What only a posting raises stays.
    EXPECT_EQ(v.HIGHESTBALANCE.value(), dec("315"));
    EXPECT_EQ(byValue(v.DATEOFLASTSALE), kToday - 3);
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1000"));
    EXPECT_TRUE(linesOf(inv.SYSID).empty());
    // The control, tax and expense accounts are the three the invoice moved; the year's total of
    // each must be back at no movement.
    for (auto [number, dept] : {std::pair{2100, ""}, {2200, ""}, {5000, "ADM"}})
        EXPECT_TRUE(moved(number, dept, 16).isZero()) << number;
}

TEST_F(Posting, ARefundReversedTakesItsTotalAndDiscountOffTheBalance)
{
    // A refund of 95 with a discount of 5 raises the balance by both, 200 + 95 + 5 = 300, so its
    // reversal has to take off 100 and not only the 95 that went through the bank.
    TransRecord refund = payment("R");
    ASSERT_TRUE(post(refund));
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("300"));
    ASSERT_TRUE(remove(refund));
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("200"));
    EXPECT_TRUE(moved(1200, "HQ", 4).isZero());
}

TEST_F(Posting, ChangingTheDescriptionAloneLeavesEveryFigureAsItWas)
{
    // The copies taken before and after the change show that reversing the old document and
    // posting the new one cancel out exactly when no amount differs.
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    const CUSTOMERRecord v1 = vendor("ACME");
    const JobsRecord j1 = job("J1");
    const NOMCOARecord a1 = account(5000, "ADM");

    TransRecord now = inv;
    now.DESCRIPTION = "Paper, toner and staples";
    ASSERT_TRUE(change(inv, now));
    const CUSTOMERRecord v2 = vendor("ACME");
    const JobsRecord j2 = job("J1");
    const NOMCOARecord a2 = account(5000, "ADM");
    // Comparing the bytes of the whole record also covers the fields that no expectation in this
    // test names.
    EXPECT_EQ(std::memcmp(&v1, &v2, sizeof v1), 0);
    EXPECT_EQ(std::memcmp(&j1, &j2, sizeof j1), 0);
    EXPECT_EQ(std::memcmp(&a1, &a2, sizeof a1), 0);
    EXPECT_EQ(linesOf(inv.SYSID), (std::vector<std::string>{
                                       "1004 5000/ADM D 100.00 4/2026 " + T + " Paper, toner and staples",
                                       "1005 2200/ D 15.00 4/2026 " + T + " Tax: Paper, toner and staples",
                                       "1006 2100/ C 115.00 4/2026 0 Paper, toner and staples"}));
}

TEST_F(Posting, RetainedDeletionsAddReversingLinesAndASecondChangeReversesThemToo)
{
    // With this setting a reversal keeps the old lines and adds one opposite line for each, marked
    // (DEL), where otherwise it deletes them.
    SDT->RETAINGLFORDELETIONS = "Y";
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    TransRecord second = inv;
    second.DESCRIPTION = "Second";
    ASSERT_TRUE(change(inv, second));
    // Three lines of the first posting, three that reverse them with debit and credit exchanged,
    // and three of the new document, in that order of ids.
    EXPECT_EQ(linesOf(inv.SYSID), (std::vector<std::string>{
                                       "1001 5000/ADM D 100.00 4/2026 " + T + " Paper and toner",
                                       "1002 2200/ D 15.00 4/2026 " + T + " Tax: Paper and toner",
                                       "1003 2100/ C 115.00 4/2026 0 Paper and toner",
                                       "1004 5000/ADM C 100.00 4/2026 " + T + " (DEL)Paper and toner",
                                       "1005 2200/ C 15.00 4/2026 " + T + " (DEL)Tax: Paper and toner",
                                       "1006 2100/ D 115.00 4/2026 0 (DEL)Paper and toner",
                                       "1007 5000/ADM D 100.00 4/2026 " + T + " Second",
                                       "1008 2200/ D 15.00 4/2026 " + T + " Tax: Second",
                                       "1009 2100/ C 115.00 4/2026 0 Second"}));

    TransRecord third = second;
    third.DESCRIPTION = "Third";
    // Amount, tax and total change together, 200 + 30 = 230, to keep the document's debits and
    // credits equal.
    third.AMOUNT = dec("200");
    third.TAX = dec("30");
    third.TOTAL = dec("230");
    ASSERT_TRUE(change(second, third));
    const std::vector<std::string> lines = linesOf(inv.SYSID);
    // The second change reverses all nine lines found for the document, earlier reversals
    // included, and then adds the three new ones: 21 in all.
    ASSERT_EQ(lines.size(), 9u + 9u + 3u);
    // Ids 1010 to 1018 reverse 1001 to 1009, so 1013 answers 1004. That line was itself a credit
    // marked (DEL), so its reversal is a debit and carries the mark twice.
    EXPECT_EQ(lines[12], "1013 5000/ADM D 100.00 4/2026 " + T + " (DEL)(DEL)Paper and toner");
    EXPECT_EQ(lines[20], "1021 2100/ C 230.00 4/2026 0 Third");
    // The balances end at the new document's figures, moved back once per line.
    EXPECT_EQ(moved(5000, "ADM", 4), dec("200"));
    EXPECT_EQ(moved(2100, "", 16), dec("230"));
    // The opening 200 plus the third version's 230. Anything left over from the first two
    // versions, 115 each, would show here.
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("430"));
}

TEST_F(Posting, AReversalAfterThePeriodMovedOnMovesTheLinesOwnPeriodBack)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // Only the current payables period moves on; the invoice still names period 4, and so do its
    // ledger lines.
    SDT->CURRENTAPPERIOD = 5;
    TransRecord now = inv;
    now.AMOUNT = dec("50");
    now.TAX = dec("7.50");
    now.TOTAL = dec("57.50");
    ASSERT_TRUE(change(inv, now));   // the document keeps its period 4
    // Period 4 goes 100 - 100 + 50. Had the reversal used the current period, period 4 would stand
    // at 150 and period 5 at -100.
    EXPECT_EQ(moved(5000, "ADM", 4), dec("50"));
    EXPECT_TRUE(moved(5000, "ADM", 5).isZero());

    ASSERT_TRUE(remove(now));
    // The periods and the year's total are checked apart, since a reversal put into the wrong
    // period would still leave the total right.
    for (int element : {4, 5, 16})
        EXPECT_TRUE(moved(5000, "ADM", element).isZero()) << element;
}

TEST_F(Posting, ALineOfAnotherYearIsReversedWithoutMovingABalance)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // The ledger's year moved on: the line of 2026 is no longer in the
    // current year's figures, and its reversal must not take it out of them.
    SDT->CURRENTGLYEAR = 2027;
    const NOMCOARecord before = account(5000, "ADM");
    // Once the lines are deleted, the account still holds the 100 of 2026 without a line behind
    // it, so the check of the books that follows each reversal has to be off.
    checkAfterEach = false;
    ASSERT_TRUE(remove(inv));
    const NOMCOARecord after = account(5000, "ADM");
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // The line itself still goes; only the movement of the balance is left out.
    EXPECT_TRUE(linesOf(inv.SYSID).empty());
}

// An account that left the chart after its line was posted has no balance
// to take the line back from: the document still goes, whole.
TEST_F(Posting, ADocumentWhoseAccountLeftTheChartIsStillTakenBack)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    {
        // A block of its own, so that this use of the chart file ends before the deletion works on
        // it.
        RecordFile coa(*ds, dictionaryFile(FileId::NOMCOA).decl);
        ASSERT_TRUE(coa.open().ok()) << lastError().text;
        NOMCOARecord key = account(5000, "ADM");
        // The record read through the fixture is copied into the file's buffer to supply the key;
        // the get then makes it the current record, which is the one remove deletes.
        std::memcpy(coa.record(), &key, sizeof key);
        ASSERT_TRUE(coa.get(NOMCOARecord::AccountNumberKey.index).ok()) << lastError().text;
        ASSERT_TRUE(coa.remove().ok()) << lastError().text;
    }
    checkAfterEach = false;   // the books name an account no longer in the chart until the line goes
    ASSERT_TRUE(remove(inv)) << ::testing::PrintToString(problems);
    EXPECT_TRUE(linesOf(inv.SYSID).empty());
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("200"));
    // The accounts still in the chart are moved back as usual, so the missing one does not hold up
    // the rest of the reversal.
    EXPECT_TRUE(moved(2100, "", 16).isZero());
}

TEST_F(Posting, ALaterLedgerPostingWithoutLinesChangesNoLedgerFile)
{
    // With the ledger not immediate the posting writes no lines, and the deletion must cope with
    // finding none: the vendor goes from 200 to 315 and back, and the ledger file stays empty.
    SDT->GLLEDGERIMMEDIATE = 0;
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    ASSERT_TRUE(remove(inv));
    EXPECT_TRUE(all<NOMTRANRecord>(FileId::NOMTRAN).empty());
    EXPECT_TRUE(moved(2100, "", 16).isZero());
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("200"));
}

TEST_F(Posting, ATransferredDocumentWhoseLinesAreReversedGoesBackToTheInterface)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // Read back from the file, so that the copy stamped below matches the stored document in
    // everything but the posting number.
    TransRecord transferred = stored(inv.SYSID);
    transferred.POSTINGNUMBER = 7;   // as a posting run stamps it
    restore(transferred);

    TransRecord now = transferred;
    now.DESCRIPTION = "Changed after the run";
    ASSERT_TRUE(change(transferred, now));
    // The change replaced the ledger lines the run had transferred, so the number must return to 0
    // for the document to count as not yet transferred.
    EXPECT_EQ(stored(inv.SYSID).POSTINGNUMBER, 0);
    EXPECT_EQ(stored(inv.SYSID).DESCRIPTION.str(), "Changed after the run");
    // The form's own Trans buffer was not touched.
    EXPECT_EQ(TRN->SYSID, 0);
}

// --- per thread

TEST_F(Posting, EachLogicalThreadHasItsOwnPostingRecord)
{
    // A value is left in this thread's record, to be missing in the other thread and found again
    // on return.
    PostingRecord->SYSID = 42;
    // Posting works on a buffer of its own, apart from the form's Trans buffer, though both hold
    // the same kind of record.
    EXPECT_NE(static_cast<void *>(&*PostingRecord), static_cast<void *>(&*TRN));
    EXPECT_EQ(TRN->SYSID, 0);
    ThreadData other;
    // A fresh set of thread data starts with its own empty posting record. The switch back below
    // must come before this local object goes out of scope.
    switchThreadData(&other);
    EXPECT_EQ(PostingRecord->SYSID, 0);
    switchThreadData(nullptr);
    EXPECT_EQ(PostingRecord->SYSID, 42);
}

// --- failures

TEST_F(Posting, AVendorThatCannotBeFetchedIsToldAndNoRecordIsWrittenOverIt)
{
    // ACME is posted first, so that its record is the last vendor handled. If the next posting
    // ignored the failed fetch and went on writing, ACME is the record that would suffer.
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    const CUSTOMERRecord acme = vendor("ACME");

    checkAfterEach = false;
    script->expectMessage("CUSTOMER", button::Ok);
    TransRecord stranger = invoice();
    stranger.CUSTOMER = "NOBODY";
    // The result is false although the ledger lines below were written: a vendor that cannot be
    // fetched is reported as a problem but does not undo the document.
    EXPECT_FALSE(post(stranger));
    const CUSTOMERRecord acmeNow = vendor("ACME");
    EXPECT_EQ(std::memcmp(&acme, &acmeNow, sizeof acme), 0);
    EXPECT_EQ(all<CUSTOMERRecord>(FileId::CUSTOMER).size(), 2u);
    // The other steps still ran.
    EXPECT_EQ(linesOf(stranger.SYSID).size(), 3u);
    // The ledger now has a document that no vendor's balance includes, so only the checks on the
    // documents' lines and on the accounts are run here, not the whole set.
    checkDocumentsBalance();
    checkAccounts();
}

TEST_F(Posting, AVendorHeldElsewhereIsToldAfterItsTimeOutAndTheOtherStepsGoOn)
{
    // Another workstation holds ACME until told to let go.
    OtherProgram other(folder, [](DataSet &theirs, const OtherProgram::Keep &keep) {
        // Runs in the other program, with its own data set on the same folder. What it passes to
        // keep is the answer that took() gives this test, so a failed open ends the test early and
        // not with a misleading result.
        RecordFile f(theirs, dictionaryFile(FileId::CUSTOMER).decl);
        if (!f.open().ok())
            return keep(false);
        reinterpret_cast<CUSTOMERRecord *>(f.record())->CODE = "ACME";
        // Asked for before the get, which is the call that then takes the hold on the record.
        f.hold(0);
        keep(f.get(CUSTOMERRecord::CodeKey.index).ok());
    });
    ASSERT_TRUE(other.took());

    checkAfterEach = false;
    script->expectMessage("CUSTOMER", button::Ok, "Record In Use");
    TransRecord inv = invoice();
    // False because the vendor step failed. The vendor stays at 200, while the job still gains its
    // 100 and the three ledger lines are written.
    EXPECT_FALSE(post(inv));
    EXPECT_EQ(other.letGo(), 0);

    const CUSTOMERRecord acme = vendor("ACME");
    EXPECT_EQ(acme.VALUEOFINVOICES.value(), dec("200"));
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1100"));
    EXPECT_EQ(linesOf(inv.SYSID).size(), 3u);
    checkAccounts();
}

// A period outside the vendor's arrays (14) is told and leaves the vendor's
// period figures; the rest posts, the ledger lines moving period 14. One
// outside the ledger's too (16) would write lines no figure keeps: the
// document is not posted at all.
TEST_F(Posting, APeriodOutsideTheArraysIsToldAndMovesNoFigureOfIt)
{
    struct Case {
        int period;
        // Whether the document stays in the ledger and on the vendor's balance. It is not the
        // result of post, which is false in both cases because both bring up a message.
        bool posted;
    } cases[] = {{14, true}, {16, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        // Read anew in each round, as the round for period 14 has already raised the balance by
        // 115.
        const CUSTOMERRecord before = vendor("ACME");
        const std::size_t linesBefore = all<NOMTRANRecord>(FileId::NOMTRAN).size();
        const std::string p = std::to_string(c.period);
        // The vendor's periods end at 13, so both rounds get this message. The round for 16 then
        // gets a second one from the ledger, whose periods end at 15; element 16 is the year's
        // total and no period.
        script->expectMessage("names period " + p + ", outside 1 to 13", button::Ok);
        if (!c.posted)
            script->expectMessage("was not posted: its ledger line of account 5000 names period " + p
                                      + ", outside 1 to 15. The vendor, the job and the ledger are as they were.",
                                  button::Ok);
        TransRecord inv = invoice();
        inv.PERIOD = std::uint8_t(c.period);
        EXPECT_FALSE(post(inv));
        const CUSTOMERRecord v = vendor("ACME");
        // The balance is not kept by period, so under period 14 it still rises by 115; under 16
        // the whole document is taken back and it must not move.
        EXPECT_EQ(v.VALUEOFINVOICES.value(), before.VALUEOFINVOICES.value() + (c.posted ? dec("115") : Decimal()));
        for (int e = 0; e < 13; ++e)
            EXPECT_EQ(v.PERIODSALES[e].value(), before.PERIODSALES[e].value());
        EXPECT_EQ(all<NOMTRANRecord>(FileId::NOMTRAN).size(), linesBefore + (c.posted ? 3 : 0));
        // Movements count from the start of the test and not of the round, so the second round
        // expects the same 100. This needs period 14 to come first in the list.
        EXPECT_EQ(moved(5000, "ADM", 14), dec("100")) << "the line of period 14 alone";
        EXPECT_EQ(moved(5000, "ADM", 16), dec("100")) << "the year's total: the line of period 14 alone";
    }
}

// Ids handed out in turn; 1001 is taken by a line already there, so the
// line that gets it cannot be written. Whatever the user answers, nothing
// of the document reaches the ledger, the vendor or the job.
struct TakenFirstId : PostingData {
    // One id for each line of an invoice: expense, tax and control account. The expense line is
    // written first and so draws the taken 1001.
    std::vector<std::int32_t> ids{1001, 1002, 1003};
    void SetUp() override
    {
        PostingData::SetUp();
        // A fatal failure in the base class's SetUp only returns from that function, so without
        // this test the code below would work on a data set that is not there.
        if (HasFatalFailure())   // the data set's back end did not start
            return;
        NOMTRANRecord other;   // of no document, moving nothing
        other.SYSID = 1001;
        // Belongs to another document id, so linesOf for the posted invoice does not return it.
        other.TRANSYSID = 1;
        other.ACCOUNTNUMBER = 2100;
        add(FileId::NOMTRAN, other);
        // Replaces the drawing of ids with the fixed list above, which makes it certain which line
        // fails.
        postingServices().sysIds = [this](std::string_view, std::int32_t) {
            const std::int32_t id = ids.front();
            ids.erase(ids.begin());
            return id;
        };
        // The tests of this fixture expect a failed posting and call checkInvariants themselves at
        // the end.
        checkAfterEach = false;
    }
};

TEST_F(TakenFirstId, AFailedExpenseLineAsksAndCarryingOnStillLeavesNothingOfTheDocument)
{
    // Three messages in this order: the file's own error, the question whether to end the program,
    // and, once that is answered No, the notice that the document was not posted.
    script->expectMessage("NOMTRAN", button::Ok);
    script->expectMessage("Error adding Invoice Detail General Ledger Record", button::No);
    script->expectMessage("Document 7501 was not posted: its ledger line of account 5000 could not be written",
                          button::Ok);
    TransRecord inv = invoice();
    EXPECT_FALSE(post(inv));
    EXPECT_TRUE(linesOf(inv.SYSID).empty());
    EXPECT_TRUE(moved(5000, "ADM", 16).isZero());
    EXPECT_TRUE(moved(2200, "", 16).isZero());
    EXPECT_TRUE(moved(2100, "", 16).isZero());
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("200"));
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1000"));
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty()) << "the form's frame is rolled back with the posting";
    checkInvariants();
}

TEST_F(TakenFirstId, EndingTheProgramAfterAFailedExpenseLineUndoesTheWholePosting)
{
    script->expectMessage("NOMTRAN", button::Ok);
    // Yes ends the program's work at once, so the notice that the document was not posted is not
    // expected here, unlike after No.
    script->expectMessage("Error adding Invoice Detail General Ledger Record", button::Yes);
    // Uses the other vendor, the other job and a detail line, so the undoing is also shown for
    // detailed posting. BOLT starts with no balance and must still have none.
    TransRecord detailed = invoice();
    detailed.DETAILEDPOSTING = 1;
    detailed.CUSTOMER = "BOLT";
    detailed.JOBNUMBER = "J2";
    EXPECT_FALSE(post(detailed, {detail(5010, "OPS", "Toner", "100", "J2")}));
    EXPECT_TRUE(vendor("BOLT").VALUEOFINVOICES.value().isZero());
    EXPECT_EQ(job("J2").MATERIALS.value(), dec("1000"));
    EXPECT_TRUE(linesOf(detailed.SYSID).empty());
    EXPECT_TRUE(moved(5010, "OPS", 16).isZero());
    checkInvariants();
}

// No ids could be drawn for the document's ledger lines: nothing of it is
// written, and the user is told why.
struct NoIds : PostingData {
    void SetUp() override
    {
        PostingData::SetUp();
        // An id of 0 stands for a failed draw. It has to be caught before the first line is
        // written, which is why a single message is expected and no file error.
        postingServices().sysIds = [](std::string_view, std::int32_t) { return 0; };
        checkAfterEach = false;
    }
};

TEST_F(NoIds, LeaveNothingOfTheDocument)
{
    script->expectMessage("Document 7501 was not posted: no ids could be drawn for its ledger lines", button::Ok);
    TransRecord inv = invoice();
    EXPECT_FALSE(post(inv));
    EXPECT_TRUE(linesOf(inv.SYSID).empty());
    EXPECT_EQ(vendor("ACME").VALUEOFINVOICES.value(), dec("200"));
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1000"));
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
    checkInvariants();
}

// A ledger line that fails after others of its document were written, or
// a line of a reversal: the posting or reversal is taken back whole, in a
// frame of its own and inside the caller's, and the user is told which
// document; the caller's other work in its frame stays.
struct UndoneCase {
    const char *name;
    bool reversal;      // the failure comes while the document is reversed
    bool callersFrame;  // the caller has a frame open around the posting
    bool callerUndoes;  // ... and rolls it back whole when the posting fails
    const char *told;
};

void PrintTo(const UndoneCase &c, std::ostream *os) { *os << c.name; }

class UndonePosting : public PostingData, public ::testing::WithParamInterface<UndoneCase> {};

// Makes the second of a document's ledger lines fail, after the first was written, and checks that
// this first line and all else the posting or reversal did is gone, with and without a frame
// opened by the caller.
TEST_P(UndonePosting, LeavesNothingOfTheDocumentAndTellsWhich)
{
    const UndoneCase &c = GetParam();
    checkAfterEach = false;
    SDT->RETAINGLFORDELETIONS = "Y";   // a reversal writes lines too
    TransRecord inv = invoice();
    // This first invoice must succeed: the reversal cases take it back, and in the posting cases
    // it has to stay untouched.
    ASSERT_TRUE(post(inv));
    // The second id drawn from now on is one a line already has (of no
    // document, moving nothing).
    const auto counters = all<SYSNUMBRecord>(FileId::SYSNUMB);
    ASSERT_EQ(counters.size(), 1u);
    NOMTRANRecord taken;
    // The counter holds the last id given out. If it stands at 1003, the next draws are 1004 and
    // 1005, so the expense line is written and the tax line on 2200 meets the taken id.
    taken.SYSID = counters.front().GLTRANSACTIONNUMBER + 2;
    taken.TRANSYSID = 999999;
    taken.ACCOUNTNUMBER = 2100;
    add(FileId::NOMTRAN, taken);
    // Read after the blocking line was added, so that line is part of the count to be found again
    // at the end.
    const auto linesBefore = all<NOMTRANRecord>(FileId::NOMTRAN);
    const CUSTOMERRecord acme = vendor("ACME");
    const NOMCOARecord control = account(2100);
    script->expectMessage("NOMTRAN", button::Ok);
    script->expectMessage(c.told, button::Ok);
    TransRecord second = invoice();
    // An id and a number of its own, so that its lines can be told from the first invoice's and
    // the message shows which of the two documents failed.
    second.SYSID = 600;
    second.INVOICENUMBER = 7600;
    PostingOutcome outcome{};
    // Held in a lambda because the three branches below run it at different points. Both posting
    // functions take no arguments: the document must be in PostingRecord before the call.
    auto attempt = [&] {
        *PostingRecord = c.reversal ? inv : second;
        outcome = c.reversal ? DeletePurchaseInvoice() : InsertPurchaseInvoice();
    };
    if (c.callersFrame) {
        // Opens the caller's frame. A posting that fails inside it may undo only its own work, not
        // the record added on the next line.
        ASSERT_TRUE(logout(*ds, 5).ok());
        add(FileId::Trans, second);   // the caller's own work in its frame
        if (c.callerUndoes) {
            // Lives to the end of this block, and so covers both the failing attempt and the
            // rollback that follows it.
            FrameUndoneOnFailure undone;
            attempt();
            ASSERT_TRUE(rollback(*ds).ok());
            for (const TransRecord &t : all<TransRecord>(FileId::Trans))
                EXPECT_NE(t.SYSID, 600) << "the caller's own work went with its frame";
        } else {
            attempt();
            // The caller's frame must still be open and fit to commit after the failure, and the
            // document stored in it must be there afterwards.
            ASSERT_TRUE(commit(*ds).ok());
            EXPECT_EQ(stored(600).INVOICENUMBER, 7600);
        }
    } else {
        attempt();
    }
    EXPECT_EQ(outcome, PostingOutcome::NotPosted);
    // For a reversal this also means that no line marked (DEL) remains, though the one for the
    // expense account had been written.
    EXPECT_EQ(all<NOMTRANRecord>(FileId::NOMTRAN).size(), linesBefore.size());
    EXPECT_TRUE(linesOf(600).empty());
    const CUSTOMERRecord acmeNow = vendor("ACME");
    EXPECT_EQ(std::memcmp(&acme, &acmeNow, sizeof acme), 0);
    // Index 15 is element 16, the year's total. The control account's line comes after the failing
    // one, so its balance must not have moved.
    EXPECT_EQ(account(2100).CURRENTYEAR[15].value(), control.CURRENTYEAR[15].value());
    // The committed case leaves document 600 stored without a posting, which the vendor's balance
    // does not reflect, so the whole set of checks is not run.
    checkDocumentsBalance();
    checkAccounts();
}

// Posting and reversal, each without a frame, in a frame the caller commits and in one it rolls
// back. Each message names account 2200, the second line of the document; postings name 7600,
// reversals 7501.
INSTANTIATE_TEST_SUITE_P(
    Failures, UndonePosting,
    ::testing::Values(
        UndoneCase{"Posting", false, false, false, "Document 7600 was not posted: its ledger line of account 2200"},
        UndoneCase{"PostingInTheCallersFrame", false, true, false,
                   "Document 7600 was not posted: its ledger line of account 2200"},
        UndoneCase{"PostingInAFrameItsCallerUndoes", false, true, true,
                   "Document 7600 was not posted: its ledger line of account 2200"},
        UndoneCase{"Reversal", true, false, false, "Document 7501 was not reversed: its ledger line of account 2200"},
        UndoneCase{"ReversalInTheCallersFrame", true, true, false,
                   "Document 7501 was not reversed: its ledger line of account 2200"},
        UndoneCase{"ReversalInAFrameItsCallerUndoes", true, true, true,
                   "Document 7501 was not reversed: its ledger line of account 2200"}),
    [](const ::testing::TestParamInfo<UndoneCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace tevo::testing
