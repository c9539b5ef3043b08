// tevohtmledit under a real X server: Xvfb on a display of its own, the
// program started on a document, its window "HTML Editor - notice.htm" found on the
// screen with the editor's widget in it, a word typed into the editor
// (xdotool), a screenshot written (htmledit_window.png beside the tests),
// the window closed through its menu (Alt+F, then the access key of
// "&Close"), the question about the changed document answered with Enter
// (its default, Yes), and the typed word found in the file the program
// saved before it ended with code 0. Skipped only when Xvfb cannot start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/shell/support/file_text.h"
#include "tests/shell/support/x_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace tevo::testing;

// The first visible window of that title other than `besides`.
std::string windowTitled(const std::string &shell, const std::string &title, const std::string &besides = {})
{
    std::istringstream ids(output(shell + "xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);)
        if (!id.empty() && id != besides)
            return id;
    return {};
}

TEST(HtmlEditOnAnXServer, ATypedWordIsSavedWhenTheChangedDocumentIsClosedThroughTheMenu)
{
    XServer x;
    if (!x.start())
        GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    const std::string shell = "DISPLAY=" + x.display + " ";
    ASSERT_NE(output("command -v xdotool"), "") << "xdotool is missing: install the xdotool package";

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tevo-htmledit-x-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path doc = dir / "notice.htm";
    std::ofstream(doc) << "<html><head><title>Notice</title></head><body><h2>Supplier notice</h2>"
                          "<p>Invoices are paid <b>within 30 days</b> of receipt.</p>"
                          "<ul><li>Quote the order number</li><li>Send one invoice per order</li></ul></body></html>";

    const pid_t program = spawn({buildFolder() + "/bin/tevohtmledit", doc.string()},
                                {"DISPLAY=" + x.display, "QT_QPA_PLATFORM=xcb"}, dir.string());
    ASSERT_GT(program, 0);

    std::string window;
    const bool shown = waitFor(
        [&] {
            window = windowTitled(shell, "HTML Editor - notice.htm");
            return !window.empty();
        },
        15s);
    if (!shown)
        stop(program);
    ASSERT_TRUE(shown) << "no window \"HTML Editor - notice.htm\" appeared";
    const Geometry g = geometryOf(shell, window);
    EXPECT_GT(g.width, 400) << g.text;
    EXPECT_GT(g.height, 300) << g.text;

    // A click into the document, then a word typed at the start of a line.
    output(shell + "xdotool windowfocus --sync " + window + " mousemove --window " + window + " "
           + std::to_string(g.width / 2) + " " + std::to_string(g.height - 40) + " click 1 key ctrl+Home");
    std::this_thread::sleep_for(300ms);
    output(shell + "xdotool type --delay 20 'Reviewed '");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(screenshot(x.display, "htmledit_window.png"));

    // "&Close" from the "&File" menu; the question that follows is a window
    // titled "HTML Editor", whose default button is Yes.
    std::optional<int> code;
    auto lastTry = Clock::now() - 10s;
    const bool closed = waitFor(
        [&] {
            if ((code = waitExit(program, 0ms)))
                return true;
            if (const std::string box = windowTitled(shell, "HTML Editor", window); !box.empty())
                output(shell + "timeout 3 xdotool windowfocus --sync " + box + " key --clearmodifiers Return");
            else if (Clock::now() - lastTry > 3s) {
                output(shell + "timeout 3 xdotool windowfocus --sync " + window + " key --clearmodifiers alt+f");
                std::this_thread::sleep_for(400ms);
                output(shell + "xdotool key c");
                lastTry = Clock::now();
            }
            return false;
        },
        20s);
    if (!closed)
        stop(program);
    ASSERT_TRUE(closed) << "the program did not end after &Close";
    EXPECT_EQ(*code, 0);
    const std::string saved = fileText(doc);
    EXPECT_NE(saved.find("Reviewed"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Supplier notice"), std::string::npos) << saved;
    std::filesystem::remove_all(dir);
}

} // namespace
