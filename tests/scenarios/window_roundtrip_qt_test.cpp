// The scenario procedure set (support/roundtrip_procedures.h) on screen:
// the same frame, list, form and pick list rendered by the Qt view under
// the offscreen platform while the headless driver acts on their models;
// the widgets follow the models, and a screenshot of the frame with its
// windows is written.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <memory>

#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "scenarios/support/roundtrip_procedures.h"

namespace tevo {
namespace {

using namespace scenario;

// Runs the scenario procedures with the Qt view set in place of the former window view, while the
// headless driver presses, types and selects on the window models. After each driver step the Qt
// events are processed, so a check made straight after an action sees widgets that have caught up.
// The helpers find a control's widget or a table cell through the window's id and the control's
// label. The former view and the resolver list are put back when the test ends.
struct OnScreen : ::testing::Test {
    Scheduler sched;
    QtView view;
    Headless drv{sched};
    WindowView *headless = setWindowView(&view);
    int resolver = addUseResolver(resolveRecordFields);

    OnScreen()
    {
        answersLog().clear();
        drv.setAfterStep([] { QApplication::processEvents(); });
    }
    ~OnScreen() override
    {
        // A test that stops at a failed ASSERT leaves windows open, so all threads are ended
        // first, while the Qt view they were opened under is still the one in place.
        sched.requestClose();
        drv.waitUntil([&] { return sched.liveThreads() == 0; });
        setWindowView(headless);
        removeUseResolver(resolver);
    }

    QWidget *widget(Window &w, std::string_view label)
    {
        QtWindow *shown = view.window(w.id());
        if (!shown)
            throw std::logic_error("the window is not on screen");
        return shown->widget(w.feq(label));
    }
    QString cell(Window &w, std::string_view list, int row, int column)
    {
        // Row and column count from 0 here but rows from 1 in the driver: selectRow(..., 2) is row
        // 1 in cell(). A widget that is no table gives an empty string.
        auto *table = qobject_cast<QTableView *>(widget(w, list));
        return table ? table->model()->index(row, column).data().toString() : QString();
    }
};

TEST_F(OnScreen, TheRoundTripIsShownByTheViewAndAScreenshotWritten)
{
    drv.start(MainFrame);
    Window &frame = drv.window("MainFrame");
    drv.chooseMenu(frame, "&Browse|&Items");
    Window &list = drv.window("BrowseItems");
    drv.press(list, "?INSERT:3");
    Window &form = drv.window("UpdateItem");
    drv.type(form, "?ITM:CODE", "W1");
    drv.type(form, "?ITM:NAME", "Widget");
    drv.press(form, "?LOOKUP");
    Window &pick = drv.window("SelectTerms");
    drv.selectRow(pick, "?BROWSE:1", 2);

    auto *main = qobject_cast<QtFrame *>(view.frameWindow() ? view.frameWindow()->host() : nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->area()->subWindowList().size(), 3) << "the list, its form and the pick list";
    EXPECT_FALSE(view.window(list.id())->host()->isEnabled()) << "the list waits for its form";
    EXPECT_FALSE(view.window(form.id())->host()->isEnabled()) << "the form waits for its pick list";
    EXPECT_TRUE(view.window(pick.id())->host()->isEnabled());
    auto *code = qobject_cast<QLineEdit *>(widget(form, "?ITM:CODE"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text().trimmed(), "W1");
    EXPECT_EQ(cell(pick, "?BROWSE:1", 1, 1).trimmed(), "Net 60");

    const QString file = QStringLiteral("scenario_roundtrip.png");
    ASSERT_TRUE(main->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);

    drv.press(pick, "?SELECT:2");
    EXPECT_EQ(qobject_cast<QLineEdit *>(widget(form, "?TermsName"))->text().trimmed(), "Net 60");
    // Taken while the form exists: the Window is a local of UpdateItem, so the reference is dead
    // once OK has closed it.
    const int formId = form.id();
    drv.press(form, "?OK");
    ASSERT_TRUE(drv.waitClosed(formId));
    // Form and pick list are gone from the frame, which leaves the list, enabled again.
    EXPECT_EQ(main->area()->subWindowList().size(), 1);
    EXPECT_TRUE(view.window(list.id())->host()->isEnabled());
    EXPECT_EQ(cell(list, "?BROWSE:1", 0, 0).trimmed(), "W1");
    EXPECT_EQ(cell(list, "?BROWSE:1", 0, 1).trimmed(), "Widget");
    // The terms column holds the code, 2, and not the name "Net 60" that the form showed.
    EXPECT_EQ(cell(list, "?BROWSE:1", 0, 2).trimmed(), "2");
}

} // namespace
} // namespace tevo
