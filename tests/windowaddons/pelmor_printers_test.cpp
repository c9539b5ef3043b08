// The outside-control host's printers, registry and frame menu: the copy
// of a caller's menus (submenus, disabled and hidden items inherited,
// access keys and key codes), the menu bar hidden and its height taken off
// once per hiding; the set-up dialogs choosing the program's printer; the
// current user's text values; and, against the tests' private CUPS, the
// printer list, job counts and statuses with the queue stopped and started,
// positions out of range and an unknown printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/dialogs/standard.h"
#include "runtime/system/printer_queues.h"
#include "runtime/system/registry.h"
#include "runtime/system/trace.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "tests/runtime/support/private_cups.h"
#include "tests/windowaddons/support/pelmor_callers.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

using T = ControlType;

// Builds a caller whose menus hold the awkward cases for the copy: a disabled submenu and a hidden
// menu, each with a plain item to inherit the state, a doubled ampersand that stands for itself, a
// trailing ampersand with no letter after it, and an item with a key code and its name after a
// tab.
WindowDef menuCallerDef()
{
    return WindowDef{
        .label = "P1$MENUCALLER",
        .caption = "Menus",
        .at = {0, 0, 300, 200},
        .menu = {
            {.type = T::Menu, .feq = "?FileMenu", .text = "&File", .children = {
                {.type = T::Item, .feq = "?Open", .text = "&Open...\tCtrl+O", .key = 0x200 + 'O'},
                {.type = T::Menu, .feq = "?Recent", .text = "&Recent", .flags = attr::Disabled, .children = {
                    {.type = T::Item, .feq = "?Recent1", .text = "&&1 Invoices"},
                }},
                {.type = T::Item, .feq = "?Exit", .text = "E&xit", .stdAction = 1},
            }},
            {.type = T::Menu, .feq = "?HelpMenu", .text = "Help&", .flags = attr::Hidden, .children = {
                {.type = T::Item, .feq = "?About", .text = "About"},
            }},
        },
        .controls = {{.type = T::Ole, .feq = "?Ocx", .at = {10, 10, 120, 60}}},
    };
}

// Opens the menu window as each test's fixture is built, which works because the base class is
// constructed before this member. The one-argument prepare hides the base's version of that name,
// hence the qualified call inside it.
struct PelmorMenus : testing::PelmorCallers {
    Window *caller = open(menuCallerDef()).window;

    void prepare(PelmorCommonClass &o) { PelmorCallers::prepare(o, *caller, "?Ocx"); }
    int heightInPixels()
    {
        caller->setProp(0, Prop::Pixels, 1);
        const int h = int(caller->prop(0, Prop::Height).number().toInt64());
        caller->setProp(0, Prop::Pixels, 0);
        return h;
    }
};

TEST_F(PelmorMenus, TheCopyHoldsEveryMenuAndItemWithInheritedFlagsAndKeys)
{
    PelmorCommonClass none;
    prepare(none);
    EXPECT_EQ(none.FrameMenuQ.records(), 0u);   // the caller says it has no menu bar

    PelmorCommonClass o;
    // Must be set before prepare, which fills FrameMenuQ only when the caller says it has a menu
    // bar.
    o.Performance.MenuBarExists = 1;
    prepare(o);
    struct Row {
        const char *label, *text;
        int level;
        bool disabled, hidden;
        int alt, ctrl;
    };
    // Parents come before their children, with Level counting depth from 0. "&Open...\tCtrl+O"
    // becomes "Open...": the ampersand and the part after the tab go. The access key is 0x400 plus
    // the capital letter, so "E&xit" gives 0x400 + 'X', while "&&1 Invoices" and "Help&" give
    // none. "Recent1" is disabled and "About" hidden only through their parents.
    const std::vector<Row> rows = {
        {"?FileMenu", "File", 0, false, false, 0x400 + 'F', 0},
        {"?Open", "Open...", 1, false, false, 0x400 + 'O', 0x200 + 'O'},
        {"?Recent", "Recent", 1, true, false, 0x400 + 'R', 0},
        {"?Recent1", "&1 Invoices", 2, true, false, 0, 0},
        {"?Exit", "Exit", 1, false, false, 0x400 + 'X', 0},
        {"?HelpMenu", "Help", 0, false, true, 0, 0},
        {"?About", "About", 1, false, true, 0, 0},
    };
    ASSERT_EQ(o.FrameMenuQ.records(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        SCOPED_TRACE(r.label);
        // Queue positions start at 1, the rows at 0.
        o.FrameMenuQ.get(i + 1);
        const PelmorFrameMenuItem &e = o.FrameMenuQ.buffer();
        EXPECT_EQ(e.ControlFeq, caller->feq(r.label));
        EXPECT_EQ(e.ParentCtrl, caller->at(e.ControlFeq).parent);
        EXPECT_EQ(e.Text.str(), r.text);
        EXPECT_EQ(e.Level, r.level);
        EXPECT_EQ(e.Disabled, r.disabled ? 1 : 0);
        EXPECT_EQ(e.Hidden, r.hidden ? 1 : 0);
        EXPECT_EQ(e.ShortcutKeyAlt, r.alt);
        EXPECT_EQ(e.ShortcutKeyCtrl, r.ctrl);
        EXPECT_EQ(e.StdAction, std::string_view(r.label) == "?Exit" ? 1 : 0);
    }
}

TEST_F(PelmorMenus, HidingTheMenuTakesItsHeightOffOnceEachTime)
{
    PelmorCommonClass o;
    o.Performance.MenuBarExists = 1;
    prepare(o);
    // Measured after prepare, so that anything set-up does to the height is not counted as the
    // menu's.
    const int before = heightInPixels();
    o.SetWindowHeight();   // nothing hidden yet
    EXPECT_EQ(heightInPixels(), before);

    // Hides the bar and its items and notes the bar's height, but leaves the window's height to
    // SetWindowHeight.
    o.HideFrameMenu();
    EXPECT_EQ(o.HideFrameMenuHeight, 20);
    EXPECT_FALSE(caller->hasMenuBar());
    for (const char *item : {"?FileMenu", "?Open", "?About"})
        EXPECT_TRUE(caller->at(caller->feq(item)).has(attr::Hidden)) << item;
    // The model keeps dialog units: a pixel either way is rounding.
    o.SetWindowHeight();
    // At 1.625 pixels a unit, 20 pixels are about 12.3 units, so the model cannot hold the new
    // height exactly.
    const int once = heightInPixels();
    EXPECT_NEAR(once, before - 20, 1);
    // The noted height was used up by the call before, so repeating SetWindowHeight takes nothing
    // more off.
    o.SetWindowHeight();
    EXPECT_EQ(heightInPixels(), once);
    // Hiding again allows one more deduction, even though the bar is already gone.
    o.HideFrameMenu();
    o.SetWindowHeight();
    EXPECT_NEAR(heightInPixels(), once - 20, 1);

    // With no copy of the menu, the bar still goes and its height is kept.
    caller->setMenuBar(true);
    PelmorCommonClass bare;
    prepare(bare);
    EXPECT_EQ(bare.FrameMenuQ.records(), 0u);
    // Reached by another way in: MdiCtrlsShow hides the caller's bar as HideFrameMenu does.
    bare.MdiCtrlsShow();
    EXPECT_EQ(bare.HideFrameMenuHeight, 20);
    EXPECT_FALSE(caller->hasMenuBar());
}

TEST(PelmorSettings, SetUpDialogsChooseTheProgramsPrinterOnlyWhenConfirmed)
{
    // A dialog that was not expected, or another mismatch with the script, fails the test through
    // this callback.
    auto script = std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    installDialogPresenter(script);
    PrintSettings chosen;
    chosen.printer = "Office";
    chosen.landscape = true;
    // The answers are laid down in the order the dialogs will be asked for. Only this one is
    // confirmed, so only it may change the program's printer.
    script->expect({DialogKind::Printer, "", "Print Setup"}, chosenPrinter(chosen));
    script->expect({DialogKind::Printer, "", "Page Setup"}, cancelled());
    script->expect({DialogKind::Printer, "", "Labels"}, cancelled());
    // A copy, because programPrinter gives access to the shared settings themselves; it is put
    // back at the end so later tests see the printer they would have had.
    const PrintSettings before = programPrinter();
    Scheduler sched;
    std::vector<int> answers;
    // The dialogs are called from a thread under the scheduler. The answers are captured by
    // reference and read only after run has returned.
    START([&] {
        PelmorCommonClass o;
        answers.push_back(o.PrintSetup());
        answers.push_back(o.PageSetup());
        // The trailing spaces must be gone before the title reaches the dialog, since the script
        // expects "Labels".
        answers.push_back(o.PageSetup("Labels  "));
    });
    ASSERT_TRUE(sched.run());
    installDialogPresenter(nullptr);
    EXPECT_EQ(script->problems(), "");
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0}));
    // Still the confirmed choice after two cancelled dialogs, so cancelling neither clears nor
    // restores anything.
    EXPECT_EQ(programPrinter(), chosen);
    ASSERT_EQ(script->shown().size(), 3u);
    // Both set-ups are dialogs of the Printer kind; the form is what tells page set-up from print
    // set-up.
    EXPECT_EQ(script->shown().at(1).printerForm, PrinterForm::PageSetup);
    programPrinter() = before;
}

TEST(PelmorSettings, RegistryTextValuesOfTheCurrentUser)
{
    // The process id in the name keeps runs at the same time from sharing one registry file.
    const auto file = std::filesystem::temp_directory_path() / ("pelmor-registry-" + std::to_string(::getpid()));
    setRegistryFile(RegistryRoot::CurrentUser, file.string());
    PelmorCommonClass o;
    const std::string key = "Software\\Tevo\\Editor";
    // The key and the value name are given with trailing spaces and read back without them, so
    // both must be trimmed. Of the 300 characters, 255 come back.
    o.SetRegistryEntry(key + "  ", "Folder ", std::string(300, 'x'));
    EXPECT_EQ(o.GetRegistryEntry(key, "Folder"), std::string(255, 'x'));
    o.SetRegistryEntry(key, "Last", "c:\\docs\\a.htm   ");
    EXPECT_EQ(o.GetRegistryEntry(key, "Last"), "c:\\docs\\a.htm");
    // A missing value and a missing key both answer with empty text, so a caller cannot tell
    // either from a value stored empty.
    EXPECT_EQ(o.GetRegistryEntry(key, "Missing"), "");
    EXPECT_EQ(o.GetRegistryEntry("Software\\Nobody", "Folder"), "");
    setRegistryFile(RegistryRoot::CurrentUser, "");
    std::filesystem::remove(file);
}

// Gives 0 when the command succeeds and throws its output away. The text goes to the shell as it
// stands, so names put into it must need no quoting.
int runQuietly(const std::string &command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Skipped, saying why, where no private CUPS can be started.
struct PelmorPrinters : sample::PrintingOnPrivateCups<::testing::Test> {
    // Polls because CUPS takes and finishes jobs in its own time. The count must match exactly, so
    // a surplus job also makes the wait fail.
    bool waitForJobs(PelmorCommonClass &o, int count)
    {
        return sample::PrivateCups::waitUntil([&] { return o.GetTotalPrintJobs(cups_->printer) == count; });
    }
};

TEST_F(PelmorPrinters, TheListGivesEachPrinterWithItsDeviceLine)
{
    ASSERT_EQ(runQuietly("lpadmin -p pelmor-aside -v ipp://127.0.0.1:9/ipp/print -D Aside"), 0);
    PelmorCommonClass o;
    o.BuildPrinterQueue();
    // Removed before the first check that could end the test, so a failure does not leave the
    // extra printer behind. The list was built earlier and still holds both.
    runQuietly("lpadmin -x pelmor-aside");
    ASSERT_EQ(o.PrinterQ.records(), 2u);
    o.PrinterQ.get(1);
    EXPECT_EQ(o.PrinterQ.buffer().Name.str(), "pelmor-aside");
    // A device line starts with the printer's name and a comma, and the device address follows
    // after a later comma.
    EXPECT_EQ(o.PrinterQ.buffer().RegistryName.str().rfind("pelmor-aside,", 0), 0u);
    EXPECT_NE(o.PrinterQ.buffer().RegistryName.str().find(",ipp://127.0.0.1:9/ipp/print"), std::string::npos);
    o.PrinterQ.get(2);
    EXPECT_EQ(o.PrinterQ.buffer().Name.str(), cups_->printer);
    const std::string line = o.PrinterQ.buffer().RegistryName.str();
    EXPECT_EQ(line.rfind(cups_->printer + ",", 0), 0u) << line;
    EXPECT_NE(line.find(",cups-pdf:/"), std::string::npos) << line;
    o.BuildPrinterQueue();
    // The removed printer is gone and the other is not doubled: the queue is emptied before it is
    // filled.
    EXPECT_EQ(o.PrinterQ.records(), 1u);   // built afresh
}

TEST_F(PelmorPrinters, JobsAndTheirStatusWithTheQueueStoppedAndStarted)
{
    PelmorCommonClass o;
    const std::string title = "pelmor_jobs_" + std::to_string(::getpid());
    // With the printer stopped, submitted jobs stay in the queue, which gives steady counts and
    // statuses to check.
    ASSERT_EQ(runQuietly("cupsdisable " + cups_->printer), 0);
    // Starts the printer again when the test ends, also when a failed ASSERT returns early. On a
    // full run the printer is already started by then, and enabling it twice does no harm.
    struct Restart {
        const std::string &printer;
        ~Restart() { runQuietly("cupsenable " + printer); }
    } restart{cups_->printer};
    std::string said;
    ASSERT_GT(cups_->submit(title, said), 0) << said;
    const int second = cups_->submit(title, said);
    ASSERT_GT(second, 0) << said;
    ASSERT_TRUE(waitForJobs(o, 2));
    ASSERT_EQ(runQuietly("lp -i " + std::to_string(second) + " -H hold"), 0);
    struct At {
        int position, status;
    };
    // Positions count from 1: the first job is waiting and the second is held. Zero, a negative
    // position and one past the two jobs all give status 0.
    for (const At &a : std::vector<At>{{1, 0x0008}, {2, 0x0001}, {0, 0}, {-1, 0}, {3, 0}})
        EXPECT_EQ(o.GetPrintJobStatus(cups_->printer, a.position), a.status) << a.position;

    ASSERT_EQ(runQuietly("cupsenable " + cups_->printer), 0);
    // Once started, the printer finishes the first job while the held one remains. That job moves
    // up from position 2 to 1 and keeps its status 0x0001.
    EXPECT_TRUE(waitForJobs(o, 1));
    EXPECT_EQ(o.GetPrintJobStatus(cups_->printer, 1), 0x0001);
    ASSERT_EQ(runQuietly("cancel " + std::to_string(second)), 0);
    EXPECT_TRUE(waitForJobs(o, 0));
    EXPECT_EQ(o.GetPrintJobStatus(cups_->printer, 1), 0);
    // The title carries the process id, so only this run's printed output is removed.
    cups_->removePrinted(title);

    TraceCapture trace;
    EXPECT_EQ(o.GetTotalPrintJobs("no-such-printer"), 0);
    EXPECT_EQ(o.GetPrintJobStatus("no-such-printer", 1), 0);
    // Each of the two questions about an unknown printer answers 0 and leaves one trace line. The
    // capture begins just before them, so nothing traced earlier is counted.
    EXPECT_EQ(trace.lines().size(), 2u);
}

} // namespace
} // namespace tevo
