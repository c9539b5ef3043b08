// The job reports' range windows on the job data set: a limit picked in one
// report's window shown by the next report's on another thread and kept
// after Cancel; each lookup's cancel clearing its limit and name; at
// opening, a job limit whose job is gone cleared and one in other letters
// taken as stored, a customer (salesperson, type) limit whose record is
// gone kept with a blank name, and still limiting the report; the job
// card's options kept from window to window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobcosting/job_lists.h"
#include "jobcosting/procedures.h"
#include "tests/jobcosting/support/job_report_data.h"
#include "tests/payables/support/report_run.h"

namespace tevo::testing {
namespace {

struct JobRangeWindows : JobReportData {
    void SetUp() override
    {
        JobReportData::SetUp();
        standardSet();
    }
    // Continues the open JobRange of `report`; the job numbers printed.
    std::vector<std::string> continued(tevojobs::JobReport &report)
    {
        runs.toPreview(*drv, "JobRange");
        return printedJobNumbers(runs.close(*drv, report));
    }
    ReportRun runs;
    std::string shown(const char *control) { return trimmed(drv->shows(window("JobRange"), control)); }
    // Picks row `row` of a pick list opened by `button`.
    void pick(const char *button, const char *pickList, int row)
    {
        drv->press(window("JobRange"), button);
        ASSERT_TRUE(drv->isOpen(pickList)) << pickList;
        Window &list = window(pickList);
        drv->selectRow(list, "?Browse:1", row);
        drv->press(list, "?Select:2");
        drv->settle();
        EXPECT_FALSE(drv->isOpen(pickList));
    }
};

TEST_F(JobRangeWindows, APickedLimitStaysAfterCancelAndTheNextReportOnAnotherThreadShowsIt)
{
    tevojobs::JobReport first(tevojobs::kJobListRow);
    runs.start(*drv, first, "JobRange");
    pick("?LOOKUP", "SelectCustomer", 2);
    EXPECT_EQ(shown("?FromCustomerName"), "Beta Homes");
    EXPECT_EQ(tevojobs::FromCustomerCode.str(), "BETA");
    pick("?LOOKUP:3", "BrowseSalesPerson", 1);
    EXPECT_EQ(shown("?FromSalespersonName"), "Sam Seller");
    EXPECT_EQ(tevojobs::FromSalesperson.str(), "SP1");
    drv->press(window("JobRange"), "?Cancel");
    drv->settle();
    EXPECT_TRUE(runs.ended);
    EXPECT_EQ(runs.result, 2);
    EXPECT_FALSE(drv->isOpen("Report Progress..."));
    EXPECT_TRUE(first.Pages.pages.empty());
    EXPECT_EQ(tevojobs::FromCustomerCode.str(), "BETA") << "the change stays after Cancel";

    tevojobs::JobReport second(tevojobs::kCustomerJobsRow);
    runs.start(*drv, second, "JobRange");
    EXPECT_NE(window("JobRange").thread(), 0);
    EXPECT_EQ(shown("?FromCustomerName"), "Beta Homes");
    EXPECT_EQ(shown("?FromSalespersonName"), "Sam Seller");
    EXPECT_TRUE(window("JobRange").prop(window("JobRange").feq("?FromCustomerName"), Prop::ReadOnly).truth());
    EXPECT_EQ(continued(second), (std::vector<std::string>{"J003", "J005", "J006"}))
        << "the open jobs from BETA and SP1 on";
    EXPECT_EQ(runs.result, 1);
    EXPECT_FALSE(programIni.TryFetch("JobRange", "XPos").empty()) << "its place kept under its name";
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(JobRangeWindows, ACancelledLookupClearsItsLimitAndName)
{
    tevojobs::FromJob = "J001";
    tevojobs::ToType = "PLM";
    tevojobs::ToTypeName = "Plumbing";
    tevojobs::ToCustomerCode = "BETA";
    tevojobs::ToSalesperson = "SP2";
    run(tevojobs::JobRange);
    ASSERT_TRUE(drv->isOpen("JobRange"));
    EXPECT_EQ(shown("?FromJob"), "J001");
    EXPECT_EQ(shown("?ToCustomerName"), "Beta Homes") << "the name looked up at opening";
    // Job costing's own pick lists answer without a choice as well as the
    // receivables' do when closed.
    drv->press(window("JobRange"), "?LOOKUP:5");
    drv->settle();
    drv->press(window("JobRange"), "?LOOKUP:8");
    drv->settle();
    drv->press(window("JobRange"), "?LOOKUP:2");
    ASSERT_TRUE(drv->isOpen("SelectCustomer"));
    drv->press(window("SelectCustomer"), "?Close");
    drv->settle();
    EXPECT_EQ(shown("?FromJob"), "");
    EXPECT_EQ(shown("?ToTypeName"), "");
    EXPECT_EQ(shown("?ToCustomerName"), "");
    EXPECT_TRUE(tevojobs::FromJob.str().empty());
    EXPECT_TRUE(tevojobs::ToType.str().empty());
    EXPECT_TRUE(tevojobs::ToTypeName.str().empty());
    EXPECT_TRUE(tevojobs::ToCustomerCode.str().empty());
    EXPECT_EQ(tevojobs::ToSalesperson.str(), "SP2") << "the limits not looked up stay";
    drv->press(window("JobRange"), "?Continue");
    drv->settle();
    EXPECT_EQ(response, 1);
}

TEST_F(JobRangeWindows, AtOpeningAGoneJobIsClearedAndAGoneCustomerKeepsItsCodeWithoutAName)
{
    struct Limit {
        String<30> *name;
        const char *control, *expectedShown;
    };
    tevojobs::FromJob = "J999";
    tevojobs::ToJob = "J004";
    tevojobs::FromCustomerCode = "GONE";
    tevojobs::FromCustomerName = "Gone Trading";
    tevojobs::ToCustomerCode = "cobalt";
    tevojobs::FromSalesperson = "SP9";
    tevojobs::FromSalespersonName = "Left Us";
    tevojobs::FromType = "BLD";
    run(tevojobs::JobRange);
    ASSERT_TRUE(drv->isOpen("JobRange"));
    const Limit limits[] = {{nullptr, "?FromJob", ""},
                            {nullptr, "?ToJob", "j004"},
                            {&tevojobs::FromCustomerName, "?FromCustomerName", ""},
                            {&tevojobs::ToCustomerName, "?ToCustomerName", "Cobalt Estates"},
                            {&tevojobs::FromSalespersonName, "?FromSalespersonName", ""},
                            {&tevojobs::FromTypeName, "?FromTypeName", "Building"}};
    for (const Limit &l : limits) {
        EXPECT_EQ(shown(l.control), l.expectedShown) << l.control;
        if (l.name) {
            EXPECT_EQ(trimmed(l.name->str()), l.expectedShown) << l.control;
        }
    }
    EXPECT_TRUE(tevojobs::FromJob.str().empty()) << "a gone job's limit is cleared";
    EXPECT_EQ(tevojobs::ToJob.str(), "j004") << "taken as stored";
    EXPECT_EQ(tevojobs::FromCustomerCode.str(), "GONE") << "a gone customer's code stays";
    EXPECT_EQ(tevojobs::FromSalesperson.str(), "SP9");
    drv->press(window("JobRange"), "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);

    // The code kept still limits the report although no name shows for it.
    clearJobLimits();
    tevojobs::FromCustomerCode = "GONE";
    tevojobs::JobReport report(tevojobs::kJobListRow);
    runs.start(*drv, report, "JobRange");
    EXPECT_EQ(continued(report), std::vector<std::string>{"J006"});
}

TEST_F(JobRangeWindows, TheJobCardsOptionsAreKeptFromWindowToWindow)
{
    run(tevojobs::JobCardRange);
    ASSERT_TRUE(drv->isOpen("JobCardRange"));
    Window &w = window("JobCardRange");
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Job Card Range");
    drv->check(w, "?PrintJobComments", true);
    drv->check(w, "?PrintNewPageBeforeEachJob", true);
    drv->press(w, "?Continue");
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(tevojobs::PrintJobComments, 1);
    EXPECT_EQ(tevojobs::PrintNewPageBeforeEachJob, 1);
    EXPECT_EQ(tevojobs::PrintJobTransactions, 0);

    run(tevojobs::JobCardRange);
    Window &again = window("JobCardRange");
    EXPECT_TRUE(again.prop(again.feq("?PrintJobComments"), Prop::Checked).truth());
    drv->check(again, "?PrintJobComments", false);
    drv->close(again);
    drv->settle();
    EXPECT_EQ(response, 2);
    EXPECT_EQ(tevojobs::PrintJobComments, 0) << "a change stays after the window is closed";
    EXPECT_FALSE(programIni.TryFetch("JobCardRange", "XPos").empty());
}

} // namespace
} // namespace tevo::testing
