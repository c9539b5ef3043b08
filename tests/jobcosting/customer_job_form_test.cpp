// The customer job form: its figures computed exactly (one table), its
// requests as job costing's lists and as payables (through the exported
// name) call it, its comments stored with it, with the titles of each caller, the id drawn when a job is
// added (none drawn: stored with 0), a job number already on file refused with
// the form left open; and payables' job list reaching it while job costing
// is loaded, and no longer once it is unloaded.
#include <gtest/gtest.h>

#include <climits>

#include "dictionary/exported_procedures.h"
#include "jobcosting/job_figures.h"
#include "jobcosting/procedures.h"
#include "job_windows.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message.h"
#include "tests/utilities/list_rows.h"

namespace tevo::testing {
namespace {

// Checks the arithmetic behind the form directly, then runs the form in test windows and compares
// what it left on file. A request goes from a prepared record buffer through the form, where the
// driver types and presses, to the response, the job file and the id counter. Message boxes are
// answered from a script, so an answer has to be queued before the action that raises its box.
// Cases share one job, J1, and a counter at 41, which the table test puts back after each request.
// The last test goes the longer way, through payables' list and the exported name.
Decimal D(const char *text) { return *Decimal::parse(text); }

// Amounts are kept as text so that a case states its decimals exactly; D turns them into numbers
// in the test.
struct FiguresCase {
    const char *name;
    const char *income, *labor, *laborUnits, *materials, *expenditure;
    const char *budgetIncome, *budgetUnits, *budgetLabor, *budgetMaterials, *budgetExpenditure;
    // actual profit, budgeted profit, then the variances of income, labor,
    // materials, expenditure, profit and labor units
    std::array<const char *, 8> expected;
};

// Variances are actual minus budgeted. In the second case the profits are 1000.10 - 400.05 =
// 600.05 and 900 - 500.50 = 399.50, so the profit variance is 200.55. Labor plus materials would
// have made the budgeted expenditure 250 instead of 500.50. The last case needs 18 digits, more
// than a double can hold exactly.
const FiguresCase kFigures[] = {
    {"a job with nothing yet", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
     {"0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000", "0.000000"}},
    {"the budgeted expenditure as typed, not labor plus materials", "1000.10", "120", "8", "280.05", "400.05", "900",
     "10", "100", "150", "500.50",
     {"600.050000", "399.500000", "100.100000", "20.000000", "130.050000", "-100.450000", "200.550000",
      "-2.000000"}},
    {"the sixth place exactly", "0.000001", "0", "0", "0", "0.000003", "0.000002", "0", "0", "0", "0",
     {"-0.000002", "0.000002", "-0.000001", "0.000000", "0.000000", "0.000003", "-0.000004", "0.000000"}},
    {"the widest figures", "99999999999.999999", "0", "0", "0", "-99999999999.999999", "-99999999999.999999", "0",
     "0", "0", "99999999999.999999",
     {"199999999999.999998", "-199999999999.999998", "199999999999.999998", "0.000000", "0.000000",
      "-199999999999.999998", "399999999999.999996", "0.000000"}},
};

TEST(JobFiguresTest, ProfitsAndVariancesAreExactToSixPlaces)
{
    for (const FiguresCase &c : kFigures) {
        SCOPED_TRACE(c.name);
        JobsRecord job;
        job.INCOME = D(c.income);
        job.LABOR = D(c.labor);
        job.LABORUNITS = D(c.laborUnits);
        job.MATERIALS = D(c.materials);
        job.EXPENDITURE = D(c.expenditure);
        job.BUDGETEDINCOME = D(c.budgetIncome);
        job.BUDGETEDLABORUNITS = D(c.budgetUnits);
        job.BUDGETEDLABORCOST = D(c.budgetLabor);
        job.BUDGETEDMATERIALCOST = D(c.budgetMaterials);
        job.BUDGETEDEXPENDITURE = D(c.budgetExpenditure);
        tevojobs::JobFigures f;
        tevojobs::recalculate(job, f);
        // Compared as text with six places, so a difference in the last place shows. The order
        // must match that of FiguresCase::expected.
        const std::array<std::string, 8> got{
            f.ActualProfit.value().toString(6),   f.BudgetedProfit.value().toString(6),
            f.VarianceIncome.value().toString(6), f.VarianceLabor.value().toString(6),
            f.VarianceMaterial.value().toString(6), f.VarianceExpenditure.value().toString(6),
            f.VarianceProfit.value().toString(6), f.VarianceLaborUnits.value().toString(6)};
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "figure " << i;
        // The calculation must leave the budgeted expenditure as entered; both sides go through
        // toString(6) because the case may write fewer places.
        EXPECT_EQ(job.BUDGETEDEXPENDITURE.value().toString(6), D(c.budgetExpenditure).toString(6));
    }
}

struct CustomerJobForm : JobWindows {
    void SetUp() override
    {
        JobWindows::SetUp();
        SYSNUMBRecord counters;
        // The last number given out, so the next job added gets 42.
        counters.JOBNUMBER = 41;
        store(FileId::SYSNUMB, counters);
        storeJob();
    }
    // Also called after each request to bring the job back. Its actual profit is 1500 - 900.25 =
    // 599.75 and its budgeted profit 1400 - 1000 = 400, the figures the change case expects.
    void storeJob()
    {
        JobsRecord j;
        j.SYSID = 7;
        j.JOBNUMBER = "J1";
        j.DESCRIPTION = "Roof repair";
        j.CUSTOMER = "C2";
        j.INCOME = D("1500");
        j.EXPENDITURE = D("900.25");
        j.BUDGETEDINCOME = D("1400");
        j.BUDGETEDEXPENDITURE = D("1000");
        OpenedFile jobs(Access::Jobs);
        jobs->Memo(0).clear();   // not the comments of the job last read
        store(FileId::Jobs, j);
    }
    // "id:number:description:budgeted income:budgeted expenditure", then
    // "/comments" when there are any, of every job in file order.
    std::string jobs()
    {
        std::string out;
        OpenedFile f(Access::Jobs);
        // Reading the file moves its records through the shared JOB buffer, so the contents found
        // there are kept and put back at the end.
        auto kept = f->SaveBuffer();
        f->Set();
        // Any level other than Benign ends the walk, the end of the file included.
        while (f->TryNext() == Level::Benign) {
            const JobsRecord &j = *JOB;
            out += (out.empty() ? "" : ", ") + std::to_string(j.SYSID) + ":" + j.JOBNUMBER.str() + ":" +
                   j.DESCRIPTION.str() + ":" + j.BUDGETEDINCOME.value().toString(2) + ":" +
                   j.BUDGETEDEXPENDITURE.value().toString(2);
            if (const std::string &comments = f->Memo(0); !comments.empty())
                out += "/" + comments;
        }
        f->RestoreBuffer(kept);
        return out;
    }
    std::int32_t counter() { return stored<SYSNUMBRecord>(FileId::SYSNUMB).front().JOBNUMBER; }
    // Drops the blanks around the displayed figure, so that the expected text does not depend on
    // the width of its picture.
    std::string shows(Window &w, const char *label) { return std::string(CLIP(LEFT(drv->shows(w, label)))); }
    void clearJobs()
    {
        OpenedFile f(Access::Jobs);
        // Goes back to the start after each delete, so the loop takes the first remaining job
        // until none is left.
        while (f->Set() == Level::Benign && f->TryNext() == Level::Benign)
            ASSERT_EQ(f->Delete(), Level::Benign);
    }
};

// One request made of the form and what it must leave behind. act works in the open window, or
// queues the answer beforehand when caption is nullptr.
struct JobRequest {
    const char *name;
    void (*form)();
    int request;
    const char *caption;   // nullptr: no window
    std::function<void(CustomerJobForm &, Window *)> act;
    int response;
    const char *jobs;
    std::int32_t counter;
};

// The stored job as jobs() writes it, expected wherever a request must change nothing.
const char *const kJob = "7:J1:Roof repair:1400.00:1000.00";

const JobRequest kRequests[] = {
    {"a new job takes its id from the counter", tevojobs::UpdateCustomerJob, Request::Insert, "Adding a Jobs Record",
     [](CustomerJobForm &t, Window *w) {
         t.drv->type(*w, "?JOB:JOBNUMBER", "J9");
         t.drv->type(*w, "?JOB:DESCRIPTION", "New porch");
         t.drv->typeAndLeave(*w, "?JOB:COMMENTS", "Oak, not pine\r\nKey with neighbour");
         t.drv->press(*w, "?OK");
     },
     Response::Completed,
     "7:J1:Roof repair:1400.00:1000.00, 42:J9:New porch:0.00:0.00/Oak, not pine\r\nKey with neighbour", 42},
    {"called from payables it says so", tevojobs::ExportedUpdateCustomerJob, Request::Insert,
     "Adding a Customer Job",
     [](CustomerJobForm &t, Window *w) {
         // Just the number is typed, so the stored job has an empty description and zero budgets.
         t.drv->type(*w, "?JOB:JOBNUMBER", "P2");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "7:J1:Roof repair:1400.00:1000.00, 42:P2::0.00:0.00", 42},
    {"a job number on file is refused and the form stays open", tevojobs::UpdateCustomerJob, Request::Insert,
     "Adding a Jobs Record",
     [](CustomerJobForm &t, Window *w) {
         t.drv->type(*w, "?JOB:JOBNUMBER", "j1");   // the key ignores case
         // Queued before the press, since the box comes up while OK is being handled.
         t.script->expectMessage("would duplicate a value", button::Ok);
         t.drv->press(*w, "?OK");
         EXPECT_TRUE(t.drv->isOpen("UpdateCustomerJob"));
         // The second try succeeds with id 42 and the counter ends at 42, so the refused try did
         // not use up a number.
         t.drv->type(*w, "?JOB:JOBNUMBER", "J2");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "7:J1:Roof repair:1400.00:1000.00, 42:J2::0.00:0.00", 42},
    {"the figures follow the budget as it is typed", tevojobs::ExportedUpdateCustomerJob, Request::Change,
     "Changing Customer Jobs Information",
     [](CustomerJobForm &t, Window *w) {
         EXPECT_EQ(t.shows(*w, "?ActualProfit"), "599.75");
         EXPECT_EQ(t.shows(*w, "?BudgetedProfit"), "400.00");
         EXPECT_EQ(t.shows(*w, "?VarianceProfit"), "199.75");
         // The budgeted profit becomes 1400 - 1250.50 = 149.50, the expenditure variance 900.25 -
         // 1250.50 = -350.25 and the profit variance 599.75 - 149.50 = 450.25, before anything is
         // stored.
         t.drv->typeAndLeave(*w, "?JOB:BUDGETEDEXPENDITURE", "1250.5");
         EXPECT_EQ(t.shows(*w, "?BudgetedProfit"), "149.50");
         EXPECT_EQ(t.shows(*w, "?VarianceExpenditure"), "-350.25");
         EXPECT_EQ(t.shows(*w, "?VarianceProfit"), "450.25");
         // Income variance: 1500 - 1600 = -100.
         t.drv->typeAndLeave(*w, "?JOB:BUDGETEDINCOME", "1600");
         EXPECT_EQ(t.shows(*w, "?VarianceIncome"), "-100.00");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "7:J1:Roof repair:1600.00:1250.50", 41},
    {"job costing's own title for a change", tevojobs::UpdateCustomerJob, Request::Change, "Changing a Jobs Record",
     [](CustomerJobForm &t, Window *w) {
         t.drv->type(*w, "?JOB:DESCRIPTION", "Roof and gutters");
         t.drv->typeAndLeave(*w, "?JOB:COMMENTS", "Scaffold booked");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "7:J1:Roof and gutters:1400.00:1000.00/Scaffold booked", 41},
    {"Cancel stores neither the job nor its comments", tevojobs::UpdateCustomerJob, Request::Change,
     "Changing a Jobs Record",
     [](CustomerJobForm &t, Window *w) {
         t.drv->typeAndLeave(*w, "?JOB:COMMENTS", "Scaffold booked");
         t.script->expectMessage("", button::No);   // discard the changes
         t.drv->press(*w, "?Cancel");
     },
     Response::Cancelled, kJob, 41},
    {"a view writes nothing and answers 2", tevojobs::ExportedUpdateCustomerJob, Request::View, "View Record",
     [](CustomerJobForm &t, Window *w) {
         // The figures are worked out for a view too: 1500 - 1400 = 100.
         EXPECT_EQ(t.shows(*w, "?VarianceIncome"), "100.00");
         // The typed text must not reach the file, even though the form is left with OK.
         t.drv->type(*w, "?JOB:DESCRIPTION", "Changed");
         t.drv->press(*w, "?OK");
     },
     Response::Cancelled, kJob, 41},
    {"a delete is confirmed and done without a window", tevojobs::ExportedUpdateCustomerJob, Request::Delete, nullptr,
     [](CustomerJobForm &t, Window *) { t.script->expectMessage("delete the highlighted record", button::Yes); },
     Response::Completed, "", 41},
    {"a delete not confirmed deletes nothing", tevojobs::UpdateCustomerJob, Request::Delete, nullptr,
     [](CustomerJobForm &t, Window *) { t.script->expectMessage("delete the highlighted record", button::No); },
     Response::Cancelled, kJob, 41},
};

TEST_F(CustomerJobForm, RequestsAndWhatTheyStore)
{
    for (const JobRequest &c : kRequests) {
        SCOPED_TRACE(c.name);
        if (!c.caption)
            c.act(*this, nullptr);   // the answer is scripted before the call
        // The preparation leaves the record in the JOB buffer: cleared for an insert, otherwise J1
        // fetched through the code key, whose value has to be set first.
        run(c.form, c.request, [&c] {
            Relate::Jobs->Open();
            if (c.request == Request::Insert) {
                Access::Jobs->ClearBuffer();
            } else {
                JOB->JOBNUMBER = "J1";
                Access::Jobs->Fetch(JobsRecord::CodeKey.index);
            }
        });
        if (c.caption) {
            EXPECT_EQ(caption("UpdateCustomerJob"), c.caption);
            c.act(*this, &window("UpdateCustomerJob"));
        } else {
            EXPECT_FALSE(drv->isOpen("UpdateCustomerJob"));
        }
        // The form has to finish before its response, the job file and the counter are compared.
        drv->settle();
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(jobs(), c.jobs);
        EXPECT_EQ(counter(), c.counter);
        // Puts job and counter back for the next request. The counter record is read before it is
        // changed, so that Update writes to the existing record; without this a second insert
        // would get 43 instead of 42.
        clearJobs();
        storeJob();
        OpenedFile n(Access::SYSNUMB);
        n->Set();
        n->Next();
        SNB->JOBNUMBER = 41;
        n->Update();
    }
    // Closing the form has also saved its window position under its own name.
    EXPECT_NE(programIni.TryFetch("UpdateCustomerJob", "XPos"), "");
}

// No id could be drawn: SysId has told the user, and the job is stored
// with the id 0 as typed.
TEST_F(CustomerJobForm, WithoutAnIdTheJobIsStoredWithIdZero)
{
    {
        // In a block of its own, so this use of the counter file ends before the form runs.
        OpenedFile n(Access::SYSNUMB);
        n->Set();
        n->Next();
        SNB->JOBNUMBER = INT32_MAX;   // no number left
        ASSERT_EQ(n->Update(), Level::Benign);
    }
    script->expectMessage("Error creating SysId for JOBNUMBER", button::Ok);
    run(tevojobs::ExportedUpdateCustomerJob, Request::Insert, [] {
        Relate::Jobs->Open();
        Access::Jobs->ClearBuffer();
    });
    Window &w = window("UpdateCustomerJob");
    drv->type(w, "?JOB:JOBNUMBER", "Z0");
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    // Shows that a failed draw does not stop the insert: the new job follows J1 with the id 0.
    EXPECT_EQ(jobs(), std::string(kJob) + ", 0:Z0::0.00:0.00");
}

// Payables' job list reaches the form through the name job costing exports.
TEST_F(CustomerJobForm, PayablesJobListAddsChangesAndDeletesThroughTheExportedForm)
{
    run(tevopays::SelectJob);
    Window &list = window("SelectJob");
    drv->press(list, "?Insert:3");
    Window &adding = window("UpdateCustomerJob");
    // Control 0 is the window itself, so this reads its title.
    EXPECT_EQ(adding.prop(0, Prop::Text).text(), "Adding a Customer Job");
    drv->type(adding, "?JOB:JOBNUMBER", "K1");
    drv->type(adding, "?JOB:DESCRIPTION", "Fence");
    drv->press(adding, "?OK");
    // The list must come back on the new job, since the change and the delete that follow act on
    // the highlighted row.
    EXPECT_EQ(highlightedCode("SelectJob"), "K1");

    drv->press(list, "?Change:3");
    Window &changing = window("UpdateCustomerJob");
    EXPECT_EQ(changing.prop(0, Prop::Text).text(), "Changing Customer Jobs Information");
    drv->type(changing, "?JOB:DESCRIPTION", "Fence and gate");
    drv->press(changing, "?OK");
    // K1 sorts after J1, so the changed job is the last row.
    EXPECT_EQ(listRows(list, "?Browse:1").back(), "K1|Fence and gate|||||");

    script->expectMessage("delete the highlighted record", button::Yes);
    drv->press(list, "?Delete:3");
    // Just J1 is left once K1 has been deleted.
    EXPECT_EQ(listRows(list, "?Browse:1").size(), 1u);
    drv->press(list, "?Close");
    drv->settle();
    EXPECT_EQ(jobs(), kJob);
    // The insert took 42; deleting the job does not give the number back.
    EXPECT_EQ(counter(), 42);

    // Unloaded, job costing's form is no longer reached.
    tevojobs::LibraryShutdown();
    EXPECT_EQ(findExported("UpdateCustomerJob"), nullptr);
    // Loaded again so that code running later in the same process finds the exported form.
    tevojobs::LibraryStartup();
    EXPECT_NE(findExported("UpdateCustomerJob"), nullptr);
}

} // namespace
} // namespace tevo::testing
