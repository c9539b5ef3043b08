// The program run as ShellFixture runs it, on screen under the Qt view
// (offscreen platform): Qt takes its turn after every step of the driver,
// and a window's widgets are found by its controls' labels.
#pragma once

#include <QApplication>

#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "shell_fixture.h"

namespace tevo::testing {

struct ShellOnScreen : ShellFixture {
    QtView view;
    WindowView *headless = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        headless = setWindowView(&view);
        drv.setAfterStep([] { QApplication::processEvents(); });
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        setWindowView(headless);
    }
    QtWindow &onScreen(Window &w) { return *view.window(w.id()); }
    QWidget *widget(Window &w, std::string_view label) { return onScreen(w).widget(w.feq(label)); }
};

} // namespace tevo::testing
