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
// The office manager's road walks the same first steps, then sets up three
// jobs with their budgets and costs a detailed invoice to them line by line:
// the job card (its figures and the invoice's lines, before and after the
// ledger transfer), the profitability report and "Jobs Over Budget" read
// back from paper, a query built on the jobs list by the keyboard alone,
// and Esc on the frame with lists open, which leaves the program running.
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

// The office manager's road (see the top of this file). The ledger is
// posted by the transfer, so the job card is printed both while the
// invoice waits for it and after it.
TEST_F(BookkeeperRoad, TheOfficeManagersJobsTakeTheirCostsAndReadRightOnPaperAndOnScreen)
{
    firstStart(false);
    enterSetupLists();
    enterVendor("TIMBER", "Timber Yard", "Unit 7 Sawmill Road", "Ballina");
    enterCustomer();
    enterAnalysisCode("MAT", "Timber and fixings");
    enterAnalysisCode("FIX", "Fixings and fastenings");
    // J1003's materials go past their budget; J1001 has earned income.
    const JobBudget jobs[] = {{"J1001", "Harbour shop fit-out", "4000", "500", "2000", "3000"},
                              {"J1002", "Quay office", "1500", "", "1000", ""},
                              {"J1003", "Harbour warehouse roof", "6000", "", "2500", ""}};
    for (const JobBudget &j : jobs)
        enterJobWithBudget(j);
    keepOpening();

    // A detailed invoice, each line on its own job and analysis code.
    chooseMenu("&Payables|&1. Vendor Invoices and Credit Notes");
    Window &invoice = newDocument("Timber Yard", "7101", "04/06/2026", "Materials for three jobs");
    chooseTab(invoice, "Complex");
    const Line lines[] = {{"1200", "OPS", "Materials for the site", "J1001", "MAT", "Shelving timber"},
                          {"800", "OPS", "Materials for the site", "J1002", "FIX", "Door fixings"},
                          {"3000", "OPS", "Materials for the site", "J1003", "MAT", "Steel beams"},
                          {"2100", "OPS", "Materials for the site", "J1003", "FIX", "Roof sheeting"}};
    for (const Line &l : lines)
        addLine(invoice, l);
    type(invoice, "?TRN:AMOUNT", "7100");
    completeDocument(invoice);
    press(window("BrowsePurchaseInvoices"), "?Close");
    closed("BrowsePurchaseInvoices");
    const std::vector<TransRecord> documents = read<TransRecord>(FileId::Trans);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(Decimal(documents[0].TAX).toString(2), "1633.00") << "23% on each line";
    checkInvariants(LedgerPosting::ByRun);

    // Each job's figures on its card, under Actual and Budget: income,
    // labor, materials, expenditure, profit.
    using Cells = std::vector<std::string>;
    const std::vector<std::vector<std::pair<std::string, std::string>>> figures = {
        {{"3,000.00", "4,000.00"}, {"", "500.00"}, {"1,200.00", "2,000.00"}, {"1,200.00", "2,500.00"},
         {"1,800.00", "1,500.00"}},
        {{"", "1,500.00"}, {"", ""}, {"800.00", "1,000.00"}, {"800.00", "1,000.00"}, {"-800.00", "500.00"}},
        {{"", "6,000.00"}, {"", ""}, {"5,100.00", "2,500.00"}, {"5,100.00", "2,500.00"}, {"-5,100.00", "3,500.00"}},
    };
    // The invoice's lines under each job's card: amount and description.
    const std::vector<std::vector<std::pair<std::string, std::string>>> jobLines = {
        {{"1,200.00", "Shelving timber"}},
        {{"800.00", "Door fixings"}},
        {{"3,000.00", "Steel beams"}, {"2,100.00", "Roof sheeting"}},
    };
    const auto checkCards = [&](bool transferred) {
        SCOPED_TRACE(transferred ? "after the ledger transfer" : "before the ledger transfer");
        const std::string card = printReport("&Jobs|&Reports|Job &Cards", "JobCardRange", {}, "?Continue",
                                             {"?PrintJobTransactions"});
        const auto tables = printedTables({"Actual", "Budget", "Variance", "Last"}, 5);
        ASSERT_EQ(tables.size(), 3u) << card;
        for (std::size_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(jobs[j].number);
            ASSERT_EQ(tables[j].size(), 5u) << card;
            for (std::size_t row = 0; row < 5; ++row)
                EXPECT_EQ((std::pair{tables[j][row][0], tables[j][row][1]}), figures[j][row]) << "row " << row;
        }
        const auto transactions =
            printedTables({"Tran", "Type", "Analysis", "Amount", "Invoice#", "Description", "Vendor"}, 8);
        ASSERT_EQ(transactions.size(), 3u) << card;
        for (std::size_t j = 0; j < 3; ++j) {
            std::vector<std::pair<std::string, std::string>> shown;
            for (const Cells &cells : transactions[j])
                if (cells[6] == "TIMBER") {
                    EXPECT_EQ(cells[4], "7101");
                    shown.emplace_back(cells[3], cells[5]);
                }
            EXPECT_EQ(shown, jobLines[j]) << jobs[j].number << " in\n" << card;
        }
        EXPECT_EQ(card.find("Not yet transferred to the general ledger:") != std::string::npos, !transferred)
            << card;
    };
    checkCards(false);

    // Profitability by customer: each job's income, expenditure and
    // profit, and the totals.
    const std::string profit = printReport("&Jobs|&Reports|Customer Job &Profitability", "JobRange", {});
    const auto profitRows = printedTables({"Job#", "Description", "Start", "Completion", "Income", "Expenditure", "Profit",
                                     "Type", "Comp."},
                                    3);
    ASSERT_EQ(profitRows.size(), 1u) << profit;
    std::vector<Cells> incomeExpenditureProfit;
    for (const Cells &cells : profitRows[0])
        incomeExpenditureProfit.push_back({cells[0], cells[4], cells[5], cells[6]});
    EXPECT_EQ(incomeExpenditureProfit, (std::vector<Cells>{{"J1001", "3,000.00", "1,200.00", "1,800.00"},
                                                           {"J1002", "", "800.00", "-800.00"},
                                                           {"J1003", "", "5,100.00", "-5,100.00"}}))
        << profit;
    for (const char *total : {"Total for Harbour Joinery Ltd", "Total Jobs"}) {
        const std::vector<std::string> found = printedLinesWith(total);
        ASSERT_EQ(found.size(), 1u) << total << " in\n" << profit;
        for (const char *figure : {"7,100.00", "3,000.00", "-4,100.00"})
            EXPECT_NE(found[0].find(figure), std::string::npos) << figure << " in " << found[0];
    }

    // Over budget: J1003 alone, 5,100.00 spent against 2,500.00.
    const std::string over = printReport("&Jobs|&Reports|Jobs Over &Budget", "JobRange", {});
    const std::vector<std::string> overJobs = printedLinesWith("Harbour warehouse roof");
    ASSERT_EQ(overJobs.size(), 1u) << over;
    for (const char *figure : {"J1003", "2,500.00", "5,100.00", "2,600.00"})
        EXPECT_NE(overJobs[0].find(figure), std::string::npos) << figure << " in " << overJobs[0];
    for (const char *within : {"J1001", "J1002"})
        EXPECT_EQ(over.find(within), std::string::npos) << within << " is within its budget:\n" << over;

    // A query on the jobs list, by the keyboard alone: the jobs whose
    // description begins with "Harbour".
    activateFrame();
    chooseMenu("&Jobs|&Jobs");
    Window &jobList = window("BrowseJobs");
    ASSERT_EQ(rows(jobList), 3);
    Window &query = queryByKeys(jobList, "Description", "Begins With", "Harbour");
    EXPECT_TRUE(until([&] { return rows(jobList) == 2; })) << "the list shows what the condition leaves";
    std::vector<std::string> left;
    for (int r = 0; r < rows(jobList); ++r)
        left.push_back(cell(jobList, r, 0).toStdString());
    EXPECT_EQ(left, (std::vector<std::string>{"J1001", "J1003"}));

    // Esc on the frame, with the list and its query open: the program runs
    // on and both stay.
    escOnFrame();
    EXPECT_GT(sched.liveThreads(), 0u) << "Esc ended the program";
    EXPECT_TRUE(isOpen("MainMenu"));
    EXPECT_TRUE(isOpen("BrowseJobs"));
    EXPECT_TRUE(isOpen("Query"));
    press(query, "?QueryClose");
    closed("Query");
    press(jobList, "?Close");
    closed("BrowseJobs");

    // The ledger transfer; the card then lists the same lines, from the
    // ledger.
    chooseMenu("&Payables|&GL Interface|&Create GL Interface File");
    Window &range = window("APGLPostingRange");
    check(range, "?AllPeriods", true);
    press(range, "?Continue");
    answer("OK");
    chooseMenu("&Payables|&GL Interface|&Post GL Interface File");
    EXPECT_EQ(answer("Yes"), "Update General Ledger?");
    answer("OK");
    checkInvariants(LedgerPosting::ByRun);
    checkCards(true);
    exitProgram();
}

} // namespace
} // namespace tevo::testing
