// tevoutil's windows on screen: the Qt view under the offscreen
// platform shows what the headless driver does to the models, each window
// with its caption and its controls shown, and a screenshot of each window
// is written beside the test program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <functional>
#include <string>

#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "outside/tevobank/update_bank.h"
#include "utilities/periods.h"
#include "windows_fixture.h"

namespace tevo::testing {
namespace {

// Puts a Qt view behind the windows that the headless driver operates, so a step taken on a
// window's model can be checked on real widgets. SetUp swaps the view in before any procedure
// runs, and a hook lets Qt process its events after each driver step. The tests then look widgets
// up by control label, read their text and save pictures of the windows. One test follows values
// and tabs through two setup windows, the other goes through a table of windows with the same
// checks. TearDown must put the former view back, since this one dies with the fixture.
struct OnScreen : WindowsFixture {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        WindowsFixture::SetUp();
        // setWindowView() hands back the view it replaces, which is kept for TearDown.
        headless = setWindowView(&view);
        drv->setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the former view returns before the base class destroys
        // the driver and scheduler.
        setWindowView(headless);
        WindowsFixture::TearDown();
    }
    // The label becomes a control number through the window model, and the Qt window finds its
    // widget by that number. Callers check the result, or their cast of it, for null before using
    // it.
    QWidget *widget(Window &w, std::string_view label) { return view.window(w.id())->widget(w.feq(label)); }
    // What a control shows the user: a button's or label's text, an
    // entry's text, a table's column captions and cells.
    static std::string shownText(QWidget *w)
    {
        // Each cast gives null for a widget of another class, so control falls through to the next
        // kind. A widget of none of these kinds yields an empty string.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text().toStdString();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text().toStdString();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text().toStdString();
        std::string out;
        if (auto *t = qobject_cast<QTableView *>(w)) {
            const QAbstractItemModel *m = t->model();
            // Captions come first, then the cells row by row, each followed by a bar: columns A
            // and B with one row 1, 2 give "A|B|1|2|". A list without rows still yields its
            // captions, and a view without a model yields nothing.
            for (int c = 0; m && c < m->columnCount(); ++c)
                out += m->headerData(c, Qt::Horizontal).toString().toStdString() + "|";
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    out += m->index(r, c).data().toString().toStdString() + "|";
        }
        return out;
    }
    void screenshot(Window &w, const char *file)
    {
        // Pending events are handled first so that the picture shows the current state. A failed
        // ASSERT here leaves only this helper; the calling test goes on.
        QApplication::processEvents();
        ASSERT_TRUE(view.window(w.id())->host()->grab().save(QString::fromUtf8(file)));
        EXPECT_GT(QFileInfo(QString::fromUtf8(file)).size(), 0);
    }
};

TEST_F(OnScreen, CurrentPeriodsAndSystemSetupAreShown)
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(4, 1, 2026);
    // The month ends are worked out from the year start and must be in the record before it is
    // stored, because the window shows them for the period typed.
    constructMonthEndPeriods(r);
    r.CURRENTGLPERIOD = r.CURRENTARPERIOD = r.CURRENTAPPERIOD = 2;
    r.CURRENTGLYEAR = r.CURRENTARYEAR = r.CURRENTAPYEAR = 2026;
    store(FileId::SYSDATA, r);

    run(tevoutil::SetCurrentPeriods);
    Window &periods = window("SetCurrentPeriods");
    // Period 2 was stored, so 3 is a real change. With the year starting on April 1, 2026, period
    // 1 ends in April, 2 in May and 3 on June 30, the date expected below.
    drv->type(periods, "?SDT:CURRENTAPPERIOD", "3");
    auto *end = qobject_cast<QLineEdit *>(widget(periods, "?SDT:CURRENTAPPERIODEND"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text().trimmed(), "06/30/2026");
    screenshot(periods, "tevoutil_current_periods.png");
    drv->press(periods, "?OK");
    drv->settle();
    EXPECT_EQ(response, 1);

    // run() sets response back to -1, so the 2 checked after Cancel cannot be left over from the
    // first window, which answered 1.
    run(tevoutil::SystemSetup);
    Window &setup = window("SystemSetup");
    drv->chooseTab(setup, "&Default Values");
    auto *tabs = qobject_cast<QTabWidget *>(widget(setup, "?CurrentTab"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 6);
    // Tab indexes count from 0, so this is the third of the six tabs.
    EXPECT_EQ(tabs->currentIndex(), 2);
    screenshot(setup, "tevoutil_system_setup.png");
    drv->chooseTab(setup, "&Taxes");
    screenshot(setup, "tevoutil_system_setup_taxes.png");
    drv->chooseTab(setup, "&GL Accounts");
    screenshot(setup, "tevoutil_system_setup_accounts.png");
    drv->press(setup, "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
}

TEST_F(OnScreen, TheOtherWindowsAreShown)
{
    // Each window with its caption and one control the user must see in
    // it, with what that control shows.
    struct Shot {
        // A std::function rather than a plain pointer in spirit: Calendar takes a date, so its
        // entry wraps the call in a lambda.
        std::function<void()> procedure;
        const char *name, *file;
        const char *caption, *control, *shows;
    };
    const Shot kShots[] = {
        {tevoutil::FinancialPeriods, "FinancialPeriods", "tevoutil_financial_periods.png", "Financial Periods",
         "?OK", "&OK"},
        {[] { tevoutil::Calendar(DATE(3, 12, 2026)); }, "Calendar", "tevoutil_calendar.png", "Tevo Calendar",
         "?Today", "&Today"},
        {tevoutil::AboutBox, "AboutBox", "tevoutil_about_box.png", "About Tevo Accounts...", "?Close", "&Close"},
        {tevoutil::AddressFields, "AddressFields", "tevoutil_address_fields.png", "Address Fields", "?OK", "&OK"},
        {tevoutil::CentralDetails, "CentralDetails", "tevoutil_central_details.png", "Central Details Setup",
         "?CEN:USERNAME", ""},
        {tevoutil::UpdateTERMS, "UpdateTERMS", "tevoutil_update_terms.png", "Payment Terms Detail", "?TER:CODE", ""},
        {tevoutil::UpdateUsers, "UpdateUsers", "tevoutil_update_users.png", "Update the Users File", "?USR:LOGIN",
         ""},
        {tevoutil::MaintainPaymentTerms, "MaintainPaymentTerms", "tevoutil_payment_terms.png", "Payment Terms",
         "?Browse:1", "Net 30"},
        {tevoutil::MaintainBankAccounts, "MaintainBankAccounts", "tevoutil_bank_accounts.png", "Bank Accounts",
         "?Browse:1", "Last Statement Balance"},
        {tevoutil::BrowseUsers, "BrowseUsers", "tevoutil_users.png", "Browse the Users File", "?Browse:1",
         "Password"},
        {tevobank::UpdateBank, "UpdateBank", "tevobank_update_bank.png", "Bank Account", "?BNK:CODE", ""},
    };
    TERMSRecord terms;
    terms.CODE = 30;
    terms.DESCRIPTION = "Net 30";
    terms.DAYS = 30;
    terms.CALCULATEDFROM = "M";
    // Stored before the loop because the Payment Terms list must show "Net 30" in a cell. The bank
    // and user lists are instead looked up by a column caption, which needs no record.
    store(FileId::TERMS, terms);
    for (const Shot &s : kShots) {
        SCOPED_TRACE(s.name);
        // No request is passed, so GlobalRequest is 0 and the update forms are expected under
        // their general captions, such as "Payment Terms Detail", not one for adding or changing.
        run(s.procedure);
        Window &w = window(s.name);
        QApplication::processEvents();
        QWidget *host = view.window(w.id())->host();
        EXPECT_TRUE(host->isVisible());
        EXPECT_NE(host->windowTitle().toStdString().find(s.caption), std::string::npos)
            << host->windowTitle().toStdString();
        QWidget *control = widget(w, s.control);
        // Stops the test at a missing control, since the following lines use the pointer.
        ASSERT_NE(control, nullptr) << s.control;
        EXPECT_TRUE(control->isVisible()) << s.control;
        EXPECT_GT(control->width(), 0) << s.control;
        EXPECT_NE(shownText(control).find(s.shows), std::string::npos) << shownText(control);
        screenshot(w, s.file);
        // Each window is closed and its thread left to finish before the next procedure starts.
        drv->close(w);
        drv->settle();
        // Any value but -1 proves that the procedure returned; which response closing gives is
        // left open here.
        EXPECT_NE(response, -1);
    }
}

} // namespace
} // namespace tevo::testing
