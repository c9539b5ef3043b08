// Special folders under a scratch home: the CSIDL table and the user-dirs
// file, joining a sub-path, creating trees, the "already exists" code, the
// 248-character limit, unknown numbers, and a plugged-in implementation.
#include "runtime/system/folders.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/support/scratch_home.h"
#include "runtime/system/paths.h"

namespace tevo {
namespace {

// Drives SpecialFolder through its lookups and folder creation, with a scratch home standing
// behind the real file system calls. A lookup turns a folder number into a path and joins the
// sub-path to it; creation returns 0, a named code or, for a path too long, its length, and
// GetError repeats the result of the last call. The later tests replace the lookup with a
// plugged-in implementation and compare the two families of creation calls.
constexpr std::int32_t csidlDesktop = 0x00, csidlPersonal = 0x05, csidlAppData = 0x1A,
                       csidlLocalAppData = 0x1C, csidlProfile = 0x28, csidlPictures = 0x27;

class SpecialFolders : public ::testing::Test {
protected:
    void SetUp() override { home.becomeHome(); }
    ScratchFolder home;
    // Built before SetUp moves the home, yet it answers with scratch paths, so folders are looked
    // up when asked for and not at construction.
    SpecialFolder folders;
};

TEST_F(SpecialFolders, NumbersMapToHomeAndXdgFolders)
{
    home.write(".config/user-dirs.dirs", "");   // no folder: defaults
    struct Case { std::int32_t csidl; std::string path; };
    // The last case adds the bit 0x8000 to 0x1A, giving 0x801A; the lookup ignores that bit and
    // finds the same folder.
    const Case cases[] = {
        {csidlProfile, home.path()},             {csidlAppData, home.at(".config")},
        {csidlLocalAppData, home.at(".local/share")}, {csidlPersonal, home.at("Documents")},
        {csidlDesktop, home.at("Desktop")},      {csidlAppData | 0x8000, home.at(".config")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(folders.GetDir(c.csidl), c.path) << c.csidl;
        EXPECT_EQ(folders.GetError(), 0);
    }
    std::filesystem::create_directories(home.at(".config"));
    home.write(".config/user-dirs.dirs",
               "# written by the desktop\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_PICTURES_DIR=\"/media/pics\"\n");
    // The same object now gives a new answer, so the user-dirs file is not remembered from the
    // first lookup. $HOME is expanded, and an absolute path is taken as it stands.
    EXPECT_EQ(folders.GetDir(csidlPersonal), home.at("Papers"));
    EXPECT_EQ(folders.GetDir(csidlPictures), "/media/pics");
}

TEST_F(SpecialFolders, GetDirJoinsWithOneSeparator)
{
    const std::string docs = home.at("Documents");
    EXPECT_EQ(folders.GetDir(csidlPersonal, "\\Tevo\\Data"), docs + "/Tevo/Data");
    EXPECT_EQ(folders.GetDir(csidlPersonal, "Tevo\\Data  "), docs + "/Tevo/Data");
    EXPECT_EQ(folders.GetDir(csidlPersonal, "/Tevo"), docs + "/Tevo");
}

TEST_F(SpecialFolders, CreatesTreesAndSaysWhenTheyExist)
{
    EXPECT_EQ(folders.CreateDirIn(csidlAppData, "\\Tevo\\Books\\2026"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(home.at(".config/Tevo/Books/2026")));
    // Without the leading backslash the path is still the same folder, so the second call finds it
    // there.
    EXPECT_EQ(folders.CreateDirIn(csidlAppData, "Tevo\\Books\\2026"), folderAlreadyExists);
    EXPECT_EQ(folders.GetError(), folderAlreadyExists);

    // The path is reduced to a/c before anything is created, which is why a/b never appears.
    EXPECT_EQ(folders.CreateDir(home.at("a/b/../c")), 0);
    EXPECT_TRUE(std::filesystem::is_directory(home.at("a/c")));
    EXPECT_FALSE(std::filesystem::exists(home.at("a/b")));
    EXPECT_EQ(folders.CreateDir(home.at("a/c")), folderAlreadyExists);

    home.write("file", "x");
    EXPECT_EQ(folders.CreateDir(home.at("file")), folderFileInTheWay);
    // A file in the middle of the path gives the same code as one at its end, whereas a missing
    // parent is simply created.
    EXPECT_EQ(folders.CreateDir(home.at("file/sub")), folderFileInTheWay);
    EXPECT_EQ(folders.CreateDir(home.at("none/sub")), 0);
    EXPECT_EQ(folders.CreateDir("   "), folderBadName);
}

TEST_F(SpecialFolders, PathsOf248CharactersOrMoreCreateNothing)
{
    const std::string base = home.path() + "/";
    // The three lengths are 247, 248 and 348: the last one allowed, the first one refused, and one
    // well past it.
    for (std::size_t length : {folderPathLimit - 1, folderPathLimit, folderPathLimit + 100}) {
        // Filling up with "d" after the base makes the whole path exactly the wanted length,
        // however long the scratch home's own path is.
        const std::string path = base + std::string(length - base.size(), 'd');
        const std::int32_t r = folders.CreateDir(path);
        if (length < folderPathLimit) {
            EXPECT_EQ(r, 0);
        } else {
            EXPECT_EQ(r, std::int32_t(length));
            // A single name this long can be an error to the file system rather than just absent;
            // the error_code form keeps exists from throwing.
            std::error_code ec;
            EXPECT_FALSE(std::filesystem::exists(path, ec));
        }
    }
    const std::string sub(folderPathLimit, 's');
    EXPECT_EQ(folders.CreateDirIn(csidlAppData, sub), std::int32_t(home.at(".config/").size() + sub.size()));
    // Not even the parent was made: the length is checked before the first folder is created.
    EXPECT_FALSE(std::filesystem::exists(home.at(".config")));
}

TEST_F(SpecialFolders, UnknownNumbersAndPluggedInImplementations)
{
    EXPECT_EQ(folders.GetDir(0x99), "");
    EXPECT_EQ(folders.GetError(), folderUnknownCsidl);
    // An unknown number ends the call before the sub-path is used, so "x" is not created in the
    // home either.
    EXPECT_EQ(folders.CreateDirIn(0x99, "x"), folderUnknownCsidl);
    EXPECT_FALSE(std::filesystem::exists(home.at("x")));

    // Each method returns a different number, so the checks below show which one a call was passed
    // on to.
    struct Fixed : ISystemFolder {
        std::string GetFolderPath(std::int32_t) override { return "/fixed"; }
        std::int32_t CreateDirIn(std::int32_t, std::string_view) override { return 7; }
        std::int32_t CreateDir(std::string_view) override { return 8; }
        std::int32_t GetLastResult() const override { return 9; }
    } fixed;
    folders.SetISystemFolder(fixed);
    // Only the lookup is replaced; GetDir still does the joining itself and turns the backslash
    // into one separator.
    EXPECT_EQ(folders.GetDir(1, "\\x"), "/fixed/x");
    EXPECT_EQ(folders.CreateDirIn(1, "x"), 7);
    EXPECT_EQ(folders.CreateDir("x"), 8);
    EXPECT_EQ(folders.GetError(), 9);

    folders.SetPropDataPath("/srv/books");
    // SetPropDataPath sets the same data path that resolveDataPath reads, so it is cleared
    // afterwards for the other tests.
    EXPECT_EQ(resolveDataPath("X.DAT"), "/srv/books/X.DAT");
    folders.SetPropDataPath("");
}

// The forms on a caller's CSTRING give what the STRING forms give: the same
// sequence run once through each, in folders named alike but apart.
TEST_F(SpecialFolders, TheCStringFormsAnswerAsTheStringForms)
{
    // With the folders in front of it, a name of 240 characters goes past the limit of 248.
    const std::string longName(240, 'x');
    // The tags must be equally long, because a path that is too long returns its length and the
    // two runs are compared number by number.
    auto run = [&](const std::string &tag, bool cs) {
        const std::string root = home.at(tag);
        // In order: a new folder, the same one without the backslash, an unknown number, and a
        // path that is too long.
        const std::vector<std::pair<std::int32_t, std::string>> inFolder = {
            {csidlAppData, "\\" + tag + "\\new"}, {csidlAppData, tag + "\\new"}, {0x7777, tag},
            {csidlAppData, tag + "\\" + longName}};
        const std::vector<std::string> anywhere = {root + "/a/b", root + "/a/b", root + "/" + longName, "   "};
        std::vector<std::int32_t> results;
        for (const auto &[csidl, sub] : inFolder) {
            results.push_back(cs ? folders.CreateDirInCS(csidl, CString<260>(sub)) : folders.CreateDirIn(csidl, sub));
            results.push_back(folders.GetError());
        }
        for (const std::string &path : anywhere) {
            results.push_back(cs ? folders.CreateDirCS(CString<300>(path)) : folders.CreateDir(path));
            results.push_back(folders.GetError());
        }
        return results;
    };
    const std::vector<std::int32_t> asString = run("s", false);
    EXPECT_EQ(run("c", true), asString);
    EXPECT_EQ(asString[0], 0);
    EXPECT_EQ(asString[2], folderAlreadyExists);
    // Each input adds two entries, its result and then GetError, so index 6 is the result of the
    // fourth input.
    EXPECT_GE(asString[6], std::int32_t(folderPathLimit));
}

} // namespace
} // namespace tevo
