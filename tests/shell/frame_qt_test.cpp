// The main frame on screen under the offscreen platform, as a user meets
// it: Esc pressed wherever the frame has the keys leaves the program and
// its windows as they were (a window of its own still takes Esc as its
// cancel), the module switches of System Setup show or hide their menus
// in the bar the moment OK stores them, and a list window made larger
// (maximised, tiled) gives its list the room, with a page of rows to fill
// it, its buttons moved along.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdlib>

#include "dictionary/records_ledger.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/support/qt_click.h"
#include "shell_on_screen.h"

namespace tevo::testing {
namespace {

struct FrameOnScreen : ShellOnScreen {
    QtFrame *frame() { return qobject_cast<QtFrame *>(view.frameWindow()->host()); }
    Window &startOnScreen(std::uint8_t jobCosting = 1)
    {
        storeSettings(1, 1, jobCosting);
        Window &w = startProgram();
        activate(w);
        return w;
    }
    // A key as the keyboard sends it: to the open menu, else to the widget
    // with the focus.
    void press(Qt::Key key)
    {
        QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                      : QApplication::focusWidget()   ? QApplication::focusWidget()
                                                      : QApplication::activeWindow();
        ASSERT_NE(to, nullptr) << "nothing takes the key";
        QTest::keyClick(to, key);
        drv.settle();
    }
    bool running() { return sched.liveThreads() > 0 && drv.isOpen("MainMenu"); }
    // The frame's grey background clicked: its client area takes the keys.
    void clickBackground()
    {
        QWidget *viewport = frame()->area()->viewport();
        const QPoint corner(viewport->width() - 3, viewport->height() - 3);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, corner);
        frame()->area()->setFocus(Qt::MouseFocusReason);
        drv.settle();
    }
    // The File menu opened from the bar, then closed by Esc: the bar is
    // left in its keyboard mode.
    void openMenuAndEsc()
    {
        QMenuBar *bar = frame()->menuBar();
        bar->setActiveAction(bar->actions().front());
        drv.settle();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the File menu did not open";
        press(Qt::Key_Escape);
    }
    // The menu bar's captions as Qt shows them.
    std::vector<std::string> barOnScreen()
    {
        std::vector<std::string> out;
        for (QAction *a : frame()->menuBar()->actions())
            if (a->isVisible() && !a->text().isEmpty())
                out.push_back(a->text().toStdString());
        return out;
    }
    void exitProgram()
    {
        drv.chooseMenu(drv.window("MainMenu"), "&File|E&xit");
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    }
};

// Esc on the frame, however the frame came to have the keys, with or
// without lists open: the program runs on and every window stays.
TEST_F(FrameOnScreen, EscNeverEndsTheProgram)
{
    Window &main = startOnScreen();
    const struct {
        const char *how;
        bool listsOpen;
        std::function<void()> reach;
    } ways[] = {
        {"the frame just shown", false, [] {}},
        {"its background clicked", false, [this] { clickBackground(); }},
        {"a menu opened, Esc twice", false, [this] { openMenuAndEsc(); }},
        {"its background clicked over open lists", true, [this] { clickBackground(); }},
        {"a menu opened over open lists, Esc twice", true, [this] { openMenuAndEsc(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        if (way.listsOpen) {
            drv.chooseMenu(main, "&GL|&Departments");
            drv.chooseMenu(main, "&GL|Chart of &Accounts");
        }
        way.reach();
        press(Qt::Key_Escape);
        EXPECT_TRUE(running()) << "the program ended";
        EXPECT_TRUE(frame()->isVisible());
        if (way.listsOpen) {
            EXPECT_TRUE(drv.isOpen("BrowseDepartments"));
            EXPECT_TRUE(drv.isOpen("BrowseGLChartOfAccounts"));
            EXPECT_EQ(frame()->area()->subWindowList().size(), 2);
            drv.press(drv.window("BrowseGLChartOfAccounts"), "?Close");
            drv.press(drv.window("BrowseDepartments"), "?Close");
        }
    }
    exitProgram();
}

// A window of its own still takes Esc as its cancel: a list closes, a form
// asks about what was typed, and the program runs on.
TEST_F(FrameOnScreen, EscStillCancelsTheWindowThatHasTheKeys)
{
    Window &main = startOnScreen();
    drv.chooseMenu(main, "&GL|&Departments");
    Window &list = drv.window("BrowseDepartments");
    drv.press(list, "?Insert:3");
    ASSERT_TRUE(drv.isOpen("UpdateDepartment"));
    Window &form = drv.window("UpdateDepartment");
    QWidget *code = widget(form, "?DEP:CODE");
    clickMiddle(code);
    QTest::keyClicks(code, "WS");
    drv.settle();
    script->expectMessage("This record has been changed.", button::No);   // what was typed asks first
    press(Qt::Key_Escape);
    EXPECT_FALSE(drv.isOpen("UpdateDepartment"));
    EXPECT_TRUE(stored<DeptRecord>(FileId::Dept).empty());

    clickMiddle(widget(list, "?Browse:1"));
    drv.settle();
    press(Qt::Key_Escape);
    EXPECT_FALSE(drv.isOpen("BrowseDepartments"));
    EXPECT_TRUE(running());
    exitProgram();
}

// System Setup's module switches change the menu bar at OK, both ways,
// and a menu shown again opens its procedures.
TEST_F(FrameOnScreen, ModuleSwitchesChangeTheMenusAtOnce)
{
    Window &main = startOnScreen(0);
    const std::vector<std::string> without{"&File", "&Edit", "&GL", "&Receivables", "&Payables", "Check&Book",
                                           "&Setup", "&Window", "&Help"};
    std::vector<std::string> with = without;
    with.insert(with.begin() + 6, "&Jobs");
    ASSERT_EQ(barOnScreen(), without);
    const struct {
        bool on;
        const char *button;
        const std::vector<std::string> &bar;
    } steps[] = {
        {true, "?Cancel", without},   // nothing stored, nothing changes
        {true, "?OK", with},
        {false, "?OK", without},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.on ? "on, " : "off, ") + s.button);
        drv.chooseMenu(main, "?SystemSetup");
        Window &setup = drv.window("SystemSetup");
        drv.chooseTab(setup, "System &Integration");
        drv.check(setup, "?SDT:JOBCOSTING", s.on);
        clickMiddle(widget(setup, s.button));
        drv.settle();
        ASSERT_FALSE(drv.isOpen("SystemSetup"));
        EXPECT_EQ(barOnScreen(), s.bar);
        EXPECT_EQ(menuBar(main), s.bar);
    }
    drv.chooseMenu(main, "?SystemSetup");
    drv.chooseTab(drv.window("SystemSetup"), "System &Integration");
    drv.check(drv.window("SystemSetup"), "?SDT:JOBCOSTING", true);
    drv.press(drv.window("SystemSetup"), "?OK");
    drv.chooseMenu(main, "&Jobs|&Jobs");
    EXPECT_TRUE(drv.isOpen("BrowseJobs"));
    drv.press(drv.window("BrowseJobs"), "?Close");
    exitProgram();
}

// The departments list maximised, restored and tiled beside the chart:
// the list takes the room each time, its buttons stay below it and inside
// the window, and it holds as many rows as it can show.
TEST_F(FrameOnScreen, AListWindowGivesItsListTheRoomItGains)
{
    for (int i = 1; i <= 60; ++i) {
        DeptRecord d{};
        d.SYSID = i;
        d.CODE = std::string{char('A' + (i - 1) / 26), char('A' + (i - 1) % 26)};
        d.NAME = "Department " + std::to_string(i);
        store(FileId::Dept, d);
    }
    Window &main = startOnScreen();
    drv.chooseMenu(main, "&GL|&Departments");
    Window &list = drv.window("BrowseDepartments");
    QWidget *rows = widget(list, "?Browse:1");
    QWidget *close = widget(list, "?Close");
    auto *sub = qobject_cast<QMdiSubWindow *>(onScreen(list).host());
    ASSERT_NE(sub, nullptr);
    const int opened = rows->height();
    const int openedRows = list.list(list.feq("?Browse:1"))->rows();
    // The list as far from the client's bottom as it opened, the buttons
    // below it and inside.
    const auto gap = [&] { return onScreen(list).client()->height() - (rows->y() + rows->height()); };
    const int openedGap = gap();
    const auto laidOut = [&] {
        return std::abs(gap() - openedGap) <= 3 && close->y() >= rows->y() + rows->height()
               && onScreen(list).client()->rect().contains(close->geometry());
    };
    sub->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return laidOut() && rows->height() > opened;
    })) << rows->height() << " of " << onScreen(list).client()->height();
    EXPECT_GT(list.list(list.feq("?Browse:1"))->rows(), openedRows) << "a page as tall as the list";
    // Maximised, it follows the frame's size too.
    frame()->setWindowState(Qt::WindowNoState);
    frame()->resize(frame()->width() - 120, frame()->height() - 150);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return sub->isMaximized() && laidOut();
    })) << "in a smaller frame: " << rows->height() << " of " << onScreen(list).client()->height();

    sub->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return rows->height() == opened;
    })) << rows->height();

    drv.chooseMenu(main, "&GL|Chart of &Accounts");
    frame()->area()->tileSubWindows();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return laidOut();
    })) << "tiled: " << rows->height() << " of " << onScreen(list).client()->height();
    drv.press(drv.window("BrowseGLChartOfAccounts"), "?Close");
    drv.press(list, "?Close");
    exitProgram();
}

} // namespace
} // namespace tevo::testing
