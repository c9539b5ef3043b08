// Job costing's windows on screen under Qt's offscreen platform: the jobs
// list shows the job books, Edit opens the job form over the highlighted
// job, and a double-click of the mouse on its income figure (a real Qt
// event on the entry's widget) opens the job's income transactions. On the
// form, the lookup buttons show their icons, the figures it works out are
// neither stops of the Tab key nor typed into, and codes typed into the
// customer, sales person and job type entries are looked up as they are
// left.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "dictionary/opened_file.h"
#include "jobcosting/procedures.h"
#include "job_windows.h"
#include "payables/procedures.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_click.h"
#include "runtime/values/strfuncs.h"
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
    QLineEdit *entry(Window &w, std::string_view label) { return qobject_cast<QLineEdit *>(widget(w, label)); }

    // The job form over the job on row `row` of the jobs list.
    Window &jobForm(int row)
    {
        run(tevojobs::BrowseJobs);
        Window &list = window("BrowseJobs");
        drv->selectRow(list, "?Browse:1", row);
        drv->press(list, "?Change:3");
        Window &form = window("UpdateJobs");
        activate(form);
        return form;
    }
    // The window in front and active, as the user's clicks find it.
    void activate(Window &w)
    {
        QWidget *top = view.window(w.id())->host()->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        drv->settle();
    }
    void closeJobForm(bool changed = false)
    {
        if (changed)
            script->expectMessage("changed", button::No);   // discard what was typed
        drv->press(window("UpdateJobs"), "?Cancel");
        drv->press(window("BrowseJobs"), "?Close");
        drv->settle();
    }
    // Keys as the keyboard gives them: each character, then Tab out.
    void typeInto(QLineEdit *e, const QString &text)
    {
        testing::clickMiddle(e);
        e->selectAll();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
        drv->settle();
    }
    void tabOut(QLineEdit *e)
    {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(e, &tab);
        drv->settle();
    }
    std::string shown(Window &w, std::string_view label) { return std::string(CLIP(drv->shows(w, label))); }

    // A code typed into an entry and the entry left with Tab: the name
    // entry shows `name`, and the focus has gone on to `next`.
    struct TypedCode {
        const char *entry, *typed, *nameEntry, *name, *next;
    };
    void typeCodeAndLeave(Window &w, const TypedCode &t)
    {
        SCOPED_TRACE(t.entry);
        QLineEdit *e = entry(w, t.entry);
        ASSERT_NE(e, nullptr);
        typeInto(e, QString::fromLatin1(t.typed));
        tabOut(e);
        EXPECT_EQ(shown(w, t.nameEntry), t.name);
        EXPECT_EQ(w.focus(), w.feq(t.next)) << "the focus goes on to the next field";
    }
    // A code not on file typed and the entry left: the pick list opens on
    // the nearest code (`nearest` listed), and is cancelled.
    void typeUnknownCodeAndCancel(QLineEdit *e, const QString &typed, const char *picker, const char *nearest)
    {
        typeInto(e, typed);
        tabOut(e);
        ASSERT_TRUE(drv->isOpen(picker));
        Window &pick = window(picker);
        EXPECT_NE(drv->shows(pick, "?Browse:1").find(nearest), std::string::npos) << drv->shows(pick, "?Browse:1");
        drv->press(pick, "?Close");
        drv->settle();
        EXPECT_FALSE(drv->isOpen(picker));
        EXPECT_EQ(e->text().trimmed(), typed) << "what was typed stays";
    }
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

// The lookup buttons beside the customer, sales person and job type are
// drawn with the icon their definition names, not left blank squares.
TEST_F(JobsOnScreen, TheJobFormsLookupButtonsShowTheirIcons)
{
    Window &form = jobForm(2);
    for (const char *button : {"?LOOKUP", "?LOOKUP:2", "?LOOKUP:3"}) {
        SCOPED_TRACE(button);
        auto *b = qobject_cast<QPushButton *>(widget(form, button));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        ASSERT_FALSE(b->icon().isNull());
        const QImage face = b->icon().pixmap(16, 16).toImage();
        bool inked = false;
        for (int y = 0; y < face.height() && !inked; ++y)
            for (int x = 0; x < face.width() && !inked; ++x)
                inked = qAlpha(face.pixel(x, y)) > 0;
        EXPECT_TRUE(inked) << "a blank icon";
    }
    closeJobForm();
}

// The variances, their percentages and the two profits are worked out by
// the form: the Tab key passes them by and keys typed at them change
// nothing, while the budget beside them still takes both.
TEST_F(JobsOnScreen, TheJobFormsWorkedOutFiguresAreNeitherTabStopsNorTypedInto)
{
    Window &form = jobForm(2);
    const char *worked[] = {"?VarianceIncome",      "?VarianceLabor",       "?VarianceMaterial",
                            "?VarianceExpenditure", "?VarianceProfit",      "?VarianceLaborUnits",
                            "?VarPercentIncome",    "?VarPercentLabor",     "?VarPercentMaterial",
                            "?VarPercentExpenditure", "?VarPercentProfit", "?VarPercentLaborUnits",
                            "?ActualProfit",        "?BudgetedProfit"};
    for (const char *label : worked) {
        SCOPED_TRACE(label);
        QLineEdit *e = entry(form, label);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->focusPolicy() & Qt::TabFocus) << "a stop of the Tab key";
        const QString before = e->text();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(e, &key);
        drv->settle();
        EXPECT_EQ(e->text(), before) << "typed into";
    }
    QLineEdit *budget = entry(form, "?JOB:BUDGETEDINCOME");
    ASSERT_NE(budget, nullptr);
    EXPECT_TRUE(budget->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(budget->isReadOnly());
    closeJobForm();
}

// A code typed into a lookup's entry is looked up as the entry is left:
// found, its name shows (whatever its letter case) and the focus goes on;
// not found, the pick list opens on the nearest code, and cancelling it
// keeps what was typed with the focus on it.
TEST_F(JobsOnScreen, CodesTypedIntoTheJobFormAreLookedUpAsTheEntryIsLeft)
{
    const TypedCode found[] = {
        {"?JOB:CUSTOMER", "BIRCH", "?CustomerName", "Birch Homes", "?JOB:SALESPERSON"},
        {"?JOB:SALESPERSON", "ann", "?SalespersonName", "Ann Lowe", "?JOB:JOBTYPE"},
        {"?JOB:JOBTYPE", "COM", "?JobTypeName", "Commercial", "?JOB:STARTDATE"},
    };
    Window &form = jobForm(2);
    for (const TypedCode &f : found)
        typeCodeAndLeave(form, f);

    // Not on file: the pick list opens on the nearest code.
    QLineEdit *customer = entry(form, "?JOB:CUSTOMER");
    typeUnknownCodeAndCancel(customer, QStringLiteral("AZ"), "SelectCustomer", "BIRCH");
    EXPECT_EQ(shown(form, "?CustomerName"), "");
    EXPECT_EQ(form.focus(), form.feq("?JOB:CUSTOMER")) << "with the cursor there";

    // Chosen from the list instead: code and name, and on to the next field.
    typeInto(customer, QStringLiteral("AZ"));
    tabOut(customer);
    ASSERT_TRUE(drv->isOpen("SelectCustomer"));
    drv->press(window("SelectCustomer"), "?Select:2");
    drv->settle();
    EXPECT_EQ(shown(form, "?JOB:CUSTOMER"), "BIRCH");
    EXPECT_EQ(shown(form, "?CustomerName"), "Birch Homes");
    EXPECT_EQ(form.focus(), form.feq("?JOB:SALESPERSON"));

    // Through a lookup button, too: on to the field after it.
    drv->press(form, "?LOOKUP:3");
    ASSERT_TRUE(drv->isOpen("BrowseSalesPerson"));
    drv->press(window("BrowseSalesPerson"), "?Select:2");
    drv->settle();
    EXPECT_EQ(form.focus(), form.feq("?JOB:JOBTYPE"));
    closeJobForm(true);
}

// On an invoice line, whose form shows each code by its name, a code typed
// over the name is looked up as the entry is left: found, the line takes
// the code and its name shows; not found, the pick list opens on the
// nearest code and cancelling it keeps what was typed, the cursor there.
TEST_F(JobsOnScreen, CodesTypedOverAnInvoiceLinesNamesAreLookedUp)
{
    {
        OpenedFile chart(FileId::NOMCOA);
        ASSERT_TRUE(chart.ok());
        chart->ClearBuffer();
        COA->SYSID = 1;
        COA->ACCOUNTNUMBER = 5200;
        COA->DESCRIPTION = "Materials purchases";
        ASSERT_EQ(chart->Insert(), Level::Benign);
        OpenedFile numbers(FileId::SYSNUMB);   // a new line draws its id
        ASSERT_TRUE(numbers.ok());
        *SNB = SYSNUMBRecord{};
        SNB->SYSID = 1;
        ASSERT_EQ(numbers->Insert(), Level::Benign);
    }
    TransDtlRecord left;
    run([&left] {
        TRN->SYSID = 1;
        TRN->INVOICENUMBER = 7001;
        TRN->TYPE = "I";
        tevopays::UpdatePurchaseInvoiceDetail(0);
        left = *TDT;
    }, Request::Insert);
    Window &line = window("UpdatePurchaseInvoiceDetail");
    activate(line);

    // The name entries take the code typed over the name.
    const TypedCode found[] = {
        {"?GLLEDGERNAME", "5200", "?GLLEDGERNAME", "Materials purchases", "?DEPARTMENTNAME"},
        {"?JOBNAME", "p300", "?JOBNAME", "Porch", "?JOBANALYSISNAME"},
        {"?JOBANALYSISNAME", "MAT", "?JOBANALYSISNAME", "Timber", "?TAXNAME"},
    };
    for (const TypedCode &t : found)
        typeCodeAndLeave(line, t);

    QLineEdit *job = entry(line, "?JOBNAME");
    typeUnknownCodeAndCancel(job, QStringLiteral("K1"), "SelectJob", "K100");
    EXPECT_EQ(line.focus(), line.feq("?JOBNAME")) << "with the cursor there";

    typeInto(job, QStringLiteral("P300"));
    tabOut(job);
    EXPECT_EQ(shown(line, "?JOBNAME"), "Porch");
    drv->press(line, "?OK");
    drv->settle();
    ASSERT_FALSE(drv->isOpen("UpdatePurchaseInvoiceDetail"));
    EXPECT_EQ(byValue(left.ACCOUNTNUMBER), 5200);
    EXPECT_EQ(left.JOBNUMBER, "P300");
    EXPECT_EQ(left.JOBANALYSIS, "MAT");
}

} // namespace
} // namespace tevo::testing
