// HtmlEditorClass against the recording fake control on a caller's window:
// every call text its commands, setters, getters, images, insertion and
// find-and-replace send (one table), the names Init gives the control over
// CtrlUnicode, CtrlX64 and CtrlHotfix with the rest of its set-up,
// registration from a components folder, the navigation history and the
// "BeforeNavigate" event.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/script.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/process.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_probe.h"
#include "tests/windowaddons/support/widget_app.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo {
namespace html_editor_class_test {

namespace fs = std::filesystem;
using testing::PelmorCaller;
using testing::RecordingControl;
using Log = std::vector<std::string>;

// An editor that records what reaches its hooks.
struct TracingEditor : HtmlEditorClass {
    // Entries are kept in the order the hooks ran. The tests compare the whole vector, so an
    // extra, missing or reordered hook call fails them.
    std::vector<std::string> hooks;
    void WebNavigate(std::string_view address, std::string_view second) override
    {
        hooks.push_back("WebNavigate " + std::string(address) + " " + std::string(second));
    }
    void BaseUrlChanged(std::string_view address) override { hooks.push_back("BaseUrlChanged " + std::string(address)); }
    void AfterWindowOpen() override { hooks.push_back("AfterWindowOpen"); }
};

// A fresh fixture is built for each test. Members are destroyed in reverse order of declaration,
// so callers go before editors, and both go before the driver and the scheduler; keep that order
// when adding members.
struct HtmlEditorCalls : ::testing::Test {
    // The callback turns a problem the presenter reports into a non-fatal failure at once, and
    // TearDown asks for the collected problems once more after the windows have closed.
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    // Must stay declared before drv, whose initialiser takes it.
    Scheduler sched;
    Headless drv{sched};
    TracingEditor editor;
    PelmorCaller caller;
    // Further editors and their callers, alive until the windows close.
    std::deque<HtmlEditorClass> editors;
    // A deque keeps references to its elements valid when emplace_back adds another. A vector
    // could move the editors and callers that open windows still refer to.
    std::deque<PelmorCaller> callers;

    // The fake is registered before a window can open, under the same program id that Init gives
    // when no hot-fix is set, so the editor finds it without further set-up.
    HtmlEditorCalls() { testing::registerRecordingControl(ComponentRegistry::instance(), "rmpHTML.HTMLed"); }
    void SetUp() override { installDialogPresenter(script); }
    // The order matters: the close request is carried out by settle() while the scripted presenter
    // is still installed, so a dialog raised during closing still reaches the script. After that
    // the presenter is taken out and its problems are checked.
    void TearDown() override
    {
        sched.requestClose();
        drv.settle();
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }

    // Opens the window with the editor's properties as they stand, so a test that needs RegCtrl,
    // RegPath or a Ctrl property must set it before calling this.
    void start() { testing::startPelmorCaller(drv, caller, editor, testing::probeCallerDef()); }
    // Code that drives the control goes through here. Results leave the body through captured
    // variables, which the tests read after this returns.
    void onCaller(std::function<void()> body) { testing::runOnCaller(drv, caller, std::move(body)); }
    // Throws where a gtest ASSERT cannot be used, because fatal assertions need a function
    // returning void. The reference belongs to the control the editor holds now, so fetch it anew
    // instead of keeping it.
    RecordingControl &fake()
    {
        RecordingControl *f = testing::recordingControlOf(editor);
        if (!f)
            throw std::runtime_error("the editor holds no recording control");
        return *f;
    }
};

std::string n(long long v) { return std::to_string(v); }

// All rows run in turn on one open editor, so state carries over from row to row. EditMode, for
// example, stays 2 after the "mode 2 is off" row until the last row reads the mode back.
TEST_F(HtmlEditorCalls, EveryOperationSendsItsCallText)
{
    start();
    HtmlEditorClass &e = editor;
    // With no waiting time, the row that saves to "nothere/x.htm" gets its 0 at once instead of
    // using up the default of 5.
    e.TimeOutSave = 0;   // the save's wait looks once

    // The expected log is the complete traffic of one action, so an empty one states that nothing
    // is sent. Results are compared as text, with numbers passing through n(), and the answers are
    // what the fake returns for the properties the action reads.
    struct Row {
        const char *what;
        std::function<std::string()> act;   // its result as text ("" for none)
        Log logged;
        std::string result{};
        std::map<std::string, std::string> answers{};
    };
    // The fake logs a call twice, on entry and on return. For "Stop" the pair is "call Stop" and
    // "returned Stop", so anything logged between them would show up as a difference.
    const auto call = [](std::string text) { return Log{"call " + text, "returned " + text}; };
    // Gives an action without a result the signature Row::act needs. The inner lambda copies f,
    // because the parameter is gone by the time the row runs.
    const auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string();
        };
    };
    // The act lambdas run later, in the loop, while the log lambdas followed by () run here as the
    // table is built. For inserted text, one outer pair of quotes is kept or added, single quotes
    // inside are doubled and doubled ones stay, so the text remains one argument. Find-and-replace
    // goes on after what it has put in: "an" to "banana" turns "an an an" into three times
    // "banana" and ends, although the replacement holds the find text.
    std::vector<Row> rows = {
        // commands without arguments
        {"bold", none([&] { e.ToggleBold(); }), call("Bold_Document()")},
        {"italic", none([&] { e.ToggleItalic(); }), call("Italic_Document()")},
        {"underline", none([&] { e.ToggleUnderline(); }), call("Underline_Document()")},
        {"strike", none([&] { e.ToggleStrikethrough(); }), call("Strike_Document()")},
        {"numbered list", none([&] { e.ToggleNumericalList(); }), call("Numbered_List()")},
        {"bulleted list", none([&] { e.ToggleBulletList(); }), call("Unnumbered_List()")},
        {"indent", none([&] { e.Indent(); }), call("Indent_Document()")},
        {"unindent", none([&] { e.Unindent(); }), call("Unindent_Document()")},
        {"left", none([&] { e.JustifyLeft(); }), call("Left_Justify()")},
        {"centre", none([&] { e.JustifyCenter(); }), call("Center_Justify()")},
        {"right", none([&] { e.JustifyRight(); }), call("Right_Justify()")},
        {"font", none([&] { e.ChangeFont(); }), call("Change_Font()")},
        {"undo", none([&] { e.Undo(); }), call("Undo_Document()")},
        {"redo", none([&] { e.Redo(); }), call("Redo_Document()")},
        {"cut", none([&] { e.Cut(); }), call("Cut_document()")},
        {"copy", none([&] { e.Copy(); }), call("Copy_document()")},
        {"paste", none([&] { e.Paste(); }), call("Paste_document()")},
        {"spelling is no call", none([&] { e.SpellCheck(); }), call("SpellCheck")},
        {"table", none([&] { e.InsertTable(); }), call("Table_Document()")},
        {"link", none([&] { e.InsertLink(); }), call("Insert_Link()")},
        {"rule", none([&] { e.InsertHorizontalLine(); }), call("Insert_HR()")},
        {"form", none([&] { e.InsertForm(); }), call("Insert_Form()")},
        {"top", none([&] { e.ScrollToTop(); }), call("ScrollToTop()")},
        {"bottom", none([&] { e.ScrollToBottom(); }), call("ScrollToBottom()")},
        {"revert", none([&] { e.RevertToOriginal(); }), call("RevertToOriginal()")},
        {"stop is no call", none([&] { e.StopNavigation(); }), call("Stop")},
        // commands with arguments
        {"a line break", none([&] { e.SendCr(1); }), call("SendCR(1)")},
        {"a selection", none([&] { e.SelectText(3, 4000000000u); }), call("SelectText(3, 4000000000)")},
        {"all by the HTML's clipped length", none([&] { e.SelectAll(); }),
         [&] {
             // The length comes from a read of the HTML, so the get precedes the call. The answer
             // has 12 characters; without its three trailing blanks "<p>hi</p>" has 9, hence
             // SelectText(0, 9).
             Log l{"get DocumentHTML"};
             for (const auto &s : call("SelectText(0, 9)"))
                 l.push_back(s);
             return l;
         }(),
         "", {{"DocumentHTML", "<p>hi</p>   "}}},
        {"open, the name's quotes doubled", none([&] { e.OpenDocument("my \"best\".htm  ", 1); }),
         call("Open_document(\"my \"\"best\"\".htm\", 1)")},
        {"a save that does not show answers 0", [&] { return n(e.SaveDocument("nothere/x.htm", 2)); },
         call("Save_document(\"nothere/x.htm\", 2)"), "0"},
        {"a save without a name shows as a clean document", [&] { return n(e.SaveDocument("")); },
         [&] {
             // Without a name there is no file to look for, so success is judged from IsDirty
             // after the call: the answer "0" gives the result 1. The omitted second argument is
             // sent as 0.
             Log l = call("Save_document(\"\", 0)");
             l.push_back("get IsDirty");
             return l;
         }(),
         "1", {{"IsDirty", "0"}}},
        {"an image, asked", none([&] { e.InsertImage(); }), call("Insert_Image()")},
        {"an image with an empty name", none([&] { e.InsertImage(""); }), call("Insert_Image(\"\")")},
        {"an image whose name holds quotes", none([&] { e.InsertImage("a\"b.png  "); }),
         call("Insert_Image(\"a\"\"b.png\")")},
        {"an address, asked", none([&] { e.InsertImageFromUrl(); }), call("InsertImageFromURL()")},
        {"an address", none([&] { e.InsertImageFromUrl("http://x/a.png"); }),
         call("InsertImageFromURL(\"http://x/a.png\")")},
        {"an image without upload, asked", none([&] { e.InsertImageNoFtp(); }), call("Insert_Image_NoFTP()")},
        {"an image without upload", none([&] { e.InsertImageNoFtp("c:\\p.gif"); }),
         call("Insert_Image_NoFTP(\"c:\\p.gif\")")},
        {"text replacing the selection, quoted", none([&] { e.InsertAtCursor_ReplaceSel("<b>x</b>"); }),
         call("InsertAtCursor(\"<b>x</b>\", 0)")},
        {"text quoted already is kept", none([&] { e.InsertAtCursor_BeforeSel("\"<i>y</i>\"  "); }),
         call("InsertAtCursor(\"<i>y</i>\", 1)")},
        {"a quoted text with doubled quotes is kept", none([&] { e.InsertAtCursor_AfterSel("\"say \"\"hi\"\"\""); }),
         call("InsertAtCursor(\"say \"\"hi\"\"\", 2)")},
        {"quotes inside are doubled", none([&] { e.InsertAtCursor_AfterSel("<a href=\"x\">"); }),
         call("InsertAtCursor(\"<a href=\"\"x\"\">\", 2)")},
        {"and inside the caller's own quotes", none([&] { e.InsertAtCursor_AfterSel("\"<a href=\"x\">\""); }),
         call("InsertAtCursor(\"<a href=\"\"x\"\">\", 2)")},
        {"a text cannot end the call early", none([&] { e.InsertAtCursor_ReplaceSel("x\", 2) + Evil(\""); }),
         call("InsertAtCursor(\"x\"\", 2) + Evil(\"\"\", 0)")},
        {"insert after by default", none([&] { e.InsertText("t"); }), call("InsertAtCursor(\"t\", 2)")},
        {"insert before", none([&] { e.InsertText("t", "BEFORE  "); }), call("InsertAtCursor(\"t\", 1)")},
        {"insert after", none([&] { e.InsertText("t", "AFTER"); }), call("InsertAtCursor(\"t\", 2)")},
        {"six characters are read", none([&] { e.InsertText("t", "BEFOREHAND"); }), call("InsertAtCursor(\"t\", 1)")},
        {"lower case does nothing", none([&] { e.InsertText("t", "before"); }), {}},
        {"an empty position does nothing", none([&] { e.InsertText("t", ""); }), {}},
        {"replacing does not exist here", none([&] { e.InsertText("t", "REPLACE"); }), {}},
        {"find and replace reads once and writes once", none([&] { e.FindReplace("a", "b"); }),
         {"get DocumentHTML", "set DocumentHTML=bbnbnb"}, "", {{"DocumentHTML", "banana"}}},
        {"a replacement holding the find text ends", none([&] { e.FindReplace("an  ", "banana  "); }),
         {"get DocumentHTML", "set DocumentHTML=banana banana banana"}, "", {{"DocumentHTML", "an an an  "}}},
        {"nothing found writes nothing", none([&] { e.FindReplace("z", "b"); }), {"get DocumentHTML"}, "",
         {{"DocumentHTML", "banana"}}},
        {"an empty find text reads nothing", none([&] { e.FindReplace("  ", "b"); }), {}},
        // setters
        {"editing on", none([&] { e.SetEditMode(1); }), {"set EditorEnabled=1"}},
        {"mode 2 is off", [&] { e.SetEditMode(2); return n(e.EditMode); }, {"set EditorEnabled=0"}, "2"},
        {"the HTML, clipped", none([&] { e.SetDocumentHtml("<p>x</p>   "); }), {"set DocumentHTML=<p>x</p>"}},
        {"an empty HTML", none([&] { e.SetDocumentHtml(""); }), {"set DocumentHTML="}},
        {"the title", none([&] { e.SetDocumentTitle("Notes"); }), {"set DocumentTitle=Notes"}},
        {"the base", none([&] { e.SetBaseUrl("http://h/d/"); }), {"set BaseURL=http://h/d/"}},
        {"a style sheet turns its address off first", none([&] { e.SetCssText("p{color:red}"); }),
         {"set CSShttp=0", "set CSSText=p{color:red}"}},
        {"a style sheet address", none([&] { e.SetCssHttp(1); }), {"set CSShttp=1"}},
        {"the image store", none([&] { e.SetLocalImageStore("/tmp/img"); }), {"set LocalImageStore=/tmp/img"}},
        {"border colour", none([&] { e.SetSelectionBorderColour("red"); }), {"set SelectionBorderColor=red"}},
        {"border width", none([&] { e.SetSelectionBorderWidth(255); }), {"set SelectionBorderWidth=255"}},
        {"border style", none([&] { e.SetSelectionBorderStyle(2); }), {"set SelectionBorderStyle=2"}},
        {"frame", none([&] { e.SetBorderStyle(0); }), {"set BorderStyle=0"}},
        {"highlight", none([&] { e.SetHighlightDomSel(1); }), {"set HighlightDOMSelection=1"}},
        {"highlight on click", none([&] { e.SetHighlightDomSelOnClick(1); }), {"set HighlightDOMSelectionOnClick=1"}},
        {"enter as a break", none([&] { e.SetEnterAsBreak(1); }), {"set useEnterAsBR=1"}},
        {"entities", none([&] { e.SetConvertUnicodeChrs(1); }), {"set AlwaysConvertUnicodeCharacters=1"}},
        {"form toolbar", none([&] { e.ShowFormToolbar(0); }), {"set ShowFormToolbar=0"}},
        {"toolbar 1", none([&] { e.ShowFormattingToolbar1(1); }), {"set ShowFormattingToolbar1=1"}},
        {"toolbar 2", none([&] { e.ShowFormattingToolbar2(0); }), {"set ShowFormattingToolbar2=0"}},
        {"DOM toolbar", none([&] { e.ShowDomToolbar(1); }), {"set showDOMToolbar=1"}},
        {"background images", none([&] { e.ShowDocBackgroundImage(0); }), {"set ShowDocumentBackgroundImage=0"}},
        {"a language file", none([&] { e.ApplyLanguageRsc("de.ini  "); }), {"set LocalizationFile=de.ini"}},
        {"no language file sends nothing", none([&] { e.ApplyLanguageRsc("   "); }), {}},
        // getters
        {"HTML", [&] { return e.GetDocumentHtml(); }, {"get DocumentHTML"}, "<p>a</p>", {{"DocumentHTML", "<p>a</p>"}}},
        {"page", [&] { return e.GetAllHtml(); }, {"get AllHTML"}, "<html/>", {{"AllHTML", "<html/>"}}},
        {"text", [&] { return e.GetDocumentText(); }, {"get DocumentText"}, "a", {{"DocumentText", "a"}}},
        {"title", [&] { return e.GetDocumentTitle(); }, {"get DocumentTitle"}, "T", {{"DocumentTitle", "T"}}},
        {"base", [&] { return e.GetBaseUrl(); }, {"get BaseURL"}, "b/", {{"BaseURL", "b/"}}},
        {"style", [&] { return e.GetCssText(); }, {"get CSSText"}, "p{}", {{"CSSText", "p{}"}}},
        {"DOM", [&] { return e.GetDomObject(); }, {"get DOM"}, "", {{"DOM", ""}}},
        {"colour", [&] { return e.GetSelectionBorderColour(); }, {"get SelectionBorderColor"}, "blue",
         {{"SelectionBorderColor", "blue"}}},
        {"a width is truncated", [&] { return n(e.GetSelectionBorderWidth()); }, {"get SelectionBorderWidth"}, "3",
         {{"SelectionBorderWidth", "3.9"}}},
        {"toward zero", [&] { return n(e.GetSelectionBorderStyle()); }, {"get SelectionBorderStyle"}, "-2",
         {{"SelectionBorderStyle", "-2.7"}}},
        {"text that is no number is 0", [&] { return n(e.GetBorderStyle()); }, {"get BorderStyle"}, "0",
         {{"BorderStyle", "thin"}}},
        {"a flag not zero", [&] { return n(e.GetCssHttp()); }, {"get CSShttp"}, "1", {{"CSShttp", "0.5"}}},
        {"a flag zero", [&] { return n(e.GetConvertUnicodeChrs()); }, {"get AlwaysConvertUnicodeCharacters"}, "0",
         {{"AlwaysConvertUnicodeCharacters", "0"}}},
        {"a flag that is no number", [&] { return n(e.GetHighlightDomSel()); }, {"get HighlightDOMSelection"}, "0",
         {{"HighlightDOMSelection", "yes"}}},
        {"a flag of -1", [&] { return n(e.GetHighlightDomSelOnClick()); }, {"get HighlightDOMSelectionOnClick"}, "1",
         {{"HighlightDOMSelectionOnClick", "-1"}}},
        {"dirty", [&] { return n(e.IsDirty()); }, {"get IsDirty"}, "1", {{"IsDirty", "1"}}},
        {"the edit mode is kept", [&] {
             // The getter also stores what it read in EditMode, so it must run first, in a
             // statement of its own; within one expression the order of the two reads would not be
             // fixed. EditMode is 2 from an earlier row and the control answers 7, so "1,1" shows
             // both that the value becomes 1 and that it is stored.
             const std::string read = n(e.GetEditMode());
             return read + "," + n(e.EditMode);
         }, {"get EditorEnabled"},
         "1,1", {{"EditorEnabled", "7"}}},
    };

    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        std::string result;
        onCaller([&] {
            // The log is emptied for each row, but answers are merged into those of earlier rows.
            // A row that reads a property must therefore bring its own answer and not count on a
            // blank one.
            fake().log.clear();
            for (const auto &[name, value] : r.answers)
                fake().answers[name] = value;
            result = r.act();
        });
        EXPECT_EQ(fake().log, r.logged);
        EXPECT_EQ(result, r.result);
    }
}

// The file name gains ".Unicode", ".x64" and the hot-fix in that order, while the program id takes
// the hot-fix alone. For 1, 1 and "17a  " the trailing blanks go, giving
// "rmpHTML.Unicode.x64.17a.ocx" and "rmpHTML.HTMLed.17a".
TEST_F(HtmlEditorCalls, InitNamesTheControlAndSetsItUp)
{
    struct Case {
        std::uint8_t unicode, x64;
        const char *hotfix;
        const char *file, *progId;
    };
    // The last case marks the limits: a flag counts when it is exactly 1, so 2 is the same as 0,
    // and a hot-fix of blanks is the same as none.
    const Case cases[] = {
        {0, 0, "", "rmpHTML.ocx", "rmpHTML.HTMLed"},
        {1, 0, "2", "rmpHTML.Unicode.2.ocx", "rmpHTML.HTMLed.2"},
        {0, 1, "", "rmpHTML.x64.ocx", "rmpHTML.HTMLed"},
        {1, 1, "17a  ", "rmpHTML.Unicode.x64.17a.ocx", "rmpHTML.HTMLed.17a"},
        {2, 2, "   ", "rmpHTML.ocx", "rmpHTML.HTMLed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each case needs an editor and a window of its own, because the names are made while the
        // window opens. The windows of earlier cases stay open until TearDown, which is why editor
        // and caller are kept in the fixture.
        HtmlEditorClass &e = editors.emplace_back();
        PelmorCaller &cl = callers.emplace_back();
        // These three properties must be set before the window is started, since Init builds the
        // names from them.
        e.CtrlUnicode = c.unicode;
        e.CtrlX64 = c.x64;
        e.CtrlHotfix = c.hotfix;
        testing::startPelmorCaller(drv, cl, e, testing::probeCallerDef());
        EXPECT_EQ(e.AppFile.str(), c.file);
        EXPECT_EQ(e.AppName.str(), c.progId);
        EXPECT_EQ(e.appType(), Decimal(20));
        EXPECT_EQ(e.AppGlobal.str(), "");
        // The support files are the same for every case; neither the flags nor the hot-fix changes
        // their names.
        EXPECT_EQ(e.AppSupport1.str(), "comct332.ocx");
        EXPECT_EQ(e.AppSupport2.str(), "mscomctl.ocx");
        EXPECT_EQ(e.AppSupport3.str(), "richtx32.ocx");
        EXPECT_EQ(e.AppSupport4.str(), "");
        EXPECT_EQ(e.TimeOutSave, 5);
        EXPECT_EQ(e.ResourceTheme, -1);
        for (std::int32_t t : {e.Theme.Resource, e.Theme.Office2007, e.Theme.Office2010, e.Theme.Office2013,
                               e.Theme.VisualStudio2012, e.Theme.VisualStudio2012Light, e.Theme.VisualStudio2012Dark,
                               e.Theme.Win7})
            EXPECT_EQ(t, -1);
        // A hot-fix name falls back to the registered control.
        EXPECT_NE(testing::recordingControlOf(e), nullptr);
        // The resource container is a further OLE control of the window.
        ASSERT_NE(e.OcxRscCtrl, 0);
        EXPECT_NE(e.OcxRscCtrl, e.OcxCtrl);
        EXPECT_EQ(cl.window->at(e.OcxRscCtrl).type, ControlType::Ole);
        // The nine keys, in order, as the window's alert keys.
        std::vector<long long> keys;
        // The property's index counts from 1. The registration tests look at single places of this
        // list: the ninth for a control that was made, the first for one that was not.
        for (int i = 1; i <= 9; ++i)
            keys.push_back(cl.window->propNumber(0, 0x7D06, i).number().toInt64());
        EXPECT_EQ(keys, (std::vector<long long>{577, 579, 598, 600, 601, 602, 13, 9, 265}));
    }
}

TEST_F(HtmlEditorCalls, AnOpenedWindowAndABaseAddressChangeReachTheHooks)
{
    start();
    onCaller([&] { caller.window->post(event::AfterOpen); });
    onCaller([&] { fake().site()->propertyChanged("BaseURL"); fake().answers["BaseURL"] = "http://h/x/"; });
    // A change of another property must not reach a hook, so the list below ends with the base
    // address.
    onCaller([&] { fake().site()->propertyChanged("Caption"); });
    EXPECT_EQ(editor.hooks, (std::vector<std::string>{"AfterWindowOpen", "BaseUrlChanged http://h/x/"}));
}

// CurrentUrlNo is a place counted from 1, with 0 for an empty history. Walking and refreshing move
// or keep that place without adding entries; GoNavigate alone makes UrlQ grow.
TEST_F(HtmlEditorCalls, TheHistoryGrowsAndIsWalked)
{
    start();
    // Assigned directly, so that nothing is sent to the control. It is needed for "set
    // EditorEnabled=1" to follow a navigation; the BeforeNavigate test leaves the field alone and
    // expects no such line.
    editor.EditMode = 1;
    // The place and the number of entries are those expected after the action has run.
    struct Step {
        const char *what;
        std::function<void()> act;
        std::int32_t current;
        std::size_t entries;
        Log logged;
    };
    // The base address is set before the document is opened, and the edit mode, if expected, comes
    // last. The url is given without trailing blanks: GoNavigate("a.htm  ") must log "a.htm".
    const auto opened = [](std::string url, bool edit = false) {
        Log l{"set BaseURL=" + url, "call Open_document(\"" + url + "\", 1)", "returned Open_document(\"" + url + "\", 1)"};
        if (edit)
            l.push_back("set EditorEnabled=1");
        return l;
    };
    HtmlEditorClass &e = editor;
    // Each step starts from where the one before it ended, so the rows cannot be reordered or
    // taken out singly. At place 2 of a, b, c, opening d.htm appends a fourth entry and jumps to
    // place 4; c is not cut off, so the next step back lands on c at place 3 and not on b.
    const std::vector<Step> steps = {
        {"nothing to go back to", [&] { e.GoBack(); }, 0, 0, {}},
        {"nothing to refresh", [&] { e.Refresh(); }, 0, 0, {}},
        {"a navigation sets the edit mode again", [&] { e.GoNavigate("a.htm  "); }, 1, 1, opened("a.htm", true)},
        {"b", [&] { e.GoNavigate("b.htm"); }, 2, 2, opened("b.htm", true)},
        {"c", [&] { e.GoNavigate("c.htm"); }, 3, 3, opened("c.htm", true)},
        {"forward on the last does nothing", [&] { e.GoForward(); }, 3, 3, {}},
        {"back does not set the mode", [&] { e.GoBack(); }, 2, 3, opened("b.htm")},
        {"back again", [&] { e.GoBack(); }, 1, 3, opened("a.htm")},
        {"not before the first", [&] { e.GoBack(); }, 1, 3, {}},
        {"forward", [&] { e.GoForward(); }, 2, 3, opened("b.htm")},
        {"a new address goes after the last entry", [&] { e.GoNavigate("d.htm"); }, 4, 4, opened("d.htm", true)},
        {"refresh", [&] { e.Refresh(); }, 4, 4, opened("d.htm")},
        {"the entries after the former place stay", [&] { e.GoBack(); }, 3, 4, opened("c.htm")},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        onCaller([&] {
            fake().log.clear();
            s.act();
        });
        EXPECT_EQ(fake().log, s.logged);
        EXPECT_EQ(editor.CurrentUrlNo, s.current);
        EXPECT_EQ(editor.UrlQ.records(), s.entries);
    }
    std::vector<std::string> urls;
    // entry() counts from 1, like CurrentUrlNo, so the loop includes records() itself.
    for (std::size_t i = 1; i <= editor.UrlQ.records(); ++i)
        urls.push_back(static_cast<const HtmlUrl *>(editor.UrlQ.entry(i))->Url.str());
    EXPECT_EQ(urls, (std::vector<std::string>{"a.htm", "b.htm", "c.htm", "d.htm"}));
}

// The hook is told of the address in both passes; AllowNavigation decides only whether the address
// is then opened and entered in the history.
TEST_F(HtmlEditorCalls, BeforeNavigateOpensTheAddressOnlyWhenAllowed)
{
    start();
    // The refused pass has to come first. The history is not emptied between passes, so the count
    // equals the flag only in this order: 0 entries after the refusal, then 1.
    for (std::uint8_t allow : {0, 1}) {
        SCOPED_TRACE(int(allow));
        editor.AllowNavigation = allow;
        editor.hooks.clear();
        onCaller([&] {
            fake().log.clear();
            fake().raise("BeforeNavigate", 1, {"http://h/next.htm", "_blank"});
        });
        // Lets work that the event has left queued finish before the hooks, the history and the
        // log are compared.
        drv.settle();
        EXPECT_EQ(editor.hooks, (std::vector<std::string>{"WebNavigate http://h/next.htm _blank"}));
        EXPECT_EQ(editor.UrlQ.records(), std::size_t(allow));
        const Log opened = allow ? Log{"set BaseURL=http://h/next.htm", "call Open_document(\"http://h/next.htm\", 1)",
                                       "returned Open_document(\"http://h/next.htm\", 1)"}
                                 : Log{};
        EXPECT_EQ(fake().log, opened);
    }
    // Names are compared exactly.
    editor.hooks.clear();
    onCaller([&] { fake().raise("beforenavigate", 1, {"x", "y"}); });
    EXPECT_TRUE(editor.hooks.empty());
}

// Registration loads the editor's own library from the folder RegPath names.
struct HtmlEditorRegistration : HtmlEditorCalls {
    // The process id and the test name are part of the path, so test processes running side by
    // side do not share a folder.
    fs::path folder;

    static void SetUpTestSuite() { testing::ensureWidgetApp(); }
    void SetUp() override
    {
        HtmlEditorCalls::SetUp();
        // The fixture's constructor has registered the fake under this name. It has to go, or the
        // editor would find it and the tests would pass without loading a library.
        ComponentRegistry::instance().remove("rmpHTML.HTMLed");
        folder = fs::temp_directory_path()
                 / ("tevo-hclass-" + std::to_string(processId()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a folder that does
        // not exist is no error here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The base class closes the windows first, so the control is gone before its library is
    // unregistered and the file deleted. Both tests come through here, including the one that
    // copies no library.
    void TearDown() override
    {
        HtmlEditorCalls::TearDown();
        ComponentRegistry::instance().unregisterFile((folder / "rmpHTML.so").string());
        fs::remove_all(folder);
    }
    // The program id of the control the window holds, or empty text when none could be made.
    std::string held() const { return caller.window->propNumber(editor.OcxCtrl, 0x7CF5).text(); }
};

TEST_F(HtmlEditorRegistration, TheEditorsLibraryIsRegisteredAndTheEditorMade)
{
    // The library is taken from the components folder beside the test program and copied, so
    // RegPath can point at a folder that holds nothing else.
    fs::copy_file(fs::path(executablePath()).parent_path() / "components" / "rmpHTML.so", folder / "rmpHTML.so");
    editor.RegCtrl = 1;
    // These flags change the .ocx name Init makes, yet the library found in the folder is
    // rmpHTML.so and the program id stays the plain one.
    editor.CtrlUnicode = 1;
    editor.CtrlX64 = 1;
    editor.RegPath = folder.string();
    editor.DisplayErrors = 1;
    start();
    EXPECT_EQ(held(), "rmpHTML.HTMLed");
    for (const char *support : {"comct332.ocx", "mscomctl.ocx", "richtx32.ocx"})
        EXPECT_TRUE(ComponentRegistry::instance().supports(support)) << support;
    EXPECT_EQ(caller.window->propNumber(0, 0x7D06, 9).number(), Decimal(265));
    std::string html;
    // Here a loaded component answers instead of the fake, so the text has to be kept by the
    // control between the two calls.
    onCaller([&] {
        editor.SetDocumentHtml("<p>here</p>");
        html = editor.GetDocumentHtml();
    });
    EXPECT_EQ(html, "<p>here</p>");
}

// SetUp leaves the folder empty and nothing is copied into it, so there is no library to register.
TEST_F(HtmlEditorRegistration, AFailedRegistrationRaisesTheErrorAndTakesNoKeys)
{
    editor.RegCtrl = 1;
    editor.RegPath = folder.string();
    editor.DisplayErrors = 1;
    // Scripted before start(), because the message appears while the window is opening and needs
    // its answer then.
    script->expect({DialogKind::Message, "Unable to Register ActiveX control"}, pressed(button::Ok));
    start();
    EXPECT_EQ(held(), "");
    // The first key place reads 0 where a successful Init puts 577, so the window's alert keys are
    // left untouched.
    EXPECT_EQ(caller.window->propNumber(0, 0x7D06, 1).number(), Decimal(0));
}

} // namespace html_editor_class_test
} // namespace tevo
