// The shared pieces of the X-server tests (see x_session.h).
#include "tests/shell/support/x_session.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace tevo::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &folder,
            int keepFd)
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

bool XServer::start()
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

bool screenshot(const std::string &display, const std::string &file)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.c_str());
    int argc = 1;
    char name[] = "x_session_screenshot";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::this_thread::sleep_for(500ms);   // let the windows paint once
    const QImage shot = app.primaryScreen()->grabWindow(0).toImage();
    return shot.width() > 0 && shot.save(QString::fromLocal8Bit(file.c_str()));
}

std::string buildFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

} // namespace tevo::testing
