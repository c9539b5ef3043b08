// The fake control's widget under the offscreen Qt platform: laid over its
// container's rectangle and following it as the container moves and
// sizes; keys typed in it reaching the control (and its standard events)
// with none of them an alert key, an accept or a close; focus entering it
// selecting the container.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/qt/qt_hosted.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/recording_control.h"

namespace tevo {
namespace {

using testing::RecordingControl;

class HostedWidget : public testing::QtViewFixture {
protected:
    HostedWidget() { testing::registerRecordingControl(ComponentRegistry::instance()); }
    // The host window on a thread of its own; its events as seen, by name.
    void openHost()
    {
        START([this] {
            Window w(WindowDef{
                .label = "P1$HOST",
                .caption = "Host",
                .at = {0, 0, 300, 200},
                .alerts = {key::of('A') | key::Shift},
                .controls = {{.type = ControlType::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
                             {.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 20, 200, 100}}},
            });
            w.open();
            window_ = &w;
            ocx_ = w.feq("?Ocx");
            w.setPropNumber(ocx_, 0x7CC6, RecordingControl::kProgId);
            OcxRegisterEventProc(ocx_, [this](int ref, int control, int) {
                std::string s = target()->prop(control, Prop::OleLastEvent).text();
                for (int i = 1; i <= OcxGetParamCount(ref); ++i)
                    s += " " + OcxGetParam(ref, i);
                raised_.push_back(s);
                return 1L;
            });
            while (w.accept()) {
                const Event &e = w.event();
                seen_.push_back(eventName(e.code) + (e.control ? ":" + w.at(e.control).label : std::string()));
            }
            window_ = nullptr;
        });
        settle();
    }
    QWidget *container() { return view_.window(window_->id())->widget(ocx_); }

    Window *window_ = nullptr;
    int ocx_ = 0;
    std::vector<std::string> seen_;
    std::vector<std::string> raised_;   // the control's events as its sink saw them
};

TEST_F(HostedWidget, TheWidgetCoversItsContainerAndFollowsIt)
{
    openHost();
    ASSERT_NE(window_, nullptr);
    QWidget *box = container();
    ASSERT_NE(box, nullptr);
    QWidget *inner = hostedWidgetOf(box);
    ASSERT_NE(qobject_cast<QLineEdit *>(inner), nullptr);
    const QRect first = box->geometry();
    EXPECT_GT(first.width(), 0);
    EXPECT_EQ(inner->geometry(), QRect(QPoint(0, 0), first.size()));

    window_->setProp(ocx_, Prop::Xpos, Value(40));
    window_->setProp(ocx_, Prop::Width, Value(120));
    window_->setProp(ocx_, Prop::Height, Value(60));
    settle();
    EXPECT_GT(box->geometry().x(), first.x());
    EXPECT_LT(box->width(), first.width());
    EXPECT_EQ(hostedWidgetOf(box), inner);   // the same control keeps its widget
    EXPECT_EQ(inner->geometry(), QRect(QPoint(0, 0), box->size()));
    EXPECT_TRUE(inner->isVisibleTo(box->window()));

    // A control created anew gets a widget of its own.
    window_->setPropNumber(ocx_, 0x7CC6, RecordingControl::kProgId);
    settle();
    ASSERT_NE(hostedWidgetOf(box), nullptr);
    EXPECT_NE(hostedWidgetOf(box), inner);
}

TEST_F(HostedWidget, AContainerThatFillsItsWindowKeepsFillingItAsTheWindowSizes)
{
    openHost();
    ASSERT_NE(window_, nullptr);
    window_->setPropNumber(ocx_, 0x7C63, Value(1));
    settle();
    QWidget *box = container();
    QWidget *area = box->parentWidget();
    EXPECT_EQ(box->geometry(), area->rect());
    QWidget *top = box->window();
    top->resize(top->width() + 90, top->height() + 50);
    settle();
    EXPECT_EQ(box->geometry(), area->rect());
    EXPECT_EQ(hostedWidgetOf(box)->size(), area->size());
}

TEST_F(HostedWidget, KeysTypedInTheWidgetAreTheControlsAndFocusSelectsTheContainer)
{
    openHost();
    ASSERT_NE(window_, nullptr);
    RecordingControl *fake = testing::recordingControls().back();
    QWidget *inner = hostedWidgetOf(container());
    ASSERT_NE(inner, nullptr);
    QWidget *top = inner->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    inner->setFocus(Qt::MouseFocusReason);
    settle();
    seen_.clear();
    raised_.clear();

    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_A, Qt::ShiftModifier}, {Qt::Key_B, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}};
    for (const auto &[k, mods] : keys) {
        // The texts Qt gives these keys.
        const QString text = k == Qt::Key_A ? "A" : k == Qt::Key_B ? "b" : k == Qt::Key_Return ? "\r" : "\x1b";
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        settle();
    }
    EXPECT_EQ(fake->typed, "Ab");
    EXPECT_TRUE(seen_.empty()) << (seen_.empty() ? "" : seen_.front());   // no alert key, no accept, no close
    ASSERT_NE(window_, nullptr);
    // Each key's KeyDown with its shift bits, in order; KeyPress for a character.
    std::vector<std::string> downs;
    for (const auto &r : raised_)
        if (r.rfind("KeyDown", 0) == 0 || r.rfind("KeyPress", 0) == 0)
            downs.push_back(r);
    EXPECT_EQ(downs, (std::vector<std::string>{"KeyDown 65 1", "KeyPress 65", "KeyDown 66 0", "KeyPress 98",
                                               "KeyDown 13 0", "KeyPress 13", "KeyDown 27 0", "KeyPress 27"}));

    // Focus leaving for the button and coming back selects the container.
    view_.window(window_->id())->widget(window_->feq("?OK"))->setFocus(Qt::TabFocusReason);
    settle();
    inner->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_NE(std::find(seen_.begin(), seen_.end(), "Selected:?Ocx"), seen_.end());
}

} // namespace
} // namespace tevo
