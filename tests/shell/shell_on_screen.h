// The program run as ShellFixture (or a fixture built on it) runs it, on
// screen under the Qt view (offscreen platform): Qt takes its turn after
// every step of the driver, and a window's widgets are found by its
// controls' labels.
#pragma once

#include <QApplication>

#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "shell_fixture.h"

namespace tevo::testing {

template <class Base>
struct OnScreen : Base {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        Base::SetUp();
        headless = setWindowView(&view);
        this->drv.setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        Base::TearDown();
        setWindowView(headless);
    }
    QtWindow &onScreen(Window &w) { return *view.window(w.id()); }
    QWidget *widget(Window &w, std::string_view label) { return onScreen(w).widget(w.feq(label)); }
    // The window's top-level window made the active one, as a user's click
    // makes it: its widgets then take the keys.
    void activate(Window &w)
    {
        QWidget *top = onScreen(w).host()->window();
        top->activateWindow();
        QApplication::setActiveWindow(top);
        this->drv.settle();
    }
};

using ShellOnScreen = OnScreen<ShellFixture>;

} // namespace tevo::testing
