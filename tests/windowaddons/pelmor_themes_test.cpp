// What the host base sends a hosted control to dress it: the style-library
// and images-file tables, theme numbers, version comparisons, the icon
// load commands; and, against the recording fake, the theme, resource,
// paint-manager, font and icon operations with the shared theme choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/hosted/component_registry.h"
#include "runtime/system/icon_handles.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_callers.h"
#include "tests/windowaddons/support/recording_control.h"
#include "windowaddons/activexhost/pelmor_common.h"
#include "windowaddons/activexhost/pelmor_control_texts.h"

namespace tevo {
namespace {

using namespace pelmor;

// The first two tests call the table and text functions directly and need no window. The others
// use the PelmorDressing fixture: they prepare objects on one caller window, call an operation,
// then read what the fake control logged. Theme and file choices are remembered per kind of
// control and not per object, so within a test the order of calls matters and one object sees what
// another of its kind chose.
TEST(PelmorThemeTexts, StyleLibrariesGiveTheirColourAndThemeSource)
{
    struct Case {
        const char *library, *ini;
        long colour;
        ThemeSource theme;
        bool reload;
    };
    using enum ThemeSource;
    // Matching ignores case and drops the folder from the library name but not from the ini name.
    // A known library with an unlisted ini takes a fallback, so OFFICE2010 with OTHER.INI gives
    // 0xE5D7D7 where OFFICE2010BLUE.INI gives 0xE6CEBB; an unlisted library such as MINE.DLL gives
    // 0xFFDBBF. A path ending in a backslash has no file name, hence -1 and the remembered theme.
    const std::vector<Case> cases = {
        {"C:\\Styles\\Office2007.dll", "office2007aqua.ini", 0xD2D2D2, Resource, false},
        {"OFFICE2007.DLL", "OFFICE2007SILVER.INI", 0xE5D7D7, Resource, false},
        {"OFFICE2007.DLL", "Styles\\OFFICE2007BLUE.INI", 0xE5D7D7, Resource, false},   // a folder matches no row
        {"OFFICE2010.DLL", "OFFICE2010BLUE.INI", 0xE6CEBB, Resource, false},
        {"OFFICE2010.DLL", "OTHER.INI", 0xE5D7D7, Resource, false},
        {"x\\OFFICE2013.DLL", "ANY.INI", 0xFFFFFF, Office2013, true},
        {"VisualStudio2012.dll", "VISUALSTUDIO2012DARK.INI", 0x535353, VisualStudio2012Dark, true},
        {"VISUALSTUDIO2012.DLL", "VISUALSTUDIO2012LIGHT.INI", 0xE6CEBB, VisualStudio2012Light, true},
        {"VISUALSTUDIO2012.DLL", "", 0xE5D7D7, VisualStudio2012, true},
        {"WINDOWS7.DLL", "WINDOWS7.INI", 0xF5E9DF, Resource, false},
        {"MINE.DLL", "MINE.INI", 0xFFDBBF, Resource, false},
        {"C:\\Styles\\", "OFFICE2007AQUA.INI", -1, Remembered, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.ini);
        const StyleLibraryLook look = styleLibraryLook(c.library, c.ini);
        EXPECT_EQ(look.bgColour, c.colour);
        EXPECT_EQ(look.theme, c.theme);
        EXPECT_EQ(look.reloadAlways, c.reload);
    }
    // Here case and trailing blanks are ignored but a folder is not removed: the black library
    // sets 0x535353 by its bare name in the resource-file test, yet gives 0xFFDBBF with a drive in
    // front.
    EXPECT_EQ(office2007BgColour("office2007scenic.dll  "), 0xF5E9DF);
    EXPECT_EQ(office2007BgColour("OFFICE2007WHITE.DLL"), 0xE5D7D7);
    EXPECT_EQ(office2007BgColour("C:\\OFFICE2007BLACK.DLL"), 0xFFDBBF);   // compared as given
    EXPECT_EQ(resourceImagesLoad("OFFICE2010.DLL  ", "OFFICE2010BLUE.INI "),
              "ResourceImages.LoadFromFile(\"OFFICE2010.DLL\",\"OFFICE2010BLUE.INI\")");
    EXPECT_EQ(resourceImagesLoad("", ""), "ResourceImages.LoadFromFile(\"\",\"\")");
}

TEST(PelmorThemeTexts, ThemesVersionsIconsAndClicks)
{
    // Above 1000 the thousands are dropped, so 1005 becomes 5 and 3001 becomes 1; exactly 1000
    // stays whole instead of becoming 0, and -1, the answer for no theme, passes through.
    EXPECT_EQ(reducedTheme(1005), 5);
    EXPECT_EQ(reducedTheme(3001), 1);
    EXPECT_EQ(reducedTheme(1000), 1000);
    EXPECT_EQ(reducedTheme(-1), -1);
    // Two characters compared as text: "9.1" is above "16".
    EXPECT_TRUE(versionBelow("15.3.1", "16"));
    EXPECT_FALSE(versionBelow("16.0", "16"));
    EXPECT_FALSE(versionBelow("9.1", "16"));
    EXPECT_TRUE(versionBelow("", "16"));
    EXPECT_TRUE(versionAbove("15.1", "14"));
    EXPECT_FALSE(versionAbove("14.9", "14"));

    struct Icon {
        int appType;
        const char *command, *arguments;
        std::string text;
    };
    // The kind picks the object path. For 30, 20 and 31 the arguments go in as given, followed by
    // the icon number and 0, so a file name must arrive already quoted; for 130 the quotes are
    // added and no number is sent.
    const std::vector<Icon> icons = {
        {30, "LoadIcon", "\"a.ico\"", "Theme.CustomIcons.LoadIcon(\"a.ico\", 4, 0)"},
        {130, "LoadFromFile  ", "b.bmp  ", "Images.AddImage.LoadFromFile(\"b.bmp\")"},
        {20, "AddIcon", "17", "Icons.AddIcon(17, 4, 0)"},
        {31, "LoadBitmap", "\"c.bmp\"", "Icons.LoadBitmap(\"c.bmp\", 4, 0)"},
        {20, "   ", "17", ""},
    };
    for (const Icon &i : icons)
        EXPECT_EQ(iconLoadText(i.appType, i.command, i.arguments, 4), i.text) << i.appType;

    for (int code : {0, 4, 8, -1})
        EXPECT_FALSE(clickInput(code)) << code;
    // Code 6 is read as 4 + 2, a double click of button 2, while 3 is a single click of button 3.
    EXPECT_EQ(clickInput(6)->button, 2);
    EXPECT_TRUE(clickInput(6)->twice);
    EXPECT_EQ(clickInput(3)->button, 3);
    EXPECT_FALSE(clickInput(3)->twice);
}

using tevo::testing::RecordingControl;
using tevo::testing::recordingControls;

WindowDef dressedCallerDef()
{
    return WindowDef{
        .label = "P1$DRESSED",
        .caption = "Dressed",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 120, 60}},
            {.type = ControlType::Ole, .feq = "?Rsc", .at = {0, 0, 1, 1}},
        },
    };
}

// A caller's window with the fake in its container, and a kind-"W" object
// on it whose resource control is the fake too.
struct PelmorDressing : tevo::testing::PelmorCallers {
    // Read as soon as open returns, so the window's thread must by then have reached its accept
    // loop. The base fixture is built first, so the fake is already registered.
    Window *caller = open(dressedCallerDef()).window;
    RecordingControl *ocx = nullptr;

    PelmorDressing()
    {
        caller->setPropNumber(caller->feq("?Ocx"), 0x7CC6, RecordingControl::kProgId);
        ocx = recordingControls().back();
    }
    // Hides the base fixture's prepare, hence the qualified call. appType must be decimal text,
    // because the parsed result is used directly. No Init runs, so the kind, version and resource
    // container are filled in by hand.
    void prepare(PelmorCommonClass &o, const char *appType, const char *version)
    {
        PelmorCallers::prepare(o, *caller, "?Ocx");
        o.AppType = *Decimal::parse(appType);
        o.CtrlVersion = version;
        o.OcxRscCtrl = caller->feq("?Rsc");
        o.AppGlobal = RecordingControl::kProgId;
    }
    // What a control was asked since the last look, less the returns.
    static std::vector<std::string> asked(RecordingControl *c)
    {
        std::vector<std::string> out;
        for (const std::string &line : c->log)
            if (line.rfind("returned", 0) != 0)
                out.push_back(line);
        // Emptying the log makes each look start afresh, so a bare call to asked discards what
        // came before.
        c->log.clear();
        return out;
    }
    // The resource control now in its container (each load makes it afresh).
    RecordingControl *resource() const { return static_cast<RecordingControl *>(caller->hosted(caller->feq("?Rsc"))); }
    // The host's control commands are another part's; until they reach the
    // control, what they send cannot be seen here.
    bool commandsReachTheControl(PelmorCommonClass &o)
    {
        o.OcxDirectCommand("Probe");
        return !asked(ocx).empty();
    }
};

TEST_F(PelmorDressing, ThemesAreKeptPerKindOfControlForTheWholeProcess)
{
    PelmorCommonClass o;
    prepare(o, "3", "16.1");
    EXPECT_EQ(o.GetCurrentTheme(), -1);
    o.ApplyTheme();   // none remembered: nothing
    EXPECT_EQ(o.OcxTheme, 0);
    // The object and the shared record both keep 1005; only the value sent to the control is
    // reduced to 5.
    o.ApplyTheme(1005);
    EXPECT_EQ(o.OcxTheme, 1005);
    EXPECT_EQ(o.GetCurrentTheme(), 1005);
    PelmorCommonClass same, other;
    prepare(same, "3", "15.0");
    prepare(other, "2", "16.1");
    EXPECT_EQ(same.GetCurrentTheme(), 1005);
    EXPECT_EQ(other.GetCurrentTheme(), -1);
    // A version before 16 takes 3 at most, and remembers it.
    same.ApplyTheme(4);
    // Seen through another object of kind 3, although its own version, 16.1, is not subject to
    // that limit.
    EXPECT_EQ(o.GetCurrentTheme(), 3);
    // The checks above read only the objects' state; those below need commands to arrive, so the
    // test stops here if they do not.
    ASSERT_TRUE(commandsReachTheControl(o)) << "the host's control commands do not reach the control";
    struct Case {
        const char *appType, *version;
        int theme;
        std::vector<std::string> sent;
    };
    // Kind 3 sends a SetFlag call after themes 3 and 5 but not after 2. Kind 7 picks the property
    // by version: 2001 reduces to 1 and goes to PaintManager.ColumnStyle under 15.2, to
    // VisualTheme under 16.0. Kinds 2 and 9 send nothing.
    const std::vector<Case> cases = {
        {"3", "16.1", 1005, {"set VisualTheme=5", "call BeforeDrawThemeObjectFlags.SetFlag(-1)"}},
        {"3", "15.0", 4, {"set VisualTheme=3", "call BeforeDrawThemeObjectFlags.SetFlag(-1)"}},
        {"3", "16.1", 2, {"set VisualTheme=2"}},
        {"7", "15.2", 2001, {"set PaintManager.ColumnStyle=1"}},
        {"7", "16.0", 2001, {"set VisualTheme=1"}},
        {"2", "16.0", 5, {}},
        {"9", "16.0", 5, {}},
        {"13", "16.0", 1000, {"set VisualTheme=1000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.appType) + " " + c.version + " " + std::to_string(c.theme));
        PelmorCommonClass k;
        prepare(k, c.appType, c.version);
        asked(ocx);
        k.ApplyTheme(c.theme);
        EXPECT_EQ(asked(ocx), c.sent);
    }
}

TEST_F(PelmorDressing, ResourceFilesLoadOnlyWhenTheChoiceChanges)
{
    PelmorCommonClass o;
    prepare(o, "3", "16.1");
    o.Theme.Resource = 0x0102;
    o.Theme.Office2013 = 7;
    o.ProcessCallbackEvents = 1;
    const std::string load = "call ResourceImages.LoadFromFile(";
    // (the fake writes each call as parsed: arguments after ", ")
    const std::vector<std::string> office2010 = {load + "\"\", \"\")",
                                                 load + "\"C:\\STYLES\\OFFICE2010.DLL\", \"OFFICE2010BLUE.INI\")",
                                                 "update"};
    // One load is three log lines: a first LoadFromFile call, the one with the wanted pair, and an
    // update. The names are sent clipped and in upper case, with the folder kept.
    o.ApplyResourceThemeFile("C:\\Styles\\office2010.dll  ", "office2010blue.ini");
    // resource() is asked again for each look, because a load replaces the control and a kept
    // pointer would miss the new one.
    ASSERT_NE(resource(), nullptr);
    EXPECT_EQ(asked(resource()), office2010);
    EXPECT_EQ(o.BgColour, 0xE6CEBB);
    EXPECT_EQ(o.ProcessCallbackEvents, 1);
    EXPECT_EQ(o.GetCurrentTheme(), 2);   // Theme.Resource's low byte
    // The same choice, or the library alone (the remembered pair): no load.
    o.ApplyResourceThemeFile("C:\\STYLES\\OFFICE2010.DLL", "OFFICE2010BLUE.INI");
    o.ApplyResourceThemeFile("other.dll");
    EXPECT_TRUE(asked(resource()).empty());
    // Another object of the kind finds the choice made.
    PelmorCommonClass second;
    prepare(second, "3", "16.1");
    second.ApplyResourceThemeFile();
    EXPECT_TRUE(asked(resource()).empty());
    // OFFICE2013 loads every time.
    for (int i = 0; i < 2; ++i) {
        // The row for OFFICE2013 has its reload flag set, so the second pass sends the same three
        // lines for an unchanged choice, and the theme comes from Theme.Office2013.
        o.ApplyResourceThemeFile("OFFICE2013.DLL", "OFFICE2013WHITE.INI");
        EXPECT_EQ(asked(resource()).size(), 3u) << i;
        EXPECT_EQ(o.GetCurrentTheme(), 7);
    }
    // A version not above 14 loads nothing.
    PelmorCommonClass old;
    prepare(old, "4", "14.9");
    old.ApplyResourceThemeFile("OFFICE2007.DLL", "OFFICE2007BLUE.INI");
    EXPECT_TRUE(asked(resource()).empty());

    // Office 2007 images and the language file: the resource control's
    // properties, once per choice.
    old.ApplyOffice2007ThemeFile("office2007black.dll");
    // The version check that stopped the resource load does not apply here: the same 14.9 object
    // sends its file, in the case it was given.
    EXPECT_EQ(asked(resource()), (std::vector<std::string>{"set Office2007Images=office2007black.dll", "update"}));
    EXPECT_EQ(old.BgColour, 0x535353);
    old.ApplyOffice2007ThemeFile("OFFICE2007BLACK.DLL ");
    EXPECT_TRUE(asked(resource()).empty());
    o.ApplyLanguageRsc("french.xml");
    EXPECT_EQ(asked(resource()), (std::vector<std::string>{"set ResourceFile=\"french.xml\"",
                                                          "set UseResourceFileLocale=1", "update"}));
    o.ApplyLanguageRsc("FRENCH.XML");
    EXPECT_TRUE(asked(resource()).empty());
    // A new file name would otherwise load, so the silence below is due to this flag alone.
    o.ShuttingDown = 1;
    o.ApplyLanguageRsc("german.xml");
    EXPECT_TRUE(asked(resource()).empty());
}

TEST_F(PelmorDressing, IconsLoadOnceAndAProgramResourceGoesByItsHandle)
{
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("pelmor-icons-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    // Declared before any ASSERT, which returns early on failure, so the working directory is put
    // back on that path too.
    struct Back {
        fs::path previous, dir;
        ~Back()
        {
            // Leave the folder before removing it, since some platforms refuse to delete the
            // current directory.
            fs::current_path(previous);
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } back{previous, dir};
    // The temporary stream closes at the end of this statement, so the file is complete before
    // iconHandle looks for it. It is stored in upper case and holds no real icon, yet ~Save.ico
    // must still yield a handle.
    std::ofstream("SAVE.ICO") << "icon";

    PelmorCommonClass o;
    prepare(o, "2", "16.1");
    const long long save = iconHandle("~Save.ico");
    ASSERT_NE(save, 0);
    struct Step {
        const char *file;
        int number, answer;
        std::string name;   // GetIconName(answer) afterwards
    };
    // Both -1 and 0 ask for the next number, giving 1, 2 and 3 in turn; 9 is taken as given.
    const std::vector<Step> steps = {
        {"~Save.ico", -1, 1, "~SAVE.ICO"},
        {"~save.ico", 0, 1, "~SAVE.ICO"},       // found by name: loaded once
        {"open.ico", 0, 2, "OPEN.ICO"},
        {"~Missing.ico", -1, 3, ""},            // not loaded, still numbered
        {"logo.bmp", 9, 9, "LOGO.BMP"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(o.AddIcon(s.file, s.number), s.answer);
        EXPECT_EQ(o.GetIconName(s.answer), s.name);
    }
    // Five calls leave three records: SAVE.ICO was found again, and the missing icon used up
    // number 3 without a record.
    EXPECT_EQ(o.IconQ.records(), 3u);
    EXPECT_EQ(o.GetIconName(42), "");
    std::string command = "keep", arguments = "these";
    o.AddIconCalcLoadCmd("~Missing.ico", command, arguments);
    EXPECT_EQ(command + arguments, "keepthese");

    ASSERT_TRUE(commandsReachTheControl(o)) << "the host's control commands do not reach the control";
    PelmorCommonClass k;
    prepare(k, "3", "16.1");
    asked(ocx);
    // Numbering starts again at 1 for a new object. The program resource goes by its handle;
    // pic.bmp goes by name, although no such file was made.
    k.AddIcon("~Save.ico", -1);
    k.AddIcon("pic.bmp", -1);
    EXPECT_EQ(asked(ocx), (std::vector<std::string>{"call Theme.CustomIcons.AddIcon(" + std::to_string(save) + ", 1, 0)",
                                                   "call Theme.CustomIcons.LoadBitmap(\"pic.bmp\", 2, 0)"}));
}

TEST_F(PelmorDressing, PaintManagerToolTipsAndFontsSendTheirTexts)
{
    PelmorCommonClass o;
    prepare(o, "3", "16.1");
    EXPECT_EQ(o.SetFontAttribs("Font", "Arial"), 0);
    ASSERT_TRUE(commandsReachTheControl(o)) << "the host's control commands do not reach the control";
    asked(ocx);
    // Each paint-manager change is followed by its own RefreshMetrics call; the tooltip style goes
    // out alone.
    o.SetPaintManagerProperty("ShowShadow  ", "1");
    o.EnableGdiPlus(1);
    o.SetToolTipStyle(2);
    EXPECT_EQ(o.ToolTipStyle, 2);
    EXPECT_EQ(asked(ocx), (std::vector<std::string>{
                              "set PaintManager.ShowShadow=1", "call PaintManager.RefreshMetrics",
                              "set PaintManager.EnableGdiPlus=1", "call PaintManager.RefreshMetrics",
                              "set ToolTipContext.Style=2"}));
    // A font object's names begin with a back-quote: each attribute given
    // reaches the control, in order, clipped, and only those.
    struct FontCase {
        const char *font;
        std::optional<std::string_view> name, size;
        std::optional<std::uint8_t> bold, italic, underline, strike;
        std::vector<std::string> sent;
    };
    // An absent attribute sends nothing, while a present 0 is sent: the first row skips the name,
    // italic and strikethrough but sends Underline=0.
    const std::vector<FontCase> fonts = {
        {"`Item.Font  ", std::nullopt, "10 ", 1, std::nullopt, 0, std::nullopt,
         {"set `Item.Font.Size=10", "set `Item.Font.Bold=1", "set `Item.Font.Underline=0"}},
        {"`Column(2).HeaderFont", "Liberation Sans  ", "9", 0, 1, 1, 1,
         {"set `Column(2).HeaderFont.Name=Liberation Sans", "set `Column(2).HeaderFont.Size=9",
          "set `Column(2).HeaderFont.Bold=0", "set `Column(2).HeaderFont.Italic=1",
          "set `Column(2).HeaderFont.Underline=1", "set `Column(2).HeaderFont.Strikethrough=1"}},
    };
    for (const FontCase &f : fonts) {
        SCOPED_TRACE(f.font);
        EXPECT_EQ(o.SetFontAttribs(f.font, f.name, f.size, f.bold, f.italic, f.underline, f.strike), 1);
        EXPECT_EQ(asked(ocx), f.sent);
    }
    // The fake's answer is keyed by the full path, although the caller names just the property.
    ocx->answers["PaintManager.ShowShadow"] = "1";
    EXPECT_EQ(o.GetPaintManagerProperty("ShowShadow"), "1");
}

} // namespace
} // namespace tevo
