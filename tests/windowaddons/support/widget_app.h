// The application object of the window add-on tests that make widgets: one
// QApplication under Qt's offscreen platform for the whole test program,
// made before its first case (windowaddons/program/widget_application.cpp).
#pragma once

#include <QApplication>

#include <cstdlib>

namespace tevo::testing {

inline void ensureWidgetApp()
{
    if (QCoreApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "windowaddons_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);   // lives for the whole test program
}

} // namespace tevo::testing
