// What the tests that run a program under a real X server share: child
// processes started and stopped, a command's output and status, a wait on
// a condition, Xvfb on a display of its own, the windows a program shows
// and a window's place as xwininfo tells it, the screen grabbed through
// Qt's own grab, and the build folder the programs lie in. Every wait here
// ends when its condition holds or its deadline passes, and the caller
// fails on the deadline: none decides by the clock alone.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include "support/needed_service.h"

namespace tevo::testing {

// A child process with its own environment additions and folder; keepFd
// marks the X server, whose descriptor for the display number stays open
// (and whose notes on standard error are dropped).
pid_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env = {},
            const std::string &folder = {}, int keepFd = -1);
// The child's exit code once it ended within the limit (waited on through
// a descriptor of the process, so the answer comes as the child ends).
std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit);
// SIGTERM, then SIGKILL after five seconds.
void stop(pid_t pid);
// Stops the child when the scope ends (a test that failed half-way),
// unless its end was seen and told here (`ended`).
struct StopAtEnd {
    pid_t pid;
    bool ended = false;
    ~StopAtEnd()
    {
        if (!ended)
            stop(pid);
    }
};
// What a shell command wrote on its standard output.
std::string output(const std::string &command);
// Whether a shell command ended with status 0.
bool succeeds(const std::string &command);
// Asks `done` until it holds (true) or the limit passes (false).
bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds limit);

inline constexpr int kScreenWidth = 1024, kScreenHeight = 700;

// Xvfb on the first free display it finds itself (-displayfd), its root
// window black (-br), so a window not yet painted shows one colour. start()
// says why it did not start (./test.sh installs Xvfb, so that fails the
// test). Stopped when it goes.
struct XServer {
    pid_t pid = -1;
    std::string display;

    test::ServiceStart start();
    ~XServer() { stop(pid); }
};

// The ids of the visible windows of a process (its _NET_WM_PID), menus and
// other pop-ups included, one a line, as xdotool lists them.
std::vector<std::string> windowsOf(const std::string &shell, pid_t pid);

// A window's place on the screen as xwininfo tells it.
struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    std::string text;   // what xwininfo said
};
Geometry geometryOf(const std::string &shell, const std::string &window);

// The whole screen of a display through Qt's own grab, on a
// QGuiApplication of its own (xcb platform) that lives as long as this.
class Screen {
public:
    explicit Screen(const std::string &display);
    QImage grab() const;
    // Grabs until `shows` holds for the picture, for at most `limit`, and
    // writes that picture to `file` as a PNG; false when it never held or
    // nothing could be written.
    bool saveWhen(const std::string &file, const std::function<bool(const QImage &)> &shows,
                  std::chrono::milliseconds limit) const;

private:
    int argc_ = 1;
    char name_[24] = "x_session_screenshot";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// The part of a picture where the window lies.
QRect placeOf(const Geometry &g);
// Whether that part holds more than one colour: something was painted on
// the black root there.
bool painted(const QImage &screen, const QRect &area);
// How many pixels of that part differ between two pictures.
int pixelsChanged(const QImage &before, const QImage &after, const QRect &area);

// The build folder this test was built in (the programs lie in its bin/).
std::string buildFolder();

} // namespace tevo::testing
