// The payables job lookups driven headless, job costing not loaded: the
// pattern's requests on both lists (one table), the job list under the
// vendor's name with its locator, the analysis codes of materials only,
// the analysis-code form's type, and job costing's form reached through
// its exported name: without job costing, Add, Edit and Delete answer 2,
// open nothing and store nothing, even on empty Jobs and NOMCOA files.
#include <gtest/gtest.h>

#include "dictionary/exported_procedures.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message.h"
#include "tests/payables/support/payables_windows.h"
#include "tests/utilities/list_rows.h"

namespace tevo::testing {
namespace {

// Drives the job list, the analysis-code list and the analysis-code form through the test driver,
// and checks the response, the open windows and the stored records. Records are stored first, then
// a procedure is started with a request and stays running while the test types and presses. What
// it leaves behind, such as the response, is therefore read only after its window is closed and
// the driver has settled. A message box has to be scripted before the action that raises it.
struct JobLookups : PayablesWindows {
    void storeJobs()
    {
        // Naming std::tuple on the first element fixes the type for the others. J2 is stored
        // before J1, so a list showing J1 first has sorted by job number and not by order of
        // storing.
        for (auto [number, description, customer] :
             {std::tuple{"J2", "Kitchen refit", "C1"}, {"J1", "Roof repair", "C2"}, {"K7", "Garden wall", "C1"}}) {
            JobsRecord j;
            // The id is the digit after the letter: "K7" gives '7' - '0' = 7. A job added here
            // needs a digit in second place, and one not yet taken if the ids are to stay
            // distinct.
            j.SYSID = std::int32_t(number[1] - '0');
            j.JOBNUMBER = number;
            j.DESCRIPTION = description;
            j.CUSTOMER = customer;
            j.STARTDATE = DATE(3, 2, 2026);
            store(FileId::Jobs, j);
        }
    }
    void storeAnalysisCodes()
    {
        // Two codes of materials and one of labor, so that a list filtered by type has a row to
        // leave out.
        for (auto [code, description, type] :
             {std::tuple{"T1", "Timber", "M"}, {"B1", "Bricks", "M"}, {"H1", "Hours on site", "L"}}) {
            JobAnalRecord a;
            a.CODE = code;
            a.DESCRIPTION = description;
            a.LABORORMATERIALS = type;
            store(FileId::JobAnal, a);
        }
    }
    std::vector<std::string> rows(const char *procedure) { return listRows(window(procedure), "?Browse:1"); }
    // The whole file as one string, in the order stored() returns it. The expected strings follow
    // the order of storing, T1 before B1, and not the order of the codes. An empty file gives an
    // empty string.
    std::string analysisCodes()
    {
        std::string out;
        for (const JobAnalRecord &a : stored<JobAnalRecord>(FileId::JobAnal))
            out += (out.empty() ? "" : ", ") + a.CODE.str() + ":" + a.DESCRIPTION.str() + ":" + a.LABORORMATERIALS.str();
        return out;
    }
};

struct ListRequest {
    const char *procedure;
    void (*list)();
    // Null for the job list, whose Add opens no window here; the check for an open form is then
    // skipped.
    const char *form;   // the window its Add opens, when it opens one
};
const ListRequest kLists[] = {{"SelectJob", tevopays::SelectJob, nullptr},
                              {"SelectJobAnalysis", tevopays::SelectJobAnalysis, "UpdateJobAnal"}};

TEST_F(JobLookups, EachListKeepsThePatternsRequests)
{
    storeJobs();
    storeAnalysisCodes();
    // The records are stored once for both lists, since no request made here may change them; the
    // counts after the loop prove it.
    for (const ListRequest &c : kLists) {
        SCOPED_TRACE(c.procedure);
        // From the menu: no Select, Close completes.
        run(c.list, Request::None);
        Window &menu = window(c.procedure);
        EXPECT_TRUE(menu.effectivelyHidden(menu.feq("?Select:2")));
        drv->press(menu, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);

        // To pick: Select shown and the default while there are rows; Close cancels.
        run(c.list, Request::Select);
        Window &pick = window(c.procedure);
        EXPECT_FALSE(pick.effectivelyHidden(pick.feq("?Select:2")));
        EXPECT_EQ(pick.prop(pick.feq("?Select:2"), Prop::Default).text(), "1");
        drv->press(pick, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Cancelled);

        // To view: Add, Edit and Delete call no form.
        run(c.list, Request::View);
        Window &view = window(c.procedure);
        for (const char *button : {"?Insert:3", "?Change:3", "?Delete:3"})
            drv->press(view, button);
        if (c.form) {
            EXPECT_FALSE(drv->isOpen(c.form));
        }
        drv->press(view, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        // Closing the list has saved its window position under the procedure's name; an empty
        // answer would mean nothing was written.
        EXPECT_NE(programIni.TryFetch(c.procedure, "XPos"), "");
    }
    EXPECT_EQ(stored<JobsRecord>(FileId::Jobs).size(), 3u);
    EXPECT_EQ(analysisCodes(), "T1:Timber:M, B1:Bricks:M, H1:Hours on site:L");
}

TEST_F(JobLookups, TheJobListShowsEveryJobUnderTheDocumentsVendorAndPicksOne)
{
    storeJobs();
    std::string picked;
    // A value no procedure answers, so that Completed further down can only come from this call.
    response = -1;
    // The vendor has to be in the buffer before the list opens, because the caption is built from
    // it. The lines after SelectJob run only once the list is closed, and the picked job is copied
    // there from the record buffer.
    drv->start([&] {
        CUS->NAME = "Acme Supplies";   // the document's vendor
        CUS->CODE = "V1";
        GlobalRequest = Request::Select;
        tevopays::SelectJob();
        response = GlobalResponse;
        picked = JOB->JOBNUMBER.str();
    });
    EXPECT_EQ(caption("SelectJob"), "Jobs for Acme Supplies");
    Window &w = window("SelectJob");
    // Jobs of customers C1 and C2 both appear although the vendor is V1: the vendor gives the list
    // its title and does not filter it.
    EXPECT_EQ(rows("SelectJob"), (std::vector<std::string>{"J1|Roof repair|03/02/2026|||C2|",
                                                           "J2|Kitchen refit|03/02/2026|||C1|",
                                                           "K7|Garden wall|03/02/2026|||C1|"}));
    drv->type(w, "?JOB:JOBNUMBER", "k");   // the locator ignores case
    EXPECT_EQ(highlightedCode("SelectJob"), "K7");
    drv->type(w, "?JOB:JOBNUMBER", "J2");
    EXPECT_EQ(highlightedCode("SelectJob"), "J2");
    drv->press(w, "?Select:2");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(picked, "J2");
}

// Job costing not loaded: nothing registered under the form's name.
TEST_F(JobLookups, WithoutJobCostingTheJobButtonsAnswerTwoAndStoreNothingInEmptyFiles)
{
    // Stops the test if a form is registered, since the presses below would then open it.
    ASSERT_EQ(findExported("UpdateCustomerJob"), nullptr);
    run(tevopays::SelectJob);
    Window &w = window("SelectJob");
    for (const char *button : {"?Insert:3", "?Change:3", "?Delete:3"}) {
        SCOPED_TRACE(button);
        drv->press(w, button);
        EXPECT_FALSE(drv->isOpen("UpdateCustomerJob"));
        EXPECT_TRUE(drv->isOpen("SelectJob"));
    }
    drv->press(w, "?Close");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_TRUE(stored<JobsRecord>(FileId::Jobs).empty());
    EXPECT_TRUE(stored<NOMCOARecord>(FileId::NOMCOA).empty());

    // The call itself: nothing run, the globals as a form that never opened leaves them.
    int answer = -1, requestAfter = -1;
    drv->start([&] {
        GlobalRequest = Request::Insert;
        // The request goes in as Insert and must come back as None, or the next procedure called
        // would take it for its own. Starting both results at -1 shows that the call really ran.
        answer = callExported("UpdateCustomerJob");
        requestAfter = GlobalRequest;
    });
    drv->settle();
    EXPECT_EQ(answer, Response::Cancelled);
    EXPECT_EQ(requestAfter, Request::None);
}

TEST_F(JobLookups, TheAnalysisListOffersMaterialsOnlyAndACodeAddedAsLaborLeavesIt)
{
    storeAnalysisCodes();
    run(tevopays::SelectJobAnalysis, Request::Select);
    EXPECT_EQ(caption("SelectJobAnalysis"), "Select the Job Analysis Code");
    EXPECT_EQ(rows("SelectJobAnalysis"), (std::vector<std::string>{"B1|Bricks|M", "T1|Timber|M"}));
    drv->key(window("SelectJobAnalysis"), "?Browse:1", 'T');   // by description
    EXPECT_EQ(highlightedCode("SelectJobAnalysis"), "T1");

    drv->press(window("SelectJobAnalysis"), "?Insert:3");
    Window &form = window("UpdateJobAnal");
    EXPECT_EQ(caption("UpdateJobAnal"), "Adding a Job Analysis Code");
    drv->type(form, "?JBA:CODE", "H2");
    drv->type(form, "?JBA:DESCRIPTION", "Overtime");
    drv->chooseRadio(form, "&Labor");
    drv->press(form, "?OK");
    EXPECT_FALSE(drv->isOpen("UpdateJobAnal"));
    // H2 was saved with type L, so the list of materials stays at two rows; the file's contents,
    // checked after the list closes, show that it was stored.
    EXPECT_EQ(rows("SelectJobAnalysis"), (std::vector<std::string>{"B1|Bricks|M", "T1|Timber|M"}));
    drv->press(window("SelectJobAnalysis"), "?Close");
    drv->settle();
    EXPECT_EQ(analysisCodes(), "T1:Timber:M, B1:Bricks:M, H1:Hours on site:L, H2:Overtime:L");
}

// One call of the form: the request, what the user does, and the response and file contents
// expected afterwards.
struct FormRequest {
    const char *name;
    int request;
    const char *caption;   // nullptr: no window
    // Called with the open form, or with null before the procedure starts when the caption is
    // null; such a row can only script messages.
    std::function<void(JobLookups &, Window *)> act;
    int response;
    const char *codes;
};

// What storeAnalysisCodes leaves, expected again wherever a request must change nothing.
const char *const kCodes = "T1:Timber:M, B1:Bricks:M, H1:Hours on site:L";

const FormRequest kFormRequests[] = {
    {"a code is stored only once it has a type", Request::Insert, "Adding a Job Analysis Code",
     [](JobLookups &t, Window *w) {
         t.drv->type(*w, "?JBA:CODE", "G1");
         t.drv->type(*w, "?JBA:DESCRIPTION", "Glass");
         t.script->expectMessage("Please select a type", button::Ok);
         // The first OK is refused and leaves the form open; the second, after a type is chosen,
         // stores G1 behind the three existing codes.
         t.drv->press(*w, "?OK");
         EXPECT_TRUE(t.drv->isOpen("UpdateJobAnal"));
         EXPECT_EQ(w->focus(), w->feq("?JBA:LABORORMATERIALS"));   // the cursor on the type
         t.drv->chooseRadio(*w, "&Materials");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "T1:Timber:M, B1:Bricks:M, H1:Hours on site:L, G1:Glass:M"},
    {"a change keeps the code", Request::Change, "Changing Job Analysis Code Information",
     [](JobLookups &t, Window *w) {
         // The driver throws when asked to type into the code field here, so T1 keeps its key and
         // only the description changes.
         EXPECT_THROW(t.drv->type(*w, "?JBA:CODE", "X9"), std::logic_error);
         t.drv->type(*w, "?JBA:DESCRIPTION", "Hardwood");
         t.drv->press(*w, "?OK");
     },
     Response::Completed, "T1:Hardwood:M, B1:Bricks:M, H1:Hours on site:L"},
    {"a view writes nothing and answers 2", Request::View, "View Record",
     [](JobLookups &t, Window *w) {
         // The typing itself is accepted; OK then discards it, and the file still reads Timber.
         t.drv->type(*w, "?JBA:DESCRIPTION", "Hardwood");
         t.drv->press(*w, "?OK");
     },
     Response::Cancelled, kCodes},
    {"a delete is confirmed and done without a window", Request::Delete, nullptr,
     [](JobLookups &t, Window *) { t.script->expectMessage("delete the highlighted record", button::Yes); },
     Response::Completed, "B1:Bricks:M, H1:Hours on site:L"},
    {"a delete not confirmed deletes nothing", Request::Delete, nullptr,
     [](JobLookups &t, Window *) { t.script->expectMessage("delete the highlighted record", button::No); },
     Response::Cancelled, kCodes},
};

TEST_F(JobLookups, TheAnalysisCodeFormsRequests)
{
    for (const FormRequest &c : kFormRequests) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same three codes, which works only because the end of the loop
        // empties the file again.
        storeAnalysisCodes();
        if (!c.caption)
            c.act(*this, nullptr);   // the answer is scripted before the call
        // The function passed in prepares the record buffer the form works on: blank for an
        // insert, otherwise T1 fetched by its code. That is why the confirmed delete leaves B1 and
        // H1.
        run(tevopays::UpdateJobAnal, c.request, [&c] {
            Relate::JobAnal->Open();
            if (c.request == Request::Insert) {
                Access::JobAnal->ClearBuffer();
            } else {
                JBA->CODE = "T1";
                Access::JobAnal->Fetch(JobAnalRecord::CodeKey.index);
            }
        });
        if (c.caption) {
            EXPECT_EQ(caption("UpdateJobAnal"), c.caption);
            c.act(*this, &window("UpdateJobAnal"));
        } else {
            EXPECT_FALSE(drv->isOpen("UpdateJobAnal"));
        }
        drv->settle();
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(analysisCodes(), c.codes);
        OpenedFile f(Access::JobAnal);
        // Set goes back to the start on each pass, so TryNext reads the first record still there:
        // three deletes, then a fourth read finds nothing and ends the loop. A failed delete has
        // to leave the test, or the same record would be read forever.
        while (f->Set() == Level::Benign && f->TryNext() == Level::Benign)
            ASSERT_EQ(f->Delete(), Level::Benign);
    }
}

} // namespace
} // namespace tevo::testing
