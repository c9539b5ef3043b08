// The program under a real X server: Xvfb on a display of its own,
// tevomain started by ./run.sh in an empty data folder, the current periods it asks
// for first (centred on the screen) confirmed with Enter (xdotool), its frame
// found on the screen filling it (no place kept yet, no window manager),
// a screenshot written (tevomain_frame.png beside the tests), the program
// closed through its menu (Alt+F, then the access key of "E&xit", typed by
// xdotool) and its exit code read. Skipped only when Xvfb cannot start.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A child process with its own environment additions and folder; keepFd
// marks the X server, whose descriptor for the display number stays open.
pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env = {},
            const std::string &folder = {}, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const std::string &e : env)
        putenv(const_cast<char *>(e.c_str()));
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        _exit(126);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    if (keepFd >= 0)   // the X server: its notes are noise here
        dup2(null, STDERR_FILENO);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The child's exit code once it ended within the limit.
std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (Clock::now() > until)
            return std::nullopt;
        std::this_thread::sleep_for(50ms);
    }
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!waitExit(pid, 5s)) {
        kill(pid, SIGKILL);
        waitExit(pid, 5s);
    }
}

std::string output(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

constexpr int kScreenWidth = 1024, kScreenHeight = 700;

// Xvfb on the first free display it finds itself (-displayfd); start()
// answers false when it does not start.
struct XServer {
    pid_t pid = -1;
    std::string display;

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"},
                    {}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto until = Clock::now() + 10s;
        while (Clock::now() < until && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 200) > 0) {
                char c;
                if (read(fds[0], &c, 1) != 1)
                    break;
                number += c;
            }
        }
        close(fds[0]);
        if (number.empty() || number.back() != '\n')
            return false;
        number.pop_back();
        display = ":" + number;
        return true;
    }
    ~XServer() { stop(pid); }
};

// A window's place on the screen as xwininfo tells it.
struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    std::string text;   // what xwininfo said
};

Geometry geometryOf(const std::string &shell, const std::string &window)
{
    Geometry g;
    g.text = output(shell + "xwininfo -id " + window + " 2>/dev/null");
    const auto number = [&](const char *label) {
        const std::size_t at = g.text.find(label);
        return at == std::string::npos ? -1 : std::atoi(g.text.c_str() + at + std::strlen(label));
    };
    g.x = number("Absolute upper-left X:");
    g.y = number("Absolute upper-left Y:");
    g.width = number("Width:");
    g.height = number("Height:");
    return g;
}

// The build folder this test was built in: run.sh builds tevomain there (a
// no-op, the test depending on it) instead of configuring a build of its own.
std::string buildFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

TEST(TevomainOnAnXServer, TheFrameAppearsAndTheMenusExitEndsTheProgramWithCodeZero)
{
    XServer x;
    if (!x.start())
        GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    const std::string shell = "DISPLAY=" + x.display + " ";
    ASSERT_NE(output("command -v xdotool"), "") << "xdotool is missing: install the xdotool package";

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tevo-xserver-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    // Started as a user starts it: ./run.sh, which execs the program, so the
    // child's exit code is the program's.
    const pid_t program = spawn({std::string(TEVO_SOURCE_DIR) + "/run.sh"},
                                {"DISPLAY=" + x.display, "QT_QPA_PLATFORM=xcb", "TEVO_BUILD_DIR=" + buildFolder(),
                                 "TEVO_DATA_DIR=" + data.string()});
    ASSERT_GT(program, 0);

    // The visible windows titled "Tevo Accounts", one id a line.
    auto titled = [&] { return output(shell + "xdotool search --onlyvisible --name '^Tevo Accounts$' 2>/dev/null"); };

    // First the current periods (titled as the product), confirmed with
    // Enter, its default button being OK.
    std::string periods;
    const bool asked = waitFor(
        [&] {
            periods = titled();
            return !periods.empty();
        },
        15s);
    if (!asked)
        stop(program);
    ASSERT_TRUE(asked) << "the current periods window did not appear";
    periods = periods.substr(0, periods.find('\n'));
    // Opened before the frame, it is centred on the screen.
    const Geometry first = geometryOf(shell, periods);
    EXPECT_NEAR(first.x + first.width / 2, kScreenWidth / 2, 2) << first.text;
    EXPECT_NEAR(first.y + first.height / 2, kScreenHeight / 2, 2) << first.text;

    // Then the frame: a window of that title other than the periods window.
    std::string window;
    auto lastPress = Clock::now() - 10s;
    const bool shown = waitFor(
        [&] {
            std::istringstream ids(titled());
            for (std::string id; std::getline(ids, id);)
                if (!id.empty() && id != periods) {
                    window = id;
                    return true;
                }
            if (Clock::now() - lastPress > 3s) {   // pressed again should the first Enter be lost
                output(shell + "timeout 3 xdotool windowfocus --sync " + periods + " key --clearmodifiers Return 2>/dev/null");
                lastPress = Clock::now();
            }
            return false;
        },
        15s);
    if (!shown)
        stop(program);
    ASSERT_TRUE(shown) << "no frame \"Tevo Accounts\" appeared after the current periods were confirmed";
    EXPECT_NE(output(shell + "xwininfo -root -tree").find("\"Tevo Accounts\": (\"tevomain\""), std::string::npos);
    // No place kept yet: the frame fills the screen, with no window manager
    // to do it.
    const Geometry frame = geometryOf(shell, window);
    EXPECT_EQ(frame.x, 0) << frame.text;
    EXPECT_EQ(frame.y, 0) << frame.text;
    EXPECT_EQ(frame.width, kScreenWidth) << frame.text;
    EXPECT_EQ(frame.height, kScreenHeight) << frame.text;

    // A screenshot of the whole screen, through Qt's own grab.
    {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", x.display.c_str());
        int argc = 1;
        char name[] = "tevomain_qt_xserver_test";
        char *argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        std::this_thread::sleep_for(500ms);   // let the frame paint once
        const QImage shot = app.primaryScreen()->grabWindow(0).toImage();
        EXPECT_TRUE(shot.save(QStringLiteral("tevomain_frame.png")));
        EXPECT_GT(shot.width(), 0);
    }

    // Exit through the menu: Alt+F opens "&File", x chooses "E&xit".
    std::optional<int> code;
    for (int attempt = 0; attempt < 3 && !code; ++attempt) {
        output(shell + "xdotool windowfocus --sync " + window + " key --clearmodifiers alt+f");
        std::this_thread::sleep_for(400ms);
        output(shell + "xdotool key x");
        code = waitExit(program, 6s);
    }
    if (!code)
        stop(program);
    ASSERT_TRUE(code) << "the program did not end after E&xit";
    EXPECT_EQ(*code, 0);

    // The frame closed through its own ending: it wrote its place, maximised
    // with the place it is restored to (its definition's size, 320 x 207).
    std::ifstream ini(data / "tevomain.INI");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("[MainMenu]\nMaximize=1\nMinimize=0\nXPos=0\nYPos=0\nWidth=320\nHeight=207\n"),
              std::string::npos)
        << text.str();
    std::filesystem::remove_all(data);
}

} // namespace
