// The standard dialogs: answered by a script on a logical thread, values
// changed only on OK, a file name too long for its caller refused, the
// printer dialog's titles, and the file masks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/dialogs/standard.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// Runs the standard dialogs against a scripted presenter and checks both sides of each call: what
// the caller's variable holds afterwards, and what the presenter was asked to show. A test first
// queues its expectations, then hands a body to onThread, which starts it as a logical thread and
// runs the scheduler to the end. That order matters, because a dialog takes its answer from the
// script when it opens. The mask test needs none of this and calls the parser directly.
struct Dialogs : ::testing::Test {
    // A problem fails the test as soon as the script reports it. TearDown asks again, through
    // problems().
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>(
        [](const std::string &p) { ADD_FAILURE() << p; });
    ManualClock clock;
    Scheduler sched{&clock};

    void SetUp() override { installDialogPresenter(script); }
    void TearDown() override
    {
        // The presenter is taken out first; the fixture still holds the script, so it can be
        // questioned afterwards.
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }

    // Runs body on a logical thread to its end.
    void onThread(std::function<void()> body)
    {
        START(std::move(body));
        // A failed assertion returns from onThread only, so the rest of the calling test still
        // runs.
        ASSERT_TRUE(sched.run());
    }
};

TEST_F(Dialogs, AFileDialogAnsweredByTheScriptChangesTheNameOnlyWhenChosen)
{
    script->expect({DialogKind::File, "", "Choose File to Open"}, chosenFile("/data/coa.csv"));
    // Only the kind is given, so this expectation leaves the title unchecked.
    script->expect({DialogKind::File}, cancelled());
    std::string name = "start.csv";
    std::vector<bool> results;
    onThread([&] {
        results.push_back(fileDialog("Choose File to Open", name, "All Files|*.*", 18, 200));
        EXPECT_EQ(name, "/data/coa.csv");
        results.push_back(fileDialog("Choose File to Open", name, "All Files|*.*", 18, 200));
    });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(name, "/data/coa.csv");
    DialogRequest shown = script->shown().at(0);
    // The request keeps the name as it stood when the first dialog opened, although name has
    // changed since.
    EXPECT_EQ(shown.file.name, "start.csv");
    EXPECT_EQ(shown.file.masks, "All Files|*.*");
    EXPECT_EQ(shown.file.flags, 18);
}

TEST_F(Dialogs, AFileNameLongerThanTheCallerHoldsIsRefusedNotCut)
{
    // 6 + 200 + 4 = 210 characters, against the limit of 200 passed to fileDialog.
    std::string chosen = "/data/" + std::string(200, 'x') + ".csv";
    script->expect({DialogKind::File}, chosenFile(chosen));
    // The refusal is itself a message box under the dialog's title, so it needs its own answer
    // after the file's.
    script->expect({DialogKind::Message, "longer than 200 characters", "Choose File to Open"},
                   pressed(button::Ok));
    std::string name = "keep.csv";
    // Starts true, so that false can only come from the call.
    bool chosenOk = true;
    onThread([&] { chosenOk = fileDialog("Choose File to Open", name, {}, 0, 200); });
    EXPECT_FALSE(chosenOk);
    EXPECT_EQ(name, "keep.csv");
}

TEST_F(Dialogs, AFontIsAppliedOnlyOnOk)
{
    const FontSpec start{"MS Sans Serif", 8, -1, 400};
    const FontSpec bold{"Arial", 10, 255, 700 + 4096};
    // The script matches part of a title: "Vertical Legend" is found in "Select a Font for
    // Vertical Legend on Graphs".
    script->expect({DialogKind::Font, "", "Vertical Legend"}, cancelled());
    script->expect({DialogKind::Font, "", "Vertical Legend"}, chosenFont(bold));
    FontSpec font = start;
    onThread([&] {
        EXPECT_FALSE(fontDialog("Select a Font for Vertical Legend on Graphs", font));
        EXPECT_EQ(font, start);
        EXPECT_TRUE(fontDialog("Select a Font for Vertical Legend on Graphs", font));
    });
    EXPECT_EQ(font, bold);
    EXPECT_EQ(script->shown().at(0).font, start);
}

TEST_F(Dialogs, PrinterAndColourDialogsAnswerAsData)
{
    PrintSettings chosen;
    chosen.printer = "Office";
    chosen.paper = "A4";
    chosen.paperWidth = 8268;
    chosen.paperHeight = 11693;
    chosen.landscape = true;
    // The calls pass an empty title, so the titles expected here must come from the PrinterForm.
    script->expect({DialogKind::Printer, "", "Page Setup"}, chosenPrinter(chosen));
    script->expect({DialogKind::Printer, "", "Print Setup"}, cancelled());
    script->expect({DialogKind::Colour, "", "Normal Background color"}, chosenColour(0xFF0000));
    script->expect({DialogKind::Colour}, cancelled());
    PrintSettings settings;
    long colour = 0x00FF00;
    onThread([&] {
        EXPECT_TRUE(printerDialog("", PrinterForm::PageSetup, settings));
        EXPECT_FALSE(printerDialog("", PrinterForm::PrintSetup, settings));
        EXPECT_TRUE(colourDialog("Normal Background color", colour));
        EXPECT_FALSE(colourDialog("Normal Text color", colour));
    });
    EXPECT_EQ(settings, chosen);
    EXPECT_EQ(colour, 0xFF0000);
    EXPECT_EQ(script->shown().at(0).printerForm, PrinterForm::PageSetup);
    // Index 2 is the first colour dialog, after the two printer ones. It opened with the colour
    // held before 0xFF0000 was chosen.
    EXPECT_EQ(script->shown().at(2).colour, 0x00FF00);
}

TEST(FileMasks, PairsOfTextAndPatterns)
{
    struct Case {
        const char *masks;
        std::vector<FileMask> want;
    };
    // Bars separate a text from its patterns in turn, and semicolons separate the patterns. "*.*"
    // becomes "*", blanks round a pattern go, and a text with no patterns gets "*":
    // "Text|*.txt|Odd" has three parts, so Odd is left without any.
    const Case cases[] = {
        {"All Files|*.*", {{"All Files", {"*"}}}},
        {"", {{"All Files", {"*"}}}},
        {"Text|*.txt;*.csv|All Files|*.*", {{"Text", {"*.txt", "*.csv"}}, {"All Files", {"*"}}}},
        {"Comma Separated| *.csv ", {{"Comma Separated", {"*.csv"}}}},
        {"No mask", {{"No mask", {"*"}}}},
        {"Text|*.txt|Odd", {{"Text", {"*.txt"}}, {"Odd", {"*"}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileMasks(c.masks), c.want) << c.masks;
}

} // namespace
} // namespace tevo
