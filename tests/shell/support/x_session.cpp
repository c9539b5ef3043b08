// The shared pieces of the X-server tests (see x_session.h).
#include "tests/shell/support/x_session.h"

#include <QPixmap>
#include <QScreen>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace tevo::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The parent gets fork's result at once, -1 included; the child never returns from here. It either
// becomes the program or ends with 126 (folder not entered) or 127 (program not run), which
// waitExit reports like any other exit code. The descriptor keepFd names stays open because pipe()
// sets no close-on-exec flag; the argument itself only decides whether standard error is dropped.
pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &folder,
            int keepFd)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // putenv keeps the pointer it is given, so the strings must live until execvp; the child's
    // copy of env does.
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

// Gives nothing while the child still runs at the limit. A child ended by a signal counts as 128
// plus its number, so SIGKILL (9) gives 137.
std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit)
{
    // The descriptor turns readable when the child ends; a child already
    // ended makes it readable at once.
    if (const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); fd >= 0) {
        const auto until = Clock::now() + limit;
        pollfd p{fd, POLLIN, 0};
        for (;;) {
            // Worked out afresh after each interrupted poll, so signals do not stretch the limit.
            // It is held at 0 or more because a negative timeout makes poll wait without end.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) >= 0 || errno != EINTR)
                break;
        }
        close(fd);
    }
    int status = 0;
    // This also reaps the child, so its code can be had only once: a later call for the same pid
    // gives nothing.
    if (waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return std::nullopt;
}

void stop(pid_t pid)
{
    // An XServer never started still has pid -1, and kill would take 0 or -1 as a whole group of
    // processes.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!waitExit(pid, 5s)) {
        kill(pid, SIGKILL);
        // Waited on again so that the killed child is reaped and leaves no zombie.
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

bool succeeds(const std::string &command) { return std::system(command.c_str()) == 0; }

// The condition is asked at least once, even with a limit of zero, and once more after the last
// sleep, so the call can overrun the limit slightly.
bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(50ms);   // between two looks at another process
    }
    return true;
}

test::ServiceStart XServer::start()
{
    if (output("command -v Xvfb").empty())
        return test::startFailed("Xvfb is not installed: install the xvfb package (./test.sh does)");
    int fds[2];
    if (pipe(fds) != 0)
        return test::startFailed(std::string("no pipe for Xvfb's display number: ") + std::strerror(errno));
    pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-br", "-nolisten",
                 "tcp"},
                {}, {}, fds[1]);
    // With the parent's copy of the write end closed, read reports the end of the pipe if Xvfb
    // dies, and the loop stops early.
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
    // Only the newline proves the number complete: "99" without it could be the start of a longer
    // one. On failure pid stays set, so the destructor still stops the child.
    if (number.empty() || number.back() != '\n')
        return test::startFailed("Xvfb did not tell its display number within 10 seconds (or ended before)");
    number.pop_back();
    display = ":" + number;
    return {};
}

// The shell text is put straight before the command, so it must end in a space, as in "DISPLAY=:99
// ".
std::vector<std::string> windowsOf(const std::string &shell, pid_t pid)
{
    std::istringstream ids(output(shell + "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
    std::vector<std::string> found;
    for (std::string id; std::getline(ids, id);)
        if (!id.empty())
            found.push_back(id);
    return found;
}

Geometry geometryOf(const std::string &shell, const std::string &window)
{
    Geometry g;
    g.text = output(shell + "xwininfo -id " + window + " 2>/dev/null");
    // A label not found gives -1; atoi skips the blanks between label and number.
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

Screen::Screen(const std::string &display)
{
    // Both variables must be set before the application is built, which reads them to choose its
    // platform and display.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.c_str());
    // QGuiApplication keeps a reference to argc, so argc_ and argv_ are members declared before
    // app_ and outlive it.
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

QImage Screen::grab() const { return app_->primaryScreen()->grabWindow(0).toImage(); }

bool Screen::saveWhen(const std::string &file, const std::function<bool(const QImage &)> &shows,
                      std::chrono::milliseconds limit) const
{
    // Kept outside the condition so that the picture saved is the very one that was accepted, not
    // a later grab.
    QImage shot;
    if (!waitFor(
            [&] {
                shot = grab();
                return !shot.isNull() && shows(shot);
            },
            limit))
        return false;
    return shot.save(QString::fromLocal8Bit(file.c_str()));
}

QRect placeOf(const Geometry &g) { return QRect(g.x, g.y, g.width, g.height); }

bool painted(const QImage &screen, const QRect &area)
{
    // Clipped to the picture, since a window may reach past the screen; nothing left counts as not
    // painted.
    const QRect inside = area.intersected(screen.rect());
    if (inside.isEmpty())
        return false;
    const QRgb first = screen.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (screen.pixel(x, y) != first)
                return true;
    return false;
}

int pixelsChanged(const QImage &before, const QImage &after, const QRect &area)
{
    // Only pixels lying in both pictures are compared, so differing sizes are not counted as
    // change.
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

std::string buildFolder()
{
    // The link names the running test, so /b/bin/some_test gives /b, whatever the current folder
    // is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

} // namespace tevo::testing
