// Paths of the process: joining with one separator, the data path that
// relative names resolve against, the working directory, files, the XDG
// folders under a scratch home, and the program file.
#include "runtime/system/paths.h"
#include "runtime/threads/process.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/support/scratch_home.h"

namespace tevo {
namespace {

// Compares the path helpers with exact expected strings, two of them through tables of inputs, and
// tries the file calls on real files in a scratch folder. The data path and the working directory
// outlast a single call, so the tests that change them set them again before they end. The last
// test checks that the program's path, its short name and its process id agree.
TEST(Paths, JoinUsesExactlyOneSeparator)
{
    struct Case { const char *folder, *sub, *out; };
    // Separators on both sides collapse into one and trailing blanks go: "/home/u/" with "\\Docs"
    // gives "/home/u/Docs". A blank name returns the folder alone, while an empty folder still
    // gets its separator, so "" with "x" is "/x".
    const Case cases[] = {
        {"/home/u", "Docs", "/home/u/Docs"},       {"/home/u", "\\Docs", "/home/u/Docs"},
        {"/home/u", "/Docs", "/home/u/Docs"},      {"/home/u/", "Docs", "/home/u/Docs"},
        {"/home/u/", "\\Docs", "/home/u/Docs"},    {"/home/u", "A\\B\\c.txt  ", "/home/u/A/B/c.txt"},
        {"/home/u", "  ", "/home/u"},              {"/", "etc", "/etc"},
        {"data", "x.db", "data/x.db"},             {"", "x", "/x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinPath(c.folder, c.sub), c.out) << c.folder << " + " << c.sub;
}

TEST(Paths, AFileAddressNamesItsLocalPath)
{
    struct Case { const char *in, *out; };
    // Only an empty host or localhost counts as local; an address on another host comes back
    // unchanged. A percent sign is decoded only before two hex digits, so "%20" becomes a blank
    // while "100%.htm" and "%4" stay as written.
    const Case cases[] = {
        {"/tmp/a.htm", "/tmp/a.htm"},                   {"a.htm", "a.htm"},
        {"file:///tmp/a%20b.htm", "/tmp/a b.htm"},      {"FILE:///tmp/x.htm", "/tmp/x.htm"},
        {"file://localhost/tmp/x.htm", "/tmp/x.htm"},  {"file:/tmp/x.htm", "/tmp/x.htm"},
        {"file://other/tmp/x.htm", "file://other/tmp/x.htm"},
        {"file:///tmp/100%.htm", "/tmp/100%.htm"},      {"file:///tmp/%4", "/tmp/%4"},
        {"http://h/x.htm", "http://h/x.htm"},           {"file", "file"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(localFilePath(c.in), c.out) << c.in;
}

TEST(Paths, RelativeNamesResolveAgainstTheDataPath)
{
    setDataPath("");
    EXPECT_EQ(resolveDataPath("TRANS.DAT"), "TRANS.DAT");
    setDataPath("/srv/books  ");
    EXPECT_EQ(dataPath(), "/srv/books");
    EXPECT_EQ(resolveDataPath("TRANS.DAT"), "/srv/books/TRANS.DAT");
    EXPECT_EQ(resolveDataPath("/abs/TRANS.DAT"), "/abs/TRANS.DAT");
    // An empty name stays empty instead of turning into the data folder itself.
    EXPECT_EQ(resolveDataPath(""), "");
    setDataPath("");
}

TEST(Paths, WorkingDirectoryFilesAndDeletion)
{
    ScratchFolder dir;
    const std::string before = currentDirectory();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(setCurrentDirectory(dir.path()));
    // The system reports the working directory with symbolic links resolved, so the scratch path
    // is resolved too before comparing.
    EXPECT_EQ(currentDirectory(), std::filesystem::canonical(dir.path()).string());
    dir.write("a.txt", "x");
    EXPECT_TRUE(fileExists("a.txt"));
    EXPECT_TRUE(deleteFile("a.txt"));
    EXPECT_FALSE(fileExists("a.txt"));
    EXPECT_FALSE(deleteFile("a.txt"));
    EXPECT_FALSE(deleteFile(dir.path()));           // never a folder
    EXPECT_TRUE(fileExists(dir.path()));
    EXPECT_FALSE(setCurrentDirectory(dir.at("missing")));
    // The failed change has left the process where it was.
    EXPECT_EQ(currentDirectory(), std::filesystem::canonical(dir.path()).string());
    ASSERT_TRUE(setCurrentDirectory(before));
}

TEST(Paths, XdgFoldersFollowTheVariablesOrTheHome)
{
    ScratchFolder home;
    home.becomeHome();
    EXPECT_EQ(configHome(), home.at(".config"));
    EXPECT_EQ(dataHome(), home.at(".local/share"));
    EXPECT_EQ(cacheHome(), home.at(".cache"));
    home.setEnv("XDG_CONFIG_HOME", "/elsewhere/conf");
    EXPECT_EQ(configHome(), "/elsewhere/conf");
    home.setEnv("XDG_CONFIG_HOME", "relative/conf");  // not absolute: ignored
    EXPECT_EQ(configHome(), home.at(".config"));
}

TEST(Process, ProgramFileAndId)
{
    const std::string path = executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), executableName());
    EXPECT_EQ(executableName(), "runtime_tests");
    EXPECT_EQ(processId(), int(::getpid()));
}

} // namespace
} // namespace tevo
