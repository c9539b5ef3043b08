// The preview enhancement under the Qt view (offscreen): real mouse events
// sent to the widgets under the pointer reach the class through the view's
// event filter: three notches backward over the page list show page 4 of 5
// and never reach the list's own scrolling; a notch over the page is handed
// to the procedure and goes on to the page's own scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QWheelEvent>

#include <vector>

#include "runtime/qt/qt_preview.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window_hooks.h"
#include "tests/windowaddons/support/previewer_attached.h"
#include "windowaddons/morda_previewer.h"

namespace tevo::testing {
namespace {

// Counts the wheel events that reach a widget past the view's filter.
struct WheelsReaching : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Wheel;
        return false;
    }
};

class PreviewerQt : public QtViewFixture {
protected:
    // The widget the pointer is over in the middle of `to`, as the mouse
    // finds it (a list's viewport, say).
    static QWidget *under(QWidget *to)
    {
        QWidget *child = to->childAt(to->width() / 2, to->height() / 2);
        return child ? child : to;
    }
    void sendWheel(QWidget *to, int notches)
    {
        const QPointF at(to->width() / 2.0, to->height() / 2.0);
        QWheelEvent e(at, to->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &e);
        settle();
    }
    void sendEnter(QWidget *to)
    {
        const QPointF at(to->width() / 2.0, to->height() / 2.0);
        QEnterEvent e(at, at, to->mapToGlobal(at));
        QApplication::sendEvent(to, &e);
        settle();
    }
};

TEST_F(PreviewerQt, ARealWheelOverThePageListTurnsThePage)
{
    AttachedPreview preview(5);
    MordaPreviewerClass &previewer = preview.previewer;
    std::vector<int> &handedOn = preview.handedOn;
    bool ended = false;
    START([&] {
        previewReport(preview.model, preview.options);
        ended = true;
    });
    settle();
    Window *w = findWindow("Print Preview");
    ASSERT_NE(w, nullptr);
    QtWindow *win = view_.window(w->id());
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->widget(w->feq("?PageList")) && win->widget(w->feq("?Page")));
    QWidget *list = under(win->widget(w->feq("?PageList")));
    QWidget *page = under(win->widget(w->feq("?Page")));
    WheelsReaching atList, atPage;
    list->installEventFilter(&atList);
    page->installEventFilter(&atPage);

    sendEnter(list);
    EXPECT_EQ(previewer.MouseOverList, 1);
    for (int i = 0; i < 3; ++i)
        sendWheel(list, -1);
    EXPECT_EQ(w->prop(w->feq("?PageList"), Prop::Selected).text(), "4");
    EXPECT_EQ(trimBoth(w->at(w->feq("?PageNumber")).text), "4");
    EXPECT_TRUE(handedOn.empty());
    EXPECT_EQ(atList.count, 0);   // taken: the list does not scroll by itself

    sendEnter(page);
    EXPECT_EQ(previewer.MouseOverList, 0);
    sendWheel(page, 1);
    EXPECT_EQ(handedOn, (std::vector<int>{MordaPreviewerClass::kWheelForward}));
    EXPECT_EQ(w->prop(w->feq("?PageList"), Prop::Selected).text(), "4");
    EXPECT_EQ(atPage.count, 1);   // handed on: the page's own scrolling sees it

    postEvent(w->thread(), Event{.code = event::CloseWindow, .window = w->id()});
    settle();
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace tevo::testing
