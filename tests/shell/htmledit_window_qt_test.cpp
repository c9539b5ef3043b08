// tevohtmledit's window on a 1024 x 768 screen through the Qt view
// (offscreen), at the size it opens with: its title names the document's
// file, and every button of the editor's two toolbar rows shows whole on
// its row (none pushed out of sight), in words a user reads; maximised, its
// editing area fills the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/support/drawn_whole.h"
#include "runtime/support/qt_application.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "shell/htmledit/htmledit_program.h"
#include "windowaddons/htmleditor/html_editor_window.h"

namespace tevo::testing {
namespace {

namespace fs = std::filesystem;

// Set before the program's QApplication is made, which is when the tests start.
[[maybe_unused]] const bool kScreen = offscreenScreen(1024, 768);

TEST(HtmlEditWindowOnScreen, TheTitleNamesTheFileAndEveryToolbarButtonShowsWholeInWords)
{
    Scheduler sched;
    Headless drv{sched};
    QtView view;
    WindowView *headless = setWindowView(&view);
    drv.setAfterStep([] { QApplication::processEvents(); });
    auto script = std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    std::shared_ptr<DialogPresenter> previous = installDialogPresenter(script);
    const fs::path dir = fs::temp_directory_path() / ("tevo-htmledit-screen-" + std::to_string(processId()));
    fs::create_directories(dir);
    const fs::path doc = dir / "notice.htm";
    std::ofstream(doc) << "<html><body><p>Invoices are paid within 30 days.</p></body></html>";

    int exitCode = -1;
    drv.start([&] { exitCode = shell::runHtmlEditor({doc.string()}); });
    Window &w = drv.window(kHtmlEditorProcedure);
    QtWindow *qw = view.window(w.id());
    ASSERT_NE(qw, nullptr);
    EXPECT_EQ(qw->host()->windowTitle().toStdString(), "HTML Editor - notice.htm");
    const QRect frame = qw->host()->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(frame)) << frame.width() << " x " << frame.height();
    for (const std::string &fault : drawnFaults(view, w))
        ADD_FAILURE() << fault;

    // The rows' buttons: on their row, none hidden in the row's overflow,
    // their words whole; no name that only the hidden-button list knows.
    QWidget *editor = qw->widget(w.feq(html_editor_window::kEditor));
    ASSERT_NE(editor, nullptr);
    const QList<QToolBar *> rows = editor->findChildren<QToolBar *>();
    ASSERT_EQ(rows.size(), 2);
    int buttons = 0;
    for (QToolBar *row : rows) {
        ASSERT_TRUE(row->isVisible());
        for (QAction *action : row->actions()) {
            auto *button = qobject_cast<QToolButton *>(row->widgetForAction(action));
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            const std::string words = action->text().toStdString();
            SCOPED_TRACE(words);
            ++buttons;
            EXPECT_TRUE(button->isVisible()) << "pushed out of the row";
            EXPECT_TRUE(row->rect().contains(button->geometry()));
            EXPECT_LE(button->fontMetrics().horizontalAdvance(action->text()), button->contentsRect().width());
            for (const char *name : {"Toggle", "RemoteImage", "orderedlist", "unorderedlist", "indent", "HR"})
                EXPECT_NE(words, name);
        }
    }
    EXPECT_EQ(buttons, 25);

    // The editing area takes the whole client area, maximised and restored.
    const auto fills = [&] {
        const QSize room = qw->client()->size(), shown = editor->size();
        return std::abs(room.width() - shown.width()) <= 8 && std::abs(room.height() - shown.height()) <= 16;
    };
    const QSize opened = editor->size();
    qw->host()->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return qw->host()->isMaximized() && fills();
    })) << "maximised: " << editor->width() << " x " << editor->height() << " in " << qw->client()->width() << " x "
        << qw->client()->height();
    EXPECT_GT(editor->width(), opened.width());
    EXPECT_GT(editor->height(), opened.height());
    qw->host()->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        drv.settle();
        return !qw->host()->isMaximized() && fills();
    })) << "restored: " << editor->width() << " x " << editor->height();

    drv.close(w);
    ASSERT_TRUE(drv.waitUntil([&] { return exitCode != -1; }));
    EXPECT_EQ(exitCode, 0);
    sched.requestClose();
    drv.settle();
    setWindowView(headless);
    installDialogPresenter(previous);
    fs::remove_all(dir);
}

} // namespace
} // namespace tevo::testing
