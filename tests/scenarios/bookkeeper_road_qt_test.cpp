// The bookkeeper's road through the program's Qt windows, on a fresh data
// set, with keys and clicks only: the current periods and the ledgers
// switched on, the setup lists filled through their forms by the keyboard
// (departments, chart of accounts, tax rate, terms, bank, customer, job and
// analysis code, control accounts), a vendor; then the month's payables:
// invoices simple and detailed, a credit note, payments allocated
// automatically, by hand and by the cheque run, the cheque, the aged report
// and the transaction logs read back from paper, the vendor inquiry on
// screen, the ledger transfer, the job's actuals. After the steps the data
// set is read as another program reads it: what the windows showed is what
// was stored, and the books hold together (the payables control account
// moved by the vendors' balances, every document balanced, the trial
// balance even, every account's balance its lines).
//
// The steps are support/bookkeeper_steps.h's, so a longer road can walk
// them again and go on from where this one stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/qt/qt_report_measure.h"
#include "runtime/values/strfuncs.h"
#include "scenarios/support/bookkeeper_steps.h"
#include "tests/support/paper_faults.h"

namespace tevo::testing {
namespace {

using BookkeeperRoad = BookkeeperSteps;

TEST_F(BookkeeperRoad, AFreshDataSetIsSetUpAndAnInvoiceTakesItsTaxAndDueDateFromItsVendor)
{
    firstStart(true);
    enterSetupLists();
    enterVendor("TIMBER", "Timber Yard", "Unit 7 Sawmill Road", "Ballina");
    keepOpening();

    // What the forms showed is what was stored.
    const SYSDATARecord s = settings();
    EXPECT_EQ(s.GENERALLEDGER, 1);
    EXPECT_EQ(s.JOBCOSTING, 1);
    EXPECT_EQ(byValue(s.GLLEDGERIMMEDIATE), 1);
    EXPECT_EQ(byValue(s.CURRENTAPPERIOD), 4);
    EXPECT_EQ(byValue(s.CURRENTAPYEAR), 2026);
    EXPECT_EQ(byValue(s.PURCHASECONTROLACCOUNT), 2100);
    EXPECT_EQ(byValue(s.PURCHASETAXACCOUNT), 2200);
    std::vector<std::string> chart;
    for (const NOMCOARecord &a : read<NOMCOARecord>(FileId::NOMCOA))
        chart.push_back(std::to_string(a.ACCOUNTNUMBER) + a.DEPARTMENT.str() + " " + a.DRCR.str() + " " +
                        a.DESCRIPTION.str());
    EXPECT_EQ(chart, (std::vector<std::string>{"1200 D Bank current account", "2100 C Creditors control",
                                               "2200 D VAT on purchases", "5000ADM D Materials for the office",
                                               "5000OPS D Materials for the site"}));
    const std::vector<CUSTOMERRecord> vendors = read<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(vendors.size(), 1u);
    EXPECT_EQ(vendors[0].ADDRESS2.str(), "Ballina");
    EXPECT_EQ(byValue(vendors[0].CREDITTERMS), 30);
    EXPECT_EQ(byValue(vendors[0].TAX), 1);

    // A simple invoice: the vendor picked, then the amount typed; the tax
    // and the due date come from the vendor's tax code and terms.
    chooseMenu("&Payables|&1. Vendor Invoices and Credit Notes");
    Window &invoices = window("BrowsePurchaseInvoices");
    Window &invoice = newDocument("Timber Yard", "7001", "04/04/2026", "Pine for the office shelves");
    EXPECT_EQ(text(invoice, "?TERMSNAME"), "30 days net");
    postSimply(invoice, "ADM", "Materials for the office", "200");
    EXPECT_EQ(text(invoice, "?TRN:TAX"), "46.00");
    EXPECT_EQ(text(invoice, "?TRN:TOTAL"), "246.00");
    EXPECT_EQ(text(invoice, "?TRN:DUEDATE"), "05/04/2026");
    completeDocument(invoice);

    const std::vector<TransRecord> documents = read<TransRecord>(FileId::Trans);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(Decimal(documents[0].TAX).toString(2), "46.00");
    EXPECT_EQ(Decimal(documents[0].TOTAL).toString(2), "246.00");
    EXPECT_EQ(byValue(documents[0].DUEDATE), DATE(5, 4, 2026));
    checkInvariants();

    press(invoices, "?Close");
    exitProgram();
}

// The month's payables on the road: a simple invoice, a detailed one with
// lines on two departments and one on a job, a credit note, a payment
// allocated automatically, one by hand and one left open for its cheque;
// the cheque run, the aged report and the transaction log on paper; the
// ledger transfer, after which the trial balance holds and the payables
// control account is the vendors' balances; the job's actual costs.
TEST_F(BookkeeperRoad, TheMonthsPayablesArePaidPrintedAndTransferredToTheLedger)
{
    firstStart(false);
    enterSetupLists();
    enterJob();
    enterVendor("TIMBER", "Timber Yard", "Unit 7 Sawmill Road", "Ballina");
    keepOpening();

    chooseMenu("&Payables|&1. Vendor Invoices and Credit Notes");
    Window &simple = newDocument("Timber Yard", "7001", "04/04/2026", "Pine for the office shelves");
    postSimply(simple, "ADM", "Materials for the office", "200");
    completeDocument(simple);
    Window &detailed = newDocument("Timber Yard", "7002", "03/10/2026", "Oak and fixings");
    chooseTab(detailed, "Complex");
    addLine(detailed, {"300", "ADM", "Materials for the office", "", "", "Oak for the counter"});
    addLine(detailed, {"500", "OPS", "Materials for the site", "J1001", "MAT", "Fixings for the shop"});
    type(detailed, "?TRN:AMOUNT", "800");
    EXPECT_EQ(text(detailed, "?TRN:TAX"), "184.00") << "23% on each line";
    completeDocument(detailed);
    Window &credit = newDocument("Timber Yard", "7003", "04/15/2026", "Returned pine", true);
    postSimply(credit, "ADM", "Materials for the office", "50");
    completeDocument(credit);
    press(window("BrowsePurchaseInvoices"), "?Close");
    closed("BrowsePurchaseInvoices");
    checkInvariants(LedgerPosting::ByRun);

    chooseMenu("&Payables|&2. Payments to Vendors");
    pay("TIMBER", "04/16/2026", "246", "Auto");
    pay("TIMBER", "04/17/2026", "100", "Manual", {"7002"});
    pay("TIMBER", "04/18/2026", "150", "None");
    checkInvariants(LedgerPosting::ByRun);

    // The cheque run pays the payment left open.
    Window &payments = window("BrowseVendorPayments");
    chooseTab(payments, "By Vendor (Un-Paid)");
    pick(payments, "150.00");
    press(payments, "?Tag");
    const std::size_t before = printed.size();
    press(payments, "?PrintChecks");
    EXPECT_EQ(answer("No"), "Print alignment Check?");
    Window &start = window("Starting Check Number");
    type(start, "?STARTCHECKNO", "100");
    press(start, "?Ok");
    press(window("Print Preview"), "?Print");
    if (isOpen("Print"))
        press(window("Print"), "?OK");
    press(window("Print Preview"), "?Close");
    press(window("Paper Jam Check"), "?Yes");
    closed("Paper Jam Check");
    const std::string cheque = paper(before);
    for (const char *seen : {"One Hundred Fifty and 00/100", "Timber Yard", "Unit 7 Sawmill Road", "Ballina"})
        EXPECT_NE(cheque.find(seen), std::string::npos) << seen << " is not on the cheque:\n" << cheque;
    int amounts = 0;
    for (std::size_t at = cheque.find("Check Amount:"); at != std::string::npos;
         at = cheque.find("Check Amount:", at + 1), ++amounts) {
        const std::size_t from = at + std::string_view("Check Amount:").size();
        EXPECT_EQ(std::string(CLIP(LEFT(cheque.substr(from, cheque.find('\n', from) - from)))), "150.00");
    }
    EXPECT_EQ(amounts, 2) << "the cheque and its stub:\n" << cheque;
    press(payments, "?Close");
    closed("BrowseVendorPayments");
    checkInvariants(LedgerPosting::ByRun);

    // The aged report buckets each balance by its age on the statement
    // date under the headings of the periods it ages by: 7002 is 41 days
    // old, 7001 and the credit note under 30; the vendor's box and the
    // report's total alike.
    printReport("&Payables|&Reports|&Detailed Aged AP Reports", "StatementDateAndVendorRange",
                {{"?StatementDate", "04/20/2026"}});
    const std::vector<std::vector<std::string>> aged =
        under(paperWords(printed.size() - 1), {"Total", "<30", "30-60", "60-90", "Over90"});
    ASSERT_EQ(aged.size(), 2u) << paper(printed.size() - 1);
    for (const std::vector<std::string> &box : aged)
        EXPECT_EQ(box, (std::vector<std::string>{"672.50", "184.50", "488.00", "", ""}));

    // The transaction logs: each figure stands apart from the vendor's
    // code printed after it, and nothing on their pages overlaps.
    const struct {
        const char *item;
        std::vector<std::string> figures;   // before the code, line by line
    } logs[] = {
        {"&Payables|&Reports|&Purchase Invoice Transaction Log", {"984.00", "246.00", "-61.50"}},
        {"&Payables|&Reports|Purchase Payment &Transaction Log", {"246.00", "100.00", "150.00"}},
    };
    for (const auto &l : logs) {
        SCOPED_TRACE(l.item);
        printReport(l.item, "PurchaseTransactionRange", {});
        const std::vector<sample::PdfWord> log = paperWords(printed.size() - 1);
        std::vector<std::string> beforeCode;
        for (const sample::PdfWord &code : log) {
            if (code.text != "TIMBER")
                continue;
            const sample::PdfWord *left = nullptr;
            for (const sample::PdfWord &w : log)
                if (w.page == code.page && std::abs(w.y0 - code.y0) < 2 && w.x1 <= code.x0
                    && (!left || w.x1 > left->x1))
                    left = &w;
            ASSERT_NE(left, nullptr);
            beforeCode.push_back(left->text);
            EXPECT_GE(code.x0 - left->x1, 2.0) << left->text << " runs into the vendor's code";
        }
        EXPECT_EQ(beforeCode, l.figures) << paper(printed.size() - 1);
        for (const std::string &fault : paperFaults(printed.back(), QtReportMeasurer()))
            ADD_FAILURE() << fault;
    }

    // The ledger transfer: the interface file built, then posted; each
    // run says what it did.
    chooseMenu("&Payables|&GL Interface|&Create GL Interface File");
    Window &range = window("APGLPostingRange");
    check(range, "?AllPeriods", true);
    press(range, "?Continue");
    EXPECT_EQ(answer("OK"),
              "The AP-GL interface file was created with 16 records of 6 documents, ready to be proofread and posted.");
    chooseMenu("&Payables|&GL Interface|&Post GL Interface File");
    EXPECT_EQ(answer("Yes"), "Update General Ledger?");
    EXPECT_EQ(answer("OK"), "Posting run 1 posted 16 of the 16 records to the general ledger.");
    checkInvariants(LedgerPosting::ByRun);

    // The trial balance: debits equal credits, and the payables control
    // account holds what the vendor is owed.
    Decimal debits, credits, control;
    for (const NOMTRANRecord &l : read<NOMTRANRecord>(FileId::NOMTRAN)) {
        const bool debit = l.DRCR.str() == "D";
        (debit ? debits : credits) = (debit ? debits : credits) + Decimal(l.AMOUNT);
        if (l.ACCOUNTNUMBER == 2100)
            control = debit ? control - Decimal(l.AMOUNT) : control + Decimal(l.AMOUNT);
    }
    EXPECT_EQ(debits.toString(2), credits.toString(2));
    EXPECT_EQ(control.toString(2), "672.50");
    for (const CUSTOMERRecord &c : read<CUSTOMERRecord>(FileId::CUSTOMER))
        if (c.CODE.str() == "TIMBER") {
            EXPECT_EQ(Decimal(c.VALUEOFINVOICES).toString(2), "672.50") << "the vendor's balance";
        }

    // The vendor inquiry ages the same balances on screen, under captions
    // of the same periods.
    chooseMenu("&Payables|&Vendors");
    Window &vendors = window("BrowseVendors");
    pick(vendors, "TIMBER");
    press(vendors, "?ACCOUNTINQUIRY");
    Window &inquiry = window("VendorInquiry");
    const struct {
        const char *caption, *amount;
    } buckets[] = {{"0-30Days:", "184.50"}, {"30-60Days:", "488.00"}, {"60-90Days:", ""}, {"Over90", ""}};
    for (int b = 1; b <= 4; ++b) {
        const std::string period = "?PERIOD" + std::to_string(b);
        EXPECT_EQ(text(inquiry, period + ":PROMPT"), buckets[b - 1].caption);
        EXPECT_EQ(text(inquiry, period), buckets[b - 1].amount) << buckets[b - 1].caption;
    }
    press(inquiry, "?CLOSE");
    closed("VendorInquiry");
    press(vendors, "?Close");
    closed("BrowseVendors");

    // The job's actual materials are its line, on the job's form.
    chooseMenu("&Jobs|&Jobs");
    Window &jobs = window("BrowseJobs");
    pick(jobs, "J1001");
    press(jobs, "?Change:3");
    Window &job = window("UpdateJobs");
    EXPECT_EQ(text(job, "?JOB:MATERIALS"), "500.00");
    press(job, "?Cancel");
    closed("UpdateJobs");
    press(jobs, "?Close");
    closed("BrowseJobs");
    exitProgram();
}

} // namespace
} // namespace tevo::testing
