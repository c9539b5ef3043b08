// The four job lists on the job data set: each page model (title, captions,
// detail lines at their places, the customers' blocks and the kinds'
// groups), the limits applied by the record check and the key range
// (job-number limits in the list by customer too, codes in other letters,
// completed jobs), "No Records" with no preview on an empty range and an
// empty file, a run on one thread printing by its own limits while another
// thread's JobRange changes them, and each list shown in the preview,
// written as a PDF and printed from the preview on the private CUPS queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dictionary/report_page.h"
#include "jobcosting/job_list_reports.h"
#include "jobcosting/job_report_layouts.h"
#include "runtime/dialogs/standard.h"
#include "runtime/pictures/picture.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/jobcosting/support/job_report_data.h"
#include "tests/payables/support/printed_lines.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/runtime/support/report_pdftext.h"

namespace tevo::testing {
namespace {

namespace jl = tevojobs::joblist;
constexpr const char *kJobRange = "JobRange";
constexpr const char *kPreview = "Print Preview";

struct JobListReports : JobReportData {
    struct Outcome {
        PageModel pages;
        int result = -1;
        bool previewed = false;
        bool ended = false;
    };

    void SetUp() override
    {
        JobReportData::SetUp();
        standardSet();
    }

    // Starts `report` on a thread of its own, as the menu does.
    void begin(ReportFrame &report, Outcome &out)
    {
        drv->start([&report, &out] {
            out.result = report.Run();
            out.ended = true;
        });
    }
    // Waits for the preview (or the end), closes it; the outcome.
    void finish(ReportFrame &report, Outcome &out)
    {
        EXPECT_TRUE(drv->waitUntil([&] { return out.ended || drv->isOpen(kPreview); }));
        out.previewed = drv->isOpen(kPreview);
        if (out.previewed)
            drv->press(window(kPreview), "?Close");
        drv->settle();
        EXPECT_TRUE(out.ended);
        out.pages = report.Pages;
    }
    // A job report through JobRange, continued as the window shows the
    // limits.
    Outcome runJobs(const tevojobs::JobReportRow &row)
    {
        tevojobs::JobReport report(row);
        Outcome out;
        begin(report, out);
        EXPECT_TRUE(drv->isOpen(kJobRange));
        if (drv->isOpen(kJobRange))
            drv->press(window(kJobRange), "?Continue");
        finish(report, out);
        return out;
    }
    Outcome runCodes(const tevojobs::CodeListRow &row)
    {
        tevojobs::CodeListReport report(row);
        Outcome out;
        begin(report, out);
        finish(report, out);
        return out;
    }
};

std::string listedAt(int y, const std::string &line) { return std::to_string(y) + ": " + line; }

std::string printedDate(std::int32_t day) { return std::string(CLIP(LEFT(FORMAT(Value(day), "@d17b")))); }

TEST_F(JobListReports, TheJobListPrintsOpenJobsInNumberOrderAtTheirPlaces)
{
    const Outcome out = runJobs(tevojobs::kJobListRow);
    EXPECT_EQ(out.result, 1);
    ASSERT_TRUE(out.previewed);
    ASSERT_EQ(out.pages.count(), 1);
    const Page &p = out.pages.pages[0];
    ASSERT_NE(p.findText("Job List"), nullptr);
    ASSERT_NE(p.findText("Harbour Books Ltd"), nullptr);
    struct Caption {
        const char *text;
        int x;
    };
    for (const Caption c : {Caption{"Job#", 52}, {"Description", 580}, {"Start", 2380}, {"Completion", 2990},
                            {"Customer", 3620}, {"SalesPerson", 5450}, {"Type", 6160}, {"Complete", 6480}}) {
        const PageText *t = p.findText(c.text);
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->box.x, 500 + c.x) << c.text;
        EXPECT_EQ(t->box.y, kPageHeaderTop + kHeaderRule + 43) << c.text;
    }
    std::vector<int> rules;
    for (const PageItem &item : p.items)
        if (const auto *l = std::get_if<PageLine>(&item); l && l->y1 < kBodyTop)
            rules.push_back(l->y1);
    EXPECT_EQ(rules, (std::vector<int>{kPageHeaderTop + kHeaderRule, kPageHeaderTop + kHeaderCaptionRule})) << "the captions between two rules";

    const std::string start = printedDate(kStart);
    const std::string finish = printedDate(kStart + 30);
    const int y = kBodyTop + 10;
    EXPECT_EQ(printedLines(p, jl::JobNumber, jl::Complete),
              (std::vector<std::string>{
                  listedAt(y, "J001 | Kitchen refit | " + start + " | " + finish + " | Acme Builders | SP1 | BLD |"),
                  listedAt(y + 177, "J003 | Roof repair | " + printedDate(kStart + 2) +
                                  " | Cobalt Estates | SP1 | BLD |"),
                  listedAt(y + 354, "j004 | Bathroom suite | " + printedDate(kStart + 3) +
                                  " | Acme Builders | SP2 | PLM |"),
                  listedAt(y + 531, "J005 | Garden wall | " + printedDate(kStart + 4) +
                                  " | Delta Garden Centre | SP1 | XXX |"),
                  listedAt(y + 708, "J006 | Shop front | " + printedDate(kStart + 5) + " | SP2 | ELE |"),
              }))
        << "a customer not on file prints a blank name";
}

TEST_F(JobListReports, EachListAppliesEveryLimitItAsksAsTheKeysCompareCodes)
{
    struct Case {
        const char *name;
        const tevojobs::JobReportRow &row;
        std::function<void()> limits;
        std::vector<std::string> numbers;
    };
    using namespace tevojobs;
    const Case cases[] = {
        {"completed jobs included, marked", kJobListRow, [] { IncludeCompletedJobs = 1; },
         {"J001", "J002", "J003", "j004", "J005", "J006"}},
        {"job numbers in other letters than the jobs", kJobListRow,
         [] {
             FromJob = "j003";
             ToJob = "J005";
         },
         {"J003", "j004", "J005"}},
        {"the job-number limits in the list by customer too", kCustomerJobsRow,
         [] {
             FromJob = "J003";
             ToJob = "j004";
         },
         {"j004", "J003"}},
        {"the list by customer in customer order, a code in other letters", kCustomerJobsRow,
         [] {
             tevojobs::FromCustomerCode = "ACME";
             tevojobs::ToCustomerCode = "Cobalt";
             IncludeCompletedJobs = 1;
         },
         {"J001", "j004", "J002", "J003"}},
        {"salesperson and type", kCustomerJobsRow,
         [] {
             FromSalesperson = ToSalesperson = "SP2";
             FromType = "ELE";
             ToType = "PLM";
         },
         {"j004", "J006"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearJobLimits();
        c.limits();
        const Outcome out = runJobs(c.row);
        EXPECT_EQ(printedJobNumbers(out.pages), c.numbers);
    }
    clearJobLimits();
    IncludeCompletedJobs = 1;
    const Outcome all = runJobs(kJobListRow);
    ASSERT_EQ(all.pages.count(), 1);
    const auto complete = printedLines(all.pages.pages[0], jl::Complete, jl::Complete);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0], listedAt(kBodyTop + 10 + 177, "Y |")) << "J002 alone is completed";
}

TEST_F(JobListReports, TheListByCustomerStandsEachCustomersJobsInABlock)
{
    const Outcome out = runJobs(tevojobs::kCustomerJobsRow);
    ASSERT_EQ(out.pages.count(), 1);
    const Page &p = out.pages.pages[0];
    ASSERT_NE(p.findText("Job List by Customer"), nullptr);
    std::vector<std::string> lines;
    for (const std::string &line : printedLines(p, jl::JobNumber, jl::JobNumber))
        lines.push_back(line);
    // ACME's two jobs, then a block of 500 after each customer.
    const int y = kBodyTop + 10;
    EXPECT_EQ(lines, (std::vector<std::string>{listedAt(y, "J001 |"), listedAt(y + 177, "j004 |"), listedAt(y + 354 + 500, "J003 |"),
                                               listedAt(y + 531 + 1000, "J005 |"), listedAt(y + 708 + 1500, "J006 |")}));
}

TEST_F(JobListReports, TheCodeListsPrintEveryRecordWhateverTheLimits)
{
    tevojobs::FromCustomerCode = "ZZZ";
    tevojobs::FromType = "ZZZ";
    const Outcome analysis = runCodes(tevojobs::kAnalysisListRow);
    ASSERT_EQ(analysis.pages.count(), 1);
    const Page &a = analysis.pages.pages[0];
    ASSERT_NE(a.findText("Job Analysis List"), nullptr);
    for (const char *caption : {"Income, Labor or Materials", "Code", "Description"})
        EXPECT_NE(a.findText(caption), nullptr) << caption;
    const int y = kBodyTop + 10;
    EXPECT_EQ(printedLines(a, jl::AnalysisKind, jl::AnalysisDescription),
              (std::vector<std::string>{listedAt(y, "I | SAL | Sales income |"),
                                        listedAt(y + 177 + 313, "L | DES | Design labour |"),
                                        listedAt(y + 354 + 313, "L | FIT | Fitting labour |"),
                                        listedAt(y + 531 + 626, "M | TIM | Timber |")}));

    const Outcome types = runCodes(tevojobs::kTypeListRow);
    ASSERT_EQ(types.pages.count(), 1);
    const Page &t = types.pages.pages[0];
    ASSERT_NE(t.findText("Job Type List"), nullptr);
    EXPECT_EQ(printedLines(t, jl::TypeCode, jl::TypeDescription),
              (std::vector<std::string>{listedAt(y, "BLD | Building |"), listedAt(y + 177, "ELE | Electrical |"),
                                        listedAt(y + 354, "PLM | Plumbing |")}));
}

TEST_F(JobListReports, AnEmptyRangeSaysNoRecordsWithoutAPreview)
{
    tevojobs::FromCustomerCode = "DELTA";
    tevojobs::ToCustomerCode = "ACME";
    std::size_t told = 0;
    for (const tevojobs::JobReportRow *row : {&tevojobs::kJobListRow, &tevojobs::kCustomerJobsRow}) {
        SCOPED_TRACE(row->procedure);
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        const Outcome out = runJobs(*row);
        EXPECT_EQ(out.result, 2);
        EXPECT_FALSE(out.previewed);
        EXPECT_TRUE(out.pages.pages.empty());
        EXPECT_EQ(script->shown().size(), ++told);
    }
}

struct EmptyJobFiles : JobReportData {};

TEST_F(EmptyJobFiles, EachListOfAnEmptyFileSaysNoRecordsWithoutAPreview)
{
    using Run = std::function<std::unique_ptr<ReportFrame>()>;
    const Run runs[] = {
        [] { return std::make_unique<tevojobs::JobReport>(tevojobs::kJobListRow); },
        [] { return std::make_unique<tevojobs::JobReport>(tevojobs::kCustomerJobsRow); },
        [] { return std::make_unique<tevojobs::CodeListReport>(tevojobs::kAnalysisListRow); },
        [] { return std::make_unique<tevojobs::CodeListReport>(tevojobs::kTypeListRow); },
    };
    std::size_t told = 0;
    for (const Run &make : runs) {
        const std::unique_ptr<ReportFrame> report = make();
        SCOPED_TRACE(report->Procedure);
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        int result = -1;
        bool ended = false;
        drv->start([&] {
            result = report->Run();
            ended = true;
        });
        if (drv->isOpen(kJobRange))
            drv->press(window(kJobRange), "?Continue");
        EXPECT_TRUE(drv->waitUntil([&] { return ended || drv->isOpen(kPreview); }));
        EXPECT_FALSE(drv->isOpen(kPreview));
        drv->settle();
        EXPECT_EQ(result, 2);
        EXPECT_EQ(script->shown().size(), ++told);
        EXPECT_TRUE(stored<JobsRecord>(FileId::Jobs).empty()) << "nothing written";
    }
}

// Two lists at once: the first reads one job a tick; meanwhile another
// thread's JobRange clears the customer limits and continues. Each prints
// by the limits it took.
TEST_F(JobListReports, ARunPrintsByItsOwnLimitsWhileAnotherThreadsJobRangeChangesThem)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tevojobs::FromCustomerCode = "ACME";
        tevojobs::ToCustomerCode = "ACME";
        tevojobs::JobReport first(tevojobs::kJobListRow);
        first.OneRecordPerTick = true;
        Outcome one;
        begin(first, one);
        drv->press(window(kJobRange), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return first.process().RecordsProcessed >= 1; }));

        tevojobs::JobReport second(tevojobs::kCustomerJobsRow);
        Outcome two;
        begin(second, two);
        Window &w = window(kJobRange);
        EXPECT_EQ(trimmed(drv->shows(w, "?FromCustomerName")), "Acme Builders") << "the limits of the run before";
        // The first run goes on reading while the lookups run, so each is
        // waited for.
        for (const char *lookup : {"?LOOKUP", "?LOOKUP:2"}) {
            drv->press(w, lookup);
            ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("SelectCustomer"); }));
            drv->press(window("SelectCustomer"), "?Close");
            ASSERT_TRUE(drv->waitUntil([&] { return !drv->isOpen("SelectCustomer"); }));
        }
        EXPECT_TRUE(drv->waitUntil([] {
            return tevojobs::FromCustomerCode.str().empty() && tevojobs::ToCustomerCode.str().empty();
        })) << "a cancelled lookup clears the limit";
        ASSERT_FALSE(one.ended) << "the first run is still reading";
        drv->press(w, "?Continue");
        while (!(one.ended && two.ended)) {
            ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreview) || (one.ended && two.ended); }));
            if (drv->isOpen(kPreview))
                drv->press(window(kPreview), "?Close");
            drv->settle();
        }
        EXPECT_EQ(printedJobNumbers(first.Pages), (std::vector<std::string>{"J001", "j004"}));
        EXPECT_EQ(printedJobNumbers(second.Pages), (std::vector<std::string>{"J001", "j004", "J003", "J005", "J006"}));
    }
}

TEST_F(JobListReports, EachListIsPreviewedAndWrittenAsAPdf)
{
    struct Route {
        std::function<Outcome()> run;
        const char *procedure;
        std::vector<const char *> shown;
    };
    const Route routes[] = {
        {[this] { return runJobs(tevojobs::kJobListRow); }, "JobListReport",
         {"Job List", "Harbour Books Ltd", "Kitchen refit", "Cobalt Estates", "SalesPerson"}},
        {[this] { return runJobs(tevojobs::kCustomerJobsRow); }, "CustomerJobReport",
         {"Job List by Customer", "Bathroom suite", "Delta Garden Centre"}},
        {[this] { return runCodes(tevojobs::kAnalysisListRow); }, "JobAnalysisListReport",
         {"Job Analysis List", "Income, Labor or Materials", "Fitting labour"}},
        {[this] { return runCodes(tevojobs::kTypeListRow); }, "JobTypeListReport",
         {"Job Type List", "Electrical", "Plumbing"}},
    };
    sample::ensureGuiApp();
    const std::string pdf = folder + "/jobs.pdf";
    for (const Route &r : routes) {
        SCOPED_TRACE(r.procedure);
        const Outcome out = r.run();
        ASSERT_TRUE(out.previewed);
        EXPECT_NE(programIni.TryFetch(r.procedure, "XPos"), "") << "the progress window's place kept";
        std::string error;
        ASSERT_TRUE(writePdf(out.pages, pdf, &error)) << error;
        const std::string text = sample::pdfText(pdf);
        ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
        EXPECT_EQ(sample::pdfPages(text), out.pages.count());
        for (const char *s : r.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    }
    EXPECT_TRUE(script->shown().empty());
}

struct JobListReportsOnPaper : sample::PrintingOnPrivateCups<JobListReports> {};

TEST_F(JobListReportsOnPaper, EachListPrintsFromItsPreview)
{
    struct Route {
        std::function<std::unique_ptr<ReportFrame>()> make;
        std::vector<const char *> shown;
    };
    const Route routes[] = {
        {[] { return std::make_unique<tevojobs::JobReport>(tevojobs::kJobListRow); },
         {"Job List", "Roof repair", "Acme Builders"}},
        {[] { return std::make_unique<tevojobs::JobReport>(tevojobs::kCustomerJobsRow); },
         {"Job List by Customer", "Garden wall"}},
        {[] { return std::make_unique<tevojobs::CodeListReport>(tevojobs::kAnalysisListRow); },
         {"Job Analysis List", "Timber"}},
        {[] { return std::make_unique<tevojobs::CodeListReport>(tevojobs::kTypeListRow); },
         {"Job Type List", "Building"}},
    };
    for (const Route &r : routes) {
        const std::unique_ptr<ReportFrame> report = r.make();
        SCOPED_TRACE(report->Procedure);
        Outcome out;
        begin(*report, out);
        if (drv->isOpen(kJobRange))
            drv->press(window(kJobRange), "?Continue");
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreview); }));
        drv->press(window(kPreview), "?PrintPage");
        drv->press(window(kPreview), "?Close");
        drv->settle();
        EXPECT_TRUE(out.ended);
        const std::string text = cups_->nextPdf();
        ASSERT_FALSE(text.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
        for (const char *s : r.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    }
}

} // namespace
} // namespace tevo::testing
