// The enhancement bound to a browse's list as the list windows bind it:
// the columns derived from the list, a header click sorting by a column of
// the view's primary file within the list's own range, a joined column not
// sortable, the header's "Key Sequence", and the layout, sort and direction
// the window had when it closed shown again when it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/browse.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "listenhance/vantry_pixels.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/clock.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/winevents.h"
#include "storage/view.h"
#include "tests/framework/procedure_fixture.h"
#include "tests/framework/view_fixture.h"
#include "tests/listenhance/people_tools.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// Nine people, six of them in depot A (the list's range), 30 rows a page.
struct BoundList : PeopleToolsFixture {
    void SetUp() override
    {
        PeopleToolsFixture::SetUp();
        pageRows = 30;
        const char *first[] = {"Kate", "adam", "Bill", "carl", "Dora", "emma", "Finn", "gail", "Hugh"};
        for (int i = 0; i < 9; ++i)
            addPerson(i % 3 == 0 ? "B" : "A", first[i], 50 - 3 * i);
    }
    std::string header(int n) { return list().prop(list().feq("?Browse:1"), Prop::ColumnHeader, n).text(); }
};

TEST_F(BoundList, AHeaderClickSortsWithinTheListsRangeAndReverses)
{
    open();
    // Depot A by name: adam, Bill, Dora, emma, gail, Hugh; nothing saved,
    // so the list keeps its own order and no header is marked.
    EXPECT_EQ(column(1), (std::vector<std::string>{"adam", "Bill", "Dora", "emma", "gail", "Hugh"}));
    EXPECT_EQ(header(1), "Name");
    drv->clickHeader(list(), "?Browse:1", 2);
    EXPECT_EQ(column(2), (std::vector<std::string>{"26", "29", "35", "38", "44", "47"}));
    EXPECT_EQ(header(1), "Name");
    EXPECT_EQ(header(2), ">Age");
    drv->clickHeader(list(), "?Browse:1", 2);
    EXPECT_EQ(column(2).front(), "47");
    EXPECT_EQ(header(2), "<Age");
    EXPECT_EQ(column(3), std::vector<std::string>(6, "Athlone")) << "only the list's own range";

    auto script = std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    script->expectMessage("Data cannot be ordered on column: Depot(DEP:NAME)", button::Ok);
    installDialogPresenter(script);
    drv->clickHeader(list(), "?Browse:1", 3);
    installDialogPresenter(nullptr);
    EXPECT_EQ(script->problems(), "");
    EXPECT_EQ(column(2).front(), "47") << "a joined column does not sort";

    drv->view().answerPopups({2});
    drv->rightClick(list(), "?Browse:1", 0, 1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"adam", "Bill", "Dora", "emma", "gail", "Hugh"}))
        << "Key Sequence: the list's own order";
    EXPECT_EQ(header(2), "Age");
    close();
}

// A heading that does not sort says so at its first click, not at every
// click after it; a heading that sorts goes on sorting.
TEST_F(BoundList, AColumnThatDoesNotSortIsToldOnce)
{
    open();
    auto script = std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    script->expectMessage("Data cannot be ordered on column: Depot(DEP:NAME)", button::Ok);
    installDialogPresenter(script);
    const int clicks[] = {3, 3, 2, 3};
    for (int c : clicks)
        drv->clickHeader(list(), "?Browse:1", c);
    installDialogPresenter(nullptr);
    EXPECT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->problems(), "");
    EXPECT_EQ(header(2), ">Age");
    close();
}

TEST_F(BoundList, TheWindowOpensAgainWithItsColumnsSortAndDirection)
{
    open();
    drv->clickHeader(list(), "?Browse:1", 2);
    drv->clickHeader(list(), "?Browse:1", 2);
    drv->dragHeader(list(), "?Browse:1", 2, 2, drv->headerCell(list(), "?Browse:1", 2).second);
    EXPECT_EQ(header(1), "<Age");
    close();

    open();
    EXPECT_EQ(header(1), "<Age");
    EXPECT_EQ(header(2), "Name");
    EXPECT_EQ(column(1).front(), "47");
    close();
    std::ifstream in(ini);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[BrowsePeople]"), std::string::npos);
    EXPECT_NE(text.find("VantryPrevCol-Browse:1=1"), std::string::npos) << text;
    EXPECT_NE(text.find("VantryAscDesc-Browse:1=1"), std::string::npos) << text;
    EXPECT_EQ(text.find('>'), std::string::npos) << "no marker saved";
    EXPECT_EQ(text.find('<'), std::string::npos) << "no marker saved";
}

// A long list: 300 people of depot A and 30 of depot B, 30 ages each
// shared by ten people of depot A, 20 rows a page.
struct LongBoundList : PeopleToolsFixture {
    void SetUp() override
    {
        PeopleToolsFixture::SetUp();
        for (int i = 0; i < 330; ++i)
            addPerson(i % 11 == 10 ? "B" : "A", (std::string(i % 2 ? "lee" : "Ward") + std::to_string(i % 40)).c_str(),
                      i % 30);
    }
};

// Each click on a header after the column's first, up or down, reads the
// list's page through an index: the page that keeps the highlighted person,
// as a change of order does, read on from that person and back from them,
// each read with the view's read-ahead and no more (and a row each of the
// index's catalogue and the joined depot); nothing sorted, no index walked
// past what was read. The column without a key (Age) as much as the one
// with one (Name).
TEST_F(LongBoundList, EachClickReadsItsPageThroughAnIndexEitherWay)
{
    open();
    for (int c : {2, 1}) {
        // Rising or falling as the list shows them: ages as numbers, names
        // without letter case.
        auto rising = [&](bool up) {
            const std::vector<std::string> cells = column(c);
            for (std::size_t r = 1; r < cells.size(); ++r) {
                const std::string a = UPPER(cells[r - 1]), b = UPPER(cells[r]);
                const bool before = c == 2 ? std::stoi(a) < std::stoi(b) : a < b;
                if (a != b && before != up)
                    return false;
            }
            return cells.size() == 20;
        };
        drv->clickHeader(list(), "?Browse:1", c);   // its index made, once
        ASSERT_TRUE(rising(true));
        for (int click = 1; click <= 4; ++click) {
            ReadCount count;
            countReads(*ds, &count);
            drv->clickHeader(list(), "?Browse:1", c);
            countReads(*ds, nullptr);
            SCOPED_TRACE("column " + std::to_string(c) + ", click " + std::to_string(click));
            EXPECT_TRUE(rising(click % 2 == 0)) << "a page of 20, in the direction clicked";
            EXPECT_EQ(count.sorts, 0);
            EXPECT_GE(count.rows, 20);
            EXPECT_LE(count.rows, 2 * View::kFirstBatch + 2);
            EXPECT_LE(count.scanned, count.rows);
        }
    }
    close();
}

TEST_F(BoundList, ASavedZeroKeepsTheListsOwnOrderUnmarked)
{
    open();
    drv->clickHeader(list(), "?Browse:1", 2);
    drv->view().answerPopups({2});
    drv->rightClick(list(), "?Browse:1", 0, 1);   // Key Sequence: no column sorted
    close();
    std::ifstream in(ini);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("VantryPrevCol-Browse:1=0"), std::string::npos) << text;

    open();
    EXPECT_EQ(column(1), (std::vector<std::string>{"adam", "Bill", "Dora", "emma", "gail", "Hugh"}));
    EXPECT_EQ(header(1), "Name");
    EXPECT_EQ(header(2), "Age");
    close();
}

TEST_F(BoundList, ARightClickShowsTheWholePopupPreparedForThatCell)
{
    open();
    // Depot A by name: adam 47, Bill 44, Dora 38, emma 35, gail 29, Hugh 26.
    drv->rightClick(list(), "?Browse:1", 3, 1);
    const std::vector<std::string> first = drv->view().lastPopup();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Adjust All Widths") << "a browse without buttons: no separator first";
    for (const char *entry : {"&Filter", "Add Filter of (Name=Dora)", "Sort on Name", "&Vantry", "Properties",
                              "Hide Column", "Default", "&Output", "Graph on Name", "Print All", "Print Page",
                              "Export to ASCII (BrowsePeople.CSV)", "Export to HTML (BrowsePeople.HTM)"})
        EXPECT_NE(std::find(first.begin(), first.end(), entry), first.end()) << entry;

    // Another column and row at once: the popup the click shows is for them.
    drv->rightClick(list(), "?Browse:1", 2, 2);
    const std::vector<std::string> &second = drv->view().lastPopup();
    EXPECT_NE(std::find(second.begin(), second.end(), "Add Filter of (Age=44)"), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "Sort on Age"), second.end());

    const int hide = popupChoice(drv->view(), "Hide Column");
    ASSERT_NE(hide, 0);
    drv->view().answerPopups({hide});
    drv->rightClick(list(), "?Browse:1", 2, 2);
    EXPECT_EQ(header(2), "Depot") << "the entry's event reached the enhancement";
    EXPECT_EQ(column(1), (std::vector<std::string>{"adam", "Bill", "Dora", "emma", "gail", "Hugh"}));
    close();
}

// The menu key is the keyboard's right click: the browse's popup, prepared
// for the highlighted row in the current column (the one last pressed, or
// the one the bar covers), stands at that cell, and an entry chosen acts on
// that column as the mouse's popup does.
TEST_F(BoundList, TheMenuKeyShowsThePopupForTheHighlightedCellAtThatCell)
{
    open();
    Window &w = list();
    const int browse = w.feq("?Browse:1");
    const auto has = [&](const char *entry) {
        const std::vector<std::string> &shown = drv->view().lastPopup();
        return std::find(shown.begin(), shown.end(), entry) != shown.end();
    };
    // Where the cell in row `row` of column `column` lies on the screen.
    const auto cellOnScreen = [&](int row, int column) {
        const ListModel &l = *w.list(browse);
        const Font f = resolveFont(w.at(0).font, defaultWindowFont());
        const std::vector<ListColumnSpan> spans = listColumnSpans(l, fixedMeasurer(), f);
        const int line = listRowPixels(l, fixedMeasurer(), f);
        VantryPixels px(w);
        return std::pair{px.number(0, Prop::Xpos) + px.number(browse, Prop::Xpos)
                             + spans[std::size_t(column - 1)].left + spans[std::size_t(column - 1)].width / 2,
                         px.number(0, Prop::Ypos) + px.number(browse, Prop::Ypos) + listHeaderPixels(l, fixedMeasurer(), f)
                             + (row - l.top()) * line + line / 2};
    };

    drv->selectRow(w, "?Browse:1", 3);   // Dora, pressed in the name
    drv->menuKey(w, "?Browse:1");
    EXPECT_TRUE(has("Add Filter of (Name=Dora)"));
    EXPECT_TRUE(has("Sort on Name"));
    EXPECT_TRUE(has("Hide Column"));
    EXPECT_EQ(drv->view().lastPopupAt(), cellOnScreen(3, 1));

    ASSERT_TRUE(w.setProp(browse, Prop::HighlightColumn, 2));
    drv->selectRow(w, "?Browse:1", 2);
    drv->menuKey(w, "?Browse:1");
    EXPECT_TRUE(has("Add Filter of (Age=44)")) << "the column the bar covers";
    EXPECT_EQ(drv->view().lastPopupAt(), cellOnScreen(2, 2));

    const int hide = popupChoice(drv->view(), "Hide Column");
    ASSERT_NE(hide, 0);
    drv->view().answerPopups({hide});
    drv->menuKey(w, "?Browse:1");
    EXPECT_EQ(header(2), "Depot") << "the age is hidden";
    EXPECT_EQ(column(1), (std::vector<std::string>{"adam", "Bill", "Dora", "emma", "gail", "Hugh"}));

    drv->rightClick(w, "?Browse:1", 1, 1);
    EXPECT_EQ(drv->view().lastPopupAt(), std::pair(0, 0)) << "the mouse's popup stands at the pointer";
    close();
}

// The popup's filters act on the column right-clicked and the row
// selected; each narrows the rows the list's own range and filter give.
struct FilteredList : BoundList {
    void filterOn(int row, int column, int event)
    {
        drv->selectRow(list(), "?Browse:1", row);
        drv->view().answerPopups({0});
        drv->rightClick(list(), "?Browse:1", row, column);
        list().post(event);
        drv->settle();
    }
    using Names = std::vector<std::string>;
};

TEST_F(FilteredList, QuickFiltersNarrowTheListWithinItsOwnFilterAndVoidRestoresIt)
{
    ownFilter = "PER:AGE < 45";
    addPerson("A", "EMMA", 20);
    addPerson("B", "Emma", 30);
    open();
    EXPECT_EQ(column(1), (Names{"Bill", "Dora", "emma", "EMMA", "gail", "Hugh"}));
    filterOn(6, 2, 0x434);   // greater than Hugh's 26
    EXPECT_EQ(column(1), (Names{"Bill", "Dora", "emma", "gail"})) << "adam is over the list's own limit";
    filterOn(3, 1, 0x432);   // and equal to emma, in capitals
    EXPECT_EQ(column(1), (Names{"emma"}));
    list().post(0x437);      // Void Filter
    drv->settle();
    EXPECT_EQ(column(1), (Names{"Bill", "Dora", "emma", "EMMA", "gail", "Hugh"}));
    filterOn(3, 1, 0x432);
    EXPECT_EQ(column(1), (Names{"emma", "EMMA"})) << "not depot B's Emma: the range stays";
    filterOn(1, 1, 0x435);   // not equal replaces equal on the column
    EXPECT_EQ(column(1), (Names{"Bill", "Dora", "gail", "Hugh"}));
    filterOn(4, 2, 0x433);   // and less than Hugh's 26
    EXPECT_EQ(column(1), (Names{}));
    list().post(0x437);
    drv->settle();
    EXPECT_EQ(column(1).size(), 6u);
    close();
}

TEST_F(FilteredList, TheFilterDialogSearchesItsCloseBoxSearchesAndEscAddsNothing)
{
    open();
    const auto dialog = [&](int column) -> Window * {
        drv->view().answerPopups({0});
        drv->rightClick(list(), "?Browse:1", 1, column);
        list().post(0x436);
        drv->settle();
        return drv->isOpen("UserFilter") ? &drv->window("UserFilter") : nullptr;
    };
    Window *f = dialog(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->prop(0, Prop::Text).text(), "Age");
    drv->chooseRadio(*f, "?Symbol:GE");
    drv->type(*f, "?SValue", "38");
    drv->press(*f, "?Search");
    EXPECT_FALSE(drv->isOpen("UserFilter"));
    EXPECT_EQ(column(1), (Names{"adam", "Bill", "Dora"}));

    f = dialog(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(trimBoth(f->contents(f->feq("?SValue")).text()), "38") << "the last value is offered";
    drv->chooseRadio(*f, "?Symbol:CT");
    drv->type(*f, "?SValue", "iL");
    drv->close(*f);
    EXPECT_FALSE(drv->isOpen("UserFilter"));
    EXPECT_EQ(column(1), (Names{"Bill"})) << "contains, in capitals, beside the age";

    f = dialog(1);
    ASSERT_NE(f, nullptr);
    drv->chooseRadio(*f, "?Symbol:EQ");
    drv->type(*f, "?SValue", "<c");
    drv->press(*f, "?Search");
    EXPECT_EQ(column(1), (Names{"adam", "Bill"})) << "a typed comparison, in capitals, replaces contains";

    f = dialog(1);
    ASSERT_NE(f, nullptr);
    drv->type(*f, "?SValue", "zzz");
    drv->key(*f, "?SValue", key::Esc);
    EXPECT_FALSE(drv->isOpen("UserFilter"));
    EXPECT_EQ(column(1), (Names{"adam", "Bill"}));
    f = dialog(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(trimBoth(f->contents(f->feq("?SValue")).text()), "") << "Esc clears the value";
    drv->key(*f, "?SValue", key::Esc);
    close();
}

} // namespace
} // namespace tevo::testing
