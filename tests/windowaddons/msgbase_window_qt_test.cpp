// The message window under the offscreen Qt platform: it opens with its
// buttons laid out where the model puts them, showing their captions, and a
// click on one answers the message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "windowaddons/messagebox/brill_standard_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace msgbase_window_qt {

using MessageOnScreen = tevo::testing::QtViewFixture;

TEST_F(MessageOnScreen, ButtonsAreLaidOutAndAClickAnswers)
{
    BrillStandardMessageClass m;
    int answer = -1;
    // The message runs on a started thread and waits there for its answer. The lambda holds m and
    // answer by reference, so both must outlive that thread; the second settle() lets it finish.
    START([&] {
        m.Init(0, 0);
        // The bar in the text becomes a line break in the prompt. Buttons are bits: "7" is 1+2+4
        // for OK, Yes and No, and the 4 makes No the default.
        answer = RunBrillMessage(m, "Delete this record?|It cannot be undone.", "Confirm", "question",
                                 "7", 4);
    });
    settle();
    Window *w = findWindow("Confirm");
    ASSERT_NE(w, nullptr);
    QtWindow *win = view_.window(w->id());
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->host()->isVisible());
    EXPECT_EQ(win->host()->windowTitle(), QStringLiteral("Confirm"));

    const char *captions[] = {"OK", "&Yes", "&No"};
    for (int n = 0; n < 3; ++n) {
        auto *b = qobject_cast<QPushButton *>(win->widget(m.FirstButton + n));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(b->isVisible()) << n;
        EXPECT_EQ(b->text(), QString::fromLatin1(captions[n]));
        // The model's rectangle is converted to pixels before the comparison, since the Qt
        // widget's geometry is in pixels.
        EXPECT_EQ(b->geometry(), win->pixels(w->at(m.FirstButton + n).at)) << n;
    }
    EXPECT_TRUE(qobject_cast<QPushButton *>(win->widget(m.FirstButton + 2))->isDefault());
    // The control after the third button exists in the window but stays hidden, because three
    // buttons were asked for.
    EXPECT_FALSE(win->widget(m.FirstButton + 3)->isVisible());
    auto *icon = qobject_cast<QLabel *>(win->widget(m.IconControl));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(icon->pixmap().isNull());
    auto *prompt = qobject_cast<QLabel *>(win->widget(m.PromptControl));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), QStringLiteral("Delete this record?\nIt cannot be undone."));

    // Yes is the second button and its bit is 2, which is the answer expected. The -1 set at the
    // start would remain if the thread had not finished.
    qobject_cast<QPushButton *>(win->widget(m.FirstButton + 1))->click();
    settle();
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(findWindow("Confirm"), nullptr);
}

} // namespace msgbase_window_qt
} // namespace tevo
