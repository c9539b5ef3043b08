// HtmlEditorClass's keys and focus on a caller's window with the recording
// fake as the editor: the nine keys pressed with the editor focused (the
// control's commands) and with an entry focused (its selection, the
// clipboard, undo and redo through the model's edit commands, Enter), Tab
// and Shift+Tab over prompts, groups and controls Tab passes over, the
// focus followed from the window's and the editor's events, and the keys
// typed inside the editor ("ASCIIKeyPress").
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/system/clipboard.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"
#include "tests/windowaddons/support/pelmor_probe.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {
namespace html_editor_keys_test {

using testing::PelmorCaller;
using testing::RecordingControl;
using Log = std::vector<std::string>;

// Controls numbered in window order: an entry, a prompt, the editor, an
// entry, a prompt, a group holding a button, an entry, a disabled entry
// and a last entry.
WindowDef keysWindow()
{
    using T = ControlType;
    // The numbers run depth first: the group is 6, the button inside it 7, and the entry after the
    // group 8. The disabled entry stands between the last two enabled ones so that a backward step
    // has something to pass over. Moving a control changes the numbers that the first test pins
    // down.
    return WindowDef{
        .label = "P1$HTMLKEYS",
        .caption = "Keys",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = T::Entry, .feq = "?Before", .at = {10, 10, 60, 10}, .picture = "@s20"},
            {.type = T::Prompt, .feq = "?Prompt", .text = "Text:", .at = {10, 25, 30, 10}},
            {.type = T::Ole, .feq = "?Ocx", .at = {40, 25, 150, 80}},
            {.type = T::Entry, .feq = "?After", .at = {10, 110, 60, 10}, .picture = "@s20"},
            {.type = T::Prompt, .feq = "?Label", .text = "Box:", .at = {10, 125, 30, 10}},
            {.type = T::Group, .feq = "?Box", .at = {40, 125, 80, 30}, .children = {
                {.type = T::Button, .feq = "?Inside", .text = "In", .at = {45, 135, 20, 10}}}},
            {.type = T::Entry, .feq = "?Last", .at = {130, 125, 60, 10}, .picture = "@s20"},
            {.type = T::Entry, .feq = "?Off", .at = {130, 140, 60, 10}, .picture = "@s20", .flags = attr::Disabled},
            {.type = T::Entry, .feq = "?End", .at = {130, 155, 60, 10}, .picture = "@s20"},
        },
    };
}

struct HtmlEditorKeys : ::testing::Test {
    // No test here expects a dialog: one that appears is reported as a failure through this
    // callback, and TearDown checks the collected problems again.
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    // A clipboard in memory, so the tests neither read nor change the one of the desktop. The
    // fixture keeps its own pointer to look at the text after a key.
    std::shared_ptr<MemoryClipboard> clip = std::make_shared<MemoryClipboard>();
    std::shared_ptr<ClipboardService> previousClip;
    Scheduler sched;
    // Built on the scheduler, so it must be declared after it. Members go in reverse order, which
    // takes down the caller and the editor before the driver and the scheduler they ran on.
    Headless drv{sched};
    HtmlEditorClass editor;
    PelmorCaller caller;

    // Registered before SetUp opens the window, whose editor control is created under this ProgID.
    HtmlEditorKeys() { testing::registerRecordingControl(ComponentRegistry::instance(), "rmpHTML.HTMLed"); }
    void SetUp() override
    {
        installDialogPresenter(script);
        previousClip = installClipboard(clip);
        testing::startPelmorCaller(drv, caller, editor, keysWindow());
    }
    void TearDown() override
    {
        // The window is asked to close and the driver left to settle while the test's dialogs and
        // clipboard are still installed, so that anything done on closing meets them and not the
        // restored ones.
        sched.requestClose();
        drv.settle();
        installDialogPresenter(nullptr);
        installClipboard(previousClip);
        EXPECT_EQ(script->problems(), "");
    }

    void onCaller(std::function<void()> body) { testing::runOnCaller(drv, caller, std::move(body)); }
    Window &w() { return *caller.window; }
    int feq(const char *label) { return w().feq(label); }
    // Looked up at each use, so it needs a running caller whose editor has its control.
    RecordingControl &fake() { return *testing::recordingControlOf(editor); }
    // The focus reaching a control, as the view reports it.
    void focusOn(const char *label)
    {
        // Posts the event and leaves it to the caller's loop, which is how the editor hears of a
        // focus change. Window::select(), used in a later test, moves the focus without it.
        const int f = feq(label);
        onCaller([&] { w().post(event::Selected, f); });
    }
    void press(int key)
    {
        onCaller([&] { w().pressKey(key); });
    }
};

TEST_F(HtmlEditorKeys, TheWindowIsNumberedAsTheTestsCountOnIt)
{
    // The labels are listed in the order of the definition, so the counter is each control's
    // expected number.
    int n = 1;
    for (const char *label : {"?Before", "?Prompt", "?Ocx", "?After", "?Label", "?Box", "?Inside", "?Last", "?Off", "?End"})
        EXPECT_EQ(feq(label), n++) << label;
    EXPECT_EQ(editor.OcxCtrl, feq("?Ocx"));
    // What Shift+Tab reads: passed over, and the control to go to instead.
    const struct {
        // The chains worth noting: from the button inside the group the way back passes both the
        // group and its prompt to reach "?After", and from "?End" it passes the disabled entry to
        // reach "?Last".
        const char *label;
        int passedOver;
        const char *previous;
    } rows[] = {
        {"?Before", 0, nullptr}, {"?Prompt", 1, "?Before"}, {"?Ocx", 0, "?Before"}, {"?Box", 1, "?After"},
        {"?Inside", 0, "?After"}, {"?Off", 1, "?Last"},    {"?End", 0, "?Last"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(w().propNumber(feq(r.label), 0x7C81).number(), Decimal(r.passedOver));
        // The first control has nothing before it, which reads as 0; real controls are numbered
        // from 1.
        EXPECT_EQ(w().propNumber(feq(r.label), 0x7C99).number(), Decimal(r.previous ? feq(r.previous) : 0));
    }
}

TEST_F(HtmlEditorKeys, WithTheEditorFocusedTheKeysAreTheEditorsCommands)
{
    focusOn("?Ocx");
    // Fatal, since with the focus elsewhere the keys would act on an entry and the rows below
    // would mean nothing.
    ASSERT_EQ(editor.CurrentInFocus, 1);
    // Select all runs to the length of the markup, tags included: 3 + 6 + 4 = 13, where the
    // visible word alone has 6 characters.
    fake().answers["DocumentHTML"] = "<p>twelve</p>";
    // Cut to a whole number this gives SendCR(1); rounding would give 2. The setting is read again
    // at each Enter.
    fake().answers["useEnterAsBR"] = "1.8";
    const auto call = [](std::string text) { return Log{"call " + text, "returned " + text}; };
    const struct {
        int key;
        Log logged;
    } rows[] = {
        {577, {"get DocumentHTML", "call SelectText(0, 13)", "returned SelectText(0, 13)"}},
        {579, call("Copy_document()")},
        {598, call("Paste_document()")},
        {600, call("Cut_document()")},
        {601, call("Redo_Document()")},
        {602, call("Undo_Document()")},
        {13, {"get useEnterAsBR", "call SendCR(1)", "returned SendCR(1)"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.key);
        fake().log.clear();
        press(r.key);
        EXPECT_EQ(fake().log, r.logged);
        EXPECT_EQ(editor.CurrentInFocus, 1);
    }
    // A key code of 0 does nothing, whatever key is pressed.
    fake().log.clear();
    onCaller([&] { editor.ProcessShortcutKey(0); });
    EXPECT_TRUE(fake().log.empty());
}

TEST_F(HtmlEditorKeys, WithAnEntryFocusedTheKeysActOnTheEntry)
{
    const int entry = feq("?After");
    onCaller([&] { w().setProp(entry, Prop::Text, "hello world"); });
    focusOn("?After");
    ASSERT_EQ(editor.CurrentInFocus, 0);
    ASSERT_EQ(editor.CurrentCtrlHndl, entry);
    fake().log.clear();
    // The rows are one chain and cannot be reordered: each key starts from the text, selection and
    // clipboard the row before it left. Undo, for one, has the cut above it to take back, and it
    // leaves the clipboard as it was.
    const struct {
        const char *what;
        int key;
        const char *text;
        // Positions count from 1 and include the last character, so 1 to 11 is all of "hello
        // world". An end one below the start is a bare cursor: 1 and 0 in the emptied entry, 12
        // and 11 behind the pasted text.
        int selStart, selEnd;
        const char *clipboard;
    } rows[] = {
        {"Ctrl+A selects the text", 577, "hello world", 1, 11, ""},
        {"Ctrl+C copies it", 579, "hello world", 1, 11, "hello world"},
        {"Ctrl+X cuts it", 600, "", 1, 0, "hello world"},
        {"Ctrl+Z undoes the cut", 602, "hello world", 1, 11, "hello world"},
        {"Ctrl+Y redoes it", 601, "", 1, 0, "hello world"},
        {"Ctrl+V pastes", 598, "hello world", 12, 11, "hello world"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        press(r.key);
        EXPECT_EQ(w().prop(entry, Prop::Text).text(), r.text);
        EXPECT_EQ(w().at(entry).selStart, r.selStart);
        EXPECT_EQ(w().at(entry).selEnd, r.selEnd);
        EXPECT_EQ(clip->text(), r.clipboard);
        EXPECT_EQ(w().focus(), entry);
    }
    // Checked once after all six keys: none of them reached the editor control, although it is on
    // the same window.
    EXPECT_TRUE(fake().log.empty());

    // Enter accepts, naming no control.
    int acceptedOn = -1;
    // The start value of -1 is no control number, so the 0 expected below proves both that the
    // handler ran and that the event named no control.
    onCaller([&] {
        w().registerEvent(event::Accepted, 0, [&] {
            acceptedOn = w().field();
            return 0;
        });
    });
    press(13);
    EXPECT_EQ(acceptedOn, 0);
    EXPECT_TRUE(fake().log.empty());
}

TEST_F(HtmlEditorKeys, BeforeAnySelectedEventTheKeysActWhereTheWindowHasItsFocus)
{
    // The window opens with the focus on its first entry and reports no
    // field-selected event; the focus moved by the program reports none either.
    const int before = feq("?Before"), after = feq("?After");
    onCaller([&] {
        w().setProp(before, Prop::Text, "first words");
        w().setProp(after, Prop::Text, "hello world");
    });
    ASSERT_EQ(w().focus(), before);
    const struct {
        const char *what;
        const char *focused;   // nullptr: as the window opened
        std::vector<int> keys;
        const char *clipboard;
        Log logged;
    } rows[] = {
        {"Ctrl+A then Ctrl+C in the first entry", nullptr, {577, 579}, "first words", {}},
        {"Ctrl+C on a selection in another entry", "?After", {579}, "hello", {}},
        {"Ctrl+C in the editor", "?Ocx", {579}, "", {"call Copy_document()", "returned Copy_document()"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Emptied for each row, so the empty text expected in the editor's row shows that its copy
        // went to the control and took nothing from an entry.
        clip->setText("");
        fake().log.clear();
        const int focused = r.focused ? feq(r.focused) : before;
        onCaller([&] {
            w().select(focused);
            if (focused == after) {
                // Positions 1 to 5 of "hello world" are "hello". Only that part may reach the
                // clipboard, so the key has to use the selection as it stands and not the whole
                // entry.
                w().setProp(after, Prop::SelStart, 1);
                w().setProp(after, Prop::SelEnd, 5);
            }
        });
        for (int key : r.keys)
            press(key);
        EXPECT_EQ(clip->text(), r.clipboard);
        EXPECT_EQ(fake().log, r.logged);
        EXPECT_EQ(w().focus(), focused);
    }
}

TEST_F(HtmlEditorKeys, TabAndShiftTabStepOverPromptsAndGroups)
{
    // The two directions differ. Shift+Tab goes back to the nearest control that is neither
    // prompt, group nor disabled, while Tab moves to the next number whatever it is, which is why
    // it lands on the prompt "?Label".
    const struct {
        const char *what;
        const char *from;
        int key;
        const char *to;
    } rows[] = {
        {"Tab from the editor", "?Ocx", 9, "?After"},
        {"Shift+Tab from the editor over a prompt", "?Ocx", 265, "?Before"},
        {"over a group", "?Inside", 265, "?After"},
        {"onto a button", "?Last", 265, "?Inside"},
        {"over a disabled entry", "?End", 265, "?Last"},
        {"back into the editor", "?After", 265, "?Ocx"},
        {"forward steps skip nothing", "?After", 9, "?Label"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row sets its own starting point through the event, so the rows do not depend on
        // where the one before ended.
        focusOn(r.from);
        press(r.key);
        EXPECT_EQ(w().focus(), feq(r.to));
        // The editor's two fields go together: with the focus in the editor the flag is 1 and the
        // handle 0, otherwise the flag is 0 and the handle is the focused control's number.
        const bool inEditor = feq(r.to) == editor.OcxCtrl;
        EXPECT_EQ(editor.CurrentInFocus, inEditor ? 1 : 0);
        EXPECT_EQ(editor.CurrentCtrlHndl, inEditor ? 0 : feq(r.to));
    }
}

TEST_F(HtmlEditorKeys, TheFocusFollowsTheWindowAndTheEditorsClicks)
{
    // Before any event a key acts on control 0's side.
    EXPECT_EQ(editor.CurrentInFocus, 0);
    EXPECT_EQ(editor.CurrentCtrlHndl, 0);
    for (const char *click : {"DocumentClick", "MenuClick", "ToolButtonClick"}) {
        SCOPED_TRACE(click);
        // Back to an entry before each click, so that each of the three events has to bring the
        // focus to the editor by itself.
        focusOn("?Before");
        EXPECT_EQ(editor.CurrentCtrlHndl, feq("?Before"));
        EXPECT_EQ(editor.CurrentInFocus, 0);
        onCaller([&] { fake().raise(click, 1, {}); });
        EXPECT_EQ(editor.CurrentInFocus, 1);
        EXPECT_EQ(editor.CurrentCtrlHndl, 0);
    }
    // Event names are matched by case: this spelling is taken for another event, and the focus
    // stays on the entry.
    focusOn("?Before");
    onCaller([&] { fake().raise("documentclick", 1, {}); });
    EXPECT_EQ(editor.CurrentInFocus, 0);
}

TEST_F(HtmlEditorKeys, KeysTypedInTheEditorAreActedOn)
{
    // Eight characters with the tags, which is the end of the selection expected for Ctrl+A.
    fake().answers["DocumentHTML"] = "<p>x</p>";
    fake().answers["useEnterAsBR"] = "0";
    const auto call = [](std::string text) { return Log{"call " + text, "returned " + text}; };
    // No row focuses the editor first: the event comes from the editor itself, and that is enough
    // for the key to go to its commands. Ctrl counts as held for any number but 0, so -1 works as
    // 1 does, and Shift held turns off both the Ctrl keys and Enter.
    const struct {
        const char *what;
        std::vector<std::string> params;   // key, Shift, Ctrl
        Log logged;
    } rows[] = {
        {"Ctrl+A", {"65", "0", "1"}, {"get DocumentHTML", "call SelectText(0, 8)", "returned SelectText(0, 8)"}},
        {"Ctrl+C", {"67", "0", "-1"}, call("Copy_document()")},
        {"Ctrl+V", {"86", "0", "1"}, call("Paste_document()")},
        {"Ctrl+X", {"88", "0", "1"}, call("Cut_document()")},
        {"Ctrl+Z", {"90", "0", "1"}, call("Undo_Document()")},
        {"Ctrl+Y", {"89", "0", "1"}, call("Redo_Document()")},
        {"Enter", {"13", "0", "0"}, {"get useEnterAsBR", "call SendCR(0)", "returned SendCR(0)"}},
        {"Tab does nothing", {"9", "0", "0"}, {}},
        {"Shift+Tab does nothing", {"9", "1", "0"}, {}},
        {"a plain A", {"65", "0", "0"}, {}},
        {"Ctrl+Shift+A", {"65", "1", "1"}, {}},
        {"Shift+Enter", {"13", "1", "0"}, {}},
        {"no number", {"x", "0", "1"}, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        onCaller([&] {
            fake().log.clear();
            fake().raise("ASCIIKeyPress", 1, r.params);
        });
        // Lets whatever the event set going in the caller's loop finish before the log is read;
        // for the rows that expect nothing, this also gives a late call time to show itself.
        drv.settle();
        EXPECT_EQ(fake().log, r.logged);
    }
}

} // namespace html_editor_keys_test
} // namespace tevo
