// The settings manager: a window's place kept under its procedure and read
// back, single settings, lists of rows kept and read back (fields holding
// commas, entries left empty), and a manager that is not for settings files
// keeping nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/iniclass.h"

namespace tevo {
namespace {

// Runs INIClass against a real file in a folder made afresh for each test, checking both what the
// read calls return and the exact text left on disk. SetUp must get through Init before a test
// fetches or updates, and TearDown kills the manager before its folder goes. Comparisons with
// text() rely on the file starting out absent, since they spell out its whole content. The refused
// kind of manager is tested without the fixture.
struct Settings : ::testing::Test {
    std::string folder, path;
    INIClass ini;

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tevo-ini-XXXXXX";
        folder = mkdtemp(tmpl);
        path = folder + "/tevobase.INI";
        ASSERT_TRUE(ini.Init(path, 0, 0));
    }
    void TearDown() override
    {
        ini.Kill();
        std::filesystem::remove_all(folder);
    }
    // Reads the disk while the manager is still open, so an Update must have reached the file by
    // the time it returns.
    std::string text()
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Settings, AWindowPlaceIsKeptUnderItsProcedureAndReadBack)
{
    WindowPlace none{false, false, 7, 8, 9, 10};
    EXPECT_FALSE(ini.Fetch("BrowseVendors", none));
    EXPECT_EQ(none, (WindowPlace{false, false, 7, 8, 9, 10}));

    const WindowPlace place{true, false, 12, -3, 640, 480};
    ASSERT_TRUE(ini.Update("BrowseVendors", place));
    ASSERT_TRUE(ini.Update("Other", WindowPlace{}));
    EXPECT_EQ(text(), "[BrowseVendors]\nMaximize=1\nMinimize=0\nXPos=12\nYPos=-3\nWidth=640\nHeight=480\n"
                      "[Other]\nMaximize=0\nMinimize=0\nXPos=0\nYPos=0\nWidth=0\nHeight=0\n");
    WindowPlace back;
    // The section was written as BrowseVendors: names match whatever their case.
    ASSERT_TRUE(ini.Fetch("browsevendors", back));
    EXPECT_EQ(back, place);

    // A value that is not a whole number keeps the caller's.
    ASSERT_TRUE(ini.Update("BrowseVendors", "Width", "wide"));
    ASSERT_TRUE(ini.Update("BrowseVendors", "Height", ""));
    ASSERT_TRUE(ini.Update("BrowseVendors", "XPos", " -40 "));
    // Differs from the 640 stored earlier, so the 300 expected below can only be the caller's own
    // value; the empty Height likewise leaves 480, while " -40 " is read despite its blanks.
    back.width = 300;
    ASSERT_TRUE(ini.Fetch("BrowseVendors", back));
    EXPECT_EQ(back, (WindowPlace{true, false, -40, -3, 300, 480}));
}

TEST_F(Settings, SingleSettingsReadTheirDefaultsWhenMissing)
{
    EXPECT_EQ(ini.Fetch("Preview", "Zoom", "100"), "100");
    EXPECT_EQ(ini.TryFetch("Preview", "Zoom"), "");
    ASSERT_TRUE(ini.Update("Preview", "Zoom", "75"));
    EXPECT_EQ(ini.TryFetch("PREVIEW", "zoom"), "75");
    // A setting takes one line of the file, so a value with a line break is refused and nothing is
    // stored.
    EXPECT_FALSE(ini.Update("Preview", "Bad", "two\nlines"));
    EXPECT_EQ(ini.TryFetch("Preview", "Bad"), "");
}

TEST_F(Settings, ListsOfRowsAreKeptAndReadBack)
{
    const std::vector<std::vector<std::string>> rows = {
        {"CUS:NAME", "=", "Smith, John", "AND"},
        {"CUS:CODE", ">", "", "DONE   "},
    };
    ASSERT_TRUE(ini.UpdateQ("App_Proc_Q1", rows));
    // The comma in "Smith, John" would split the field, so brackets enclose it; the trailing
    // blanks of "DONE   " are dropped and do not come back.
    EXPECT_EQ(text(), "[App_Proc_Q1]\nEntries=2\nENTRY_1=CUS:NAME,=,[Smith, John],AND\nENTRY_2=CUS:CODE,>,,DONE\n");
    std::vector<std::vector<std::string>> back = ini.FetchQ("app_proc_q1");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1], (std::vector<std::string>{"CUS:CODE", ">", "", "DONE"}));

    // Fewer rows over more: the count says how many; empty entries are passed over.
    ASSERT_TRUE(ini.Update("App_Proc_Q1", "ENTRY_1", ""));
    ASSERT_TRUE(ini.UpdateQ("App_Proc_Q2", {{"A"}}));
    // Entries still says 2, but the blanked ENTRY_1 is skipped, leaving the CUS:CODE row.
    EXPECT_EQ(ini.FetchQ("App_Proc_Q1").size(), 1u);
    EXPECT_EQ(ini.FetchQ("Missing").size(), 0u);
}

TEST_F(Settings, RowsReadBackAsWrittenAndShorterListsEmptyTheRest)
{
    const std::vector<std::vector<std::string>> rows = {
        {"[1]", "a,b", "[x y]z", ""},
        {"]", "[", "a]b", "[a]"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(INIClass::splitRow(INIClass::joinRow(r)), r) << INIClass::joinRow(r);
        for (const std::string &f : r)
            EXPECT_TRUE(INIClass::storableField(f)) << f;
    }
    // A field that opens with a bracket is wrapped as well, so "[1]" becomes [[1]]; the closing
    // comma stands for the empty fourth field.
    EXPECT_EQ(INIClass::joinRow(rows[0]), "[[1]],[a,b],[[x y]z],");
    EXPECT_FALSE(INIClass::storableField("a,b]"));
    ASSERT_TRUE(ini.UpdateQ("Q", rows));
    ASSERT_TRUE(ini.UpdateQ("Q", {{"one"}}));
    // The second row's key stays but is emptied, and Entries drops to 1, so no old row is read
    // back.
    EXPECT_EQ(text(), "[Q]\nEntries=1\nENTRY_1=one\nENTRY_2=\n");
    EXPECT_EQ(ini.FetchQ("Q"), (std::vector<std::vector<std::string>>{{"one"}}));
}

TEST(SettingsKinds, OnlySettingsFilesAreKept)
{
    INIClass other;
    // The second argument decides: 0 is accepted in the fixture, 1 is refused here, after which
    // Update fails and Fetch hands back the caller's default.
    EXPECT_FALSE(other.Init("/tmp/never-written.INI", 1, 0));
    EXPECT_FALSE(other.Update("S", "K", "V"));
    EXPECT_EQ(other.Fetch("S", "K", "d"), "d");
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.INI"));
}

} // namespace
} // namespace tevo
