// The program under a real X server: Xvfb on a display of its own,
// tevomain started by ./run.sh in an empty data folder, the current periods it asks
// for first (centred on the screen) confirmed with Enter (xdotool), its frame
// found on the screen filling it (no place kept yet, no window manager),
// a screenshot written (tevomain_frame.png beside the tests), the program
// closed through its menu (Alt+F, then the access key of "E&xit", typed by
// xdotool) and its exit code read. Skipped only when Xvfb cannot start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/shell/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace tevo::testing;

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
    // Enter, its default button being OK. The wait covers run.sh's package
    // check and its build of an up-to-date tree, which on a loaded machine
    // alone can take longer than the program's start.
    std::string periods;
    const bool asked = waitFor(
        [&] {
            periods = titled();
            return !periods.empty();
        },
        90s);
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
    EXPECT_TRUE(screenshot(x.display, "tevomain_frame.png"));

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
