// Job costing's windows on screen under Qt's offscreen platform: the jobs
// list shows the job books, Edit opens the job form over the highlighted
// job, and a double-click of the mouse on its income figure (a real Qt
// event on the entry's widget) opens the job's income transactions.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "jobcosting/procedures.h"
#include "job_windows.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "support/job_books.h"

namespace tevo::testing {
namespace {

struct JobsOnScreen : JobWindows {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        JobWindows::SetUp();
        ASSERT_TRUE(jobbooks::storeJobBooks());
        headless = setWindowView(&view);
        drv->setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        drv->settle();
        setWindowView(headless);
        JobWindows::TearDown();
    }
    QWidget *widget(Window &w, std::string_view label) { return view.window(w.id())->widget(w.feq(label)); }
};

TEST_F(JobsOnScreen, TheJobFormsIncomeFigureOpensItsTransactions)
{
    run(tevojobs::BrowseJobs);
    Window &list = window("BrowseJobs");
    auto *table = qobject_cast<QTableView *>(widget(list, "?Browse:1"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), int(std::size(jobbooks::kJobs)));
    EXPECT_EQ(table->model()->index(1, 0).data().toString().trimmed(), "K100");
    EXPECT_EQ(table->model()->index(2, 5).data().toString().trimmed(), "Y");

    drv->selectRow(list, "?Browse:1", 2);
    drv->press(list, "?Change:3");
    Window &form = window("UpdateJobs");
    auto *income = qobject_cast<QLineEdit *>(widget(form, "?JOB:INCOME"));
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->text().trimmed(), "6,000.00");

    const QPoint at = income->rect().center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, income->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(income, &twice);
    drv->settle();
    Window &lines = *openWindows().back();
    EXPECT_EQ(lines.prop(0, Prop::Text).text(), "Income Transactions for Job K100  ");
    auto *rows = qobject_cast<QTableView *>(widget(lines, "?Browse:1"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->model()->rowCount(), 3);
    EXPECT_EQ(rows->model()->index(2, 4).data().toString().trimmed(), "-250.00");

    drv->press(lines, "?Close");
    drv->press(form, "?Cancel");
    drv->press(list, "?Close");
    drv->settle();
}

} // namespace
} // namespace tevo::testing
