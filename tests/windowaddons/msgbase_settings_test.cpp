// The replacement message box's settings by name, its debug output and its
// locale captions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/system/cmdline.h"
#include "runtime/system/trace.h"
#include "windowaddons/messagebox/brill_standard_message.h"

namespace tevo {
namespace msgbase_settings {

// One setting stored under name and asked back under readName. The two differ in some cases, to
// tell an unknown name, answered with an empty text, from a known one that was never set, answered
// with "0".
struct SettingCase {
    const char *name;
    const char *value;
    const char *readName;   // the name asked back
    const char *answer;
};

// Names with case counted, unknown names, numbers that are no numbers, a
// BYTE's low eight bits, texts cut to their fields.
const SettingCase kCases[] = {
    {"TextYPos", "9", "TextYPos", "9"},
    {"textypos", "9", "TextYPos", "0"},
    {"TextYPos", "9", "textypos", ""},
    {"NoSuchSetting", "1", "NoSuchSetting", ""},
    {"CopyKey", "579", "CopyKey", "579"},
    {"CopyKey", "Ctrl+C", "CopyKey", "0"},
    {"TextYPos", "12abc", "TextYPos", "0"},
    {"TextYPos", " 7 ", "TextYPos", "7"},
    {"ShowRepeatBar", "257", "ShowRepeatBar", "1"},
    {"WebSupportHere", "-1", "WebSupportHere", "255"},
    {"DefaultIconsOnRight", "1", "DefaultIconsOnRight", "1"},
    {"OKIcon", "ok.ico", "OKIcon", "ok.ico"},
    {"HelpIcon", "help.ico   ", "HelpIcon", "help.ico"},
    {"TextYPos ", "4", "TextYPos", "4"},
};

// A fresh object for each case keeps an earlier value from passing for the answer. For the BYTE
// fields 257 comes back as 1 (257 - 256) and -1 as 255.
TEST(MessageSettings, EachNameStoresAndAnswersItsField)
{
    for (const SettingCase &c : kCases) {
        BrillStandardMessageClass m;
        m.SetGlobalSetting(c.name, c.value);
        EXPECT_EQ(m.GetGlobalSetting(c.readName), c.answer) << c.name << " = " << c.value;
    }
}

// The path is 6 + 248 = 254 characters and must come back unchanged; 300 and 260 characters are
// both cut to 255.
TEST(MessageSettings, TextsAreCutToTheirFieldsAndAnsweredWhole)
{
    BrillStandardMessageClass m;
    const std::string path254 = "/data/" + std::string(248, 'p');
    m.SetGlobalSetting("TranslationFile", path254);
    EXPECT_EQ(m.GetGlobalSetting("TranslationFile"), path254);
    m.SetGlobalSetting("TranslationFile", std::string(300, 't'));
    EXPECT_EQ(m.GetGlobalSetting("TranslationFile"), std::string(255, 't'));
    m.SetGlobalSetting("YesIcon", std::string(260, 'y'));
    EXPECT_EQ(m.GetGlobalSetting("YesIcon"), std::string(255, 'y'));
}

// Neither AssignGlobalClass nor the _Wait and _Release pair may carry a's value over to b, which
// still answers "0".
TEST(MessageSettings, EveryObjectKeepsItsOwnSettings)
{
    BrillStandardMessageClass a, b;
    a.SetGlobalSetting("CopyKey", "579");
    a.AssignGlobalClass();
    a._Wait(1);
    a._Release(1);
    EXPECT_EQ(b.GetGlobalSetting("CopyKey"), "0");
}

// A message of level 3 is dropped at level 2 and sent at level 3. Trace asks for no level and
// lacks the "MessageBox Debug:" part; Log also drops trailing blanks.
TEST(MessageSettings, LogSendsOnlyAtTheDebugLevelAndTraceAlways)
{
    TraceCapture trace;
    BrillStandardMessageClass m;
    m.EnableDebugLogging = 2;
    m.Log("hidden  ", 3);
    m.Trace("plain");
    m.EnableDebugLogging = 3;
    m.Log("shown  ", 3);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"[msb] plain", "[msb] MessageBox Debug: shown"}));
}

// The level is read while the object is constructed, so the command line must be set before m
// exists. The capture has to be there first too, since the constructor already logs a line.
TEST(MessageSettings, TheDebugLevelComesFromTheCommandLine)
{
    setCommandLine({"MessageBoxDebugLevel=3"});
    TraceCapture trace;
    BrillStandardMessageClass m;
    // Emptied so that objects made by later tests do not pick up level 3; m keeps the level it has
    // read.
    setCommandLine(std::vector<std::string>{});
    EXPECT_EQ(m.EnableDebugLogging, 3);
    EXPECT_EQ(m.Constructed, 1);
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{"[msb] MessageBox Debug: BrillStandardMessageClass.Construct. EnableDebugLogging: 3"}));
}

// Without captions BrillLocale is called with the kind alone, which clears all eight entries; that
// is not the same as passing a list.
struct LocaleCase {
    const char *kind;
    std::optional<std::string> captions;
    std::vector<std::string> expected;   // the eight entries after, from all "x"
};

// An entry the list does not reach stays as it was, while an empty place in it clears its entry:
// "A,,C" empties the second and leaves the fourth. Captions beyond the eighth are ignored, and 60
// characters are cut to 49.
TEST(MessageSettings, LocaleCaptionsAreSetOrClearedForButtonsOnly)
{
    const std::vector<std::string> x(8, "x");
    const LocaleCase cases[] = {
        {"Buttons", "Okay,Ja", {"Okay", "Ja", "x", "x", "x", "x", "x", "x"}},
        {"", "A,,C", {"A", "", "C", "x", "x", "x", "x", "x"}},
        {"MYBUTTON", std::nullopt, {"", "", "", "", "", "", "", ""}},
        {"Dates", "Okay", x},
        {"buttons", "1,2,3,4,5,6,7,8,9,10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"buttons", std::string(60, 'w'), {std::string(49, 'w'), "x", "x", "x", "x", "x", "x", "x"}},
    };
    for (const LocaleCase &c : cases) {
        BrillStandardMessageClass m;
        // Filled beforehand so that an untouched entry ("x") can be told from a cleared one
        // (empty).
        for (auto &e : m.DefaultButtonText)
            e = "x";
        if (c.captions)
            m.BrillLocale(c.kind, std::string_view(*c.captions));
        else
            m.BrillLocale(c.kind);
        std::vector<std::string> got;
        for (auto &e : m.DefaultButtonText)
            got.push_back(e.str());
        EXPECT_EQ(got, c.expected) << c.kind;
    }
}

// Each bar becomes CR LF, and the blanks at the end are dropped.
TEST(MessageSettings, ForClipboardTurnsBarsIntoLineBreaks)
{
    BrillStandardMessageClass m;
    EXPECT_EQ(m.ForClipboard("a|b   "), "a\r\nb");
}

} // namespace msgbase_settings
} // namespace tevo
