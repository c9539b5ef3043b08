// The window extender over the Qt shell service (offscreen): no tray, so
// AddTrayIcon answers 0 and a minimise brings the window back; top-most set
// on the Qt window; with a tray, clicks on the real QSystemTrayIcon reaching
// their hooks and the Qt window hidden and shown again; the program losing
// the activation and a session end that comes without a question; two real
// instances of a small program, the second finding the first's process id
// and bringing it back from the tray, shown and active; the stale lock of a
// killed first instance counting as none; the instances' folder used only
// when it is the user's own and closed to others.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSystemTrayIcon>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/dialogs/message.h"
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

// A desktop with a tray as far as the extender can tell: the icons are
// Qt's own, shown nowhere under offscreen.
struct TrayQtOsShell : QtOsShell {
    bool trayAvailable() const override { return true; }
};

struct LoggingExtender : WindowExtenderClass {
    std::vector<std::string> log;
    void TrayIconMouseLeft() override { log.push_back("left"); }
    void TrayIconMouseRight() override { log.push_back("right"); }
    void TrayIconMouseLeft2() override { log.push_back("left2"); }
    void TrayIconMouseRight2() override { log.push_back("right2"); }
};

template <class Shell>
class ExtenderQtWith : public QtViewFixture {
protected:
    Shell shell;
    OsShell *before = setOsShell(&shell);
    LoggingExtender ext;
    Window *main = nullptr;
    bool ended = false;

    ~ExtenderQtWith() override { setOsShell(before); }

    // A main window whose loop hands every event to the extender and notes
    // the notifications and the close-down that reach it; event::User ends it.
    void open()
    {
        START([this] {
            Window w(windowDef("tevotest$addons_extender_qt", "P1$MAIN"), "Main");
            w.open();
            main = &w;
            ext.Init(w, 1, 1, "", std::string_view("Tevo Accounts"));
            while (w.accept()) {
                ext.TakeEvent();
                if (w.event().code == event::Notify)
                    ext.log.push_back("notify " + std::to_string(w.event().notifyCode));
                if (w.event().code == event::CloseDown)
                    ext.log.push_back("close-down");
                if (w.event().code == event::User)
                    break;
            }
            main = nullptr;
            ended = true;
        });
        settle();
        ASSERT_NE(main, nullptr);
    }
    QWidget *host() { return view_.window(main->id())->host(); }
    void post(const Event &e)
    {
        postEvent(main->thread(), e);
        settle();
    }
    void finish()
    {
        if (main)
            post(Event{.code = event::User, .window = main->id()});
        EXPECT_TRUE(ended);
    }
    // The desktop ending the session without asking first: Qt's Quit, sent
    // as the platform sends it, while the application's loop runs.
    void endSessionUnasked()
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });   // the shell took the Quit
        QApplication::exec();
        settle();
    }
};

using ExtenderQt = ExtenderQtWith<QtOsShell>;
using ExtenderQtTray = ExtenderQtWith<TrayQtOsShell>;

TEST_F(ExtenderQt, WithoutATrayTheWindowStaysAndTopMostReachesTheQtWindow)
{
    ASSERT_FALSE(shell.trayAvailable());
    open();
    EXPECT_EQ(ext.AddTrayIcon(), 0);
    post(userWindowEvent(main->id(), event::Iconized));
    EXPECT_EQ(ext.OnTray, 0);
    EXPECT_FALSE(main->prop(0, Prop::Hide).truth());
    EXPECT_FALSE(main->prop(0, Prop::Iconize).truth());
    EXPECT_TRUE(host()->isVisible());

    EXPECT_FALSE(host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ext.SetTopWindow(1);
    settle();
    EXPECT_TRUE(host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(host()->isVisible());
    ext.SetTopWindow(0);
    settle();
    EXPECT_TRUE(host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    finish();
}

TEST_F(ExtenderQtTray, ClicksOnTheRealTrayIconReachTheirHooksAndTheWindowHidesAndComesBack)
{
    open();
    post(userWindowEvent(main->id(), event::Iconized));
    ASSERT_EQ(ext.OnTray, 1);
    EXPECT_FALSE(host()->isVisible());
    const QList<QSystemTrayIcon *> icons = shell.findChildren<QSystemTrayIcon *>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons.front()->toolTip(), "Tevo Accounts");
    struct ClickCase {
        QSystemTrayIcon::ActivationReason why;
        std::vector<std::string> log;
    };
    const std::vector<ClickCase> clicks = {
        {QSystemTrayIcon::Trigger, {"left", "notify 1633"}},
        {QSystemTrayIcon::Context, {"right", "notify 1634"}},
        {QSystemTrayIcon::DoubleClick, {"left2", "notify 1635"}},
        {QSystemTrayIcon::MiddleClick, {}},
    };
    for (const ClickCase &c : clicks) {
        SCOPED_TRACE(int(c.why));
        ext.log.clear();
        emit icons.front()->activated(c.why);
        settle();
        EXPECT_EQ(ext.log, c.log);
        EXPECT_EQ(ext.OnTray, 1);
    }
    shellRestoreAsked();
    settle();
    EXPECT_EQ(ext.OnTray, 0);
    EXPECT_TRUE(shell.findChildren<QSystemTrayIcon *>().isEmpty());
    EXPECT_TRUE(host()->isVisible());
    finish();
}

TEST_F(ExtenderQt, LosingTheActivationAndASessionEndWithoutAQuestionReachTheMainWindow)
{
    open();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_EQ(ext.log, (std::vector<std::string>{"notify " + std::to_string(ext.kDeactivated)}));
    ext.log.clear();
    endSessionUnasked();
    EXPECT_EQ(ext.log, (std::vector<std::string>{"notify " + std::to_string(ext.kSessionEnd), "close-down"}));
    EXPECT_FALSE(programEndRequested());
    finish();
}

TEST_F(ExtenderQt, WithoutAnExtenderASessionEndAsksTheProgramToCloseInOrder)
{
    ASSERT_FALSE(programEndRequested());
    endSessionUnasked();
    EXPECT_TRUE(programEndRequested());
}

TEST(ExtenderInstanceFolder, WithoutARuntimeFolderOnlyAPrivateOneOfTheUsersOwnIsUsed)
{
    ScratchFolder dir;
    dir.setEnv("XDG_RUNTIME_DIR", std::nullopt);
    dir.setEnv("TMPDIR", dir.path());
    const std::string mine = dir.at("tevo-" + std::to_string(::getuid()));
    QtOsShell shell;
    ASSERT_EQ(QtOsShell::instanceFolder(), mine);
    EXPECT_EQ(std::filesystem::status(mine).permissions(), std::filesystem::perms::owner_all);
    // Opened to others (or made by another user): no lock, no socket, no instance.
    std::filesystem::permissions(mine, std::filesystem::perms::all);
    EXPECT_EQ(QtOsShell::instanceFolder(), "");
    EXPECT_TRUE(shell.claimInstance("TEVOFOLDER-1"));
    EXPECT_EQ(shell.instanceHolder("TEVOFOLDER-1"), 0);
    EXPECT_FALSE(std::filesystem::exists(mine + "/TEVOFOLDER-1.lock"));
    std::filesystem::permissions(mine, std::filesystem::perms::owner_all);
    EXPECT_TRUE(shell.claimInstance("TEVOFOLDER-1"));
    EXPECT_EQ(shell.instanceHolder("TEVOFOLDER-1"), long(::getpid()));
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
    EXPECT_EQ(line(first), "tray shown=0");
    const std::string pid = ready.substr(6);
    EXPECT_EQ(run("second"), "found " + pid + "\nrestored 1");
    EXPECT_EQ(line(first), "back hidden=0 active=1 shown=1 qtactive=1");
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
