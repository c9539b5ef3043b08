// Typing into the program as a user types, on screen under the offscreen
// platform: the program started on a fresh data set, windows opened through
// its menu and buttons, and every key sent to the widget that has the focus
// (QApplication::focusWidget), never set on the model. Each window opens
// with the focus where typing goes; text typed after a refusal replaces the
// refused text; a list spells what is typed into it; an add form's list is
// in front again after OK; a refused OK says which field and why.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "dictionary/records_ledger.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/support/qt_click.h"
#include "runtime/values/strfuncs.h"
#include "shell_on_screen.h"

namespace tevo::testing {
namespace {

struct TypingOnScreen : ShellOnScreen {
    // The chart a bookkeeper keeps, stored before the program starts.
    static void storeChart()
    {
        const std::tuple<int, int, const char *> accounts[] = {
            {1, 1200, "Bank current account"}, {2, 2100, "Creditors control"}, {3, 2200, "VAT on purchases"},
            {4, 4000, "Sales"},                {5, 5000, "Materials"},         {6, 5100, "Motor expenses"}};
        for (const auto &[id, number, text] : accounts) {
            NOMCOARecord a{};
            a.SYSID = id;
            a.ACCOUNTNUMBER = number;
            a.DESCRIPTION = text;
            store(FileId::NOMCOA, a);
        }
    }

    std::string text(Window &w, std::string_view label)
    {
        auto *e = qobject_cast<QLineEdit *>(widget(w, label));
        return e ? e->text().toStdString() : "<not an entry>";
    }
    // The program's windows take keys once the frame is the active window.
    void activate(Window &w)
    {
        QWidget *top = onScreen(w).host()->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        drv.settle();
    }
    // The program started with every ledger on, its frame taking the keys.
    Window &startOnScreen()
    {
        storeSettings(1, 1, 1);
        Window &frame = startProgram();
        activate(frame);
        return frame;
    }
    // Keys as the keyboard sends them: to the widget with the focus.
    void typeKeys(const QString &keys)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus to type " << keys.toStdString() << " into";
        QTest::keyClicks(focus, keys);
        drv.settle();
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, key, mods);
        drv.settle();
    }
    // Alt+A, the list's Add button: its form once the button's click has
    // come (a button's access key presses it and lets it go on a timer).
    Window &addFrom(const char *form)
    {
        pressKey(Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            drv.settle();
            return drv.isOpen(form);
        })) << form;
        return drv.window(form);
    }
    // The highlighted row's first column, as the list shows it.
    std::string highlighted(Window &list)
    {
        const std::string row = drv.shows(list, "?Browse:1");
        return std::string(CLIP(LEFT(row.substr(0, row.find('|')))));
    }
    void click(QWidget *w)
    {
        clickMiddle(w);
        drv.settle();
    }
    // The control whose widget has the focus, by its label ("" for none).
    std::string focusedControl(Window &w)
    {
        for (int f : w.controls())
            if (QWidget *wd = f > 0 ? onScreen(w).widget(f) : nullptr; wd && wd->hasFocus())
                return w.at(f).label;
        return {};
    }
    QMdiArea *area() { return qobject_cast<QtFrame *>(view.frameWindow()->host())->area(); }
    void exitProgram()
    {
        drv.chooseMenu(drv.window("MainMenu"), "?Exit");
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    }
};

// The first window at start, and a form opened by its list's Add key, take
// what is typed at once in their first field.
TEST_F(TypingOnScreen, EveryFormTakesWhatIsTypedAtOnceInItsFirstField)
{
    storeSettings(1, 1, 1);
    drv.start([] { shell::runProgram(shell::programLibraries()); });
    ASSERT_TRUE(drv.isOpen("SetCurrentPeriods"));
    Window &periods = drv.window("SetCurrentPeriods");
    activate(periods);
    EXPECT_EQ(focusedControl(periods), "?SDT:CURRENTGLPERIOD");
    typeKeys("3");
    EXPECT_EQ(text(periods, "?SDT:CURRENTGLPERIOD"), "3");
    drv.press(periods, "?Cancel");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));

    Window &frame = startProgram();
    activate(frame);
    const struct {
        const char *item, *list, *form, *typed, *field;
    } cases[] = {
        {"&GL|Chart of &Accounts", "BrowseGLChartOfAccounts", "UpdateGLAccount", "1200", "?COA:ACCOUNTNUMBER"},
        {"&GL|&Departments", "BrowseDepartments", "UpdateDepartment", "WS", "?DEP:CODE"},
        {"&Setup|&Payment Terms", "MaintainPaymentTerms", "UpdateTERMS", "30", "?TER:CODE"},
        {"&Setup|&Tax Rate Tables", "BrowseTaxRates", "UpdateTaxRate", "7", "?TAX:CODE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        drv.chooseMenu(frame, c.item);
        Window &list = drv.window(c.list);
        EXPECT_EQ(focusedControl(list), "?Browse:1") << "the list, where typing locates";
        Window &form = addFrom(c.form);
        EXPECT_EQ(focusedControl(form), c.field);
        typeKeys(c.typed);
        EXPECT_EQ(text(form, c.field), c.typed);
        script->expectMessage("This record has been changed.", button::No);
        click(widget(form, "?Cancel"));
        ASSERT_FALSE(drv.isOpen(c.form));
        drv.press(list, "?Close");
        ASSERT_TRUE(drv.waitUntil([&] { return !drv.isOpen(c.list); }));
    }
    exitProgram();
}

// A refused text is selected whole, whether the focus comes back to it
// (Tab) or never left it (Enter, which also presses OK, whose pass stops on
// it again), so what is typed next replaces it instead of piling onto it.
TEST_F(TypingOnScreen, TextTypedAfterARefusalReplacesTheRefusedText)
{
    Window &frame = startOnScreen();
    drv.chooseMenu(frame, "&GL|Chart of &Accounts");
    Window &list = drv.window("BrowseGLChartOfAccounts");
    Window &form = addFrom("UpdateGLAccount");
    const struct {
        const char *typed;
        Qt::Key leave;
        const char *shows, *refusal;
    } steps[] = {
        {"S", Qt::Key_Tab, "S", "Enter a number"},
        {"Standard", Qt::Key_Tab, "Standard", "Enter a number"},   // within the entry's 8 characters
        {"S", Qt::Key_Return, "S", "Enter a number"},
        {"1200", Qt::Key_Tab, "1200", ""},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed);
        typeKeys(s.typed);
        if (s.leave == Qt::Key_Return)
            script->expectMessage("Account Number: Enter a number", button::Ok);
        pressKey(s.leave);
        EXPECT_EQ(text(form, "?COA:ACCOUNTNUMBER"), s.shows);
        EXPECT_EQ(form.refusal(), s.refusal);
        EXPECT_EQ(focusedControl(form), *s.refusal ? "?COA:ACCOUNTNUMBER" : "?COA:DEPARTMENT");
    }
    typeKeys("ADM");
    EXPECT_EQ(text(form, "?COA:DEPARTMENT"), "ADM");
    script->expectMessage("This record has been changed.", button::No);
    click(widget(form, "?Cancel"));
    drv.press(list, "?Close");
    exitProgram();
}

// Typing on a list spells a text and the list finds the first row it
// begins (the pick list in description order), or the first at or after the
// number spelt (the chart in account order); a letter that leaves the text
// beginning no row starts it again.
TEST_F(TypingOnScreen, AListFindsTheRowWhatIsTypedSpells)
{
    storeChart();
    Window &frame = startOnScreen();
    drv.chooseMenu(frame, "?SystemSetup");
    Window &setup = drv.window("SystemSetup");
    drv.chooseTab(setup, "&GL Accounts");
    QWidget *account = widget(setup, "?SDT:PURCHASECONTROLACCOUNT");
    const struct {
        const char *typed, *row;
    } picks[] = {
        {"Mat", "Materials"},   {"Mo", "Motor expenses"}, {"cred", "Creditors control"},
        {"MatV", "VAT on purchases"},   // no account begins "MatV": "V" again
    };
    for (const auto &p : picks) {
        SCOPED_TRACE(p.typed);
        click(account);
        pressKey(Qt::Key_F2);
        ASSERT_TRUE(drv.isOpen("SelectGLNonIncomeAccount"));
        Window &chart = drv.window("SelectGLNonIncomeAccount");
        EXPECT_EQ(focusedControl(chart), "?Browse:1");
        typeKeys(p.typed);
        EXPECT_EQ(highlighted(chart), p.row);
        drv.press(chart, "?Close");
        ASSERT_FALSE(drv.isOpen("SelectGLNonIncomeAccount"));
    }
    drv.press(setup, "?Cancel");
    activate(frame);   // as the window manager gives the frame back its turn

    drv.chooseMenu(frame, "&GL|Chart of &Accounts");
    Window &list = drv.window("BrowseGLChartOfAccounts");
    const struct {
        const char *typed, *row;
    } numbers[] = {{"2200", "2200"}, {"5100", "5100"}};
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.typed);
        typeKeys(n.typed);
        EXPECT_EQ(highlighted(list), n.row);
        pressKey(Qt::Key_Home);   // the highlight moved: the next number is spelt anew
    }
    drv.press(list, "?Close");
    exitProgram();
}

// OK on a form added from a list leaves that list in front, though another
// list was opened after it.
TEST_F(TypingOnScreen, AnAddFormsListIsInFrontAgainAfterOK)
{
    Window &frame = startOnScreen();
    drv.chooseMenu(frame, "&GL|&Departments");
    Window &departments = drv.window("BrowseDepartments");
    drv.chooseMenu(frame, "&GL|Chart of &Accounts");
    Window &chart = drv.window("BrowseGLChartOfAccounts");
    area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(onScreen(departments).host()));
    drv.settle();
    ASSERT_EQ(focusedControl(departments), "?Browse:1");

    addFrom("UpdateDepartment");
    typeKeys("WS");
    pressKey(Qt::Key_Tab);
    typeKeys("Workshop");
    pressKey(Qt::Key_Return);
    ASSERT_FALSE(drv.isOpen("UpdateDepartment"));
    EXPECT_EQ(area()->currentSubWindow(), onScreen(departments).host());
    EXPECT_EQ(highlighted(departments), "WS");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return focusedControl(departments) == "?Browse:1";
    })) << "the list takes the keys again, not " << focusedControl(departments);
    drv.press(chart, "?Close");
    drv.press(departments, "?Close");
    exitProgram();
}

// A value refused as the user leaves it stops OK with a message naming the
// field and what it takes; the cursor waits in the field, and nothing is
// stored until it is corrected.
TEST_F(TypingOnScreen, ARefusedOKSaysWhichFieldAndWhyAndStoresNothing)
{
    Window &frame = startOnScreen();
    drv.chooseMenu(frame, "?SystemSetup");
    Window &setup = drv.window("SystemSetup");
    drv.chooseTab(setup, "&Taxes");
    QWidget *day = widget(setup, "?SDT:TAXYEARSTARTDAY");
    click(day);
    typeKeys("45");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(setup), "?SDT:TAXYEARSTARTDAY");
    EXPECT_EQ(setup.refusal(), "Enter a day from 1 to 31");

    script->expectMessage("Tax Year Start Day: Enter a day from 1 to 31", button::Ok);
    click(widget(setup, "?OK"));
    ASSERT_TRUE(drv.isOpen("SystemSetup"));
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(focusedControl(setup), "?SDT:TAXYEARSTARTDAY");
    EXPECT_EQ(byValue(stored<SYSDATARecord>(FileId::SYSDATA).front().TAXYEARSTARTDAY), 0);

    typeKeys("6");
    EXPECT_EQ(text(setup, "?SDT:TAXYEARSTARTDAY"), "6");
    click(widget(setup, "?OK"));
    ASSERT_FALSE(drv.isOpen("SystemSetup"));
    EXPECT_EQ(byValue(stored<SYSDATARecord>(FileId::SYSDATA).front().TAXYEARSTARTDAY), 6);
    exitProgram();
}

} // namespace
} // namespace tevo::testing
