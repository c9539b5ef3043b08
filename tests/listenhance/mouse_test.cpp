// The mouse on an enhanced list, driven headless through the list's mouse
// messages on a logical thread whose loop hands every event to
// HandleMyEvents and answers 0x402 and 0x406 as an owner does: header
// clicks that sort, the drag's thresholds, drags released inside, beside and
// far beyond the cell, presses off the header, the border's double click and
// the header's popup.
#include <gtest/gtest.h>

#include "listenhance/vantry_pixels.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/clock.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/winevents.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// Runs a list window on a scheduler's logical thread and lets a test act on it from outside. Calls
// on `drv` send mouse input; the loop started by open() logs each list event, gives every event to
// HandleMyEvents, and only then answers as the owner. The test reads the outcome from `p` and
// `events`, which it shares with that loop. Settings the binding needs must be made before open(),
// and the destructor closes the window so that the loop ends and Kill runs.
struct MouseListDriver {
    // The order of these members matters: the scheduler takes the clock's address and the driver
    // takes the scheduler, so each must be built before the next and outlive it.
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    PeopleList p;
    std::vector<int> events;        // the family's events, as the loop took them
    // Handed to LeftButtonUp: 1 lets it tell the user that a column cannot be sorted, 0 keeps it
    // silent.
    long tell = 1;

    void open(std::string_view visual = ">Header")
    {
        // The rows are added in an order that is not ascending by name, code or age, so a sort on
        // any of these columns visibly moves them.
        p.add("Cole", "B", 40, "Oslo");
        p.add("Abel", "C", 30, "Bergen");
        p.add("Dahlberg-Nilsen", "A", 20, "Molde");
        // The loop can run on after open() returns, so the heading text is copied into the lambda;
        // a captured string_view could dangle.
        drv.start([this, v = std::string(visual)] {
            p.bind({}, v);
            p.v.SetupButton();
            p.v.AddAllColumnSortOrders();
            while (p.w->accept()) {
                const Event &e = p.w->event();
                // Logged before it is handled, so the log keeps the order of arrival, and events
                // posted by the handling follow the one that caused them.
                if (e.code >= vantry_event::First && e.code <= vantry_event::Last)
                    events.push_back(e.code);
                p.v.HandleMyEvents();
                if (e.code == vantry_event::LeftUp)
                    p.v.LeftButtonUp(tell);
                if (e.code == vantry_event::RightUp)
                    p.v.RightButtonUp();
                // Row 0 is the header, so a double click on a data row does not reach LeftButton2.
                if (e.code == event::Accepted && e.control == p.list() && unpackRow(e.parameter) == 0)
                    p.v.LeftButton2();
            }
            p.v.Kill();
        });
    }
    void closeList()
    {
        // The destructor comes here too, perhaps with the list never opened or already closed, so
        // both are checked first.
        if (p.w && p.w->isOpen())
            drv.close(*p.w);
    }
    ~MouseListDriver() { closeList(); }
    bool shown(int feq) const { return !p.w->prop(feq, Prop::Hide).truth(); }
    int count(int code) const { return int(std::count(events.begin(), events.end(), code)); }
};

// The driver is kept apart from the fixture so that a plain TEST can build a new one for each of
// its cases.
struct MouseOnList : ::testing::Test, MouseListDriver {};

TEST_F(MouseOnList, AHeaderClickSortsAndASecondReversesIt)
{
    open();
    drv.clickHeader(*p.w, "?LIST", 1);
    // Press, release, then the sort itself: 0x407 follows only when the release counts as a click
    // on a sortable column.
    EXPECT_EQ(events, (std::vector<int>{0x401, 0x402, 0x407}));
    EXPECT_EQ(p.sequence, 1);
    EXPECT_EQ(p.names(), (std::vector<std::string>{"Abel", "Cole", "Dahlberg-Nilsen"}));
    EXPECT_FALSE(shown(p.v.HeaderButton));
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 1).text(), ">Name");
    drv.clickHeader(*p.w, "?LIST", 1);
    EXPECT_EQ(p.names().front(), "Dahlberg-Nilsen");
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 1).text(), "<Name");
    EXPECT_EQ(gq(*p.v.SQ, 1).HEADER.str(), "Name") << "the marker stays in the list's header";
}

// One move after a press on the header. dx is added to the pressed x, while y is the absolute
// position, so 8 is inside the header and -16 is one height above its top.
struct DragCase {
    const char *name;
    bool moving;
    int dx, y;
    int offButton, dragged;         // 0x404 and 0x408 posted
    bool labelShown;
};

// Both thresholds are strict. With a height of 16, a move of 8 does nothing, 9 posts 0x404 and
// shows the label, and 17 posts 0x408 as well. If the pointer is too far above or below, a second
// 0x404 takes the place of 0x408.
TEST(VantryDragThresholds, HalfAHeaderShowsTheLabelAWholeOneCarriesIt)
{
    // The header is 16 pixels high (10 dialog units at 13 pixels to 8).
    const DragCase cases[] = {
        {"within half the height", true, 8, 8, 0, 0, false},
        {"past half the height", true, 9, 8, 1, 0, true},
        {"past the height", true, 17, 8, 1, 1, true},
        {"past the height, 2h below the top", true, 17, 32, 2, 0, true},
        {"past the height, h above the top", true, 17, -16, 2, 0, true},
        {"moving columns not allowed", false, 17, 8, 0, 0, false},
    };
    for (const DragCase &c : cases) {
        MouseListDriver m;
        // The two masks differ only in bit 0x2000, which allows columns to be moved. It is set
        // before open() because the binding happens there.
        m.p.mask = Decimal(c.moving ? 0x1E1FAFF : 0x1E1DAFF);
        m.open();
        const auto [x, y] = m.drv.headerCell(*m.p.w, "?LIST", 2);
        m.drv.listMouse(*m.p.w, "?LIST", ListMouse::LeftDown, x, y);
        // Drops what the press logged, so the counts below belong to the move alone.
        m.events.clear();
        m.drv.listMouse(*m.p.w, "?LIST", ListMouse::Move, x + c.dx, c.y);
        EXPECT_EQ(m.count(0x404), c.offButton) << c.name;
        EXPECT_EQ(m.count(0x408), c.dragged) << c.name;
        EXPECT_EQ(m.shown(m.p.v.HeaderMask), c.labelShown) << c.name;
        EXPECT_EQ(m.p.v.InitXPos, c.moving ? x : 0) << c.name;
    }
}

TEST_F(MouseOnList, ADragMovesOnePlaceOnlyWhenReleasedBesideTheCell)
{
    open();
    const auto [x, y] = drv.headerCell(*p.w, "?LIST", 2);
    drv.dragHeader(*p.w, "?LIST", 2, x + 20, y);           // back inside the cell
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(shown(p.v.HeaderMask));
    drv.dragHeader(*p.w, "?LIST", 2, 2, y);                 // beside it, far left
    // The count covers both drags so far, so the release inside the cell posted no 0x40A.
    EXPECT_EQ(count(0x40A), 1);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{2, 1, 3}));
    // 26 characters make up the whole of Code's format, and the 27th is the 8 that starts Name's
    // "80L", so the two columns really changed places.
    EXPECT_EQ(p.format().substr(0, 27), "40L(1)M|~Code~L(1)@s10@#2#8");
    // Code is column 1 by now. The release lies far to the right, yet Code passes only Name and
    // the order is 1, 2, 3 again.
    drv.dragHeader(*p.w, "?LIST", 1, 370, y);               // far beyond, right
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3})) << "one place, however far";
    EXPECT_EQ(p.sequence, 2) << "a move leaves the moved column's new position";
}

TEST_F(MouseOnList, ASortColumnKeepsItsMarkAndNumberWhenItMoves)
{
    open();
    drv.clickHeader(*p.w, "?LIST", 3);
    const auto [x, y] = drv.headerCell(*p.w, "?LIST", 3);
    // Age is sorted at position 3 and released 80 pixels to the left, over Code, so fields 1, 2, 3
    // become 1, 3, 2 and the sort position must go from 3 to 2.
    drv.dragHeader(*p.w, "?LIST", 3, x - 80, y);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(p.sequence, 2) << "the event's column-information pair puts the sort column back";
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 2).text(), ">Age");
}

TEST_F(MouseOnList, PressesThatDoNotSort)
{
    open();
    const auto [x, y] = drv.headerCell(*p.w, "?LIST", 1);
    drv.listMouse(*p.w, "?LIST", ListMouse::LeftDown, x, y);
    drv.listMouse(*p.w, "?LIST", ListMouse::Move, x, y + 30);   // off the cell, below
    drv.listMouse(*p.w, "?LIST", ListMouse::Move, x, y);        // and back
    drv.listMouse(*p.w, "?LIST", ListMouse::LeftUp, x, y);
    EXPECT_EQ(count(0x407), 0) << "leaving the pressed cell cancels the click";

    // 40 is below the 16 pixel header, so this press lands on a row. Press and release are still
    // logged, which makes two of each with the pair above.
    drv.listMouse(*p.w, "?LIST", ListMouse::LeftDown, x, 40);   // a data row
    drv.listMouse(*p.w, "?LIST", ListMouse::LeftUp, x, 40);
    EXPECT_EQ(count(0x401), 2);
    EXPECT_EQ(count(0x402), 2);
    EXPECT_EQ(count(0x407), 0);
    EXPECT_EQ(p.sequence, 0);

    auto script = std::make_shared<ScriptPresenter>([](const std::string &problem) { ADD_FAILURE() << problem; });
    script->expectMessage("Data cannot be ordered on column: City(CITY)", button::Ok,
                          "Vantry Template - Re-Order Option");
    installDialogPresenter(script);
    p.v.SQ->get(1);
    // No sort field makes column 1 unsortable. The message is built from HEADER and FIELD, giving
    // "City(CITY)", and the changes count only once put() stores the row.
    p.v.SQ->buffer().SORTFIELD = 0;
    p.v.SQ->buffer().HEADER = "City";
    p.v.SQ->buffer().FIELD = "CITY";
    p.v.SQ->put();
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::ColumnHeader, "City", 1));
    drv.clickHeader(*p.w, "?LIST", 1);
    EXPECT_FALSE(shown(p.v.HeaderButton));
    // The loop reads this at the next release, so the second click is refused without a message
    // and the script still has one shown.
    tell = 0;
    drv.clickHeader(*p.w, "?LIST", 1);
    installDialogPresenter(nullptr);
    EXPECT_EQ(script->shown().size(), 1u) << "told only when the owner asks";
    EXPECT_EQ(count(0x407), 0);
}

TEST_F(MouseOnList, ADoubleClickOnABorderFitsTheColumn)
{
    open();
    // Takes the heading into the measuring as well. "Dahlberg-Nilsen" is wider than "Name", so the
    // data still decides the width.
    p.v.IncludeHeader = 1;
    drv.doubleClickBorder(*p.w, "?LIST", 1);
    const Font f = resolveFont(p.w->at(0).font, defaultWindowFont());
    // The widest name, its indent and one unit.
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnWidth, 1).text(),
              std::to_string(textWidthDlu("Dahlberg-Nilsen", fixedMeasurer(), f) + 1 + 1));
}

TEST_F(MouseOnList, TheHeadersPopupGoesBackToKeyOrFileSequence)
{
    open();
    // Sorts first, so that there is a sort column and a header mark for the popup's choice to
    // clear.
    drv.clickHeader(*p.w, "?LIST", 2);
    p.viewOrder = 1;
    // Answers count from 1, so 2 picks "Key Sequence". The answer is queued before the click
    // because the popup opens while the click is handled.
    drv.view().answerPopups({2});
    drv.rightClick(*p.w, "?LIST", 0, 2);
    EXPECT_EQ(drv.view().lastPopup(), (std::vector<std::string>{"Escape", "Key Sequence", "File Sequence"}));
    EXPECT_EQ(p.sequence, 0);
    EXPECT_EQ(p.v.QNos, 0);
    EXPECT_EQ(p.viewOrder, 0);
    EXPECT_EQ(p.fileSeq, 0);
    EXPECT_EQ(p.w->prop(p.list(), Prop::ColumnHeader, 2).text(), "Code");
    EXPECT_EQ(p.v.IgnoreEvent, 1);

    drv.view().answerPopups({3});
    drv.rightClick(*p.w, "?LIST", 0, 1);
    EXPECT_EQ(p.fileSeq, 1);

    p.v.IgnoreHeaderPopup = 1;
    drv.view().answerPopups({2});
    // A value neither choice would set: key sequence leaves 0 and file sequence 1, so 7 surviving
    // means that nothing was chosen.
    p.fileSeq = 7;
    drv.rightClick(*p.w, "?LIST", 0, 1);
    EXPECT_EQ(p.fileSeq, 7) << "no popup, nothing chosen";
}

// On a queue list the menu key reaches the enhancement as a right click on
// the highlighted row's cell in the current column: its companion's popup,
// prepared for that column, stands at the cell; the mouse's at the pointer.
TEST_F(MouseOnList, TheMenuKeyShowsTheCompanionsPopupAtTheHighlightedCell)
{
    open();
    drv.selectRow(*p.w, "?LIST", 2);
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::HighlightColumn, 2));
    events.clear();
    drv.menuKey(*p.w, "?LIST");
    EXPECT_EQ(events, (std::vector<int>{0x405, 0x406}));
    EXPECT_EQ(p.v.CurrentCol, 2);
    const std::vector<std::string> &shown = drv.view().lastPopup();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Sort on Code"), shown.end());
    const ListModel &l = *p.w->list(p.list());
    const Font f = resolveFont(p.w->at(0).font, defaultWindowFont());
    const int line = listRowPixels(l, fixedMeasurer(), f);
    // The expected point is the middle of the cell: past the whole of column 1 and half of column
    // 2, then below the header. With row 1 at the top, row 2's middle is one and a half lines
    // down.
    int x = 0, y = 0;
    {
        VantryPixels px(*p.w);
        x = px.number(0, Prop::Xpos) + px.number(p.list(), Prop::Xpos) + px.number(p.list(), Prop::ColumnWidth, 1)
            + px.number(p.list(), Prop::ColumnWidth, 2) / 2;
        y = px.number(0, Prop::Ypos) + px.number(p.list(), Prop::Ypos) + listHeaderPixels(l, fixedMeasurer(), f)
            + (2 - l.top()) * line + line / 2;
    }
    EXPECT_EQ(drv.view().lastPopupAt(), std::pair(x, y));

    drv.rightClick(*p.w, "?LIST", 1, 1);
    // 0, 0 means that no place was given, unlike the menu key's popup above.
    EXPECT_EQ(drv.view().lastPopupAt(), std::pair(0, 0));
}

TEST(VantryKill, SafeInEveryStateAndTheHookIsGone)
{
    {
        // Never bound to a list, so Kill has to cope with nothing set up, and with being called
        // again.
        OwnedVantry never;
        never.Kill();
        never.Kill();
    }
    for (bool sorted : {false, true}) {
        PeopleList q;
        q.bind();
        if (sorted) {
            q.v.AddAllColumnSortOrders();
            // Turned on twice on purpose: a single Kill must still leave the list unhooked.
            q.v.AddAllColumnSortOrders();
            EXPECT_TRUE(q.w->list(q.list())->hooked());
        }
        q.v.Kill();
        EXPECT_FALSE(q.w->list(q.list())->hooked());
        EXPECT_EQ(q.v.ListType, 0);
        EXPECT_FALSE(q.companion.Popup);
        EXPECT_FALSE(q.v.LSQ);
        q.v.Kill();
    }
    // Declared before the list so that it is destroyed after it: b.v points at this browse's own
    // popup.
    BrowseClass browse;
    PeopleList b;
    b.bind({}, ">Header", {1}, &browse);
    b.v.AddAllColumnSortOrders(1);
    EXPECT_EQ(b.v.RPU, &browse.Popup());
    EXPECT_TRUE(b.w->list(b.list())->hooked());
    b.v.Kill();
    EXPECT_FALSE(b.w->list(b.list())->hooked());
    EXPECT_FALSE(b.v.QC);
    b.v.Kill();
}

} // namespace
} // namespace tevo::testing
