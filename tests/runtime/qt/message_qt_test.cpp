// The Qt presenter under the offscreen platform: a logical thread's
// message box is a real QMessageBox among the top-level widgets, opened
// without a nested loop; clicking its button answers that thread, while
// another logical thread keeps running; a program close takes an open
// dialog away; a worker's box waits on the worker alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <memory>
#include <thread>

#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_dialogs.h"
#include "runtime/qt/qt_message_feedback.h"
#include "runtime/qt/qt_scheduler.h"
#include "runtime/support/qt_top_level.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

using testing::openTopLevel;

struct QtDialogs : ::testing::Test {
    int argc = 1;
    char name[16] = "message_qt_test";
    char *argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    Scheduler sched;
    QtScheduler bridge{sched};
    std::shared_ptr<QtDialogPresenter> presenter = std::make_shared<QtDialogPresenter>();

    void SetUp() override
    {
        // Logical threads, not windows, decide when the program ends.
        QApplication::setQuitOnLastWindowClosed(false);
        installDialogPresenter(presenter);
    }
    void TearDown() override { installDialogPresenter(nullptr); }
};

// A box of a short text keeps its caption whole: as wide as the caption
// drawn bold in the title font, a fifth larger, and a title bar's buttons.
TEST_F(QtDialogs, AShortMessagesBoxIsWideEnoughForItsCaption)
{
    int width = 0;
    START([&] { MESSAGE("Print alignment Check?", "Align checks in printer", MessageIcon::Question, button::YesNo); });
    START([&] {
        QMessageBox *box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = openTopLevel<QMessageBox>()) != nullptr; }, 500));
        QApplication::processEvents();
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(bridge.exec(), 0);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    EXPECT_GE(width, QFontMetrics(title).horizontalAdvance("Align checks in printer") * 6 / 5 + 120);
}

TEST_F(QtDialogs, AClickedButtonAnswersTheWaitingThread)
{
    int answer = 0;
    int turns = 0;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    START([&] {
        answer = MESSAGE("Remove Tags on all Transactions?|Really?", "Initialize Tags", MessageIcon::Question,
                         button::YesNo, button::No);
    });
    START([&] {
        // Runs on while the box is open, then plays the user.
        QMessageBox *box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return ++turns, (box = openTopLevel<QMessageBox>()) != nullptr; }, 500));
        ASSERT_TRUE(waitUntil([&] { return ++turns > 20; }, 500));
        EXPECT_EQ(answer, 0);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(bridge.exec(), 0);
    EXPECT_EQ(answer, button::Yes);
    EXPECT_EQ(text, "Remove Tags on all Transactions?\nReally?");
    EXPECT_EQ(title, "Initialize Tags");
    EXPECT_EQ(icon, QMessageBox::Question);
    QApplication::processEvents();
    EXPECT_EQ(openTopLevel<QMessageBox>(), nullptr);
}

TEST_F(QtDialogs, AFontIsAnsweredOnOkAndACloseWithdrawsAColourDialog)
{
    FontSpec font{"Arial", 10, 255, 400};
    FontSpec expected;
    bool fontOk = false;
    long colour = 0x0000FF;
    bool colourOk = true;
    bool loopSawClose = false;
    START([&] {
        fontOk = fontDialog("Select a Font for Vertical Legend on Graphs", font);
        colourOk = colourDialog("Normal Text color", colour);

        loopSawClose = nextEvent().code == event::CloseDown;
    });
    START([&] {
        QFontDialog *fd = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (fd = openTopLevel<QFontDialog>()) != nullptr; }, 500));
        EXPECT_EQ(fd->windowTitle(), "Select a Font for Vertical Legend on Graphs");
        // Whichever font the dialog holds on OK is the answer.
        QFont chosen = fd->currentFont();
        chosen.setUnderline(true);
        fd->setCurrentFont(chosen);
        chosen = fd->currentFont();
        expected = FontSpec{chosen.family().toStdString(), chosen.pointSize(), 255,
                            int(chosen.weight()) + (chosen.italic() ? 4096 : 0) + 8192};
        fd->accept();
        QColorDialog *cd = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (cd = openTopLevel<QColorDialog>()) != nullptr; }, 500));
        EXPECT_EQ(cd->currentColor(), QColor(255, 0, 0));
        Scheduler::instance()->requestClose();
    });
    EXPECT_EQ(bridge.exec(), 0);
    EXPECT_TRUE(fontOk);
    EXPECT_EQ(font, expected);  // the colour kept: the font dialog has none
    EXPECT_FALSE(colourOk);
    EXPECT_EQ(colour, 0x0000FF);
    EXPECT_TRUE(loopSawClose);
    QApplication::processEvents();
    EXPECT_EQ(openTopLevel<QColorDialog>(), nullptr);
}

TEST_F(QtDialogs, AWorkerThreadsBoxOpensOnTheGuiThreadAndOnlyTheWorkerWaits)
{
    std::atomic<int> answer{0};
    std::thread worker;
    START([&] {
        worker = std::thread([&] { answer = MESSAGE("Parsed with errors", "JSON", MessageIcon::Exclamation, button::OkCancel); });
        QMessageBox *box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = openTopLevel<QMessageBox>()) != nullptr; }, 500));
        EXPECT_EQ(box->windowTitle(), "JSON");
        box->button(QMessageBox::Cancel)->click();
        ASSERT_TRUE(waitUntil([&] { return answer != 0; }, 500));
    });
    EXPECT_EQ(bridge.exec(), 0);
    worker.join();
    EXPECT_EQ(answer, button::Cancel);
}

TEST_F(QtDialogs, ABoxWhoseOwnerWindowGoesAnswersAsClosed)
{
    auto *owner = new QWidget;
    owner->show();
    presenter->setOwnerFinder([&](int) { return owner; });
    int answer = 0;
    START([&] { answer = MESSAGE("Save?", {}, MessageIcon::Question, button::YesNoCancel); });
    START([&] {
        QMessageBox *box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = owner->findChild<QMessageBox *>()) != nullptr; }, 500));
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);  // modal to its owner only
        delete owner;
    });
    EXPECT_EQ(bridge.exec(), 0);
    EXPECT_EQ(answer, button::Cancel);
}

TEST_F(QtDialogs, TheCursorLinkKeepsOneOverrideCursor)
{
    {
        QtCursorLink link;
        WaitCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            NormalCursorHold box;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tevo
