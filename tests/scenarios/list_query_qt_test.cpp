// A query built on the purchase list's "Query" window on screen (Qt's
// offscreen platform), as a user builds one: a condition chosen with the
// mouse cell by cell (each drop list opened and an entry clicked, the value
// typed into its cell), and one by keyboard alone (Insert, the arrows in
// each drop list, Tab, typing, Enter; F2 and Enter to go back into a row);
// Apply then narrows the list to what the condition says.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "listenhance/vantry_query_window.h"
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"
#include "shell/shell_on_screen.h"

namespace tevo::testing {
namespace {

namespace qw = vantry_query_window;

struct QueryOnScreen : OnScreen<RoadBooks> {
    void SetUp() override
    {
        OnScreen<RoadBooks>::SetUp();
        storeDocument(1, "P", "I", "Timber");
        storeDocument(2, "P", "I", "Cement");
        storeDocument(5, "P", "I", "Paint");
        storeDocument(6, "P", "I", "Cement mixer");
    }

    Window &purchases()
    {
        Window &frame = startProgram();
        activate(frame);
        drv.chooseMenu(frame, "&Payables|&1. Vendor Invoices and Credit Notes");
        return drv.window("BrowsePurchaseInvoices");
    }
    std::vector<std::string> descriptions(Window &list) { return columnCells(list, columnHeaded(list, "Description")); }
    // The list popup's "&Query..." as it opens the window.
    Window &queryWindow(Window &list)
    {
        postEvent(list.thread(), Event{.code = qw::kOpenEvent, .window = list.id()});
        drv.settle();
        EXPECT_TRUE(drv.isOpen("Query"));
        Window &q = drv.window("Query");
        activate(q);
        return q;
    }
    QTableView *table(Window &q) { return qobject_cast<QTableView *>(onScreen(q).widget(q.feq(qw::kList))); }
    // The editor open in column n of the row, as its widget.
    QWidget *editor(Window &q, int column)
    {
        const int feq = q.feq("?EIP:" + std::to_string(column));
        return feq ? onScreen(q).widget(feq) : nullptr;
    }
    void settle() { drv.settle(); }
    void clickCell(Window &q, int row, int column)
    {
        QTableView *t = table(q);
        const QPoint at = t->visualRect(t->model()->index(row - 1, column - 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    // On an empty list, its top left corner.
    void doubleClickCell(Window &q, int row, int column)
    {
        QTableView *t = table(q);
        const QModelIndex cell = t->model()->index(row - 1, column - 1);
        const QPoint at = cell.isValid() ? t->visualRect(cell).center() : QPoint(10, 10);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    // An entry of the drop list in column n chosen with the mouse: the list
    // opened, the entry clicked.
    void pickWithMouse(Window &q, int column, const QString &entry)
    {
        auto *combo = qobject_cast<QComboBox *>(editor(q, column));
        ASSERT_NE(combo, nullptr) << "no drop list in column " << column;
        combo->showPopup();   // as a click on it opens it
        settle();
        ASSERT_TRUE(combo->view()->isVisible()) << "the drop list did not open";
        QAbstractItemView *items = combo->view();
        const int i = combo->findText(entry, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << entry.toStdString();
        const QRect cell = items->visualRect(items->model()->index(i, 0));
        // Clicked near its left end: a release where the opening click was
        // is taken by the drop list as that click's own.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
        settle();
        EXPECT_TRUE(combo->currentText().startsWith(entry)) << combo->currentText().toStdString();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus";
        QTest::keyClick(focus, k, mods);
        settle();
    }
    // Home, then Down in the focused drop list until it shows the entry.
    void pickWithKeys(const QString &entry)
    {
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr) << "the focus is not in a drop list";
        key(Qt::Key_Home);
        for (int n = 0; n < combo->count() && combo->currentText().trimmed() != entry; ++n)
            key(Qt::Key_Down);
        EXPECT_EQ(combo->currentText().trimmed().toStdString(), entry.toStdString());
    }
    std::string rowShown(Window &q, int row)
    {
        QTableView *t = table(q);
        std::string out;
        for (int c = 0; c < 4; ++c)
            out += (c ? "|" : "") + t->model()->index(row - 1, c).data().toString().trimmed().toStdString();
        return out;
    }
    void pressButton(Window &q, std::string_view label)
    {
        QTest::mouseClick(onScreen(q).widget(q.feq(label)), Qt::LeftButton);
        settle();
    }
};

TEST_F(QueryOnScreen, AConditionIsBuiltCellByCellWithTheMouse)
{
    Window &list = purchases();
    Window &q = queryWindow(list);
    doubleClickCell(q, 1, 1);   // an empty query: a double click starts its first row
    ASSERT_NE(editor(q, 1), nullptr);
    pickWithMouse(q, 1, "Description");
    clickCell(q, 1, 2);
    ASSERT_NE(editor(q, 2), nullptr) << "the operator's cell takes its editor when clicked";
    EXPECT_EQ(editor(q, 1), nullptr);
    pickWithMouse(q, 2, "Begins With");
    clickCell(q, 1, 3);
    auto *value = qobject_cast<QLineEdit *>(editor(q, 3));
    ASSERT_NE(value, nullptr) << "the value's cell takes its entry when clicked";
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::keyClicks(value, "cem");
    settle();
    clickCell(q, 1, 4);
    ASSERT_NE(editor(q, 4), nullptr);
    pickWithMouse(q, 4, "DONE");
    pressButton(q, qw::kApply);
    EXPECT_EQ(rowShown(q, 1), "Description|Begins With|cem|DONE");
    EXPECT_EQ(descriptions(list), (std::vector<std::string>{"Cement", "Cement mixer"}));

    // A double click on a cell of a row goes into that cell.
    doubleClickCell(q, 1, 3);
    value = qobject_cast<QLineEdit *>(editor(q, 3));
    ASSERT_NE(value, nullptr);
    value->selectAll();
    QTest::keyClicks(value, "Paint");
    QTest::keyClick(value, Qt::Key_Return);
    settle();
    EXPECT_EQ(rowShown(q, 1), "Description|Begins With|Paint|DONE");
    pressButton(q, qw::kApply);
    EXPECT_EQ(descriptions(list), std::vector<std::string>{"Paint"});
    pressButton(q, qw::kClose);
    drv.press(list, "?Close");
}

TEST_F(QueryOnScreen, AConditionIsBuiltAndChangedByKeyboardAlone)
{
    Window &list = purchases();
    Window &q = queryWindow(list);
    table(q)->setFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Insert);
    pickWithKeys("Description");
    key(Qt::Key_Tab);
    pickWithKeys("Not Equal");
    key(Qt::Key_Tab);
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr) << "the value's entry has the keys";
    QTest::keyClicks(QApplication::focusWidget(), "Paint");
    key(Qt::Key_Tab);
    pickWithKeys("DONE");
    key(Qt::Key_Return);
    EXPECT_EQ(rowShown(q, 1), "Description|Not Equal|Paint|DONE");
    key(Qt::Key_A, Qt::AltModifier);   // to Apply
    ASSERT_EQ(QApplication::focusWidget(), onScreen(q).widget(q.feq(qw::kApply)));
    key(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        settle();
        return descriptions(list) == std::vector<std::string>{"Timber", "Cement", "Cement mixer"};
    })) << "the list shows what the condition leaves";

    // Back into the row by F2 and by Enter: the operator changed.
    for (Qt::Key into : {Qt::Key_F2, Qt::Key_Return}) {
        table(q)->setFocus(Qt::TabFocusReason);
        settle();
        key(into);
        ASSERT_NE(editor(q, 1), nullptr) << "the row is not being edited";
        key(Qt::Key_Tab);
        pickWithKeys(into == Qt::Key_F2 ? "Equal" : "Not Equal");
        key(Qt::Key_Return);
    }
    EXPECT_EQ(rowShown(q, 1), "Description|Not Equal|Paint|DONE");
    pressButton(q, qw::kClose);
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
