// What the window layer offers windows that host outside controls, driven
// headless: the numbered properties and the system's, a window owned by a
// window of another thread, a window hidden through its own Hide, the menu
// bar taken off, a user's resize with the DoResize after it, edit commands
// through the clipboard service, the pointer and clicks at it, windows and
// controls raised and moved by handle, MDI arrangement and the window watch.
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/system/clipboard.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/frame_menu.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/mdi.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/system_props.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_watch.h"

namespace tevo {
namespace hosting_test {

using T = ControlType;

// --- the property table

TEST(HostingProps, NumbersReachTheirNamedEntries)
{
    // Hosts ask for properties by raw number, so each pair ties a number to the name it must share
    // an entry with.
    const struct {
        int number;
        const char *name;
    } cases[] = {
        {0x7A11, "Feq"},         {0x7A48, "DockPosition"}, {0x7C1A, "Floating"},      {0x7C1B, "Docked"},
        {0x7A3A, "FontCharset"}, {0x7C11, "FontSize"},     {0x7C12, "FontColor"},     {0x7C13, "FontStyle"},
        {0x7C5F, "Disable"},     {0x7C68, "Icon"},         {0x7C6B, "ControlKey"},    {0x7C82, "StdAction"},
        {0x7CFA, "FillColor"},   {0x7CFB, "SelectedColor"}, {0x7CFC, "SelectedFillColor"},
        {0x7D02, "DragId"},      {0x7D03, "DropId"},
    };
    for (const auto &c : cases) {
        const auto byNumber = propByNumber(c.number);
        // Asserted first because a number and a name that were both unknown could compare equal
        // below. The number is printed in hex, as the table writes it.
        ASSERT_TRUE(byNumber) << std::hex << c.number;
        EXPECT_EQ(byNumber, propByName(c.name)) << c.name;
    }
}

// Seven menu entries nested three deep, levels 0 to 2, which the frame menu tests list in this
// same order. The disabled item, the hidden submenu and the odd ampersands are each relied on
// there, so a change here shifts expected rows, counts and indexes further down.
WindowDef menuWindow()
{
    return WindowDef{
        .label = "P1$MENUS",
        .caption = "Menus",
        .at = {10, 10, 200, 100},
        .menu = {
            {.type = T::Menu, .feq = "?File", .text = "&File", .children = {
                {.type = T::Item, .feq = "?Open", .text = "&Open...\tCtrl+O", .children = {}, .key = key::Ctrl | 'O'},
                {.type = T::Item, .feq = "?Print", .text = "&Print", .flags = attr::Disabled},
                {.type = T::Menu, .feq = "?Recent", .text = "&Recent", .flags = attr::Hidden, .children = {
                    {.type = T::Item, .feq = "?One", .text = "Fish && Chips"}}},
                {.type = T::Item, .feq = "?Exit", .text = "E&xit", .stdAction = stdaction::Exit}}},
            {.type = T::Menu, .feq = "?Help", .text = "Help&"}},
        .controls = {
            {.type = T::Region, .feq = "?Drop", .at = {0, 0, 50, 20}},
            {.type = T::Entry, .feq = "?Name", .at = {10, 30, 80, 10}, .picture = "@s20"},
        },
    };
}

TEST(HostingProps, MenuItemsAndRegionsKeepWhatHostsSet)
{
    Window w(menuWindow());
    const int open = w.feq("?Open"), region = w.feq("?Drop");
    // A control's number can be read as a property, but writing it is refused: it is what the
    // window finds the control by.
    EXPECT_EQ(w.propNumber(open, 0x7A11).text(), std::to_string(open));
    EXPECT_FALSE(w.setPropNumber(open, 0x7A11, 5));
    EXPECT_EQ(w.propNumber(open, 0x7C6B).text(), std::to_string(key::Ctrl | 'O'));
    // Each of the three colours reads -1 until a host sets it, so 0 remains free to be a real
    // colour.
    for (int colour : {0x7CFA, 0x7CFB, 0x7CFC}) {
        EXPECT_EQ(w.propNumber(open, colour).text(), "-1");
        EXPECT_TRUE(w.setPropNumber(open, colour, 255));
        EXPECT_EQ(w.propNumber(open, colour).text(), "255");
    }
    EXPECT_EQ(w.propNumber(open, 0x7A3A).text(), "0");
    EXPECT_TRUE(w.setPropNumber(region, 0x7D02, "FILES", 1));
    // Slots count from 1 and may be filled out of order. Setting slot 2 leaves slot 1 reading
    // blank, the trailing spaces are dropped, and slot 3, past the end, reads blank instead of
    // failing.
    EXPECT_TRUE(w.setPropNumber(region, 0x7D03, "CUSTOMERS  ", 2));
    EXPECT_EQ(w.propNumber(region, 0x7D02, 1).text(), "FILES");
    EXPECT_EQ(w.propNumber(region, 0x7D03, 1).text(), "");
    EXPECT_EQ(w.propNumber(region, 0x7D03, 2).text(), "CUSTOMERS");
    EXPECT_EQ(w.propNumber(region, 0x7D03, 3).text(), "");
    // Clearing slot 2 leaves no filled slot, and the list shrinks to nothing, the blank first slot
    // included.
    EXPECT_TRUE(w.setPropNumber(region, 0x7D03, "", 2));
    EXPECT_TRUE(w.at(region).dropIds.empty());
    // The window keeps its dock position and the host's two flags, read back.
    for (int number : {0x7A48, 0x7C1A, 0x7C1B}) {
        // Control number 0 stands for the window itself.
        EXPECT_TRUE(w.setPropNumber(0, number, 16));
        EXPECT_EQ(w.propNumber(0, number).text(), "16");
    }
}

TEST(HostingProps, TheSystemAnswersBesideTheTable)
{
    utsname u{};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(systemProp(0x7A5B).text(), std::string("Linux ") + u.release);
    // The instance identity is the process's: read on another thread of
    // the program it is the same.
    const std::string instance = std::to_string(::getpid());
    EXPECT_NE(systemProp(0x7CBE).text(), "0");
    EXPECT_EQ(systemProp(0x7CBE).text(), instance);
    std::string onAnotherThread;
    // The join comes before the string is read, so the two threads do not touch it at the same
    // time.
    std::thread([&] { onAnotherThread = systemProp(0x7CBE).text(); }).join();
    EXPECT_EQ(onAnotherThread, instance);
    // This property takes writes and is put to both values, ending at 1. It belongs to the system
    // and not to a window, so the last value written may outlast this test.
    EXPECT_TRUE(setSystemProp(0x7CBC, 0));
    EXPECT_EQ(systemProp(0x7CBC).text(), "0");
    EXPECT_TRUE(setSystemProp(0x7CBC, 1));
    EXPECT_EQ(systemProp(0x7CBC).text(), "1");
    EXPECT_EQ(systemProp(0x7A45).text(), "0");
    // A refused write answers false, while reading a number the system does not know, as in the
    // last check, gives blank text and no error.
    EXPECT_FALSE(setSystemProp(0x7A45, 999999));
    EXPECT_FALSE(setSystemProp(0x7A5B, "Other"));
    EXPECT_EQ(systemProp(0x1234).text(), "");
}

// --- the frame menu

TEST(FrameMenu, CaptionsGiveTextAndAccessKey)
{
    // The rules in the table: one ampersand before a letter is dropped and makes that letter the
    // access key, in upper case, so "e&xit" gives Alt and X. A doubled one becomes a plain
    // ampersand and gives no key. One before a space or at the end is dropped with no key. Text
    // from the tab on is the shortcut's label and is cut off.
    const struct {
        const char *caption;
        const char *text;
        int alt;
    } cases[] = {
        {"&Open...\tCtrl+O", "Open...", key::Alt + 'O'},
        {"e&xit", "exit", key::Alt + 'X'},
        {"Fish && Chips", "Fish & Chips", 0},
        {"Help&", "Help", 0},
        {"A& b", "A b", 0},
        {"Plain", "Plain", 0},
        {"\tCtrl+P", "", 0},
        {"", "", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(frameMenuText(c.caption), c.text) << c.caption;
        EXPECT_EQ(frameMenuAltKey(c.caption), c.alt) << c.caption;
    }
}

TEST(FrameMenu, ListsMenusBeforeTheirItemsWithInheritedFlags)
{
    Window w(menuWindow());
    // The font is set on the model after the window is built, so the list has to read the live
    // control and not the definition.
    w.at(w.feq("?Exit")).font = Font{.size = 9, .color = 255, .style = 700};
    const auto list = readFrameMenu(w);
    struct Row {
        std::string label, text;
        int level;
        bool disabled, hidden;
        int key, alt;
    };
    // Rows run depth first, each menu just before its own items. ?One has no flag of its own: it
    // is hidden because ?Recent, the menu above it, is. ?Print's disabled flag stays its own and
    // does not reach the entries beside it.
    const std::vector<Row> expected{
        {"?File", "File", 0, false, false, 0, key::Alt + 'F'},
        {"?Open", "Open...", 1, false, false, key::Ctrl | 'O', key::Alt + 'O'},
        {"?Print", "Print", 1, true, false, 0, key::Alt + 'P'},
        {"?Recent", "Recent", 1, false, true, 0, key::Alt + 'R'},
        {"?One", "Fish & Chips", 2, false, true, 0, 0},
        {"?Exit", "Exit", 1, false, false, 0, key::Alt + 'X'},
        {"?Help", "Help", 0, false, false, 0, 0},
    };
    // Asserted, since the loop and the checks after it index both lists by position.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row &r = expected[i];
        EXPECT_EQ(list[i].feq, w.feq(r.label)) << r.label;
        EXPECT_EQ(list[i].text, r.text) << r.label;
        EXPECT_EQ(list[i].level, r.level) << r.label;
        EXPECT_EQ(list[i].disabled, r.disabled) << r.label;
        EXPECT_EQ(list[i].hidden, r.hidden) << r.label;
        EXPECT_EQ(list[i].keyCode, r.key) << r.label;
        EXPECT_EQ(list[i].altKey, r.alt) << r.label;
    }
    // Index 5 is ?Exit, which carries the standard action and the font set above; index 1 is
    // ?Open, whose parent is ?File.
    EXPECT_EQ(list[5].stdAction, stdaction::Exit);
    EXPECT_EQ(list[5].fontSize, 9);
    EXPECT_EQ(list[5].fontColor, 255);
    EXPECT_EQ(list[5].fontStyle, 700);
    EXPECT_EQ(list[1].parent, w.feq("?File"));
}

TEST(FrameMenu, AChildVisitedBeforeItsParentStartsAtLevelZero)
{
    Window w(WindowDef{.label = "P1$LATE", .controls = {{.type = T::Entry, .feq = "?E"}}});
    // Made at run time: the item's menu has a number visited after it.
    const int menu = w.create(5, T::Menu);
    // Item 3 comes before menu 5 in number order, so when the item is visited its menu has not
    // been worked out yet. It therefore gets level 0 and does not take over the menu's disabled
    // flag, though its parent is set.
    const int item = w.create(3, T::Item, 0);
    w.at(item).parent = menu;
    w.at(menu).set(attr::Disabled, true);
    const auto list = readFrameMenu(w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].feq, item);
    EXPECT_EQ(list[0].level, 0);
    EXPECT_FALSE(list[0].disabled);
    EXPECT_EQ(list[1].feq, menu);
}

// --- windows on logical threads, driven headless

struct Seen {
    int code = 0;
    int control = 0;
    int key = 0;
};

// A procedure that opens a window and records what its loop hands on.
struct Opened {
    // Points at a window local to the logical thread's procedure, so it is null before the window
    // opens and again once its loop ends. Take what is needed from it, such as a handle, before
    // closing.
    Window *window = nullptr;
    std::vector<Seen> events;
    // The default of 0 matches events whose field is 0; it does not mean any control.
    bool saw(int code, int control = 0) const
    {
        for (const Seen &s : events)
            if (s.code == code && s.control == control)
                return true;
        return false;
    }
};

// Runs each window in its own logical thread and keeps a record of its events. The scheduler is
// declared before the driver that refers to it, so it is destroyed after it.
struct HostingWindows : ::testing::Test {
    Scheduler sched;
    Headless drv{sched};
    // A deque, because adding to its end leaves earlier elements where they are. The threads and
    // the tests hold references to them, which a growing vector would break.
    std::deque<Opened> opened;

    // The loops write into the records above, so they are asked to close and given the chance to
    // finish while the fixture's members still exist.
    void TearDown() override
    {
        sched.requestClose();
        drv.settle();
    }

    // Starts a thread that opens the window and loops on it. Tests use the record's window right
    // after this returns, so they count on the driver having run the thread as far as its first
    // wait.
    Opened &open(WindowDef def, int owner = 0)
    {
        Opened &o = opened.emplace_back();
        drv.start([&o, def = std::move(def), owner] {
            Window w(def);
            // The owner is given by window id, 0 for none, and is set before the window opens.
            w.setOwner(owner);
            w.open();
            o.window = &w;
            while (w.accept())
                o.events.push_back({w.event().code, w.field(), w.event().key});
            // Cleared while the window still exists, since it is destroyed as the procedure
            // returns.
            o.window = nullptr;
        });
        return o;
    }
};

TEST_F(HostingWindows, AWindowOwnedByAnotherThreadsWindowBlocksNeitherThread)
{
    Opened &caller = open(menuWindow());
    Opened &host = open(WindowDef{.label = "P182$HOST", .caption = "Host"}, caller.window->id());
    ASSERT_TRUE(host.window);
    EXPECT_EQ(host.window->owner(), caller.window->id());
    EXPECT_NE(host.window->thread(), caller.window->thread());
    EXPECT_FALSE(caller.window->blocked());
    // Typing into the caller and seeing its Accepted event shows that its loop still runs while
    // the owned window is open.
    drv.type(*caller.window, "?Name", "Still typing");
    EXPECT_TRUE(caller.saw(event::Accepted, caller.window->feq("?Name")));
}

TEST_F(HostingWindows, HideOfTheWindowItselfHidesAndShowsIt)
{
    Opened &o = open(menuWindow());
    Window &w = *o.window;
    EXPECT_TRUE(w.setProp(0, Prop::Hide, 1));
    EXPECT_TRUE(w.at(0).has(attr::Hidden));
    // The window's own hidden flag is not counted against its controls, so the entry does not
    // report itself hidden.
    EXPECT_FALSE(w.effectivelyHidden(w.feq("?Name")));
    // Nothing under the pointer in a hidden window takes a click.
    drv.pointTo(w, 5, 5);
    EXPECT_FALSE(underPointer().window);
    EXPECT_TRUE(w.setProp(0, Prop::Hide, 0));
    // The pointer has not moved since the check above: what lies under it is looked up afresh at
    // each call, so showing the window again is enough.
    EXPECT_EQ(underPointer().window, &w);
}

TEST_F(HostingWindows, TheMenuBarComesOffWhileItsMenusStay)
{
    Opened &o = open(menuWindow());
    Window &w = *o.window;
    EXPECT_TRUE(w.hasMenuBar());
    EXPECT_EQ(w.menuBarHeight(), 20);
    EXPECT_TRUE(w.setProp(0, Prop::MenuBar, 0));
    EXPECT_FALSE(w.hasMenuBar());
    EXPECT_EQ(w.prop(0, Prop::MenuBar).text(), "0");
    // Taking the bar off changes neither the height reported for it nor the menu list, which still
    // has its seven entries.
    EXPECT_EQ(w.menuBarHeight(), 20);
    EXPECT_EQ(readFrameMenu(w).size(), 7u);
    Window bare(WindowDef{.label = "P1$BARE"});
    EXPECT_FALSE(bare.hasMenuBar());
}

TEST_F(HostingWindows, AUsersResizeReachesTheModelAndDoResizeFollowsEachSized)
{
    Opened &o = open(menuWindow());
    Window &w = *o.window;
    for (int width : {150, 240}) {
        // Cleared on each pass so that the count of two covers one resize alone: Sized first, then
        // DoResize. The widths try both shrinking and growing from 200.
        o.events.clear();
        drv.resize(w, width, 90);
        EXPECT_EQ(w.prop(0, Prop::Width).text(), std::to_string(width));
        EXPECT_EQ(w.prop(0, Prop::Height).text(), "90");
        ASSERT_EQ(o.events.size(), 2u);
        EXPECT_EQ(o.events[0].code, event::Sized);
        EXPECT_EQ(o.events[1].code, event::DoResize);
    }
    // A program's own place stands until the user sizes the window again.
    w.place(0, Rect{10, 10, 120, 60});
    EXPECT_EQ(w.prop(0, Prop::Width).text(), "120");
}

TEST_F(HostingWindows, EditCommandsWorkOnTheFocusedEntryThroughTheClipboard)
{
    auto clip = std::make_shared<MemoryClipboard>();
    // The clipboard is shared by the whole program, so the one in place before is kept and put
    // back at the end.
    auto previous = installClipboard(clip);
    Opened &o = open(menuWindow());
    Window &w = *o.window;
    const int name = w.feq("?Name");
    w.select(name);
    w.setProp(name, Prop::Text, "Acme Trading");
    // Selections count from 1 and include both ends: 1 to 5 of "Acme Trading" is "Acme " with its
    // space.
    w.setProp(name, Prop::SelStart, 1);
    w.setProp(name, Prop::SelEnd, 5);
    EXPECT_TRUE(w.edit(EditCommand::Cut));
    EXPECT_EQ(clip->text(), "Acme ");
    EXPECT_EQ(w.at(name).text, "Trading");
    EXPECT_TRUE(w.edit(EditCommand::Undo));
    EXPECT_EQ(w.at(name).text, "Acme Trading");
    // There was one edit to take back. The text set through the property before the cut does not
    // count as a step.
    EXPECT_FALSE(w.edit(EditCommand::Undo));
    EXPECT_TRUE(w.edit(EditCommand::Redo));
    EXPECT_EQ(w.at(name).text, "Trading");
    // An end one below the start is an empty selection. Here it is the caret at 8, just after the
    // seven letters of "Trading", so the paste appends its five characters and makes 12.
    w.setProp(name, Prop::SelStart, 8);
    w.setProp(name, Prop::SelEnd, 7);
    EXPECT_TRUE(w.edit(EditCommand::Paste));
    EXPECT_EQ(w.at(name).text, "TradingAcme ");
    EXPECT_TRUE(w.edit(EditCommand::SelectAll));
    EXPECT_EQ(w.prop(name, Prop::SelEnd).text(), "12");
    EXPECT_TRUE(w.edit(EditCommand::Copy));
    EXPECT_EQ(clip->text(), "TradingAcme ");
    // A read-only entry copies but takes no change; a region takes none.
    w.setProp(name, Prop::ReadOnly, 1);
    EXPECT_FALSE(w.edit(EditCommand::Cut));
    EXPECT_TRUE(w.edit(EditCommand::Copy));
    // A control named in the call is used in place of the focused one.
    EXPECT_FALSE(w.edit(EditCommand::Copy, w.feq("?Drop")));
    installClipboard(previous);
}

// The rule by itself, with no window. The answer says whether the text changed, so a copy answers
// false even when it fills the clipboard, unlike the window's own edit, which answers true for it.
TEST(EditRule, CutCopyPasteAndSelectAllOnATable)
{
    // Positions out of range are brought back in: copying 5 to 9 of six characters takes "ef" and
    // leaves the end at 6, and pasting at 9 in "abc" appends. After a cut or paste the selection
    // is empty with the caret after the change: "XY" over 2 to 3 gives start 4, end 3. Cutting
    // nothing leaves the clipboard as it was.
    const struct {
        EditCommand command;
        const char *text;
        int start, end;
        const char *clipIn;
        const char *textOut;
        int startOut, endOut;
        const char *clipOut;
        bool changed;
    } cases[] = {
        {EditCommand::Cut, "abcdef", 2, 3, "", "adef", 2, 1, "bc", true},
        {EditCommand::Cut, "abcdef", 3, 2, "x", "abcdef", 3, 2, "x", false},
        {EditCommand::Copy, "abcdef", 5, 9, "", "abcdef", 5, 6, "ef", false},
        {EditCommand::Paste, "abcdef", 2, 3, "XY", "aXYdef", 4, 3, "XY", true},
        {EditCommand::Paste, "abc", 9, 0, "!", "abc!", 5, 4, "!", true},
        {EditCommand::Paste, "abc", 1, 0, "", "abc", 1, 0, "", false},
        {EditCommand::SelectAll, "abc", 2, 1, "", "abc", 1, 3, "", false},
    };
    for (const auto &c : cases) {
        MemoryClipboard clip;
        clip.setText(c.clipIn);
        EditedText t{c.text, c.start, c.end};
        EXPECT_EQ(applyEdit(c.command, t, clip), c.changed) << c.text << " " << int(c.command);
        EXPECT_EQ(t.text, c.textOut) << int(c.command);
        EXPECT_EQ(t.start, c.startOut) << int(c.command);
        EXPECT_EQ(t.end, c.endOut) << int(c.command);
        EXPECT_EQ(clip.text(), c.clipOut) << int(c.command);
    }
}

// The region alerts the right button, which is what lets a right click on it come through as an
// event.
WindowDef clickWindow()
{
    return WindowDef{
        .label = "P1$CLICKS",
        .caption = "Clicks",
        .at = {20, 10, 200, 100},
        .controls = {
            {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {10, 10, 40, 14}},
            {.type = T::Check, .feq = "?Paid", .text = "Paid", .at = {10, 40, 60, 10}},
            {.type = T::Region, .feq = "?Target", .at = {100, 40, 60, 30}, .alerts = {key::MouseRight}},
            {.type = T::Entry, .feq = "?Note", .at = {100, 10, 60, 10}, .picture = "@s10"},
        },
    };
}

TEST_F(HostingWindows, ClicksAtThePointerReachTheControlUnderIt)
{
    Opened &o = open(clickWindow());
    Window &w = *o.window;
    // The centre of a control in pixels of the client area, the units clickAt takes.
    const auto middle = [&w](const char *label) {
        const Rect r = controlPixels(w, w.feq(label));
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    const struct {
        const char *label;
        int button;
        bool twice;
        int code;
        int key;
    } cases[] = {
        {"?OK", mousebutton::Left, false, event::Accepted, 0},
        {"?Paid", mousebutton::Left, false, event::Accepted, 0},
        {"?Target", mousebutton::Right, false, event::AlertKey, key::MouseRight},
        {"?Note", mousebutton::Left, false, event::Selected, 0},
    };
    for (const auto &c : cases) {
        o.events.clear();
        const auto [x, y] = middle(c.label);
        drv.clickAt(w, x, y, c.button, c.twice);
        ASSERT_FALSE(o.events.empty()) << c.label;
        // The last event is the one compared, so a click may hand on others before it.
        EXPECT_EQ(o.events.back().code, c.code) << c.label;
        EXPECT_EQ(o.events.back().control, w.feq(c.label)) << c.label;
        EXPECT_EQ(o.events.back().key, c.key) << c.label;
        // The pointer is kept in screen coordinates; turned back to the client area it must be the
        // point clicked.
        const ScreenPoint at = pointerPosition();
        EXPECT_EQ(screenToClient(w, at), (ScreenPoint{x, y}));
    }
    EXPECT_EQ(w.prop(w.feq("?Paid"), Prop::Checked).text(), "1");
    // Outside every window, a button nobody alerts, a button that does not exist.
    o.events.clear();
    drv.clickAt(w, -5, -5);
    drv.clickAt(w, middle("?OK").first, middle("?OK").second, mousebutton::Middle);
    drv.clickAt(w, middle("?OK").first, middle("?OK").second, 4);
    EXPECT_TRUE(o.events.empty());
    // A disabled control takes no click.
    w.disable(w.feq("?OK"));
    drv.clickAt(w, middle("?OK").first, middle("?OK").second);
    EXPECT_TRUE(o.events.empty());
}

TEST_F(HostingWindows, HandlesNameWindowsAndControlsToRaiseAndMove)
{
    Opened &first = open(clickWindow());
    Opened &second = open(menuWindow());
    Window &w = *first.window;
    const long long handle = w.prop(0, Prop::Handle).number().toInt64();
    EXPECT_EQ(handle, handleOf(w));
    EXPECT_EQ(fromHandle(handle).window, &w);
    // The client area's handle is a separate number that does not lead back to the window.
    EXPECT_EQ(fromHandle(w.prop(0, Prop::ClientHandle).number().toInt64()).window, nullptr);
    const int menuItem = second.window->feq("?Open");
    EXPECT_EQ(fromHandle(handleOf(*second.window, menuItem)).feq, menuItem);

    // The second window was opened later, so raising the first has to change which one is active.
    EXPECT_TRUE(raiseHandle(handle));
    EXPECT_EQ(activeWindowId(), w.id());
    const int ok = w.feq("?OK");
    // Worked out: x 12 * 4 / 6 = 8, y 26 * 8 / 13 = 16, width 60 * 4 / 6 = 40, height 26 * 8 / 13
    // = 16.
    EXPECT_TRUE(moveHandle(handleOf(w, ok), 12, 26, 60, 26));
    // Pixels to dialog units: 6 by 13 pixels a character, 4 by 8 units.
    EXPECT_EQ(w.at(ok).at, (Rect{8, 16, 40, 16}));
    EXPECT_TRUE(moveHandle(handle, 0, 0, 600, 260));
    EXPECT_EQ(w.at(0).at, (Rect{0, 0, 400, 160}));
    EXPECT_FALSE(raiseHandle(0));
    // A handle holds the window's id above its low 16 bits and the control's number in them. The
    // window here is real but has no control 999, so the move is refused.
    EXPECT_FALSE(moveHandle((static_cast<long long>(w.id()) << 16) + 999, 0, 0, 1, 1));
    EXPECT_FALSE(raiseHandle(123456789012LL));
}

WindowDef frameDef() { return WindowDef{.label = "P1$FRAME", .type = WindowType::Frame, .caption = "Books", .at = {0, 0, 400, 300}}; }

WindowDef childDef(std::string caption, std::uint32_t flags = wflag::System)
{
    return WindowDef{.label = "P1$CHILD", .type = WindowType::MdiChild, .caption = std::move(caption),
                     .at = {5, 5, 150, 80}, .flags = flags};
}

TEST_F(HostingWindows, MdiArrangementAnswersHowManyChildrenItArranged)
{
    // With no frame open there is nothing to arrange, and the answer is 0, not a failure.
    EXPECT_EQ(arrangeMdi(MdiArrangement::Tile), 0);
    open(frameDef());
    EXPECT_EQ(arrangeMdi(MdiArrangement::Cascade), 0);
    EXPECT_EQ(activeMdiChild(), nullptr);
    Opened &a = open(childDef("Invoices", wflag::System | wflag::MinBox));
    Opened &b = open(childDef("Suppliers", wflag::System | wflag::MaxBox));
    Opened &c = open(childDef("Hidden"));
    c.window->hide(0);
    // The hidden child is left out. The other two split the frame's 400 units into 200 each, at
    // its full height of 300.
    EXPECT_EQ(arrangeMdi(MdiArrangement::Tile), 2);
    EXPECT_EQ(a.window->at(0).at, (Rect{0, 0, 200, 300}));
    EXPECT_EQ(b.window->at(0).at, (Rect{200, 0, 200, 300}));
    b.window->setProp(0, Prop::Iconize, 1);
    // With one child iconized, cascading counts the one still open and arranging icons counts the
    // other.
    EXPECT_EQ(arrangeMdi(MdiArrangement::Cascade), 1);
    EXPECT_EQ(arrangeMdi(MdiArrangement::ArrangeIcons), 1);
    // The active child, else the last one opened that shows; its boxes.
    EXPECT_EQ(activeMdiChild(), b.window);
    setActiveWindowId(a.window->id());
    ASSERT_EQ(activeMdiChild(), a.window);
    EXPECT_TRUE(activeMdiChild()->definition().flags & wflag::MinBox);
    EXPECT_FALSE(activeMdiChild()->definition().flags & wflag::MaxBox);
}

TEST_F(HostingWindows, TheWatchSeesChildrenComeAndGoAndTheClientAreasFocus)
{
    Opened &frame = open(frameDef());
    std::vector<WatchEvent> seen;
    const int token = watchWindow(frame.window->id(), [&seen](const WatchEvent &e) { seen.push_back(e); });
    ASSERT_NE(token, 0);
    // Watching a window that does not exist gives 0, which is why a real token must differ from
    // it.
    EXPECT_EQ(watchWindow(999999, [](const WatchEvent &) {}), 0);
    Opened &child = open(childDef("Invoices"));
    // Taken while the child is open, because its record holds no window once it has closed.
    const long long handle = handleOf(*child.window);
    drv.frameClientFocus(false);
    drv.frameClientFocus(true);
    drv.close(*child.window);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, WatchEvent::ChildOpened);
    EXPECT_EQ(seen[0].handle, handle);
    EXPECT_EQ(seen[0].title, "Invoices");
    EXPECT_EQ(seen[1].kind, WatchEvent::ClientFocusLost);
    EXPECT_EQ(seen[2].kind, WatchEvent::ClientFocusGained);
    EXPECT_EQ(seen[3].kind, WatchEvent::ChildClosed);
    EXPECT_EQ(seen[3].handle, handle);
    // A window that is not a child tells nothing; after unwatching, nothing.
    open(menuWindow());
    // The callback writes into a local of this test, and the child opened next is still open when
    // the test body ends. Without this, its closing during tear-down would reach a vector that is
    // gone.
    unwatchWindow(token);
    open(childDef("Later"));
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace hosting_test
} // namespace tevo
