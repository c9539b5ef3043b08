// A form typed into as a user types, on screen under the offscreen platform:
// clicks in the middle of empty entries, then keys. What is seen is what is
// stored; text past an entry's length is refused, never cut, with a beep and
// a word in the frame's status bar; a date the calendar has not keeps the
// focus with its words, and OK stops on it until it is corrected.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

#include <string>

#include "runtime/pictures/picture.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_click.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

using T = ControlType;

WindowDef frameDef()
{
    return WindowDef{.label = "P1$APPFRAME",
                     .type = WindowType::Frame,
                     .caption = "Accounts",
                     .at = {0, 0, 400, 260},
                     .statusZones = {-1, 80}};
}

// A form with no status bar of its own, as the program's forms are.
WindowDef companyDef()
{
    return WindowDef{
        .label = "P1$QUICKWINDOW",
        .type = WindowType::MdiChild,
        .caption = "Company",
        .at = {10, 10, 220, 110},
        .controls = {
            {.type = T::Prompt, .text = "&Name:", .at = {4, 6, 50, 10}},
            {.type = T::Entry, .feq = "?Name", .at = {60, 4, 150, 12}, .picture = "@s20", .use = "LOC:Name",
             .msg = "Company name"},
            {.type = T::Prompt, .text = "&Staff:", .at = {4, 22, 50, 10}},
            {.type = T::Entry, .feq = "?Staff", .at = {60, 20, 60, 12}, .picture = "@n_8b", .use = "LOC:Staff",
             .msg = "Number of staff"},
            {.type = T::Prompt, .text = "&Since:", .at = {4, 38, 50, 10}},
            {.type = T::Entry, .feq = "?Since", .at = {60, 36, 60, 12}, .picture = "@d17b", .use = "LOC:Since",
             .msg = "Trading since"},
            {.type = T::Prompt, .text = "&Capital:", .at = {4, 54, 50, 10}},
            {.type = T::Entry, .feq = "?Capital", .at = {60, 52, 80, 12}, .picture = "@n-15.2b",
             .use = "LOC:Capital", .msg = "Share capital"},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {110, 90, 45, 14}, .flags = attr::Default},
            {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {160, 90, 45, 14}},
        },
    };
}

struct Company {
    String<20> name;
    std::int32_t staff = 0;
    std::int32_t since = 0;
    DecimalField<8, 2> capital;
    bool stored = false;
};

class HeardView : public QtView {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

struct TypingOnScreen : ::testing::Test {
    Scheduler sched;
    HeardView view;
    WindowView *before = setWindowView(&view);
    Company company;
    Window *form = nullptr;

    TypingOnScreen()
    {
        START([] {
            Window frame(frameDef());
            frame.open();
            while (frame.accept()) {
            }
        });
        settle();
        START([this] {
            Window w(companyDef());
            w.bindVariable("LOC:Name", company.name);
            w.bindVariable("LOC:Staff", company.staff);
            w.bindVariable("LOC:Since", company.since);
            w.bindVariable("LOC:Capital", company.capital);
            w.open();
            form = &w;
            while (w.accept()) {
                if (w.event().code == event::Accepted && w.field() == w.feq("?OK"))
                    w.acceptAll();
                else if (w.event().code == event::Completed) {
                    company.stored = true;
                    w.endLoop();
                }
            }
            form = nullptr;
        });
        settle();
        QWidget *top = frameBar()->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        settle();
    }
    ~TypingOnScreen() override
    {
        sched.requestClose();
        for (int i = 0; i < 50 && sched.liveThreads() > 0; ++i)
            settle();
        setWindowView(before);
    }

    // Qt and the logical threads take turns until neither has work.
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            sched.runUntilIdle();
        }
    }
    QWidget *widget(const char *label) { return view.window(form->id())->widget(form->feq(label)); }
    QLineEdit *entry(const char *label) { return qobject_cast<QLineEdit *>(widget(label)); }
    QStatusBar *frameBar() { return static_cast<QMainWindow *>(view.frameWindow()->host())->statusBar(); }
    QString said() { return frameBar()->currentMessage(); }

    void click(QWidget *w)
    {
        testing::clickMiddle(w);
        settle();
    }
    void type(QWidget *w, const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
        settle();
    }
    void key(QWidget *w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(w, &e);
        settle();
    }
};

TEST_F(TypingOnScreen, WhatIsSeenIsStoredAndRefusedInputIsExplained)
{
    ASSERT_NE(form, nullptr);
    QLineEdit *name = entry("?Name"), *staff = entry("?Staff"), *since = entry("?Since"), *capital = entry("?Capital");
    for (QLineEdit *e : {name, staff, since, capital})
        EXPECT_EQ(e->text(), "") << "no padding to type after";

    // A text entry, clicked in its middle.
    click(name);
    ASSERT_TRUE(name->hasFocus());
    type(name, "Harbour Joinery Ltd");
    key(name, Qt::Key_Tab);
    EXPECT_TRUE(staff->hasFocus());
    EXPECT_EQ(name->text(), "Harbour Joinery Ltd");
    EXPECT_EQ(company.name.str(), "Harbour Joinery Ltd");

    // Past its length: the keys, and a paste that would not fit, refused whole.
    click(name);
    ASSERT_TRUE(name->hasFocus());
    key(name, Qt::Key_End);
    type(name, "sxy");
    EXPECT_EQ(name->text(), "Harbour Joinery Ltds");
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(said(), "Enter at most 20 characters");
    key(name, Qt::Key_Backspace);
    EXPECT_EQ(said(), "Company name") << "typing again puts the entry's own words back";
    name->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Harbour Joinery and Sons Ltd"));
    key(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "Harbour Joinery Ltd") << "not cut to fit";
    EXPECT_EQ(view.beeps, 3);
    EXPECT_EQ(said(), "Enter at most 20 characters");

    // A number.
    click(staff);
    ASSERT_TRUE(staff->hasFocus());
    type(staff, "45");
    key(staff, Qt::Key_Tab);
    EXPECT_EQ(staff->text(), "45");
    EXPECT_EQ(company.staff, 45);
    EXPECT_TRUE(since->hasFocus());
    EXPECT_EQ(said(), "Trading since");

    // A date the calendar has not: the focus stays, with the words, however
    // the user tries to leave.
    click(since);
    ASSERT_TRUE(since->hasFocus());
    type(since, "02/30/2025");
    key(since, Qt::Key_Tab);
    EXPECT_TRUE(since->hasFocus());
    EXPECT_EQ(since->text(), "02/30/2025");
    EXPECT_EQ(said(), "Day 30 does not exist in February 2025");
    EXPECT_EQ(view.beeps, 4);
    key(since, Qt::Key_Tab);
    EXPECT_TRUE(since->hasFocus());
    click(capital);
    EXPECT_TRUE(since->hasFocus());
    EXPECT_EQ(since->text(), "02/30/2025");
    EXPECT_EQ(said(), "Day 30 does not exist in February 2025");

    // OK stops on it with the same words.
    click(widget("?OK"));
    EXPECT_FALSE(company.stored);
    EXPECT_TRUE(since->hasFocus());
    EXPECT_EQ(said(), "Day 30 does not exist in February 2025");
    EXPECT_EQ(company.since, 0);

    since->selectAll();
    type(since, "03/14/2025");
    key(since, Qt::Key_Tab);
    EXPECT_TRUE(capital->hasFocus());
    EXPECT_EQ(said(), "Share capital");
    EXPECT_EQ(company.since, DATE(3, 14, 2025));

    // An amount.
    click(capital);
    type(capital, "abc");
    key(capital, Qt::Key_Tab);
    EXPECT_TRUE(capital->hasFocus());
    EXPECT_EQ(said(), "Enter a number");
    capital->selectAll();
    type(capital, "1234.5");
    key(capital, Qt::Key_Tab);
    EXPECT_EQ(capital->text(), "1,234.50");

    // OK stores what the entries show (read before the form goes).
    const std::string seen[] = {name->text().toStdString(), staff->text().toStdString(),
                                since->text().toStdString(), capital->text().toStdString()};
    click(widget("?OK"));
    ASSERT_TRUE(company.stored);
    EXPECT_EQ(company.name.str(), seen[0]);
    EXPECT_EQ(std::to_string(company.staff), seen[1]);
    EXPECT_EQ(FORMAT(Value(company.since), "@d17b"), seen[2]);
    EXPECT_EQ(seen[3], "1,234.50");
    EXPECT_EQ(company.capital.value(), *Decimal::parse("1234.50"));
}

} // namespace
} // namespace tevo
