// What the tests that run a program under a real X server share: child
// processes started and stopped, a command's output, a wait on a
// condition, Xvfb on a display of its own, a window's place as xwininfo
// tells it, a screenshot through Qt's own grab, and the build folder the
// programs lie in.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tevo::testing {

// A child process with its own environment additions and folder; keepFd
// marks the X server, whose descriptor for the display number stays open
// (and whose notes on standard error are dropped).
pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env = {},
            const std::string &folder = {}, int keepFd = -1);
// The child's exit code once it ended within the limit.
std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit);
// SIGTERM, then SIGKILL after five seconds.
void stop(pid_t pid);
// What a shell command wrote on its standard output.
std::string output(const std::string &command);
bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit);

inline constexpr int kScreenWidth = 1024, kScreenHeight = 700;

// Xvfb on the first free display it finds itself (-displayfd); start()
// answers false when it does not start. Stopped when it goes.
struct XServer {
    pid_t pid = -1;
    std::string display;

    bool start();
    ~XServer() { stop(pid); }
};

// A window's place on the screen as xwininfo tells it.
struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    std::string text;   // what xwininfo said
};
Geometry geometryOf(const std::string &shell, const std::string &window);

// The whole screen of that display through Qt's own grab, written as a PNG
// to file; false when nothing could be grabbed or written. Makes and ends
// a QGuiApplication of its own on the xcb platform.
bool screenshot(const std::string &display, const std::string &file);

// The build folder this test was built in (the programs lie in its bin/).
std::string buildFolder();

} // namespace tevo::testing
