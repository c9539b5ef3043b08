// A small program of the window extender's single-instance test, started
// as two instances. "first": a main window under the Qt view with an
// extender, minimised to a pretended tray, prints "ready <pid>", then
// "tray shown=<0|1>", and waits until it is asked back, printing "back
// hidden=<0|1> active=<0|1> shown=<0|1> qtactive=<0|1>" (the model's window,
// then its Qt window). "second": prints "found <pid>" for another running
// instance and "restored <0|1>" after asking it back. "probe": prints only
// "found <pid>".
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <string>

#include "runtime/qt/qt_os_shell.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "windowaddons/window_extender.h"

namespace {

using namespace tevo;

const WindowDefRegistration instanceMainDef("tevotest$instance", {
    .label = "P1$MAIN",
    .caption = "Instance",
    .at = {0, 0, 120, 60},
});

// The real lock, socket and icons, on a desktop that says it has a tray
// (offscreen has none: the icon is shown nowhere).
struct PretendTrayShell : QtOsShell {
    bool trayAvailable() const override { return true; }
};

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const char *flag(bool on) { return on ? "1" : "0"; }

int runFirst(QApplication &app)
{
    Scheduler scheduler;
    QtView view;
    setWindowView(&view);
    enum { Opening, OnTray, Back } phase = Opening;
    int window = 0;
    bool done = false;
    START([&] {
        Window w(windowDef("tevotest$instance", "P1$MAIN"), "Instance");
        w.open();
        window = w.id();
        WindowExtenderClass ext;
        ext.Init(w, 1, 1, "", std::nullopt);
        say("ready " + std::to_string(::getpid()));
        postEvent(THREAD(), userWindowEvent(w.id(), event::Iconized));
        while (w.accept()) {
            ext.TakeEvent();
            if (w.event().code == event::User)
                break;
            if (phase == Opening && ext.OnTray)
                phase = OnTray;
            else if (phase == OnTray && !ext.OnTray)
                phase = Back;
        }
        done = true;
    });
    // The model's window and its Qt window are read here, between the
    // threads' turns and Qt's, once both have settled.
    bool saidTray = false;
    for (;;) {
        scheduler.runUntilIdle();
        if (done)
            break;
        app.processEvents();
        scheduler.runUntilIdle();
        Window *w = findWindow(window);
        QWidget *host = w ? view.window(window)->host() : nullptr;
        if (host && phase == OnTray && !saidTray) {
            saidTray = true;
            say(std::string("tray shown=") + flag(host->isVisible()));
        } else if (host && phase == Back) {
            say(std::string("back hidden=") + flag(w->prop(0, Prop::Hide).truth()) +
                " active=" + flag(w->prop(0, Prop::Active).truth()) + " shown=" + flag(host->isVisible()) +
                " qtactive=" + flag(host->isActiveWindow()));
            postEvent(w->thread(), Event{.code = event::User, .window = window});
            phase = Opening;   // said once; the loop ends on the event
            continue;
        }
        app.processEvents(QEventLoop::WaitForMoreEvents);
    }
    setWindowView(nullptr);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    PretendTrayShell shell;
    setOsShell(&shell);
    int code = 0;
    if (mode == "first") {
        code = runFirst(app);
    } else if (mode == "second" || mode == "probe") {
        WindowExtenderClass ext;
        say("found " + std::to_string(ext.IsInstanceRunning()));
        if (mode == "second")
            say("restored " + std::to_string(int(ext.RestoreInstanceRunning())));
    } else {
        code = 2;
    }
    setOsShell(nullptr);
    return code;
}
