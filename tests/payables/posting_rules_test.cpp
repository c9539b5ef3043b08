// The posting rules on records alone: the vendor and job movements of each
// kind of document, posted and reversed; the ledger lines of each kind, in
// order, with accounts, amounts, sides, dates, periods and years; the
// reversing line; the balance move by the line's own period and year; and
// the figures an out-of-range index or a full field leaves alone.
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

#include "payables/posting_rules.h"
#include "runtime/values/packed.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo {
namespace {

using testing::dec;

// Checks the posting rules on records in memory. Small builders give a document, a vendor, the
// settings and detail lines with known figures; the rules work out moves or ledger lines from
// them, and vendor, job and account moves are then applied to a record and compared field by
// field. Tables cover the kinds of document, and the moves are run in both directions, Post and
// Reverse. The limit tests show which figures still move when one of them cannot. The posting day
// is 80000 while documents are dated 79990, so a line that takes the wrong one of the two dates is
// noticed.
constexpr Date kToday = 80000;

// The expected figures also rest on what paperDocument fills in: an amount of 100, a total of 115,
// period 4 of 2026, vendor ACME and job J1. A change there shifts the tables below.
TransRecord document(const char *side, const char *type)
{
    TransRecord t = testing::paperDocument(side, type);
    t.SYSID = 501;
    t.INVOICENUMBER = 7001;
    t.DATE = 79990;
    t.BANKACCOUNT = 2;
    return t;
}

// Each kind of figure starts at a different value, so a move made on the wrong one is seen. Index
// 3 is period 4, the document's own, and both last dates lie before the document's 79990.
CUSTOMERRecord vendor()
{
    CUSTOMERRecord c;
    c.CODE = "ACME";
    c.NOOFINVOICES = 5;
    c.VALUEOFINVOICES = dec("200");
    c.HIGHESTBALANCE = dec("250");
    c.PERIODSALES[3] = dec("40");
    c.PERIODPROFIT[3] = dec("40");
    c.YTDSALES = dec("900");
    c.YTDPROFIT = dec("900");
    c.DATEOFLASTSALE = 79000;
    c.DATEOFLASTPAYMENT = 79000;
    return c;
}

// periodSales and ytd each stand for two fields, since sales and profit are expected to move
// alike. The figures are those after the move, not the differences.
struct VendorCase {
    const char *name, *side, *type;
    Direction direction;
    int count;
    const char *balance, *highest, *periodSales, *ytd;
    Date lastSale, lastPayment;
};

// A case shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const VendorCase &c, std::ostream *os) { *os << c.name; }

class VendorMovesTest : public ::testing::TestWithParam<VendorCase> {};

TEST_P(VendorMovesTest, MovesTheFiguresOfItsKind)
{
    const VendorCase &c = GetParam();
    TransRecord doc = document(c.side, c.type);
    if (doc.INVOICEORCASH == "C") {   // a payment of 95 with discount 5
        // The vendor's balance moves by total and discount together, 95 + 5 = 100, so a payment
        // takes 200 down to 100.
        doc.TOTAL = dec("95");
        doc.TAX = dec("0");
        doc.PAYMENTDISCOUNT = dec("5");
    }
    CUSTOMERRecord cus = vendor();
    // vendorMoves works out the changes from the document and applyVendorMoves puts them on the
    // vendor; a figure that could not be moved is reported in the result.
    EXPECT_EQ(applyVendorMoves(cus, vendorMoves(doc, c.direction)), FigureProblem::None);
    EXPECT_EQ(cus.NOOFINVOICES.value(), Decimal(c.count));
    EXPECT_EQ(cus.VALUEOFINVOICES.value(), dec(c.balance));
    EXPECT_EQ(cus.HIGHESTBALANCE.value(), dec(c.highest));
    EXPECT_EQ(cus.PERIODSALES[3].value(), dec(c.periodSales));
    EXPECT_EQ(cus.PERIODPROFIT[3].value(), dec(c.periodSales));
    EXPECT_EQ(cus.YTDSALES.value(), dec(c.ytd));
    EXPECT_EQ(cus.YTDPROFIT.value(), dec(c.ytd));
    EXPECT_EQ(byValue(cus.DATEOFLASTSALE), c.lastSale);
    EXPECT_EQ(byValue(cus.DATEOFLASTPAYMENT), c.lastPayment);
    // The other twelve periods started at zero and must stay there.
    for (int p = 0; p < 13; ++p) {
        if (p != 3) {
            EXPECT_TRUE(cus.PERIODSALES[p].value().isZero()) << p;
        }
    }
}

// Posting the invoice adds its total of 115 to the balance (200 to 315) and its amount of 100 to
// the period (40 to 140) and the year (900 to 1000). A credit note takes the same sums off but
// still counts as a document, 5 to 6. Only posting an invoice raises the highest balance: the
// refund's 300 and the reversed credit note's 315 leave it at 250. Reversals undo amounts and
// counts but leave both dates alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VendorMovesTest,
    ::testing::Values(
        VendorCase{"Invoice", "I", "I", Direction::Post, 6, "315", "315", "140", "1000", 79990, 79000},
        VendorCase{"CreditNote", "I", "C", Direction::Post, 6, "85", "250", "-60", "800", 79000, 79000},
        VendorCase{"Payment", "C", "P", Direction::Post, 5, "100", "250", "40", "900", 79000, 79990},
        VendorCase{"Refund", "C", "R", Direction::Post, 5, "300", "250", "40", "900", 79000, 79000},
        VendorCase{"InvoiceReversed", "I", "I", Direction::Reverse, 4, "85", "250", "-60", "800", 79000, 79000},
        VendorCase{"CreditNoteReversed", "I", "C", Direction::Reverse, 4, "315", "250", "140", "1000", 79000, 79000},
        VendorCase{"PaymentReversed", "C", "P", Direction::Reverse, 5, "300", "250", "40", "900", 79000, 79000},
        VendorCase{"RefundReversed", "C", "R", Direction::Reverse, 5, "100", "250", "40", "900", 79000, 79000},
        VendorCase{"OtherKind", "X", "I", Direction::Post, 5, "200", "250", "40", "900", 79000, 79000}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(VendorMoves, APeriodOutsideTheArraysLeavesThePeriodFiguresAndMovesTheRest)
{
    // The arrays hold thirteen periods, indexed by period less one, so 0 and 14 are the nearest
    // values outside at either end, and 255 is the largest one byte can hold.
    for (int period : {0, 14, 255}) {
        TransRecord doc = document("I", "I");
        doc.PERIOD = std::uint8_t(period);
        CUSTOMERRecord cus = vendor();
        const CUSTOMERRecord before = cus;
        // The result names a problem although most of the work is done: the balance has gone up by
        // 115 and the year by 100. A caller cannot read it as "nothing moved".
        EXPECT_EQ(applyVendorMoves(cus, vendorMoves(doc, Direction::Post)), FigureProblem::PeriodOutOfRange);
        EXPECT_EQ(cus.VALUEOFINVOICES.value(), dec("315"));
        EXPECT_EQ(cus.YTDSALES.value(), dec("1000"));
        for (int p = 0; p < 13; ++p) {
            EXPECT_EQ(cus.PERIODSALES[p].value(), before.PERIODSALES[p].value());
            EXPECT_EQ(cus.PERIODPROFIT[p].value(), before.PERIODPROFIT[p].value());
        }
        // The bytes just past the arrays are untouched too.
        EXPECT_EQ(cus.PERIODCOSTOFSALES[0].value(), Decimal(0));
    }
}

TEST(VendorMoves, AFullCountIsLeftAndTheAmountsStillMove)
{
    CUSTOMERRecord cus = vendor();
    cus.NOOFINVOICES = 999;   // DECIMAL(2,0) holds three digits
    // One more than 999 would need a fourth digit, so the count stays as it is while the balance
    // goes on from 200 to 315.
    EXPECT_EQ(applyVendorMoves(cus, vendorMoves(document("I", "I"), Direction::Post)), FigureProblem::CountFull);
    EXPECT_EQ(cus.NOOFINVOICES.value(), Decimal(999));
    EXPECT_EQ(cus.VALUEOFINVOICES.value(), dec("315"));
}

TEST(VendorMoves, AnAmountTooLargeForItsFieldMovesNothing)
{
    CUSTOMERRecord cus = vendor();
    cus.VALUEOFINVOICES = dec("99999999999.999999");
    const CUSTOMERRecord before = cus;
    // Adding 115 would pass the field's limit. Unlike a full count or a wrong period, this stops
    // the whole move, so the vendor is byte for byte as before, its count of documents included.
    EXPECT_EQ(applyVendorMoves(cus, vendorMoves(document("I", "I"), Direction::Post)), FigureProblem::ValueTooLarge);
    EXPECT_EQ(std::memcmp(&cus, &before, sizeof cus), 0);
}

TEST(JobMoves, InvoicesAndCreditNotesMoveTheAmountBeforeTaxAndShipping)
{
    struct Row {
        const char *type;
        Direction d;
        const char *materials;
        // The date goes to the document's 79990 only when an invoice is posted; a credit note or a
        // reversal keeps the job's 79500.
        Date last;
    } rows[] = {{"I", Direction::Post, "1100", 79990},
                {"C", Direction::Post, "900", 79500},
                {"I", Direction::Reverse, "900", 79500},
                {"C", Direction::Reverse, "1100", 79500}};
    for (const Row &r : rows) {
        TransRecord doc = document("I", r.type);
        // With shipping of 10 and a total of 125, the sums that could be moved by mistake differ
        // from the amount. Only 100 takes the job from 1000 to 1100 or 900.
        doc.SHIPPING = dec("10");
        doc.TOTAL = dec("125");
        JobsRecord job;
        job.MATERIALS = dec("1000");
        job.EXPENDITURE = dec("1000");
        job.LASTMATERIAL = 79500;
        // The document is not a detailed one and has no lines, so the single move is for the job
        // in its header.
        const std::vector<JobMoves> moves = jobMoves(doc, {}, r.d);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].job, "J1");
        EXPECT_EQ(applyJobMoves(job, moves[0]), FigureProblem::None);
        EXPECT_EQ(job.MATERIALS.value(), dec(r.materials)) << r.type;
        EXPECT_EQ(job.EXPENDITURE.value(), dec(r.materials)) << r.type;
        EXPECT_EQ(byValue(job.LASTMATERIAL), r.last) << r.type;
    }
    // Payments and refunds move no job.
    EXPECT_TRUE(jobMoves(document("C", "P"), {}, Direction::Post).empty());
}

// A detailed document moves the job of each of its lines by the line's
// amount, whatever job its header names: each job once, by its lines' sum
// (job numbers without regard to case), no job for a line without one.
TEST(JobMoves, ADetailedDocumentMovesEachLinesJobByItsLines)
{
    struct Row {
        const char *type;
        Direction d;
        // A last date of 0 means the move sets no date, as for all rows but the posted invoice.
        std::vector<std::string> expected;   // "job amount lastMaterial"
    } rows[] = {{"I", Direction::Post, {"J1 70.00 79990", "J2 30.50 79990"}},
                {"C", Direction::Post, {"J1 -70.00 0", "J2 -30.50 0"}},
                {"I", Direction::Reverse, {"J1 -70.00 0", "J2 -30.50 0"}},
                {"C", Direction::Reverse, {"J1 70.00 0", "J2 30.50 0"}}};
    // The 60 on J1 and the 10 on j1 make one move of 70.00 under the first spelling, J2 moves
    // 30.50, and the 9.50 without a job goes nowhere. Moves are expected in the order in which the
    // jobs first appear.
    std::vector<TransDtlRecord> lines(4);
    const char *jobs[] = {"J1", "J2", "", "j1"};
    const char *amounts[] = {"60", "30.50", "9.50", "10"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].JOBNUMBER = jobs[i];
        lines[i].AMOUNT = dec(amounts[i]);
    }
    for (const Row &r : rows) {
        TransRecord doc = document("I", r.type);
        doc.DETAILEDPOSTING = 1;
        // No line names J9, so it would show in the result if the header's job were used.
        doc.JOBNUMBER = "J9";
        std::vector<std::string> got;
        for (const JobMoves &m : jobMoves(doc, lines, r.d))
            got.push_back(m.job + " " + m.amount.toString(2) + " " + std::to_string(m.lastMaterial));
        EXPECT_EQ(got, r.expected) << r.type;
    }
    // The header still names a job here, but it is not fallen back on when a detailed document has
    // no lines.
    TransRecord without = document("I", "I");
    without.DETAILEDPOSTING = 1;
    EXPECT_TRUE(jobMoves(without, {}, Direction::Post).empty()) << "no line, no job moved";
}

// --- ledger lines

SYSDATARecord settings()
{
    // The account for discounts taken is left unset; the ledger line test fills it in from its
    // case.
    SYSDATARecord s;
    s.PURCHASECONTROLACCOUNT = 2100;
    s.PURCHASETAXACCOUNT = 2200;
    s.PURCHASESHIPPINGACCOUNT = 5100;
    return s;
}

// The analysis "LAB" differs from the header's "MAT", so the expected text tells whether a ledger
// line took it from the detail or from the document. INVOICESYSID matches the SYSID that
// document() sets.
TransDtlRecord detail(std::int32_t account, const char *dept, const char *text, const char *amount, const char *job)
{
    TransDtlRecord d;
    d.ACCOUNTNUMBER = account;
    d.DEPARTMENT = dept;
    d.DESCRIPTION = text;
    d.AMOUNT = dec(amount);
    d.DRCR = "C";   // never used by the posting
    d.JOBNUMBER = job;
    d.JOBANALYSIS = "LAB";
    d.INVOICESYSID = 501;
    return d;
}

// "role account/dept amount DRCR job/analysis postdate description"
std::string shown(const PlannedLine &p)
{
    // The role's numeric value indexes this array without a bounds check, so the names must stay
    // in the order of the roles, and a new role needs its name here at the same place.
    static const char *roles[] = {"expense", "shipping", "tax", "control", "bank", "discount"};
    const NOMTRANRecord &l = p.line;
    return std::string(roles[int(p.role)]) + " " + std::to_string(l.ACCOUNTNUMBER) + "/" + l.DEPARTMENT.str() + " "
           + l.AMOUNT.value().toString(2) + " " + l.DRCR.str() + " " + l.JOBNUMBER.str() + "/" + l.JOBANALYSIS.str()
           + " " + std::to_string(l.POSTDATE) + " " + l.DESCRIPTION.str();
}

// expected holds the lines as shown() writes them, in order; an empty list means that the document
// gives no lines at all.
struct LinesCase {
    const char *name, *side, *type;
    bool detailed;
    int details;   // how many of the three detail lines the document has
    const char *shipping, *tax;
    LedgerTarget target;
    bool bankFound;
    std::vector<std::string> expected;
    // These two have defaults and come last because the cases are filled in by position: a case
    // without a discount simply leaves them out.
    const char *discount = "0";
    std::int32_t discountsAccount = 0;   // SDT:DISCOUNTSTAKENACCOUNT
};

void PrintTo(const LinesCase &c, std::ostream *os) { *os << c.name; }

class LedgerLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LedgerLinesTest, LinesInOrderWithAccountsAmountsAndSides)
{
    const LinesCase &c = GetParam();
    TransRecord doc = document(c.side, c.type);
    doc.DETAILEDPOSTING = c.detailed ? 1 : 0;
    doc.SHIPPING = dec(c.shipping);
    doc.TAX = dec(c.tax);
    // The total is rebuilt from the case's parts, for example 100 + 10 + 5 = 115, so that the
    // control line can balance the others. Payments and refunds take a fixed 95 instead.
    doc.TOTAL = Decimal(doc.AMOUNT) + dec(c.shipping) + dec(c.tax);
    if (doc.INVOICEORCASH == "C")
        doc.TOTAL = dec("95");
    doc.PAYMENTDISCOUNT = dec(c.discount);
    SYSDATARecord withDiscounts = settings();
    withDiscounts.DISCOUNTSTAKENACCOUNT = c.discountsAccount;
    // The three details add up to 60 + 30.50 + 9.50 = 100, the document's own amount, so the
    // control line is 115 whether the document is detailed or not. A case takes its details from
    // the front of this list.
    const std::vector<TransDtlRecord> all = {detail(5000, "ADM", "Paper", "60", "J1"),
                                             detail(5010, "OPS", "Toner", "30.50", "J2"),
                                             detail(5020, "", "Ink", "9.50", "")};
    BankRecord bank;
    bank.CODE = 2;
    bank.GLACCOUNT = 1200;
    bank.DEPARTMENT = "HQ";
    // A null bank stands for an account that was not found. The bank line is still made, with
    // account 0 and no department, so the payment stays in balance.
    const std::vector<PlannedLine> lines =
        ledgerLines(doc, std::span(all).first(std::size_t(c.details)), c.bankFound ? &bank : nullptr, withDiscounts,
                    kToday, c.target);

    std::vector<std::string> got;
    Decimal debits, credits;
    for (const PlannedLine &p : lines) {
        got.push_back(shown(p));
        const NOMTRANRecord &l = p.line;
        (l.DRCR == "D" ? debits : credits) += l.AMOUNT.value();
        // The rules draw no id and no posting number, so both are still 0 in a planned line.
        EXPECT_EQ(byValue(l.SYSID), 0);
        EXPECT_EQ(byValue(l.TRANSYSID), 501);
        EXPECT_EQ(l.TRANSACTIONDATE, 79990);
        EXPECT_EQ(l.POSTINGNUMBER, 0);
        EXPECT_EQ(l.PERIODNUMBER, 4);
        EXPECT_EQ(l.YEAR, 2026);
        EXPECT_EQ(l.TRANSACTIONSOURCE.str(), "P");
        EXPECT_EQ(l.TRANSACTIONTYPE.str(), c.type);
        EXPECT_EQ(l.INVOICENUMBER, 7001);
        EXPECT_EQ(l.CUSTOMERVENDOR.str(), "ACME");
        EXPECT_EQ(l.JOBTRANSACTIONTYPE.str(), "");
    }
    EXPECT_EQ(got, c.expected);
    // The lines balance whenever the document's total is what its parts make
    // (a detailed document without lines is not).
    if (!c.expected.empty() && !(c.detailed && c.details == 0)) {
        // Without its details a detailed document lacks the expense of 100, so debits of 15 stand
        // against a control credit of 115; that case is left out of this check.
        EXPECT_EQ(debits.toString(2), credits.toString(2));
    }
}

// The post date as the expected lines show it. Expense, shipping and tax lines posted at once
// carry it; control, bank and discount lines show 0, and so do the rows for the interface.
const std::string T = std::to_string(kToday);

// Credit notes and refunds give the lines of invoices and payments with D and C exchanged, and a
// shipping or tax of zero gives no line. A discount of 5 on a payment adds a pair, a debit to
// control account 2100 and a credit to 5900, while the bank line keeps the 95 paid. Without a
// discounts account the pair is left out as a whole, so the remaining lines still balance.
INSTANTIATE_TEST_SUITE_P(
    Documents, LedgerLinesTest,
    ::testing::Values(
        LinesCase{"InvoiceWithShippingAndTax", "I", "I", false, 0, "10", "5", LedgerTarget::Immediate, true,
                  {"expense 5000/ADM 100.00 D J1/MAT " + T + " Paper and toner",
                   "shipping 5100/ 10.00 D 0/ " + T + " Shipping: Paper and toner",
                   "tax 2200/ 5.00 D 0/ " + T + " Tax: Paper and toner",
                   "control 2100/ 115.00 C / 0 Paper and toner"}},
        LinesCase{"CreditNoteSwapsTheSides", "I", "C", false, 0, "10", "5", LedgerTarget::Immediate, true,
                  {"expense 5000/ADM 100.00 C J1/MAT " + T + " Paper and toner",
                   "shipping 5100/ 10.00 C 0/ " + T + " Shipping: Paper and toner",
                   "tax 2200/ 5.00 C 0/ " + T + " Tax: Paper and toner",
                   "control 2100/ 115.00 D / 0 Paper and toner"}},
        LinesCase{"DetailedThreeLines", "I", "I", true, 3, "10", "5", LedgerTarget::Immediate, true,
                  {"expense 5000/ADM 60.00 D J1/LAB " + T + " Paper",
                   "expense 5010/OPS 30.50 D J2/LAB " + T + " Toner",
                   "expense 5020/ 9.50 D /LAB " + T + " Ink",
                   "shipping 5100/ 10.00 D 0/ " + T + " Shipping: Paper and toner",
                   "tax 2200/ 5.00 D 0/ " + T + " Tax: Paper and toner",
                   "control 2100/ 115.00 C / 0 Paper and toner"}},
        LinesCase{"ZeroShippingAndTax", "I", "I", false, 0, "0", "0", LedgerTarget::Immediate, true,
                  {"expense 5000/ADM 100.00 D J1/MAT " + T + " Paper and toner",
                   "control 2100/ 100.00 C / 0 Paper and toner"}},
        LinesCase{"DetailedWithoutLines", "I", "I", true, 0, "10", "5", LedgerTarget::Immediate, true,
                  {"shipping 5100/ 10.00 D 0/ " + T + " Shipping: Paper and toner",
                   "tax 2200/ 5.00 D 0/ " + T + " Tax: Paper and toner",
                   "control 2100/ 115.00 C / 0 Paper and toner"}},
        LinesCase{"Payment", "C", "P", false, 0, "0", "0", LedgerTarget::Immediate, true,
                  {"bank 1200/HQ 95.00 C / 0 Paper and toner", "control 2100/ 95.00 D / 0 Paper and toner"}},
        LinesCase{"Refund", "C", "R", false, 0, "0", "0", LedgerTarget::Immediate, true,
                  {"bank 1200/HQ 95.00 D / 0 Paper and toner", "control 2100/ 95.00 C / 0 Paper and toner"}},
        LinesCase{"PaymentWithoutItsBank", "C", "P", false, 0, "0", "0", LedgerTarget::Immediate, false,
                  {"bank 0/ 95.00 C / 0 Paper and toner", "control 2100/ 95.00 D / 0 Paper and toner"}},
        LinesCase{"OtherSide", "X", "I", false, 0, "10", "5", LedgerTarget::Immediate, true, {}},
        LinesCase{"InterfaceRows", "I", "I", false, 0, "10", "5", LedgerTarget::Interface, true,
                  {"expense 5000/ADM 100.00 D J1/MAT 0 Paper and toner",
                   "shipping 5100/ 10.00 D 0/ 0 Shipping: Paper and toner",
                   "tax 2200/ 5.00 D 0/ 0 Tax: Paper and toner", "control 2100/ 115.00 C / 0 Paper and toner"}},
        LinesCase{"PaymentWithADiscountTaken", "C", "P", false, 0, "0", "0", LedgerTarget::Immediate, true,
                  {"bank 1200/HQ 95.00 C / 0 Paper and toner", "control 2100/ 95.00 D / 0 Paper and toner",
                   "discount 2100/ 5.00 D / 0 Discount: Paper and toner",
                   "discount 5900/ 5.00 C / 0 Discount: Paper and toner"},
                  "5", 5900},
        LinesCase{"RefundWithADiscountTaken", "C", "R", false, 0, "0", "0", LedgerTarget::Interface, true,
                  {"bank 1200/HQ 95.00 D / 0 Paper and toner", "control 2100/ 95.00 C / 0 Paper and toner",
                   "discount 2100/ 5.00 C / 0 Discount: Paper and toner",
                   "discount 5900/ 5.00 D / 0 Discount: Paper and toner"},
                  "5", 5900},
        LinesCase{"ADiscountWithoutItsAccountReachesNoLine", "C", "P", false, 0, "0", "0", LedgerTarget::Immediate,
                  true, {"bank 1200/HQ 95.00 C / 0 Paper and toner", "control 2100/ 95.00 D / 0 Paper and toner"},
                  "5", 0}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(LedgerLines, LongDescriptionsAreCutToTheField)
{
    TransRecord doc = document("I", "I");
    doc.DESCRIPTION = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";   // all 30 characters
    doc.SHIPPING = dec("1");
    doc.SOURCE = "Q";
    const auto lines = ledgerLines(doc, {}, nullptr, settings(), kToday, LedgerTarget::Immediate);
    ASSERT_EQ(lines.size(), 4u);
    // The prefix counts towards the field's thirty characters: "Shipping: " takes ten and leaves
    // twenty of the text, "Tax: " takes five and leaves twenty-five.
    EXPECT_EQ(lines[1].line.DESCRIPTION.str(), "Shipping: ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(lines[2].line.DESCRIPTION.str(), "Tax: ABCDEFGHIJKLMNOPQRSTUVWXY");
    // Posted at once the line takes the document's source; the interface row "P".
    EXPECT_EQ(lines[0].line.TRANSACTIONSOURCE.str(), "Q");
    EXPECT_EQ(ledgerLines(doc, {}, nullptr, settings(), kToday, LedgerTarget::Interface)[0].line.TRANSACTIONSOURCE.str(),
              "P");
}

TEST(ReversingLine, SwapsTheSideAndMarksTheTextCutToTheField)
{
    NOMTRANRecord line;
    line.SYSID = 9;
    line.TRANSYSID = 501;
    line.DRCR = "D";
    line.DESCRIPTION = "Paper and toner";
    line.AMOUNT = dec("12.34");
    line.PERIODNUMBER = 3;
    line.YEAR = 2025;
    line.POSTINGNUMBER = 7;
    // Only id, side and text differ from the original. Amount, period and year carry over, so
    // moving a balance by the new line reaches the same period with the opposite sign.
    const NOMTRANRecord r = reversingLine(line);
    EXPECT_EQ(r.SYSID, 0);
    EXPECT_EQ(r.DRCR.str(), "C");
    EXPECT_EQ(r.DESCRIPTION.str(), "(DEL)Paper and toner");
    EXPECT_EQ(r.TRANSYSID, 501);
    EXPECT_EQ(r.AMOUNT.value(), dec("12.34"));
    EXPECT_EQ(byValue(r.PERIODNUMBER), 3);
    EXPECT_EQ(byValue(r.YEAR), 2025);
    EXPECT_EQ(byValue(r.POSTINGNUMBER), 7);

    // A second reversal brings the side back to "D" but not the text: the mark is put on again,
    // not taken off.
    const NOMTRANRecord twice = reversingLine(r);
    EXPECT_EQ(twice.DRCR.str(), "D");
    EXPECT_EQ(twice.DESCRIPTION.str(), "(DEL)(DEL)Paper and toner");

    line.DRCR = "x";   // anything but "D" becomes "D"
    line.DESCRIPTION = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    EXPECT_EQ(reversingLine(line).DRCR.str(), "D");
    // The mark takes five of the thirty places, so the last five characters, "Z0123", are lost.
    EXPECT_EQ(reversingLine(line).DESCRIPTION.str(), "(DEL)ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(BalanceMove, MovesTheLinesPeriodAndTheYearTotalBySide)
{
    // A line on the account's own side adds to the balance and one on the other side takes off;
    // Reverse turns the sign round. A debit of 12.34 on a credit account gives -12.34 when posted
    // and 12.34 when reversed.
    struct Row {
        const char *lineSide, *accountSide;
        Direction d;
        const char *expected;
    } rows[] = {{"D", "D", Direction::Post, "12.34"},
                {"D", "C", Direction::Post, "-12.34"},
                {"C", "C", Direction::Post, "12.34"},
                {"C", "D", Direction::Post, "-12.34"},
                {"D", "D", Direction::Reverse, "-12.34"},
                {"D", "C", Direction::Reverse, "12.34"}};
    for (const Row &r : rows) {
        NOMCOARecord coa;
        coa.DRCR = r.accountSide;
        NOMTRANRecord line;
        line.DRCR = r.lineSide;
        line.AMOUNT = dec("12.34");
        // The last valid period. It is kept at index 14, right beside the year's total at index
        // 15, so a slip of one place in the index would show.
        line.PERIODNUMBER = 15;
        line.YEAR = 2026;
        EXPECT_EQ(moveBalance(coa, line, 2026, r.d), BalanceMove::Moved);
        EXPECT_EQ(coa.CURRENTYEAR[14].value(), dec(r.expected));
        EXPECT_EQ(coa.CURRENTYEAR[15].value(), dec(r.expected));
        // The first period and the neighbours on both sides of the two moved figures stay at zero.
        for (int p : {0, 13, 16})
            EXPECT_TRUE(coa.CURRENTYEAR[p].value().isZero());
    }
}

TEST(BalanceMove, OtherYearsAndPeriodsOutsideTheArrayMoveNothing)
{
    NOMCOARecord coa;
    coa.DRCR = "D";
    NOMTRANRecord line;
    line.DRCR = "D";
    line.AMOUNT = dec("5");
    line.YEAR = 2025;
    line.PERIODNUMBER = 3;
    const NOMCOARecord before = coa;
    // Period 3 is a valid one, so it is the year alone that stops this line; neither its period
    // nor the year's total may move.
    EXPECT_EQ(moveBalance(coa, line, 2026, Direction::Post), BalanceMove::OtherYear);
    line.YEAR = 2026;
    // Period 16 would fall on index 15, the year's total, so periods end at 15 although the array
    // goes on. 0 and -1 would fall before its start.
    for (int p : {0, 16, 17, -1}) {
        line.PERIODNUMBER = p;
        EXPECT_EQ(moveBalance(coa, line, 2026, Direction::Post), BalanceMove::PeriodOutOfRange) << p;
    }
    EXPECT_EQ(std::memcmp(&coa, &before, sizeof coa), 0);
}

} // namespace
} // namespace tevo
