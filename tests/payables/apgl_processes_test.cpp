// The AP-to-GL runs driven headless under their windows: the range window
// (the period offered, the box disabling it, Cancel writing nothing and
// opening nothing), the interface build and the ledger posting end to end
// under their progress windows, the question answered No, and each run
// cancelled mid-way leaving whole documents only.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "payables/apgl_processes.h"
#include "payables/procedures.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "storage/record_file.h"
#include "tests/payables/support/apgl_fixture.h"

namespace tevo::testing {
namespace {

// Adds to the data fixture what the tests below share: a look at a control's state, a supply of
// posted invoices, and counts read back from the interface file and the run records.
struct APGLProcesses : APGLData {
    bool disabled(Window &w, std::string_view label) { return w.prop(w.feq(label), Prop::Disable).truth(); }

    // Invoices of period 4 (three rows each: expense, tax, control).
    std::vector<TransRecord> invoices(int n)
    {
        // The check after each posting is off for the loop only. It is set to true on leaving,
        // whatever it was before, so a test that wants it off must switch it off after this call.
        checkAfterEach = false;
        std::vector<TransRecord> out;
        for (int i = 0; i < n; ++i) {
            TransRecord t = invoice();
            // An ASSERT cannot be used in a function that returns a value, so a failed posting is
            // reported and the invoice is still added to the list.
            EXPECT_TRUE(post(t));
            out.push_back(t);
        }
        checkAfterEach = true;
        return out;
    }

    // Rows per document in ARNomTrn.
    std::map<std::int32_t, int> rowsPerDocument()
    {
        std::map<std::int32_t, int> out;
        // A document without rows gets no entry, so comparing the whole map also shows that no
        // other document was taken.
        for (const ARNomTrnRecord &r : interfaceRows())
            ++out[byValue(r.TRANSACTIONSYSID)];
        return out;
    }

    // Read in the order of the run key, so that runs()[0] is the first run by that key.
    std::vector<PostRunRecord> runs() { return all<PostRunRecord>(FileId::PostRun, PostRunRecord::PostRunKey.index); }
};

TEST_F(APGLProcesses, ACancelledRangeWindowKeepsTheRowsAndOpensNothingElse)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // Built before the second invoice is posted. A build started by mistake later on would take
    // that invoice in and change the rows compared at the end.
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 3);
    TransRecord p3 = invoice();
    p3.PERIOD = 3;
    ASSERT_TRUE(post(p3));

    CreateAPGLInterfaceFileProcedure create;
    int result = 0;
    bool ended = false;
    // Result and ended are filled in when the procedure ends, so they and the procedure object
    // have to outlive the run.
    start(create, result, ended);
    Window &range = drv.window("AP to GL Period Range");
    EXPECT_EQ(trimBoth(drv.shows(range, "?GLPostingPeriod")), "4") << "the current payables period";
    EXPECT_FALSE(disabled(range, "?GLPostingPeriod")) << "enabled on opening, whatever the box holds";
    drv.check(range, "?AllPeriods", false);
    EXPECT_FALSE(disabled(range, "?GLPostingPeriod"));
    // Checking and unchecking the box switches the period entry at once; the test goes through
    // both states because the window opens with the entry enabled in either case.
    drv.check(range, "?AllPeriods", true);
    EXPECT_TRUE(disabled(range, "?GLPostingPeriod"));
    drv.press(range, "?Cancel");
    drv.settle();
    ASSERT_TRUE(ended);
    // These procedures answer 1 when they complete and 2 when they are cancelled or refused.
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(drv.isOpen("Report Progress...")) << "no progress window";
    EXPECT_FALSE(drv.isOpen("Processing Records"));
    EXPECT_TRUE(script->shown().empty()) << "no message";
    EXPECT_EQ(rowsPerDocument(), (std::map<std::int32_t, int>{{inv.SYSID, 3}})) << "the old rows stay";
    EXPECT_EQ(AllPeriods, 1) << "nothing taken from a cancelled window";
}

TEST_F(APGLProcesses, TheBuildAndThePostingRunUnderTheirProgressWindows)
{
    // An invoice makes three rows and a payment two. With period 4 chosen, the build takes p4 and
    // pay, 5 rows of 2 documents, and leaves the invoice moved to period 3.
    TransRecord p4 = invoice(), p3 = invoice(), pay = payment();
    p3.PERIOD = 3;
    ASSERT_TRUE(post(p4));
    ASSERT_TRUE(post(p3));
    ASSERT_TRUE(post(pay));

    CreateAPGLInterfaceFileProcedure create;
    int result = 0;
    bool ended = false;
    start(create, result, ended);
    Window &range = drv.window("AP to GL Period Range");
    drv.check(range, "?AllPeriods", false);
    // Expected before the button is pressed, because the message comes up while the run is being
    // driven and has to find its answer waiting.
    script->expectMessage("The AP-GL interface file was created with 5 records of 2 documents", button::Ok,
                          "Create GL Interface File");
    drv.press(range, "?Continue");
    // The build goes on over timer ticks after the button is pressed, so the test has to keep
    // driving until the procedure has ended.
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(AllPeriods, 0);
    EXPECT_EQ(GLPostingPeriod, 4);
    EXPECT_EQ(create.Result.documents, 2);
    EXPECT_EQ(rowsPerDocument(), (std::map<std::int32_t, int>{{p4.SYSID, 3}, {pay.SYSID, 2}}));
    EXPECT_FALSE(drv.isOpen("Print Preview")) << "a process prints nothing";

    // No to the question: no run, no window.
    PostAPGLInterfaceFileProcedure refused;
    script->expectMessage("Update General Ledger?", button::No, "AP Posting");
    start(refused, result, ended);
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(result, 2);
    // The question comes before a run number is reserved, which is why the posting that follows is
    // still run 1.
    EXPECT_TRUE(runs().empty());

    // A global that outlives the procedure, so it is set for this run and emptied again once the
    // run has ended.
    CurrentUserId = "CLERK";
    // From here on this name hides the fixture's post(), so the documents have to be posted to the
    // books before it is declared.
    PostAPGLInterfaceFileProcedure post;
    script->expectMessage("Update General Ledger?", button::Yes, "AP Posting");
    script->expectMessage("Posting run 1 posted 5 of the 5 records to the general ledger.", button::Ok, "AP Posting");
    start(post, result, ended);
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    CurrentUserId = "";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(post.Result.run, 1);
    EXPECT_EQ(post.Result.posted, 5);
    checkInvariants();
    // The run number is written back to each document posted. The invoice of period 3 had no
    // interface rows and keeps 0.
    EXPECT_EQ(stored(p4.SYSID).POSTINGNUMBER, 1);
    EXPECT_EQ(stored(pay.SYSID).POSTINGNUMBER, 1);
    EXPECT_EQ(stored(p3.SYSID).POSTINGNUMBER, 0);
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].DETAILS.str(), "5 Payables Records to be processed  5 Records sucessfully processed");
    // Only the expense of the period 4 invoice; that of the other invoice has not reached the
    // ledger.
    EXPECT_EQ(moved(5000, "ADM", 4), dec("100"));
    // A set, so an id given to two ledger lines would leave fewer than the five expected.
    std::set<std::int32_t> ids;
    for (const NOMTRANRecord &l : all<NOMTRANRecord>(FileId::NOMTRAN))
        ids.insert(byValue(l.SYSID));
    EXPECT_EQ(ids, (std::set<std::int32_t>{1001, 1002, 1003, 1004, 1005})) << "ids drawn by SysId";
}

TEST_F(APGLProcesses, PostingAnEmptyInterfaceFileStillRecordsItsRun)
{
    PostAPGLInterfaceFileProcedure post;
    script->expectMessage("Update General Ledger?", button::Yes, "AP Posting");
    script->expectMessage("Posting run 1 found no interface records to post: create the GL interface file first.",
                          button::Ok, "AP Posting");
    int result = 0;
    bool ended = false;
    start(post, result, ended);
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(result, 1);
    // The question and the closing message, and nothing between them.
    EXPECT_EQ(script->shown().size(), 2u) << "no \"No Records\" for a process";
    // The run is recorded even though it posted nothing, so its number is used up.
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].POSTRUN, 1);
    EXPECT_EQ(runs()[0].DETAILS.str(), "0 Payables Records to be processed  0 Records sucessfully processed");
}

// A build that finds nothing to take says so, and what it passed over.
TEST_F(APGLProcesses, TheBuildTellsAnEmptyChoiceAndTheDocumentsAlreadyInTheLedger)
{
    // While this is set, posting the invoice also writes it to the ledger at once. It is cleared
    // again before the build, which then meets a document that is already there.
    SDT->GLLEDGERIMMEDIATE = 1;
    TransRecord atOnce = invoice();
    ASSERT_TRUE(post(atOnce));
    SDT->GLLEDGERIMMEDIATE = 0;
    CreateAPGLInterfaceFileProcedure create;
    script->expectMessage("The AP-GL interface file was created empty: no payables document of the choice waits to "
                          "be posted.\nLeft out: 1 document already in the general ledger (posted at once).",
                          button::Ok, "Create GL Interface File");
    int result = 0;
    bool ended = false;
    start(create, result, ended);
    // The box is left as it opens: the invoice belongs to the period offered, so it is within the
    // choice either way.
    drv.press(drv.window("AP to GL Period Range"), "?Continue");
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_TRUE(interfaceRows().empty());
}

// A document whose account and department the chart does not hold gets no
// rows; the build names it and the account at its end.
TEST_F(APGLProcesses, TheBuildNamesTheDocumentsItLeavesOutForAnAccountTheChartHasNot)
{
    TransRecord good = invoice(), offChart = invoice();
    offChart.DEPARTMENT = "SI";
    ASSERT_TRUE(post(good));
    // The payables take the invoice with the unknown department; it is the build that checks the
    // chart and leaves it out.
    ASSERT_TRUE(post(offChart));
    CreateAPGLInterfaceFileProcedure create;
    // The 3 records are those of the good invoice alone. One account missing from the chart keeps
    // out all rows of a document, not just the row for that account.
    script->expectMessage("The AP-GL interface file was created with 3 records of 1 document, ready to be "
                          "proofread and posted.\nLeft out until put right, to be taken by the next build: 1 "
                          "document.\nDocument " + std::to_string(offChart.INVOICENUMBER)
                              + ": GL account 5000 with department SI is not in the chart of accounts.",
                          button::Ok);
    int result = 0;
    bool ended = false;
    start(create, result, ended);
    drv.press(drv.window("AP to GL Period Range"), "?Continue");
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(rowsPerDocument(), (std::map<std::int32_t, int>{{good.SYSID, 3}}));
}

// The run ends by telling what it left out and why: here the rows of a
// document changed since the build, which the next build takes again.
TEST_F(APGLProcesses, ThePostingRunTellsWhatItLeftOutAndWhy)
{
    const std::vector<TransRecord> docs = invoices(2);
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 6);
    TransRecord touched = stored(docs[1].SYSID);
    // Only the time of the last change is altered and no amount, which is enough for the posting
    // to treat the rows built earlier as out of date.
    touched.LASTCHANGED.TIMECHANGED = 4711;
    restore(touched);
    PostAPGLInterfaceFileProcedure post;
    script->expectMessage("Update General Ledger?", button::Yes, "AP Posting");
    script->expectMessage("Posting run 1 posted 3 of the 6 records to the general ledger.\nLeft out: 3 records of "
                          "documents changed since the interface file was created; create it again to post them.",
                          button::Ok, "AP Posting");
    int result = 0;
    bool ended = false;
    start(post, result, ended);
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(result, 1);
    // Counted in rows and not in documents: the one changed invoice has 3, which with the 3 posted
    // make up the 6.
    EXPECT_EQ(post.Result.changed, 3);
}

TEST_F(APGLProcesses, ACancelledBuildKeepsWholeDocumentsAndLetsTheFileGo)
{
    const std::vector<TransRecord> docs = invoices(30);
    CreateAPGLInterfaceFileProcedure create;
    create.OneRecordPerTick = true;   // caught halfway on the manual clock
    int result = 0;
    bool ended = false;
    start(create, result, ended);
    drv.press(drv.window("AP to GL Period Range"), "?Continue");
    // Three of the thirty documents are enough to know that the build has begun and is far from
    // its end when the button is pressed.
    ASSERT_TRUE(drv.waitUntil([&] { return create.RecordsAccepted >= 3; }));
    Window &progress = drv.window("Processing Records");
    EXPECT_EQ(drv.shows(progress, "?Progress:UserString"), "Creating AP-GL Interface File");
    // Only the beginning of the text is given, since the number after it depends on the tick at
    // which the cancel takes effect.
    script->expectMessage("Creating the AP-GL interface file was cancelled: it holds the ", button::Ok);
    drv.press(progress, "?Progress:Cancel");
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(result, 2);
    const std::map<std::int32_t, int> rows = rowsPerDocument();
    // The build accepts whole documents, so the three or more accepted above must each have their
    // rows in the file.
    EXPECT_GE(rows.size(), 3u);
    EXPECT_LT(rows.size(), docs.size());
    // Three rows for each document found: a cancel that landed between the rows of one invoice
    // would leave it with one or two.
    for (const auto &[doc, n] : rows)
        EXPECT_EQ(n, 3) << "document " << doc;
    // An exclusive open succeeds only while nobody else has the file open, so it fails if the
    // cancelled build has kept it.
    RecordFile f(*ds, dictionaryFile(FileId::ARNomTrn).decl);
    EXPECT_TRUE(f.open(OpenMode::Exclusive).ok()) << "the interface file is let go";
    f.close();
}

TEST_F(APGLProcesses, ACancelledPostingLeavesEachDocumentWhollyPostedOrUntouched)
{
    const std::vector<TransRecord> docs = invoices(30);
    // Thirty invoices with three rows each.
    ASSERT_EQ(BuildAPGLInterfaceRows().rows, 90);
    PostAPGLInterfaceFileProcedure post;
    post.OneRecordPerTick = true;   // caught halfway on the manual clock
    script->expectMessage("Update General Ledger?", button::Yes, "AP Posting");
    int result = 0;
    bool ended = false;
    start(post, result, ended);
    // Here the rows read are counted, not documents: three accepted rows may belong to three
    // different invoices.
    ASSERT_TRUE(drv.waitUntil([&] { return post.RecordsAccepted >= 3; }));
    Window &progress = drv.window("Processing Records");
    EXPECT_EQ(drv.shows(progress, "?Progress:UserString"), "Updating General Ledger");
    script->expectMessage("Posting run 1 was cancelled: it posted ", button::Ok);
    drv.press(progress, "?Progress:Cancel");
    drv.settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(result, 2);
    // Rows are read by account, so the first rows read began documents
    // whose other rows come much later; those are posted all the same.
    int posted = 0;
    for (const TransRecord &d : docs) {
        const std::size_t lines = linesOf(d.SYSID).size();
        const std::int32_t number = stored(d.SYSID).POSTINGNUMBER;
        // Only two states are allowed: all three ledger lines with the run number on the document,
        // or no line and number 0. Lines without the number would be posted a second time by a
        // later run, and a number without lines would lose them.
        EXPECT_TRUE((lines == 3 && number == 1) || (lines == 0 && number == 0)) << "document " << d.SYSID;
        // The comparison gives 1 for a posted document and 0 for an untouched one.
        posted += lines == 3;
    }
    // Together with the next line this shows that the cancel really came halfway; at either end
    // the check of each document would prove little.
    EXPECT_GT(posted, 0);
    EXPECT_LT(posted, 30);
    // The result counts rows, so 12 posted documents would give 36. The run record below has to
    // tell the same number.
    EXPECT_EQ(post.Result.posted, 3 * posted);
    checkInvariants();
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].DETAILS.str(), "90 Payables Records to be processed  " + std::to_string(3 * posted)
                                           + " Records sucessfully processed");

    // The next build takes the documents not posted, and only those.
    EXPECT_EQ(BuildAPGLInterfaceRows().documents, 30 - posted);
}

// The payments list of this program holds the interface file as a related
// file of Trans: the build is made beside it, and the window stays.
TEST_F(APGLProcesses, ThisProgramsPaymentsWindowDoesNotStopTheBuild)
{
    TransRecord inv = invoice();
    ASSERT_TRUE(post(inv));
    // Left running: its window has to be open, with its files, when the build starts.
    drv.start([] { tevopays::BrowseVendorPayments(); });
    drv.settle();
    ASSERT_TRUE(drv.isOpen("Payments to Vendors"));

    CreateAPGLInterfaceFileProcedure create;
    int result = 0;
    bool ended = false;
    start(create, result, ended);
    // It can be prepared after the start because the build waits in its range window until
    // Continue is pressed.
    script->expectMessage("The AP-GL interface file was created with 3 records of 1 document", button::Ok);
    drv.press(drv.window("AP to GL Period Range"), "?Continue");
    ASSERT_TRUE(drv.waitUntil([&] { return ended; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rowsPerDocument(), (std::map<std::int32_t, int>{{inv.SYSID, 3}}));
    EXPECT_TRUE(drv.isOpen("Payments to Vendors"));
    // Closed here so that the procedure behind the window has ended before the test does.
    drv.press(drv.window("Payments to Vendors"), "?Close");
    drv.settle();
}

// Two runs of this program on the interface file: while one is under way,
// the build, or a posting beside a build, is refused, naming the window to
// wait for; the run under way goes on to its end.
struct SecondRunCase {
    // buildFirst tells which of the two runs is under way when the other is started, and told is
    // the message that refuses the second.
    const char *name;
    bool buildFirst;
    const char *told;
};
void PrintTo(const SecondRunCase &c, std::ostream *os) { *os << c.name; }

struct SecondRun : APGLProcesses, ::testing::WithParamInterface<SecondRunCase> {};

TEST_P(SecondRun, IsRefusedNamingTheWindowOfTheFirst)
{
    const SecondRunCase &c = GetParam();
    invoices(10);
    // A posting needs rows to work on, so they are built beforehand when it goes first. When the
    // build goes first it makes them itself.
    if (!c.buildFirst) {
        ASSERT_EQ(BuildAPGLInterfaceRows().rows, 30);
    }
    CreateAPGLInterfaceFileProcedure create;
    PostAPGLInterfaceFileProcedure post;
    // One record per tick keeps the first run going while the second is started; at full speed it
    // might be over before the two could meet.
    create.OneRecordPerTick = post.OneRecordPerTick = true;   // the first caught halfway
    int firstResult = 0, secondResult = 0;
    bool firstEnded = false, secondEnded = false;
    if (c.buildFirst) {
        start(create, firstResult, firstEnded);
        drv.press(drv.window("AP to GL Period Range"), "?Continue");
        ASSERT_TRUE(drv.waitUntil([&] { return create.RecordsAccepted >= 2; }));
        // The posting asks its question before it finds the file in use, so both messages are
        // expected, in this order.
        script->expectMessage("Update General Ledger?", button::Yes);
        script->expectMessage(c.told, button::Ok);
        start(post, secondResult, secondEnded);
    } else {
        script->expectMessage("Update General Ledger?", button::Yes);
        start(post, firstResult, firstEnded);
        ASSERT_TRUE(drv.waitUntil([&] { return post.RecordsAccepted >= 2; }));
        script->expectMessage(c.told, button::Ok);
        // The build refuses only after its range window, so Continue has to be pressed before the
        // message comes.
        start(create, secondResult, secondEnded);
        drv.press(drv.window("AP to GL Period Range"), "?Continue");
    }
    drv.settle();
    ASSERT_TRUE(secondEnded);
    // The refusal must not end or disturb the run that was there first.
    EXPECT_FALSE(firstEnded) << "the first run goes on";
    // Prepared only now, after the refusal has been seen, since the first run tells its result at
    // its own end.
    script->expectMessage(c.buildFirst ? "The AP-GL interface file was created with 30 records"
                                       : "Posting run 1 posted 30 of the 30 records",
                          button::Ok);
    ASSERT_TRUE(drv.waitUntil([&] { return firstEnded; }));
    EXPECT_EQ(firstResult, 1);
    // Thirty in both cases: posting leaves the interface rows in their file, and the refused build
    // has not emptied it.
    EXPECT_EQ(interfaceRows().size(), 30u);
    EXPECT_EQ(runs().size(), c.buildFirst ? 0u : 1u) << "the refused posting reserved no run";
}
// The last argument names each instance after its row, so the names have to be unique within the
// table.
INSTANTIATE_TEST_SUITE_P(
    Runs, SecondRun,
    ::testing::Values(SecondRunCase{"APostingBesideABuild", true,
                                    "The general ledger was not updated: this program is building the interface "
                                    "records: wait for its window \"Processing Records\" (Creating AP-GL Interface "
                                    "File) to close."},
                      SecondRunCase{"ABuildBesideAPosting", false,
                                    "The AP-GL interface records were not built: this program is posting the "
                                    "interface records into the ledger: wait for its window \"Processing Records\" "
                                    "(Updating General Ledger) to close."}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace tevo::testing
