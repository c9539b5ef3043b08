// tevomain: the program. Runs the program's first thread (the libraries'
// start-up, ProgramMain and their shut-down) with the Qt view of windows and
// dialogs, and ends when every logical thread has ended.
//
// With no display the program refuses to start rather than run invisibly;
// run.sh passes --offscreen only when the user asks for a headless start.
// The program reads no arguments of its own.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "runtime/dialogs/dialogs.h"
#include "runtime/qt/qt_clipboard.h"
#include "runtime/qt/qt_desktop.h"
#include "runtime/qt/qt_dialogs.h"
#include "runtime/qt/qt_os_shell.h"
#include "runtime/qt/qt_scheduler.h"
#include "runtime/qt/qt_view.h"
#include "runtime/threads/threads.h"
#include "shell/program_main.h"

int main(int argc, char **argv)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && *platform && std::string_view(platform) != "xcb"
                          && std::string_view(platform) != "wayland";
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "tevomain: no display is available (DISPLAY is not set).\n"
                             "Start it from a desktop session, or with ./run.sh --offscreen for a headless run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Logical threads, not windows, decide when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Tevo Accounts"));

    tevo::Scheduler scheduler;
    tevo::QtScheduler bridge(scheduler);
    tevo::QtView view;
    tevo::setWindowView(&view);
    tevo::installDialogPresenter(std::make_shared<tevo::QtDialogPresenter>());
    tevo::installDesktopService(std::make_shared<tevo::QtDesktopService>());
    tevo::installClipboard(std::make_shared<tevo::QtClipboard>());
    tevo::QtOsShell desktopShell;
    tevo::setOsShell(&desktopShell);

    tevo::START([] { tevo::shell::runProgram(); });
    const int code = bridge.exec();

    tevo::setOsShell(nullptr);
    tevo::installClipboard(nullptr);
    tevo::installDesktopService(nullptr);
    tevo::installDialogPresenter(nullptr);
    tevo::setWindowView(nullptr);
    return code;
}
