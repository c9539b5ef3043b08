// A lookup on screen, as a user works it in the program: System Setup's
// account entry, F2 typed into it, the chart's pick list in front of the
// form that asked, a row chosen and Select pressed, and the account in the
// entry and, after OK, in the settings.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

#include "dictionary/records_ledger.h"
#include "shell_on_screen.h"
#include "utilities/setup_windows.h"

namespace tevo::testing {
namespace {

struct LookupOnScreen : ShellOnScreen {
    template <class W>
    W *widget(Window &w, std::string_view label)
    {
        return qobject_cast<W *>(ShellOnScreen::widget(w, label));
    }
    // A key pressed and let go on the widget with the focus, as the
    // keyboard sends it.
    void typeKey(QWidget *target, int key)
    {
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        drv.settle();
    }
};

TEST_F(LookupOnScreen, TheAccountLookupOpensInFrontOfItsFormAndItsChoiceFillsTheEntry)
{
    storeSettings(1, 1, 1);
    for (auto [id, number, text] : {std::tuple{1, 1200, "Bank"}, {2, 2100, "Creditors control"}}) {
        NOMCOARecord a{};
        a.SYSID = id;
        a.ACCOUNTNUMBER = number;
        a.DESCRIPTION = text;
        store(FileId::NOMCOA, a);
    }
    Window &frame = startProgram();
    drv.chooseMenu(frame, "?SystemSetup");
    Window &setup = drv.window("SystemSetup");
    drv.chooseTab(setup, "&GL Accounts");
    auto *entry = widget<QLineEdit>(setup, "?SDT:PURCHASECONTROLACCOUNT");
    ASSERT_NE(entry, nullptr);

    typeKey(entry, Qt::Key_F2);
    ASSERT_TRUE(drv.isOpen("SelectGLNonIncomeAccount"));
    Window &chart = drv.window("SelectGLNonIncomeAccount");
    QWidget *front = onScreen(chart).host()->window();
    QWidget *form = onScreen(setup).host()->window();
    ASSERT_NE(front, form);
    ASSERT_NE(front->windowHandle(), nullptr);
    EXPECT_EQ(front->windowHandle()->transientParent(), form->windowHandle()) << "the list is in front of its form";
    EXPECT_TRUE(front->isVisible());

    auto *rows = widget<QTableView>(chart, "?Browse:1");
    ASSERT_NE(rows, nullptr);
    int creditors = -1;
    for (int r = 0; r < rows->model()->rowCount(); ++r)
        for (int c = 0; c < rows->model()->columnCount(); ++c)
            if (rows->model()->index(r, c).data().toString().trimmed() == "Creditors control")
                creditors = r;
    ASSERT_GE(creditors, 0);
    rows->setCurrentIndex(rows->model()->index(creditors, 0));
    drv.settle();
    auto *select = widget<QPushButton>(chart, "?Select:2");
    ASSERT_NE(select, nullptr);
    select->click();
    drv.settle();
    ASSERT_FALSE(drv.isOpen("SelectGLNonIncomeAccount"));
    EXPECT_EQ(entry->text().trimmed(), "2100");

    widget<QPushButton>(setup, "?OK")->click();
    drv.settle();
    EXPECT_FALSE(drv.isOpen("SystemSetup"));
    EXPECT_EQ(byValue(SDT->PURCHASECONTROLACCOUNT), 2100);
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

} // namespace
} // namespace tevo::testing
