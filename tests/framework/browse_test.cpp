// BrowseClass driven headless over a list of people built as every list
// procedure is built: three tabs whose orders were added in another order
// (by depot with a range and a step locator, by name with an entry
// locator, by number with a filter and an option locator), a page of five
// rows, and an update form called through Run(number, request).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/browse.h"
#include "framework/editclass.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/framework/procedure_fixture.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

using T = ControlType;

// Builds a list procedure and its update form from two window definitions and drives them through
// the headless windows as a user would. BrowseFixture fills the files with 24 people and starts
// BrowsePeople, whose list reads them into a queue of BrowseRow; insert, change and delete come
// back through BrowsePeople::Run, which opens UpdatePerson. The list and the form share the
// fixture's record buffers and pass requests and answers through globalRequest and globalResponse.
// Tests act through drv and compare what the list shows with names, the people sorted without
// regard to case.
const WindowDefRegistration browsePeopleDef("tevotest$br01", {
    .label = "P1$QUICKWINDOW",
    .caption = "People",
    .at = {0, 0, 240, 160},
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .at = {4, 20, 200, 60},
         .format = "80L(2)|M~Name~@s20@20R(2)~Age~@n3@", .from = "Queue:Browse"},
        {.type = T::Sheet, .feq = "?CURRENTTAB", .children = {
            {.type = T::Tab, .text = "By &Name", .children = {
                {.type = T::Entry, .feq = "?LOCATE", .picture = "@s20"},
            }},
            {.type = T::Tab, .text = "By &Depot"},
            {.type = T::Tab, .text = "By N&umber", .children = {
                {.type = T::Option, .feq = "?FROMID", .children = {
                    {.type = T::Radio, .text = "From 1", .value = "1"},
                    {.type = T::Radio, .text = "From 20", .value = "20"},
                }},
            }},
        }},
        {.type = T::Button, .feq = "?SELECT:2", .text = "&Select"},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Insert"},
        {.type = T::Button, .feq = "?CHANGE:3", .text = "&Change"},
        {.type = T::Button, .feq = "?DELETE:3", .text = "&Delete"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose"},
    },
});

// Has the same label as the list's window, so the first argument is what tells the two definitions
// apart. The .use names are looked up by the resolver that BrowseFixture::SetUp registers, which
// finds them in the person record.
const WindowDefRegistration updatePersonDef("tevotest$br02", {
    .label = "P1$QUICKWINDOW",
    .caption = "Person",
    .at = {10, 10, 160, 80},
    .controls = {
        {.type = T::Entry, .feq = "?PER:DEPT", .picture = "@s4", .use = "PER:DEPT"},
        {.type = T::Entry, .feq = "?PER:NAME", .picture = "@s20", .use = "PER:NAME"},
        {.type = T::Entry, .feq = "?PER:AGE", .picture = "@n3", .use = "PER:AGE"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
    },
});

#pragma pack(push, 1)
// One row of the list's queue. The window's format shows the first two fields; ID, MARK and
// VIEWPOSITION travel with the row unseen. Tests cast queue entries to this type, so it must stay
// in step with browseRowLayout.
struct BrowseRow {
    String<20> NAME;
    std::int32_t AGE;
    std::int32_t ID;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

// The PER: names match the view's fields, so Init can pass one name for both sides of AddField.
// MARK and VIEWPOSITION belong to the row alone and are found by these exact names.
RecordLayout browseRowLayout()
{
    return layoutOf<BrowseRow>("Queue:Browse", "",
                               {field("PER:NAME", &BrowseRow::NAME), field("PER:AGE", &BrowseRow::AGE),
                                field("PER:ID", &BrowseRow::ID), field("MARK", &BrowseRow::MARK),
                                field("VIEWPOSITION", &BrowseRow::VIEWPOSITION)});
}

struct BrowseFixture;

// The update form, as every form procedure opens and closes.
struct UpdatePerson : WindowManager {
    BrowseFixture &f;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$br02", "P1$QUICKWINDOW"), "UpdatePerson"};

    explicit UpdatePerson(BrowseFixture &fixture);
    int Init() override;
};

// The list: tab n shows order kTabOrder[n-1].
struct PeopleList : BrowseClass {
    // Orders are numbered as Init adds them: depot 1, name 2, number 3. The first tab, By Name,
    // therefore needs order 2.
    static constexpr int kTabOrder[] = {2, 1, 3};
    // Init sets w and rows right after list.Init; ResetSort and SetQueueRecord use them without a
    // check, so both must be set before the list sorts or fills a row.
    Window *w = nullptr;
    Queue *rows = nullptr;
    // A value of the row's own: depot B's people marked.
    void SetQueueRecord() override
    {
        // The base class fills the row first; the mark is then added to the same buffer.
        BrowseClass::SetQueueRecord();
        fieldAt(rows->layout(), rows->buffer(), rows->layout().find("MARK")).set(Value(FieldText("PER:DEPT") == "B" ? 1 : 0));
    }
    int ResetSort(bool force) override
    {
        const int sheet = w->feq("?CURRENTTAB");
        const std::vector<int> tabs = w->children(sheet);
        // The sheet's selected value is compared with the tabs' control numbers, and the place
        // found picks the order: By Depot is at index 1, so kTabOrder[1] gives order 1. A value
        // that is no tab falls back to the first tab's order.
        const auto chosen = std::find(tabs.begin(), tabs.end(), int(w->prop(sheet, Prop::Selected).number().toInt64()));
        return SetSort(kTabOrder[chosen == tabs.end() ? 0 : chosen - tabs.begin()], force);
    }
};

// The list procedure. The step and locators are handed to the list by address, so they are members
// that live as long as the procedure and not locals of Init.
struct BrowsePeople : WindowManager {
    BrowseFixture &f;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$br01", "P1$QUICKWINDOW"), "BrowsePeople"};
    TypedQueue<BrowseRow> rows{browseRowLayout()};
    PeopleList list;
    StepStringClass nameStep;
    StepLocatorClass byDepot;
    EntryLocatorClass byName;
    OptionLocatorClass byNumber;
    EditEntryClass nameEdit, ageEdit;

    explicit BrowsePeople(BrowseFixture &fixture);
    int Init() override;
    int Run(int number, int request) override;
    using WindowManager::Run;
};

// Options such as pageRows and editInPlace are read in BrowsePeople::Init, so a test sets them
// before open(). Counters and formShowed run on across several opens within one test.
struct BrowseFixture : PeopleFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;
    int resolver = 0;
    int formCalls = 0;                     // calls of the list's Run(number, request)
    // Points at a local of the procedure that open() starts, so it may be used until that
    // procedure returns.
    BrowsePeople *proc = nullptr;          // while the list is open
    bool buttonsInView = false;            // the list's buttons wired even for viewing
    bool editInPlace = false;              // name and age edited in the list's cells
    int pageRows = 5;
    int listAnswer = -1;
    std::vector<std::string> formShowed;   // the name each form opened with
    std::vector<std::string> names;        // every name, by name

    void SetUp() override
    {
        PeopleFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        // An unknown name gives an empty FieldRef. The lambda captures the fixture and hands out
        // references into person, so TearDown has to remove it.
        resolver = addUseResolver([this](std::string_view name) -> FieldRef {
            const int i = personFile.layout.find(name);
            return i >= 0 ? fieldAt(personFile.layout, &person, i) : FieldRef{};
        });
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
        // 24 people: names "Name01".."Name24" with every third in depot B,
        // ages 10 + 2n; ids 1..24.
        const char *first[] = {"Kate", "adam", "Bill", "carl", "Dora", "emma", "Finn", "gail", "Hugh", "ivan", "Jill", "kyle",
                               "Liam", "mona", "Nell", "owen", "Paul", "quin", "Ruth", "sean", "Tara", "ursula", "Vera", "walt"};
        // Index i gets number i + 1 and age 10 + 2 * i, and depot B when i divides by three: Kate
        // is 1, aged 10, in B; Jill at index 10 is 11, aged 30, in A. Depot B thus holds eight
        // people, and 14 are 30 or older.
        for (int i = 0; i < 24; ++i) {
            addPerson(i % 3 == 0 ? "B" : "A", first[i], 10 + 2 * i);
            names.push_back(first[i]);
        }
        // Compared in upper case, since the names mix cases: adam comes before Bill, where a plain
        // comparison would put the capitals first. Tests use places in this order, such as
        // names[9] for Jill and names[23] for walt.
        std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) { return UPPER(a) < UPPER(b); });
    }
    void TearDown() override
    {
        removeUseResolver(resolver);
        // The windows go before the base class takes down the files.
        drv.reset();
        PeopleFiles::TearDown();
    }

    Window &list() { return drv->window("BrowsePeople"); }
    Window &form() { return drv->window("UpdatePerson"); }

    // Starts the procedure with the given request and returns while its window is open. listAnswer
    // gets its value when the procedure ends, so tests read it after the window has closed.
    void open(int request)
    {
        drv->start([this, request] {
            *globalRequest = std::uint8_t(request);
            BrowsePeople proc(*this);
            listAnswer = proc.Run();
        });
        ASSERT_TRUE(drv->isOpen("BrowsePeople"));
    }
    // The names the list shows, top to bottom.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        ListModel *l = list().list(list().feq("?BROWSE:1"));
        for (int r = 1; r <= l->rows(); ++r)
            out.emplace_back(CLIP(l->cell(r, 1)));
        return out;
    }
    std::string highlighted()
    {
        // The driver gives the highlighted row as its columns joined by '|'; the part before the
        // first one is the name.
        const std::string row = drv->shows(list(), "?BROWSE:1");
        return std::string(CLIP(row.substr(0, row.find('|'))));
    }
    std::vector<std::string> slice(const std::vector<std::string> &all, std::size_t from, std::size_t n = 5)
    {
        // The end is cut to the size of the list, but from must not lie beyond it. slice(names,
        // 19) gives the last five of 24.
        return {all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(std::min(all.size(), from + n))};
    }
    void close()
    {
        drv->press(list(), "?CLOSE");
        EXPECT_FALSE(drv->isOpen("BrowsePeople"));
    }
};

UpdatePerson::UpdatePerson(BrowseFixture &fixture) : WindowManager("UpdatePerson"), f(fixture) { Errors = &f.errors; }

// Prepares the form for the request it was called with. A result other than Benign ends Init
// before the window opens, and before formShowed gets an entry.
int UpdatePerson::Init()
{
    if (int r = beginProcedure(*this, toolbar, w.feq("?PER:NAME")); r != Level::Benign)
        return r;
    AddItem(w.feq("?CANCEL"), Response::Cancelled);
    AddUpdateFile(f.people);
    Primary = &f.relPeople;
    // Viewing needs no OK button and no priming, and a cancel just closes.
    if (Request == Request::View) {
        CancelAction = CancelMode::Close;
    } else {
        OkControl = w.feq("?OK");
        if (PrimeUpdate() != Level::Benign)
            return Level::Notify;
    }
    Open(w);
    // Taken after the record was primed, so a change records the name from the file and an insert
    // records a blank one.
    f.formShowed.push_back(f.person.NAME.str());
    SetAlerts();
    return Level::Benign;
}

BrowsePeople::BrowsePeople(BrowseFixture &fixture) : WindowManager("BrowsePeople"), f(fixture) { Errors = &f.errors; }

int BrowsePeople::Init()
{
    if (int r = beginProcedure(*this, toolbar, w.feq("?BROWSE:1")); r != Level::Benign)
        return r;
    // The same button means giving up when the list was opened to pick a record, and a normal end
    // otherwise.
    AddItem(w.feq("?CLOSE"), Request == Request::Select ? Response::Cancelled : Response::Completed);
    FilesOpened = true;
    // The name must be the one in the window definition's .from, or the list control has no rows
    // to show.
    w.bindQueue("Queue:Browse", rows);
    list.Init(w.feq("?BROWSE:1"), "VIEWPOSITION", f.peopleWithDepots(), rows, &f.relPeople, *this);
    list.w = &w;
    list.rows = &rows;
    f.proc = this;
    list.PageRows = f.pageRows;
    list.SelectControl = w.feq("?SELECT:2");
    // For viewing, the three buttons stay unknown to the list unless a test asks for them; the
    // Select button is set for every request.
    if (Request != Request::View || f.buttonsInView) {
        list.InsertControl = w.feq("?INSERT:3");
        list.ChangeControl = w.feq("?CHANGE:3");
        list.DeleteControl = w.feq("?DELETE:3");
    }
    Open(w);
    nameStep.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
    // The order of these calls matters twice: it gives the sort orders the numbers that kTabOrder
    // uses, and a range, locator or filter belongs to the order added just before it. Moving
    // SetFilter above the last AddSortOrder would filter the names instead of the numbers.
    list.AddSortOrder(&nameStep, PersonDeptKey);
    list.AddRange("PER:DEPT", Value(std::string("B")));
    // Control 0: the step locator has no entry field and works from keys typed in the list.
    byDepot.Init(0, "PER:NAME", true, &list);
    list.AddLocator(&byDepot);
    list.AddSortOrder(&nameStep, PersonNameKey);
    byName.Init(w.feq("?LOCATE"), "PER:NAME", true, &list);
    list.AddLocator(&byName);
    // Added without a step, which leaves this order's scroll bar to the list control itself.
    list.AddSortOrder(PersonIdKey);
    list.SetFilter("PER:AGE >= 30");
    byNumber.Init(w.feq("?FROMID"), "PER:ID", false, &list);
    list.AddLocator(&byNumber);
    for (const char *field : {"PER:NAME", "PER:AGE", "PER:ID"})
        list.AddField(field, field);
    // The number the list passes to Run(number, request) when it wants the form. Run counts the
    // call whatever the number is.
    list.AskProcedure = 1;
    if (f.editInPlace) {
        // The second argument is the list's column: 1 the name, 2 the age.
        list.AddEditControl(&nameEdit, 1);
        list.AddEditControl(&ageEdit, 2);
    }
    list.AddToolbarTarget(toolbar);
    SetAlerts();
    return Level::Benign;
}

// Called by the list to insert, change or delete. Counts the call before it looks at the list's
// own Request, so even a call turned down for viewing shows in formCalls. The form reads its
// request from globalRequest, and its answer goes both to globalResponse and to the caller.
int BrowsePeople::Run(int number, int request)
{
    WindowManager::Run(number, request);
    ++f.formCalls;
    if (Request == Request::View)
        return Response::Cancelled;
    *globalRequest = std::uint8_t(request);
    UpdatePerson form(f);
    *globalResponse = std::uint8_t(form.Run());
    return *globalResponse;
}

using Browse = BrowseFixture;

TEST_F(Browse, EachTabShowsItsOrderRangeAndFilter)
{
    open(Request::None);
    EXPECT_EQ(shown(), slice(names, 0));
    EXPECT_EQ(highlighted(), names[0]);

    EXPECT_EQ(proc->list.RecordCount(), 24);
    // Each row: its own values, the mark the procedure gave it, its place.
    const BrowseRow &second = *static_cast<const BrowseRow *>(proc->rows.entry(2));
    // Queue entries count from 1 and Positions() from 0, so entry(2) and Positions()[1] are the
    // same row, Bill's. He is in depot A, hence the mark of 0.
    EXPECT_EQ(second.NAME.str(), names[1]);
    EXPECT_EQ(second.MARK, 0);
    EXPECT_EQ(second.VIEWPOSITION.str(), std::to_string(proc->list.Positions()[1].rowid));

    drv->chooseTab(list(), "By &Depot");   // depot B only, by name
    // adam, highlighted before, lies outside depot B, so the list starts at the range's first
    // name.
    EXPECT_EQ(shown(), (std::vector<std::string>{"carl", "Finn", "ivan", "Kate", "Liam"}));
    EXPECT_EQ(proc->list.RecordCount(), 8);
    EXPECT_EQ(static_cast<const BrowseRow *>(proc->rows.entry(1))->MARK, 1);

    drv->chooseTab(list(), "By N&umber");   // age 30 and over, by number: ids 11..24
    EXPECT_EQ(shown(), (std::vector<std::string>{"Jill", "kyle", "Liam", "mona", "Nell"}));
    EXPECT_EQ(proc->list.RecordCount(), 14);
    EXPECT_EQ(proc->list.FilterText(), "PER:AGE >= 30");

    drv->chooseTab(list(), "By &Name");   // the highlighted record kept
    // Jill was highlighted in the number order; she is at index 9 by name, and the page starts
    // with her.
    EXPECT_EQ(shown(), slice(names, 9));
    EXPECT_EQ(highlighted(), "Jill");
    close();
    EXPECT_EQ(listAnswer, Response::Completed);
}

TEST_F(Browse, TheHighlightedRecordStaysAcrossATabChange)
{
    open(Request::None);
    // Typed in lower case and still found. Nell has number 15 and age 38, so the number tab's
    // filter keeps her and the highlight can stay.
    drv->type(list(), "?LOCATE", "nell");
    EXPECT_EQ(highlighted(), "Nell");
    drv->chooseTab(list(), "By N&umber");
    EXPECT_EQ(highlighted(), "Nell");
    close();
}

TEST_F(Browse, PagesDownUpToTheEndAndBack)
{
    open(Request::None);
    Window &l = list();
    // Marker values in the shared buffers: if paging read records into them, the checks further
    // down would find other names.
    person.NAME = "kept";   // reading pages never touches the buffers
    depot.NAME = "kept too";
    // From the last row, a scroll by one moves the page from index 0 to 1 and highlights Finn, who
    // was just below it.
    drv->selectRow(l, "?BROWSE:1", 5);
    drv->scroll(l, "?BROWSE:1", event::ScrollDown);   // one row on
    EXPECT_EQ(shown(), slice(names, 1));
    EXPECT_EQ(highlighted(), names[5]);
    drv->scroll(l, "?BROWSE:1", event::PageDown);
    EXPECT_EQ(shown(), slice(names, 6));
    const int thumb = proc->list.ScrollPosition();   // the thumb by the name's step
    EXPECT_GT(thumb, 0);
    EXPECT_LT(thumb, 100);
    drv->scroll(l, "?BROWSE:1", event::ScrollBottom);
    EXPECT_EQ(shown(), slice(names, 19));
    EXPECT_EQ(highlighted(), names[23]);
    EXPECT_EQ(proc->list.ScrollPosition(), 100);
    drv->scroll(l, "?BROWSE:1", event::PageDown);   // nothing after the end
    EXPECT_EQ(shown(), slice(names, 19));
    EXPECT_EQ(highlighted(), names[23]);
    drv->scroll(l, "?BROWSE:1", event::PageUp);
    // One full page back from index 19 is 14; row 1 is then Nell, and one row up brings in mona at
    // 13.
    EXPECT_EQ(shown(), slice(names, 14));
    drv->selectRow(l, "?BROWSE:1", 1);
    drv->scroll(l, "?BROWSE:1", event::ScrollUp);
    EXPECT_EQ(shown(), slice(names, 13));
    EXPECT_EQ(highlighted(), names[13]);
    drv->scroll(l, "?BROWSE:1", event::ScrollTop);
    EXPECT_EQ(shown(), slice(names, 0));
    EXPECT_EQ(proc->list.ScrollPosition(), 0);
    drv->scroll(l, "?BROWSE:1", event::PageUp);   // nothing before the start
    EXPECT_EQ(shown(), slice(names, 0));
    EXPECT_EQ(person.NAME.str(), "kept");
    EXPECT_EQ(depot.NAME.str(), "kept too");
    // The toolbar's requests move the same way.
    l.post(VCR::Last);
    drv->settle();
    EXPECT_EQ(highlighted(), names[23]);
    l.post(VCR::First);
    drv->settle();
    EXPECT_EQ(highlighted(), names[0]);
    close();
}

TEST_F(Browse, APageOfOneRowStillMoves)
{
    pageRows = 1;
    open(Request::None);
    // From index 0 the steps lead to 1, 2, 1, 23 and 22, so Vera is the row left.
    for (const int code : {VCR::Next, VCR::Next, VCR::Previous, VCR::Last, VCR::Previous}) {
        list().post(code);
        drv->settle();
    }
    EXPECT_EQ(shown(), std::vector<std::string>{names[22]});
    close();
}

// A record deleted by another user after the page was read: its row asks
// no form and selects nothing; the list shows what is there now.
TEST_F(Browse, ARecordGoneSinceThePageWasReadIsNotActedOn)
{
    for (const int request : {int(Request::None), int(Request::Select)}) {
        open(request);
        drv->selectRow(list(), "?BROWSE:1", 2);
        // Deletes Bill straight through the file, using the shared person buffer, while the open
        // page still shows him in row 2.
        person.NAME = names[1];
        ASSERT_EQ(people.Fetch(PersonNameKey), Level::Benign);
        ASSERT_EQ(people.Delete(), Level::Benign);
        drv->press(list(), request == Request::Select ? "?SELECT:2" : "?CHANGE:3");
        ASSERT_TRUE(drv->isOpen("BrowsePeople"));
        EXPECT_EQ(formCalls, 0);
        EXPECT_EQ(shown(), (std::vector<std::string>{names[0], names[2], names[3], names[4], names[5]}));
        close();
        // Puts the name back so that the second round starts with the same 24 names.
        addPerson("A", names[1].c_str(), 12);
    }
}

TEST_F(Browse, LocatorsPositionTheList)
{
    open(Request::None);
    Window &l = list();
    // The located row also becomes the top of the page: mona is at index 13.
    drv->type(l, "?LOCATE", "M");   // entry: the first name at or after "M", either case
    EXPECT_EQ(highlighted(), "mona");
    EXPECT_EQ(shown(), slice(names, 13));
    drv->type(l, "?LOCATE", "zz");   // past the end: the last row
    EXPECT_EQ(highlighted(), names[23]);

    drv->chooseTab(l, "By &Depot");   // step: a typed character, within the range
    drv->key(l, "?BROWSE:1", 'L');
    EXPECT_EQ(highlighted(), "Liam");
    drv->key(l, "?BROWSE:1", 'O');
    EXPECT_EQ(highlighted(), "owen");

    drv->chooseTab(l, "By N&umber");   // option: the radio's number, within the filter
    // Number 20 is sean. For 1 the filter has removed numbers 1 to 10, so the first one at or
    // after it is Jill with 11.
    drv->chooseRadio(l, "From 20");
    EXPECT_EQ(highlighted(), "sean");
    drv->chooseRadio(l, "From 1");
    EXPECT_EQ(highlighted(), "Jill");
    close();
}

TEST_F(Browse, TypingIntoTheListSpellsTheEntryLocator)
{
    open(Request::None);
    Window &l = list();
    // Keys add up: "k" finds Kate, "ky" kyle, and Backspace goes back to "k" and to Kate.
    drv->key(l, "?BROWSE:1", 'K');
    drv->key(l, "?BROWSE:1", 'Y');   // "ky": past Kate
    EXPECT_EQ(highlighted(), "kyle");
    EXPECT_EQ(CLIP(drv->shows(l, "?LOCATE")), "ky");
    drv->key(l, "?BROWSE:1", key::Backspace);
    EXPECT_EQ(highlighted(), "Kate");
    EXPECT_EQ(CLIP(drv->shows(l, "?LOCATE")), "k");
    drv->key(l, "?BROWSE:1", key::Backspace);
    drv->key(l, "?BROWSE:1", 'Z');   // after the last row: the last row
    EXPECT_EQ(highlighted(), names[23]);
    // Sets the locator's text from the entry field; the O typed in the list is then added to it,
    // giving "mo".
    drv->type(l, "?LOCATE", "m");    // the entry and the list spell the same text
    drv->key(l, "?BROWSE:1", 'O');
    EXPECT_EQ(highlighted(), "mona");
    EXPECT_EQ(CLIP(drv->shows(l, "?LOCATE")), "mo");
    close();
}

TEST_F(Browse, TheThumbFollowsTheStepAndADraggedThumbLocates)
{
    open(Request::None);
    Window &l = list();
    const ListModel &model = *l.list(l.feq("?BROWSE:1"));
    EXPECT_EQ(model.thumb(), 0);
    // The expected name is worked out from the step's own value for the percentage, so the test
    // holds whatever scale the step uses. The thumb then settles on the found record's place, at
    // or up to ten above the dragged percentage, because the names are not spread evenly.
    for (const int percent : {50, 25, 80}) {
        drv->drag(l, "?BROWSE:1", percent);
        // The first name at or after the step's value for the percentage.
        const std::string at = UPPER(proc->nameStep.ValueAt(percent).text());
        const auto first = std::find_if(names.begin(), names.end(), [&](const std::string &n) { return UPPER(n) >= at; });
        ASSERT_NE(first, names.end());
        EXPECT_EQ(highlighted(), *first) << percent << "%";
        EXPECT_EQ(model.thumb(), proc->list.ScrollPosition());
        EXPECT_GE(model.thumb(), percent);
        EXPECT_LT(model.thumb(), percent + 10);
    }
    drv->drag(l, "?BROWSE:1", 100);
    EXPECT_EQ(highlighted(), names[23]);
    EXPECT_EQ(model.thumb(), 100);
    EXPECT_EQ(shown(), slice(names, 19));
    drv->drag(l, "?BROWSE:1", 0);
    EXPECT_EQ(highlighted(), names[0]);
    EXPECT_EQ(model.top(), 1) << "a dragged thumb is a percentage, not a row";

    drv->chooseTab(l, "By N&umber");   // an order without a step class: the list's own bar
    EXPECT_EQ(model.thumb(), -1);
    close();
}

TEST_F(Browse, EditInPlaceWritesThroughTheRelationManagerAndCancelPutsBack)
{
    // Init adds the edit controls while opening, so this must be set first.
    editInPlace = true;
    open(Request::None);
    Window &l = list();
    drv->selectRow(l, "?BROWSE:1", 2);
    drv->key(l, "?BROWSE:1", key::Enter);   // a change in the row's cells, no form
    // The cell's edit control exists just while a row is edited: its name gives a control number
    // here and 0 after Esc.
    ASSERT_NE(l.feq("?EIP:1"), 0);
    EXPECT_EQ(CLIP(drv->shows(l, "?EIP:1")), names[1]);
    drv->type(l, "?EIP:1", "Bert");
    drv->key(l, "?EIP:1", key::Tab);
    drv->type(l, "?EIP:2", "77");
    drv->key(l, "?EIP:2", key::Enter);
    EXPECT_EQ(formCalls, 0);
    EXPECT_EQ(highlighted(), "Bert") << "the page read again from the file";
    // The text after '|' is the age column, padded to three places by @n3.
    EXPECT_EQ(drv->shows(l, "?BROWSE:1").substr(drv->shows(l, "?BROWSE:1").find('|') + 1), " 77");

    // Cancelled: the file and the buffer as they were.
    const std::string before = person.NAME.str();
    drv->key(l, "?BROWSE:1", key::Enter);
    drv->type(l, "?EIP:1", "Zed");
    drv->key(l, "?EIP:1", key::Esc);
    EXPECT_EQ(highlighted(), "Bert");
    EXPECT_EQ(person.NAME.str(), before);
    EXPECT_EQ(l.feq("?EIP:1"), 0);

    // An insert appends a row; a cancelled one leaves neither row nor record.
    drv->key(l, "?BROWSE:1", key::Insert);
    // The new row is a sixth one in a page of five; once the insert is over the page has five
    // again.
    EXPECT_EQ(proc->list.Rows(), 6);
    drv->type(l, "?EIP:1", "Abe");
    drv->key(l, "?EIP:1", key::Tab);
    drv->type(l, "?EIP:2", "33");
    drv->key(l, "?EIP:2", key::Enter);
    EXPECT_EQ(proc->list.RecordCount(), 25);
    // Abe sorts before adam, so the highlight follows the record from the appended row to its
    // sorted place.
    EXPECT_EQ(highlighted(), "Abe");
    drv->key(l, "?BROWSE:1", key::Insert);
    drv->type(l, "?EIP:1", "Nobody");
    drv->key(l, "?EIP:1", key::Esc);
    EXPECT_EQ(proc->list.RecordCount(), 25);
    EXPECT_EQ(proc->list.Rows(), 5);
    EXPECT_EQ(highlighted(), "Abe");
    drv->key(l, "?BROWSE:1", key::Insert);   // the cancelled row's number was given back
    drv->type(l, "?EIP:1", "Cy");
    drv->key(l, "?EIP:1", key::Enter);
    EXPECT_EQ(highlighted(), "Cy");
    // 24 people were added at the start and Abe took 25. Cy gets 26, which shows that the
    // cancelled row used up no number.
    EXPECT_EQ(static_cast<const BrowseRow *>(proc->rows.entry(std::size_t(proc->list.Selected())))->ID, 26);
    close();
}

TEST_F(Browse, EditInPlaceMovingDownSavesTheRowAndGoesOnPastThePage)
{
    editInPlace = true;
    open(Request::None);
    Window &l = list();
    drv->selectRow(l, "?BROWSE:1", 5);
    drv->key(l, "?BROWSE:1", key::Enter);
    // Row 5 is emma. Eve sorts between Dora and Finn, so the record after it is still names[5],
    // Finn.
    drv->type(l, "?EIP:1", "Eve");
    drv->key(l, "?EIP:1", key::Down);   // written; the next record, on the next page
    EXPECT_EQ(CLIP(drv->shows(l, "?EIP:1")), names[5]);
    EXPECT_EQ(highlighted(), names[5]);
    // Gives up the edit of Finn's row; Eve was written when Down left her row, which the locator
    // confirms below.
    drv->key(l, "?EIP:1", key::Esc);
    EXPECT_EQ(highlighted(), names[5]);
    drv->key(l, "?BROWSE:1", 'E');   // the entry locator: "Eve" is stored
    drv->key(l, "?BROWSE:1", 'V');
    EXPECT_EQ(highlighted(), "Eve");
    EXPECT_EQ(formCalls, 0);
    close();
}

TEST_F(Browse, InsertChangeAndDeleteRepositionTheList)
{
    open(Request::None);
    Window &l = list();
    drv->chooseTab(l, "By &Depot");
    drv->press(l, "?INSERT:3");   // primed with the range's depot
    // The user typed no depot: it comes from the range of the order shown.
    EXPECT_EQ(std::string(CLIP(drv->shows(form(), "?PER:DEPT"))), "B");
    drv->type(form(), "?PER:NAME", "Gwen");
    drv->type(form(), "?PER:AGE", "41");
    drv->press(form(), "?OK");
    ASSERT_FALSE(drv->isOpen("UpdatePerson"));
    EXPECT_EQ(highlighted(), "Gwen");
    EXPECT_EQ(people.Records(), 25);

    drv->chooseTab(l, "By &Name");
    drv->type(l, "?LOCATE", "Bill");
    drv->press(l, "?CHANGE:3");
    EXPECT_EQ(formShowed.back(), "Bill");
    drv->type(form(), "?PER:NAME", "Will");
    drv->press(form(), "?OK");
    EXPECT_EQ(highlighted(), "Will");   // found again in its new place
    // Will sorts after walt and is the last record, so the page is filled with the four names
    // before it.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Tara", "ursula", "Vera", "walt", "Will"}));   // the last page full

    drv->type(l, "?LOCATE", "Dora");
    // The answer has to be queued before the press, since the question comes up while the delete
    // is handled.
    script->expectMessage("delete the highlighted record", button::Yes);
    drv->press(l, "?DELETE:3");
    // Two forms so far, for Gwen and Bill. The delete also goes through Run, which is why
    // formCalls reaches 4 at the end.
    EXPECT_EQ(formShowed.size(), 2u);       // the form is not shown for a delete
    EXPECT_EQ(highlighted(), "emma");       // the row after it
    EXPECT_EQ(people.Records(), 24);

    // A cancelled change leaves the list where it was.
    drv->type(l, "?LOCATE", "Hugh");
    drv->press(l, "?CHANGE:3");
    drv->press(form(), "?CANCEL");
    EXPECT_EQ(highlighted(), "Hugh");
    EXPECT_EQ(formCalls, 4);
    close();
}

TEST_F(Browse, APickListSelectsOrCancels)
{
    open(Request::Select);
    Window &l = list();
    const int select = l.feq("?SELECT:2");
    EXPECT_FALSE(l.effectivelyHidden(select));
    EXPECT_FALSE(l.effectivelyDisabled(select));
    EXPECT_EQ(l.prop(select, Prop::Default).text(), "1");
    drv->selectRow(l, "?BROWSE:1", 3);
    // Overwrites the shared buffer, so the name found after the press must have been read by the
    // selection itself. Row 3 is carl, who is in depot B.
    person.NAME = "something else";
    drv->press(l, "?SELECT:2");
    EXPECT_FALSE(drv->isOpen("BrowsePeople"));
    EXPECT_EQ(listAnswer, Response::Completed);
    EXPECT_EQ(person.NAME.str(), names[2]);
    EXPECT_EQ(depot.NAME.str(), "Bray");   // and its depot, by the view's join

    open(Request::Select);   // a double-click selects as well
    drv->activateRow(list(), "?BROWSE:1", 4);
    EXPECT_EQ(listAnswer, Response::Completed);
    EXPECT_EQ(person.NAME.str(), names[3]);

    open(Request::Select);
    drv->press(list(), "?CLOSE");
    EXPECT_EQ(listAnswer, Response::Cancelled);

    open(Request::None);
    // The control number from the first open is used again, as the window is built from the same
    // definition.
    EXPECT_TRUE(list().effectivelyHidden(select));
    EXPECT_TRUE(list().effectivelyDisabled(select));
    close();
}

TEST_F(Browse, APickListWithNoRowsCannotSelect)
{
    open(Request::Select);
    Window &l = list();
    drv->chooseTab(l, "By &Depot");
    // Depot B holds eight people, so eight confirmed deletes empty the range while the other
    // depot's records stay.
    for (int i = 0; i < 8; ++i) {
        script->expectMessage("delete the highlighted record", button::Yes);
        drv->press(l, "?DELETE:3");
    }
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_TRUE(l.effectivelyDisabled(l.feq("?SELECT:2")));
    EXPECT_EQ(l.prop(l.feq("?SELECT:2"), Prop::Default).text(), "0");
    drv->press(l, "?CLOSE");
    EXPECT_EQ(listAnswer, Response::Cancelled);
}

TEST_F(Browse, AListOpenedForViewingNeverCallsTheForm)
{
    buttonsInView = true;   // even when a procedure wires them
    open(Request::View);
    Window &l = list();
    // Tries the toolbar's request, the keys and the buttons in turn. Run counts a call before it
    // refuses it, so formCalls of 0 means that the list did not even ask.
    l.post(VCR::Insert);
    drv->key(l, "?BROWSE:1", key::Enter);
    drv->key(l, "?BROWSE:1", key::Insert);
    drv->key(l, "?BROWSE:1", key::Delete);
    for (const char *button : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"})
        drv->press(l, button);
    EXPECT_EQ(formCalls, 0);
    EXPECT_FALSE(drv->isOpen("UpdatePerson"));
    close();
    EXPECT_EQ(people.Records(), 24);
}

TEST_F(Browse, AFormAskingForTheNextRecordGetsIt)
{
    open(Request::None);
    Window &l = list();
    drv->selectRow(l, "?BROWSE:1", 5);
    drv->press(l, "?CHANGE:3");
    EXPECT_EQ(formShowed.back(), names[4]);
    // Row 5 is emma at index 4; the next record is Finn at index 5, which the page of five does
    // not hold.
    form().post(VCR::Next);   // completes and asks for the next: past the page
    drv->settle();
    EXPECT_EQ(formShowed.back(), names[5]);
    form().post(VCR::Previous);
    drv->settle();
    EXPECT_EQ(formShowed.back(), names[4]);
    form().post(VCR::Insert);   // then a new record
    drv->settle();
    EXPECT_EQ(std::string(CLIP(drv->shows(form(), "?PER:NAME"))), "");
    drv->press(form(), "?CANCEL");   // ends the loop
    EXPECT_FALSE(drv->isOpen("UpdatePerson"));
    // One call each for the change, the next record, the previous one and the insert.
    EXPECT_EQ(formCalls, 4);
    EXPECT_EQ(highlighted(), names[4]);
    EXPECT_EQ(people.Records(), 24);
    close();
}

TEST_F(Browse, ThePopupCarriesTheListActions)
{
    open(Request::None);
    Window &l = list();
    drv->view().answerPopups({3});   // Change (Select counts, though disabled)
    drv->key(l, "?BROWSE:1", key::MouseRight);
    EXPECT_EQ(drv->view().lastPopup(), (std::vector<std::string>{"&Select", "&Insert", "&Change", "&Delete"}));
    ASSERT_TRUE(drv->isOpen("UpdatePerson"));
    EXPECT_EQ(formShowed.back(), names[0]);
    drv->press(form(), "?CANCEL");
    close();
}

TEST_F(Browse, ThePopupsOwnEntriesCallTheFormBesideEntriesOfAnotherOwner)
{
    open(Request::None);
    Window &l = list();
    PopupClass &popup = proc->list.Popup();
    // Entries an enhancement of the list adds after the browse's own, one
    // of them greyed by its owner, and the owner's preparation for a click.
    popup.AddItem("-", "S11");
    // The separator takes a place in the list of entries but not in the answers: Hide Column is at
    // index 5 of the entries and is chosen with 5, counted from 1.
    popup.AddItem("Hide Column", "HID");
    popup.AddItemEvent("HID", 0x429);
    popup.AddItem("Default", "DEF");
    popup.SetItemEnable("DEF", false);
    int prepared = 0;
    // Counts how often the owner's preparation runs: once for each of the three popups, whichever
    // entry is chosen.
    proc->list.SetPopupHook([&prepared] { ++prepared; });

    // Insert opens with a blank name, Change with the highlighted adam. The last choice belongs to
    // the other owner and must open no form, so formCalls ends at 2.
    const struct {
        int answer;                 // Select 1, Insert 2, Change 3, Delete 4, Hide Column 5
        const char *form;           // the record the form opens with; nullptr: no form
    } choices[] = {{2, ""}, {3, "adam"}, {5, nullptr}};
    int calls = 0;
    for (const auto &c : choices) {
        drv->view().answerPopups({c.answer});
        drv->key(l, "?BROWSE:1", key::MouseRight);
        EXPECT_EQ(drv->view().lastPopup(),
                  (std::vector<std::string>{"&Select", "&Insert", "&Change", "&Delete", "-", "Hide Column", "Default"}));
        const std::vector<PopupEntry> &shown = drv->view().lastPopupEntries();
        EXPECT_TRUE(shown[5].enabled);
        EXPECT_FALSE(shown[6].enabled) << "an entry the browse did not add keeps its owner's state";
        if (!c.form) {
            EXPECT_FALSE(drv->isOpen("UpdatePerson")) << "another owner's entry is no request of the browse";
            continue;
        }
        ASSERT_TRUE(drv->isOpen("UpdatePerson"));
        EXPECT_EQ(CLIP(formShowed.back()), c.form);
        EXPECT_EQ(formCalls, ++calls);
        drv->press(form(), "?CANCEL");
    }
    EXPECT_EQ(prepared, 3);
    EXPECT_EQ(formCalls, 2);
    EXPECT_EQ(people.Records(), 24) << "nothing deleted";
    close();
}

} // namespace
} // namespace tevo::testing
