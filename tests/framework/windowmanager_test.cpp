// The request/response protocol of window procedures, as one table of
// cases driven headless on the depots file: a list procedure (a plain list
// of depots, written here as the smallest window component) that calls an
// update form through Run(number, request), built the way every procedure
// of the system is built on WindowManager. The list answers Close with 1,
// as a pick list with 2; a list opened for viewing never calls its form;
// the form inserts, changes, deletes (asked first, never shown) and views;
// Cancel puts the buffer back and asks first when the record changed; a
// failed Init still runs Kill and answers 2; the form's place comes back
// from the INI file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/dialogs/standard.h"
#include "runtime/system/help.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/framework/files_fixture.h"
#include "tests/framework/plain_list.h"
#include "tests/framework/procedure_fixture.h"

namespace tevo::testing {
namespace {

using T = ControlType;

// The name in .from is the one BrowseDepots::Init binds its rows to. The View, Broken and Several
// buttons get their meaning from the map filled in the BrowseDepots constructor.
const WindowDefRegistration browseDepotsDef("tevotest$wm01", {
    .label = "P1$QUICKWINDOW",
    .caption = "Depots",
    .at = {0, 0, 200, 120},
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .format = "20L(2)|M~Code~@s4@80L(2)~Name~@s20@", .from = "Queue:Browse"},
        {.type = T::Button, .feq = "?SELECT:2", .text = "&Select"},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Add"},
        {.type = T::Button, .feq = "?CHANGE:3", .text = "&Edit"},
        {.type = T::Button, .feq = "?DELETE:3", .text = "&Delete"},
        {.type = T::Button, .feq = "?VIEW:3", .text = "&View"},
        {.type = T::Button, .feq = "?BROKEN:3", .text = "Broken"},
        {.type = T::Button, .feq = "?BATCH:3", .text = "Add &Several"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose"},
    },
});

// The .use names are turned into fields of the depot buffer by the resolver that Protocol::SetUp
// adds, so the entries show and edit that buffer. The help topic is the one the toolbar test
// expects to see twice.
const WindowDefRegistration updateDepotDef("tevotest$wm02", {
    .label = "P1$QUICKWINDOW",
    .caption = "Depot",
    .at = {10, 10, 160, 80},
    .help = "~UpdateDepot",
    .controls = {
        {.type = T::Prompt, .text = "&Code:"},
        {.type = T::Entry, .feq = "?DEP:CODE", .picture = "@s4", .use = "DEP:CODE", .flags = attr::Required},
        {.type = T::Prompt, .text = "&Name:"},
        {.type = T::Entry, .feq = "?DEP:NAME", .picture = "@s20", .use = "DEP:NAME"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
        {.type = T::Button, .feq = "?HELP", .text = "&Help"},
    },
});

// Declared ahead because the procedures hold a reference to the fixture, while the fixture's
// runList builds a BrowseDepots and so needs that type complete.
struct Protocol;

// What every procedure's Init does first and its Kill last.
struct TestProcedure : WindowManager {
    Protocol &p;
    ToolbarClass toolbar;

    TestProcedure(Protocol &protocol, const char *name);
    // The request taken, the framework's Init, the thread's VCRRequest
    // hooked, the globals cleared, the toolbar added.
    int begin(int firstField);
    // The framework's Kill, then the files closed.
    int end();
};

// The update form: the steps every form's Init and Kill take, in order.
struct UpdateDepot : TestProcedure {
    // The second name is the one the tests find the window by. Building the member does not show
    // the window; that happens at Open(w) in Init, which a delete or a failed Init never reaches.
    Window w{windowDef("tevotest$wm02", "P1$QUICKWINDOW"), "UpdateDepot"};
    bool failInit = false;

    UpdateDepot(Protocol &protocol, bool fail);
    int Init() override;
    int Kill() override;
    void PrimeFields() override;
    int TakeAccepted() override;
};

// The list procedure.
struct BrowseDepots : TestProcedure {
    Window w{windowDef("tevotest$wm01", "P1$QUICKWINDOW"), "BrowseDepots"};
    PlainList<DepotRec> list;

    explicit BrowseDepots(Protocol &protocol);
    int Init() override;
    int Kill() override;
    // Overriding this form of Run hides the base's Run without arguments, which runList calls,
    // hence the using line below.
    int Run(int number, int request) override;
    using WindowManager::Run;
};

// The procedures write what they did into this fixture and the tests read it from there, so the
// fixture must outlive each procedure that refers to it.
struct Protocol : ManagedFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;
    INIClass ini;
    int resolver = 0;

    // What the procedures did.
    int formsShown = 0;
    int formKills = 0;
    // Copied from the list when it ends, one entry for each form call. While the list is still
    // open, lastFormAnswer is the one to read.
    std::vector<int> formAnswers;
    // Stays at -1 until the list has returned, so a list that never ended cannot pass for one that
    // answered.
    int listAnswer = -1;
    std::string nameAfterForm, nameAfterList;   // the thread's procedure name at errors
    std::int32_t vcrAfterForm = 0;              // the thread's VCRRequest when the form returned

    void SetUp() override
    {
        ManagedFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        // Looks a name such as DEP:CODE up in the layout and hands back that field of the depot
        // buffer, or an empty reference for a name the layout lacks. The number returned is needed
        // to remove the resolver again.
        resolver = addUseResolver([this](std::string_view name) -> FieldRef {
            const RecordLayout &l = depotFile.layout;
            const int i = l.find(name);
            return i >= 0 ? fieldAt(l, &depot, i) : FieldRef{};
        });
        ASSERT_TRUE(ini.Init(folder + "/tevotest.INI"));
        ASSERT_EQ(depots.Open(), Level::Benign);
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
    }
    void TearDown() override
    {
        // The resolver holds this fixture's address, so it may not stay registered after the
        // fixture is gone.
        removeUseResolver(resolver);
        drv.reset();
        ManagedFiles::TearDown();
    }

    // Calls the list as a menu would, with the request going in through globalRequest and the
    // answer coming out through globalResponse. It returns while the list waits for input, so the
    // answers below are filled in only when a test closes the window.
    void runList(int request)
    {
        drv->start([this, request] {
            *globalRequest = std::uint8_t(request);
            BrowseDepots proc(*this);
            listAnswer = proc.Run();
            nameAfterList = errors.GetProcedureName();
            formAnswers = proc.list.answers;
            *globalResponse = std::uint8_t(listAnswer);
        });
    }
    int lastFormAnswer = 0;   // the list's last form call answered
    std::vector<std::string> depotsNow()
    {
        std::vector<std::string> out;
        // Starts before the first record in code order and reads to the end. This overwrites the
        // depot buffer, so a test that wants to check the buffer must do so before calling it.
        depots.Set(DepotCodeKey);
        while (depots.Next() == Level::Benign)
            out.push_back(depot.CODE.str() + ":" + depot.NAME.str());
        return out;
    }
};

TestProcedure::TestProcedure(Protocol &protocol, const char *name) : WindowManager(name), p(protocol)
{
    // Set while the object is built, so that both are in place before Run gets to Init.
    Errors = &p.errors;
    INIMgr = &p.ini;
}

int TestProcedure::begin(int firstField)
{
    return beginProcedure(*this, toolbar, firstField);
}

int TestProcedure::end()
{
    // Any result but Benign is passed straight on and the file is left alone.
    if (int r = WindowManager::Kill(); r != Level::Benign)
        return r;
    // Still false when Init stopped before opening the file, as the Broken button makes it do.
    // Without this test Kill would close a file that this procedure had not opened.
    if (FilesOpened)
        p.relDepots.Close();
    return Level::Benign;
}

UpdateDepot::UpdateDepot(Protocol &protocol, bool fail) : TestProcedure(protocol, "UpdateDepot"), failInit(fail) {}

int UpdateDepot::Init()
{
    if (int r = begin(w.feq("?DEP:NAME")); r != Level::Benign)
        return r;
    AddItem(w.feq("?CANCEL"), Response::Cancelled);
    toolbar.HelpButton = w.feq("?HELP");
    AddUpdateFile(p.depots);
    // Leaves before the file is opened, FilesOpened is set or the window is shown, so Kill meets a
    // procedure that is only half set up.
    if (failInit)
        return Level::Fatal;   // as when a file cannot be opened
    p.relDepots.Open();
    FilesOpened = true;
    Primary = &p.relDepots;
    // A viewed record gets no OkControl and no priming, so OK does not save it, and cancelling
    // closes the form without the question about changes.
    if (Request == Request::View && !Batch) {
        CancelAction = CancelMode::Close;
    } else {
        OkControl = w.feq("?OK");
        // A delete ends here: the question is asked and the record deleted or kept inside
        // PrimeUpdate, and the result sends Init back before Open. The form then answers 1 for a
        // deletion and 2 for a refusal, with formsShown still 0.
        if (PrimeUpdate() != Level::Benign)
            return Level::Notify;
    }
    Open(w);
    ++p.formsShown;
    // The code is the key the depots are found by, so a change may edit the name but not the code.
    if (Request == Request::Change)
        w.setProp(w.feq("?DEP:CODE"), Prop::ReadOnly, 1);
    SetAlerts();
    return Level::Benign;
}

int UpdateDepot::Kill()
{
    // Counted before end() can return early, so a form whose Init failed is counted too.
    ++p.formKills;
    return end();
}

// The name a new record starts with. In a batch insert it is set again for each record, which is
// why C and D are stored as "(new depot)" when only their codes are typed.
void UpdateDepot::PrimeFields() { p.depot.NAME = "(new depot)"; }

int UpdateDepot::TakeAccepted()
{
    // The manager handles the control first. In view mode it knows of no OK button, because Init
    // left OkControl unset, so the form has to post the close itself.
    const int r = WindowManager::TakeAccepted();
    if (Request == Request::View && w.field() == w.feq("?OK"))
        w.post(event::CloseWindow);
    return r;
}

BrowseDepots::BrowseDepots(Protocol &protocol)
    : TestProcedure(protocol, "BrowseDepots"), list(*this, protocol.depots, protocol.depotFile.layout, DepotCodeKey)
{
    // Each button maps to the two arguments of Run. The number picks the kind of form: 1 is the
    // plain one, 2 fails in Init and 3 inserts in a batch.
    list.buttons.insert({{"?VIEW:3", {1, Request::View}},
                         {"?BROKEN:3", {2, Request::Change}},
                         {"?BATCH:3", {3, Request::Insert}}});
}

int BrowseDepots::Init()
{
    if (int r = begin(w.feq("?BROWSE:1")); r != Level::Benign)
        return r;
    // The request is known only after begin() has taken it, so the answer of the Close button is
    // chosen here and not in the constructor.
    AddItem(w.feq("?CLOSE"), Request == Request::Select ? Response::Cancelled : Response::Completed);
    p.relDepots.Open();
    FilesOpened = true;
    // The name must be the one in the list control's .from, and the binding comes before Open so
    // that the list has its rows when the window appears.
    w.bindQueue("Queue:Browse", list.rows);
    list.w = &w;
    Open(w);
    if (Request != Request::Select)
        w.hide(w.feq("?SELECT:2"));
    AddItem(list);
    toolbar.HelpButton = 0;
    SetAlerts();
    return Level::Benign;
}

int BrowseDepots::Kill() { return end(); }

int BrowseDepots::Run(int number, int request)
{
    WindowManager::Run(number, request);
    // Request is what the list itself was opened for, while the argument is what the button asked
    // for. A list opened for viewing answers 2 here before any form is built, so three presses
    // leave {2, 2, 2}.
    if (Request == Request::View)
        return Response::Cancelled;
    *globalRequest = std::uint8_t(request);
    // A new form for each call, so no state is carried from one to the next; only the buffer, the
    // files and the INI file are shared.
    UpdateDepot form(p, number == 2);
    if (number == 3)
        form.InsertAction = InsertMode::Batch;
    *globalResponse = std::uint8_t(form.Run());
    p.lastFormAnswer = *globalResponse;
    // Read after the form has returned. It must be the list's name again, which shows that the
    // form took its own name off even when its Init failed.
    p.nameAfterForm = p.errors.GetProcedureName();
    // Copied before the next line clears the request, or the toolbar test would find the cleared
    // value in place of the code the form left behind.
    p.vcrAfterForm = *vcrRequest;
    *vcrRequest = 0;
    return *globalResponse;
}

// The act function must leave the list closed, because the list's answers are written at its end.
// An empty bufferAfter means that the buffer is not checked.
struct Case {
    const char *name;
    int listRequest;
    std::function<void(Protocol &, Window &list)> act;
    int listAnswer;
    std::vector<int> formAnswers;
    int formsShown;
    std::vector<std::string> depotsAfter;
    std::string bufferAfter;   // the depot buffer when the list ended
};

const std::vector<std::string> kUnchanged{"A:Athlone", "B:Bray"};

// Looked up afresh at each use, since each call of the form opens another window under the same
// name.
Window &form(Protocol &p) { return p.drv->window("UpdateDepot"); }

void pressOk(Protocol &p)
{
    // The id is taken before the press, as the window may be gone afterwards, and it tells this
    // window from a later one of the same name.
    const int id = form(p).id();
    p.drv->press(form(p), "?OK");
    EXPECT_TRUE(p.drv->waitClosed(id));
}

const Case kCases[] = {
    {"a menu list answers 1 on Close", Request::None,
     [](Protocol &p, Window &list) {
         EXPECT_TRUE(list.effectivelyHidden(list.feq("?SELECT:2")));
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {}, 0, kUnchanged, ""},
    {"a pick list answers 2 on Close", Request::Select,
     [](Protocol &p, Window &list) { p.drv->press(list, "?CLOSE"); }, Response::Cancelled, {}, 0, kUnchanged, ""},
    {"a pick list leaves the chosen record in the buffer", Request::Select,
     [](Protocol &p, Window &list) {
         // Rows count from 1 and stand in code order, so row 2 is Bray.
         p.drv->selectRow(list, "?BROWSE:1", 2);
         p.drv->press(list, "?SELECT:2");
     },
     Response::Completed, {}, 0, kUnchanged, "B:Bray"},
    {"a list opened for viewing calls no form and answers 2", Request::View,
     [](Protocol &p, Window &list) {
         for (const char *button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"})
             p.drv->press(list, button);
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2, 2, 2}, 0, kUnchanged, ""},
    {"insert primes the record and adds it on OK", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?INSERT:3");
         EXPECT_EQ(p.drv->shows(form(p), "?DEP:NAME"), "(new depot)");
         p.drv->type(form(p), "?DEP:CODE", "C");
         p.drv->type(form(p), "?DEP:NAME", "Cork");
         pressOk(p);
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {1}, 1, {"A:Athlone", "B:Bray", "C:Cork"}, "C:Cork"},
    {"change writes the highlighted record on OK", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->selectRow(list, "?BROWSE:1", 2);
         p.drv->press(list, "?CHANGE:3");
         p.drv->type(form(p), "?DEP:NAME", "Bray Harbour");
         pressOk(p);
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {1}, 1, {"A:Athlone", "B:Bray Harbour"}, "B:Bray Harbour"},
    {"delete asks, deletes and never shows the form", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->selectRow(list, "?BROWSE:1", 1);
         // The answer must be lined up before the press, because the question comes up while the
         // press is being handled.
         p.script->expectMessage("delete the highlighted record", button::Yes, "Confirm Delete");
         p.drv->press(list, "?DELETE:3");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {1}, 0, {"B:Bray"}, ""},
    {"delete declined answers 2 and deletes nothing", Request::None,
     [](Protocol &p, Window &list) {
         p.script->expectMessage("delete the highlighted record", button::No);
         p.drv->press(list, "?DELETE:3");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2}, 0, kUnchanged, ""},
    {"view shows the record, writes nothing and answers 2", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?VIEW:3");
         // What is typed reaches neither the file nor the buffer the list ends with, which holds
         // A:Athlone again.
         p.drv->type(form(p), "?DEP:NAME", "Typed in view");
         pressOk(p);
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2}, 1, kUnchanged, "A:Athlone"},
    {"cancel of a changed record discarded puts the buffer back", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?CHANGE:3");
         p.drv->type(form(p), "?DEP:NAME", "Anything");
         p.script->expectMessage("has been changed", button::No, "Record Changed");
         p.drv->press(form(p), "?CANCEL");
         EXPECT_FALSE(p.drv->isOpen("UpdateDepot"));
         // Checked while the list is still open, so it is the form's cancel that restored the
         // buffer and not the end of the list.
         EXPECT_EQ(p.depot.NAME.str(), "Athlone");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2}, 1, kUnchanged, "A:Athlone"},
    {"cancel query: Cancel keeps the form, Yes saves as OK would", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?CHANGE:3");
         p.drv->type(form(p), "?DEP:NAME", "Athlone West");
         // Each query uses up one scripted answer. Cancel returns to the form with the typed name
         // intact; closing the window then brings the same query, and Yes writes the record and
         // makes the form answer 1.
         p.script->expectMessage("has been changed", button::Cancel);
         p.drv->press(form(p), "?CANCEL");
         ASSERT_TRUE(p.drv->isOpen("UpdateDepot"));
         p.script->expectMessage("has been changed", button::Yes);
         p.drv->close(form(p));
         EXPECT_FALSE(p.drv->isOpen("UpdateDepot"));
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {1}, 1, {"A:Athlone West", "B:Bray"}, "A:Athlone West"},
    {"cancel of an unchanged record asks nothing", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?CHANGE:3");
         p.drv->press(form(p), "?CANCEL");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2}, 1, kUnchanged, "A:Athlone"},
    {"a batch insert stores each record and starts the next, answering 1", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?BATCH:3");
         // OK stores the record and primes the next in the same window, so the code is blank and
         // the name preset each time round. pressOk would not do here, as it waits for the form to
         // close.
         for (const char *code : {"C", "D"}) {
             EXPECT_EQ(p.drv->shows(form(p), "?DEP:NAME"), "(new depot)");
             EXPECT_EQ(CLIP(p.drv->shows(form(p), "?DEP:CODE")), "");
             p.drv->type(form(p), "?DEP:CODE", code);
             p.drv->press(form(p), "?OK");
         }
         p.drv->type(form(p), "?DEP:CODE", "E");
         // E is thrown away, but C and D are already stored, so the form answers 1 although it was
         // left by Cancel.
         p.script->expectMessage("has been changed", button::No);
         p.drv->press(form(p), "?CANCEL");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {1}, 1, {"A:Athlone", "B:Bray", "C:(new depot)", "D:(new depot)"}, ""},
    {"a form whose Init fails still runs Kill and answers 2", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?BROKEN:3");
         EXPECT_EQ(p.formKills, 1);
         EXPECT_EQ(p.nameAfterForm, "BrowseDepots");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2}, 0, kUnchanged, ""},
    {"the form opens where it was closed", Request::None,
     [](Protocol &p, Window &list) {
         p.drv->press(list, "?CHANGE:3");
         // Control 0 stands for the window itself. The new place is written to the INI file as the
         // form closes, and the second form, a new object, must open with 31 and 177.
         form(p).setProp(0, Prop::Xpos, 31);
         form(p).setProp(0, Prop::Width, 177);
         p.drv->press(form(p), "?CANCEL");
         EXPECT_EQ(p.ini.TryFetch("UpdateDepot", "XPos"), "31");
         p.drv->press(list, "?CHANGE:3");
         EXPECT_EQ(form(p).prop(0, Prop::Xpos).text(), "31");
         EXPECT_EQ(form(p).prop(0, Prop::Width).text(), "177");
         p.drv->press(form(p), "?CANCEL");
         p.drv->press(list, "?CLOSE");
     },
     Response::Completed, {2, 2}, 2, kUnchanged, "A:Athlone"},
};

TEST_F(Protocol, RequestsAndResponses)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counters, the answer and the buffer are reset or a
        // result of the case before could satisfy this one.
        formsShown = formKills = 0;
        listAnswer = -1;
        depots.ClearBuffer();
        runList(c.listRequest);
        Window &list = drv->window("BrowseDepots");
        c.act(*this, list);
        // Comes first because the answers compared below are only written once the list has ended.
        EXPECT_FALSE(drv->isOpen("BrowseDepots"));
        EXPECT_EQ(listAnswer, c.listAnswer);
        EXPECT_EQ(formAnswers, c.formAnswers);
        EXPECT_EQ(formsShown, c.formsShown);
        EXPECT_EQ(nameAfterList, "");
        // This must stay ahead of depotsNow(), which reads through the file and so replaces the
        // buffer.
        if (!c.bufferAfter.empty()) {
            EXPECT_EQ(depot.CODE.str() + ":" + depot.NAME.str(), c.bufferAfter);
        }
        EXPECT_EQ(depotsNow(), c.depotsAfter);
        // Back to the two depots for the next case.
        for (const std::string &d : depotsNow()) {
            // The code is the part before the colon, "C" in "C:Cork". The loop runs over a
            // finished copy of the list, so deleting records does not disturb it.
            depot.CODE = d.substr(0, d.find(':'));
            ASSERT_EQ(depots.Fetch(DepotCodeKey), Level::Benign);
            ASSERT_EQ(depots.Delete(), Level::Benign);
        }
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
        // A failure here ends the whole table, as the later cases count on exactly these two
        // depots.
        ASSERT_EQ(depotsNow(), kUnchanged);
    }
}

// A help service that notes what it was asked.
struct HelpNotes : HelpService {
    std::vector<std::string> topics;
    void show(const std::string &, HelpAction, const std::string &topic) override { topics.push_back(topic); }
};

// Toolbar requests posted to an update form: a move completes the record
// and leaves the code for the list; Save completes without one; requests
// that belong to a list leave the form as it is; Help shows the form's
// topic; in view mode a move closes, writes nothing and keeps the code.
TEST_F(Protocol, ToolbarRequestsOnAForm)
{
    // The code is posted to the form that the button opened; vcrLeft is what the list then finds
    // in the thread's VCRRequest.
    struct Row {
        int code;
        const char *button;   // the list button that opens the form
        bool closes;
        int answer;
        std::int32_t vcrLeft;
    };
    const Row rows[] = {
        {VCR::First, "?CHANGE:3", true, 1, VCR::First},       {VCR::Previous, "?CHANGE:3", true, 1, VCR::Previous},
        {VCR::Next, "?CHANGE:3", true, 1, VCR::Next},         {VCR::Last, "?CHANGE:3", true, 1, VCR::Last},
        {VCR::PageUp, "?CHANGE:3", true, 1, VCR::PageUp},     {VCR::PageDown, "?CHANGE:3", true, 1, VCR::PageDown},
        {VCR::Insert, "?INSERT:3", true, 1, VCR::Insert},     {VCR::Save, "?CHANGE:3", true, 1, VCR::None},
        {VCR::Change, "?CHANGE:3", false, 2, VCR::None},      {VCR::Delete, "?CHANGE:3", false, 2, VCR::None},
        {VCR::Select, "?CHANGE:3", false, 2, VCR::None},      {VCR::Locate, "?CHANGE:3", false, 2, VCR::None},
        {VCR::Next, "?VIEW:3", true, 2, VCR::Next},
    };
    auto help = std::make_shared<HelpNotes>();
    installHelpService(help);
    // One list stays open for all the rows, and the id compared in the loop shows that no row
    // closed or replaced it.
    runList(Request::None);
    Window &list = drv->window("BrowseDepots");
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " " + r.button);
        // A value the rows do not expect, so a form that never came back shows up as a failure.
        vcrAfterForm = -1;
        drv->press(list, r.button);
        // The code is a required field, so the insert cannot complete without one. This row alone
        // adds a record, the N that the check after the loop finds.
        if (std::string(r.button) == "?INSERT:3")
            drv->type(form(*this), "?DEP:CODE", "N");
        form(*this).post(r.code);
        drv->settle();
        EXPECT_EQ(drv->isOpen("UpdateDepot"), !r.closes);
        // A request the form took no notice of leaves it open, and it is this Cancel that gives
        // the answer 2 with no code left behind.
        if (!r.closes)
            drv->press(form(*this), "?CANCEL");
        EXPECT_EQ(list.id(), drv->window("BrowseDepots").id());
        EXPECT_EQ(lastFormAnswer, r.answer);
        EXPECT_EQ(vcrAfterForm, r.vcrLeft);
    }
    EXPECT_EQ(depotsNow(), (std::vector<std::string>{"A:Athlone", "B:Bray", "N:(new depot)"}));

    drv->press(list, "?CHANGE:3");
    // Help is asked for in two ways, by the toolbar's request and by the form's own button. Each
    // shows the topic once and leaves the form open.
    form(*this).post(VCR::Help);
    drv->settle();
    drv->press(form(*this), "?HELP");
    EXPECT_TRUE(drv->isOpen("UpdateDepot"));
    EXPECT_EQ(help->topics, (std::vector<std::string>{"~UpdateDepot", "~UpdateDepot"}));
    drv->press(form(*this), "?CANCEL");
    drv->press(list, "?CLOSE");
    // The service is installed for the whole program, so it is taken out again before the next
    // test.
    installHelpService(nullptr);
}

const WindowDefRegistration stdActionsDef("tevotest$wm03", {
    .label = "P1$WINDOW",
    .caption = "Actions",
    .at = {0, 0, 120, 60},
    .controls = {
        {.type = T::Button, .feq = "?PRINTSETUP", .text = "P&rint Setup...", .stdAction = stdaction::PrintSetup},
        {.type = T::Button, .feq = "?PAGESETUP", .text = "Pa&ge Setup...", .stdAction = stdaction::PageSetup},
        {.type = T::Button, .feq = "?CONTENTS", .text = "&Contents", .stdAction = stdaction::HelpContents},
        {.type = T::Button, .feq = "?EXIT", .text = "E&xit", .stdAction = stdaction::Exit},
    },
});

// Buttons that carry a standard action: the manager carries it out when
// they are pressed. The set-up dialogs change the program's printer; Exit
// with no frame closes the window itself.
TEST_F(Protocol, StandardActionsOfButtons)
{
    // Registers no button and overrides nothing but Init, so whatever the presses below bring
    // about is done by the manager itself.
    struct Actions : WindowManager {
        Window w{windowDef("tevotest$wm03", "P1$WINDOW"), "StdActions"};
        Actions() : WindowManager("StdActions") {}
        int Init() override
        {
            if (int r = WindowManager::Init(); r != Level::Benign)
                return r;
            Open(w);
            return Level::Benign;
        }
    };
    // Keeps the action as well, which HelpNotes drops, so that a request for the contents can be
    // told from one for a topic.
    struct Actions2 : HelpNotes {
        std::vector<HelpAction> actions;
        void show(const std::string &f, HelpAction a, const std::string &t) override
        {
            actions.push_back(a);
            HelpNotes::show(f, a, t);
        }
    };
    // A copy, because programPrinter() gives access to the program's own settings, and these are
    // put back at the end of the test.
    const PrintSettings before = programPrinter();
    PrintSettings page = before;
    // Turned round from the present setting, so the value is sure to differ whichever way the
    // printer was set.
    page.landscape = !before.landscape;
    // The first dialog is cancelled and must leave the settings alone; the second returns the
    // changed page, which must become the program's.
    script->expect({DialogKind::Printer, "", "Print Setup"}, cancelled());
    script->expect({DialogKind::Printer, "", "Page Setup"}, chosenPrinter(page));
    auto help = std::make_shared<Actions2>();
    installHelpService(help);
    int answer = -1;
    drv->start([&] {
        Actions a;
        a.Errors = &errors;
        a.INIMgr = &ini;
        answer = a.Run();
    });
    Window &w = drv->window("StdActions");
    drv->press(w, "?PRINTSETUP");
    EXPECT_EQ(programPrinter().landscape, before.landscape);
    drv->press(w, "?PAGESETUP");
    EXPECT_EQ(programPrinter().landscape, page.landscape);
    drv->press(w, "?CONTENTS");
    EXPECT_EQ(help->actions, (std::vector<HelpAction>{HelpAction::Contents}));
    drv->press(w, "?EXIT");
    drv->settle();
    EXPECT_FALSE(drv->isOpen("StdActions"));
    // Nothing in this window reports a completed action, so leaving by Exit answers 2 like a
    // cancelled procedure.
    EXPECT_EQ(answer, Response::Cancelled);
    programPrinter() = before;
    installHelpService(nullptr);
}

TEST_F(Protocol, AWindowThatNeverOpenedSavesNoPlace)
{
    // The broken form returns from Init before Open(w), so its section gets no XPos, while the
    // list, which did open, saves its place when it closes.
    runList(Request::None);
    drv->press(drv->window("BrowseDepots"), "?BROKEN:3");
    drv->press(drv->window("BrowseDepots"), "?CLOSE");
    EXPECT_EQ(ini.TryFetch("UpdateDepot", "XPos"), "");
    EXPECT_NE(ini.TryFetch("BrowseDepots", "XPos"), "");
}

} // namespace
} // namespace tevo::testing
