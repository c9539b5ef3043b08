// The Qt view under the offscreen platform: windows rendered from their
// definitions, user actions on widgets arriving as events in the owning
// thread's loop, lists over queues, menus, popups, the MDI frame with
// windows of several threads, key codes, fonts and the print preview's page.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "runtime/qt/qt_fonts.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_keys.h"
#include "runtime/qt/qt_preview.h"
#include "runtime/qt/qt_scheduler.h"
#include "runtime/qt/qt_tab_bar.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/threads/threads.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {
namespace {

using T = ControlType;

// A copy of what one event held, kept because the window's own event is replaced at the next
// accept(). The control comes from field(), and 0 there stands for the window itself, as the
// checks for CloseWindow and Iconized use it. runLoop fills the members by position, so a change
// of their order must be made there too.
struct Seen {
    int code = 0;
    int control = 0;
    int key = 0;
    std::int64_t parameter = 0;
    std::string text{};
};

// A window's procedure on a logical thread: opens the window, records every
// event its loop hands on, and lets the test act on the open model.
struct Procedure {
    // Points at a local variable of runLoop, so it is good only from the end of open() to the end
    // of the loop and null before and after. A test that closes the window must read ids and
    // control numbers first.
    Window *window = nullptr;
    std::vector<Seen> events;
    bool ended = false;
    // Stays -1 until the popup has returned, which lets a test tell a procedure that still waits
    // from one that was answered.
    int popupAnswer = -1;

    // Searches everything recorded since events was last cleared, so an earlier event of the same
    // kind also counts. Clear the list first where a test must prove that one action caused the
    // event.
    bool saw(int code, int control) const
    {
        for (const Seen &s : events)
            if (s.code == code && s.control == control)
                return true;
        return false;
    }
    // The newest event with this code, found from the back, or null when there is none. The
    // pointer goes into the vector, so it must be used before the procedure records another event
    // or the list is cleared.
    const Seen *last(int code) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }
};

// The loop of one window; onEvent may run nested windows of the same thread.
void runLoop(Procedure &p, const WindowDef &def, const std::function<void(Window &)> &bind,
             const std::function<void(Window &)> &onEvent)
{
    // The variables and queues are bound before open(), so that the window has its values when it
    // is first shown.
    Window w(def);
    if (bind)
        bind(w);
    w.open();
    // Set once open() has returned, so a test that finds it non-null has an opened window to look
    // at.
    p.window = &w;
    while (w.accept()) {
        // Recorded before onEvent is called, because the handler may run a nested window or a
        // popup and not come back until that is answered; the test can see the event meanwhile.
        p.events.push_back({w.event().code, w.field(), w.event().key, w.event().parameter, w.event().text});
        if (onEvent)
            onEvent(w);
    }
    // The window is destroyed when this function returns, so the pointer to it is taken away
    // first.
    p.window = nullptr;
    p.ended = true;
}

// Adds to the base fixture, which brings view_ and settle(), the steps the tests are built from:
// open a window on its own logical thread, find a widget by its control's label, act on it, let
// settle() run Qt and the procedures, then look at the recorded events, the bound variables or the
// widgets.
class QtViewTest : public testing::QtViewFixture {
protected:
    // Starts the window's procedure and returns its thread number once things have settled, with
    // the procedure normally waiting in accept(). The definition and the two functions are copied
    // into the thread, but p is held by reference and must outlive it; so must whatever bind and
    // onEvent themselves refer to.
    int open(Procedure &p, WindowDef def, std::function<void(Window &)> bind = {},
             std::function<void(Window &)> onEvent = {})
    {
        const int thread = START([&p, def = std::move(def), bind, onEvent] { runLoop(p, def, bind, onEvent); });
        settle();
        return thread;
    }

    // A procedure that lives as long as the fixture, so that threads still
    // running at the end of a test record into something that exists.
    Procedure &procedure() { return procedures_.emplace_back(); }

    // Posts event::User to the procedure's window, whose handler shows a
    // popup; the menu on screen.
    QMenu *askForPopup(Procedure &p)
    {
        p.window->post(event::User);
        settle();
        QMenu *menu = nullptr;
        // Hidden menus among the window's children are passed over. If several were visible the
        // last one found would be returned, and null comes back if the popup did not open.
        for (QMenu *m : shown(p).host()->findChildren<QMenu *>())
            if (m->isVisible())
                menu = m;
        return menu;
    }
    // Throws instead of returning null, so callers can chain on the result and a missing window
    // ends the test with a message. The reference is good only while the window stays open.
    QtWindow &shown(const Procedure &p)
    {
        QtWindow *win = p.window ? view_.window(p.window->id()) : nullptr;
        if (!win)
            throw std::logic_error("the window is not on screen");
        return *win;
    }

    // Goes from the label to the control number, then to the view's widget, and casts it. The
    // result is null when the widget is of another class, so asking for a QWidget finds one of
    // whatever kind; a window that is not open throws in shown().
    template <class W>
    W *widget(const Procedure &p, std::string_view label)
    {
        return qobject_cast<W *>(shown(p).widget(p.window->feq(label)));
    }

    // Makes the window active and puts the focus on a widget, as a click would.
    void focusOn(QWidget *w)
    {
        // The window is made active first because Qt only notes the focus of a widget in an
        // inactive window and gives it no focus event. The closing settle() lets the procedure see
        // the selection before the test goes on.
        QWidget *top = w->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        w->setFocus(Qt::MouseFocusReason);
        settle();
    }

    // Sends one key press per character, carrying the text and no key code, which is enough for
    // the editing widgets. It does not settle, so the letters are all in the widget before the
    // procedure runs again; call settle() or press() before looking at events or variables.
    void typeKeys(QWidget *w, const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }

    // For keys that act rather than type, such as Tab or Return: the event carries a key code and
    // no text. No release is sent. It settles, so the resulting events are recorded on return.
    void press(QWidget *w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(w, &e);
        settle();
    }

    // A deque, because adding at its end leaves the earlier elements where they are. Running
    // threads and the tests hold references to them, which a growing vector would break.
    std::deque<Procedure> procedures_;
};

// --- every control type

struct Locals {
    // The starting values are what the tests expect to see on the widgets: basis "M" is the value
    // of the Month radio button, active 1 a ticked box, done 40 the progress bar's position.
    String<20> name{"Smith"};
    String<60> notes{"First line"};
    std::uint8_t active = 1;
    String<1> basis{"M"};
    std::int32_t days = 30;
    std::int32_t done = 40;
};

// One window with the control types side by side, a hidden and a disabled button among them. Each
// name under .use must match a bindVariable call in the fixture's SetUp. The tests find controls
// by label and compare places, captions and values with what stands here, so a change here usually
// needs one there.
WindowDef everyControl()
{
    return WindowDef{
        .label = "P1$WINDOW",
        .caption = "Every Control",
        .at = {0, 0, 260, 200},
        .alerts = {key::F1 + 1},
        .controls = {
        {.type = T::Prompt, .text = "&Name:", .at = {8, 8, 40, 10}},
        {.type = T::Entry, .feq = "?Name", .at = {50, 8, 80, 10}, .picture = "@s20", .use = "LOC:Name"},
        {.type = T::String, .feq = "?Caption", .text = "Shown text", .at = {140, 8, 60, 10}},
        {.type = T::Text, .feq = "?Notes", .at = {8, 22, 120, 30}, .use = "LOC:Notes"},
        {.type = T::Check, .feq = "?Active", .text = "&Active", .at = {140, 22, 60, 10}, .use = "LOC:Active"},
        {.type = T::Spin, .feq = "?Days", .at = {140, 36, 40, 10}, .picture = "@n3", .use = "LOC:Days", .low = 0, .high = 999},
        {.type = T::Combo, .feq = "?Kind", .at = {190, 36, 60, 10}},
        {.type = T::DropList, .feq = "?Pick", .at = {190, 50, 60, 10}},
        {.type = T::Option, .feq = "?Basis", .text = "Basis", .at = {8, 56, 120, 24}, .use = "LOC:Basis",
         .children = {{.type = T::Radio, .feq = "?Basis:Invoice", .text = "&Invoice", .at = {12, 66, 50, 10}, .value = "I"},
                      {.type = T::Radio, .feq = "?Basis:Month", .text = "&Month", .at = {66, 66, 50, 10}, .value = "M"}}},
        {.type = T::Group, .feq = "?Group", .text = "Group", .at = {8, 84, 120, 40},
         .children = {{.type = T::Box, .feq = "?Box", .at = {12, 94, 40, 20}},
                      {.type = T::Line, .feq = "?Line", .at = {56, 100, 60, 1}},
                      {.type = T::Panel, .feq = "?Panel", .at = {60, 104, 60, 16}}}},
        {.type = T::Region, .feq = "?Region", .at = {8, 126, 20, 10}},
        {.type = T::Image, .feq = "?Logo", .text = "VIEWLOGO.ICO", .at = {30, 126, 16, 16}},
        {.type = T::Image, .feq = "?Missing", .text = "NOSUCH.GIF", .at = {50, 126, 16, 16}},
        {.type = T::Progress, .feq = "?Done", .at = {70, 126, 58, 8}, .use = "LOC:Done"},
        {.type = T::List, .feq = "?List", .at = {8, 146, 120, 30}},
        {.type = T::Sheet, .feq = "?Sheet", .at = {140, 66, 110, 70},
         .children = {{.type = T::Tab, .feq = "?Tab1", .text = "&First",
                       .children = {{.type = T::Entry, .feq = "?OnFirst", .at = {150, 86, 50, 10}}}},
                      {.type = T::Tab, .feq = "?Tab2", .text = "&Second",
                       .children = {{.type = T::Entry, .feq = "?OnSecond", .at = {150, 100, 50, 10}}}}}},
        {.type = T::Button, .feq = "?Hidden", .text = "Hidden", .at = {140, 150, 45, 14}, .flags = attr::Hidden},
        {.type = T::Button, .feq = "?Off", .text = "Off", .at = {190, 150, 45, 14}, .flags = attr::Disabled},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {150, 180, 45, 14}, .flags = attr::Default,
         .icon = "VIEWLOGO.ICO"},
        {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {200, 180, 45, 14}},
    }};
}

// Opens the window of everyControl() for each test. The procedure and its variables are members
// and not locals of the test, since the window's thread is usually still running when the test's
// body ends and goes on referring to them.
class EveryControl : public QtViewTest {
protected:
    void SetUp() override
    {
        // The icon has to be on disk before the window opens, because ?Logo and ?OK name it. Its
        // plain dark green is what the screenshot test later looks for.
        QImage logo(16, 16, QImage::Format_ARGB32);
        logo.fill(Qt::darkGreen);
        // Every case of this fixture runs as a process of its own in the
        // same folder: the icon is written under a name of this process and
        // renamed into place, so another case never reads half a file.
        const std::string mine = "VIEWLOGO.ICO." + std::to_string(getpid());
        ASSERT_TRUE(logo.save(QString::fromStdString(mine), "ICO"));
        std::filesystem::rename(mine, "VIEWLOGO.ICO");
        open(p, everyControl(), [this](Window &w) {
            w.bindVariable("LOC:Name", locals.name);
            w.bindVariable("LOC:Notes", locals.notes);
            w.bindVariable("LOC:Active", locals.active);
            w.bindVariable("LOC:Basis", locals.basis);
            w.bindVariable("LOC:Days", locals.days);
            w.bindVariable("LOC:Done", locals.done);
        });
        // A fatal failure in SetUp makes the test framework skip the test's body, so the bodies
        // can use p.window without checking it.
        ASSERT_NE(p.window, nullptr);
    }

    Procedure p;
    Locals locals;
};

// A drop list given a dropped width: each row's columns side by side in the
// dropped list at that width, the closed list showing the first column and
// a choice typing it; without one, the first column alone.
TEST_F(QtViewTest, ADropListsDroppedWidthShowsEveryColumnAndAChoiceTypesTheFirst)
{
    // The fields are laid out in the order the format's columns take them: the code for the first
    // column, the name for the second.
    struct Account {
        std::uint8_t CODE;
        String<20> NAME;
    };
    TypedQueue<Account> accounts(layoutOf<Account>(
        "AccountQ", "", {field("ACC:CODE", &Account::CODE), field("ACC:NAME", &Account::NAME)}));
    // The queue's buffer is filled and then added, once per row. The second row, code 2 and name
    // "Savings", is item 1 of the combo box, which counts from 0.
    for (const auto &[code, name] : {std::pair{1, "Main"}, std::pair{2, "Savings"}}) {
        accounts.buffer().CODE = std::uint8_t(code);
        accounts.buffer().NAME = name;
        accounts.add();
    }
    const WindowDef def{.label = "P1$WINDOW",
                        .caption = "Drop",
                        .at = {0, 0, 160, 60},
                        .controls = {{.type = T::DropList, .feq = "?Bank", .at = {10, 10, 45, 10},
                                      .format = "21R(1)|M~Code~@n3@120L(1)~Description~@s20@", .from = "AccountQ"}}};
    Procedure &p = procedure();
    open(p, def, [&](Window &w) { w.bindQueue("AccountQ", accounts); });
    ASSERT_NE(p.window, nullptr);
    Window &w = *p.window;
    const int bank = w.feq("?Bank");
    auto *combo = widget<QComboBox>(p, "?Bank");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).trimmed(), "2") << "the first column alone";

    // Control 0 means the window itself, which has no dropped list, so setting the property is
    // refused with false.
    EXPECT_FALSE(w.setProp(0, Prop::DropWidth, 150)) << "only a drop list or a combo has one";
    ASSERT_TRUE(w.setProp(bank, Prop::DropWidth, 150));
    settle();
    EXPECT_EQ(w.prop(bank, Prop::DropWidth).text(), "150");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_NE(combo->itemText(1).indexOf("Savings"), -1) << combo->itemText(1).toStdString();
    // The 150 dialog units are turned into pixels by the window's own conversion, so the check
    // holds whatever the font's metrics are.
    EXPECT_EQ(combo->view()->minimumWidth(), shown(p).pixelsX(150));

    // The signal is emitted by hand because Qt sends activated() for a choice by the user, and not
    // for a change of index made by the program.
    emit combo->activated(1);
    settle();
    EXPECT_EQ(QString::fromStdString(w.at(bank).text).trimmed(), "2") << "the choice types the first column";
}

TEST_F(EveryControl, EachTypeHasItsWidgetShowingTheModel)
{
    const struct {
        const char *label;
        const char *qtClass;
    } kinds[] = {
        {"?Name", "QLineEdit"},      {"?Caption", "QLabel"},         {"?Notes", "QPlainTextEdit"},
        {"?Active", "QCheckBox"},    {"?Days", "QSpinBox"},          {"?Kind", "QComboBox"},
        {"?Pick", "QComboBox"},      {"?Basis", "QGroupBox"},        {"?Basis:Month", "QRadioButton"},
        {"?Group", "QGroupBox"},     {"?Box", "QFrame"},             {"?Line", "QFrame"},
        {"?Panel", "QFrame"},        {"?Logo", "QLabel"},            {"?Done", "QProgressBar"},
        {"?List", "QTableView"},     {"?Sheet", "QTabWidget"},       {"?OK", "QPushButton"},
    };
    // The widget is asked for as a plain QWidget, so that a wrong class is still found and can be
    // named in the failure. inherits() also accepts classes derived from the one listed, which
    // leaves the view free to use its own subclasses.
    for (const auto &k : kinds) {
        QWidget *w = widget<QWidget>(p, k.label);
        ASSERT_NE(w, nullptr) << k.label;
        EXPECT_TRUE(w->inherits(k.qtClass)) << k.label << " is a " << w->metaObject()->className();
    }
    EXPECT_EQ(shown(p).host()->windowTitle(), "Every Control");
    EXPECT_EQ(widget<QLineEdit>(p, "?Name")->text().trimmed(), "Smith");
    EXPECT_EQ(widget<QLabel>(p, "?Caption")->text(), "Shown text");
    EXPECT_EQ(widget<QPlainTextEdit>(p, "?Notes")->toPlainText().trimmed(), "First line");
    EXPECT_TRUE(widget<QCheckBox>(p, "?Active")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(p, "?Basis:Month")->isChecked());
    EXPECT_EQ(widget<QGroupBox>(p, "?Basis")->title(), "Basis") << "the caption, not the chosen value";
    EXPECT_FALSE(widget<QRadioButton>(p, "?Basis:Invoice")->isChecked());
    EXPECT_EQ(widget<QSpinBox>(p, "?Days")->value(), 30);
    EXPECT_EQ(widget<QProgressBar>(p, "?Done")->value(), 40);
    EXPECT_FALSE(widget<QLabel>(p, "?Logo")->pixmap().isNull());
    // An image whose file does not exist still gets its label, only with an empty picture.
    EXPECT_TRUE(widget<QLabel>(p, "?Missing")->pixmap().isNull());
    auto *ok = widget<QPushButton>(p, "?OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_EQ(ok->text(), "&OK");

    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also depend
    // on its parents and on the window being shown.
    EXPECT_TRUE(widget<QWidget>(p, "?Hidden")->isHidden());
    EXPECT_FALSE(widget<QWidget>(p, "?Off")->isEnabled());
    EXPECT_FALSE(widget<QWidget>(p, "?OnFirst")->isHidden());
    EXPECT_TRUE(widget<QWidget>(p, "?OnSecond")->isHidden()) << "its tab is not the chosen one";
}

// Dialog units from the metrics of the face standing for "MS Sans Serif" 8:
// a quarter of the average letter width across, an eighth of the height down.
TEST_F(EveryControl, ControlsSitAtTheirDialogUnitsInTheWindowFont)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    const QFontMetrics fm(font);
    // There are 52 letters, so dividing by 26 gives twice the average width, and adding 1 before
    // halving rounds to the nearest pixel. An advance of 290, for example, gives 11, then 12 / 2 =
    // 6, where 290 / 52 is about 5.6.
    const int average = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int height = fm.height();
    // Each value is rounded on its own, halves away from zero: with an average width of 6, 45
    // units are 67.5 and so 68 pixels.
    auto across = [&](int dlu) { return int(std::lround(dlu * average / 4.0)); };
    auto down = [&](int dlu) { return int(std::lround(dlu * height / 8.0)); };

    // ?OnFirst lies on a tab, yet its place is expected without taking off the sheet's: controls
    // on a tab are also placed from the window's origin.
    for (const char *label : {"?Name", "?Notes", "?OK", "?OnFirst"}) {
        const Rect at = p.window->at(p.window->feq(label)).at;
        EXPECT_EQ(widget<QWidget>(p, label)->geometry(),
                  QRect(across(at.x), down(at.y), across(at.width), down(at.height)))
            << label;
    }
    // The definition's size is that of the client area, so the title bar and borders of the host
    // widget are not counted.
    EXPECT_EQ(shown(p).client()->size(), QSize(across(260), down(200)));
    EXPECT_EQ(QFontInfo(widget<QWidget>(p, "?Name")->font()).family(), "Liberation Sans");
}

TEST_F(EveryControl, ModelChangesReachTheWidgets)
{
    // The changes are made in one go and looked at after one settle(), so they also show that
    // several pending changes do not get in each other's way.
    Window &w = *p.window;
    w.unhide(w.feq("?Hidden"));
    w.setProp(w.feq("?Caption"), Prop::Text, "Changed");
    w.disable(w.feq("?Basis"));
    w.setProp(w.feq("?OK"), Prop::Xpos, 10);
    locals.name = "Brown";
    // Assigning to the bound variable changes nothing on screen by itself; display() is what makes
    // the control read it again.
    w.display(w.feq("?Name"));
    w.setProp(0, Prop::Text, "Renamed");
    const QSize before = shown(p).client()->size();
    w.setProp(0, Prop::FontSize, 12);
    settle();
    EXPECT_EQ(shown(p).host()->windowTitle(), "Renamed");
    EXPECT_GT(shown(p).client()->width(), before.width()) << "a larger window font makes larger dialog units";
    // The position is still 10 units, but with the larger font that is a different number of
    // pixels. The same check is made again after the font is set back.
    EXPECT_EQ(widget<QWidget>(p, "?OK")->x(), shown(p).pixelsX(10));
    w.setProp(0, Prop::FontSize, 8);
    settle();
    // Going from 8 to 12 points and back must give the very same size, which it would not if
    // pixels were converted from pixels and rounding errors added up.
    EXPECT_EQ(shown(p).client()->size(), before);
    EXPECT_FALSE(widget<QWidget>(p, "?Hidden")->isHidden());
    EXPECT_EQ(widget<QLabel>(p, "?Caption")->text(), "Changed");
    EXPECT_FALSE(widget<QWidget>(p, "?Basis:Invoice")->isEnabled()) << "disabled through its option";
    EXPECT_EQ(widget<QWidget>(p, "?OK")->x(), shown(p).pixelsX(10));
    EXPECT_EQ(widget<QLineEdit>(p, "?Name")->text().trimmed(), "Brown");
}

TEST_F(EveryControl, TypingIntoAnEntryAndLeavingItAcceptsTheText)
{
    auto *name = widget<QLineEdit>(p, "?Name");
    focusOn(name);
    ASSERT_TRUE(name->hasFocus());
    EXPECT_TRUE(p.saw(event::Selected, p.window->feq("?Name")));
    // With the old text selected, the first letter typed replaces it; otherwise the letters would
    // be added to "Smith".
    name->selectAll();
    typeKeys(name, "Jones");
    // Tab leaves the entry, and leaving is what accepts it: only then does the typed text reach
    // the variable.
    press(name, Qt::Key_Tab);
    EXPECT_TRUE(p.saw(event::Accepted, p.window->feq("?Name")));
    EXPECT_EQ(locals.name.str(), "Jones");
    EXPECT_EQ(name->text().trimmed(), "Jones");
}

TEST_F(EveryControl, AnAlertedKeyOnAnEntryComesAfterItsTypedText)
{
    auto *name = widget<QLineEdit>(p, "?Name");
    const int feq = p.window->feq("?Name");
    p.window->at(feq).alerts.push_back(key::Enter);
    focusOn(name);
    name->selectAll();
    typeKeys(name, "Green");
    // Cleared after the typing, so that the positions checked below count from the Return key.
    p.events.clear();
    press(name, Qt::Key_Return);
    // Two events and no more: NewSelection brings the typed text into the variable, then the
    // alerted key follows. Since Enter is alerted here it neither accepts the entry nor presses
    // the default button, as it does in the test where it is not alerted.
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].code, event::NewSelection);
    EXPECT_EQ(p.events[1].code, event::AlertKey);
    EXPECT_EQ(p.events[1].key, key::Enter);
    EXPECT_EQ(locals.name.str(), "Green") << "the key's handler sees the text typed";
    p.events.clear();
    press(name, Qt::Key_Return);   // nothing typed since: the key alone
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].code, event::AlertKey);
}

TEST_F(EveryControl, ADoubleClickAlertedOnAControlArrivesAsItsKey)
{
    // A read-only figure and a shown text answer a left double-click the
    // way the period figures of a form do; a control that does not alert it
    // keeps the widget's own double-click.
    const struct {
        const char *label;
        bool alerted;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        int arrives;   // the alert key posted, 0 none
    } cases[] = {
        {"?Name", true, Qt::LeftButton, Qt::NoModifier, key::MouseLeft2},
        {"?Caption", true, Qt::LeftButton, Qt::NoModifier, key::MouseLeft2},
        {"?Name", true, Qt::RightButton, Qt::NoModifier, 0},
        {"?Name", true, Qt::LeftButton, Qt::ControlModifier, 0},
        {"?Notes", false, Qt::LeftButton, Qt::NoModifier, 0},
    };
    const int name = p.window->feq("?Name");
    // Made read-only to stand for a figure that is shown and cannot be edited; the double-click
    // must arrive all the same.
    p.window->setProp(name, Prop::ReadOnly, Value(1));
    for (const auto &c : cases) {
        const int feq = p.window->feq(c.label);
        // A reference to the model's own list, which each case empties and fills again, so no case
        // inherits an alert from the one before.
        auto &alerts = p.window->at(feq).alerts;
        alerts.clear();
        if (c.alerted)
            alerts.push_back(key::MouseLeft2);
        settle();
        QWidget *target = widget<QWidget>(p, c.label);
        ASSERT_NE(target, nullptr) << c.label;
        const QPoint at = target->rect().center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), c.button, c.button, c.mods);
        p.events.clear();
        // Sent to the widget itself. Qt offers a mouse event that a widget does not accept to its
        // parents in turn, so the view could see the same click more than once; the count further
        // down guards against posting it twice.
        QApplication::sendEvent(target, &twice);
        settle();
        const Seen *alert = p.last(event::AlertKey);
        if (c.arrives == 0) {
            EXPECT_EQ(alert, nullptr) << c.label << " button " << c.button;
            continue;
        }
        ASSERT_NE(alert, nullptr) << c.label;
        EXPECT_EQ(alert->key, c.arrives) << c.label;
        EXPECT_EQ(alert->control, feq) << c.label;
        EXPECT_EQ(std::count_if(p.events.begin(), p.events.end(), [](const Seen &s) { return s.code == event::AlertKey; }),
                  1)
            << c.label << ": once, though the click travels up to the parents";
    }
}

TEST_F(EveryControl, ACharacterOutsideLatin1CannotBeTyped)
{
    auto *name = widget<QLineEdit>(p, "?Name");
    focusOn(name);
    name->selectAll();
    // The middle character is the euro sign, which has no Latin-1 code. The escape takes exactly
    // four hexadecimal digits, so the B after it is a letter of its own, and it must still be
    // typed: the one character is refused, not the rest.
    typeKeys(name, QString::fromUtf8("A\u20ACB"));
    EXPECT_EQ(name->text(), "AB");
}

// A multi-line box holds what its field holds: a paste past it is refused
// whole and so is a key at its end; its value shows without the padding.
TEST_F(EveryControl, ATextBoxRefusesWhatWouldNotFitItsField)
{
    auto *notes = widget<QPlainTextEdit>(p, "?Notes");
    EXPECT_EQ(notes->toPlainText(), "First line");
    focusOn(notes);
    // The cursor goes to the end so that the paste adds to the text instead of going in front of
    // it.
    notes->moveCursor(QTextCursor::End);
    // The field holds 60 characters and "First line" takes 10 of them, so 51 more make 61 and are
    // refused. The 50 pasted next make exactly 60, after which not even one typed letter fits.
    QApplication::clipboard()->setText(QString(51, QLatin1Char('x')));
    notes->paste();
    EXPECT_EQ(notes->toPlainText(), "First line") << "refused whole, not cut to fit";
    QApplication::clipboard()->setText(QString(50, QLatin1Char('x')));
    notes->paste();
    EXPECT_EQ(notes->toPlainText().size(), 60);
    typeKeys(notes, "y");
    EXPECT_EQ(notes->toPlainText().size(), 60);
}

TEST_F(EveryControl, EnterAcceptsTheEntryThenPressesTheDefaultButton)
{
    auto *name = widget<QLineEdit>(p, "?Name");
    focusOn(name);
    name->selectAll();
    typeKeys(name, "Grey");
    p.events.clear();
    press(name, Qt::Key_Return);
    // The order matters: the entry is accepted first, so by the time the button's event is handled
    // the variable already holds the typed text.
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].code, event::Accepted);
    EXPECT_EQ(p.events[0].control, p.window->feq("?Name"));
    EXPECT_EQ(p.events[1].code, event::Accepted);
    EXPECT_EQ(p.events[1].control, p.window->feq("?OK"));
    EXPECT_EQ(locals.name.str(), "Grey");
}

TEST_F(EveryControl, ButtonsChecksRadiosAndTabsPostTheirEvents)
{
    // The actions are made one after another with a single settle() at the end, so their events
    // wait together in the thread's queue and are then handled in turn.
    widget<QPushButton>(p, "?Cancel")->click();
    widget<QCheckBox>(p, "?Active")->click();
    widget<QRadioButton>(p, "?Basis:Invoice")->click();
    widget<QTabWidget>(p, "?Sheet")->setCurrentIndex(1);
    settle();
    const Window &w = *p.window;
    EXPECT_TRUE(p.saw(event::Accepted, w.feq("?Cancel")));
    EXPECT_TRUE(p.saw(event::Accepted, w.feq("?Active")));
    EXPECT_EQ(locals.active, 0);
    // A radio button answers in the name of its option: the event carries the number of ?Basis,
    // and the variable gets the .value of the button pressed, here "I".
    EXPECT_TRUE(p.saw(event::Accepted, w.feq("?Basis")));
    EXPECT_EQ(locals.basis.str(), "I");
    EXPECT_FALSE(widget<QRadioButton>(p, "?Basis:Month")->isChecked());
    EXPECT_TRUE(p.saw(event::NewSelection, w.feq("?Sheet")));
    EXPECT_TRUE(widget<QWidget>(p, "?OnFirst")->isHidden());
    EXPECT_FALSE(widget<QWidget>(p, "?OnSecond")->isHidden());
}

// A tab given a font style of its own shows its caption in it, measured
// wide enough; the other captions keep the bar's font.
TEST_F(EveryControl, ATabsFontStyleShowsOnItsCaptionOnly)
{
    Window &w = *p.window;
    auto *bar = dynamic_cast<CaptionTabBar *>(widget<QTabWidget>(p, "?Sheet")->tabBar());
    ASSERT_NE(bar, nullptr);
    // Measured before the style changes, as the width to compare with.
    const int plainWidth = bar->tabRect(0).width();
    w.setProp(w.feq("?Tab1"), Prop::FontStyle, 700);
    settle();
    EXPECT_TRUE(bar->captionFont(0).bold());
    EXPECT_FALSE(bar->captionFont(1).bold());
    // At least as wide, not wider, since a bold caption may happen to need no more room than the
    // plain tab already had.
    EXPECT_GE(bar->tabRect(0).width(), plainWidth);
    EXPECT_GE(bar->tabRect(0).width(), QFontMetrics(bar->captionFont(0)).horizontalAdvance(bar->tabText(0)));
    w.setProp(w.feq("?Tab1"), Prop::FontStyle, 400);
    w.setProp(w.feq("?Tab2"), Prop::FontStyle, 700);
    settle();
    EXPECT_FALSE(bar->captionFont(0).bold());
    EXPECT_TRUE(bar->captionFont(1).bold());
    // grab() paints the bar into a picture, so the drawing of captions in two different fonts is
    // run as well, not just its measuring.
    EXPECT_FALSE(bar->grab().isNull());
}

// A spin turned and a key typed into an immediate entry change the
// variable at once, before the control is accepted.
TEST_F(EveryControl, ChangesBeforeAcceptArriveAsNewSelection)
{
    Window &w = *p.window;
    // setValue() makes the spin box announce a changed value as turning it does, without the
    // control being left or accepted.
    widget<QSpinBox>(p, "?Days")->setValue(45);
    settle();
    EXPECT_TRUE(p.saw(event::NewSelection, w.feq("?Days")));
    EXPECT_EQ(locals.days, 45);

    auto *name = widget<QLineEdit>(p, "?Name");
    focusOn(name);
    name->selectAll();
    typeKeys(name, "Ab");
    settle();
    // The entry is not immediate yet, so two typed letters post nothing and remain in the widget
    // alone.
    EXPECT_FALSE(p.saw(event::NewSelection, w.feq("?Name")));
    w.setProp(w.feq("?Name"), Prop::Immediate, 1);
    settle();
    EXPECT_EQ(name->text(), "Ab") << "a change of another property keeps what is being typed";
    // One more letter is enough for the whole text to arrive: the variable becomes "Abc", the two
    // letters typed earlier included.
    typeKeys(name, "c");
    settle();
    EXPECT_TRUE(p.saw(event::NewSelection, w.feq("?Name")));
    EXPECT_EQ(locals.name.str(), "Abc");
}

TEST_F(EveryControl, AnAlertedKeyIsPostedWithItsCodeAndEscClosesTheWindow)
{
    auto *name = widget<QLineEdit>(p, "?Name");
    focusOn(name);
    // F2 is in the window's own list of alerted keys, written there as key::F1 + 1 because the
    // codes of the function keys follow one another. The event names the control that had the
    // focus.
    press(name, Qt::Key_F2);
    const Seen *alert = p.last(event::AlertKey);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->key, key::F1 + 1);
    EXPECT_EQ(alert->control, p.window->feq("?Name"));
    // Esc is pressed last because it ends the loop, after which p.window is null and labels can no
    // longer be looked up.
    press(name, Qt::Key_Escape);
    EXPECT_TRUE(p.ended) << "CloseWindow ends the loop";
    EXPECT_TRUE(p.saw(event::CloseWindow, 0));
}

TEST_F(EveryControl, TheCloseBoxAsksTheProcedureAndTheWindowStaysUntilItCloses)
{
    // A QPointer turns null when its widget is deleted, which is what the test wants to see; a
    // plain pointer would be left dangling.
    QPointer<QWidget> host = shown(p).host();
    // Read now, since p.window is null once the loop has ended.
    const int id = p.window->id();
    // close() on the widget does not take the window down directly: it posts CloseWindow, the
    // procedure's loop ends on it, and the closing of the model's window then removes the widget.
    host->close();
    settle();
    EXPECT_TRUE(p.saw(event::CloseWindow, 0));
    EXPECT_TRUE(p.ended);
    EXPECT_TRUE(host.isNull()) << "the model closed it, and the view took it down";
    EXPECT_EQ(view_.window(id), nullptr);
}

TEST_F(EveryControl, TheUsersMinimiseMaximiseAndResizeArePosted)
{
    QWidget *host = shown(p).host();
    host->showMinimized();
    settle();
    EXPECT_TRUE(p.saw(event::Iconized, 0));
    host->showMaximized();
    settle();
    EXPECT_TRUE(p.saw(event::Maximized, 0));
    EXPECT_TRUE(p.window->prop(0, Prop::Maximize).truth()) << "the model follows";
    host->showNormal();
    settle();
    // The whole record is searched, so this shows that some change of size was posted, whether by
    // maximising or by restoring.
    EXPECT_TRUE(p.saw(event::Sized, 0));
}

// A turned text stands in its box reading upwards from the bottom; its
// angle reads back within one turn.
TEST_F(EveryControl, ATurnedStringStandsUprightInItsBox)
{
    Window &w = *p.window;
    const int caption = w.feq("?Caption");
    // A box 12 units wide and 80 high has room for the words only when they stand upright.
    w.setProp(caption, Prop::Width, 12);
    w.setProp(caption, Prop::Height, 80);
    w.setProp(caption, Prop::Text, "Upright words");
    // Angles are in tenths of a degree, so a turn is 3600: 3600 + 900 reads back as 900, and -900
    // as 3600 - 900 = 2700.
    for (const auto &[set, read] : {std::pair{900, "900"}, std::pair{3600 + 900, "900"}, std::pair{-900, "2700"}}) {
        ASSERT_TRUE(w.setProp(caption, Prop::Angle, set));
        EXPECT_EQ(w.prop(caption, Prop::Angle).text(), read) << set;
    }
    w.setProp(caption, Prop::Angle, 900);
    settle();
    QWidget *label = widget<QWidget>(p, "?Caption");
    ASSERT_NE(label, nullptr);
    const QImage image = label->grab().toImage();
    // Grows to the smallest rectangle around the dark pixels, starting from an empty one, so that
    // the direction of the text can be read from its proportions.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width()) << "the words run up the box";
    EXPECT_GT(ink.bottom(), image.height() * 3 / 4) << "left-justified: they start at the bottom";
}

// The file holds the window as drawn: the window's size, the logo's green
// where the logo stands and the shown text's ink where it stands.
TEST_F(EveryControl, AScreenshotOfTheWindowIsWritten)
{
    const QString file = QStringLiteral("qt_view_every_control.png");
    QWidget *host = shown(p).host();
    const QPixmap grabbed = host->grab();
    ASSERT_TRUE(grabbed.save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), grabbed.size());
    // The grabbed picture is in device pixels while widgets report their places in logical ones,
    // so places are multiplied by this before they are looked up in the file.
    const qreal scale = grabbed.devicePixelRatio();
    // The pixels of the file that fall on a control's place in the window.
    const auto pixelsOf = [&](const char *feq) {
        QWidget *c = widget<QWidget>(p, feq);
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value;
        // the missing widget is then handled by returning no pixels, and the checks on those fail
        // too.
        EXPECT_NE(c, nullptr) << feq;
        std::vector<QColor> out;
        if (!c)
            return out;
        const QRect at(c->mapTo(host, QPoint(0, 0)) * scale, c->size() * scale);
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                if (saved.rect().contains(x, y))
                    out.push_back(saved.pixelColor(x, y));
        return out;
    };
    const auto logo = pixelsOf("?Logo");
    // The exact colour can be asked for because PNG stores pixels without loss. For the text any
    // dark pixel will do, as its edges may be drawn in shades of grey.
    EXPECT_TRUE(std::any_of(logo.begin(), logo.end(), [](const QColor &c) { return c == QColor(Qt::darkGreen); }))
        << "the logo is in the picture";
    const auto text = pixelsOf("?Caption");
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](const QColor &c) { return qGray(c.rgb()) < 128; }))
        << "the shown text is in the picture";
}

// --- lists

#pragma pack(push, 1)
struct Line {
    // The members are packed without gaps. Their order is the order in which the list's format
    // takes them, see lineLayout().
    std::int32_t ID;
    String<12> NAME;
    // The four colours that the "*" in the name column's format reads from the fields right after
    // the name: text and background, then the same for the selected row. A value of -1 leaves the
    // list's own colour.
    std::int32_t INK, PAPER, SELINK, SELPAPER;
    DecimalField<7, 2> AMOUNT;
};
#pragma pack(pop)

RecordLayout lineLayout()
{
    // Columns take fields from left to right: the first column ID, the second NAME and the four
    // colours, the third AMOUNT. A field added in between would shift the columns after it.
    return layoutOf<Line>("LineQ", "", {
        field("ID", &Line::ID),
        field("NAME", &Line::NAME),
        field("INK", &Line::INK),
        field("PAPER", &Line::PAPER),
        field("SELINK", &Line::SELINK),
        field("SELPAPER", &Line::SELPAPER),
        field("AMOUNT", &Line::AMOUNT),
    });
}

WindowDef listWindow()
{
    // In the format, 30, 60 and 50 are the column widths in dialog units, R, L and D justify, the
    // number in brackets is the indent, "|" draws a right border, "M" lets the user resize the
    // column and the text between "~" is the heading. So the id has a border and can be resized,
    // the name has neither, and the amount has a border but a fixed width.
    return WindowDef{
        .label = "P1$QUICKWINDOW",
        .caption = "Lines",
        .at = {0, 0, 200, 100},
        .controls = {
            {.type = T::List, .feq = "?List", .at = {4, 4, 192, 80},
             .format = "30R(2)|M~Id~R(2)@n4@60L(2)*~Name~@s12@50D(2)|~Amount~R@n10.2@", .from = "LineQ",
             .alerts = {key::Insert}},
        }};
}

// Opens the list over a queue of three rows. The queue is a member because the window's thread,
// which reads it, can still be running after the test's body. Qt's model counts rows and columns
// from 0 and the program's list counts them from 1, so index(1, 1) is row 2, column 2.
class ListView : public QtViewTest {
protected:
    void SetUp() override
    {
        const struct {
            int id;
            const char *name;
            int ink;
            const char *amount;
        } rows[] = {{1, "Alpha", -1, "1.50"}, {2, "Beta", 255, "20.00"}, {3, "Gamma", -1, "-3.25"}};
        // The buffer is one record used over again, so each row sets every field before add(); a
        // field left out would keep the value of the row before.
        for (const auto &r : rows) {
            Line &b = queue.buffer();
            b.ID = r.id;
            b.NAME = r.name;
            b.INK = r.ink;
            b.PAPER = b.SELINK = b.SELPAPER = -1;
            b.AMOUNT = Value(r.amount).number();
            queue.add();
        }
        open(p, listWindow(), [this](Window &w) { w.bindQueue("LineQ", queue); });
        ASSERT_NE(p.window, nullptr);
        table = widget<QTableView>(p, "?List");
        ASSERT_NE(table, nullptr);
    }

    // Takes a position in the viewport, where the table receives its mouse events. The last
    // argument is the set of buttons still held after the event, so a release passes NoButton. It
    // does not settle.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, pos, table->viewport()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &e);
    }

    // A double-click is sent the way Qt delivers one: press, release, then a double-click event in
    // place of the second press, and a release. The cell must be on screen, since its middle is
    // taken from visualRect(). The procedure runs only at the settle() that follows.
    void click(const QModelIndex &at, bool twice = false)
    {
        const QPoint pos = table->visualRect(at).center();
        mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton);
        if (twice) {
            mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, pos, Qt::NoButton);
        }
        settle();
    }

    TypedQueue<Line> queue{lineLayout()};
    Procedure p;
    QTableView *table = nullptr;
};

TEST_F(ListView, ShowsTheQueueThroughTheFormat)
{
    const QAbstractItemModel &m = *table->model();
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Id");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Amount");
    // The picture @n4 fills four characters, so the single digit comes with three blanks in front;
    // the amounts fill the ten of @n10.2 in the same way.
    EXPECT_EQ(m.index(0, 0).data().toString(), "   1");
    EXPECT_EQ(m.index(1, 1).data().toString().trimmed(), "Beta");
    // The amount is the field after the four colours of the name column.
    EXPECT_EQ(m.index(0, 2).data().toString(), "      1.50");
    EXPECT_EQ(m.index(2, 2).data().toString(), "     -3.25");
    EXPECT_TRUE(m.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // The colour 255 is red because the lowest byte holds the red part.
    EXPECT_EQ(m.index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(m.index(0, 1).data(Qt::ForegroundRole).isValid()) << "-1 is the list's own colour";
    EXPECT_EQ(table->columnWidth(1), shown(p).pixelsX(60));
    EXPECT_FALSE(table->horizontalHeader()->isHidden());
}

TEST_F(ListView, AClickedRowIsANewSelectionAndADoubleClickAccepts)
{
    const int list = p.window->feq("?List");
    click(table->model()->index(1, 1));
    ASSERT_TRUE(p.saw(event::NewSelection, list));
    // The selection, like the row and column of the last press, counts from 1, so the cell at
    // index (1, 1) is reported as 2 and 2.
    EXPECT_EQ(p.window->list(list)->selected(), 2);
    EXPECT_EQ(p.window->list(list)->lastPress().row, 2);
    EXPECT_EQ(p.window->list(list)->lastPress().column, 2);
    click(table->model()->index(2, 0), true);
    EXPECT_TRUE(p.saw(event::Accepted, list));
    EXPECT_EQ(p.window->list(list)->selected(), 3);
}

TEST_F(ListView, ADoubleClickAlertedOnTheListArrivesAsItsKeyInsteadOfAccepting)
{
    const int list = p.window->feq("?List");
    // The key is added to the one the definition already alerts, directly in the open window's
    // model, and the view has to notice it at the next click.
    p.window->at(list).alerts.push_back(key::MouseLeft2);
    click(table->model()->index(1, 0), true);
    const Seen *alert = p.last(event::AlertKey);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->key, key::MouseLeft2);
    EXPECT_EQ(alert->control, list);
    EXPECT_FALSE(p.saw(event::Accepted, list));
    EXPECT_EQ(p.window->list(list)->selected(), 2) << "the first click still chose the row";
}

// The window's texts are Latin-1 bytes, so a dropped accented letter must
// arrive as its one byte, as a typed or pasted one does.
TEST_F(ListView, TextDroppedOnAListThatTakesTextArrivesAsItsLatin1Bytes)
{
    const int list = p.window->feq("?List");
    ASSERT_TRUE(p.window->setProp(list, Prop::DropText, 1));
    settle();
    ASSERT_TRUE(table->viewport()->acceptDrops());
    QMimeData data;
    data.setText(QStringLiteral("Caf\u00E9 ;Smith"));
    // A drop goes where the drag entered and was taken.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go to the table's viewport, which is where Qt delivers drags over the rows. The
    // drag must have been accepted there before a drop means anything.
    QApplication::sendEvent(table->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &drop);
    settle();
    const Seen *seen = p.last(event::Drop);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->control, list);
    // The blank after the accented letter is needed in this literal: a \x escape goes on for as
    // long as hexadecimal digits follow, and the blank ends it after E9.
    EXPECT_EQ(seen->text, "Caf\xE9 ;Smith");
}

TEST_F(ListView, TheModelsSelectionAndNewRowsAreShown)
{
    Line &b = queue.buffer();
    b.ID = 4;
    b.NAME = "Delta";
    b.INK = b.PAPER = b.SELINK = b.SELPAPER = -1;
    b.AMOUNT = Value("4").number();
    queue.add();
    // Row 4 of the list, counted from 1, is row 3 of Qt's table. display() makes the view take
    // over both the new row and the new selection.
    p.window->list(p.window->feq("?List"))->select(4);
    p.window->display(p.window->feq("?List"));
    settle();
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(table->currentIndex().row(), 3);
    EXPECT_TRUE(p.events.empty() || p.last(event::NewSelection) == nullptr) << "the view's own change posts nothing";
}

TEST_F(ListView, KeysPastTheRowsPostScrollEventsAndAlertedKeysTheirCode)
{
    const int list = p.window->feq("?List");
    focusOn(table);
    // The last row is made current first, so that Down has nowhere to go within the rows and is
    // posted as a request to scroll instead.
    click(table->model()->index(2, 0));
    press(table, Qt::Key_Down);
    EXPECT_TRUE(p.saw(event::ScrollDown, list));
    press(table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(p.saw(event::ScrollBottom, list));
    press(table, Qt::Key_Insert);
    ASSERT_NE(p.last(event::AlertKey), nullptr);
    EXPECT_EQ(p.last(event::AlertKey)->key, key::Insert);
}

TEST_F(ListView, AHeaderPressIsReportedAsRowZero)
{
    QHeaderView *h = table->horizontalHeader();
    // The middle of the name's header, well away from its edges, where a press would count as one
    // on the border, zone 1.
    const QPoint pos(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    QMouseEvent down(QEvent::MouseButtonPress, pos, h->viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &down);
    settle();
    const ListModel &list = *p.window->list(p.window->feq("?List"));
    EXPECT_EQ(list.lastPress().row, 0);
    EXPECT_EQ(list.lastPress().column, 2);
    EXPECT_EQ(list.lastPress().zone, 0);
    // No row was chosen before the press, and 0 means that none is.
    EXPECT_EQ(list.selected(), 0) << "a header press selects no row";
}

TEST_F(ListView, ARightClickOnTheRowsSelectsItsRowAndIsTheKeyMouseRightWhenAlerted)
{
    const int list = p.window->feq("?List");
    std::vector<ListMouse> seen;
    p.window->list(list)->setMouseHook([&](const ListMouse &m) { seen.push_back(m); });
    // Works on the rows or on the header, whichever viewport it is given, with the position in
    // that widget's own coordinates.
    const auto rightClick = [&](QWidget *on, QPoint at) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, on->mapToGlobal(at), Qt::RightButton,
                          t == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(on, &e);
        }
        settle();
    };
    const QPoint cell = table->visualRect(table->model()->index(2, 1)).center();
    QHeaderView *h = table->horizontalHeader();
    const QPoint header(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    const struct {
        const char *name;
        bool alerted, onHeader;
        int alerts;                 // the keys MouseRight posted
    } cases[] = {{"a row, alerted", true, false, 1}, {"the header", true, true, 0}, {"a row, not alerted", false, false, 0}};
    for (const auto &c : cases) {
        auto &alerts = p.window->at(list).alerts;
        alerts.clear();
        if (c.alerted)
            alerts.push_back(key::MouseRight);
        p.events.clear();
        seen.clear();
        rightClick(c.onHeader ? h->viewport() : table->viewport(), c.onHeader ? header : cell);
        EXPECT_EQ(std::count_if(p.events.begin(), p.events.end(),
                                [](const Seen &e) { return e.code == event::AlertKey && e.key == key::MouseRight; }),
                  c.alerts)
            << c.name;
        // The hook hears both the press and the release in every case, whether or not the key is
        // alerted and also on the header; only the alerted key depends on the case.
        ASSERT_EQ(seen.size(), 2u) << c.name;
        EXPECT_EQ(seen[1].kind, ListMouse::RightUp) << c.name;
        if (c.alerts) {
            EXPECT_EQ(p.window->list(list)->selected(), 3) << "the row is selected before the key arrives";
            EXPECT_EQ(p.last(event::AlertKey)->control, list);
            EXPECT_EQ(p.window->list(list)->lastPress(), (ListPress{.row = 3, .column = 2, .zone = 0}));
        }
    }
    // The window lives on after this body, while the hook refers to the local vector seen, so the
    // hook is taken out before the vector goes.
    p.window->at(list).alerts.clear();
    p.window->list(list)->setMouseHook(nullptr);
}

TEST_F(ListView, AHookedListReportsItsMouseAfterTheTableAndADraggedWidthReachesTheModel)
{
    const int list = p.window->feq("?List");
    std::vector<ListMouse> seen;
    p.window->list(list)->setMouseHook([&](const ListMouse &m) { seen.push_back(m); });
    QHeaderView *h = table->horizontalHeader();
    // The last pixel of the name's section: its start plus its width, less 1. A press there is on
    // the border between two columns.
    const QPoint border(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, border, h->viewport()->mapToGlobal(border), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &e);
    }
    settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ListMouse::LeftDown);
    EXPECT_EQ(seen[0].at, (ListPress{.row = 0, .column = 2, .zone = 1})) << "the header is row 0, a border zone 1";
    // The event's position is in the header's viewport, but the hook reports it from the list's
    // own corner, so it is mapped to the table before comparing.
    EXPECT_EQ(seen[0].x, h->mapTo(table, border).x()) << "x relative to the list";
    EXPECT_EQ(seen[1].kind, ListMouse::LeftUp);
    EXPECT_EQ(p.window->list(list)->lastRelease().column, 2);

    click(table->model()->index(2, 0));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].at, (ListPress{.row = 3, .column = 1, .zone = 0}));

    // Stands for the user dragging the border to 150 pixels. The model keeps widths in dialog
    // units, hence the conversion back with dluX().
    h->resizeSection(1, 150);
    settle();
    EXPECT_EQ(p.window->prop(list, Prop::ColumnWidth, 2).text(), std::to_string(shown(p).dluX(150)));

    p.window->list(list)->setMouseHook(nullptr);
    click(table->model()->index(1, 0));
    EXPECT_EQ(seen.size(), 4u) << "no hook, nothing reported";

    // Per column and list-wide settings the view renders.
    ASSERT_TRUE(p.window->setProp(list, Prop::ColumnUnderline, 1, 2));
    ASSERT_TRUE(p.window->setProp(list, Prop::LineHeight, 20));
    settle();
    EXPECT_TRUE(table->model()->index(0, 1).data(Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), shown(p).pixelsY(20));

    // The pressed-cell region made at run time: a sunken edge one pixel wide.
    const int region = p.window->create(0, ControlType::Region);
    ASSERT_TRUE(p.window->setProp(region, Prop::Bevel, -1));
    p.window->unhide(region);
    settle();
    auto *frame = qobject_cast<QFrame *>(shown(p).widget(region));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(frame->lineWidth(), 1);
}

// Only the user's drag changes a column's width: the last column stretched
// to fill the list, as the list is shown or resized, keeps the width its
// format gives it.
TEST_F(ListView, TheStretchedLastColumnKeepsItsWidthInTheModel)
{
    const int list = p.window->feq("?List");
    const std::string format = p.window->prop(list, Prop::Format).text();
    QHeaderView *h = table->horizontalHeader();
    // The columns take 30 + 60 + 50 = 140 of the list's 192 units, and the last one is stretched
    // over what is left.
    EXPECT_GT(h->sectionSize(2), shown(p).pixelsX(50)) << "the last column fills the list";
    table->resize(table->width() + 80, table->height());
    settle();
    // Stretching also changes a section's size in Qt, as a drag does; the model must not take that
    // for the user's wish, so it still has the 50 of the format.
    EXPECT_EQ(p.window->prop(list, Prop::ColumnWidth, 3).text(), "50");
    EXPECT_EQ(p.window->prop(list, Prop::Format).text(), format);

    h->resizeSection(1, 150);   // a column the user drags still reaches the model
    settle();
    EXPECT_EQ(p.window->prop(list, Prop::ColumnWidth, 2).text(), std::to_string(shown(p).dluX(150)));
    EXPECT_EQ(p.window->prop(list, Prop::ColumnWidth, 3).text(), "50");
}

TEST_F(ListView, APagedListShowsItsThumbAndPostsItsMoves)
{
    const int list = p.window->feq("?List");
    // Found by its object name, because the table has other scroll bars among its children.
    auto *thumb = table->findChild<QScrollBar *>("thumb");
    ASSERT_NE(thumb, nullptr);
    EXPECT_FALSE(thumb->isVisible()) << "a list of its own rows keeps the table's scroll bar";
    // The thumb is a place in per cent, from 0 to 100, for a list whose rows are only a page of
    // something longer. Setting it switches the list from the table's scroll bar to this one, and
    // -1 switches it back.
    p.window->list(list)->setThumb(40);
    p.window->display(list);
    settle();
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->value(), 40);
    EXPECT_EQ(thumb->maximum(), 100);
    EXPECT_EQ(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // triggerAction() moves the bar as a click on it would. The view answers with events for the
    // procedure, which has to bring in the rows itself.
    thumb->triggerAction(QAbstractSlider::SliderPageStepAdd);
    settle();
    EXPECT_TRUE(p.saw(event::PageDown, list));
    thumb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    settle();
    EXPECT_TRUE(p.saw(event::ScrollUp, list));

    const int top = p.window->list(list)->top();
    // Setting the slider down, moving it and letting it go plays a drag by the user, as opposed to
    // a value set by the program.
    thumb->setSliderDown(true);
    thumb->setSliderPosition(70);
    thumb->setSliderDown(false);
    settle();
    ASSERT_NE(p.last(event::ScrollDrag), nullptr);
    EXPECT_EQ(p.last(event::ScrollDrag)->parameter, 70);
    EXPECT_EQ(p.window->list(list)->top(), top) << "a percentage moves no rows by itself";

    p.window->list(list)->setThumb(-1);
    p.window->display(list);
    settle();
    EXPECT_FALSE(thumb->isVisible());
}

// Sideways the list moves by whole columns, as the model's first column
// shown says: a fixed column stays where it is while those after it scroll
// under it, and the column scroll bar the user moves reaches the model.
TEST_F(ListView, AFixedColumnStaysInPlaceWhenTheListScrollsSideways)
{
    const int list = p.window->feq("?List");
    const ListModel &model = *p.window->list(list);
    auto *columns = table->findChild<QScrollBar *>("columns");
    ASSERT_NE(columns, nullptr);
    EXPECT_FALSE(columns->isVisible()) << "every column fits";

    ASSERT_TRUE(p.window->setProp(list, Prop::ColumnFixed, 1, 1));
    // At 300 units the name alone is wider than the list, which is 192, so the list can no longer
    // show every column.
    ASSERT_TRUE(p.window->setProp(list, Prop::ColumnWidth, 300, 2));
    settle();
    ASSERT_TRUE(columns->isVisible()) << "the name column no longer fits";
    EXPECT_EQ(columns->maximum(), 3) << "the amount beside the fixed id fills the list";
    const QRect idBefore = table->visualRect(table->model()->index(0, 0));

    // The bar counts columns and starts at 1, so two single steps take the first column shown to
    // 3, the amount.
    columns->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    columns->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_EQ(model.hScrollPos(), 3);
    EXPECT_EQ(table->visualRect(table->model()->index(0, 0)), idBefore) << "the fixed column stays put";
    EXPECT_TRUE(table->isColumnHidden(1)) << "the name scrolled away";
    // The amount begins where the fixed id ends, 30 units from the left, with nothing left of the
    // name between them.
    EXPECT_EQ(table->columnViewportPosition(2), shown(p).pixelsX(30)) << "the amount beside the id";
    EXPECT_EQ(table->horizontalHeader()->sectionViewportPosition(2), shown(p).pixelsX(30));
    EXPECT_EQ(p.window->prop(list, Prop::ColumnWidth, 2).text(), "300") << "a hidden column keeps its width";

    // Not fixed, the id scrolls away with the name; scrolled back, all show.
    ASSERT_TRUE(p.window->setProp(list, Prop::ColumnFixed, 0, 1));
    // The list is still at column 3, so with no fixed column the amount now stands at the very
    // left.
    settle();
    EXPECT_TRUE(table->isColumnHidden(0));
    EXPECT_EQ(table->columnViewportPosition(2), 0);
    ASSERT_TRUE(p.window->setProp(list, Prop::HScrollPos, 1));
    settle();
    EXPECT_EQ(columns->value(), 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(table->isColumnHidden(c)) << c;
    // The sum of two converted widths and not one conversion of 330: each column is rounded to
    // whole pixels by itself.
    EXPECT_EQ(table->columnViewportPosition(2), shown(p).pixelsX(30) + shown(p).pixelsX(300));

    ASSERT_TRUE(p.window->setProp(list, Prop::HScroll, 0));
    settle();
    EXPECT_FALSE(columns->isVisible()) << "a list without a horizontal scroll bar";
}

// The first and last pixel columns of `area` that hold dark ink (text), -1
// when none does.
std::pair<int, int> inkSpan(const QImage &image, const QRect &area)
{
    // Both ends are pixel positions in the image, the last one included. One dark pixel is enough
    // for a column to count, so the search down a column stops at the first.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// The column settings the view draws, each checked where it shows: the
// header row's height, data and header indents by where the text lies in
// the drawn list, right borders, resizability and the column the
// selection bar covers.
TEST_F(ListView, TheListDrawsItsIndentsBordersHeaderHeightAndHighlightedColumn)
{
    const int list = p.window->feq("?List");
    QHeaderView *h = table->horizontalHeader();
    EXPECT_EQ(h->height(), shown(p).pixelsY(10)) << "the header row's own height";
    ASSERT_TRUE(p.window->setProp(list, Prop::HeaderHeight, 16));
    settle();
    EXPECT_EQ(h->height(), shown(p).pixelsY(16));
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Interactive) << "'M'";
    EXPECT_EQ(h->sectionResizeMode(1), QHeaderView::Fixed);

    // Where the text of a cell and of a header section lies, drawn with the
    // indents given.
    const auto drawnAt = [&](int dataIndent, int headerIndent, int column) {
        // The properties count columns from 1 and Qt from 0, hence the + 1. The list is drawn anew
        // after each change, and the result is the span of dark ink in the first row's cell and in
        // the heading.
        EXPECT_TRUE(p.window->setProp(list, Prop::ColumnIndent, dataIndent, column + 1));
        EXPECT_TRUE(p.window->setProp(list, Prop::ColumnHeaderIndent, headerIndent, column + 1));
        settle();
        const QImage cells = table->viewport()->grab().toImage();
        const QImage header = h->viewport()->grab().toImage();
        // Inside the section's edges, which the style may draw dark.
        const QRect section(h->sectionViewportPosition(column) + 2, 3, h->sectionSize(column) - 4, h->height() - 6);
        return std::pair{inkSpan(cells, table->visualRect(table->model()->index(0, column))), inkSpan(header, section)};
    };
    const int shift = shown(p).pixelsX(8);
    // Drawn once without indents and once with 8 units, and the two are compared, so the test
    // needs no knowledge of the margins the style adds.
    const auto [nameAt, nameHeaderAt] = drawnAt(0, 0, 1);
    const auto [nameIn, nameHeaderIn] = drawnAt(8, 8, 1);
    ASSERT_GE(nameAt.first, 0) << "the name is drawn";
    EXPECT_EQ(nameIn.first - nameAt.first, shift) << "a left-justified text stands in from the left";
    ASSERT_GE(nameHeaderAt.first, 0) << "the header is drawn";
    EXPECT_EQ(nameHeaderIn.first - nameHeaderAt.first, shift);
    const auto [idAt, idHeaderAt] = drawnAt(0, 0, 0);
    const auto [idIn, idHeaderIn] = drawnAt(8, 8, 0);
    // For text set to the right it is the last dark pixel that moves, and it moves left, so the
    // difference is taken the other way round.
    EXPECT_EQ(idAt.second - idIn.second, shift) << "a right-justified text stands in from the right";
    EXPECT_EQ(idHeaderAt.second - idHeaderIn.second, shift);

    // The id and the amount have a right border, the name none.
    const QImage cells = table->viewport()->grab().toImage();
    const QRgb border = table->palette().color(QPalette::Dark).rgb();
    const auto edge = [&](int row, int column) {
        const QRect r = table->visualRect(table->model()->index(row, column));
        // QRect::right() is the last pixel inside the cell, which is where the border is drawn.
        return cells.pixel(r.right(), r.center().y());
    };
    EXPECT_EQ(edge(0, 0), border);
    EXPECT_EQ(edge(2, 0), border);
    EXPECT_NE(edge(0, 1), border);
    // The header draws the same borders, over the style's own separators,
    // from its top to its bottom.
    const QImage heading = h->viewport()->grab().toImage();
    const auto headerEdge = [&](int column, int y) {
        return heading.pixel(h->sectionViewportPosition(column) + h->sectionSize(column) - 1, y);
    };
    for (int y : {1, h->height() / 2, h->height() - 2})
        EXPECT_EQ(headerEdge(0, y), border) << "the id's header at y " << y;
    EXPECT_NE(headerEdge(1, 1), border) << "the name has no border";

    // The selection bar over the whole row, then over the name only: the
    // colour most of a cell is drawn in.
    const auto paper = [&](int row, int column) {
        // The colour found most often is taken for the background, as text covers the smaller part
        // of a cell. Two pixels at each side are left out to keep borders from being counted.
        const QImage now = table->viewport()->grab().toImage();
        const QRect r = table->visualRect(table->model()->index(row, column)).adjusted(2, 2, -2, -2);
        std::map<QRgb, int> seen;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                ++seen[now.pixel(x, y)];
        return std::max_element(seen.begin(), seen.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    };
    p.window->list(list)->select(2);
    p.window->display(list);
    settle();
    // (The first column holds the current cell, which the style may tint.)
    const QRgb bar = paper(1, 1);
    ASSERT_NE(bar, paper(0, 1)) << "the selected row is drawn as such";
    EXPECT_EQ(paper(1, 2), bar);
    // The name is column 2 here and index 1 in the calls of paper(). The row remains selected in
    // the model; just the drawing of the bar is narrowed.
    ASSERT_TRUE(p.window->setProp(list, Prop::HighlightColumn, 2));
    settle();
    EXPECT_EQ(paper(1, 1), bar);
    EXPECT_EQ(paper(1, 2), paper(0, 2)) << "outside the highlighted column the row is as if unselected";
    EXPECT_EQ(p.window->list(list)->selected(), 2);
}

// A column of width 0 takes no room on screen, as the list's geometry
// counts it, through a resize and a new format alike; so a click past it
// reaches the model as the column the geometry puts under that pixel.
TEST_F(ListView, AColumnOfNoWidthTakesNoRoomSoAClickPastItIsTheNextColumns)
{
    const int list = p.window->feq("?List");
    std::vector<ListMouse> seen;
    p.window->list(list)->setMouseHook([&](const ListMouse &m) { seen.push_back(m); });
    ASSERT_TRUE(p.window->setProp(list, Prop::ColumnWidth, 0, 2));
    settle();
    EXPECT_EQ(table->columnWidth(1), 0);
    table->resize(table->width() + 40, table->height());
    settle();
    EXPECT_EQ(table->columnWidth(1), 0) << "through a resize";
    const std::string format = p.window->prop(list, Prop::Format).text();
    // A column put in front moves the name from index 1 to index 2, so the width of 0 has to
    // follow the format and not the place the column had before.
    ASSERT_TRUE(p.window->setProp(list, Prop::Format, "20R~No~@n4@" + format));
    settle();
    EXPECT_EQ(table->columnWidth(2), 0) << "through a new format";
    ASSERT_TRUE(p.window->setProp(list, Prop::Format, format));
    settle();

    // A few pixels past where the geometry puts the name, in the first row:
    // the amount's first cell.
    const ListPress amount{.row = 1, .column = 3, .zone = 0};
    // For a column without width this is the place where it would stand, so 4 pixels further on
    // lies the amount. The result is relative to the list, and the next line maps it into the
    // viewport, where the events are sent.
    const auto [name, y] = listCellMiddle(*p.window, list, ListPress{.row = 1, .column = 2, .zone = 0});
    const QPoint at = table->viewport()->mapFrom(table, QPoint(name + 4, y));
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &e);
    }
    settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].at, amount);
    EXPECT_EQ(p.window->list(list)->lastPress(), amount);
    EXPECT_EQ(p.window->list(list)->selected(), 1);
    p.window->list(list)->setMouseHook(nullptr);
}

// The menu key, and Shift+F10, on a list are a right click on the
// highlighted row's cell in the current column: the list's mouse messages
// at that cell's middle, its popup's place there on screen, then the key
// for a list that alerts it.
TEST_F(ListView, TheMenuKeyIsARightClickOnTheHighlightedCellInTheCurrentColumn)
{
    const int list = p.window->feq("?List");
    ListModel &model = *p.window->list(list);
    std::vector<ListMouse> seen;
    model.setMouseHook([&](const ListMouse &m) { seen.push_back(m); });
    focusOn(table);
    click(table->model()->index(1, 2));   // Beta's amount: row 2, column 3 current
    const struct {
        const char *name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int highlight;                     // the column the bar covers
        bool alerted;
        int column;                        // the cell's column
    } cases[] = {
        {"the menu key, alerted", Qt::Key_Menu, Qt::NoModifier, 0, true, 3},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, 0, true, 3},
        {"not alerted", Qt::Key_Menu, Qt::NoModifier, 0, false, 3},
        {"the bar over the name", Qt::Key_Menu, Qt::NoModifier, 2, true, 2},
    };
    for (const auto &c : cases) {
        // A value of 0 lets the bar cover the whole row, and the cell is then that of the column
        // last clicked, 3. With the bar over column 2 alone, that column is taken instead.
        ASSERT_TRUE(p.window->setProp(list, Prop::HighlightColumn, c.highlight));
        p.window->at(list).alerts.clear();
        if (c.alerted)
            p.window->at(list).alerts.push_back(key::MenuKey);
        settle();
        seen.clear();
        p.events.clear();
        press(table, c.qtKey, c.modifiers);
        const ListPress cell{.row = 2, .column = c.column, .zone = 0};
        ASSERT_EQ(seen.size(), 2u) << c.name;
        EXPECT_EQ(seen[0].kind, ListMouse::RightDown) << c.name;
        EXPECT_EQ(seen[1].kind, ListMouse::RightUp) << c.name;
        EXPECT_EQ(seen[1].at, cell) << c.name;
        // The list's geometry computed the message's position and Qt drew the cell; that the one
        // lies in the other shows that both agree on where things are.
        const QRect drawn = table->visualRect(table->model()->index(1, c.column - 1));
        const QPoint point = table->viewport()->mapFrom(table, QPoint(seen[1].x, seen[1].y));
        EXPECT_TRUE(drawn.contains(point)) << c.name << ": the message is at the cell on screen";
        const QPoint onScreen = table->mapToGlobal(QPoint(seen[1].x, seen[1].y));
        EXPECT_EQ(listPopupPlace(*p.window, list), std::pair(onScreen.x(), onScreen.y())) << c.name;
        EXPECT_EQ(model.lastPress(), cell) << c.name;
        const Seen *key = p.last(event::AlertKey);
        EXPECT_EQ(key != nullptr, c.alerted) << c.name;
        if (key) {
            // The local pointer named key does not get in the way of key::MenuKey, because a name
            // before "::" is looked up among namespaces and types only.
            EXPECT_EQ(key->key, key::MenuKey) << c.name;
            EXPECT_EQ(key->control, list) << c.name;
        }
        EXPECT_EQ(model.selected(), 2) << c.name << ": the key selects nothing";
    }
    // A right click of the mouse puts its popup back at the pointer.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPoint at = table->visualRect(table->model()->index(0, 0)).center();
        QMouseEvent e(t, at, table->viewport()->mapToGlobal(at), Qt::RightButton,
                      t == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &e);
    }
    settle();
    // The pair 0, 0 stands for no place of its own, which lets the popup open at the pointer.
    // Without this the place from the last menu key would stick.
    EXPECT_EQ(listPopupPlace(*p.window, list), std::pair(0, 0));
    p.window->at(list).alerts.clear();
    model.setMouseHook(nullptr);
}

// --- the frame, its menus, popups, and windows of several threads

WindowDef frameWindow()
{
    // The tests reach the entries by position: in File the separator is 1 and Exit 2, in Window
    // the first two are Tile and Cascade. In a caption "&" marks the shortcut letter and "&&"
    // shows one ampersand.
    return WindowDef{
        .label = "P1$APPFRAME",
        .type = WindowType::Frame,
        .caption = "Frame",
        .at = {0, 0, 500, 300},
        .statusZones = {-1, 80, 120, 45},
        .menu = {
        {.type = T::Menu, .feq = "?FileMenu", .text = "&File",
         .children = {{.type = T::Item, .feq = "?PrintSetup", .text = "P&rint Setup...", .msg = "Set up the printer"},
                      {.type = T::Item, .flags = attr::Separator},
                      {.type = T::Item, .feq = "?Exit", .text = "E&xit"}}},
        {.type = T::Menu, .feq = "?Reports", .text = "&Reports",
         .children = {{.type = T::Item, .feq = "?Invoices", .text = "Customer &Invoices && Credit Notes"}}},
        {.type = T::Menu, .feq = "?EditMenu", .text = "&Edit",
         .children = {{.type = T::Item, .feq = "?Copy", .text = "&Copy", .stdAction = stdaction::Copy}}},
        {.type = T::Menu, .feq = "?WindowMenu", .text = "&Window",
         .children = {{.type = T::Item, .feq = "?Tile", .text = "T&ile", .stdAction = stdaction::Tile},
                      {.type = T::Item, .feq = "?Cascade", .text = "&Cascade", .stdAction = stdaction::Cascade}}},
    }};
}

// A small window with one button, which is therefore control number 1. By default it is an MDI
// child of the frame; the popup and dialog tests pass WindowType::Window to get a window of its
// own.
WindowDef childWindow(const char *caption, WindowType type = WindowType::MdiChild)
{
    return WindowDef{.label = "P1$WINDOW",
                     .type = type,
                     .caption = caption,
                     .at = {0, 0, 120, 60},
                     .controls = {{.type = T::Button, .feq = "?OK", .text = "&OK", .at = {70, 40, 45, 14}}}};
}

// Compares the caption as written, with its "&". Null means either that no menu has this title or
// that the entry has no menu under it.
QMenu *menuTitled(QMenuBar *bar, const QString &title)
{
    for (QAction *a : bar->actions())
        if (a->text() == title)
            return a->menu();
    return nullptr;
}

TEST_F(QtViewTest, TheFramesMenuBarPostsItsItemsAndFollowsTheModel)
{
    Procedure &frame = procedure();
    open(frame, frameWindow());
    ASSERT_NE(frame.window, nullptr);
    QMenuBar *bar = shown(frame).menuBar();
    ASSERT_NE(bar, nullptr);
    QMenu *file = menuTitled(bar, "&File");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_EQ(file->actions()[0]->statusTip(), "Set up the printer");
    QMenu *reports = menuTitled(bar, "&Reports");
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->actions()[0]->text(), "Customer &Invoices && Credit Notes");

    file->actions()[2]->trigger();
    settle();
    EXPECT_TRUE(frame.saw(event::Accepted, frame.window->feq("?Exit")));

    // Taking a menu out of the model must remove it from the bar that is already on screen and
    // leave its neighbours alone.
    frame.window->destroy(frame.window->feq("?Reports"));
    settle();
    EXPECT_EQ(menuTitled(bar, "&Reports"), nullptr);
    EXPECT_NE(menuTitled(bar, "&File"), nullptr);

    frame.window->setStatus(2, "Period 3");
    settle();
    QStatusBar *status = static_cast<QMainWindow *>(shown(frame).host())->statusBar();
    bool found = false;
    // The zones are found among the status bar's labels by their text, so this proves that the
    // text is shown, not in which zone.
    for (QLabel *zone : status->findChildren<QLabel *>())
        found = found || zone->text() == "Period 3";
    EXPECT_TRUE(found);
}

TEST_F(QtViewTest, APopupAnswersThroughTheThreadsQueue)
{
    Procedure &p = procedure();
    open(p, childWindow("Popup", WindowType::Window), {}, [&p](Window &w) {
        if (w.event().code == event::User)
            p.popupAnswer = w.popup("Escape|-|Key Sequence|File Sequence");
    });
    ASSERT_NE(p.window, nullptr);
    QMenu *menu = askForPopup(p);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    // The handler is still inside popup(), which holds up its own logical thread alone;
    // askForPopup() could return with the menu open.
    EXPECT_EQ(p.popupAnswer, -1) << "the procedure waits, the GUI does not";
    // Action 2 is "Key Sequence", counted from 0 with the separator. The answer is also 2, but
    // counted from 1 and without the separator: Escape is 1, Key Sequence 2.
    menu->actions()[2]->trigger();
    menu->hide();
    settle();
    EXPECT_EQ(p.popupAnswer, 2);
}

// The place the user leaves a window in reads back in the model's units:
// the position the model gave, then the size the user dragged it to.
TEST_F(QtViewTest, APlacementReadsTheScreenBackInDialogUnits)
{
    Procedure &frame = procedure(), &child = procedure();
    open(frame, frameWindow());
    WindowDef def = childWindow("Placed");
    def.at = {24, 16, 120, 60};
    def.flags |= wflag::Resizable;
    open(child, def);
    ASSERT_NE(child.window, nullptr);
    std::optional<Rect> r = view_.placement(*child.window);
    ASSERT_TRUE(r.has_value());
    // Units become whole pixels on the way to the screen and units again on the way back, so each
    // value may be off by one.
    EXPECT_NEAR(r->x, 24, 1);
    EXPECT_NEAR(r->y, 16, 1);
    EXPECT_NEAR(r->width, 120, 1);
    EXPECT_NEAR(r->height, 60, 1);
    QWidget *client = shown(child).client();
    // One and a half times 120 units is 180, and twice 60 is 120. The widget is resized directly,
    // as a user's drag would, and placement() reads it without the model being told first.
    client->resize(client->width() * 3 / 2, client->height() * 2);
    r = view_.placement(*child.window);
    EXPECT_NEAR(r->width, 180, 1);
    EXPECT_NEAR(r->height, 120, 1);

    // The frame is placed on the screen itself.
    frame.window->setProp(0, Prop::Xpos, 30);
    frame.window->setProp(0, Prop::Ypos, 20);
    settle();
    r = view_.placement(*frame.window);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, 30, 1);
    EXPECT_NEAR(r->y, 20, 1);
}

// Submenus open from their heads; checks and disabled entries show as the
// model says; an entry of a submenu answers with its place in the list.
TEST_F(QtViewTest, APopupWithASubmenuAnswersTheEntryChosenInIt)
{
    Procedure &p = procedure();
    // Entries of level 2 belong to the entry before them, so "Equal" and "Void" form the submenu
    // of "Filter", and the top level keeps four: Adjust, Filter, the separator and Default.
    const std::vector<PopupEntry> entries{
        {.text = "&Adjust"},
        {.text = "&Filter"},
        {.text = "Equal", .level = 2, .checkable = true, .checked = true},
        {.text = "Void", .level = 2, .enabled = false},
        {.text = "-", .separator = true},
        {.text = "Default"},
    };
    open(p, childWindow("Popup", WindowType::Window), {}, [&p, &entries](Window &w) {
        if (w.event().code == event::User)
            p.popupAnswer = w.popup(entries);
    });
    ASSERT_NE(p.window, nullptr);
    QMenu *menu = askForPopup(p);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    QMenu *sub = menu->actions()[1]->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 2);
    EXPECT_TRUE(sub->actions()[0]->isChecked());
    EXPECT_FALSE(sub->actions()[1]->isEnabled());
    sub->actions()[0]->trigger();
    menu->hide();
    settle();
    EXPECT_EQ(p.popupAnswer, 2);
}

// Tile and Copy act on the screen when chosen, the frame's procedure still
// hearing of the item; the window menu lists the MDI windows.
TEST_F(QtViewTest, ScreenActionsOfMenuItemsAreCarriedOutByTheView)
{
    Procedure &frame = procedure(), &one = procedure(), &two = procedure();
    open(frame, frameWindow());
    WindowDef form = childWindow("One");
    // Gives the first window something to copy: the Copy item acts on the text selected in the
    // widget that has the focus.
    form.controls.push_back({.type = T::Entry, .feq = "?Name", .text = "Hello", .at = {4, 4, 60, 10}});
    open(one, form);
    open(two, childWindow("Two"));
    ASSERT_TRUE(frame.window && one.window && two.window);
    QMenuBar *bar = shown(frame).menuBar();
    QWidget *a = shown(one).host(), *b = shown(two).host();

    const int before = a->height();
    menuTitled(bar, "&Window")->actions()[0]->trigger();
    settle();
    EXPECT_TRUE(frame.saw(event::Accepted, frame.window->feq("?Tile")));
    EXPECT_FALSE(a->geometry().intersects(b->geometry()));
    EXPECT_GT(a->height(), before) << "tiled over the whole area";
    EXPECT_EQ(a->height(), b->height());

    QMenu *windows = menuTitled(bar, "&Window");
    // The list of open windows is put into the menu when it is about to open, so the signal is
    // sent by hand before the entries are read.
    emit windows->aboutToShow();
    QStringList titles;
    for (QAction *item : windows->actions())
        titles << item->text();
    // Tile and Cascade come first, entry 2 stands between, and the two windows follow at 3 and 4
    // with their number as the shortcut.
    ASSERT_EQ(titles.size(), 5) << titles.join(", ").toStdString();
    EXPECT_EQ(titles[3], "&1 One");
    EXPECT_EQ(titles[4], "&2 Two");
    windows->actions()[3]->trigger();
    EXPECT_EQ(static_cast<QtFrame *>(shown(frame).host())->area()->activeSubWindow(), a);

    auto *name = widget<QLineEdit>(one, "?Name");
    focusOn(name);
    name->selectAll();
    // Triggering the action directly leaves the focus in the entry, where the selected text is.
    menuTitled(bar, "&Edit")->actions()[0]->trigger();
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(), "Hello");
}

// Thread A calls a form over its list; thread B's list in the same frame
// stays usable, and so does the frame's MDI area while its own thread has
// a dialog open over it.
TEST_F(QtViewTest, ACalledWindowIsModalToItsOwnThreadOnly)
{
    Procedure &frame = procedure(), &dialog = procedure(), &listA = procedure(), &formA = procedure(),
              &listB = procedure();
    // The nested loop runs inside the handler, that is, on the same logical thread. That is what
    // makes the dialog a window called by the frame, and not one beside it like those opened with
    // open().
    open(frame, frameWindow(), {}, [&](Window &w) {
        if (w.event().code == event::User)
            runLoop(dialog, childWindow("Dialog", WindowType::Window), {}, {});
    });
    open(listA, childWindow("List A"), {}, [&](Window &w) {
        if (w.event().code == event::User)
            runLoop(formA, childWindow("Form A"), {}, {});
    });
    open(listB, childWindow("List B"));
    ASSERT_TRUE(frame.window && listA.window && listB.window);
    listA.window->post(event::User);
    settle();
    ASSERT_NE(formA.window, nullptr);

    auto *main = qobject_cast<QtFrame *>(shown(frame).host());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->area()->subWindowList().size(), 3);
    for (Procedure *child : {&listA, &formA, &listB})
        EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(shown(*child).host())) << "an MDI child of the frame";
    EXPECT_FALSE(shown(listA).host()->isEnabled());
    EXPECT_TRUE(shown(formA).host()->isEnabled());
    EXPECT_TRUE(shown(listB).host()->isEnabled());
    // The call is made on the blocked list itself; only the missing event shows that it was
    // ignored, as nothing else changes.
    shown(listA).host()->close();
    settle();
    EXPECT_FALSE(listA.saw(event::CloseWindow, 0)) << "a blocked window takes no input, its close box included";

    widget<QPushButton>(listB, "?OK")->click();
    settle();
    EXPECT_TRUE(listB.saw(event::Accepted, listB.window->feq("?OK"))) << "the other thread's window works";

    frame.window->post(event::User);
    settle();
    ASSERT_NE(dialog.window, nullptr);
    // The dialog belongs to the frame's thread, so it blocks the frame's menu bar. The MDI area
    // lies inside the same frame but holds windows of other threads, and must stay usable.
    EXPECT_FALSE(main->menuBar()->isEnabled());
    EXPECT_TRUE(main->area()->isEnabled());
    EXPECT_TRUE(shown(listB).host()->isEnabled());

    // Both called windows are closed, which ends their nested loops and returns control to the
    // handlers of the windows that called them; those are then enabled again.
    shown(formA).host()->close();
    shown(dialog).host()->close();
    settle();
    EXPECT_TRUE(formA.ended);
    EXPECT_TRUE(dialog.ended);
    EXPECT_TRUE(shown(listA).host()->isEnabled());
    EXPECT_TRUE(main->menuBar()->isEnabled());
    EXPECT_EQ(main->area()->subWindowList().size(), 2);

    const QString file = QStringLiteral("qt_view_frame.png");
    ASSERT_TRUE(main->grab().save(file));
}

// The print preview on screen: its page is a picture at the zoom's size in a
// scrolling area, which scrolls once the page is larger than the area.
TEST_F(QtViewTest, ThePreviewsPageScrollsWhenLargerThanItsArea)
{
    PageModel model;
    PageText line;
    line.box = {500, 500, 4000, 200};
    line.x = 500;
    line.text = "Shown in the preview";
    line.font = {"Arial", 10, ReportFont::Normal, kReportNoColor};
    model.pages.resize(2);
    model.pages[0].items.push_back(line);
    PreviewOptions options;
    options.iniFile.clear();
    bool ended = false;
    // previewReport() returns when the preview is closed. The thread refers to the locals of this
    // test, so the test presses ?Close and checks ended before they go.
    START([&] {
        previewReport(model, options);
        ended = true;
    });
    settle();
    // The preview opens its window by itself and not through runLoop, so there is no Procedure to
    // ask and it is found by its title.
    Window *w = findWindow("Print Preview");
    ASSERT_NE(w, nullptr);
    auto *area = qobject_cast<QScrollArea *>(view_.window(w->id())->widget(w->feq("?Page")));
    ASSERT_NE(area, nullptr);
    auto *page = qobject_cast<QLabel *>(area->widget());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->pixmap().isNull());
    // Label and picture have the same size, so the page is drawn at the zoom's size and not
    // stretched to it.
    EXPECT_EQ(page->size(), page->pixmap().size());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the page's width fits, its height scrolls";

    // The press is posted to the preview's thread as the event a user's click makes, without going
    // through the button's widget.
    postEvent(w->thread(), userPressed(w->id(), w->feq("?FitPage")));
    settle();
    EXPECT_EQ(page->size(), page->pixmap().size());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the whole page fits";
    postEvent(w->thread(), userPressed(w->id(), w->feq("?Close")));
    settle();
    EXPECT_TRUE(ended);
}

// As the program runs it: the scheduler driven from Qt's own loop, the
// user's click arriving while the procedure waits, the loop ending when
// the last procedure returns.
TEST(QtViewInQtsLoop, AClickEndsTheProcedureThatWaitsForIt)
{
    // This test uses no fixture, so it sets up the scheduler, the bridge and the view itself. They
    // are locals in this order because each later one goes first: the view is gone before the
    // scheduler.
    Scheduler sched;
    QtScheduler bridge(sched);
    QtView view;
    WindowView *previous = setWindowView(&view);
    Procedure p;
    START([&p] {
        runLoop(p, childWindow("Alone", WindowType::Window), {}, [](Window &w) {
            if (w.event().code == event::Accepted && w.field() == w.feq("?OK"))
                w.post(event::CloseWindow);
        });
    });
    // The user clicks once the window is open, looked for at every turn of
    // Qt's loop; a window that never opens ends the loop and fails the test.
    QTimer user;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With an interval of 0 the timer fires at every turn of the loop. It is stopped before the
    // click, so the button is pressed once.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (QtWindow *win = p.window ? view.window(p.window->id()) : nullptr) {
            user.stop();
            qobject_cast<QPushButton *>(win->widget(p.window->feq("?OK")))->click();
        } else if (std::chrono::steady_clock::now() > deadline) {
            user.stop();
            ADD_FAILURE() << "the window never opened";
            QCoreApplication::exit(1);
        }
    });
    user.start(0);
    EXPECT_EQ(bridge.exec(), 0);
    // The view is a local of this test, so the one installed before is put back while it still
    // exists.
    setWindowView(previous);
    EXPECT_TRUE(p.ended);
    EXPECT_TRUE(p.saw(event::Accepted, 1));
}

// --- key codes and fonts

TEST(QtKeys, CodesAreTheVirtualKeyPlusItsModifiers)
{
    // The lower byte is the virtual key, with 0x100 added for Shift, 0x200 for Ctrl and 0x400 for
    // Alt. Ctrl+C is 0x200 + 0x43 = 579, and Alt+F4 is 0x400 + 0x73 = 1139. Qt reports the
    // exclamation mark for Shift+1, and that has to go back to the key 1, giving 0x131.
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        // A modifier pressed by itself has the code 0.
        int code;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, 579},
        {Qt::Key_F4, Qt::AltModifier, 1139},
        {Qt::Key_Return, Qt::NoModifier, key::Enter},
        {Qt::Key_Enter, Qt::KeypadModifier, key::Enter},
        {Qt::Key_Escape, Qt::NoModifier, key::Esc},
        {Qt::Key_Backtab, Qt::ShiftModifier, key::Shift | key::Tab},
        {Qt::Key_A, Qt::ShiftModifier, 0x141},
        {Qt::Key_Print, Qt::AltModifier, 0x42C},
        {Qt::Key_1, Qt::AltModifier, 0x431},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x131},
        {Qt::Key_Up, Qt::AltModifier, 0x426},
        {Qt::Key_Delete, Qt::NoModifier, key::Delete},
        {Qt::Key_F12, Qt::NoModifier, 0x7B},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
        {Qt::Key_Control, Qt::ControlModifier, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyCode(c.qt, c.mods), c.code) << "Qt key 0x" << std::hex << c.qt;
}

TEST(QtKeys, ADoubleClickIsItsButtonPlusDoublePlusTheModifiers)
{
    // The modifiers are added as for keys, and two of them may come together. A button that has no
    // code, such as the back button, gives 0 and so posts no key.
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, key::MouseLeft2},
        {Qt::RightButton, Qt::NoModifier, key::MouseRight2},
        {Qt::MiddleButton, Qt::NoModifier, key::Double | key::MouseCenter},
        {Qt::LeftButton, Qt::ShiftModifier, key::Shift | key::MouseLeft2},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, key::Ctrl | key::Alt | key::MouseLeft2},
        {Qt::BackButton, Qt::NoModifier, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(doubleClickCode(c.button, c.mods), c.code) << "button " << c.button;
}

#pragma pack(push, 1)
// The "I" in the column's format takes the icon's name from the field after the number. The name
// field is long because it holds a whole path.
struct TagRow {
    std::int32_t NUMBER;
    String<300> ICON;
};
#pragma pack(pop)

// The tag icons the program ships (resources/images, put beside the data by
// run.sh), shown in front of a list's cells by the "~" names the rows give:
// a box with a green tick and an empty box, both clear around the box; a
// name with no file shows no icon.
// The rows and the window outlive the test's body: the window's thread is
// closed by TearDown.
class TagIconList : public QtViewTest {
protected:
    TypedQueue<TagRow> rows{
        layoutOf<TagRow>("TagQ", "", {field("NUMBER", &TagRow::NUMBER), field("ICON", &TagRow::ICON)})};
    Procedure list;
};

TEST_F(TagIconList, ShowsTheShippedTagIconsItsRowsName)
{
    const std::string folder = "~" + std::string(TEVO_SOURCE_DIR) + "/resources/images/";
    const struct {
        std::string icon;
        std::optional<QRgb> middle;   // a pixel of the tick, or of the empty box's inside; none: no icon
    } cases[] = {{folder + "Tagged.ico", qRgb(24, 140, 40)},
                 {folder + "UnTagged.ico", qRgb(255, 255, 255)},
                 {folder + "NoSuch.ico", std::nullopt}};
    // The rows are added in the order of the cases, so row i of the list belongs to case i below.
    // They are numbered from 1.
    for (const auto &c : cases) {
        rows.buffer().NUMBER = std::int32_t(rows.records()) + 1;
        rows.buffer().ICON = c.icon;
        rows.add();
    }
    open(list,
         WindowDef{.label = "P1$QUICKWINDOW",
                   .caption = "Tags",
                   .at = {0, 0, 120, 80},
                   .controls = {{.type = T::List, .feq = "?List", .at = {4, 4, 112, 70},
                                 .format = "40R(2)I|M~Number~R(2)@n4@", .from = "TagQ"}}},
         [this](Window &w) { w.bindQueue("TagQ", rows); });
    ASSERT_NE(list.window, nullptr);
    const QAbstractItemModel &m = *widget<QTableView>(list, "?List")->model();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].icon);
        const QVariant decoration = m.index(int(i), 0).data(Qt::DecorationRole);
        // With no such file the role must give an invalid value, not an empty icon, and such a
        // case has no pixels to look at.
        ASSERT_EQ(decoration.isValid(), cases[i].middle.has_value());
        if (!cases[i].middle)
            continue;
        // Converted to a known format so that pixels can be compared as plain numbers. qRgb()
        // gives full opacity, so the comparisons below also prove that the tick and the edge are
        // opaque.
        const QImage image =
            decoration.value<QIcon>().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image.pixel(7, 10), *cases[i].middle);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "clear outside the box";
        EXPECT_EQ(image.pixel(2, 8), qRgb(64, 64, 64)) << "the box's edge";
    }
}

TEST(QtFonts, FacesStylesAndColoursMapToQt)
{
    const struct {
        const char *face;
        const char *family;
    } faces[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"ms sans serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},   {"Times New Roman", "Liberation Serif"},
    };
    // QFontInfo tells which font is really used after matching, where QFont would repeat the name
    // asked for. The Liberation fonts must therefore be installed for this to pass.
    for (const auto &f : faces)
        EXPECT_EQ(QFontInfo(qtFont({.face = f.face, .size = 8})).family(), f.family) << f.face;
    EXPECT_TRUE(QFontInfo(qtFont({.face = "Courier New", .size = 10})).fixedPitch());

    // A style is the weight plus 4096 for italic and 8192 for underlined: 4496 is 400 + 4096, and
    // 12688 is 400 + 4096 + 8192.
    const struct {
        int style;
        bool bold, italic, underline;
    } styles[] = {{400, false, false, false}, {700, true, false, false}, {4496, false, true, false},
                  {12688, false, true, true}, {700 + 8192, true, false, true}};
    for (const auto &s : styles) {
        const QFont f = qtFont({.face = "Arial", .size = 8, .style = s.style});
        EXPECT_EQ(f.bold(), s.bold) << s.style;
        EXPECT_EQ(f.italic(), s.italic) << s.style;
        EXPECT_EQ(f.underline(), s.underline) << s.style;
    }
    // The red part is in the lowest byte and the blue in the highest of the three, the reverse of
    // the order in QRgb, so 0xFF0000 is blue.
    EXPECT_EQ(qtColor(255), QColor(255, 0, 0));
    EXPECT_EQ(qtColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(qtColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(qtColor(0), QColor(0, 0, 0));
    EXPECT_FALSE(qtColor(kNoColor).isValid());

    // Bigger faces give bigger dialog units; the same font always the same.
    QtMeasurer m;
    const Font small{.face = "MS Sans Serif", .size = 8, .style = 400};
    const Font large{.face = "MS Sans Serif", .size = 12, .style = 400};
    EXPECT_GT(m.averageWidth(small), 0);
    EXPECT_GT(m.averageWidth(large), m.averageWidth(small));
    EXPECT_GT(m.height(large), m.height(small));
    // A second measurer gives the same width, so the result depends on the font alone and not on
    // what was measured before.
    EXPECT_EQ(m.averageWidth(small), QtMeasurer().averageWidth(small));
    EXPECT_EQ(m.textWidth(small, ""), 0);
}

} // namespace
} // namespace tevo
