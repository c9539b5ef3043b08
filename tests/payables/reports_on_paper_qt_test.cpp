// Every report of every library run on one small set of books with the
// figures an office has (long codes and names, amounts in the millions
// with pence, negative amounts, dates), each to its preview, and its pages
// checked as they would print in the fonts reports print with: no text over
// another, past its box or crossed by a rule, nothing outside the printable
// area.
#include <gtest/gtest.h>

#include <QFontInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "jobcosting/budget_reports.h"
#include "jobcosting/job_card_report.h"
#include "jobcosting/job_limits.h"
#include "jobcosting/job_list_reports.h"
#include "jobcosting/profit_reports.h"
#include "payables/aged_reports.h"
#include "payables/apgl_reports.h"
#include "payables/deposit_slip.h"
#include "payables/due_date_reports.h"
#include "payables/print_checks.h"
#include "payables/procedures.h"
#include "payables/transaction_logs.h"
#include "payables/vendor_lists.h"
#include "runtime/pictures/picture.h"
#include "runtime/qt/qt_report_measure.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/jobcosting/support/job_report_data.h"
#include "tests/payables/support/report_fixture.h"
#include "tests/runtime/support/report_pdftext.h"
#include "tests/scenarios/support/list_popup.h"
#include "tests/support/caught_prints.h"
#include "tests/support/paper_faults.h"

namespace tevo::testing {
namespace {

// Runs a table of reports on one seeded set of books and checks the pages each one yields.
// PaperBooks stores the records and sets the global limits the reports take; paperRows() says how
// each report is made, which window it asks first and which words must be readable. The test gets
// a PageModel for each row, either from preview(), which drives the report through its windows, or
// from the row's own print function. Those pages are measured for faults, and rows that list words
// are also written to a PDF and read back. Seeded dates are offsets from kToday, so document ages
// and due dates stay fixed whatever the real date.
constexpr Date kToday = 82000;   // 1 July 2025

// The books, over the job reports' fixture (payables, receivables and job
// costing loaded, the data folder the working directory, a logo in it).
struct PaperBooks : JobReportData, CaughtPrints {
    // The order matters: the GUI application has to exist before the fixture opens anything that
    // needs it, and seed() comes last because it stores into the files and record buffers the base
    // fixture prepares.
    void SetUp() override
    {
        sample::ensureGuiApp();
        JobReportData::SetUp();
        setToday(kToday);
        seed();
    }
    // The date is global state, so it is put back to 0 here; otherwise tests run later in the same
    // process would still see kToday.
    void TearDown() override
    {
        JobReportData::TearDown();
        setToday(0);
    }

    // The parse result is dereferenced unchecked, so the text must be a well-formed number.
    static Decimal D(const char *text) { return *Decimal::parse(text); }

    void seed()
    {
        CEN->USERNAME = "Harbour Quay Building Supplies Ltd";
        CEN->ADDRESS1 = "Unit 14, Riverside Business Park";
        CEN->ADDRESS2 = "Sawmill Road";
        CEN->ADDRESS3 = "Ballina";
        CEN->ADDRESS4 = "County Mayo";
        CEN->ADDRESS5 = "F26 X2Y3";
        CEN->TELEPHONE = "+353 (0)96 123 4567";
        CEN->FAX = "+353 (0)96 123 4568";
        store(FileId::Central, *CEN);
        // With limits at 30, 60 and 90 days, the documents below, aged 2, 45 and 95 days, fall
        // before the first limit, between the first two and past the last.
        SDT->DAYSPURCHASEPERIOD1 = 30;
        SDT->DAYSPURCHASEPERIOD2 = 60;
        SDT->DAYSPURCHASEPERIOD3 = 90;
        store(FileId::SYSDATA, *SDT);

        // These numbers are the partners' own and are separate from the document numbers, which
        // also start at 1. The two vendors carry the documents; the customer exists for the first
        // job.
        partner("TIMBERMERC", "Westmoreland Timber Merchants", 1, "V");
        partner("HARDWARE07", "Ballina Hardware & Fixings Ltd", 2, "V");
        partner("MCGUINNESS", "McGuinness Property Developers", 3, "C");
        BankRecord bank;
        bank.CODE = 1;
        bank.DESCRIPTION = "Allied Irish Bank Current Acct";
        store(FileId::Bank, bank);

        // Documents of both sides, in the millions and negative; the
        // payment tagged for its cheque.
        std::int32_t id = 1;
        // The last two integers are the age in days and the days until due. Here 2 and 28 give a
        // date of 81998 and a due date of 82028; the next vendor's 45 and -15 give 81955 and
        // 81985, already overdue.
        document(id++, 10000001, "TIMBERMERC", "I", 2, 28, "1234567.89", "1234567.89");
        document(id++, 10000002, "TIMBERMERC", "C", 2, 28, "987654.32", "987654.32");
        // The one document whose balance differs from its total: 863.10 is left of 2,470.10, so a
        // report that mixes the two up shows a different figure.
        document(id++, 10000003, "HARDWARE07", "I", 45, -15, "2470.10", "863.10");
        document(id++, 10000004, "HARDWARE07", "I", 95, -65, "99999999.99", "99999999.99");
        // This must stay the fifth document, because the tag record below names it by SYSID 5. Its
        // due-in of 0 leaves it without a due date.
        document(id++, 10000005, "TIMBERMERC", "P", 2, 0, "7654321.09", "7654321.09");
        document(id++, 10000006, "HARDWARE07", "R", 2, 0, "123.00", "123.00");
        Tag2PrntRecord tag;
        tag.TAGID = 1;
        tag.SYSID = 5;
        store(FileId::Tag2Prnt, tag);

        // The invoice's interface rows, on accounts with and without a
        // department.
        account(1, 510045, "WS", "Timber and sheet materials purchases");
        account(2, 220010, "", "Trade creditors control account");
        // The two interface rows are the debit and credit of document 1, for the same amount, so
        // they balance. The age of 2 gives them the invoice's own date.
        ARNomTrnRecord row = ledgerRow<ARNomTrnRecord>(id++, 2, "PIN", "1234567.89", "D");
        row.TRANSACTIONSYSID = 1;
        store(FileId::ARNomTrn, row);
        row = ledgerRow<ARNomTrnRecord>(id++, 2, "PIN", "1234567.89", "C");
        // The assignment above replaced the whole record, so the link to the invoice has to be set
        // again.
        row.TRANSACTIONSYSID = 1;
        row.ACCOUNTNUMBER = 220010;
        row.DEPARTMENT = "";
        store(FileId::ARNomTrn, row);

        // Jobs: one in the millions at a loss with comments and ledger
        // lines, one with no figures yet.
        salesperson("FITZM", "Padraig Fitzgerald-Moloney");
        jobType("REN", "Renovation and refurbishment");
        analysis("MAT", "Timber, fixings and sheet goods", "M");
        // Income of 1,234,567.89 against expenditure of 1,456,789.01 is a loss of 222,221.12,
        // which puts a large negative figure on the profit reports. The salesperson, job type and
        // analysis codes stored just above are the ones job() and the ledger lines use.
        job(id++, "J10045", "MCGUINNESS", "1234567.89", "1456789.01", "Kitchen extension and re-roofing",
            "Scaffold up from the 3rd; the client asks for a call before any delivery to the site, and the "
            "skip permit runs out at the end of the month.");
        job(id++, "J10046", "TIMBERMERC", "0", "0", "Showroom shelving (quote only)", "");
        // A purchase debit and a smaller credit, both on job J10045 and analysis MAT, so the job
        // has lines of each sign: 1,234,567.89 less 98,765.43 nets to 1,135,802.46.
        for (const auto &[age, type, amount, drcr] : {std::tuple{20, "PIN", "1234567.89", "D"},
                                                      std::tuple{10, "PCR", "98765.43", "C"}}) {
            NOMTRANRecord line = ledgerRow<NOMTRANRecord>(id++, age, type, amount, drcr);
            line.TRANSYSID = 1;
            line.JOBNUMBER = "J10045";
            line.JOBANALYSIS = "MAT";
            line.JOBTRANSACTIONTYPE = "M";
            store(FileId::NOMTRAN, line);
        }

        // The limits every run takes as its range window shows them.
        FromCustomerCode.clear();
        // These limits are globals that outlive a report, so they are set here rather than left as
        // an earlier test had them. A blank vendor limit bounds nothing.
        ToCustomerCode.clear();
        FromDate = ToDate = 0;
        StatementDate = kToday;
        // This is 81998, the date document() gives the payment and the receipt, both aged 2 days,
        // and bank 1 is the one it puts on each document. Change an age or the bank there and the
        // deposit limits must follow.
        DepositDate = kToday - 2;
        DepositBankCode = 1;
        // job() stores both jobs as complete, so this switch concerns every job in the books.
        tevojobs::IncludeCompletedJobs = 1;
        tevojobs::PrintJobComments = 1;
        tevojobs::PrintJobTransactions = 1;
    }

    void partner(const char *code, const char *name, std::int32_t sysId, const char *kind)
    {
        CUSTOMERRecord c;
        c.CODE = code;
        c.NAME = name;
        c.CLASS = kind;
        c.SYSID = sysId;
        c.ADDRESS1 = "Unit 7, Sawmill Road Industrial";
        c.ADDRESS2 = "Ballina Business Park";
        c.ADDRESS3 = "Castlebar Road, Ballina";
        c.ADDRESS4 = "County Mayo";
        c.ZIP = "F26 K7P4";
        c.TELEPHONE = "+353 (0)96 765 4321";
        c.FAX = "+353 (0)96 765 4322";
        c.CONTACT = "Siobhan O'Callaghan";
        c.EMAIL = "accounts.payable@westmorelandtimbermerchants.ie";
        c.DISCOUNT = "2.5%";
        c.CREDITLIMIT = D("2500000.00");
        store(FileId::CUSTOMER, c);
    }

    void document(std::int32_t sysId, std::int32_t number, const char *vendorCode, const char *type, int age,
                  int dueIn, const char *total, const char *balance)
    {
        TransRecord t;
        t.SYSID = sysId;
        t.INVOICENUMBER = number;
        t.CUSTOMER = vendorCode;
        t.SOURCE = "P";
        t.TYPE = type;
        const std::string ty = type;
        t.INVOICEORCASH = ty == "I" || ty == "C" ? "I" : "C";
        t.DATE = kToday - age;
        t.TAXDATE = t.DATE;
        // A due-in of 0 stands for no due date, not for due today, so this helper cannot make a
        // document that falls due on kToday itself.
        t.DUEDATE = dueIn == 0 ? 0 : kToday + dueIn;
        t.TOTAL = D(total);
        t.AMOUNT = D(total);
        t.BALANCE = D(balance);
        t.BANKACCOUNT = 1;
        t.SALESORDERNO = 88776655;
        t.DESCRIPTION = "Oak beams and sawn larch boards";
        t.CUSTOMERREFERENCE = "PO-2025/004417";
        // Only type P is tagged; the receipt, type R, stays untagged although it is money as well.
        t.TAGGED = std::uint8_t(ty == "P");
        store(FileId::Trans, t);
    }

    void account(std::int32_t sysId, std::int32_t number, const char *department, const char *description)
    {
        NOMCOARecord a;
        a.SYSID = sysId;
        a.ACCOUNTNUMBER = number;
        a.DEPARTMENT = department;
        a.DESCRIPTION = description;
        store(FileId::NOMCOA, a);
    }

    // A line of the invoice on the timber account: an interface row or a
    // ledger line, which share these fields.
    template <class R>
    static R ledgerRow(std::int32_t sysId, int age, const char *type, const char *amount, const char *drcr)
    {
        // The link to the source document is left to the caller, because the two record types name
        // it differently: TRANSACTIONSYSID on an interface row, TRANSYSID on a ledger line.
        R r;
        r.SYSID = sysId;
        r.ACCOUNTNUMBER = 510045;
        r.DEPARTMENT = "WS";
        r.TRANSACTIONDATE = kToday - age;
        r.DESCRIPTION = "Oak beams and sawn larch boards";
        r.AMOUNT = D(amount);
        r.DRCR = drcr;
        r.TRANSACTIONSOURCE = "P";
        r.TRANSACTIONTYPE = type;
        // The number and vendor are those of document 1, so each row made here belongs to that
        // invoice unless the caller overrides it.
        r.INVOICENUMBER = 10000001;
        r.CUSTOMERVENDOR = "TIMBERMERC";
        return r;
    }

    void job(std::int32_t sysId, const char *number, const char *customerCode, const char *income,
             const char *expenditure, const char *description, const char *comments)
    {
        JobsRecord j;
        j.SYSID = sysId;
        j.JOBNUMBER = number;
        j.DESCRIPTION = description;
        j.CUSTOMER = customerCode;
        j.SALESPERSON = "FITZM";
        j.JOBTYPE = "REN";
        j.STARTDATE = kToday - 200;
        j.COMPLETIONDATE = kToday - 10;
        j.COMPLETE = 1;
        j.LASTINVOICE = kToday - 20;
        j.LASTLABOR = kToday - 15;
        j.LASTMATERIAL = kToday - 10;
        j.INCOME = D(income);
        j.EXPENDITURE = D(expenditure);
        j.LABOR = D(expenditure) / Decimal(2);
        // Materials are what remains after the labour as stored, not a second halving. Half of
        // 1,456,789.01 is 728,394.505, and two halves rounded separately could miss the
        // expenditure by a penny.
        j.MATERIALS = D(expenditure) - j.LABOR.value();
        j.LABORUNITS = D("12345.50");
        // The job card row expects figures worked from this: 1,234,567.89 less 2,500,000.00 is
        // -1,265,432.11, which is -50.62 per cent of the budget. Changing either amount means
        // changing those words too.
        j.BUDGETEDINCOME = D("2500000.00");
        j.BUDGETEDLABORUNITS = D("9999.75");
        j.BUDGETEDLABORCOST = D("612345.67");
        j.BUDGETEDMATERIALCOST = D("587654.33");
        // The sum of the labour and material budgets above, 612,345.67 and 587,654.33. The first
        // job's expenditure exceeds it by 256,789.01 and so is over budget; the second job, with
        // none, is not.
        j.BUDGETEDEXPENDITURE = D("1200000.00");
        OpenedFile f(FileId::Jobs);
        // A failed ASSERT here leaves only this helper, not the test, which goes on with the job
        // missing and the failure recorded.
        ASSERT_TRUE(f.ok());
        *JOB = j;
        // The comments are a memo held by the open file, not a field of the record, so the job is
        // inserted through the file directly. The memo and the record buffer must both be filled
        // before Insert.
        f->Memo(0) = comments;
        ASSERT_EQ(f->Insert(), Level::Benign);
    }

    // Runs a report to its preview (answering the window it asks first,
    // when it has one) and closes the preview: its pages.
    PageModel preview(ReportFrame &report, const char *first,
                      const std::function<void(PaperBooks &, Window &)> &answer)
    {
        // The started lambda holds this local by reference, so the report must have finished
        // before preview() returns. It also lets the waits below stop early when a report ends
        // without opening the window expected.
        bool ended = false;
        drv->start([&] {
            report.Run();
            ended = true;
        });
        if (*first) {
            EXPECT_TRUE(drv->waitUntil([&] { return drv->isOpen(first) || ended; }));
            // The wait also succeeds when the report has ended, so the window is looked up only
            // once it is known to be open.
            if (drv->isOpen(first)) {
                if (answer)
                    answer(*this, window(first));
                else
                    drv->press(window(first), "?Continue");
            }
        }
        EXPECT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview") || ended; }));
        if (drv->isOpen("Print Preview"))
            drv->press(window("Print Preview"), "?Close");
        // Closing the preview only lets Run() go on; settling gives it the chance to return, and
        // only then can ended be checked.
        drv->settle();
        EXPECT_TRUE(ended);
        // Returned by value, since the caller destroys the report before it measures the pages.
        return report.Pages;
    }
};

// One report: how it is made, the window it asks first ("" none) and what
// is answered there (Continue unless `answer` says otherwise); a report that
// is not a frame of its own prints through `print` instead.
struct PaperRow {
    const char *report;
    const char *window;
    // Left null in rows that have a print function, which the test tries first.
    std::function<std::unique_ptr<ReportFrame>()> make;
    std::function<void(PaperBooks &, Window &)> answer = {};
    std::function<PageModel(PaperBooks &)> print = {};
    // Words its PDF prints, each a word of its own.
    std::vector<const char *> onPaper = {};
};

template <class R, class... A>
std::function<std::unique_ptr<ReportFrame>()> made(A... args)
{
    // The arguments are captured by value because the factory is called long after made() has
    // returned. Each call builds a fresh report.
    return [args...] { return std::make_unique<R>(args...); };
}

const std::vector<PaperRow> &paperRows()
{
    namespace pays = tevopays;
    namespace jobs = tevojobs;
    using Aged = pays::AgedPayablesReport;
    using Lists = pays::VendorListReport;
    using Profit = jobs::JobProfitReport;
    constexpr const char *kTransactionRange = "PurchaseTransactionRange";
    constexpr const char *kStatementRange = "StatementDateAndVendorRange";
    // The jobs' dates, each a word of its own on the job reports; a customer
    // whose jobs have no figures totals 0.00, printed, not left blank.
    static const std::string start = FORMAT(Value(kToday - 200), "@d17b"),
                             completion = FORMAT(Value(kToday - 10), "@d17b");
    // The rows keep bare pointers, not strings, and live as long as the program. That is why start
    // and completion are static: as plain locals they would leave these c_str() pointers dangling
    // once the function returned.
    const std::vector<const char *> listWords = {"SalesPerson", "Type", "Complete", start.c_str(),
                                                 completion.c_str()};
    const std::vector<const char *> profitWords = {"Completion", "Income", start.c_str(), completion.c_str()};
    const std::vector<const char *> overWords = {"Completion", start.c_str(), completion.c_str()};
    std::vector<const char *> customerWords = profitWords;
    customerWords.push_back("0.00");
    static const std::vector<PaperRow> rows = {
        {"SummaryAPAgedReport", kStatementRange, made<Aged>(Aged::Kind::Summary)},
        {"DetailAPAgedReport", kStatementRange, made<Aged>(Aged::Kind::Detail)},
        {"VendorStatements", kStatementRange, made<Aged>(Aged::Kind::Statements)},
        {"PurchaseInvoiceTransactionLog", kTransactionRange,
         [] { return std::make_unique<pays::PurchaseTransactionLog>(pays::kInvoiceLog); }, {}, {},
         {"-987,654.32", "1,234,567.89", "99,999,999.99", "TIMBERMERC", "HARDWARE07"}},
        {"PurchasePaymentTransactionLog", kTransactionRange,
         [] { return std::make_unique<pays::PurchaseTransactionLog>(pays::kPaymentLog); }, {}, {},
         {"-123.00", "7,654,321.09", "TIMBERMERC", "HARDWARE07"}},
        {"PayablesDueDateReport", kTransactionRange, made<pays::DueDateReport>(pays::DueDateReport::Kind::Detail)},
        {"PayablesDueDateSummaryReport", kTransactionRange,
         made<pays::DueDateReport>(pays::DueDateReport::Kind::Summary)},
        {"PayablesPaymentDepositSlip", "PayablesDepositRange", made<pays::PaymentDepositSlip>()},
        {"VendorCodeList", "VendorRange", made<Lists>(Lists::Kind::Codes)},
        {"VendorDetailsReport", "VendorRange", made<Lists>(Lists::Kind::Details)},
        {"APGLPostingDetailReport", "", made<APGLPostingReport>(APGLPostingReport::Kind::Detail)},
        {"APGLPostingSummaryReport", "", made<APGLPostingReport>(APGLPostingReport::Kind::Summary)},
        {"PrintChecks", "Starting Check Number", made<pays::PrintChecksReport>(1),
         [](PaperBooks &b, Window &w) {
             b.drv->type(w, "?STARTCHECKNO", "123456");
             b.drv->press(w, "?Ok");
         }},
        {"PrintChecks (alignment)", "", nullptr, {},
         [](PaperBooks &b) {
             // The caught prints pile up across rows, so they are cleared first; otherwise back()
             // could hand over an earlier report's pages. An empty result becomes a PageModel
             // without pages, which the test reports as having printed nothing.
             b.printed.clear();
             b.drv->start([] { pays::PrintChecks(0); });
             b.drv->settle();
             return b.printed.empty() ? PageModel{} : b.printed.back();
         }},
        {"JobListReport", "JobRange", [] { return std::make_unique<jobs::JobReport>(jobs::kJobListRow); }, {}, {},
         listWords},
        {"CustomerJobReport", "JobRange", [] { return std::make_unique<jobs::JobReport>(jobs::kCustomerJobsRow); },
         {}, {}, listWords},
        {"JobAnalysisListReport", "",
         [] { return std::make_unique<jobs::CodeListReport>(jobs::kAnalysisListRow); }},
        {"JobTypeListReport", "", [] { return std::make_unique<jobs::CodeListReport>(jobs::kTypeListRow); }},
        {"CustomerJobProfit", "JobRange", made<Profit>(Profit::Kind::Customer), {}, {}, customerWords},
        {"SalespersonJobProfit", "JobRange", made<Profit>(Profit::Kind::Salesperson), {}, {}, profitWords},
        {"TypeJobProfit", "JobRange", made<Profit>(Profit::Kind::Type), {}, {}, profitWords},
        {"JobsOverBudget", "JobRange", made<jobs::JobsOverBudgetReport>(), {}, {}, overWords},
        {"JobRecoveryReport", "JobRange", made<jobs::JobRecoveryReportRun>(), {}, {}, {"0.00"}},
        // The income row's actual, budget, variance and percentage.
        {"JobCardReport", "JobCardRange", made<jobs::JobCardReportRun>(), {}, {},
         {"Cards", "1,234,567.89", "2,500,000.00", "-1,265,432.11", "-50.62"}},
        {"BrowsePurchaseInvoices (Print All)", "", nullptr, {},
         [](PaperBooks &b) {
             b.printed.clear();
             b.drv->start([] { pays::BrowsePurchaseInvoices(); });
             Window &list = b.window("BrowsePurchaseInvoices");
             if (!chooseFromPopup(*b.drv, list, 1, 1, "Print All"))
                 return PageModel{};
             EXPECT_TRUE(b.drv->waitUntil([&] { return b.drv->isOpen("Print Preview"); }));
             // Closing the preview alone would leave nothing in printed, so this row really
             // prints: the preview's Print opens the Print window, and OK there sends the pages.
             // The preview is then closed before the list beneath it, so that the procedure can
             // end.
             b.drv->press(b.window("Print Preview"), "?Print");
             b.drv->press(b.window("Print"), "?OK");
             b.drv->press(b.window("Print Preview"), "?Close");
             b.drv->press(list, "?Close");
             b.drv->settle();
             return b.printed.empty() ? PageModel{} : b.printed.back();
         }},
    };
    return rows;
}

TEST_F(PaperBooks, EveryReportReadsRightOnPaper)
{
    // QFontInfo gives the font Qt actually matched, not the one asked for. Liberation Sans has the
    // same character widths as Arial, so text measured in it fits or overflows as it would in
    // Arial.
    const QFontInfo arial(qtReportFont({"Arial", 8, ReportFont::Normal, kReportNoColor}));
    ASSERT_EQ(arial.family(), "Liberation Sans") << "reports measured in a fallback font prove nothing";
    // The books are seeded once for the whole table, so whatever one report changes in them the
    // later rows see. A fault in one report is recorded without stopping the rest.
    for (const PaperRow &row : paperRows()) {
        SCOPED_TRACE(row.report);
        PageModel pages;
        if (row.print) {
            pages = row.print(*this);
        } else {
            const std::unique_ptr<ReportFrame> report = row.make();
            pages = preview(*report, row.window, row.answer);
        }
        if (pages.count() == 0) {
            ADD_FAILURE() << row.report << " printed nothing";
            continue;
        }
        std::string faults;
        for (const std::string &fault : paperFaults(pages, reportMeasurer()))
            faults += "\n  " + fault;
        if (!faults.empty())
            ADD_FAILURE() << row.report << " on paper:" << faults;
        // Rows without words end here, so they are checked by measurement alone and never go
        // through the PDF.
        if (row.onPaper.empty())
            continue;
        // The PDF as pdftotext reads it: the figures and codes each a word
        // of its own, and no word over another on its line (words share a
        // line when they share more than half their height: pdftotext's
        // boxes of a text's wrapped lines overlap a little).
        const std::string pdf = folder + "/paper.pdf";
        std::string error;
        // Unlike the checks above, this ASSERT ends the whole test, leaving the later reports
        // unchecked.
        ASSERT_TRUE(writePdf(pages, pdf, &error)) << error;
        const std::vector<sample::PdfWord> words = sample::pdfWords(pdf);
        ASSERT_FALSE(words.empty()) << "pdftotext could not read " << pdf;
        for (const char *word : row.onPaper)
            EXPECT_TRUE(std::ranges::any_of(words, [&](const sample::PdfWord &w) { return w.text == word; }))
                << word << " is not a word of its own";
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const sample::PdfWord &a = words[i], &b = words[j];
                // The height two words have in common, negative when one lies wholly below the
                // other. Boxes from 100 to 110 and 104 to 114 share 6, more than half of 10, and
                // count as one line; from 108 to 118 they share 2 and do not.
                const double shared = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                // The horizontal comparisons are strict, so words whose boxes merely touch at an
                // edge are not taken as overlapping.
                if (a.page == b.page && shared > std::min(a.y1 - a.y0, b.y1 - b.y0) / 2 && a.x0 < b.x1 && b.x0 < a.x1)
                    ADD_FAILURE() << "\"" << a.text << "\" and \"" << b.text << "\" over each other on page " << a.page;
            }
    }
}

} // namespace
} // namespace tevo::testing
