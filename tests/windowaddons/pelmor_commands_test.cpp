// What an outside-control host object sends its control and the windows
// around it: the call texts of SetProperty, OcxDirectCommand and
// OcxDirectValue against the recording control (empty value, CHR(0), blank
// names, tokens on and off, a bound name), tokens and the quoting rules;
// registration from a components folder with its messages; the error
// messages; standard actions and the clipboard; handles, the file dialog,
// the about box and the splash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/criticalsection.h"
#include "runtime/dialogs/script.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/beep.h"
#include "runtime/system/clipboard.h"
#include "runtime/threads/process.h"
#include "runtime/threads/threads.h"
#include "runtime/values/anyvalue.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_probe.h"

namespace tevo {
namespace pelmor_commands_test {

using testing::PelmorCaller;
using testing::PelmorProbe;
using testing::RecordingControl;
using Log = std::vector<std::string>;

// Gives a test a headless window driver on a manual clock, a scripted dialog presenter and a beep
// recorder, with a probe host object and the caller it lives in. The members build on one another:
// the scheduler takes the clock's address and the driver takes the scheduler, so their order of
// declaration matters.
struct PelmorCommands : ::testing::Test {
    // The callback turns a problem the presenter reports into a test failure at once, so a test
    // has to announce its dialogs with expect() before they open.
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    std::shared_ptr<BeepRecorder> beeps = std::make_shared<BeepRecorder>();
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    PelmorProbe probe;
    PelmorCaller caller;

    // The registry is one shared instance, while this runs for each test's fixture. The recording
    // control has to be known before startPelmorCaller, whose probe makes its control from it.
    PelmorCommands() { testing::registerRecordingControl(ComponentRegistry::instance()); }
    void SetUp() override
    {
        installDialogPresenter(script);
        installBeeper(beeps);
    }
    // The windows are closed and the loop settled while the presenter and beeper are still
    // installed, so a dialog or beep during closing still reaches them. The script's problems are
    // read last so that they include those from closing.
    void TearDown() override
    {
        sched.requestClose();
        drv.settle();
        installDialogPresenter(nullptr);
        installBeeper(nullptr);
        EXPECT_EQ(script->problems(), "");
    }

    // Runs `body` inside the caller's loop.
    void onCaller(std::function<void()> body)
    {
        // Slot 1 is overwritten on each use. The body has run by the time actOnCaller returns,
        // which is why callers can capture locals by reference and read their results straight
        // afterwards.
        caller.actions[1] = std::move(body);
        testing::actOnCaller(drv, caller, 1);
    }
};

TEST_F(PelmorCommands, TheCallTextsReachTheControlAsTheyShould)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // Sets what the recording control gives back when this property is read; the two reading rows
    // below expect it.
    fake->answers["Document.Title"] = "Minutes";
    // Held from the start, but replaced in values just while UseGlobalTokens is 1, so the first
    // token row still sends [Who] as typed.
    probe.AddToken("[Who]", "Smith");
    // The variable and its description are locals that the bound name refers to, so they are
    // declared before the rows that bind them. The size in the description has to match the
    // CString's 201.
    CString<201> document("a.htm");
    FieldDesc documentDesc;
    documentDesc.label = "DocName";
    documentDesc.type = FieldType::CString;
    documentDesc.size = 201;

    // One step of the script: what to do, the calls the control should record, and the text the
    // step should return. Steps that return nothing useful leave the answer empty.
    struct Row {
        const char *what;
        std::function<std::string()> act;
        Log logged;
        std::string answer{};
    };
    // The rows share one probe and run in order. Tokens are turned on in one row and off in the
    // next, and the row that kills the object has to stay last. CHR(0) is passed as a view of
    // length 1, because a plain "\0" literal would arrive as an empty text and call the method
    // instead of setting the property.
    const std::vector<Row> rows = {
        {"a property set", [&] { probe.SetProperty("Caption  ", "Notes  "); return ""; }, {"set Caption=Notes"}},
        {"numbers go with a point", [&] { probe.SetProperty("Zoom", "1.5"); return ""; }, {"set Zoom=1.5"}},
        {"an empty value sets the property to nothing", [&] { probe.SetProperty("Caption", ""); return ""; },
         {"set Caption="}},
        {"so does a blank one", [&] { probe.SetProperty("Caption", "   "); return ""; }, {"set Caption="}},
        {"a blank name sends nothing", [&] { probe.SetProperty("   ", "x"); return ""; }, {}},
        {"tokens stay when they are off", [&] { probe.SetProperty("Caption", "Dear [Who]"); return ""; },
         {"set Caption=Dear [Who]"}},
        {"and are replaced when they are on",
         [&] {
             // Stays on for the next row, which needs it too and turns it off again.
             probe.Performance.UseGlobalTokens = 1;
             probe.SetProperty("Caption", "Dear [Who]");
             return "";
         },
         {"set Caption=Dear Smith"}},
        {"a value tokens leave blank still sets",
         [&] {
             // The value is not blank as passed but becomes so once the token is replaced. The
             // property must still be set, just as with a value that was empty from the beginning.
             probe.AddToken("[Nobody]", "");
             probe.SetProperty("Caption", "[Nobody]");
             probe.Performance.UseGlobalTokens = 0;
             return "";
         },
         {"set Caption="}},
        {"a command without a value calls the method", [&] { probe.OcxDirectCommand("AboutBox  "); return ""; },
         {"call AboutBox", "returned AboutBox"}},
        {"an empty value too", [&] { probe.OcxDirectCommand("Refresh()", ""); return ""; },
         {"call Refresh()", "returned Refresh()"}},
        {"CHR(0) sets to nothing", [&] { probe.OcxDirectCommand("Caption", std::string_view("\0", 1)); return ""; },
         {"set Caption="}},
        {"a value sets", [&] { probe.OcxDirectCommand("Caption", "Hi"); return ""; }, {"set Caption=Hi"}},
        {"a bound name passes its variable's value",
         [&] {
             // While the name is bound, the command's DocName is replaced by the variable's text
             // in quotes, giving Open_document("a.htm", 1). After OcxUnbind the same command goes
             // out with the bare name.
             probe.OcxBind("DocName", FieldRef{&documentDesc, document.data, nullptr});
             probe.OcxDirectCommand("Open_document(DocName, 1)");
             probe.OcxUnbind("DocName");
             probe.OcxDirectCommand("Open_document(DocName, 1)");
             return "";
         },
         {"call Open_document(\"a.htm\", 1)", "returned Open_document(\"a.htm\", 1)", "call Open_document(DocName, 1)",
          "returned Open_document(DocName, 1)"}},
        {"a text that does not parse reaches nothing", [&] { probe.OcxDirectCommand("Open(", ""); return ""; }, {}},
        {"a value read", [&] { return probe.OcxDirectValue("Document.Title  "); }, {"get Document.Title"}, "Minutes"},
        {"GetProperty reads the same", [&] { return probe.GetPropertyValue("Document.Title"); }, {"get Document.Title"},
         "Minutes"},
        {"a blank name reads nothing", [&] { return probe.GetProperty("  "); }, {}, ""},
        {"hWnd is the container's handle",
         [&] { return std::to_string(probe.GetHwnd()); }, {},
         std::to_string(handleOf(*caller.window, caller.ocx))},
        {"nothing at all while disabled",
         [&] {
             // Neither the command, the property set nor the read may reach the control, and the
             // read answers with an empty text. The flag is put back before returning because the
             // next row needs an enabled object.
             probe.DisableAtRuntime = 1;
             probe.OcxDirectCommand("AboutBox");
             probe.SetProperty("Caption", "x");
             std::string v = probe.OcxDirectValue("Document.Title");
             probe.DisableAtRuntime = 0;
             return v;
         },
         {}, ""},
        {"nothing once the object is killed",
         [&] {
             // The later calls are made on a killed object on purpose: they have to return
             // quietly, without touching the control.
             probe.Kill();
             probe.OcxDirectCommand("AboutBox");
             probe.SetProperty("Caption", "x");
             return probe.OcxDirectValue("Document.Title");
         },
         {"deactivate"}, ""},   // the kill's own close-down action, and nothing after it
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Drops what the start and the earlier rows recorded, so the comparison sees this row's
        // calls alone.
        fake->log.clear();
        std::string answer;
        onCaller([&] { answer = row.act(); });
        EXPECT_EQ(fake->log, row.logged);
        EXPECT_EQ(answer, row.answer);
    }
}

TEST_F(PelmorCommands, TokensAreHeldOnceInOrderAndReleasedWithTheirEntries)
{
    // Baseline for the leak check below. Tokens hold their texts as AnyValue objects, so after
    // ClearTokens the count has to be back at this number.
    const long before = AnyValue::live();
    probe.AddToken("b", "xy");
    probe.AddToken("b", "other");   // held once
    // Its search text is what b is replaced with, which makes the order visible: abcb becomes
    // axycxy through the first token, then azcz through this one.
    probe.AddToken("xy", "z");
    EXPECT_EQ(probe.TokenQ.records(), 2u);
    // In queue order: b then xy, so the second sees what the first put in.
    EXPECT_EQ(probe.ProcessTokens("abcb"), "azcz");
    // With b gone, xy is replaced where it stands in the text itself, so "abcb xy" gives "abcb z"
    // and the letters b are left alone.
    probe.DeleteToken("b");
    EXPECT_EQ(probe.ProcessTokens("abcb xy"), "abcb z");
    probe.ClearTokens();
    EXPECT_EQ(probe.TokenQ.records(), 0u);
    EXPECT_EQ(AnyValue::live(), before);

    EXPECT_EQ(probe.FindReplace("abcb", "b", "xy"), "axycxy");
    // An empty search text matches nothing, and the text comes back unchanged, trailing spaces
    // included.
    EXPECT_EQ(probe.FindReplace("abc  ", "", "x"), "abc  ");
    // Text put in is not searched again: two letters become four, although the replacement
    // contains the search text.
    EXPECT_EQ(probe.FindReplace("aa", "a", "aa"), "aaaa");
    // Each quote is doubled and the trailing spaces are dropped.
    EXPECT_EQ(probe.ExpandSpecialChrs("say \"hi\"  "), "say \"\"hi\"\"");
    // With the second argument set, one more quote goes in front and none at the end: \"x\" has
    // its quotes doubled and then starts with three, ending with two.
    EXPECT_EQ(probe.ExpandSpecialChrs("\"x\"", 1), "\"\"\"x\"\"");
    EXPECT_EQ(probe.ExpandSpecialChrs("\"x\""), "\"\"x\"\"");
}

// --- registration

struct PelmorRegistration : PelmorCommands {
    // Folder of component libraries belonging to one test. It is also the RegPath the probe
    // searches.
    std::filesystem::path folder;

    void SetUp() override
    {
        PelmorCommands::SetUp();
        // Process id and test name together keep test runs that go on at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path()
                 / ("tevo-pelmor-" + std::to_string(processId()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name may be left from an aborted run, and copy_file fails when its
        // target already exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The component libraries are expected in a testcomponents folder beside the test
        // executable. A missing one makes copy_file throw, which fails the test in its set-up.
        const std::filesystem::path built = std::filesystem::path(executablePath()).parent_path() / "testcomponents";
        for (const char *lib : {"tevorecording.so", "tevofailing.so", "tevonoentry.so"})
            std::filesystem::copy_file(built / lib, folder / lib);
        // Has a library's name but plain text inside, for the case where loading itself fails.
        std::ofstream(folder / "notalib.so") << "not a library\n";
    }
    // The base closes the caller first, so its control is gone before the library is unregistered.
    // Unregistering matters because the registry is shared with the other tests, and it is done
    // before the file is deleted.
    void TearDown() override
    {
        PelmorCommands::TearDown();
        ComponentRegistry::instance().unregisterFile((folder / "tevorecording.so").string());
        std::filesystem::remove_all(folder);
    }

    // Opens the caller and fills in what RegisterOcx reads. The trailing spaces on RegPath and
    // RegTitle are deliberate, since such values have to work unclipped.
    void prepare(std::string appFile, std::string support1 = {}, std::string support2 = {})
    {
        testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
        probe.RegPath = folder.string() + "  ";
        probe.AppFile = appFile;
        probe.AppSupport1 = support1;
        probe.AppSupport2 = support2;
        probe.AppName = "TevoRec.Control.2";   // a hot-fix suffix falls back to the registered name
        probe.RegError = 1;
        probe.RegTitle = "Set Up  ";
        probe.RegMsg = "The editor could not be registered";
    }
    std::uint8_t registerOcx()
    {
        // RegisterOcx is expected to answer 0 or 1, so a 9 coming back shows that the call was not
        // made.
        std::uint8_t result = 9;
        onCaller([&] { result = probe.RegisterOcx(); });
        return result;
    }
    // Tells whether the container holds a control: the tests expect the control's name as given in
    // AppName, or an empty text when none could be made.
    std::string held() const { return caller.window->propNumber(caller.ocx, 0x7CF5).text(); }
    // Joins with a backslash, as the failure message does. The names passed in end in .ocx while
    // the files in the folder end in .so.
    std::string path(std::string_view file) const { return folder.string() + "\\" + std::string(file); }
};

TEST_F(PelmorRegistration, TheGoodLibraryIsRegisteredAndTheControlMade)
{
    // The folder holds just tevorecording.so, so the Unicode, x64 and version parts and the .ocx
    // ending must all be seen past to find it.
    prepare("tevorecording.Unicode.x64.2.ocx", "", "tevorecsupport.ocx");
    // The container already holds the fake the probe's Init made: nothing is loaded.
    EXPECT_EQ(registerOcx(), 1);
    // Shows that the first call answered 1 without registering: the name is still unknown to the
    // registry.
    EXPECT_EQ(ComponentRegistry::instance().resolve("TevoRec.Control"), std::nullopt);
    // A new container is empty, so the next call can no longer stop at the control already held
    // and has to load the library.
    onCaller([&] { caller.window->destroy(caller.ocx); caller.window->create(caller.ocx, ControlType::Ole); });
    // Support 1 is blank and support 2 is still tried: a name the library declares.
    EXPECT_EQ(registerOcx(), 1);
    EXPECT_EQ(held(), "TevoRec.Control.2");
    // RegError is on, yet success must bring neither a message nor a beep.
    EXPECT_EQ(script->shown().size(), 0u);
    EXPECT_TRUE(beeps->heard().empty());

    // Unregistered, the name is gone and a new container gets nothing.
    EXPECT_EQ(ComponentRegistry::instance().unregisterFile(path("tevorecording.ocx")), 0);
    EXPECT_EQ(ComponentRegistry::instance().resolve("TevoRec.Control.2"), std::nullopt);
    onCaller([&] { caller.window->destroy(caller.ocx); caller.window->create(caller.ocx, ControlType::Ole); });
    // InitOcx by itself does not register the file again, so with the name gone the container
    // stays empty.
    onCaller([&] { probe.InitOcx(); });
    EXPECT_EQ(held(), "");
}

TEST_F(PelmorRegistration, AFailureStopsTheRestAndSaysSoWhenAsked)
{
    // The code and the file name are what the message must report; the three names are tried in
    // the order app file, support 1, support 2.
    struct Case {
        const char *what;
        std::string appFile, support1, support2;
        int code;
        std::string failed;
    };
    // The first and last rows prove the stop. In the first, the good support file does not rescue
    // a missing app file. In the last, nothere.ocx would give code 2, but the message reports 42
    // from tevofailing.ocx, the file before it.
    const std::vector<Case> cases = {
        {"a missing file", "nothere.ocx", "tevorecording.ocx", "", 2, "nothere.ocx"},
        {"a file that is no library", "notalib.ocx", "", "", 193, "notalib.ocx"},
        {"a library without the entry", "tevonoentry.ocx", "", "", 127, "tevonoentry.ocx"},
        {"a failing support file stops the rest", "tevorecording.ocx", "tevofailing.ocx", "nothere.ocx", 42,
         "tevofailing.ocx"},
    };
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One announced message per case. A second one, say for a later file, would not be covered
        // and would count as a problem.
        script->expect({DialogKind::Message}, pressed(button::Ok));
        // Without a new container, a control held from before would let RegisterOcx answer 1
        // before looking at the files.
        onCaller([&] { caller.window->destroy(caller.ocx); caller.window->create(caller.ocx, ControlType::Ole); });
        probe.RegPath = folder.string();
        probe.AppFile = c.appFile;
        probe.AppSupport1 = c.support1;
        probe.AppSupport2 = c.support2;
        probe.AppName = "TevoRec.Control";
        probe.RegError = 1;
        probe.RegTitle = "Set Up  ";
        probe.RegMsg = "The editor could not be registered  ";
        // Both recorders keep adding up over the cases, so the checks compare with the counts from
        // just before the call.
        const std::size_t shownBefore = script->shown().size();
        const std::size_t beepsBefore = beeps->heard().size();
        EXPECT_EQ(registerOcx(), 0);
        ASSERT_EQ(script->shown().size(), shownBefore + 1);
        const DialogRequest box = script->shown().back();
        EXPECT_EQ(box.title, "Set Up");
        // The text is the clipped RegMsg, an empty line, then the code in brackets and the full
        // path of the file that failed.
        EXPECT_EQ(box.message.text,
                  "The editor could not be registered\n\n(" + std::to_string(c.code) + ") - " + path(c.failed));
        EXPECT_EQ(box.message.icon, MessageIcon::Asterisk);
        ASSERT_EQ(beeps->heard().size(), beepsBefore + 1);
        EXPECT_EQ(beeps->heard().back(), BeepKind::Exclamation);
    }
    // Without RegError the failure is silent.
    onCaller([&] { caller.window->destroy(caller.ocx); caller.window->create(caller.ocx, ControlType::Ole); });
    // No message is announced for this call, so a dialog would fail the test through the script as
    // well as through the count.
    probe.RegError = 0;
    probe.AppFile = "nothere.ocx";
    const std::size_t shownBefore = script->shown().size();
    EXPECT_EQ(registerOcx(), 0);
    EXPECT_EQ(script->shown().size(), shownBefore);
}

TEST_F(PelmorCommands, RaiseErrorShowsTheClassesTwoMessagesOnlyWhenAsked)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    script->expect({DialogKind::Message}, pressed(button::Ok));
    script->expect({DialogKind::Message}, pressed(button::Ok));
    onCaller([&] {
        // DisplayErrors is still off, so this call shows nothing and does not beep. The two
        // announced messages belong to the calls after it.
        probe.RaiseError(1, "ignored");
        probe.DisplayErrors = 1;
        probe.RaiseError(1, "ignored");
        // Code 1 has a fixed text that leaves out what is passed, whereas 5 gets the general text
        // with the code and the clipped name.
        probe.RaiseError(5, "Open_document  ");
    });
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[0].title, "Error");
    EXPECT_EQ(script->shown()[0].message.text, "Unable to Register ActiveX control");
    EXPECT_EQ(script->shown()[0].message.icon, MessageIcon::Asterisk);
    EXPECT_EQ(script->shown()[1].message.text, "Errorcode: 5\nID:Open_document");
    EXPECT_EQ(beeps->heard(), (std::vector<BeepKind>{BeepKind::Exclamation, BeepKind::Exclamation}));
}

// --- standard actions and the windows around the control

TEST_F(PelmorCommands, StandardActionsCutCopyAndPasteTheFocusedControlAndCloseTheCaller)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    Window &w = *caller.window;
    const int name = w.feq("?Name");
    setActiveWindowId(w.id());
    auto clip = std::make_shared<MemoryClipboard>();
    // Replaces the clipboard used by the whole process, so the previous one is kept and put back
    // once the text checks are done.
    auto previous = installClipboard(clip);
    onCaller([&] {
        w.select(name);
        w.setProp(name, Prop::Text, "Fish and chips");
        // Positions count from 1 and include both ends: 1 to 5 is "Fish " with its space.
        w.setProp(name, Prop::SelStart, 1);
        w.setProp(name, Prop::SelEnd, 5);
        probe.PerformStdAction(11);   // copy
        // A start one past the end marks an insertion point without a selection. The text has 14
        // characters, so 15 and 14 put it after the last, and the paste gives "Fish and chipsFish
        // ".
        w.setProp(name, Prop::SelStart, 15);
        w.setProp(name, Prop::SelEnd, 14);
        probe.PerformStdAction(12);   // paste at the end
        // The cut takes the first five characters away again and leaves "and chipsFish ", so copy,
        // paste and cut all show in one final text.
        w.setProp(name, Prop::SelStart, 1);
        w.setProp(name, Prop::SelEnd, 5);
        probe.PerformStdAction(10);   // cut
        probe.PerformStdAction(1);    // nothing
        probe.PerformStdAction(99);   // nothing
    });
    EXPECT_EQ(w.at(name).text, "and chipsFish ");
    EXPECT_EQ(clip->text(), "Fish ");
    installClipboard(previous);
    // A container's go to its control's own selection.
    fake->log.clear();
    // With the container focused, Copy arrives at the control as edit 1 and Paste as edit 2.
    onCaller([&] {
        w.select(caller.ocx);
        probe.Copy();
        probe.Paste();
    });
    EXPECT_EQ(fake->log, (Log{"edit 1", "edit 2"}));

    // 15 closes the caller's window.
    caller.seen.clear();
    // The window is gone after this and caller.window is null, so the reference w must not be used
    // any more.
    onCaller([&] { probe.PerformStdAction(15); });
    EXPECT_EQ(std::count(caller.seen.begin(), caller.seen.end(), event::CloseWindow), 1);
    EXPECT_EQ(caller.window, nullptr);
}

TEST_F(PelmorCommands, HandlesNumbersAndDescendantsOfTheCallersControls)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    Window &w = *caller.window;
    const int tabs = w.feq("?Tabs"), second = w.feq("?Second"), box = w.feq("?Box"), inside = w.feq("?Inside");
    onCaller([&] {
        EXPECT_EQ(probe.GetHandle(tabs), handleOf(w, tabs));
        EXPECT_EQ(probe.GetHandle(0), 0);
        EXPECT_EQ(probe.GetFeq(box, caller.thread), box);
        EXPECT_EQ(probe.GetHwnd(inside), handleOf(w, inside));
        EXPECT_EQ(probe.GetClientHandle(0), 0);
        // The name is matched without regard to case or trailing spaces. An unknown name and a
        // blank one both give 0, so a blank name cannot pick up some window by accident.
        EXPECT_EQ(probe.GetWindowHandle("aLLe  "), handleOf(w));
        EXPECT_EQ(probe.GetWindowHandle("No such window"), 0);
        EXPECT_EQ(probe.GetWindowHandle("   "), 0);

        // The same queue is filled again by the second call, which then lists box and inside
        // without the tabs found here: a search starts from an empty list. Entries are numbered
        // from 1.
        probe.FindChildCtrls(tabs, 1);
        std::vector<int> found;
        for (std::size_t i = 1; i <= probe.ChildCtrlQ.records(); ++i)
            found.push_back(static_cast<const PelmorChildCtrl *>(probe.ChildCtrlQ.entry(i))->CtrlFeq);
        EXPECT_EQ(found, (std::vector<int>{w.feq("?First"), second}));   // a sheet lists its tabs only
        probe.FindChildCtrls(second, 1);
        found.clear();
        for (std::size_t i = 1; i <= probe.ChildCtrlQ.records(); ++i)
            found.push_back(static_cast<const PelmorChildCtrl *>(probe.ChildCtrlQ.entry(i))->CtrlFeq);
        EXPECT_EQ(found, (std::vector<int>{box, inside}));   // nested, each before its own

        // The control takes over the top left corner of its new parent.
        probe.SetParentCtrl(w.feq("?Name"), box);
        EXPECT_EQ(w.at(w.feq("?Name")).at.x, w.at(box).at.x);
        EXPECT_EQ(w.at(w.feq("?Name")).at.y, w.at(box).at.y);

        // Puts the focus elsewhere first, so that SelectControl has something to change.
        w.select(w.feq("?Name"));
        probe.SelectControl();
        EXPECT_EQ(w.focus(), caller.ocx);
    });
}

TEST_F(PelmorCommands, TheFileDialogAboutBoxAndSplash)
{
    testing::startPelmorCaller(drv, caller, probe, testing::probeCallerDef());
    RecordingControl *fake = probe.control();
    ASSERT_NE(fake, nullptr);
    // The script answers in this order: the first dialog returns a file, the second is cancelled.
    script->expect({DialogKind::File, "", "Choose File to Open"}, chosenFile("/data/page.htm"));
    script->expect({DialogKind::File, "", "Choose File to Open"}, cancelled());
    std::vector<std::string> chosen;
    onCaller([&] {
        chosen.push_back(probe.SelectFile("start.htm  "));
        // Cancelling gives back the name that was passed in, so the caller keeps its file. The
        // second argument replaces the default mask of all files.
        chosen.push_back(probe.SelectFile("kept.htm", "Pages|*.htm"));
    });
    EXPECT_EQ(chosen, (std::vector<std::string>{"/data/page.htm", "kept.htm"}));
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[0].file.name, "start.htm");
    EXPECT_EQ(script->shown()[0].file.masks, "All Files|*.*");
    EXPECT_EQ(script->shown()[0].file.flags, 18);
    EXPECT_EQ(script->shown()[1].file.masks, "Pages|*.htm");

    struct Kind {
        const char *appType;
        bool aboutBox;
    };
    // The type is compared with its decimals: 3.1 has an about box and 3.2 has none, and 20 is not
    // taken for 2.
    for (const Kind k : {Kind{"2", true}, Kind{"3.1", true}, Kind{"7.2", true}, Kind{"20", false}, Kind{"3.2", false}}) {
        SCOPED_TRACE(k.appType);
        probe.AppType = *Decimal::parse(k.appType);
        fake->log.clear();
        onCaller([&] { probe.About(); });
        const Log expected = k.aboutBox ? Log{"call AboutBox", "returned AboutBox"} : Log{};
        EXPECT_EQ(fake->log, expected);
    }

    // Once every prepared object has completed: 1 the first time only.
    {
        // SplashShown belongs to the module and is shared by its objects, so it is changed under
        // the module's lock. The block ends before DisplaySplash is called, which releases the
        // lock first.
        CriticalProcedure hold(pelmorModule().ModuleLock);
        pelmorModule().SplashShown = 0;
    }
    const std::uint8_t first = probe.DisplaySplash();
    // The counts are kept for the module and not for this probe, so other objects in the same
    // process can affect them. The expected answer is therefore worked out from them instead of
    // being fixed.
    EXPECT_EQ(first, pelmorModule().CompletedCount == pelmorModule().PreparedCount ? 1 : 0);
    EXPECT_EQ(probe.DisplaySplash(), 0);
    // A disabled object answers 1 even though the call just before answered 0.
    probe.DisableAtRuntime = 1;
    EXPECT_EQ(probe.DisplaySplash(), 1);
}

} // namespace pelmor_commands_test
} // namespace tevo
