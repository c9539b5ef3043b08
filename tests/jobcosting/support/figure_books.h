// The books the job figure reports (profitability, card, over budget,
// recovery) are tested on, over the job windows' fixture: Central's
// letterhead and a one-pixel LOGO.GIF in the data folder (the working
// directory while a test runs), three customers (one a vendor), two sales
// persons, two job types, five jobs spread over them (open and completed,
// a loss, a job without figures, one whose type names no type, one whose
// customer is spelt in small letters) and ledger lines of both sides and
// the three kinds for two jobs, one spelt in small letters; over the job
// reports' fixture (its data folder, logo and helpers, not its books). A
// report runs headless through its range window to the print preview.
#pragma once

#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "jobcosting/job_report.h"
#include "jobcosting/job_limits.h"
#include "runtime/dialogs/script.h"
#include "tests/jobcosting/support/job_report_data.h"
#include "tests/payables/support/printed_lines.h"

namespace tevo::testing {

struct FigureJob {
    const char *number, *customer, *salesperson, *type;
    const char *income, *expenditure;
    const char *budgetIncome, *budgetLabor, *budgetMaterial, *budgetExpenditure;
    std::uint8_t complete;
    const char *comments;
};

struct FigureLine {
    const char *job;
    int age;                 // kToday - NTN:TRANSACTIONDATE
    std::int32_t invoice;
    const char *kind;        // NTN:JOBTRANSACTIONTYPE
    const char *type;        // NTN:TRANSACTIONTYPE
    const char *analysis;
    const char *amount;
    const char *drcr;
    const char *vendor;
};

struct FigureBooks : JobReportData {
    static constexpr Date kToday = 82000;   // 1 July 2025

    static const std::vector<FigureJob> &standardJobs()
    {
        static const std::vector<FigureJob> jobs = {
            {"J001", "ACME", "SP1", "INS", "1000.00", "600.00", "1200.00", "300.00", "200.00", "500.00", 0,
             "Roof and gutters.\nCall before ten."},
            {"J002", "ACME", "SP2", "REP", "500.00", "700.00", "900.00", "400.00", "250.00", "650.00", 1, "   "},
            {"J003", "BETA", "SP1", "INS", "0", "0", "0", "0", "0", "0", 0, ""},
            {"J004", "BETA", "SP2", "XYZ", "300.00", "300.00", "400.00", "100.00", "100.00", "200.00", 0, ""},
            {"J005", "acme", "SP1", "INS", "200.00", "100.00", "150.00", "30.00", "20.00", "50.00", 0, ""},
        };
        return jobs;
    }
    static const std::vector<FigureLine> &standardLines()
    {
        static const std::vector<FigureLine> lines = {
            {"J001", 20, 5001, "I", "SIN", "INC", "1000.00", "C", "ACME"},
            {"J001", 15, 6001, "L", "PIN", "LAB", "400.00", "D", "VEND01"},
            {"j001", 12, 6002, "M", "PIN", "MAT", "250.00", "D", "VEND01"},
            {"J001", 10, 6003, "M", "PCR", "MAT", "50.00", "C", "VEND01"},
            {"J002", 5, 6004, "L", "PIN", "LAB", "700.00", "D", "VEND01"},
        };
        return lines;
    }

    void SetUp() override
    {
        JobReportData::SetUp();
        setToday(kToday);
        clearLimits();
        seed();
    }
    void TearDown() override
    {
        JobReportData::TearDown();
        setToday(0);
    }

    // The books every test starts from; an empty file's test stores none.
    virtual void seed()
    {
        CEN->USERNAME = "Harbour Books Ltd";
        store(FileId::Central, *CEN);
        store(FileId::SYSDATA, *SDT);
        customer("ACME", "Acme Builders", "C", 1);
        customer("BETA", "Beta Homes", "C", 2);
        customer("VEND01", "Timber Supplies", "V", 3);
        salesperson("SP1", "Sam Smith");
        salesperson("SP2", "Pat Jones");
        jobType("INS", "Installation");
        jobType("REP", "Repairs");
        std::int32_t id = 1;
        for (const FigureJob &j : standardJobs())
            storeJob(j, id++);
        for (const FigureLine &l : standardLines())
            storeLine(l, id++);
    }

    // Every limit blank, completed jobs included, no card option.
    static void clearLimits()
    {
        clearJobLimits();
        tevojobs::IncludeCompletedJobs = 1;
    }

    static Decimal D(const char *text) { return *Decimal::parse(text); }
    static std::string description(const char *number) { return std::string("Job ") + number; }
    // The start and completion dates of job n (1-based).
    static Date startOf(int n) { return kToday - 100 + n; }
    static Date completionOf(int n) { return kToday - 50 + n; }

    void storeJob(const FigureJob &j, std::int32_t sysId)
    {
        JobsRecord job;
        job.SYSID = sysId;
        job.JOBNUMBER = j.number;
        job.DESCRIPTION = description(j.number);
        job.CUSTOMER = j.customer;
        job.SALESPERSON = j.salesperson;
        job.JOBTYPE = j.type;
        const int n = std::stoi(std::string(j.number).substr(1));
        job.STARTDATE = startOf(n);
        job.COMPLETIONDATE = j.complete ? completionOf(n) : 0;
        job.COMPLETE = j.complete;
        job.INCOME = D(j.income);
        job.EXPENDITURE = D(j.expenditure);
        job.LABOR = D(j.expenditure);
        job.BUDGETEDINCOME = D(j.budgetIncome);
        job.BUDGETEDLABORCOST = D(j.budgetLabor);
        job.BUDGETEDMATERIALCOST = D(j.budgetMaterial);
        job.BUDGETEDEXPENDITURE = D(j.budgetExpenditure);
        job.LASTINVOICE = kToday - 20;
        OpenedFile f(FileId::Jobs);
        ASSERT_TRUE(f.ok());
        *JOB = job;
        f->Memo(0) = j.comments;
        ASSERT_EQ(f->Insert(), Level::Benign);
    }

    void storeLine(const FigureLine &l, std::int32_t sysId)
    {
        NOMTRANRecord n;
        n.SYSID = sysId;
        n.JOBNUMBER = l.job;
        n.TRANSACTIONDATE = kToday - l.age;
        n.INVOICENUMBER = l.invoice;
        n.JOBTRANSACTIONTYPE = l.kind;
        n.TRANSACTIONTYPE = l.type;
        n.JOBANALYSIS = l.analysis;
        n.AMOUNT = D(l.amount);
        n.DRCR = l.drcr;
        n.CUSTOMERVENDOR = l.vendor;
        n.DESCRIPTION = std::string("Line ") + std::to_string(l.invoice);
        store(FileId::NOMTRAN, n);
    }

    // --- running a report to its preview
    struct Outcome {
        PageModel pages;
        int result = -1;
        bool ended = false;
        bool previewed = false;
    };

    // Starts the report on a thread of its own; its range window opens.
    void begin(tevojobs::JobReport &report, Outcome &out, const char *rangeWindow)
    {
        drv->start([&] {
            out.result = report.Run();
            out.ended = true;
        });
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(rangeWindow) || out.ended; }));
        ASSERT_TRUE(drv->isOpen(rangeWindow)) << rangeWindow;
    }

    // Continue in the range window (the limits as they stand), then the
    // preview closed (or printed from first when `print`): what the run
    // printed.
    Outcome run(tevojobs::JobReport &report, const char *rangeWindow = "JobRange", bool print = false)
    {
        Outcome out;
        begin(report, out, rangeWindow);
        drv->press(window(rangeWindow), "?Continue");
        EXPECT_TRUE(drv->waitUntil([&] { return out.ended || drv->isOpen("Print Preview"); }));
        out.previewed = drv->isOpen("Print Preview");
        if (out.previewed) {
            EXPECT_FALSE(drv->isOpen("Report Progress..."));
            if (print)
                drv->press(window("Print Preview"), "?Print");
            drv->press(window("Print Preview"), "?Close");
        }
        drv->settle();
        EXPECT_TRUE(out.ended);
        out.pages = report.Pages;
        return out;
    }

    static std::string date(Date d) { return FORMAT(Value(d), "@d17b"); }

    // The texts of controls `from` to `to` of every page, a line per
    // height, without the heights.
    static std::vector<std::string> rows(const PageModel &pages, int from, int to)
    {
        std::vector<std::string> out;
        for (const Page &p : pages.pages)
            for (const std::string &line : printedLines(p, from, to))
                out.push_back(line.substr(line.find(':') + 2));
        return out;
    }
    static bool onPage(const Page &page, std::string_view text) { return countText(page, text) > 0; }
};

} // namespace tevo::testing
