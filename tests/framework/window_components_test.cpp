// The pieces that plug into a window: the popup menu (names, levels,
// checks, what a choice posts), the drop list filled from a file, and
// field pairs.
#include <gtest/gtest.h>

#include "framework/fieldpairs.h"
#include "framework/filedrop.h"
#include "framework/popup.h"
#include "framework/windowmanager.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/framework/files_fixture.h"

namespace tevo::testing {
namespace {

using T = ControlType;

// The tests look this window up by the registration name and the label together, as
// windowDef("tevotest$wc01", "P1$WINDOW"), so both strings must match theirs.
const WindowDefRegistration plainDef("tevotest$wc01", {
    .label = "P1$WINDOW",
    .caption = "Parts",
    .at = {0, 0, 160, 80},
    .controls = {
        {.type = T::DropList, .feq = "?DEPOT", .format = "20L(1)~Code~@s4@80L(1)~Name~@s20@"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose"},
    },
});

// The order of the members matters: the scheduler takes the address of the clock and the driver
// takes the scheduler, so each must be built after the one it uses.
struct Driven : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
};

// Part of a list's menu, built the way the list enhancement builds it:
// top-level entries first, then the submenus filled after their heads.
void buildMenu(PopupClass &m)
{
    m.AddItem("&Select", "Select");
    m.AddItem("-", "S11");
    m.AddItem("Adjust All Widths", "ADJ");
    m.AddItemEvent("ADJ", 0x42B);
    // The returned name is the text without its ampersand, and later calls use it to refer to the
    // submenu. The third argument names the entry the head goes behind, here ADJ.
    EXPECT_EQ(m.AddSubMenu("&Filter", "", "ADJ"), "Filter");
    m.AddItem("Sort on", "SRT");
    m.AddItemEvent("SRT", 0x42C);
    EXPECT_EQ(m.AddSubMenu("&Vantry", "", "SRT"), "Vantry");
    m.AddItem("Default", "DEF");
    // The leading plus makes the entry checkable and checked and is not part of the text shown.
    // The last two arguments put it behind Filter at level 2.
    m.AddItem("+Add = to Filter", "EQL", "Filter", 2);
    // This also goes directly behind Filter, so it pushes EQL down one place: the order becomes
    // Filter, ADDF1, EQL although EQL was added first.
    m.AddItem("Add Filter of", "ADDF1", "Filter", 2);
    m.AddItem("-", "S29", "Vantry", 2);
    EXPECT_EQ(m.AddSubMenu("List&Box", "", "S29"), "ListBox");
    m.AddItem("Font", "FNT", "ListBox", 3);
    // The third argument is the control the posted event will name; the popup test below finds 2
    // in the event's control.
    m.AddItemEvent("FNT", 0x423, 2);
    EXPECT_EQ(m.AddItem("Reset", "DEF"), "DEF1");   // a name taken gets a number
}

TEST(PopupClassTest, EntriesByNameInOrderWithLevelsAndChecks)
{
    PopupClass m;
    buildMenu(m);
    std::vector<std::string> names;
    std::vector<int> levels;
    for (const auto &it : m.Items()) {
        names.push_back(it.name);
        levels.push_back(it.level);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Select", "S11", "ADJ", "Filter", "ADDF1", "EQL", "SRT", "Vantry",
                                               "S29", "ListBox", "FNT", "DEF", "DEF1"}));
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 3, 1, 1}));
    // Items() counts from 0 and includes separators and heads: Select 0, S11 1, ADJ 2, Filter 3,
    // ADDF1 4, EQL 5, SRT 6.
    const auto &eql = m.Items()[5];
    EXPECT_EQ(eql.text, "Add = to Filter");
    EXPECT_TRUE(eql.checkable && eql.checked);
    EXPECT_TRUE(m.Items()[1].separator);

    m.SetItemCheck("EQL", false);
    m.SetItemEnable("SRT", false);
    m.SetText("SRT", "Sort on Code");
    // A separator keeps its dash whatever text it is given, and a name that is not in the menu is
    // passed over without an error.
    m.SetText("S11", "not a separator now");
    m.SetText("NOSUCH", "x");
    EXPECT_FALSE(m.GetItemChecked("EQL"));
    EXPECT_FALSE(m.GetItemEnabled("SRT"));
    EXPECT_EQ(m.Items()[6].text, "Sort on Code");
    EXPECT_TRUE(m.Items()[1].separator);
    EXPECT_EQ(m.Items()[1].text, "-");

    // Nothing goes deeper than three levels, nor more than one below the entry before.
    PopupClass flat;
    // The first entry asks for level 3 but has nothing above it and gets 1; the second asks for 2
    // and gets it; the third asks for 9 and is held at 3.
    flat.AddItem("a", "A", "", 3);
    flat.AddItem("b", "B", "A", 2);
    flat.AddItem("c", "C", "B", 9);
    EXPECT_EQ(flat.Items()[0].level, 1);
    EXPECT_EQ(flat.Items()[1].level, 2);
    EXPECT_EQ(flat.Items()[2].level, 3);
    EXPECT_EQ(PopupClass::SubMenuName("&Output 2!"), "Output2");
}

TEST_F(Driven, PopupAskShowsTheMenuAndPostsTheChosenEntrysEvent)
{
    PopupClass m;
    buildMenu(m);
    m.SetItemEnable("SRT", false);
    std::vector<std::string> chosen;
    std::vector<int> events;
    std::vector<int> controls;
    // Choosable entries count from 1 without separators and submenu heads:
    // Select 1, ADJ 2, ADDF1 3, EQL 4, SRT 5 (disabled), FNT 6.
    drv.view().answerPopups({6, 5, 0});
    drv.start([&] {
        Window w(windowDef("tevotest$wc01", "P1$WINDOW"), "Parts");
        w.open();
        m.Init(w);
        for (int i = 0; i < 3; ++i)
            chosen.push_back(m.Ask());
        // Posted after the three menus, so the loop below meets the event of FNT first and then
        // ends on the close.
        w.post(event::CloseWindow);
        while (w.accept())
            if (w.event().code >= event::User) {
                events.push_back(w.event().code);
                controls.push_back(w.event().control);
            }
    });
    EXPECT_EQ(chosen, (std::vector<std::string>{"FNT", "", ""}));
    EXPECT_EQ(events, (std::vector<int>{0x423}));
    EXPECT_EQ(controls, (std::vector<int>{2}));   // the entry's event names its control
    const auto &shown = drv.view().lastPopupEntries();
    // This has to stop the test when it fails, because the lines below index into the list as far
    // as entry 10.
    ASSERT_EQ(shown.size(), 13u);
    EXPECT_EQ(shown[3].text, "&Filter");
    EXPECT_TRUE(shown[5].checkable && shown[5].checked);
    EXPECT_FALSE(shown[6].enabled);
    EXPECT_EQ(shown[10].level, 3);
    EXPECT_TRUE(headsSubmenu(shown, 9));
}

// The driver is a pointer so that it can be made after the base fixture's SetUp and dropped before
// its TearDown.
struct FileDrop : ManagedFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;

    void SetUp() override
    {
        ManagedFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        ASSERT_EQ(depots.Open(), Level::Benign);
        // The codes are added out of alphabetical order, so the rows B, A, C at the end tell file
        // order from key order.
        addDepot("B", "Bray");
        addDepot("A", "Athlone");
        addDepot("C", "Cork");
    }
    void TearDown() override
    {
        drv.reset();
        ManagedFiles::TearDown();
    }
};

TEST_F(FileDrop, FillsFromTheFileShowsTheCurrentValueAndAChoiceSetsIt)
{
    // The body is still waiting in wm.Ask() while the test types below, so whatever both sides
    // look at is declared outside it.
    String<4> chosenDepot("C");
    std::vector<std::string> rows;
    std::string bufferAfterFill;
    // Values that no record holds: finding them again after the fill proves that the buffer was
    // saved and put back.
    depot.CODE = "Z";
    depot.NAME = "in the buffer";
    drv->start([&] {
        struct Row {
            String<4> CODE;
            String<20> NAME;
        };
        TypedQueue<Row> queue(layoutOf<Row>("Row", "", {field("CODE", &Row::CODE), field("NAME", &Row::NAME)}));
        Window w(windowDef("tevotest$wc01", "P1$WINDOW"), "Parts");
        WindowManager wm("Parts");
        FileDropClass drop;
        wm.Init();
        drop.Init(w, w.feq("?DEPOT"), queue, depots);
        const RecordLayout &l = depotFile.layout;
        drop.AddField(fieldAt(l, &depot, l.find("DEP:CODE")), 1);
        drop.AddField(fieldAt(l, &depot, l.find("DEP:NAME")), 2);
        // This pair works both ways: the C in chosenDepot decides the row shown at the start, and
        // a choice copies the record's code into chosenDepot.
        drop.AddUpdateField(fieldAt(l, &depot, l.find("DEP:CODE")), chosenDepot);
        wm.AddItem(drop);
        wm.AddItem(w.feq("?CLOSE"), Response::Completed);
        wm.Open(w);
        wm.Ask();
        wm.Kill();
        // The queue belongs to this body and not to the drop list, so its rows can still be read
        // after Kill. They count from 1.
        for (std::size_t i = 1; i <= queue.records(); ++i) {
            queue.get(i);
            rows.push_back(queue.buffer().CODE.str() + ":" + queue.buffer().NAME.str());
        }
    });
    Window &w = drv->window("Parts");
    // Read in file order, the buffer put back, the current value shown.
    EXPECT_EQ(depot.CODE.str(), "Z");
    EXPECT_EQ(depot.NAME.str(), "in the buffer");
    EXPECT_EQ(CLIP(drv->shows(w, "?DEPOT")), "C");
    drv->type(w, "?DEPOT", "A");
    EXPECT_EQ(chosenDepot.str(), "A");
    EXPECT_EQ(depot.NAME.str(), "Athlone");   // the chosen record in the file's buffer
    drv->type(w, "?DEPOT", "Q");              // no such row: nothing changes
    EXPECT_EQ(chosenDepot.str(), "A");
    drv->press(w, "?CLOSE");
    // The rows are collected after Ask returns, so this can be checked only once the close button
    // has been pressed.
    EXPECT_EQ(rows, (std::vector<std::string>{"B:Bray", "A:Athlone", "C:Cork"}));
}

TEST(FieldPairsTest, AssignAndCompareAcrossTypes)
{
    String<10> code("AB");
    std::int32_t number = 42;
    String<10> codeCopy;
    DecimalField<7, 2> amount;
    FieldPairsClass pairs;
    pairs.Init();
    // A pair refers to the variables themselves. The changes made to amount and codeCopy further
    // down are seen without adding the pairs again, so the variables must live as long as the
    // pairs are used.
    pairs.AddPair(code, codeCopy);
    pairs.AddPair(number, amount);
    EXPECT_FALSE(pairs.Equal());
    pairs.AssignLeftToRight();
    EXPECT_EQ(codeCopy.str(), "AB");
    EXPECT_TRUE(pairs.Equal());
    // The number is still 42, so 42.50 must count as different: the comparison may not cut the
    // decimal down to the integer's type. One unequal pair is enough to make Equal false.
    amount = *Decimal::parse("42.50");
    EXPECT_FALSE(pairs.Equal());
    codeCopy = "XY";
    amount = *Decimal::parse("7");
    pairs.AssignRightToLeft();
    EXPECT_EQ(code.str(), "XY");
    EXPECT_EQ(number, 7);
    pairs.Kill();
    EXPECT_EQ(pairs.Count(), 0u);
}

} // namespace
} // namespace tevo::testing
