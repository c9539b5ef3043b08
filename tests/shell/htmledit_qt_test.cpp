// tevohtmledit driven headless from the program's own first thread
// (runHtmlEditor, which its main() runs): the HTML editor control comes
// from the component library installed beside the program, and a user
// opens a document through "&Open...", makes a word bold, saves, closes,
// and finds the bold word when the program opens the file again. Closing a
// changed document asks first (Yes saves, No discards, Cancel stays); a
// document without a name asks for one; PDF and print go through the
// control; the editor follows the window's size.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/support/qt_application.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "shell/htmledit/htmledit_program.h"
#include "tests/shell/support/file_text.h"
#include "windowaddons/htmleditor/html_editor_window.h"

namespace tevo::testing {
namespace {

namespace fs = std::filesystem;
namespace hw = html_editor_window;

// "words" in bold, as the document writes a bold run.
bool boldWord(const std::string &html, const std::string &word)
{
    const std::string run = ">" + word + "<";
    for (size_t at = html.find(run); at != std::string::npos; at = html.find(run, at + 1)) {
        const size_t tag = html.rfind('<', at);
        if (tag == std::string::npos)
            continue;
        const std::string opening = html.substr(tag, at - tag);
        const size_t weight = opening.find("font-weight:");
        if (weight == std::string::npos)
            continue;
        const size_t value = opening.find_first_not_of(' ', weight + 12);
        for (const char *bold : {"700", "600", "bold"})
            if (value != std::string::npos && opening.compare(value, std::strlen(bold), bold) == 0)
                return true;
    }
    return false;
}

struct HtmlEditProgram : ::testing::Test {
    Scheduler sched;
    Headless drv{sched};
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    std::shared_ptr<DialogPresenter> previous = installDialogPresenter(script);
    fs::path dir = fs::temp_directory_path()
                   / ("tevo-htmledit-" + std::to_string(processId()) + "-"
                      + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path doc = dir / "letter.htm";
    int exitCode = -1;
    int programThread = 0;

    HtmlEditProgram()
    {
        fs::create_directories(dir);
        std::ofstream(doc) << "<html><head><title>Letter</title></head><body><p>Plain words here</p></body></html>";
    }
    ~HtmlEditProgram() override
    {
        sched.requestClose();
        sched.run();
        installDialogPresenter(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
        EXPECT_EQ(script->problems(), "");
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    // The program's first thread, as main() runs it.
    Window &start(std::vector<std::string> arguments)
    {
        exitCode = -1;
        programThread = drv.start([this, arguments] { exitCode = shell::runHtmlEditor(arguments); });
        return drv.window(kHtmlEditorProcedure);
    }
    bool ended() { return drv.waitUntil([&] { return exitCode != -1; }); }
    int editor(Window &w) { return w.feq(hw::kEditor); }
    std::string html(Window &w) { return w.oleGet(editor(w), "DocumentHTML"); }
    std::string title(Window &w) { return w.prop(0, Prop::Text).text(); }
    // What a user does with the editor's selection and its Bold button.
    void makeBold(Window &w, int from, int to)
    {
        ASSERT_TRUE(w.oleCall(editor(w), "SelectText(" + std::to_string(from) + ", " + std::to_string(to) + ")"));
        ASSERT_TRUE(w.oleCall(editor(w), "Bold_Document()"));
        drv.settle();
    }
};

TEST_F(HtmlEditProgram, AWordMadeBoldIsSavedAndFoundBoldWhenTheProgramOpensTheFileAgain)
{
    Window &w = start({});
    EXPECT_EQ(w.at(editor(w)).type, ControlType::Ole);
    ASSERT_NE(w.hosted(editor(w)), nullptr) << "the editor control was not created";
    EXPECT_EQ(w.oleGet(editor(w), "IsDirty"), "0");

    script->expect(BoxMatch(DialogKind::File, {}, "Open"), chosenFile(doc.string()));
    drv.chooseMenu(w, "&File|&Open...");
    EXPECT_NE(html(w).find("Plain words here"), std::string::npos) << html(w);
    EXPECT_EQ(title(w), "HTML Editor - letter.htm");

    makeBold(w, 6, 11);   // "words"
    EXPECT_EQ(w.oleGet(editor(w), "IsDirty"), "1");
    EXPECT_TRUE(boldWord(html(w), "words")) << html(w);
    drv.chooseMenu(w, "&File|&Save");
    EXPECT_EQ(w.oleGet(editor(w), "IsDirty"), "0");
    EXPECT_TRUE(boldWord(fileText(doc), "words")) << fileText(doc);

    // Saved: the close asks nothing, and the program ends with 0.
    drv.chooseMenu(w, "&File|&Close");
    ASSERT_TRUE(ended());
    EXPECT_EQ(exitCode, 0);

    Window &again = start({doc.string()});
    const std::string reopened = html(again);
    EXPECT_TRUE(boldWord(reopened, "words")) << reopened;
    EXPECT_FALSE(boldWord(reopened, "Plain")) << reopened;
    EXPECT_EQ(again.oleGet(editor(again), "IsDirty"), "0");
    drv.close(again);
    ASSERT_TRUE(ended());
}

TEST_F(HtmlEditProgram, ClosingAChangedDocumentAsksAndYesSavesNoDiscardsCancelStays)
{
    const std::string before = fileText(doc);
    struct Case {
        int answer;
        bool closes;
        bool saved;
    };
    for (const Case c : {Case{button::Cancel, false, false}, Case{button::No, true, false},
                         Case{button::Yes, true, true}}) {
        SCOPED_TRACE(c.answer);
        std::ofstream(doc, std::ios::trunc) << before;
        Window &w = start({doc.string()});
        makeBold(w, 0, 5);   // "Plain"
        script->expectMessage("has been changed", c.answer, std::string(kHtmlEditorCaption));
        drv.close(w);   // the close box
        EXPECT_EQ(drv.isOpen(kHtmlEditorProcedure), !c.closes);
        EXPECT_EQ(boldWord(fileText(doc), "Plain"), c.saved) << fileText(doc);
        if (!c.closes) {
            // Still there and still changed: "&Close" asks again.
            EXPECT_EQ(w.oleGet(editor(w), "IsDirty"), "1");
            script->expectMessage("has been changed", button::No);
            drv.chooseMenu(w, "&File|&Close");
        }
        ASSERT_TRUE(ended());
        EXPECT_EQ(exitCode, 0);
    }
    // The question names the file it is about.
    const std::vector<DialogRequest> shown = script->shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().message.text.find(doc.string()), std::string::npos) << shown.front().message.text;
}

TEST_F(HtmlEditProgram, ADocumentWithoutANameAsksForOneAndTheNameChosenLastIsKept)
{
    const fs::path fresh = dir / "fresh.htm";
    Window &w = start({});
    EXPECT_EQ(title(w), "HTML Editor");
    ASSERT_TRUE(w.oleSet(editor(w), "DocumentHTML", "<p>New text</p>"));
    script->expect(BoxMatch(DialogKind::File, {}, "Save As"), chosenFile(fresh.string()));
    drv.chooseMenu(w, "&File|&Save");
    EXPECT_NE(fileText(fresh).find("New text"), std::string::npos);
    EXPECT_EQ(title(w), "HTML Editor - fresh.htm");

    // Save As: the file dialog names the copy, which is then the window's file.
    const fs::path copy = dir / "copy.htm";
    script->expect(BoxMatch(DialogKind::File, {}, "Save As"), chosenFile(copy.string()));
    drv.chooseMenu(w, "&File|Save &As...");
    EXPECT_NE(fileText(copy).find("New text"), std::string::npos);
    EXPECT_EQ(title(w), "HTML Editor - copy.htm");
    makeBold(w, 0, 3);
    drv.chooseMenu(w, "&File|&Save");
    EXPECT_TRUE(boldWord(fileText(copy), "New")) << fileText(copy);
    EXPECT_FALSE(boldWord(fileText(fresh), "New"));

    // A Save As the user cancels writes nothing.
    makeBold(w, 4, 8);
    script->expect(BoxMatch(DialogKind::File, {}, "Save As"), cancelled());
    drv.chooseMenu(w, "&File|Save &As...");
    EXPECT_FALSE(boldWord(fileText(copy), "text"));
    script->expectMessage("has been changed", button::No);
    drv.chooseMenu(w, "&File|&Close");
    ASSERT_TRUE(ended());
}

TEST_F(HtmlEditProgram, PdfIsWrittenThroughTheControlAndPrintAsksWithThePrintDialog)
{
    Window &w = start({doc.string()});
    const fs::path pdf = dir / "letter.pdf";
    script->expect(BoxMatch(DialogKind::File, {}, "PDF"), chosenFile(pdf.string()));
    drv.chooseMenu(w, "&File|P&DF...");
    EXPECT_EQ(fileText(pdf).rfind("%PDF", 0), 0u);

    // The print dialog, cancelled: nothing printed, nothing said.
    script->expect(BoxMatch(DialogKind::Printer), cancelled());
    drv.chooseMenu(w, "&File|&Print...");
    drv.settle();
    const std::vector<DialogRequest> shown = script->shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, DialogKind::Printer);
    drv.close(w);
    ASSERT_TRUE(ended());
}

TEST_F(HtmlEditProgram, ANameThatDoesNotExistYetIsANewDocumentAndTheEditorFillsTheWindow)
{
    const fs::path fresh = dir / "new.htm";
    Window &w = start({fresh.string()});
    EXPECT_EQ(html(w), "");
    EXPECT_EQ(title(w), "HTML Editor - new.htm");
    drv.resize(w, 500, 320);
    EXPECT_EQ(w.prop(editor(w), Prop::Width).text(), "500");
    EXPECT_EQ(w.prop(editor(w), Prop::Height).text(), "320");
    drv.chooseMenu(w, "&File|&Save");
    EXPECT_TRUE(fs::exists(fresh));
    drv.close(w);
    ASSERT_TRUE(ended());
}

TEST(HtmlEditProgramArguments, MoreThanOneArgumentOpensNothingAndAnswersTwo)
{
    EXPECT_EQ(shell::runHtmlEditor({"a.htm", "b.htm"}), 2);
}

} // namespace
} // namespace tevo::testing
