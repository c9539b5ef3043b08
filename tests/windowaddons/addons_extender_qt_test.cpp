// The window extender over the Qt shell service (offscreen): no tray, so
// AddTrayIcon answers 0 and a minimise brings the window back; top-most set
// on the Qt window; two real instances of a small program, the second
// finding the first's process id and bringing it back from the tray, shown
// and active; the stale lock of a killed first instance counting as none.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <string>

#include "runtime/qt/qt_os_shell.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/support/scratch_home.h"
#include "runtime/system/processes.h"
#include "runtime/threads/threads.h"
#include "windowaddons/window_extender.h"

namespace tevo::testing {
namespace {

const WindowDefRegistration extenderQtDef("tevotest$addons_extender_qt", {
    .label = "P1$MAIN",
    .caption = "Main",
    .at = {0, 0, 160, 80},
});

class ExtenderQt : public QtViewFixture {
protected:
    QtOsShell shell;
    OsShell *before = setOsShell(&shell);
    ~ExtenderQt() override { setOsShell(before); }
};

TEST_F(ExtenderQt, WithoutATrayTheWindowStaysAndTopMostReachesTheQtWindow)
{
    ASSERT_FALSE(shell.trayAvailable());
    WindowExtenderClass ext;
    bool ended = false;
    Window *shown = nullptr;
    START([&] {
        Window w(windowDef("tevotest$addons_extender_qt", "P1$MAIN"), "Main");
        w.open();
        shown = &w;
        ext.Init(w, 1, 1, "", std::nullopt);
        while (w.accept()) {
            ext.TakeEvent();
            if (w.event().code == event::User)
                break;
        }
        ended = true;
    });
    settle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ext.AddTrayIcon(), 0);
    postEvent(shown->thread(), userWindowEvent(shown->id(), event::Iconized));
    settle();
    EXPECT_EQ(ext.OnTray, 0);
    EXPECT_FALSE(shown->prop(0, Prop::Hide).truth());
    EXPECT_FALSE(shown->prop(0, Prop::Iconize).truth());

    QWidget *host = view_.window(shown->id())->host();
    EXPECT_FALSE(host->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ext.SetTopWindow(1);
    settle();
    EXPECT_TRUE(host->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(host->isVisible());
    ext.SetTopWindow(0);
    settle();
    EXPECT_TRUE(host->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    postEvent(shown->thread(), Event{.code = event::User, .window = shown->id()});
    settle();
    EXPECT_TRUE(ended);
}

// Two instances of the helper program, run from a copy of it under a name
// of this test's own, so no other test's instances count.
class ExtenderInstances : public ::testing::Test {
protected:
    ScratchFolder dir;
    std::string program;

    void SetUp() override
    {
        const std::filesystem::path built = std::filesystem::path(programFilePath()).parent_path() / "tevoinstance";
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        program = dir.at("tevoinstance" + std::to_string(::getpid()));
        std::filesystem::copy_file(built, program);
        std::filesystem::create_directory(dir.at("run"));
    }
    void start(QProcess &p, const char *mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.at("run")));
        env.insert("LD_LIBRARY_PATH",
                   QString::fromStdString(std::filesystem::path(programFilePath()).parent_path().string()));
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(program), {QString::fromLatin1(mode)});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    static std::string line(QProcess &p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(20000))
                return "(nothing: " + p.readAllStandardError().toStdString() + ")";
        return p.readLine().trimmed().toStdString();
    }
    std::string run(const char *mode)
    {
        QProcess p;
        start(p, mode);
        EXPECT_TRUE(p.waitForFinished(20000));
        return p.readAllStandardOutput().trimmed().toStdString();
    }
};

TEST_F(ExtenderInstances, TheSecondFindsTheFirstAndBringsItBackFromTheTray)
{
    QProcess first;
    start(first, "first");
    const std::string ready = line(first);
    ASSERT_TRUE(ready.starts_with("ready ")) << ready;
    EXPECT_EQ(line(first), "tray");
    const std::string pid = ready.substr(6);
    EXPECT_EQ(run("second"), "found " + pid + "\nrestored 1");
    EXPECT_EQ(line(first), "back hidden=0 active=1");
    EXPECT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(ExtenderInstances, TheStaleLockOfAKilledInstanceCountsAsNone)
{
    QProcess first;
    start(first, "first");
    const std::string ready = line(first);
    ASSERT_TRUE(ready.starts_with("ready ")) << ready;
    EXPECT_EQ(run("probe"), "found" + ready.substr(5));
    ::kill(pid_t(first.processId()), SIGKILL);
    EXPECT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(run("probe"), "found 0");
}

} // namespace
} // namespace tevo::testing
