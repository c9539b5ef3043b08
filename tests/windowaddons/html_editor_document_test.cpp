// HtmlEditorClass driving the real HTML editor control on a caller's window
// under Qt's offscreen platform: find-and-replace over many occurrences and
// with a replacement holding the find text, and saving: over an existing
// file, without a name, and saves the system refuses (a target that is a
// folder, a path under a file, a file that may not grow), which leave the
// old file whole, answer 0 and tell the user.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include "runtime/dialogs/script.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "tests/windowaddons/support/pelmor_probe.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/component/html_control.h"
#include "windowaddons/htmleditor/component/html_dialogs.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {
namespace html_editor_document_test {

namespace fs = std::filesystem;
using testing::PelmorCaller;

std::string readAll(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t occurrences(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

struct HtmlEditorDocument : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    Scheduler sched;
    Headless drv{sched};
    HtmlEditorClass editor;
    PelmorCaller caller;
    fs::path dir;

    static void SetUpTestSuite()
    {
        testing::ensureWidgetApp();
        html::registerHtmlDialogs();
    }
    HtmlEditorDocument()
    {
        ComponentRegistry::instance().add(html::HtmlControl::kProgId,
                                          [] { return std::make_unique<html::HtmlControl>(); });
        dir = fs::temp_directory_path()
              / ("tevo-hdoc-" + std::to_string(processId()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void SetUp() override
    {
        installDialogPresenter(script);
        testing::startPelmorCaller(drv, caller, editor, testing::probeCallerDef());
        editor.TimeOutSave = 1;
    }
    void TearDown() override
    {
        sched.requestClose();
        drv.settle();
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void onCaller(std::function<void()> body) { testing::runOnCaller(drv, caller, std::move(body)); }
    std::string html()
    {
        std::string h;
        onCaller([&] { h = editor.GetDocumentHtml(); });
        return h;
    }
};

TEST_F(HtmlEditorDocument, FindReplaceChangesEveryOccurrenceOnce)
{
    std::string page, dogs, hotdogs;
    for (int i = 0; i < 1000; ++i) {
        page += "<p>cat " + std::to_string(i) + "</p>";
        dogs += "<p>dog " + std::to_string(i) + "</p>";
        hotdogs += "<p>hotdog " + std::to_string(i) + "</p>";
    }
    onCaller([&] {
        editor.SetDocumentHtml(page);
        editor.FindReplace("cat", "dog");
    });
    EXPECT_EQ(html(), dogs);
    // The replacement holds the find text: each occurrence is replaced once.
    onCaller([&] { editor.FindReplace("dog", "hotdog"); });
    const std::string after = html();
    EXPECT_EQ(after, hotdogs);
    EXPECT_EQ(occurrences(after, "dog"), 1000u);
    // Nothing found changes nothing.
    onCaller([&] { editor.FindReplace("zebra", "x"); });
    EXPECT_EQ(html(), hotdogs);
}

TEST_F(HtmlEditorDocument, ASaveThatShowsAnswers1)
{
    const fs::path target = dir / "notes.htm";
    std::ofstream(target) << "old contents";
    std::uint8_t answer = 9;
    onCaller([&] {
        editor.SetDocumentHtml("<p>first</p>");
        answer = editor.SaveDocument(target.string());
    });
    EXPECT_EQ(answer, 1);
    EXPECT_NE(readAll(target).find("first"), std::string::npos);
    EXPECT_EQ(readAll(target).find("old contents"), std::string::npos);

    // Without a name: to the file last saved, shown by a clean document.
    onCaller([&] {
        editor.SelectText(0, 5);
        editor.ToggleBold();
        answer = editor.SaveDocument("");
    });
    EXPECT_EQ(answer, 1);
    EXPECT_NE(readAll(target).find("font-weight:700"), std::string::npos);

    // A file: address names the same file.
    onCaller([&] {
        editor.SetDocumentHtml("<p>second</p>");
        answer = editor.SaveDocument("file://" + target.string());
    });
    EXPECT_EQ(answer, 1);
    EXPECT_NE(readAll(target).find("second"), std::string::npos);
}

TEST_F(HtmlEditorDocument, AChangedDocumentNeverSavedHasNowhereToGo)
{
    std::uint8_t answer = 9;
    onCaller([&] {
        editor.SetDocumentHtml("<p>unsaved</p>");
        editor.SelectText(0, 3);
        editor.ToggleItalic();
        answer = editor.SaveDocument("");
    });
    EXPECT_EQ(answer, 0);
}

// A refused save leaves the old file whole, answers 0 and tells the user
// why, naming the file. Each refusal holds for root too.
TEST_F(HtmlEditorDocument, ARefusedSaveKeepsTheOldFileAndSaysSo)
{
    const fs::path old = dir / "old.htm";
    std::ofstream(old) << "old contents";
    fs::create_directories(dir / "folder");
    struct Case {
        const char *what;
        fs::path target;
        bool cannotGrow = false;
    };
    const Case cases[] = {
        {"a target that is a folder", dir / "folder"},
        {"a path under a file", old / "inside.htm"},
        {"the old file itself, when files may not grow", old, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script->expect({DialogKind::Message, c.target.string()}, pressed(button::Ok));
        const std::size_t shown = script->shown().size();
        std::uint8_t answer = 9;
        onCaller([&] {
            editor.SetDocumentHtml("<p>new text that is longer than the old</p>");
            rlimit was{};
            if (c.cannotGrow) {
                // What a full disk does: writing the new copy fails (EFBIG).
                std::signal(SIGXFSZ, SIG_IGN);
                getrlimit(RLIMIT_FSIZE, &was);
                rlimit small = was;
                small.rlim_cur = 4;
                setrlimit(RLIMIT_FSIZE, &small);
            }
            answer = editor.SaveDocument(c.target.string());
            if (c.cannotGrow)
                setrlimit(RLIMIT_FSIZE, &was);
        });
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(readAll(old), "old contents");
        ASSERT_EQ(script->shown().size(), shown + 1);
        EXPECT_NE(script->shown().back().message.text.find(c.target.string()), std::string::npos)
            << script->shown().back().message.text;
    }
    // No temporary file is left behind.
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder", "old.htm"}));
}

} // namespace html_editor_document_test
} // namespace tevo
