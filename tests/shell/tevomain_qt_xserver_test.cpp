// The program under a real X server: Xvfb on a display of its own,
// tevomain started by ./run.sh in an empty data folder, the current periods it asks
// for first (centred on the screen) confirmed with Enter (xdotool) once it
// has the focus, its frame found on the screen filling it (no place kept
// yet, no window manager), a screenshot written once the frame is painted
// (tevomain_frame.png beside the tests), the program closed through its
// menu (Alt+F, then, once the menu shows, the access key of "E&xit", typed
// by xdotool) and its exit code read. Each step is taken once: a key that
// is lost fails the test at the deadline of what it should have brought.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/shell/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace tevo::testing;

TEST(TevomainOnAnXServer, TheFrameAppearsAndTheMenusExitEndsTheProgramWithCodeZero)
{
    XServer x;
    if (!tevo::test::needService(x.start()))
        return;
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
    StopAtEnd running{program};

    // The visible windows titled "Tevo Accounts", one id a line.
    auto titled = [&] { return output(shell + "xdotool search --onlyvisible --name '^Tevo Accounts$' 2>/dev/null"); };

    // First the current periods (titled as the product). The wait covers run.sh's package
    // check and its build of an up-to-date tree, which on a loaded machine
    // alone can take longer than the program's start.
    std::string periods;
    const bool asked = waitFor(
        [&] {
            periods = titled();
            return !periods.empty();
        },
        90s);
    ASSERT_TRUE(asked) << "the current periods window did not appear";
    periods = periods.substr(0, periods.find('\n'));
    // Opened before the frame, it is centred on the screen.
    const Geometry first = geometryOf(shell, periods);
    EXPECT_NEAR(first.x + first.width / 2, kScreenWidth / 2, 2) << first.text;
    EXPECT_NEAR(first.y + first.height / 2, kScreenHeight / 2, 2) << first.text;

    // Enter confirms it, its default button being OK.
    ASSERT_TRUE(succeeds(shell + "timeout 10 xdotool windowfocus --sync " + periods +
                         " key --clearmodifiers Return >/dev/null 2>&1"))
        << "the current periods window did not take the focus";

    // Then the frame: a window of that title other than the periods window.
    std::string window;
    bool periodsGone = false;
    waitFor(
        [&] {
            std::istringstream ids(titled());
            window.clear();
            periodsGone = true;
            for (std::string id; std::getline(ids, id);) {
                periodsGone = periodsGone && id != periods;
                if (!id.empty() && id != periods && window.empty())
                    window = id;
            }
            return !window.empty() && periodsGone;
        },
        15s);
    ASSERT_FALSE(window.empty()) << "no frame \"Tevo Accounts\" appeared after the current periods were confirmed";
    ASSERT_TRUE(periodsGone) << "the current periods window stayed open";
    EXPECT_NE(output(shell + "xwininfo -root -tree").find("\"Tevo Accounts\": (\"tevomain\""), std::string::npos);
    // No place kept yet: the frame fills the screen, with no window manager
    // to do it.
    const Geometry frame = geometryOf(shell, window);
    EXPECT_EQ(frame.x, 0) << frame.text;
    EXPECT_EQ(frame.y, 0) << frame.text;
    EXPECT_EQ(frame.width, kScreenWidth) << frame.text;
    EXPECT_EQ(frame.height, kScreenHeight) << frame.text;

    // A screenshot of the whole screen, through Qt's own grab, once the
    // frame has painted over the black root.
    const Screen screen(x.display);
    EXPECT_TRUE(screen.saveWhen(
        "tevomain_frame.png", [&](const QImage &shot) { return painted(shot, placeOf(frame)); }, 10s))
        << "the frame was never painted";

    // Exit through the menu: Alt+F opens "&File" (a window more of the
    // program's), x chooses "E&xit".
    const std::size_t windowsBefore = windowsOf(shell, program).size();
    std::optional<int> code;
    const bool menuShown =
        succeeds(shell + "timeout 10 xdotool windowfocus --sync " + window + " key --clearmodifiers alt+f") &&
        waitFor([&] { return windowsOf(shell, program).size() > windowsBefore; }, 10s);
    if (menuShown && succeeds(shell + "xdotool key x"))
        code = waitExit(program, 10s);
    running.ended = code.has_value();
    ASSERT_TRUE(menuShown) << "the File menu did not show after Alt+F";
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
