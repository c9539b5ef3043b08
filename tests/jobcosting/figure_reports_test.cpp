// The grouped job figure reports (the three profitability reports, the jobs
// over budget and the job recovery report) run headless through JobRange
// to the print preview: each page model as one table (group headers,
// detail values at their places, group footers with their sums or rates,
// the final total line), the limits each applies (codes as the keys order
// them, completed jobs, job numbers), and every way out of the six figure
// reports: no records on an empty range and an empty file, the preview,
// a PDF read back, and the private CUPS queue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dictionary/report_page.h"
#include "jobcosting/budget_reports.h"
#include "jobcosting/figure_layouts.h"
#include "jobcosting/job_card_report.h"
#include "jobcosting/profit_reports.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/jobcosting/support/figure_books.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

using ProfitKind = tevojobs::JobProfitReport::Kind;
using Factory = std::function<std::unique_ptr<tevojobs::JobReport>()>;

Factory profitReport(ProfitKind kind)
{
    return [kind] { return std::make_unique<tevojobs::JobProfitReport>(kind); };
}
template <class R>
Factory figureReport()
{
    return [] { return std::make_unique<R>(); };
}

struct FigureReports : FigureBooks {
    Outcome runReport(const Factory &make, const char *window = "JobRange", bool print = false)
    {
        std::unique_ptr<tevojobs::JobReport> report = make();
        return run(*report, window, print);
    }
};

std::string d(Date day) { return FigureBooks::date(day); }
std::string s(int n) { return d(FigureBooks::startOf(n)); }
std::string c(int n) { return d(FigureBooks::completionOf(n)); }

struct PageCase {
    const char *name;
    Factory make;
    const char *title;
    int lastFeq;                       // rows of controls 1..lastFeq
    std::vector<std::string> rows;     // every page, in order
    std::vector<const char *> shown;   // static texts on the first page
    int firstAmount;                   // the detail's first amount, its box at x firstAmountAt
    int firstAmountAt;
};

// The whole books, every limit blank, completed jobs included.
std::vector<PageCase> pageCases()
{
    return {
        {"CustomerJobProfit", profitReport(ProfitKind::Customer), "Job Profitability by Customer", 18,
         {"Customer: | Acme Builders |",
          "J001 | Job J001 | " + s(1) + " | 1,000.00 | 600.00 | 400.00 | INS |",
          "J002 | Job J002 | " + s(2) + " | " + c(2) + " | 500.00 | 700.00 | -200.00 | REP | Y |",
          // a customer spelt in small letters is the same customer
          "J005 | Job J005 | " + s(5) + " | 200.00 | 100.00 | 100.00 | INS |",
          "Acme Builders | 1,700.00 | 1,400.00 | 300.00 |", "Customer: | Beta Homes |",
          // a job with neither income nor expenditure prints blank amounts
          "J003 | Job J003 | " + s(3) + " | INS |", "J004 | Job J004 | " + s(4) + " | 300.00 | 300.00 | XYZ |",
          // a total that comes to nothing prints 0.00
          "Beta Homes | 300.00 | 300.00 | 0.00 |", "2,000.00 | 1,700.00 | 300.00 |"},
         {"Job#", "Description", "Start", "Completion", "Income", "Expenditure", "Profit", "Type", "Comp.",
          "Total for", "Total Jobs"},
         tevojobs::profit::Income, 500 + 3430},
        {"SalespersonJobProfit", profitReport(ProfitKind::Salesperson), "Job Profitability by Salesperson", 18,
         {"Salesperson: | Sam Smith |", "J001 | Job J001 | " + s(1) + " | 1,000.00 | 600.00 | 400.00 | ACME |",
          "J005 | Job J005 | " + s(5) + " | 200.00 | 100.00 | 100.00 | acme |",
          "J003 | Job J003 | " + s(3) + " | BETA |", "Sam Smith | 1,200.00 | 700.00 | 500.00 |",
          "Salesperson: | Pat Jones |",
          "J002 | Job J002 | " + s(2) + " | " + c(2) + " | 500.00 | 700.00 | -200.00 | ACME | Y |",
          "J004 | Job J004 | " + s(4) + " | 300.00 | 300.00 | BETA |", "Pat Jones | 800.00 | 1,000.00 | -200.00 |",
          "2,000.00 | 1,700.00 | 300.00 |"},
         {"Customer", "Comp.", "Total for", "Total Jobs"},
         tevojobs::profit::Income, 500 + 3430},
        {"TypeJobProfit", profitReport(ProfitKind::Type), "Job Profitability by JobType", 18,
         {"Job Type: | Installation |", "J001 | Job J001 | " + s(1) + " | 1,000.00 | 600.00 | 400.00 | ACME |",
          "J005 | Job J005 | " + s(5) + " | 200.00 | 100.00 | 100.00 | acme |",
          "J003 | Job J003 | " + s(3) + " | BETA |", "Installation | 1,200.00 | 700.00 | 500.00 |",
          "Job Type: | Repairs |",
          "J002 | Job J002 | " + s(2) + " | " + c(2) + " | 500.00 | 700.00 | -200.00 | ACME | Y |",
          "Repairs | 500.00 | 700.00 | -200.00 |",
          // a type not on file: a blank code and name
          "Job Type: |", "J004 | Job J004 | " + s(4) + " | 300.00 | 300.00 | BETA |", "300.00 | 300.00 | 0.00 |",
          "2,000.00 | 1,700.00 | 300.00 |"},
         {"Customer", "Total for", "Total Jobs"},
         tevojobs::profit::Income, 500 + 3430},
        {"JobsOverBudget", figureReport<tevojobs::JobsOverBudgetReport>(), "Jobs Over Budget by Customer", 18,
         {"Customer: | Acme Builders |", "J001 | Job J001 | " + s(1) + " | 500.00 | 600.00 | 100.00 | INS |",
          "J002 | Job J002 | " + s(2) + " | " + c(2) + " | 650.00 | 700.00 | 50.00 | REP | Y |",
          "J005 | Job J005 | " + s(5) + " | 50.00 | 100.00 | 50.00 | INS |",
          "Acme Builders | 1,200.00 | 1,400.00 | 200.00 |", "Customer: | Beta Homes |",
          // J003 is exactly on budget (0 = 0) and is not listed
          "J004 | Job J004 | " + s(4) + " | 200.00 | 300.00 | 100.00 | XYZ |", "Beta Homes | 200.00 | 300.00 | 100.00 |",
          "1,400.00 | 1,700.00 | 300.00 |"},
         {"Budget", "Expenditure", "Variance", "Type", "Comp.", "Total for", "Total Jobs"},
         tevojobs::overbudget::Budget, 500 + 3430},
        {"JobRecoveryReport", figureReport<tevojobs::JobRecoveryReportRun>(), "Job Recovery Report", 20,
         {"Customer: | Acme Builders |", "J001 | Job J001 | 1,000.00 | 600.00 | 1.6667 | 2.4000 |",
          "J002 | Job J002 | 500.00 | 700.00 | 0.7143 | 1.3846 | Y |",
          "J005 | Job J005 | 200.00 | 100.00 | 2.0000 | 3.0000 |",
          "Acme Builders | 1,700.00 | 1,400.00 | 1.2143 | 1.8750 |", "Customer: | Beta Homes |",
          // no expenditure: no rate, printed blank
          "J003 | Job J003 |",
          // income equal to expenditure: 1.0000
          "J004 | Job J004 | 300.00 | 300.00 | 1.0000 | 2.0000 |", "Beta Homes | 300.00 | 300.00 | 1.0000 | 2.0000 |",
          "2,000.00 | 1,700.00 | 1.1765 | 1.8929 |"},
         {"Income", "Expenditure", "Actual Recovery", "Expected Recovery", "Comp.", "Total for", "Total Jobs"},
         tevojobs::recovery::Income, 500 + 2420},
    };
}

TEST_F(FigureReports, EachPageModelHoldsItsGroupsDetailsAndTotals)
{
    for (const PageCase &pc : pageCases()) {
        SCOPED_TRACE(pc.name);
        const Outcome out = runReport(pc.make);
        ASSERT_TRUE(out.previewed);
        ASSERT_EQ(out.pages.count(), 1);
        const Page &page = out.pages.pages[0];
        EXPECT_EQ(rows(out.pages, 1, pc.lastFeq), pc.rows);
        for (const char *text : {pc.title, "Harbour Books Ltd", "Page:"})
            EXPECT_TRUE(onPage(page, text)) << text;
        for (const char *text : pc.shown)
            EXPECT_TRUE(onPage(page, text)) << text;
        // The company, title and print time at the common page's places.
        const PageText *title = page.findText(pc.title);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->box.y, 500 + 479);
        // The first detail line at its places in the body (at 500, kBodyTop),
        // under the group header (500 high).
        const PageText *job = page.findText("J001"), *amount = nullptr;
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->box.x, 500 + 10);
        EXPECT_EQ(job->box.y, kBodyTop + 500 + 10);
        for (const PageText *t : page.texts())
            if (t->feq == pc.firstAmount && !amount)
                amount = t;
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->box.x, pc.firstAmountAt);
        EXPECT_EQ(amount->box.y, job->box.y);
    }
}

// A table of limits over CustomerJobProfit and JobsOverBudget: the job
// numbers of the detail lines printed.
struct LimitCase {
    const char *name;
    std::function<void()> set;
    std::vector<std::string> profitJobs, overBudgetJobs;
};

std::vector<std::string> jobsOf(const PageModel &pages)
{
    std::vector<std::string> out;
    for (const Page &p : pages.pages)
        for (const std::string &line : printedLines(p, tevojobs::profit::JobNumber, tevojobs::profit::JobNumber))
            out.push_back(line.substr(line.find(':') + 2, 4));
    return out;
}

TEST_F(FigureReports, EveryReportAppliesItsCopyOfTheLimitsAsTheKeysOrderCodes)
{
    namespace j = tevojobs;
    const LimitCase cases[] = {
        {"completed jobs left out", [] { j::IncludeCompletedJobs = 0; }, {"J001", "J005", "J003", "J004"},
         {"J001", "J005", "J004"}},
        {"customer limits in another letter case", [] {
             j::FromCustomerCode = "acme";
             j::ToCustomerCode = "Acme";
         },
         {"J001", "J002", "J005"}, {"J001", "J002", "J005"}},
        {"job-number limits", [] {
             j::FromJob = "j002";
             j::ToJob = "J004";
         }, {"J002", "J003", "J004"}, {"J002", "J004"}},
        {"salesperson limits", [] {
             j::FromSalesperson = "sp2";
             j::ToSalesperson = "SP2";
         }, {"J002", "J004"},
         {"J002", "J004"}},
        {"type limits", [] {
             j::FromType = "rep";
             j::ToType = "XYZ";
         }, {"J002", "J004"}, {"J002", "J004"}},
        {"a From above its To", [] {
             j::FromCustomerCode = "BETA";
             j::ToCustomerCode = "ACME";
         }, {}, {}},
    };
    for (const LimitCase &lc : cases) {
        SCOPED_TRACE(lc.name);
        clearLimits();
        lc.set();
        for (int which = 0; which < 2; ++which) {
            const bool empty = (which == 0 ? lc.profitJobs : lc.overBudgetJobs).empty();
            if (empty)
                script->expectMessage("There are no records available to process.", button::Ok, "No Records");
            const Outcome out = which == 0 ? runReport(profitReport(ProfitKind::Customer))
                                           : runReport(figureReport<j::JobsOverBudgetReport>());
            EXPECT_EQ(out.previewed, !empty);
            EXPECT_EQ(jobsOf(out.pages), which == 0 ? lc.profitJobs : lc.overBudgetJobs) << which;
        }
    }
}

// A run prints by the limits (and the job card by the options) its window
// answered Continue with, though another thread changes them halfway: the
// run is caught between two records on the manual clock, a record a tick.
TEST_F(FigureReports, ARunKeepsTheLimitsItsWindowContinuedWith)
{
    namespace j = tevojobs;
    ReportManager::OneRecordPerTickByDefault = true;
    struct Reset {
        ~Reset() { ReportManager::OneRecordPerTickByDefault = false; }
    } reset;
    auto halfway = [&](j::JobReport &report, const char *window, const std::function<void()> &change) {
        Outcome out;
        begin(report, out, window);
        drv->press(drv->window(window), "?Continue");
        EXPECT_TRUE(drv->waitUntil([&] { return report.RecordsAccepted >= 1 || out.ended; }));
        EXPECT_FALSE(out.ended);
        change();
        EXPECT_TRUE(drv->waitUntil([&] { return out.ended || drv->isOpen("Print Preview"); }));
        EXPECT_TRUE(drv->isOpen("Print Preview"));
        drv->press(drv->window("Print Preview"), "?Close");
        drv->settle();
    };

    j::JobProfitReport profits(ProfitKind::Customer);
    halfway(profits, "JobRange", [] {
        j::FromCustomerCode = "BETA";
        j::IncludeCompletedJobs = 0;
    });
    EXPECT_EQ(jobsOf(profits.Pages), (std::vector<std::string>{"J001", "J002", "J005", "J003", "J004"}));

    clearLimits();
    j::FromJob = "J001";
    j::ToJob = "J002";
    j::PrintJobTransactions = 1;
    j::JobCardReportRun cards;
    halfway(cards, "JobCardRange", [] {
        j::PrintJobTransactions = 0;
        j::PrintJobComments = 1;
    });
    EXPECT_EQ(rows(cards.Pages, j::card::TranInvoice, j::card::TranInvoice),
              (std::vector<std::string>{"5001 |", "6001 |", "6002 |", "6003 |", "6004 |"}));
    EXPECT_EQ(rows(cards.Pages, j::card::CommentsText, j::card::CommentsText), std::vector<std::string>{});
    clearLimits();
}

// --- the six figure reports by every way out

struct Route {
    const char *procedure;
    Factory make;
    const char *window;
    std::vector<const char *> shown;
};

std::vector<Route> routes()
{
    return {
        {"CustomerJobProfit", profitReport(ProfitKind::Customer), "JobRange",
         {"Job Profitability by Customer", "Acme Builders", "1,700.00", "Total Jobs"}},
        {"SalespersonJobProfit", profitReport(ProfitKind::Salesperson), "JobRange",
         {"Job Profitability by Salesperson", "Sam Smith", "-200.00"}},
        {"TypeJobProfit", profitReport(ProfitKind::Type), "JobRange", {"Job Profitability by JobType", "Installation"}},
        {"JobsOverBudget", figureReport<tevojobs::JobsOverBudgetReport>(), "JobRange",
         {"Jobs Over Budget by Customer", "Beta Homes", "1,400.00"}},
        {"JobRecoveryReport", figureReport<tevojobs::JobRecoveryReportRun>(), "JobRange",
         {"Job Recovery Report", "Expected Recovery", "1.8929"}},
        {"JobCardReport", figureReport<tevojobs::JobCardReportRun>(), "JobCardRange",
         {"Job Cards", "Last Transaction", "Labor Units", "Job J001"}},
    };
}

TEST_F(FigureReports, EachReportSaysNoRecordsForAnEmptyRange)
{
    // Jobs on file (the window clears a job limit whose job is gone), the
    // From above the To.
    tevojobs::FromJob = "J004";
    tevojobs::ToJob = "J002";
    for (const Route &r : routes()) {
        SCOPED_TRACE(r.procedure);
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        const Outcome out = runReport(r.make, r.window);
        EXPECT_FALSE(out.previewed);
        EXPECT_EQ(out.result, 2);
        EXPECT_EQ(out.pages.count(), 0);
    }
    EXPECT_EQ(script->shown().size(), routes().size());
}

TEST_F(FigureReports, EachReportPreviewsAndReadsBackFromItsPdf)
{
    sample::ensureGuiApp();
    tevojobs::PrintJobTransactions = 1;
    const std::string pdf = folder + "/figures.pdf";
    for (const Route &r : routes()) {
        SCOPED_TRACE(r.procedure);
        const Outcome out = runReport(r.make, r.window);
        ASSERT_TRUE(out.previewed);
        EXPECT_EQ(out.result, 1);
        EXPECT_NE(programIni.TryFetch(r.procedure, "XPos"), "");
        std::string error;
        ASSERT_TRUE(writePdf(out.pages, pdf, &error)) << error;
        const std::string text = sample::pdfText(pdf);
        ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
        EXPECT_EQ(sample::pdfPages(text), out.pages.count());
        for (const char *shown : r.shown)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
}

struct EmptyJobFile : FigureReports {
    void seed() override
    {
        CEN->USERNAME = "Harbour Books Ltd";
        store(FileId::Central, *CEN);
    }
};

TEST_F(EmptyJobFile, EachReportSaysNoRecordsAndShowsNoPreview)
{
    for (const Route &r : routes()) {
        SCOPED_TRACE(r.procedure);
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        const Outcome out = runReport(r.make, r.window);
        EXPECT_FALSE(out.previewed);
        EXPECT_EQ(out.pages.count(), 0);
    }
    EXPECT_TRUE(stored<JobsRecord>(FileId::Jobs).empty());
}

// Printed from the preview on the private CUPS queue.
struct FigureReportsOnPaper : sample::PrintingOnPrivateCups<FigureReports> {};

TEST_F(FigureReportsOnPaper, EachReportPrintsFromItsPreview)
{
    for (const Route &r : routes()) {
        SCOPED_TRACE(r.procedure);
        std::unique_ptr<tevojobs::JobReport> report = r.make();
        Outcome out;
        begin(*report, out, r.window);
        drv->press(window(r.window), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview"); }));
        drv->press(window("Print Preview"), "?PrintPage");
        drv->press(window("Print Preview"), "?Close");
        drv->settle();
        EXPECT_TRUE(out.ended);
        const std::string text = cups_->nextPdf();
        ASSERT_FALSE(text.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
        for (const char *shown : r.shown)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
}

} // namespace
} // namespace tevo::testing
