// The job form over the job books: each request with its caption, a job
// number used in the other letter case refused with the form left open, a
// blank job number stopped in both job forms, the names of the codes at
// opening and their lookups chosen and cancelled, recalculation after a
// budget figure but not after an actual one, each figure's double-click,
// and the change of either job form merged with a posting made meanwhile
// on another logical thread.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "jobcosting/job_changes.h"
#include "jobcosting/procedures.h"
#include "job_windows.h"
#include "runtime/dialogs/message.h"
#include "runtime/windows/winevents.h"
#include "support/job_books.h"

namespace tevo::testing {
namespace {

using FormCall = void (*)();
const std::pair<FormCall, const char *> kBothForms[] = {{tevojobs::UpdateJobs, "UpdateJobs"},
                                                        {tevojobs::UpdateCustomerJob, "UpdateCustomerJob"}};

struct JobForms : JobWindows {
    void SetUp() override
    {
        JobWindows::SetUp();
        ASSERT_TRUE(jobbooks::storeJobBooks());
        SYSNUMBRecord counters;
        counters.JOBNUMBER = 70;
        store(FileId::SYSNUMB, counters);
    }
    // Opens a job form for a request, the job `number` in the buffer
    // (none: a cleared buffer).
    Window &open(void (*form)(), int request, const char *number, const char *procedure)
    {
        run(form, request, [number] {
            Relate::Jobs->Open();
            Access::Jobs->ClearBuffer();
            if (number) {
                JOB->JOBNUMBER = number;
                Access::Jobs->Fetch(JobsRecord::CodeKey.index);
            }
        });
        return window(procedure);
    }
    JobsRecord storedJob(const char *number)
    {
        for (const JobsRecord &j : stored<JobsRecord>(FileId::Jobs))
            if (j.JOBNUMBER == number)
                return j;
        ADD_FAILURE() << "no job " << number;
        return {};
    }
    std::string shows(Window &w, const char *label) { return trimmed(drv->shows(w, label)); }
};

TEST_F(JobForms, EachRequestWithItsCaption)
{
    const struct {
        int request;
        const char *number, *caption;
        int response;
    } cases[] = {{Request::Insert, nullptr, "Adding a Job", Response::Completed},
                 {Request::Change, "K100", "Changing Job Information", Response::Completed},
                 {Request::View, "K100", "View Record", Response::Cancelled}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        Window &w = open(tevojobs::UpdateJobs, c.request, c.number, "UpdateJobs");
        EXPECT_EQ(w.prop(0, Prop::Text).text(), c.caption);
        if (c.request == Request::Insert)
            drv->type(w, "?JOB:JOBNUMBER", "N1");
        drv->type(w, "?JOB:DESCRIPTION", "Typed");
        drv->press(w, "?OK");
        drv->settle();
        EXPECT_EQ(response, c.response);
    }
    EXPECT_EQ(byValue(storedJob("N1").SYSID), 71) << "a new job's id is drawn from the counter";
    EXPECT_EQ(storedJob("N1").DESCRIPTION, "Typed");
    EXPECT_EQ(storedJob("K100").DESCRIPTION, "Typed") << "changed, and the view wrote nothing more";
}

TEST_F(JobForms, AJobNumberMustBeGivenAndBeNewInEitherCase)
{
    for (auto [form, procedure] : kBothForms) {
        SCOPED_TRACE(procedure);
        Window &w = open(form, Request::Insert, nullptr, procedure);
        drv->type(w, "?JOB:DESCRIPTION", "No number");
        script->expectMessage("Job Number: This entry must be filled in", button::Ok);
        drv->press(w, "?OK");
        EXPECT_EQ(w.refusal(), "This entry must be filled in");
        EXPECT_EQ(w.refused(), w.feq("?JOB:JOBNUMBER"));
        EXPECT_TRUE(drv->isOpen(procedure));

        drv->type(w, "?JOB:JOBNUMBER", "k100");
        script->expectMessage("would duplicate a value", button::Ok);
        drv->press(w, "?OK");
        EXPECT_TRUE(drv->isOpen(procedure));
        script->expectMessage("changed", button::No);   // discard what was typed
        drv->press(w, "?Cancel");
        drv->settle();
        EXPECT_EQ(response, Response::Cancelled);
    }
    EXPECT_EQ(stored<JobsRecord>(FileId::Jobs).size(), std::size(jobbooks::kJobs));
}

TEST_F(JobForms, NamesAtOpeningAndTheirLookups)
{
    Window &w = open(tevojobs::UpdateJobs, Request::Change, "S400", "UpdateJobs");
    EXPECT_EQ(shows(w, "?CustomerName"), "Acme Builders");
    EXPECT_EQ(shows(w, "?SalespersonName"), "Ann Lowe");
    EXPECT_EQ(shows(w, "?JobTypeName"), "") << "XYZ names no type";
    EXPECT_EQ(shows(w, "?JOB:JOBTYPE"), "XYZ");

    drv->press(w, "?LOOKUP");
    Window &types = window("BrowseJobType");
    drv->selectRow(types, "?Browse:1", 2);   // by description: Repairs
    drv->press(types, "?Select:2");
    EXPECT_EQ(shows(w, "?JOB:JOBTYPE"), "REP");
    EXPECT_EQ(shows(w, "?JobTypeName"), "Repairs");

    drv->press(w, "?LOOKUP:2");
    drv->press(window("SelectCustomer"), "?Close");
    EXPECT_EQ(shows(w, "?JOB:CUSTOMER"), "") << "a cancelled lookup blanks the code and its name";
    EXPECT_EQ(shows(w, "?CustomerName"), "");

    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(storedJob("S400").JOBTYPE, "REP");
    EXPECT_EQ(storedJob("S400").CUSTOMER, "");
}

TEST_F(JobForms, ABudgetFigureRecalculatesAndAnActualOneWaits)
{
    Window &w = open(tevojobs::UpdateJobs, Request::Change, "K100", "UpdateJobs");
    EXPECT_EQ(shows(w, "?VarianceIncome"), "-4,000.00");
    EXPECT_EQ(shows(w, "?VarPercentIncome"), "-40.00%");
    drv->typeAndLeave(w, "?JOB:INCOME", "7000");
    EXPECT_EQ(shows(w, "?VarianceIncome"), "-4,000.00");
    drv->typeAndLeave(w, "?JOB:BUDGETEDLABORCOST", "3500");
    EXPECT_EQ(shows(w, "?JOB:BUDGETEDEXPENDITURE"), "7,500.00") << "labor plus material cost";
    EXPECT_EQ(shows(w, "?VarianceIncome"), "-3,000.00");
    EXPECT_EQ(shows(w, "?VarPercentLabor"), "-28.57%");
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(storedJob("K100").BUDGETEDEXPENDITURE.value().toString(2), "7500.00");
}

TEST_F(JobForms, ADoubleClickOnAnActualFigureListsItsLines)
{
    const JobsRecord before = storedJob("K100");
    Window &w = open(tevojobs::UpdateJobs, Request::Change, "K100", "UpdateJobs");
    const struct {
        const char *entry, *title;
    } cases[] = {{"?JOB:INCOME", "Income Transactions for Job K100  "},   // the number as the job holds it
                 {"?JOB:LABOR", "Labor Transactions for Job K100  "},
                 {"?JOB:MATERIALS", "Materials Transactions for Job K100  "},
                 {"?JOB:EXPENDITURE", nullptr},
                 {"?JOB:LABORUNITS", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const std::size_t windows = openWindows().size();
        drv->key(w, c.entry, key::MouseLeft2);
        if (!c.title) {
            EXPECT_EQ(openWindows().size(), windows);
            continue;
        }
        Window &lines = *openWindows().back();
        EXPECT_EQ(lines.prop(0, Prop::Text).text(), c.title);
        drv->press(lines, "?Close");
        drv->settle();
    }
    EXPECT_EQ(shows(w, "?JOB:JOBNUMBER"), "K100");
    drv->press(w, "?OK");
    drv->settle();
    const JobsRecord after = storedJob("K100");
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0) << "nothing was changed";
}

// A posting on another logical thread moves the stored job while the form
// is open; OK keeps the posting's figures and the user's own change.
TEST_F(JobForms, AChangeKeepsWhatAPostingMovedMeanwhile)
{
    for (auto [form, procedure] : kBothForms) {
        SCOPED_TRACE(procedure);
        Window &w = open(form, Request::Change, "O200", procedure);
        drv->type(w, "?JOB:DESCRIPTION", "Office and stores");
        if (std::string(procedure) == "UpdateJobs")
            drv->typeAndLeave(w, "?JOB:LABOR", "7000");
        const JobsRecord before = storedJob("O200");
        drv->start([] {
            OpenedFile jobs(Access::Jobs);
            jobs->Hold(5);
            JOB->JOBNUMBER = "O200";
            ASSERT_EQ(jobs->Fetch(JobsRecord::CodeKey.index), Level::Benign);
            JOB->INCOME = Decimal(JOB->INCOME) + Decimal(500);
            JOB->MATERIALS = Decimal(JOB->MATERIALS) + Decimal(120);
            JOB->LASTMATERIAL = DATE(4, 2, 2024);
            ASSERT_EQ(jobs->Update(), Level::Benign);
            jobs->ReleaseHold();
        });
        drv->press(w, "?OK");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        const JobsRecord after = storedJob("O200");
        EXPECT_EQ(after.DESCRIPTION, "Office and stores");
        EXPECT_EQ(Decimal(after.INCOME), Decimal(before.INCOME) + Decimal(500));
        EXPECT_EQ(Decimal(after.MATERIALS), Decimal(before.MATERIALS) + Decimal(120));
        EXPECT_EQ(byValue(after.LASTMATERIAL), DATE(4, 2, 2024));
        if (std::string(procedure) == "UpdateJobs")
            EXPECT_EQ(Decimal(after.LABOR), Decimal(7000)) << "the user's own change";
        else
            EXPECT_EQ(Decimal(after.LABOR), Decimal(before.LABOR));
    }
}

// The merge itself: a posted field the user left is the stored one, one
// the user changed is typed, and the rest is the form's.
TEST(JobChangeMerge, PostedFieldsLeftAsOpenedAreTakenAsStored)
{
    JobsRecord opened, edited, stored;
    opened.INCOME = Decimal(100);
    opened.LABOR = Decimal(50);
    opened.LASTINVOICE = 10;
    edited = opened;
    edited.LABOR = Decimal(60);
    edited.DESCRIPTION = "Typed";
    edited.BUDGETEDINCOME = Decimal(900);
    stored = opened;
    stored.INCOME = Decimal(180);
    stored.LABOR = Decimal(75);
    stored.LASTINVOICE = 12;
    stored.DESCRIPTION = "Stored";
    const JobsRecord merged = tevojobs::mergedJob(edited, opened, stored);
    EXPECT_EQ(Decimal(merged.INCOME), Decimal(180));
    EXPECT_EQ(Decimal(merged.LABOR), Decimal(60));
    EXPECT_EQ(byValue(merged.LASTINVOICE), 12);
    EXPECT_EQ(merged.DESCRIPTION, "Typed");
    EXPECT_EQ(Decimal(merged.BUDGETEDINCOME), Decimal(900));
}

} // namespace
} // namespace tevo::testing

namespace tevo::testing {
namespace {

// The job type and analysis code forms from their lists: the caption of
// each request and what OK stores (an analysis code's kind by its radio).
TEST_F(JobForms, TheCodeFormsAddAndChangeFromTheirLists)
{
    run(tevojobs::BrowseJobType);
    Window &types = window("BrowseJobType");
    drv->press(types, "?Insert:3");
    Window &adding = window("UpdateJobType");
    EXPECT_EQ(adding.prop(0, Prop::Text).text(), "Adding a Job Type");
    drv->type(adding, "?JTP:CODE", "NEW");
    drv->type(adding, "?JTP:DESCRIPTION", "New builds");
    drv->press(adding, "?OK");
    drv->press(types, "?Change:3");
    EXPECT_EQ(window("UpdateJobType").prop(0, Prop::Text).text(), "Changing Job Type Information");
    drv->press(window("UpdateJobType"), "?Cancel");
    drv->press(types, "?Close");
    drv->settle();

    run(tevojobs::BrowseJobAnalysis);
    Window &codes = window("BrowseJobAnalysis");
    drv->press(codes, "?Insert:3");
    Window &code = window("UpdateJobAnal");
    EXPECT_EQ(code.prop(0, Prop::Text).text(), "Adding a Job Analysis Code");
    drv->type(code, "?JBA:CODE", "PLT");
    drv->type(code, "?JBA:DESCRIPTION", "Plant hire");
    drv->chooseRadio(code, "&L");
    drv->press(code, "?OK");
    drv->press(codes, "?Change:3");
    EXPECT_EQ(window("UpdateJobAnal").prop(0, Prop::Text).text(), "Changing a Job Analysis Code");
    drv->press(window("UpdateJobAnal"), "?Cancel");
    drv->press(codes, "?Close");
    drv->settle();

    bool typeStored = false, codeStored = false;
    for (const JobTypeRecord &t : stored<JobTypeRecord>(FileId::JobType))
        typeStored = typeStored || (t.CODE == "NEW" && t.DESCRIPTION == "New builds");
    for (const JobAnalRecord &a : stored<JobAnalRecord>(FileId::JobAnal))
        codeStored = codeStored || (a.CODE == "PLT" && a.LABORORMATERIALS == "L");
    EXPECT_TRUE(typeStored);
    EXPECT_TRUE(codeStored);
}

} // namespace
} // namespace tevo::testing
