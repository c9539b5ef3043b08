// tevohtmledit under a real X server: Xvfb on a display of its own, the
// program started on a document, its window "HTML Editor - notice.htm" found on the
// screen with the editor's widget in it, a word typed into the editor
// (xdotool), a screenshot written once the word is painted
// (htmledit_window.png beside the tests), the window closed through its
// menu (Alt+F, then, once the menu shows, the access key of "&Close"), the
// question about the changed document answered with Enter (its default,
// Yes), and the typed word found in the file the program saved before it
// ended with code 0. Each step is taken once, after what it needs is on
// the screen: a key that is lost fails the test at a deadline.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/shell/support/file_text.h"
#include "tests/shell/support/x_session.h"

namespace {

using namespace std::chrono_literals;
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
    if (!tevo::test::needService(x.start()))
        return;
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
    StopAtEnd running{program};

    std::string window;
    waitFor(
        [&] {
            window = windowTitled(shell, "HTML Editor - notice.htm");
            return !window.empty();
        },
        15s);
    ASSERT_FALSE(window.empty()) << "no window \"HTML Editor - notice.htm\" appeared";
    const Geometry g = geometryOf(shell, window);
    EXPECT_GT(g.width, 400) << g.text;
    EXPECT_GT(g.height, 300) << g.text;
    const Screen screen(x.display);
    QImage before;
    ASSERT_TRUE(waitFor(
        [&] {
            before = screen.grab();
            return painted(before, placeOf(g));
        },
        10s))
        << "the window was never painted";

    // A click into the document, then a word typed at the start of a line:
    // the server hands the program the keys in the order they were sent.
    ASSERT_TRUE(succeeds(shell + "timeout 10 xdotool windowfocus --sync " + window + " mousemove --window " + window +
                         " " + std::to_string(g.width / 2) + " " + std::to_string(g.height - 40) +
                         " click 1 key ctrl+Home"))
        << "the window did not take the focus";
    ASSERT_TRUE(succeeds(shell + "xdotool type --delay 20 'Reviewed '"));
    // The word shifts its line: far more pixels change than a blinking
    // cursor makes.
    EXPECT_TRUE(screen.saveWhen(
        "htmledit_window.png", [&](const QImage &shot) { return pixelsChanged(before, shot, placeOf(g)) > 200; },
        10s))
        << "the typed word was never painted";

    // "&Close" from the "&File" menu (a window more of the program's); the
    // question that follows is a window titled "HTML Editor", whose default
    // button is Yes.
    const std::size_t windowsBefore = windowsOf(shell, program).size();
    ASSERT_TRUE(succeeds(shell + "timeout 10 xdotool windowfocus --sync " + window + " key --clearmodifiers alt+f"));
    ASSERT_TRUE(waitFor([&] { return windowsOf(shell, program).size() > windowsBefore; }, 10s))
        << "the File menu did not show after Alt+F";
    ASSERT_TRUE(succeeds(shell + "xdotool key c"));
    std::string box;
    ASSERT_TRUE(waitFor(
        [&] {
            box = windowTitled(shell, "HTML Editor", window);
            return !box.empty();
        },
        10s))
        << "no question about the changed document after &Close";
    ASSERT_TRUE(succeeds(shell + "timeout 10 xdotool windowfocus --sync " + box + " key --clearmodifiers Return"))
        << "the question did not take the focus";
    const std::optional<int> code = waitExit(program, 10s);
    running.ended = code.has_value();
    ASSERT_TRUE(code) << "the program did not end after the question was answered";
    EXPECT_EQ(*code, 0);
    const std::string saved = fileText(doc);
    EXPECT_NE(saved.find("Reviewed"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Supplier notice"), std::string::npos) << saved;
    std::filesystem::remove_all(dir);
}

} // namespace
