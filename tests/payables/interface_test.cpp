// The AP-to-GL interface build and its posting into the ledger on the
// posting data set with the ledger posted later: the rows of an invoice and
// a payment, the choice of a period, a rebuild replacing the rows, a
// document changed after the build, documents already in the ledger (posted
// at once, or by an earlier run) never posted again, run numbers from 1,
// balances in each line's own period, a transferred document changed and
// sent through again, the interface file held by this program's windows or
// by another program, documents whose accounts the chart does not hold,
// discounts taken, and each detail line's job.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "payables/posting_files.h"
#include "runtime/values/packed.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {
namespace {

struct Interface : PostingData {
    void SetUp() override
    {
        PostingData::SetUp();
        if (HasFatalFailure())   // the data set's back end did not start
            return;
        SDT->GLLEDGERIMMEDIATE = 0;
        AllPeriods = 1;
        GLPostingPeriod = 0;
    }

    // "row account/dept DRCR amount job/analysis postdate description"
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (const ARNomTrnRecord &r : all<ARNomTrnRecord>(FileId::ARNomTrn, ARNomTrnRecord::SysidKey.index))
            out.push_back(std::to_string(r.SYSID) + " " + std::to_string(r.ACCOUNTNUMBER) + "/" + r.DEPARTMENT.str()
                          + " " + r.DRCR.str() + " " + r.AMOUNT.value().toString(2) + " " + r.JOBNUMBER.str() + "/"
                          + r.JOBANALYSIS.str() + " " + std::to_string(r.POSTDATE) + " " + r.DESCRIPTION.str());
        return out;
    }
    std::vector<PostRunRecord> runs() { return all<PostRunRecord>(FileId::PostRun, PostRunRecord::PostRunKey.index); }
    // An account put into the chart after the books were opened, with no
    // figures yet.
    void addAccount(std::int32_t number, const char *dept, const char *drcr)
    {
        NOMCOARecord a;
        a.SYSID = 900 + number % 100;
        a.ACCOUNTNUMBER = number;
        a.DEPARTMENT = dept;
        a.DRCR = drcr;
        add(FileId::NOMCOA, a);
        opening.accounts[accountKey(number, dept)] = a;
    }
    // An invoice on 5000/ADM and one on 5000/SI, posted; the second.
    TransRecord invoiceAndOneOffTheChart()
    {
        TransRecord good = invoice(), offChart = invoice();
        offChart.DEPARTMENT = "SI";
        EXPECT_TRUE(post(good));
        EXPECT_TRUE(post(offChart));
        return offChart;
    }
    void expectLeftOut(const std::vector<DocumentLeftOut> &leftOut, const TransRecord &doc)
    {
        ASSERT_EQ(leftOut.size(), 1u);
        EXPECT_EQ(leftOut[0].number, doc.INVOICENUMBER);
        EXPECT_EQ(leftOut[0].why, "GL account 5000 with department SI is not in the chart of accounts");
    }
    void removeAccount(std::int32_t number, const char *dept)
    {
        RecordFile f(*ds, dictionaryFile(FileId::NOMCOA).decl);
        ASSERT_TRUE(f.open().ok());
        auto *a = reinterpret_cast<NOMCOARecord *>(f.record());
        a->ACCOUNTNUMBER = number;
        a->DEPARTMENT = dept;
        ASSERT_TRUE(f.get(NOMCOARecord::AccountNumberKey.index).ok());
        ASSERT_TRUE(f.remove().ok());
        f.close();
        opening.accounts.erase(accountKey(number, dept));
    }
    LedgerPostingRun postRun()
    {
        const LedgerPostingRun r = PostAPGLInterfaceRows();
        checkInvariants();
        return r;
    }
};

TEST_F(Interface, RowsOfAnInvoiceAndAPaymentArePostedUnderRunOne)
{
    TransRecord inv = invoice();
    inv.SHIPPING = dec("10");
    inv.TAX = dec("5");
    inv.LASTCHANGED.CHANGEDBY = "ANNE";
    inv.LASTCHANGED.DATECHANGED = kToday - 2;
    ASSERT_TRUE(post(inv));
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));
    EXPECT_TRUE(all<NOMTRANRecord>(FileId::NOMTRAN).empty());

    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_TRUE(b.built);
    EXPECT_EQ(b.documents, 2);
    EXPECT_EQ(b.rows, 6);
    // By side, type and number: the payment ("C") before the invoice.
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 1200/HQ C 95.00 / 0 Cheque 4711", "2 2100/ D 95.00 / 0 Cheque 4711",
                                                "3 5000/ADM D 100.00 J1/MAT 0 Paper and toner",
                                                "4 5100/ D 10.00 0/ 0 Shipping: Paper and toner",
                                                "5 2200/ D 5.00 0/ 0 Tax: Paper and toner",
                                                "6 2100/ C 115.00 / 0 Paper and toner"}));
    const ARNomTrnRecord third = all<ARNomTrnRecord>(FileId::ARNomTrn, ARNomTrnRecord::SysidKey.index)[2];
    EXPECT_EQ(third.LASTCHANGED.CHANGEDBY.str(), "ANNE");
    EXPECT_EQ(byValue(third.LASTCHANGED.DATECHANGED), kToday - 2);
    EXPECT_EQ(third.TRANSACTIONSOURCE.str(), "P");
    EXPECT_EQ(third.TRANSACTIONSYSID, inv.SYSID);

    CurrentUserId = "CLERK";
    const LedgerPostingRun r = postRun();
    EXPECT_EQ(r.run, 1);
    EXPECT_EQ(r.rows, 6);
    EXPECT_EQ(r.posted, 6);
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN)) {
        EXPECT_EQ(byValue(l.POSTINGNUMBER), 1);
        EXPECT_EQ(byValue(l.POSTDATE), kToday);
    }
    EXPECT_EQ(linesOf(inv.SYSID).size(), 4u);
    const TransRecord stamped = stored(inv.SYSID);
    EXPECT_EQ(stamped.POSTINGNUMBER, 1);
    EXPECT_EQ(stamped.DATEPOSTED, kToday);
    EXPECT_EQ(stamped.POSTEDBY.str(), "CLERK");
    EXPECT_EQ(moved(5000, "ADM", 4), dec("100"));
    EXPECT_EQ(moved(2100, "", 16), dec("20"));   // 115 credit less 95 debit on a credit account
    EXPECT_EQ(moved(1200, "HQ", 4), dec("-95"));
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].DETAILS.str(), "6 Payables Records to be processed  6 Records sucessfully processed");
    EXPECT_EQ(runs()[0].SOURCE.str(), "P");
    EXPECT_EQ(runs()[0].CREATEDBY.str(), "CLERK");
    CurrentUserId = "";
}

TEST_F(Interface, OnePeriodOfAnyYearIsChosenAndItsLinesMoveTheirOwnPeriod)
{
    TransRecord p3 = invoice(), p3LastYear = invoice(), p4 = invoice();
    p3.PERIOD = 3;
    p3LastYear.PERIOD = 3;
    p3LastYear.YEAR = 2025;
    ASSERT_TRUE(post(p3));
    ASSERT_TRUE(post(p3LastYear));
    ASSERT_TRUE(post(p4));
    AllPeriods = 0;
    GLPostingPeriod = 3;
    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_EQ(b.documents, 2);
    EXPECT_EQ(b.rows, 6);
    EXPECT_EQ(postRun().posted, 6);
    EXPECT_EQ(moved(5000, "ADM", 3), dec("100"));   // the line of 2025 moves no figure of 2026
    EXPECT_TRUE(moved(5000, "ADM", 4).isZero());
    EXPECT_EQ(stored(p4.SYSID).POSTINGNUMBER, 0);
}

TEST_F(Interface, ASecondBuildReplacesTheRowsAndNumbersFromOneAgain)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 3);
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 5);
    const std::vector<std::string> r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r.front().substr(0, 2), "1 ");
    EXPECT_EQ(r.back().substr(0, 2), "5 ");

    // Nothing unposted in the choice: the file is left empty.
    AllPeriods = 0;
    GLPostingPeriod = 9;
    EXPECT_EQ(BuildAPGLInterfaceRows().rows, 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(Interface, ADocumentChangedAfterTheBuildIsLeftOutAndCounted)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 3);
    TransRecord touched = stored(inv.SYSID);
    touched.LASTCHANGED.TIMECHANGED = 4711;
    restore(touched);

    const LedgerPostingRun r = postRun();
    EXPECT_EQ(r.changed, 3);
    EXPECT_EQ(r.posted, 0);
    EXPECT_EQ(stored(inv.SYSID).POSTINGNUMBER, 0);
    EXPECT_TRUE(all<NOMTRANRecord>(FileId::NOMTRAN).empty());
    EXPECT_EQ(runs()[0].DETAILS.str(), "3 Payables Records to be processed  0 Records sucessfully processed");
    // The next build takes it again.
    EXPECT_EQ(BuildAPGLInterfaceRows().rows, 3);
    EXPECT_EQ(postRun().posted, 3);
}

TEST_F(Interface, NoDocumentReachesTheLedgerTwice)
{
    SDT->GLLEDGERIMMEDIATE = 1;
    TransRecord atOnce = invoice();
    ASSERT_TRUE(post(atOnce));
    SDT->GLLEDGERIMMEDIATE = 0;
    TransRecord later = invoice("C");
    ASSERT_TRUE(post(later));

    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_EQ(b.postedAtOnce, 1);
    EXPECT_EQ(b.documents, 1);
    EXPECT_EQ(postRun().posted, 3);

    // The same rows again, without a build: every document carries run 1.
    const LedgerPostingRun again = postRun();
    EXPECT_EQ(again.run, 2);
    EXPECT_EQ(again.alreadyPosted, 3);
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(all<NOMTRANRecord>(FileId::NOMTRAN).size(), 6u);
    EXPECT_EQ(runs()[1].DETAILS.str(), "3 Payables Records to be processed  0 Records sucessfully processed");
}

TEST_F(Interface, ATransferredDocumentChangedIsReversedAndTransferredAgain)
{
    for (const char *retain : {"", "Y"}) {
        SCOPED_TRACE(retain);
        SDT->RETAINGLFORDELETIONS = retain;
        TransRecord inv = invoice();
        ASSERT_TRUE(post(inv));
        BuildAPGLInterfaceRows();
        const std::int32_t first = postRun().run;
        const TransRecord before = stored(inv.SYSID);
        ASSERT_EQ(before.POSTINGNUMBER, first);

        TransRecord now = before;
        now.AMOUNT = dec("200");
        now.TAX = dec("30");
        now.TOTAL = dec("230");
        now.LASTCHANGED.TIMECHANGED = 99;
        ASSERT_TRUE(change(before, now));
        EXPECT_EQ(stored(inv.SYSID).POSTINGNUMBER, 0);

        EXPECT_EQ(BuildAPGLInterfaceRows().rows, 3);
        EXPECT_EQ(postRun().posted, 3);
        EXPECT_EQ(stored(inv.SYSID).POSTINGNUMBER, first + 1);
        // One run's lines still count: the figures are the new document's.
        EXPECT_TRUE(remove(stored(inv.SYSID)));
    }
    EXPECT_TRUE(moved(5000, "ADM", 16).isZero());
}

// Every window of this program that opens Trans with its related files
// holds the interface file open: the build is made beside them. Another
// program holding it stops the build, which says so and keeps the rows.
struct HolderCase {
    const char *name;
    bool anotherProgram;
    bool built;
};
void PrintTo(const HolderCase &c, std::ostream *os) { *os << c.name; }

struct InterfaceFileHeld : Interface, ::testing::WithParamInterface<HolderCase> {};

TEST_P(InterfaceFileHeld, ByThisProgramsWindowsIsBuiltAndByAnotherProgramIsTold)
{
    const HolderCase &c = GetParam();
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 3);
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));

    RecordFile window(*ds, dictionaryFile(FileId::ARNomTrn).decl);
    std::unique_ptr<OtherProgram> other;
    if (c.anotherProgram) {
        other = std::make_unique<OtherProgram>(folder, [&](DataSet &theirs, const OtherProgram::Keep &keep) {
            RecordFile f(theirs, dictionaryFile(FileId::ARNomTrn).decl);
            keep(f.open().ok());
        });
        ASSERT_TRUE(other->took());
        script->expectMessage("ARNomTrn", button::Ok);
        script->expectMessage(
            "The AP-GL interface records were not built: another user has the interface file open.", button::Ok);
    } else {
        ASSERT_TRUE(window.open().ok());
    }
    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_EQ(b.built, c.built);
    EXPECT_EQ(rows().size(), c.built ? 5u : 3u);
    if (other)
        EXPECT_EQ(other->letGo(), 0);
    else
        EXPECT_TRUE(window.isOpen()) << "the window's open stands";
}
INSTANTIATE_TEST_SUITE_P(Holders, InterfaceFileHeld,
                         ::testing::Values(HolderCase{"ThisProgramsWindow", false, true},
                                           HolderCase{"AnotherProgram", true, false}),
                         [](const auto &row) { return std::string(row.param.name); });

// A document whose rows would name an account and department the chart does
// not hold is left out of the build and told, so the proof reports show
// what the run posts; once the chart holds it, the next build takes it.
TEST_F(Interface, ADocumentOffTheChartIsLeftOutOfTheBuildUntilTheChartHoldsItsAccount)
{
    const TransRecord offChart = invoiceAndOneOffTheChart();
    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_EQ(b.documents, 1);
    EXPECT_EQ(b.rows, 3);
    expectLeftOut(b.leftOut, offChart);
    EXPECT_EQ(postRun().posted, 3);
    EXPECT_EQ(stored(offChart.SYSID).POSTINGNUMBER, 0);

    addAccount(5000, "SI", "D");
    EXPECT_EQ(BuildAPGLInterfaceRows().documents, 1);
    EXPECT_EQ(postRun().posted, 3);
    EXPECT_EQ(moved(5000, "SI", 4), dec("100"));
}

// The chart changed between the build and the run: the run writes no line
// whose account it does not move. The document is left whole for the next
// run, with why, and the run's text counts only what it posted.
TEST_F(Interface, ARunLeavesADocumentOffTheChartWholeAndCountsItNotProcessed)
{
    addAccount(5000, "SI", "D");
    const TransRecord offChart = invoiceAndOneOffTheChart();
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 6);
    removeAccount(5000, "SI");

    const LedgerPostingRun r = postRun();
    EXPECT_EQ(r.posted, 3);
    EXPECT_EQ(r.notPosted, 3);
    expectLeftOut(r.leftOut, offChart);
    EXPECT_TRUE(linesOf(offChart.SYSID).empty());
    EXPECT_EQ(stored(offChart.SYSID).POSTINGNUMBER, 0);
    EXPECT_EQ(runs()[0].DETAILS.str(), "6 Payables Records to be processed  3 Records sucessfully processed");
}

// With a discounts-taken account, a payment's discount travels with its
// rows into the ledger, so the control account follows the vendor's
// balance; without one the build counts what it leaves out.
struct DiscountCase {
    const char *name;
    std::int32_t account;   // SDT:DISCOUNTSTAKENACCOUNT
    int rows, leftOut;
    const char *control, *discounts;   // moved in period 4
};
void PrintTo(const DiscountCase &c, std::ostream *os) { *os << c.name; }

struct InterfaceDiscounts : Interface, ::testing::WithParamInterface<DiscountCase> {};

TEST_P(InterfaceDiscounts, ArePostedWithTheirAccountAndCountedWithout)
{
    const DiscountCase &c = GetParam();
    SDT->DISCOUNTSTAKENACCOUNT = c.account;
    TransRecord pay = payment();
    ASSERT_TRUE(post(pay));
    const InterfaceBuild b = BuildAPGLInterfaceRows();
    EXPECT_EQ(b.rows, c.rows);
    EXPECT_EQ(b.discountsLeftOut, c.leftOut);
    EXPECT_EQ(b.discountLeftOut, c.leftOut == 0 ? Decimal() : dec("5"));
    EXPECT_EQ(postRun().posted, c.rows);
    EXPECT_EQ(moved(2100, "", 4), dec(c.control));
    EXPECT_EQ(moved(kBooksDiscountsAccount, "", 4), dec(c.discounts));
}
INSTANTIATE_TEST_SUITE_P(Settings, InterfaceDiscounts,
                         ::testing::Values(DiscountCase{"WithoutTheAccount", 0, 2, 1, "-95", "0"},
                                           DiscountCase{"WithTheAccount", kBooksDiscountsAccount, 4, 0, "-100", "5"}),
                         [](const auto &row) { return std::string(row.param.name); });

// A detailed document's lines put their amounts on their own jobs, and the
// rows carry each line's job: the jobs' actuals are the lines on them.
TEST_F(Interface, EachDetailLinesJobTakesItsLineThroughTheRun)
{
    TransRecord doc = invoice();
    doc.DETAILEDPOSTING = 1;
    doc.SHIPPING = dec("10");
    doc.TOTAL = dec("125");
    ASSERT_TRUE(post(doc, {detail(5000, "ADM", "Paper", "60", "J1"), detail(5010, "OPS", "Toner", "40", "J2")}));
    EXPECT_EQ(job("J1").MATERIALS.value(), dec("1060"));
    EXPECT_EQ(job("J2").MATERIALS.value(), dec("1040"));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 5);
    EXPECT_EQ(postRun().posted, 5);
    std::map<std::string, Decimal> onJob;
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN))
        onJob[l.JOBNUMBER.str()] += l.DRCR == "D" ? l.AMOUNT.value() : -l.AMOUNT.value();
    EXPECT_EQ(onJob["J1"], dec("60"));
    EXPECT_EQ(onJob["J2"], dec("40"));
}

TEST_F(Interface, RunsAreNumberedFromOneAndEachLeavesItsRow)
{
    const LedgerPostingRun first = postRun();
    EXPECT_EQ(first.run, 1);
    EXPECT_EQ(first.rows, 0);
    EXPECT_EQ(runs()[0].DETAILS.str(), "0 Payables Records to be processed  0 Records sucessfully processed");
    EXPECT_EQ(postRun().run, 2);
    EXPECT_EQ(runs().size(), 2u);
}

TEST_F(Interface, ADocumentWhoseLineCannotBeWrittenIsLeftWholeForTheNextRun)
{
    TransRecord first = invoice(), second = invoice();
    ASSERT_TRUE(post(first));
    ASSERT_TRUE(post(second));
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 6);
    NOMTRANRecord other;   // a line already holds the id the fifth line is given
    other.SYSID = 5005;
    other.TRANSYSID = 1;
    other.ACCOUNTNUMBER = 2100;
    add(FileId::NOMTRAN, other);
    int draws = 0;
    postingServices().sysIds = [&](std::string_view, std::int32_t count) {
        const std::int32_t firstId = 5001 + draws;
        draws += count;
        return firstId;
    };
    checkAfterEach = false;
    script->expectMessage("NOMTRAN", button::Ok);
    const LedgerPostingRun r = PostAPGLInterfaceRows();
    EXPECT_EQ(r.posted, 3);
    EXPECT_EQ(r.notPosted, 3);
    ASSERT_EQ(r.leftOut.size(), 1u);
    EXPECT_EQ(r.leftOut[0].why.substr(0, 29), "its ledger line of account 22");
    const bool firstPosted = !linesOf(first.SYSID).empty();
    const TransRecord &untouched = firstPosted ? second : first;
    EXPECT_EQ(linesOf(firstPosted ? first.SYSID : second.SYSID).size(), 3u);
    EXPECT_TRUE(linesOf(untouched.SYSID).empty());
    EXPECT_EQ(stored(untouched.SYSID).POSTINGNUMBER, 0);
    EXPECT_EQ(runs()[0].DETAILS.str(), "6 Payables Records to be processed  3 Records sucessfully processed");
    checkDocumentsBalance();
    checkAccounts();

    postingServices().sysIds = drawFromCounters;
    EXPECT_EQ(BuildAPGLInterfaceRows().documents, 1);
    EXPECT_EQ(postRun().posted, 3);
    EXPECT_EQ(stored(untouched.SYSID).POSTINGNUMBER, 2);
}

TEST_F(Interface, ARunCutShortBeforeItsCountIsCountedByTheNextRun)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    BuildAPGLInterfaceRows();
    ASSERT_EQ(postRun().posted, 3);
    // As a run killed before it recorded anything leaves its row, and as an
    // older run killed while posting left lines under its number.
    PostRunRecord cut;
    cut.POSTRUN = 2;
    cut.SOURCE = "P";
    cut.DETAILS = "3 Payables Records to be processed";
    add(FileId::PostRun, cut);
    cut.POSTRUN = 3;
    add(FileId::PostRun, cut);
    NOMTRANRecord line;
    line.SYSID = 9001;
    line.TRANSYSID = 77;
    line.POSTINGNUMBER = 3;
    add(FileId::NOMTRAN, line);
    line.SYSID = 9002;
    line.DRCR = "D";
    add(FileId::NOMTRAN, line);

    checkAfterEach = false;
    EXPECT_EQ(PostAPGLInterfaceRows().run, 4);
    const auto r = runs();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].DETAILS.str(), "3 Payables Records to be processed  3 Records sucessfully processed");
    EXPECT_EQ(r[1].DETAILS.str(), "3 Payables Records to be processed  0 Records sucessfully processed");
    EXPECT_EQ(r[2].DETAILS.str(), "3 Payables Records to be processed  2 Records sucessfully processed");
    EXPECT_EQ(r[3].DETAILS.str(), "3 Payables Records to be processed  0 Records sucessfully processed");
}

} // namespace
} // namespace tevo::testing
