// The enhanced message box without a window: settings by name with their
// one-message values, the step before the window (stored answers, the
// don't-show-window setting, runs of repeats, the wave sound) and what
// Close keeps by the static-feature bits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/system/sound.h"
#include "storage/support/scratchfiles.h"
#include "windowaddons/messagebox/brill_enhanced_message.h"

namespace tevo {
namespace {

// Notes down play requests in call order instead of sounding them. PreOpen reaches it through
// installSoundPlayer, and the test that installs it holds on to the shared pointer, so the record
// can still be read once the player has been taken out again.
struct EnhRecordingPlayer : SoundPlayer {
    std::vector<std::pair<std::string, unsigned>> played;
    void play(const std::string &name, unsigned flags) override { played.emplace_back(name, flags); }
};

// A box whose don't-show store is an INI file of a scratch folder.
struct EnhBox : ::testing::Test {
    testing::ScratchDir scratch;
    BrillEnhancedMessageClass box;
    // GoogleTest builds a new fixture for each test, so neither the settings of the box nor the
    // answers in store.ini carry over from one test to the next.
    void SetUp() override
    {
        box.Init(0, 0);
        box.SetGlobalSetting("INIFile", scratch.path() + "/store.ini");
    }
};

// 150 characters, more than the 100 that LoggedIn gives back. It has to be a named object that
// outlives the table, because the table holds just the pointer from c_str().
const std::string kEnhLongUser(150, 'u');

TEST(EnhSettings, NamesNumbersAndTextsAsATable)
{
    // A null readBack stands for the cut-down user name, a hundred times the letter u, which is
    // built in the loop instead of being spelled out in its row.
    struct Case {
        const char *name, *value, *readBack;
    };
    // The numeric rows show the conversions: 257 is 256 + 1, so the low eight bits leave 1, and
    // "abc" is stored as 0. An empty readBack covers two different situations, a name the box
    // doesn't know and a setting it takes but doesn't answer by name.
    const Case cases[] = {
        {"RegistryFolder", "Acme\\Pays", "Acme\\Pays"},
        {"registryfolder", "lower", ""},           // case counts: an unknown name
        {"GPFHotKey", "579", "579"},
        {"GPFHotKey", "abc", "0"},                  // no number
        {"ShowTimeOut", "257", "1"},                // a BYTE keeps its low eight bits
        {"DateFormat", "@d17xyz", "@d17"},          // four characters
        {"LoggedIn", kEnhLongUser.c_str(), nullptr},
        {"NoSuchSetting", "x", ""},
        {"LogFileName", "/tmp/x.log", ""},          // stored, not answered
        {"LogTimer", "5", ""},
        {"TimeOutPrompt", "12", ""},
        {"TextYPos", "7", "7"},                     // the base's setting through the derived class
    };
    BrillEnhancedMessageClass box;
    // One box serves all rows, and this matters for the second one: RegistryFolder still holds the
    // value of the first row while the lower-case name is tried, so the check after the loop can
    // tell that the wrong case changed nothing.
    for (const Case &c : cases) {
        box.SetGlobalSetting(c.name, c.value);
        EXPECT_EQ(box.GetGlobalSetting(c.name), c.readBack ? c.readBack : std::string(100, 'u')) << c.name;
    }
    EXPECT_EQ(box.GetGlobalSetting("RegistryFolder"), "Acme\\Pays") << "nothing stored under another case";
    // GetGlobalSetting answers nothing for these two names, so the stored values are read from the
    // members themselves.
    EXPECT_EQ(box.TimeOutPrompt, 12) << "a control number";
    EXPECT_EQ(box.LogTimer.str(), "5");
    EXPECT_EQ(box.GetGlobalSetting("TimeOutPrompt "), "") << "trailing blanks of a name do not count";
    // 254 characters is the longest path that comes back whole. The second call passes 256, and
    // its last two are dropped, which gives the same text as before.
    const std::string path(254, 'p');
    box.SetGlobalSetting("INIFile", path);
    EXPECT_EQ(box.GetGlobalSetting("INIFile"), path) << "a 254-character path read back whole";
    box.SetGlobalSetting("INIFile", path + "pp");
    EXPECT_EQ(box.GetGlobalSetting("INIFile"), path) << "cut to its field";
}

// Lasting settings are written through SetGlobalSetting, one-message values straight into
// OnlyOnce. GetGlobalSetting looks at OnlyOnce first and falls back to the lasting value while
// OnlyOnce still holds its "not given" marker, which is -1 for the time-out, NOLINK for the link
// and NOFILE for the sound.
TEST(EnhSettings, OneMessageValuesWinOverTheLastingOnes)
{
    BrillEnhancedMessageClass box;
    // A new object: the markers are already in place, so the lasting
    // settings count from the first message on.
    box.SetGlobalSetting("TimeOut", "500");
    box.SetGlobalSetting("LogMessages", "1");
    box.SetGlobalSetting("NotAgain", "1");
    box.SetGlobalSetting("DontShowWindow", "1");
    box.SetGlobalSetting("PlayWavFile", "ding.wav");
    box.SetGlobalSetting("HyperLink", "https://example.com/help");
    EXPECT_EQ(box.GetGlobalSetting("TimeOut"), "500");
    EXPECT_EQ(box.GetGlobalSetting("LogMessages"), "1");
    EXPECT_EQ(box.GetGlobalSetting("NotAgain"), "1");
    EXPECT_EQ(box.GetGlobalSetting("DontShowWindow"), "1");
    EXPECT_EQ(box.GetGlobalSetting("PlayWavFile"), "ding.wav");
    EXPECT_EQ(box.GetGlobalSetting("HyperLink"), "https://example.com/help");

    // Zero is a real value here and not an absence: with a lasting time-out of 500, a one-message
    // 0 reads back as "0". This is why the marker for "not given" can't be 0 itself.
    box.OnlyOnce.TimeOut = 0;
    box.OnlyOnce.LogMessages = 0;
    box.OnlyOnce.NotAgain = 0;
    box.OnlyOnce.DontShowWindow = 0;
    // For the sound file an empty text counts as given and hides the lasting ding.wav, unlike the
    // marker NOFILE.
    box.OnlyOnce.PlayWavFile = "";
    box.OnlyOnce.HyperLink = "https://example.com/once";
    EXPECT_EQ(box.GetGlobalSetting("TimeOut"), "0");
    EXPECT_EQ(box.GetGlobalSetting("LogMessages"), "0");
    EXPECT_EQ(box.GetGlobalSetting("NotAgain"), "0");
    EXPECT_EQ(box.GetGlobalSetting("DontShowWindow"), "0");
    EXPECT_EQ(box.GetGlobalSetting("PlayWavFile"), "");
    EXPECT_EQ(box.GetGlobalSetting("HyperLink"), "https://example.com/once");
}

// The answer is searched for in order: the one-message link text, then the one-message link, then
// the lasting link. A text given through SetGlobalSetting has no place in that order, so "never
// stored" doesn't show up at any step.
TEST(EnhSettings, HyperLinkTextAnswersInThreeWays)
{
    BrillEnhancedMessageClass box;
    box.SetGlobalSetting("HyperLink", "https://example.com/lasting");
    box.SetGlobalSetting("HyperLinkText", "never stored");
    EXPECT_EQ(box.GetGlobalSetting("HyperLinkText"), "https://example.com/lasting");
    box.OnlyOnce.HyperLink = "https://example.com/once";
    EXPECT_EQ(box.GetGlobalSetting("HyperLinkText"), "https://example.com/once");
    box.OnlyOnce.HyperLinkText = "Read the help";
    EXPECT_EQ(box.GetGlobalSetting("HyperLinkText"), "Read the help");
    // Both one-message fields are emptied, not set back to their markers. The link text treats an
    // empty link as absent and goes on to the lasting one.
    box.OnlyOnce.HyperLinkText.clear();
    box.OnlyOnce.HyperLink.clear();
    EXPECT_EQ(box.GetGlobalSetting("HyperLinkText"), "https://example.com/lasting") << "a blank link is not given";
}

// PreOpen returns the stored answer, or 0 when the window has to be shown, so a stored "0" and a
// missing entry come to the same. "ON" counts as 1, and a text that is no number, such as "maybe",
// counts as 0.
TEST_F(EnhBox, PreOpenAnswersFromTheStoreOrShows)
{
    struct Case {
        const char *stored;
        std::int32_t answer;
    };
    const Case cases[] = {{"0", 0}, {"2", 2}, {"ON", 1}, {"maybe", 0}, {nullptr, 0}};
    box.SetGlobalSetting("NotAgain", "1");
    // Bit 4 lets NotAgain survive the Close at the end of each pass. Without it the setting would
    // be gone after the first row, and the second row would get 0 instead of its stored 2.
    box.StaticFeatures = 4;
    for (const Case &c : cases) {
        const std::string path = scratch.path() + "/store.ini";
        // The key is the prefix followed by the heading and the text with nothing between them, so
        // "Head" and "Text" give "DontShow: HeadText". The null row writes an empty file, which
        // removes the entry of the row before it.
        testing::putBytes(path, c.stored ? std::string("[BrillMesBox.ini]\nDontShow: HeadText=") + c.stored + "\n"
                                         : std::string());
        // Cleared so that an answer left by the previous row can't pass for the one this PreOpen
        // should set.
        box.ReturnValue = 0;
        EXPECT_EQ(box.PreOpen("Text", "Head"), c.answer) << (c.stored ? c.stored : "none");
        EXPECT_EQ(box.ReturnValue, c.answer) << "answered, or not answered yet";
        box.Close();
    }
    // The id names the message whatever its text; Close forgets the id.
    testing::putBytes(scratch.path() + "/store.ini", "[BrillMesBox.ini]\nDontShow: 17=4\n");
    // With an id the key becomes "DontShow: 17", which is why heading and text may be anything.
    // Once Close has set the id back to 0, the key is built from heading and text again, the file
    // has no such entry, and the last PreOpen returns 0.
    box.NotAgainID = 17;
    EXPECT_EQ(box.PreOpen("Any text at all", "Any heading"), 4);
    box.Close();
    EXPECT_EQ(box.NotAgainID, 0);
    EXPECT_EQ(box.PreOpen("Any text at all", "Any heading"), 0);
}

TEST_F(EnhBox, LongHeadingsAndTextsCountTheirFirst255Characters)
{
    // 300 characters each, with the letter case changing exactly after the 255th, so a cut at any
    // other length would give a different key.
    const std::string heading = std::string(255, 'h') + std::string(45, 'H');
    const std::string text = std::string(255, 't') + std::string(45, 'T');
    box.SetGlobalSetting("NotAgain", "1");
    box.StaticFeatures = 4;
    EXPECT_EQ(box.PreOpen(text, heading), 0);
    EXPECT_EQ(box.HeadingLen, 255);
    EXPECT_EQ(box.MessageLen, 255);
    box.ReturnValue = 2;
    box.NotAgainCheckBox = 1;
    box.Heading = heading;
    box.Message1 = text;
    // The key is written out by hand as 10 + 255 + 255 = 520 characters, independent of how
    // PreOpen builds it. The following PreOpen must arrive at the same key although its heading
    // and text are longer still.
    box.PutDontShowSetting("DontShow: " + std::string(255, 'h') + std::string(255, 't'), 2);
    EXPECT_EQ(box.PreOpen(text + "more", heading + "more"), 2) << "the key holds the first 255 of each";
}

// With DontShowWindow on, PreOpen returns the caller's answer at once. A missing answer and an
// answer of 0 both turn into 1, because a result of 0 would tell the caller to open the window.
TEST_F(EnhBox, DontShowWindowAnswersWithoutAWindow)
{
    struct Case {
        std::optional<std::int32_t> answer;
        std::int32_t features;
        std::int32_t result;
        const char *after;
    };
    const Case cases[] = {
        {std::nullopt, 0, 1, "0"}, {0, 0, 1, "0"}, {7, 0, 7, "0"}, {7, 64, 7, "1"}, {std::nullopt, 64, 1, "1"},
    };
    for (const Case &c : cases) {
        box.StaticFeatures = c.features;
        // Set again for each row because, without bit 64, PreOpen itself turns the setting off as
        // it answers. No Close is involved here: the "0" in the after column is already there when
        // PreOpen returns.
        box.SetGlobalSetting("DontShowWindow", "1");
        EXPECT_EQ(box.PreOpen("t", "h", c.answer), c.result);
        EXPECT_EQ(box.ReturnValue, c.result);
        EXPECT_EQ(box.GetGlobalSetting("DontShowWindow"), c.after) << c.features;
    }
    // A one-message value is used up by the message it answered.
    box.StaticFeatures = 0;
    // The lasting value is off, so the first 4 can come from the one-message value alone. The
    // second call finds neither and returns 0, which means the window would be shown.
    box.SetGlobalSetting("DontShowWindow", "0");
    box.OnlyOnce.DontShowWindow = 1;
    EXPECT_EQ(box.PreOpen("t", "h", 4), 4);
    EXPECT_EQ(box.PreOpen("t", "h", 4), 0);
}

TEST_F(EnhBox, RepeatsAreAnsweredWithTheAnswerTheirRunBeganWith)
{
    // Up to two repeats of a shown message are answered without a window, and the next one after
    // them is shown again.
    box.SkipNext = 2;
    // A message shown is answered in SendClose; here the answer is set as
    // the user's press would leave it.
    auto shown = [&](const char *text, std::int32_t pressed) {
        // PreOpen returning 0 stands for a window that opened. SendClose then records the pressed
        // button as the answer of this run, and the repeats take it from there. For a skipped
        // repeat neither step may happen, as no button was pressed.
        std::int32_t r = box.PreOpen(text, "Repeat");
        if (r == 0) {
            box.ReturnValue = pressed;
            box.SendClose();
        }
        return r;
    };
    // Yes/No: the repeats get No, the answer given, never OK.
    std::vector<std::int32_t> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(shown("Again?", 4));
    // Calls 2 and 3 are the two skipped repeats and return the recorded 4. Call 4 returns 0 and
    // starts the next run, so call 5 is a repeat once more.
    EXPECT_EQ(got, (std::vector<std::int32_t>{0, 4, 4, 0, 4}));
    // A different message in between starts a new run.
    EXPECT_EQ(shown("Other", 2), 0);
    EXPECT_EQ(shown("Again?", 1), 0);
    EXPECT_EQ(shown("Again?", 1), 1);
    // A message closed without an answer: its repeats get 1.
    EXPECT_EQ(box.PreOpen("Third", "Repeat"), 0);
    // These two calls bypass the helper, so SendClose records nothing for the run. The repeat
    // still can't return 0, since that would ask for the window.
    EXPECT_EQ(box.PreOpen("Third", "Repeat"), 1);
}

TEST_F(EnhBox, TheWaveFileIsAskedOfTheSoundPlayer)
{
    auto player = std::make_shared<EnhRecordingPlayer>();
    installSoundPlayer(player);
    // Trailing blanks are cut from the name before it reaches the player, while a name that is too
    // long, like the 300 characters below, is cut to 253.
    box.SetGlobalSetting("PlayWavFile", "chime.wav   ");
    EXPECT_EQ(box.PreOpen("t", "h"), 0);
    box.OnlyOnce.PlayWavFile = std::string(300, 'w');
    EXPECT_EQ(box.PreOpen("t2", "h"), 0);
    // The empty one-message value silences the lasting chime.wav for this message, which is why
    // three messages lead to two plays.
    box.OnlyOnce.PlayWavFile = "";
    EXPECT_EQ(box.PreOpen("t3", "h"), 0);
    // The player is taken out before the first ASSERT, which returns from the test on failure and
    // would otherwise leave the recorder installed for later tests.
    installSoundPlayer(nullptr);
    ASSERT_EQ(player->played.size(), 2u);
    EXPECT_EQ(player->played[0], std::make_pair(std::string("chime.wav"), soundAsync));
    EXPECT_EQ(player->played[1].first, std::string(253, 'w'));
}

TEST(EnhClose, KeepsWhatTheStaticFeatureBitsSay)
{
    struct Case {
        std::int32_t bits;
        const char *log, *notAgain, *timeOut, *link;
    };
    // Each of the four bits is tried alone, then all together. The last row sets just the other
    // bits, 1 + 8 + 64 + 128, and shows that they keep none of the four settings checked here.
    const Case cases[] = {
        {0, "0", "0", "0", ""},
        {2, "1", "0", "0", ""},
        {4, "0", "1", "0", ""},
        {16, "0", "0", "500", ""},
        {32, "0", "0", "0", "https://x.example/"},
        {2 | 4 | 16 | 32, "1", "1", "500", "https://x.example/"},
        {1 | 8 | 64 | 128, "0", "0", "0", ""},
    };
    for (const Case &c : cases) {
        BrillEnhancedMessageClass box;
        box.StaticFeatures = c.bits;
        // The first entry names std::pair so that the element type of the list can be deduced; the
        // plain braces after it can't supply a type and take over that one.
        for (auto [name, value] : {std::pair{"LogMessages", "1"}, {"NotAgain", "1"}, {"TimeOut", "500"},
                                   {"HyperLink", "https://x.example/"}, {"PlayWavFile", "keep.wav"},
                                   {"DontShowWindow", "0"}})
            box.SetGlobalSetting(name, value);
        // These values belong to the message being closed. If Close left the 9 in place,
        // GetGlobalSetting("TimeOut") would return it instead of the lasting 500 or 0 that the
        // table expects.
        box.OnlyOnce.TimeOut = 9;
        box.OnlyOnce.HyperLinkText = "once";
        box.TempLogOff = 1;
        box.NotAgainID = 5;
        box.Close();
        EXPECT_EQ(box.GetGlobalSetting("LogMessages"), c.log) << c.bits;
        EXPECT_EQ(box.GetGlobalSetting("NotAgain"), c.notAgain) << c.bits;
        EXPECT_EQ(box.GetGlobalSetting("TimeOut"), c.timeOut) << c.bits;
        EXPECT_EQ(box.GetGlobalSetting("HyperLink"), c.link) << c.bits;
        EXPECT_EQ(box.GetGlobalSetting("PlayWavFile"), "keep.wav") << "lasts whatever the bits";
        // The fields go back to their "not given" markers and not to zero or blank, since a 0 here
        // would count as a given time-out and hide the lasting one for the next message.
        EXPECT_EQ(box.OnlyOnce.TimeOut, -1);
        EXPECT_EQ(box.OnlyOnce.HyperLink.str(), "NOLINK");
        EXPECT_EQ(box.OnlyOnce.PlayWavFile.str(), "NOFILE");
        EXPECT_EQ(box.OnlyOnce.HyperLinkText.str(), "");
        EXPECT_EQ(box.TempLogOff, 0);
        EXPECT_EQ(box.NotAgainID, 0);
    }
}

} // namespace
} // namespace tevo
