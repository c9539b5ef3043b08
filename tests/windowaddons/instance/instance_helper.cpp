// A small program of the window extender's single-instance test, started
// as two instances. "first": a main window with an extender, minimised to
// a pretended tray, prints "ready <pid>", then "tray", and waits until it is
// asked back, printing "back hidden=<0|1> active=<0|1>". "second": prints
// "found <pid>" for another running instance and "restored <0|1>" after
// asking it back. "probe": prints only "found <pid>".
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <string>

#include "runtime/qt/qt_os_shell.h"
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

// The real lock and socket, and a tray that takes every icon, since the
// offscreen platform has none.
struct PretendTrayShell : QtOsShell {
    bool trayAvailable() const override { return true; }
    bool trayAdd(const TrayIconRecord &) override { return true; }
    bool trayModify(const TrayIconRecord &) override { return true; }
    bool trayDelete(const TrayIconRecord &) override { return true; }
};

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int runFirst(QApplication &app)
{
    Scheduler scheduler;
    bool done = false;
    START([&] {
        Window w(windowDef("tevotest$instance", "P1$MAIN"), "Instance");
        w.open();
        WindowExtenderClass ext;
        ext.Init(w, 1, 1, "", std::nullopt);
        say("ready " + std::to_string(::getpid()));
        postEvent(THREAD(), userWindowEvent(w.id(), event::Iconized));
        bool onTray = false;
        while (w.accept()) {
            ext.TakeEvent();
            if (ext.OnTray && !onTray) {
                onTray = true;
                say("tray");
            }
            if (onTray && !ext.OnTray) {
                say(std::string("back hidden=") + (w.prop(0, Prop::Hide).truth() ? "1" : "0") +
                    " active=" + (w.prop(0, Prop::Active).truth() ? "1" : "0"));
                break;
            }
        }
        done = true;
    });
    for (;;) {
        scheduler.runUntilIdle();
        if (done)
            break;
        app.processEvents(QEventLoop::WaitForMoreEvents);
    }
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
