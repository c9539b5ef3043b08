// runQtProgram (see qt_program.h).
#include "runtime/qt/qt_program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/dialogs/dialogs.h"
#include "runtime/qt/qt_clipboard.h"
#include "runtime/qt/qt_desktop.h"
#include "runtime/qt/qt_dialogs.h"
#include "runtime/qt/qt_os_shell.h"
#include "runtime/qt/qt_scheduler.h"
#include "runtime/qt/qt_view.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

// Any platform other than xcb or wayland counts as a display, so QT_QPA_PLATFORM=offscreen answers
// true even with DISPLAY unset.
bool displayAvailable()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform && *platform && std::string_view(platform) != "xcb"
                          && std::string_view(platform) != "wayland";
    return headless || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int runQtProgram(int argc, char **argv, const QtProgram &program,
                 const std::function<int(const std::vector<std::string> &)> &firstThread)
{
    // Must come before the QApplication, whose constructor ends the process when it can't reach a
    // display.
    if (!displayAvailable()) {
        // A string_view need not end in a zero byte, which %s relies on, hence the copies.
        const std::string file(program.file), hint(program.headlessHint);
        std::fprintf(stderr, "%s: no display is available (DISPLAY is not set).\n%s\n", file.c_str(), hint.c_str());
        return 2;
    }
    // QApplication keeps a reference to argc and lowers it as it removes options, so the loop
    // below sees only what is left.
    QApplication app(argc, argv);
    // Logical threads, not windows, decide when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QString::fromLatin1(program.applicationName.data(),
                                                         qsizetype(program.applicationName.size())));
    // QApplication took its own options out of argv.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    // The bridge's destructor clears the scheduler's wake callback, so the scheduler is declared
    // first and outlives it.
    Scheduler scheduler;
    QtScheduler bridge(scheduler);
    QtView view;
    setWindowView(&view);
    installDialogPresenter(std::make_shared<QtDialogPresenter>());
    installDesktopService(std::make_shared<QtDesktopService>());
    installClipboard(std::make_shared<QtClipboard>());
    QtOsShell desktopShell;
    setOsShell(&desktopShell);

    int answer = 0;
    // Must precede exec, which returns at once when no logical thread lives. The captured
    // references hold because this function stays in exec while the thread runs.
    START([&firstThread, &answer, arguments] { answer = firstThread(arguments); });
    const int code = bridge.exec();

    // The shell and the view are installed as plain pointers to locals, so they are withdrawn
    // before those locals are destroyed.
    setOsShell(nullptr);
    installClipboard(nullptr);
    installDesktopService(nullptr);
    installDialogPresenter(nullptr);
    setWindowView(nullptr);
    return code != 0 ? code : answer;
}

} // namespace tevo
