// Job costing's lists driven headless over the job books, as one table of
// (list, action, what it shows): each tab's order and locator, the option
// and step locators, the pick and view requests, the customer range with
// its Add, and the transaction list's title, heading and signs per kind.
// Then an empty file: no row, nothing written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dictionary/exported_procedures.h"
#include "jobcosting/procedures.h"
#include "job_windows.h"
#include "support/job_books.h"
#include "tests/utilities/list_rows.h"

namespace tevo::testing {
namespace {

// Every case reads its list as text: a row's columns are separated by '|', column and highlighted
// cut out the part wanted, and a case joins such parts into the one string it is judged by. SetUp
// stores the job books and two customer types before any list opens.
struct JobLists : JobWindows {
    void SetUp() override
    {
        JobWindows::SetUp();
        ASSERT_TRUE(jobbooks::storeJobBooks());
        store(FileId::SYSNUMB, SYSNUMBRecord{});
        // TRADE is stored before RETL, so the expected "RETL,TRADE" of the customer types case
        // shows the list's own order and not the order of storing.
        for (const auto &[code, description] : {std::pair{"TRADE", "Trade customer"}, {"RETL", "Retail"}}) {
            TypesRecord t;
            t.CODE = code;
            t.DESCRIPTION = description;
            store(FileId::Types, t);
        }
    }
    // The given column (from 0) of every row, joined by ",".
    std::string column(Window &w, std::size_t at = 0, const char *list = "?Browse:1")
    {
        std::string out;
        // A flag, not out.empty(), decides on the comma because leading values can be blank: five
        // rows reading blank, blank, Y, blank, Y must give ",,Y,,Y", which keeps one place for
        // each row.
        bool first = true;
        for (const std::string &row : listRows(w, list)) {
            std::size_t from = 0;
            // Each pass moves from just past the next '|'. For "a|b|c" and at 1, from becomes 2
            // and the part up to the next '|' is "b". The last column has no '|' after it, and
            // substr then stops at the end of the row. The column asked for must exist in the row.
            for (std::size_t n = 0; n < at; ++n)
                from = row.find('|', from) + 1;
            out += (first ? "" : ",") + row.substr(from, row.find('|', from) - from);
            first = false;
        }
        return out;
    }
    std::string highlighted(Window &w)
    {
        const std::string row = drv->shows(w, "?Browse:1");
        // Only the first column is kept, so a locator on another column is still reported by the
        // row's first value, as "rep" typed against descriptions is by REP.
        return trimmed(row.substr(0, row.find('|')));
    }
    // The heading of a column, from 1.
    std::string heading(Window &w, int column)
    {
        // Headings count from 1 while column counts from 0, so heading 7 belongs to the values
        // column would give for 6. A column number outside the list throws, and a column without a
        // heading gives an empty text.
        return w.list(w.feq("?Browse:1"))->columns().columns.at(std::size_t(column - 1)).header.value_or("");
    }
};

// The job a pick list left in its thread's buffer.
std::string picked;

// One row of the table: list is run with request, act drives the window that opens and returns
// what it saw as one string, and that string must equal expected. A std::function lets a list that
// takes arguments be wrapped in a lambda beside the plain ones.
struct ListCase {
    const char *name;
    std::function<void()> list;
    int request;
    std::function<std::string(JobLists &, Window &)> act;
    const char *expected;
};

// The cases run in this order over the same books, because SetUp runs once for the whole table.
// The job B900 added by the customer's jobs case therefore stays for those after it, and a case
// listing all jobs belongs before it.
const ListCase kCases[] = {
    {"jobs by number", tevojobs::BrowseJobs, 0, [](JobLists &t, Window &w) { return t.column(w); },
     "A050,K100,O200,P300,S400"},
    {"jobs by customer, located by a code in either case", tevojobs::BrowseJobs, 0,
     [](JobLists &t, Window &w) {
         t.drv->chooseTab(w, "By C&ustomer");
         const std::string order = t.column(w);
         // Lower case letters must find BIRCH, whose jobs are A050 and O200; the highlight lands
         // on the first of them in this tab's order.
         t.drv->type(w, "?JOB:CUSTOMER", "bir");
         return order + " at " + t.highlighted(w);
     },
     "K100,S400,A050,O200,P300 at A050"},
    {"jobs by sales person", tevojobs::BrowseJobs, 0,
     [](JobLists &t, Window &w) {
         t.drv->chooseTab(w, "By &Salesperson");
         const std::string order = t.column(w);
         t.drv->type(w, "?JOB:SALESPERSON", "SAM");
         return order + " at " + t.highlighted(w);
     },
     "S400,O200,K100,A050,P300 at K100"},
    {"jobs by type, one naming no type among them", tevojobs::BrowseJobs, 0,
     [](JobLists &t, Window &w) {
         t.drv->chooseTab(w, "By Job &Type");
         const std::string order = t.column(w);
         t.drv->type(w, "?JOB:JOBTYPE", "X");
         return order + " at " + t.highlighted(w);
     },
     "O200,P300,K100,A050,S400 at S400"},
    {"a completed job says so", tevojobs::BrowseJobs, 0, [](JobLists &t, Window &w) { return t.column(w, 5); },
     ",,Y,,Y"},
    {"picking a job: Select shown, the choice left in the buffer",
     [] {
         tevojobs::BrowseJobs();
         // The buffer belongs to the list's thread, so the number is copied out here, once the
         // list has returned, for the test to read.
         picked = JOB->JOBNUMBER.str();
     },
     Request::Select,
     [](JobLists &t, Window &w) {
         // Read before the press, since choosing a row ends the list and its controls with it.
         const bool shown = w.prop(w.feq("?Select:2"), Prop::Hide).number().isZero();
         t.drv->selectRow(w, "?Browse:1", 3);
         t.drv->press(w, "?Select:2");
         t.drv->settle();
         return std::string(shown ? "shown " : "hidden ") + std::to_string(t.response) + " " + picked;
     },
     "shown 1 O200"},
    {"Close of a pick list answers 2", tevojobs::BrowseJobs, Request::Select,
     [](JobLists &t, Window &w) {
         t.drv->press(w, "?Close");
         t.drv->settle();
         return std::to_string(t.response);
     },
     "2"},
    {"viewing: Add, Edit and Delete call no form", tevojobs::BrowseJobs, Request::View,
     [](JobLists &t, Window &w) {
         // None of the three may open UpdateJobs under a view request, and the five jobs must
         // still be listed afterwards.
         for (const char *b : {"?Insert:3", "?Change:3", "?Delete:3"})
             t.drv->press(w, b);
         return std::string(t.drv->isOpen("UpdateJobs") ? "a form" : "no form") + " " + t.column(w);
     },
     "no form A050,K100,O200,P300,S400"},
    {"job types by description, then by code", tevojobs::BrowseJobType, 0,
     [](JobLists &t, Window &w) {
         std::string out = t.column(w, 1);
         t.drv->type(w, "?JTP:DESCRIPTION", "rep");
         out += " at " + t.highlighted(w);
         t.drv->chooseTab(w, "By &Code");
         t.drv->type(w, "?JTP:CODE", "res");
         return out + "; " + t.column(w) + " at " + t.highlighted(w);
     },
     "Commercial,Repairs,Residential at REP; COM,REP,RES at RES"},
    {"analysis codes by code, then by kind with the option locator", tevojobs::BrowseJobAnalysis, 0,
     [](JobLists &t, Window &w) {
         std::string out = t.column(w);
         t.drv->chooseTab(w, "By &Type");
         out += "; " + t.column(w);
         // FIX and MAT are both of kind M, and the option moves the highlight to the first of the
         // group, FIX.
         t.drv->chooseRadio(w, "&M");
         return out + " at " + t.highlighted(w);
     },
     "FIX,INC,LAB,MAT; INC,LAB,FIX,MAT at FIX"},
    {"a customer's jobs, a new one taking the customer", [] { tevojobs::SelectCustomerJob("BIRCH"); }, 0,
     [](JobLists &t, Window &w) {
         std::string out = t.column(w);
         t.drv->press(w, "?Insert:3");
         Window &form = t.window("UpdateCustomerJob");
         // The customer is read before anything is typed, which shows that the list's range filled
         // it in.
         out += " " + trimmed(t.drv->shows(form, "?JOB:CUSTOMER")) + " " + form.prop(0, Prop::Text).text();
         t.drv->type(form, "?JOB:JOBNUMBER", "B900");
         t.drv->press(form, "?OK");
         // The list is read again after OK: B900 has to appear in its place between A050 and O200.
         return out + "; " + t.column(w);
     },
     "A050,O200 BIRCH Adding a Jobs Record; A050,B900,O200"},
    {"customer types picked by a typed letter", tevojobs::SelectTypes, Request::Select,
     [](JobLists &t, Window &w) {
         // Control 0 is the window itself, so these are its title and its help topic.
         std::string out = w.prop(0, Prop::Text).text() + "|" + w.prop(0, Prop::Help).text() + "|" + t.column(w);
         t.drv->key(w, "?Browse:1", 'T');
         t.drv->press(w, "?Select:2");
         t.drv->settle();
         return out + " at " + std::to_string(t.response);
     },
     "Select Type|~BrowseTypes|RETL,TRADE at 1"},
    {"income lines: credits positive, debits negative", [] { tevojobs::BrowseJobTransactions("I", "K100"); }, 0,
     [](JobLists &t, Window &w) {
         // Amounts hold commas of their own: the expected text is three values, 4,000.00 then
         // 2,250.00 then -250.00.
         return w.prop(0, Prop::Text).text() + "|" + t.heading(w, 7) + "|" + t.column(w, 4);
     },
     "Income Transactions for Job K100|Customer|4,000.00,2,250.00,-250.00"},
    {"labor lines: debits positive, credits negative", [] { tevojobs::BrowseJobTransactions("L", "O200"); }, 0,
     [](JobLists &t, Window &w) {
         return w.prop(0, Prop::Text).text() + "|" + t.heading(w, 7) + "|" + t.column(w, 4);
     },
     "Labor Transactions for Job O200|Vendor|6,700.00,-200.00"},
    {"materials lines by analysis code, stepped by a typed letter",
     [] { tevojobs::BrowseJobTransactions("M", "K100"); }, 0,
     [](JobLists &t, Window &w) {
         std::string out = w.prop(0, Prop::Text).text() + "|" + t.column(w) + "|" + t.column(w, 4);
         t.drv->key(w, "?Browse:1", 'M');
         return out + " at " + t.highlighted(w);
     },
     "Materials Transactions for Job K100|FIX,MAT,MAT|600.00,3,000.00,-100.00 at MAT"},
    {"no line of the kind: an empty list under its title", [] { tevojobs::BrowseJobTransactions("L", "A050"); }, 0,
     [](JobLists &t, Window &w) { return w.prop(0, Prop::Text).text() + "|" + t.column(w); },
     "Labor Transactions for Job A050|"},
    {"another kind keeps the list's own title and heading", [] { tevojobs::BrowseJobTransactions("X", "K100"); },
     0, [](JobLists &t, Window &w) { return w.prop(0, Prop::Text).text() + "|" + t.heading(w, 7); },
     "Browse the Job Transactions|Customer"},
};

TEST_F(JobLists, OrdersLocatorsRequestsAndRows)
{
    for (const ListCase &c : kCases) {
        SCOPED_TRACE(c.name);
        run(c.list, c.request);
        Window *w = nullptr;
        // The list runs on a thread of its own, so windows of thread 0 are passed over and the
        // last open one of the others is taken.
        for (Window *open : openWindows())
            if (open->thread() != 0 && open->isOpen())
                w = open;
        // Stops the whole table, as the next line needs the window.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c.act(*this, *w), c.expected);
        // Most cases leave their list open; closing what remains keeps the next case from finding
        // an old window.
        for (Window *open : openWindows())
            drv->close(*open);
        drv->settle();
    }
}

// Opening a list writes nothing: an empty file shows no row, and neither
// Jobs, Trans nor JobType gains a record.
TEST_F(JobWindows, AnEmptyFileShowsNoRowAndNothingIsWritten)
{
    // This test uses JobWindows and not JobLists, so no job books are stored.
    for (auto list : {tevojobs::BrowseJobs, tevojobs::BrowseJobType, tevojobs::BrowseJobAnalysis}) {
        run(list);
        Window *w = openWindows().back();
        EXPECT_TRUE(listRows(*w, "?Browse:1").empty());
        drv->close(*w);
        drv->settle();
    }
    EXPECT_TRUE(stored<JobsRecord>(FileId::Jobs).empty());
    EXPECT_TRUE(stored<TransRecord>(FileId::Trans).empty());
    EXPECT_TRUE(stored<JobTypeRecord>(FileId::JobType).empty());
    EXPECT_TRUE(stored<JobAnalRecord>(FileId::JobAnal).empty());
}

} // namespace
} // namespace tevo::testing

namespace tevo::testing {
namespace {

// What job costing exports is reached by name while it is loaded, the two
// lists that take texts with their texts; unloaded, none is.
TEST_F(JobLists, TheExportedListsAndFormsAreReachedByName)
{
    for (const char *name : {"BrowseJobs", "UpdateJobs", "BrowseJobType", "UpdateJobType", "SelectTypes",
                             "BrowseJobAnalysis", "UpdateCustomerJob"})
        EXPECT_NE(findExported(name), nullptr) << name;
    for (const char *name : {"SelectCustomerJob", "BrowseJobTransactions"})
        EXPECT_NE(findExportedWithTexts(name), nullptr) << name;
    // A name that is not exported must be answered with null even while the library is loaded.
    EXPECT_EQ(findExported("UpdateJobAnal"), nullptr) << "job costing's own";

    run([] {
        // The texts go in the order of the list's parameters, first the kind and then the job.
        const std::string_view texts[] = {"M", "K100"};
        callExported("BrowseJobTransactions", texts);
    });
    Window &lines = *openWindows().back();
    EXPECT_EQ(lines.prop(0, Prop::Text).text(), "Materials Transactions for Job K100");
    EXPECT_EQ(listRows(lines, "?Browse:1").size(), 3u);
    drv->press(lines, "?Close");
    drv->settle();

    // Shutting the library down must withdraw its names from both lookups, with and without texts.
    tevojobs::LibraryShutdown();
    EXPECT_EQ(findExportedWithTexts("BrowseJobTransactions"), nullptr);
    EXPECT_EQ(findExported("BrowseJobs"), nullptr);
    // Loaded again because killMore, at the end of the test, calls KILL and shuts the library down
    // itself.
    tevojobs::LibraryStartup();
}

} // namespace
} // namespace tevo::testing
