// The invariants of the books catch what they are there to catch: an
// invoice posted whole (at once, or by a run) passes them all; damaged in
// one way each (a ledger line lost, a posting made twice, a document stored
// without its posting, a vendor or an account moved on its own, a run's
// stamp without its lines, lines without a run, a run's count that is not
// its lines', a balance that is not total less paid, paid with a balance,
// settled without its allocation rows or the vendor's count, a row naming no
// document, a tag row and a tag flag without each other, a bank balance
// that its payments do not make, a vendor balance that its documents' open
// balances do not make, a control account that the vendors and the typed
// discounts do not make, a line on an account the chart has not, a trial
// balance out, a job whose actuals are not the lines on it), the books give
// a violation that names the fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "payables/posting.h"
#include "payables/posting_record.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {
namespace {

// Damages correctly posted books in one known way at a time and demands that the checks name the
// fault. A case says how the invoice reaches the ledger, holds a function that spoils the stored
// records, and gives a piece of the text that a violation must then contain. The fixture posts one
// invoice of 125.00, at once or through a run, expects no violation, lets the case do its damage
// and reads the books again. The damage therefore has to go into the stored files, since a copy
// changed in memory would not be seen.
struct DamageCase {
    const char *name;
    LedgerPosting how;
    std::function<void(PostingData &, const TransRecord &)> damage;
    const char *told;   // part of a violation
};

// gtest prints a parameter through this overload, so a failing case shows its name instead of the
// raw bytes of the struct.
void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

// Each record of the file that `match` takes is changed by `change` (and
// written) or, without one, deleted.
template <class R>
void rewriteRecords(PostingData &d, FileId id, const std::function<bool(const R &)> &match,
                    const std::function<void(R &)> &change = {})
{
    // R has to be the record type of the file that `id` names: the record buffer is reinterpreted
    // as R below, and nothing checks that the two agree.
    RecordFile f(*d.ds, dictionaryFile(id).decl);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(f.setStart().ok());
    // A `match` that takes no record is not reported here. The test still notices, because the
    // violation it waits for is then missing.
    while (f.next().ok()) {
        R &r = *reinterpret_cast<R *>(f.record());
        if (!match(r))
            continue;
        if (change) {
            change(r);
            // put() takes no argument: it writes the file's own buffer, which is why `change`
            // edits the record in place through r.
            ASSERT_TRUE(f.put().ok());
        } else {
            ASSERT_TRUE(f.remove().ok());
            return;   // one at a time
        }
    }
    f.close();
}

class InvariantsCatch : public PostingData, public ::testing::WithParamInterface<DamageCase> {
protected:
    // Gathers into one list what reading the books reports, what differs from the fixture's
    // opening figures and, for postings by run, what is wrong with the runs. The books are read
    // anew on each call, so the call after the damage sees it.
    Violations found()
    {
        Violations v;
        const Books b = readBooks(*ds, v);
        for (std::string &c : checkBooks(b, opening, *SDT, GetParam().how))
            v.push_back(std::move(c));
        if (GetParam().how == LedgerPosting::ByRun)
            checkRuns(b, v);
        return v;
    }
};

TEST_P(InvariantsCatch, WholeBooksPassAndDamagedOnesAreTold)
{
    const DamageCase &c = GetParam();
    // The test ends with books that are damaged on purpose, so a check of them afterwards would
    // fail.
    checkAfterEach = false;
    // Has to be set before post(): with 0 the ledger lines wait for the run below, with 1 they are
    // written together with the invoice.
    SDT->GLLEDGERIMMEDIATE = c.how == LedgerPosting::ByRun ? 0 : 1;
    TransRecord inv = invoice();
    // Shipping of 10 makes account 5100 move, from 1000 to 1010, which the case that puts that
    // account back relies on. The total of 125 is then 100 on 5000/ADM, 10 on 5100 and 15 more.
    inv.SHIPPING = dec("10");
    inv.TOTAL = dec("125");
    ASSERT_TRUE(post(inv));
    if (c.how == LedgerPosting::ByRun) {
        // AllPeriods is not local to this test, so it goes back to 0 once both steps have used it.
        // The rows have to be built before they can be posted, and the four of them are the four
        // ledger lines that the cases count.
        AllPeriods = 1;
        ASSERT_EQ(BuildAPGLInterfaceRows().rows, 4);
        ASSERT_EQ(PostAPGLInterfaceRows().posted, 4);
        AllPeriods = 0;
    }
    // The undamaged books must give no violation at all; otherwise a text found later could not be
    // put down to the damage.
    EXPECT_EQ(found(), Violations{});

    // The document is read back from the file because a run stamps it after posting. Damage that
    // started from `inv` would write the record back without its run number.
    c.damage(*this, stored(inv.SYSID));
    const Violations v = found();
    // One damage can break several rules at once, so other violations may stand beside the
    // expected one; it is enough that one of them contains the text.
    bool told = false;
    for (const std::string &text : v)
        told = told || text.find(c.told) != std::string::npos;
    EXPECT_TRUE(told) << "no violation says \"" << c.told << "\" among " << ::testing::PrintToString(v);
}

// Picks the invoice's 100.00 line, the one on 5000/ADM.
bool ofAccount5000(const NOMTRANRecord &l) { return l.ACCOUNTNUMBER == 5000; }

// The document marked paid in full with no allocation behind it.
void settledAlone(PostingData &d, const TransRecord &doc)
{
    TransRecord damaged = doc;
    // Balance, amount paid and the paid mark are changed together so that they agree with each
    // other: 125 less 125 is 0. What is left to find is the missing allocation rows and the
    // vendor's count of invoices, and the two cases using this function look for one each.
    damaged.BALANCE = Decimal();
    damaged.AMOUNTPAID = damaged.TOTAL;
    damaged.PAID = 1;
    d.restore(damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, InvariantsCatch,
    ::testing::Values(
        DamageCase{"ALineOnAnAccountTheChartHasNot", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // The account number stays and the department alone changes. An account is
                       // known by both, so 5000/SI is missing from the chart although 5000/ADM is
                       // there.
                       rewriteRecords<NOMTRANRecord>(d, FileId::NOMTRAN, ofAccount5000,
                                                     [](NOMTRANRecord &l) { l.DEPARTMENT = "SI"; });
                   },
                   "names account 5000/SI, which is not in the chart of accounts"},
        DamageCase{"ATrialBalanceOut", LedgerPosting::ByRun,
                   [](PostingData &d, const TransRecord &) {
                       // Index 3 counts from zero and is what the messages call element 4, the
                       // period of the invoice. One cent more there makes the debit side 125.01
                       // against 125.00.
                       rewriteRecords<NOMCOARecord>(
                           d, FileId::NOMCOA, [](const NOMCOARecord &a) { return a.ACCOUNTNUMBER == 5000; },
                           [](NOMCOARecord &a) {
                               for (std::size_t e : {3, 15})
                                   a.CURRENTYEAR[e] = a.CURRENTYEAR[e].value() + dec("0.01");
                           });
                   },
                   "the trial balance of period 4 is out: the debit balances moved 125.01, the credit balances "
                   "125.00"},
        DamageCase{"ALineMovedToAnotherJob", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // The job's own record keeps its 100.00 while the only line behind it now
                       // names J2, so J1 is left with lines of 0.00.
                       rewriteRecords<NOMTRANRecord>(d, FileId::NOMTRAN, ofAccount5000,
                                                     [](NOMTRANRecord &l) { l.JOBNUMBER = "J2"; });
                   },
                   "job J1 moved 100.00 where the ledger lines on it and its documents not yet posted carry 0.00"},

        DamageCase{"ALineLost", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // Called without a change, so the line is deleted and 3 of 4 remain.
                       rewriteRecords<NOMTRANRecord>(d, FileId::NOMTRAN, ofAccount5000);
                   },
                   "is half posted: 3 of the 4 lines its posting plans; they move 5000/ADM by 0.00 where its "
                   "posting moves it by 100.00"},
        DamageCase{"ALineOnAnotherAccount", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // The department is cleared as well because the chart holds this account as
                       // "5100/". The number of lines stays at four, so the fault has to be found
                       // by comparing accounts and amounts.
                       rewriteRecords<NOMTRANRecord>(d, FileId::NOMTRAN, ofAccount5000, [](NOMTRANRecord &l) {
                           l.ACCOUNTNUMBER = 5100;
                           l.DEPARTMENT = "";
                       });
                   },
                   "is posted to other accounts or amounts than its posting names: they move 5000/ADM by 0.00 where "
                   "its posting moves it by 100.00"},
        DamageCase{"PostedTwice", LedgerPosting::AtOnce,
                   [](PostingData &, const TransRecord &doc) {
                       *PostingRecord = doc;
                       // Posts the document in PostingRecord a second time under the same number,
                       // which leaves 2 x 4 = 8 lines for it.
                       ASSERT_EQ(InsertPurchaseInvoice(), PostingOutcome::Complete);
                   },
                   "is posted more than once: 8 lines where its posting plans 4"},
        DamageCase{"StoredWithoutItsPosting", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // add() puts the payment straight into the file and bypasses posting, so
                       // none of its two lines exists. The number 4711 keeps it apart from the
                       // stored invoice.
                       TransRecord other = d.payment();
                       other.SYSID = 4711;
                       d.add(FileId::Trans, other);
                   },
                   "document 4711 (payment of ACME) is stored but has none of the 2 lines its posting plans"},
        DamageCase{"AVendorMovedAlone", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // The vendor should stand at 325.00, of which this invoice is 125.00; a
                       // single cent more has to be noticed.
                       rewriteRecords<CUSTOMERRecord>(
                           d, FileId::CUSTOMER, [](const CUSTOMERRecord &c) { return c.CODE == std::string_view("ACME"); },
                           [](CUSTOMERRecord &c) { c.VALUEOFINVOICES = c.VALUEOFINVOICES.value() + dec("0.01"); });
                   },
                   "vendor ACME balance is 325.01 where its documents make 325.00"},
        DamageCase{"AnAccountLeftBehind", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // Puts back the whole opening record, so the 10.00 of shipping vanishes
                       // from the account while its ledger line stays.
                       rewriteRecords<NOMCOARecord>(
                           d, FileId::NOMCOA, [](const NOMCOARecord &a) { return a.ACCOUNTNUMBER == 5100; },
                           [&](NOMCOARecord &a) { a = d.opening.accounts.at("5100/"); });
                   },
                   "account 5100/ element 4 is 1000.000000 where its lines make 1010.000000"},
        DamageCase{"ARunsStampWithoutAllItsLines", LedgerPosting::ByRun,
                   [](PostingData &d, const TransRecord &) {
                       // The same loss as in ALineLost, but here the message has to name the run
                       // as well.
                       rewriteRecords<NOMTRANRecord>(d, FileId::NOMTRAN, ofAccount5000);
                   },
                   "of run 1 is half posted"},
        DamageCase{"LinesWithoutARun", LedgerPosting::ByRun,
                   [](PostingData &d, const TransRecord &doc) {
                       // A posting number of 0 means that no run took the document, which
                       // contradicts the four lines still in the ledger.
                       TransRecord unstamped = doc;
                       unstamped.POSTINGNUMBER = 0;
                       d.restore(unstamped);
                   },
                   "carries no run but has ledger lines"},
        DamageCase{"ARunsCountThatIsNotItsLines", LedgerPosting::ByRun,
                   [](PostingData &d, const TransRecord &) {
                       // The second number in the text is set to 5 while four lines carry the
                       // run's number. The match takes each run because this test makes just one.
                       rewriteRecords<PostRunRecord>(
                           d, FileId::PostRun, [](const PostRunRecord &) { return true; },
                           [](PostRunRecord &r) {
                               r.DETAILS = "4 Payables Records to be processed  5 Records sucessfully processed";
                           });
                   },
                   "run 1 says \"4 Payables Records to be processed  5 Records sucessfully processed\" but 4 ledger "
                   "lines carry its number"},
        DamageCase{"ABalanceThatIsNotTotalLessPaid", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       // With nothing paid, the balance should be 125.00 - 0.00 = 125.00.
                       TransRecord damaged = doc;
                       damaged.BALANCE = dec("120");
                       d.restore(damaged);
                   },
                   "has a balance of 120.00 and 0.00 paid of its total 125.00"},
        DamageCase{"PaidWithABalance", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       // The balance is left at 125.00, so the mark alone is wrong.
                       TransRecord damaged = doc;
                       damaged.PAID = 1;
                       d.restore(damaged);
                   },
                   "is marked paid with a balance of 125.00"},
        DamageCase{"SettledWithoutItsRows", LedgerPosting::AtOnce, settledAlone,
                   "has 125.00 paid where its SALLOC rows carry 0.00"},
        DamageCase{"SettledWithoutTheVendorsCount", LedgerPosting::AtOnce, settledAlone, "count of invoices is"},
        DamageCase{"ARowNamingNoDocument", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       // The invoice side of the row is real and the payment side is not, so one
                       // missing end is enough for a violation.
                       SALLOCRecord row;
                       row.PAYMENTSYSID = 4711;
                       row.INVOICESYSID = doc.SYSID;
                       row.AMOUNT = dec("10");
                       d.add(FileId::SALLOC, row);
                   },
                   "the SALLOC row of payment 4711 to document 501 names a document that is not stored"},
        DamageCase{"ATagRowWithoutItsFlag", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       // The row is added while the document's TAGGED stays as it was; the next
                       // case is the reverse.
                       Tag2PrntRecord row;
                       row.TAGID = 1;
                       row.SYSID = doc.SYSID;
                       d.add(FileId::Tag2Prnt, row);
                   },
                   "(invoice of ACME) is not tagged and has 1 Tag2Prnt rows"},
        DamageCase{"AFlagWithoutItsTagRow", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       TransRecord damaged = doc;
                       damaged.TAGGED = 1;
                       d.restore(damaged);
                   },
                   "(invoice of ACME) is tagged and has 0 Tag2Prnt rows"},
        DamageCase{"ABankMovedByNoPayment", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // This test posts no payment, so the bank should not have moved.
                       rewriteRecords<BankRecord>(
                           d, FileId::Bank, [](const BankRecord &) { return true; },
                           [](BankRecord &k) { k.BALANCE = k.BALANCE.value() - dec("0.01"); });
                   },
                   "bank account 2: balance -0.01, its payments leave 0.00"},
        DamageCase{"PartPaidWithoutTheVendorMoving", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &doc) {
                       // 100 open and 25 paid still make the total of 125, so the document agrees
                       // with itself. The vendor gives it away, having moved by 125.00 where
                       // 100.00 is open.
                       TransRecord damaged = doc;
                       damaged.BALANCE = dec("100");
                       damaged.AMOUNTPAID = dec("25");
                       d.restore(damaged);
                   },
                   "vendor ACME: balance moved 125.00, its open documents and typed discounts 100.00"},
        DamageCase{"ADiscountTypedWithoutTheVendorMoving", LedgerPosting::AtOnce,
                   [](PostingData &d, const TransRecord &) {
                       // The payment is posted properly first and its typed discount is changed
                       // only afterwards. Vendors and discounts then make 25 + 7 = 32 against 30
                       // on the control account; a discount of 5 would balance.
                       TransRecord p = d.payment();
                       ASSERT_TRUE(d.post(p));
                       TransRecord damaged = d.stored(p.SYSID);
                       damaged.PAYMENTDISCOUNT = dec("7");
                       d.restore(damaged);
                   },
                   "control account 2100/ moved 30.00 where the vendors moved 25.00 and the typed discounts 7.00"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace tevo::testing
