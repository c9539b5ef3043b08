// The message box's translation file, written by CheckIniEntries and read
// for the standard buttons' captions, against temporary files compared
// byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "windowaddons/messagebox/brill_standard_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace msgbase_translation {

// What CheckIniEntries leaves when it starts from no file. The order of sections and entries
// counts because the tests compare bytes, and so do the spaces inside values: "called for " ends
// in one, and " on " has one on both sides.
const std::string kFullFile =
    "[MessageBox_Buttons]\n"
    "Button:OK=OK\n"
    "Button:Yes=&Yes\n"
    "Button:No=&No\n"
    "Button:Abort=&Abort\n"
    "Button:Retry=&Retry\n"
    "Button:Ignore=&Ignore\n"
    "Button:Cancel=Cancel\n"
    "Button:Help=&Help\n"
    "[MessageBox_Text]\n"
    "StopHeader=Stop\n"
    "StopDefault=Exit?\n"
    "HaltHeader=Halt\n"
    "TimeOutPrompt=Time Out:\n"
    "DontShowThisAgain=Don't Show This Again\n"
    "LogTimer=Timer\n"
    "[MessageBox_Email]\n"
    "Body=MessageBox routine called for \n"
    "Time=Time\n"
    "Date= on \n"
    "Heading=Heading\n"
    "Text=Text\n"
    "[MessageBox_Logging]\n"
    "Default Header=Date,Time,Duration,UserName,Button,Heading,Message Text\n";

// Tail of the defaults, from the e-mail section through logging to the end. It is cut from
// kFullFile while static objects are being initialised, so it has to be defined after it in the
// same source file.
const std::string kEmailAndLogging = kFullFile.substr(kFullFile.find("[MessageBox_Email]"));

struct Translation : ::testing::Test {
    std::filesystem::path dir;
    std::string file;

    void SetUp() override
    {
        // mkdtemp puts the unique name over the X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/msgbase_translation_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = (dir / "Translate.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // the statement, so the text is on disk before check() opens the file.
    void write(const std::string &text) const { std::ofstream(file, std::ios::binary) << text; }
    // A missing file reads as an empty string, so it shows up as a failed comparison and not as an
    // error here.
    std::string read() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Both calls go through one object, so entries appended twice would spoil the byte comparison
    // in the tests that use this.
    void check()
    {
        BrillStandardMessageClass m;
        m.SetGlobalSetting("TranslationFile", file);
        m.CheckIniEntries();
        m.CheckIniEntries();   // a second call finds nothing missing
    }
};

TEST_F(Translation, ANewFileGetsEveryDefault)
{
    check();
    EXPECT_EQ(read(), kFullFile);
}

TEST_F(Translation, WithoutAFileNameNothingIsWritten)
{
    BrillStandardMessageClass m;
    m.CheckIniEntries();
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(Translation, APresentOKCaptionLeavesTheButtonsAndTextsAlone)
{
    // Button:OK decides for two sections: Yes to Help stay absent and no [MessageBox_Text] is
    // added. The e-mail and logging sections are still completed after the existing text.
    write("[MessageBox_Buttons]\nButton:OK=Gut\n");
    check();
    EXPECT_EQ(read(), "[MessageBox_Buttons]\nButton:OK=Gut\n" + kEmailAndLogging);
}

TEST_F(Translation, ATranslatedBodyIsNeverWrittenOver)
{
    write("[MessageBox_Email]\nBody=Nachricht von \n");
    check();
    const std::size_t email = kFullFile.find("[MessageBox_Email]"), logging = kFullFile.find("[MessageBox_Logging]");
    // The four missing e-mail entries join the section already there, after Body. The absent
    // sections follow in default order: buttons and texts, which is what stands before the e-mail
    // section in kFullFile, then logging.
    EXPECT_EQ(read(), "[MessageBox_Email]\nBody=Nachricht von \nTime=Time\nDate= on \nHeading=Heading\nText=Text\n"
                          + kFullFile.substr(0, email) + kFullFile.substr(logging));
}

TEST_F(Translation, ABlankEntryCountsAsMissing)
{
    // The empty OK opens the whole button group to filling. Yes, holding just spaces, is replaced
    // on its own line, while Nein stays.
    write("[MessageBox_Buttons]\nButton:OK=\nButton:Yes=  \nButton:No=Nein\n");
    check();
    const std::string text = read();
    EXPECT_EQ(text.substr(0, text.find("Button:Abort")),
              "[MessageBox_Buttons]\nButton:OK=OK\nButton:Yes=&Yes\nButton:No=Nein\n");
}

// Which caption each source gives a mask button (OK, Yes, No), and none of
// them for a button captioned by the caller.
TEST_F(Translation, MaskButtonsTakeLocaleThenFileThenBuiltInCaptions)
{
    // No is left out of the file on purpose, so its caption has to come from the built-in "&No"
    // even when the file is in use.
    write("[MessageBox_Buttons]\nButton:OK=Gut\nButton:Yes=&Ja\n");
    struct Case {
        bool locale;
        bool withFile;
        const char *buttons;
        std::vector<std::string> captions;
    };
    // "7" is 1+2+4, giving OK, Yes and No. Captions listed by the caller are shown as written, so
    // "OK|Yes" gives neither "Fine" nor "&Ja". An empty list falls back to a single OK button,
    // which does take the locale caption.
    const Case cases[] = {
        {false, false, "7", {"OK", "&Yes", "&No"}},
        {false, true, "7", {"Gut", "&Ja", "&No"}},
        {true, true, "7", {"Fine", "&Ja", "&No"}},
        {true, true, "OK|Yes", {"OK", "Yes"}},
        {true, true, "Yes", {"Yes"}},
        {true, true, "", {"Fine"}},
    };
    for (const Case &c : cases) {
        // Window and message are made anew for each case, so a locale caption or a file name set
        // in one cannot carry over into the next.
        MessageWindow w;
        BrillStandardMessageClass m;
        m.Init(0, 0);
        if (c.locale)
            m.BrillLocale("button", "Fine");
        if (c.withFile) {
            m.SetGlobalSetting("TranslationFile", file);
            m.SetGlobalSetting("OKIcon", "ok.ico");
        }
        m.PromptControl = w.prompt();
        m.Open("Text", "Heading", "", c.buttons, 0);
        std::vector<std::string> captions;
        for (int n = 0; n < m.NoOfButtons; ++n)
            captions.push_back(m.ButtonText[std::size_t(n)].str());
        EXPECT_EQ(captions, c.captions) << c.buttons;
        // A locale caption shows no icon, even with "OKIcon" set.
        if (c.withFile && std::string_view(c.buttons) == "7") {
            // FirstButton is OK here. The second case, captioned from the file, expects ok.ico;
            // the third, captioned "Fine", expects no icon.
            EXPECT_EQ(w.window().at(m.FirstButton).icon, c.locale ? "" : "ok.ico");
        }
    }
}

} // namespace msgbase_translation
} // namespace tevo
