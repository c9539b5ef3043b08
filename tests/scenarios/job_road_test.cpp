// The job costing road through the program's menu: a detailed vendor
// invoice whose lines each stand on their own job and analysis code, added
// through the invoice list, its form and the line form; each job's actuals
// moved by its lines, the job form showing them, the job card printing the
// figures and the job's ledger lines under "Print Job Transactions", and
// "Jobs Over Budget" listing the job its lines took past its budget; the
// invoice deleted, and every job as it was.
#include "scenarios/support/road_books.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/values/strfuncs.h"
#include "tests/support/caught_prints.h"

namespace tevo::testing {
namespace {

struct JobRoad : RoadBooks, CaughtPrints {
    // A third job with a materials budget the road's invoice goes past.
    void SetUp() override
    {
        RoadBooks::SetUp();
        JobsRecord j;
        j.SYSID = 900;
        j.JOBNUMBER = "J3";
        j.DESCRIPTION = "Harbour Quay";
        j.BUDGETEDMATERIALCOST = dec("50");
        j.BUDGETEDEXPENDITURE = dec("50");
        store(FileId::Jobs, j);
        opening.jobs["J3"] = j;
    }
    // Runs a job report from the menu through its range window (the checks
    // `ticks` ticked), prints it from its preview: the printed texts.
    std::vector<std::string> report(const char *item, const char *range, std::vector<const char *> ticks = {})
    {
        printed.clear();
        drv.chooseMenu(frame(), std::string("&Jobs|&Reports|") + item);
        Window &limits = drv.window(range);
        for (const char *tick : ticks)
            drv.check(limits, tick, true);
        drv.press(limits, "?Continue");
        EXPECT_TRUE(drv.waitUntil([this] { return drv.isOpen("Print Preview"); }));
        if (!drv.isOpen("Print Preview"))
            return {};
        drv.press(drv.window("Print Preview"), "?Print");
        drv.press(drv.window("Print"), "?OK");
        drv.press(drv.window("Print Preview"), "?Close");
        EXPECT_TRUE(drv.waitUntil([this] { return !drv.isOpen("Print Preview"); }));
        std::vector<std::string> out;
        if (!printed.empty())
            for (const Page &p : printed.back().pages)
                for (const PageText *t : p.texts())
                    out.emplace_back(CLIP(std::string_view(t->text)));
        return out;
    }
    static bool has(const std::vector<std::string> &texts, std::string_view text)
    {
        return std::ranges::find(texts, text) != texts.end();
    }
    // The texts printed after `from` (its first occurrence) up to `to`.
    static std::vector<std::string> between(const std::vector<std::string> &texts, std::string_view from,
                                            std::string_view to)
    {
        auto start = std::ranges::find(texts, from);
        auto end = start == texts.end() ? texts.end() : std::find(start + 1, texts.end(), to);
        return start == texts.end() ? std::vector<std::string>{} : std::vector<std::string>(start, end);
    }
    Decimal materialsMoved(const char *job) { return this->job(job).MATERIALS.value() - opening.jobs.at(job).MATERIALS.value(); }
};

TEST_F(JobRoad, InvoiceLinesOnTheirOwnJobsReachEachJobItsCardAndTheOverBudgetList)
{
    startProgram();
    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    Window &invoice = newInvoice(list);
    drv.type(invoice, "?TRN:DATE", "12/01/2026");
    drv.type(invoice, "?TRN:DESCRIPTION", "Harbour materials");
    drv.chooseTab(invoice, "?COMPLEXTAB");
    enterLine(invoice, "?INSERT", {"60", "5020", "", "Job J1", "Timber and fixings", "Oak boards"});
    enterLine(invoice, "?INSERT", {"30", "5020", "", "Harbour Quay", "Timber and fixings", "Larch cladding"});
    enterLine(invoice, "?INSERT", {"50", "5020", "", "Harbour Quay", "Timber and fixings", "Sheet roofing"});
    drv.type(invoice, "?TRN:AMOUNT", "140");
    completeInvoice(invoice);
    drv.press(list, "?Close");

    // Each job by its own lines; the job without a line unmoved.
    EXPECT_EQ(materialsMoved("J1"), dec("60"));
    EXPECT_EQ(materialsMoved("J3"), dec("80"));
    EXPECT_EQ(materialsMoved("J2"), Decimal());
    EXPECT_EQ(job("J3").EXPENDITURE.value(), dec("80"));
    checkInvariants();

    // The job form shows the actuals and the variance they make.
    drv.chooseMenu(frame(), "&Jobs|&Jobs");
    Window &jobs = drv.window("BrowseJobs");
    drv.selectRow(jobs, "?Browse:1", 3);
    drv.press(jobs, "?Change:3");
    Window &form = drv.window("UpdateJobs");
    EXPECT_EQ(CLIP(drv.shows(form, "?JOB:JOBNUMBER")), "J3");
    EXPECT_EQ(CLIP(drv.shows(form, "?JOB:MATERIALS")), "80.00");
    EXPECT_EQ(CLIP(drv.shows(form, "?VarianceMaterial")), "30.00");
    drv.press(form, "?Cancel");
    drv.press(jobs, "?Close");

    // The card: its figures, and the job's ledger lines under it.
    const std::vector<std::string> cards =
        report("Job &Cards", "JobCardRange", {"?PrintJobTransactions"});
    const std::vector<std::string> j3 = between(cards, "J3", "Job#");
    ASSERT_FALSE(j3.empty()) << "no card for J3";
    EXPECT_TRUE(has(j3, "80.00")) << "the card's actual materials";
    EXPECT_TRUE(has(j3, "Tran Date"));
    EXPECT_TRUE(has(j3, "Larch cladding")) << "the job's first line";
    EXPECT_TRUE(has(j3, "Sheet roofing")) << "the job's second line";
    EXPECT_TRUE(has(j3, "30.00"));
    EXPECT_FALSE(has(j3, "Oak boards")) << "another job's line";
    EXPECT_TRUE(has(between(cards, "J1", "Job#"), "Oak boards"));

    // Over budget: J3, 80.00 against its 50.00.
    const std::vector<std::string> over = report("Jobs Over &Budget", "JobRange");
    const std::vector<std::string> overJ3 = between(over, "J3", "Total for");
    EXPECT_TRUE(has(overJ3, "80.00"));
    EXPECT_TRUE(has(overJ3, "50.00"));
    EXPECT_TRUE(has(overJ3, "30.00"));

    // Deleted: every job as it was.
    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &again = drv.window("BrowsePurchaseInvoices");
    deleteFirstDocument(again);
    for (const char *j : {"J1", "J2", "J3"})
        EXPECT_EQ(materialsMoved(j), Decimal()) << j;
    checkInvariants();
    drv.press(again, "?Close");
    exitProgram();
}

} // namespace
} // namespace tevo::testing
