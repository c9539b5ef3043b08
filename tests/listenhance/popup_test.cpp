// The list's popup: the entries each set of options builds, in order with
// their names and levels; the texts, checks and enabled states prepared for
// one column and row; and the popup shown from code under the list, placed
// in pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/popup.h"
#include "listenhance/vantry_pixels.h"
#include "runtime/threads/clock.h"
#include "runtime/windows/headless.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// "NAME:level" for every entry of the popup, in order.
std::vector<std::string> popupOutline(const PopupClass &popup)
{
    std::vector<std::string> out;
    // Only names and levels go in, so these outlines show a wrong order, nesting or presence but
    // not a wrong text or check.
    for (const PopupClass::Item &i : popup.Items())
        out.push_back(i.name + ":" + std::to_string(i.level));
    return out;
}

std::vector<std::string> joinOutlines(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ADDF4, the unequal filter, stands right after ADDF1, the equal one: the numbers in the names are
// not the order in the popup. The queue lists are expected without this submenu, whatever their
// mask.
const std::vector<std::string> kFilterMenu{"Filter:1", "ADDF1:2", "ADDF4:2", "S31:2", "ADDF2:2", "ADDF3:2",
                                           "EQL:2",    "S32:2",   "USERF:2", "S33:2", "VOID:2"};
// GBR and S41 go together: the case with mask1 0x38 expects the submenu to start at PVW instead.
// With mask1 0x4 the whole submenu is gone.
const std::vector<std::string> kOutputMenu{"Output:1", "GBR:2", "S41:2", "PVW:2", "PPG:2", "S42:2", "ASC:2", "HTM:2"};
const std::vector<std::string> kTail{"HID:1", "DEF:1"};

struct PopupOptionCase {
    const char *name;
    bool browse;                    // bound to a browse (ListType 1), else a queue list (3)
    bool buttons;                   // the browse has an insert control
    // The two work in opposite senses: a bit in mask brings entries in, as 0x2000000 does FNT, and
    // a bit in mask1 takes some out, as 0x1 does the filter submenu.
    std::int64_t mask, mask1;
    std::int16_t noAdd;
    std::vector<std::string> entries;
};

TEST(VantryPopupEntries, EachSetOfOptionsBuildsItsEntriesInTheTablesOrder)
{
    // The bound list's mask 0x1F1FAFF lacks nine of the bits of 0x1FFFFFFF, and nine column
    // entries are gone against the last case: HDR, HJD, RSZ, BDR, ULI, LHI, HSC, VSC and FNT. S52,
    // which stands between VSC and FNT, goes too.
    const PopupOptionCase cases[] = {
        {"a browse, no option bits", true, false, 0, 0, 0,
         joinOutlines({{"ADJ:1"}, kFilterMenu, {"SRT:1"}, kTail, kOutputMenu})},
        {"a browse with its buttons: a separator first", true, true, 0, 0, 0,
         joinOutlines({{"S11:1", "ADJ:1"}, kFilterMenu, {"SRT:1"}, kTail, kOutputMenu})},
        {"only the font: the list box submenu alone in the vantry submenu", true, false, 0x2000000, 0, 0,
         joinOutlines({{"ADJ:1"}, kFilterMenu, {"SRT:1", "Vantry:1", "S29:2", "ListBox:2", "FNT:3", "S26:2"}, kTail,
                       kOutputMenu})},
        {"the font without an output submenu, on a queue list", false, false, 0x2000000, 0x4, 0,
         {"ADJ:1", "SRT:1", "Vantry:1", "ListBox:2", "FNT:3", "S26:2", "HID:1", "DEF:1"}},
        {"no filter submenu: sort follows adjust", true, false, 0, 0x1, 0,
         joinOutlines({{"ADJ:1", "SRT:1"}, kTail, kOutputMenu})},
        {"no adjust, hide or graph", false, false, 0, 0x38, 0,
         {"SRT:1", "DEF:1", "Output:1", "PVW:2", "PPG:2", "S42:2", "ASC:2", "HTM:2"}},
        {"nothing added", true, true, 0x1FFFFFFF, 0, 1, {}},
        {"a bound list's options", true, false, 0x1F1FAFF, 0, 0,
         joinOutlines({{"ADJ:1"},
                       kFilterMenu,
                       {"SRT:1",   "Vantry:1", "MCL:2", "MCR:2",     "S21:2", "HOS:2", "DOS:2", "WID:2", "S22:2",
                        "FJL:2",   "FJC:2",    "FJR:2", "FJD:2",     "S23:2", "HJL:2", "HJC:2", "HJR:2", "S24:2",
                        "FXD:2",   "S25:2",    "CLR:2", "S29:2",     "ListBox:2", "XPS:3", "YPS:3", "BWI:3", "BHI:3",
                        "S51:3",   "S26:2",    "PRP:1"},
                       kTail,
                       kOutputMenu})},
        {"every bit, on a queue list", false, false, 0x1FFFFFFF, 0, 0,
         joinOutlines({{"ADJ:1",   "SRT:1",   "Vantry:1", "MCL:2",   "MCR:2",   "S21:2",   "HOS:2",   "DOS:2",
                        "WID:2",   "HDR:2",   "S22:2",    "FJL:2",   "FJC:2",   "FJR:2",   "FJD:2",   "S23:2",
                        "HJL:2",   "HJC:2",   "HJR:2",    "HJD:2",   "S24:2",   "RSZ:2",   "BDR:2",   "ULI:2",
                        "FXD:2",   "S25:2",   "CLR:2",    "S29:2",   "ListBox:2", "XPS:3", "YPS:3",   "BWI:3",
                        "BHI:3",   "S51:3",   "LHI:3",    "HSC:3",   "VSC:3",   "S52:3",   "FNT:3",   "S26:2",
                        "PRP:1"},
                       kTail,
                       kOutputMenu})},
    };
    for (const PopupOptionCase &c : cases) {
        // New objects for each case, so no entries carry over from the one before. The browse is
        // declared ahead of the list bound to its address and so is destroyed after it.
        BrowseClass browse;
        if (c.buttons)
            browse.InsertControl = 99;
        PeopleList p;
        p.mask = Decimal(c.mask);
        p.mask1 = Decimal(c.mask1);
        p.bind({}, ">Header", {1}, c.browse ? &browse : nullptr);
        // Set before AddAllColumnSortOrders, which is the call that builds the entries: the case
        // with 1 expects an empty popup although bind has already run.
        p.v.NoAddToPopup = c.noAdd;
        if (c.browse)
            p.v.AddAllColumnSortOrders(1);
        else
            p.v.AddAllColumnSortOrders();
        ASSERT_NE(p.v.RPU, nullptr) << c.name;
        EXPECT_EQ(popupOutline(*p.v.RPU), c.entries) << c.name;
    }
}

TEST(VantryPopupEntries, TextsEventsAndChecksAreTheTablesAndFollowTheBrowsesOwn)
{
    BrowseClass browse;
    browse.Popup().AddItem("&Insert", "Insert");
    PeopleList p;
    p.mask = Decimal(0x1FFFFFFF);
    p.bind({}, ">Header", {1}, &browse);
    // Shows up in brackets in the text of ASC. No name is set here for the HTML file, so HTM is
    // expected with the default one.
    p.v.AsciiFileName = "BrowsePeople.CSV";
    p.v.AddAllColumnSortOrders(1);
    const auto item = [&](const char *name) {
        for (const PopupClass::Item &i : p.v.RPU->Items())
            if (i.name == name)
                return i;
        ADD_FAILURE() << "no entry " << name;
        return PopupClass::Item{};
    };
    EXPECT_EQ(p.v.RPU->Items().front().name, "Insert") << "the browse's own entries lead";
    // The submenu headings Vantry and ListBox carry event 0, the other entries a code of their
    // own. ADDF4, SRT and GBR have only the start of their text at this point; PreparePopup later
    // adds the column, and for a filter the value.
    const struct {
        const char *name, *text;
        int event;
    } expected[] = {
        {"ADJ", "Adjust All Widths", 0x42B}, {"ADDF4", "Add Filter of", 0x435}, {"EQL", "Add = to Filter", 0x438},
        {"VOID", "Void Filter", 0x437},      {"SRT", "Sort on", 0x42C},         {"Vantry", "&Vantry", 0},
        {"HJD", "Hdr Just Decimal", 0x410},  {"ListBox", "List&Box", 0},        {"BWI", "Width", 0x421},
        {"FNT", "Font", 0x423},              {"PRP", "Properties", 0x415},      {"DEF", "Default", 0x40C},
        {"GBR", "Graph on", 0x42F},          {"PPG", "Print Page", 0x42D},
        {"ASC", "Export to ASCII (BrowsePeople.CSV)", 0x430}, {"HTM", "Export to HTML (Vantryort.HTM)", 0x431},
    };
    for (const auto &e : expected) {
        EXPECT_EQ(item(e.name).text, e.text) << e.name;
        EXPECT_EQ(item(e.name).event, e.event) << e.name;
    }
    EXPECT_TRUE(item("FJL").checkable && item("FJL").checked);
    EXPECT_TRUE(item("S21").separator);
}

// --- PreparePopup

struct PrepareCase {
    const char *name;
    int column, row;
    // 1 widens the less and greater filters to <= and >= and puts the check on EQL; equal and
    // unequal read the same either way.
    std::uint8_t filterEqual;
    const char *equal, *unequal, *less, *greater;
    // Expected enabled states: filters for the four ADDF entries together, sort for SRT, graph for
    // GBR. The filter texts are filled in even when the entries are disabled, as the Code case
    // shows.
    bool filters, sort, graph;
    const char *hjust, *fjust;      // the justification entries checked
    bool fixed;
};

// A browse-bound list of three people with a fourth column, a long note.
struct PreparedPeople {
    BrowseClass browse;
    PeopleList p;

    PreparedPeople()
    {
        p.design = std::string(kPeopleDesign) + "100L(1)M|~Note~L(1)@s100@#5#";
        p.defs[0].viewField = 1;
        p.defs[0].graph = 1;
        p.defs[1].sortField = 0;            // Code: no filter and no sort
        p.defs[2].viewField = 1;
        p.defs.push_back({.field = "NOTE", .width = 100, .header = "Note", .picture = "@s100", .description = "Note",
                          .justify = 'L', .displayed = 1, .viewField = 1, .sortField = 1});
        p.defs[2].justify = 'R';
        p.mask = Decimal(0x1FFFFFFF);
        p.add("Cole", "B", 40, "Oslo");
        p.add("Abel", "C", 30, "Bergen");
        p.add("Dahl", "A", 7, "Molde");
        // The third row, Dahl, is fetched again and put back with a note. The 90 letters and "end"
        // make 93 characters, past the 80 that the popup shows.
        p.rows.get(3);
        p.rows.buffer().NOTE = std::string(90, 'n') + "end";
        p.rows.put();
        p.bind({}, ">Header", {1}, &browse);
        p.v.AddAllColumnSortOrders(1);
    }
};

TEST(VantryPreparePopup, TextsChecksAndStatesDescribeTheColumnAndRow)
{
    const std::string note80(80, 'n');
    // Row 1 is Cole, row 2 Abel and row 3 Dahl, aged 7. Column 9 does not exist, so the fourth and
    // last is used; row 2 has no note, which leaves the value empty, as in (Note=).
    const PrepareCase cases[] = {
        {"a name", 1, 2, 0, "Add Filter of (Person's name=Abel)", "Add Filter of (Person's name~=Abel)",
         "Add Filter of (Person's name<Abel)", "Add Filter of (Person's name>Abel)", true, true, true, "HJL", "FJL",
         false},
        {"a name with FilterEqual", 1, 1, 1, "Add Filter of (Person's name=Cole)", "Add Filter of (Person's name~=Cole)",
         "Add Filter of (Person's name<=Cole)", "Add Filter of (Person's name>=Cole)", true, true, true, "HJL", "FJL",
         false},
        {"a number as its picture shows it", 3, 3, 0, "Add Filter of (Age=7)", "Add Filter of (Age~=7)",
         "Add Filter of (Age<7)", "Add Filter of (Age>7)", true, true, false, "HJR", "FJR", false},
        {"a column no filter reaches, fixed", 2, 1, 1, "Add Filter of (Code=B)", "Add Filter of (Code~=B)",
         "Add Filter of (Code<=B)", "Add Filter of (Code>=B)", false, false, false, "HJL", "FJL", true},
        {"a long cell cut to 80", 4, 3, 0, nullptr, nullptr, nullptr, nullptr, true, true, false, "HJL", "FJL", false},
        {"no such column: the last", 9, 2, 0, "Add Filter of (Note=)", "Add Filter of (Note~=)", "Add Filter of (Note<)",
         "Add Filter of (Note>)", true, true, false, "HJL", "FJL", false},
    };
    for (const PrepareCase &c : cases) {
        PreparedPeople f;
        PeopleList &p = f.p;
        // SQ holds a record for each column: the second gets FIXED, and only the case on column 2
        // expects FXD checked. Without put the change would stay in the buffer.
        ASSERT_TRUE(p.v.SQ->get(2));
        p.v.SQ->buffer().FIXED = 1;
        p.v.SQ->put();
        p.w->list(p.list())->select(c.row);
        p.v.FilterEqual = c.filterEqual;
        // Graph is on in every case, so whether GBR is enabled comes down to the column. PrintView
        // on and PrintPage off are why PVW must be enabled and PPG not.
        p.v.Graph = 1;
        p.v.PrintView = 1;
        p.v.PrintPage = 0;
        p.v.CurrentCol = c.column;
        p.v.PreparePopup();
        const PopupClass &popup = *p.v.RPU;
        const auto text = [&](const char *name) {
            for (const PopupClass::Item &i : popup.Items())
                if (i.name == name)
                    return i.text;
            return std::string("(none)");
        };
        if (c.equal) {
            EXPECT_EQ(text("ADDF1"), c.equal) << c.name;
            EXPECT_EQ(text("ADDF4"), c.unequal) << c.name;
            EXPECT_EQ(text("ADDF2"), c.less) << c.name;
            EXPECT_EQ(text("ADDF3"), c.greater) << c.name;
        } else {
            EXPECT_EQ(text("ADDF1"), "Add Filter of (Note=" + note80 + ")") << c.name;
        }
        for (const char *filter : {"ADDF1", "ADDF2", "ADDF3", "ADDF4"})
            EXPECT_EQ(popup.GetItemEnabled(filter), c.filters) << c.name << " " << filter;
        for (const char *always : {"EQL", "USERF", "VOID", "PVW"})
            EXPECT_TRUE(popup.GetItemEnabled(always)) << c.name << " " << always;
        EXPECT_FALSE(popup.GetItemEnabled("PPG")) << c.name;
        EXPECT_EQ(popup.GetItemChecked("EQL"), c.filterEqual == 1) << c.name;
        EXPECT_EQ(popup.GetItemEnabled("SRT"), c.sort) << c.name;
        EXPECT_EQ(popup.GetItemEnabled("GBR"), c.graph) << c.name;
        EXPECT_EQ(text("SRT").substr(0, 8), "Sort on ") << c.name;
        // "Graph on " has 9 characters and "Sort on " 8; what follows must be the same column name
        // in both.
        EXPECT_EQ(text("GBR").substr(9), text("SRT").substr(8)) << c.name;
        for (const char *just : {"HJL", "HJC", "HJR", "HJD"})
            EXPECT_EQ(popup.GetItemChecked(just), std::string(just) == c.hjust) << c.name << " " << just;
        for (const char *just : {"FJL", "FJC", "FJR", "FJD"})
            EXPECT_EQ(popup.GetItemChecked(just), std::string(just) == c.fjust) << c.name << " " << just;
        EXPECT_EQ(popup.GetItemChecked("FXD"), c.fixed) << c.name;
        EXPECT_TRUE(popup.GetItemChecked("BDR")) << c.name;
        EXPECT_FALSE(popup.GetItemChecked("ULI")) << c.name;
        EXPECT_EQ(popup.GetItemChecked("VSC"), p.w->prop(p.list(), Prop::VScroll).truth()) << c.name;
    }
}

TEST(VantryPreparePopup, EntriesTheOptionsLeftOutStayOut)
{
    PreparedPeople f;
    // Empties the popup and leaves it a single entry. PreparePopup may set the texts and states of
    // the names it finds, but must not create the others.
    f.p.v.RPU->Kill();
    f.p.v.RPU->AddItem("Adjust All Widths", "ADJ");
    f.p.v.CurrentCol = 1;
    f.p.v.PreparePopup();
    EXPECT_EQ(popupOutline(*f.p.v.RPU), std::vector<std::string>{"ADJ:1"});
}

// --- InvokePopup, on the list's own thread

struct InvokedList : ::testing::Test {
    static constexpr int kInvoke = 0x500;
    // Declared in the order they depend on each other: the scheduler takes the clock's address and
    // the driver the scheduler, so each is destroyed before what it uses.
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    BrowseClass browse;
    PeopleList p;
    std::vector<int> events;

    void SetUp() override
    {
        p.add("Cole", "B", 40, "Oslo");
        p.add("Abel", "C", 30, "Bergen");
        drv.start([this] {
            p.bind({}, ">Header", {1}, &browse);
            p.v.AddAllColumnSortOrders(1);
            while (p.w->accept()) {
                const Event &e = p.w->event();
                if (e.code == kInvoke)
                    p.v.InvokePopup();
                else if (e.code >= vantry_event::First && e.code <= vantry_event::Last)
                    events.push_back(e.code);
                // Called for every event, also after InvokePopup: a choice in the popup arrives as
                // a later event, is recorded above and only then handled here.
                p.v.HandleMyEvents();
            }
            p.v.Kill();
        });
    }
    void TearDown() override
    {
        // Closing makes accept return false, so the thread leaves its loop and runs Kill while the
        // list and the browse still exist. The condition covers a window that was never opened or
        // is closed already.
        if (p.w && p.w->isOpen())
            drv.close(*p.w);
    }
    void invoke()
    {
        // InvokePopup has to run on the list's thread, so it is asked for by an event; settle lets
        // that thread take it before the caller checks the result.
        p.w->post(kInvoke);
        drv.settle();
    }
};

TEST_F(InvokedList, ShowsTheBrowsesPopupUnderTheListAtTheColumnInPixels)
{
    invoke();
    EXPECT_EQ(p.v.CurrentCol, 0);
    EXPECT_TRUE(drv.view().lastPopup().empty()) << "no column selected: nothing shown";

    drv.rightClick(*p.w, "?LIST", 2, 2);
    drv.view().answerPopups({0});
    invoke();
    ASSERT_FALSE(drv.view().lastPopup().empty());
    EXPECT_EQ(p.v.CurrentCol, 2);
    // Declared outside the block that measures: px must be gone before the check that the window
    // is out of pixels.
    int x = 0, y = 0;
    {
        VantryPixels px(*p.w);
        // The middle of column 2. With a window at 100, a list at 10 and columns 80 and 40 wide, x
        // is 100 + 10 + 80 + 20 = 210. y is the list's bottom edge, whichever row was clicked.
        x = px.number(0, Prop::Xpos) + px.number(p.list(), Prop::Xpos) + px.number(p.list(), Prop::ColumnWidth, 1)
            + px.number(p.list(), Prop::ColumnWidth, 2) / 2;
        y = px.number(0, Prop::Ypos) + px.number(p.list(), Prop::Ypos) + px.number(p.list(), Prop::Height);
    }
    EXPECT_EQ(drv.view().lastPopupAt(), std::make_pair(x, y));
    EXPECT_FALSE(p.w->prop(0, Prop::Pixels).truth()) << "the window's units put back";
    const std::vector<std::string> &shown = drv.view().lastPopup();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Add Filter of (Code=C)"), shown.end());

    // An entry chosen posts its event, which the enhancement takes.
    const int hide = popupChoice(drv.view(), "Hide Column");
    ASSERT_NE(hide, 0);
    drv.view().answerPopups({hide});
    // Drops what was recorded so far, so that the check below sees exactly the event of this
    // choice.
    events.clear();
    invoke();
    EXPECT_EQ(events, std::vector<int>{0x429});
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 2).text(), "Age") << "Code hidden";
}

} // namespace
} // namespace tevo::testing
