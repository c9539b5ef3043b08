// INI files: the reading rules, edits that keep the rest of the file, refused
// names and values, atomic and locked writes, and failures to write.
#include "runtime/system/ini.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace tevo {
namespace {

using Entries = std::vector<IniEntry>;

// ---------------------------------------------------------------- in memory

struct ReadCase {
    // One lookup in a freshly parsed text. In expected, nullopt means the key was not found, while
    // "" means it is there with nothing after its '='.
    const char *text;
    const char *section;
    const char *key;
    std::optional<std::string> expected;
};

TEST(IniText, ReadsByTheLayoutRules)
{
    // Blanks are trimmed around section and key names but not around values: "k = v" is key "k"
    // with value " v". Only the first '=' divides, so "k=a=b" reads "a=b". A key above the first
    // header belongs to no section and is not found.
    const ReadCase cases[] = {
        {"[Main]\nWidth=10\n", "MAIN", "width", "10"},
        {"[A]\nk=1\nK=2\n", "a", "k", "1"},                      // first key wins
        {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "k", "1"},            // first section wins
        {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", std::nullopt},   // ...and only it is read
        {"[M]\nDate= on \n", "M", "Date", " on "},               // blanks kept as written
        {"[M]\n  Body  =routine called for \n", "m", "BODY", "routine called for "},
        {"[M]\nk = v\n", "M", "k", " v"},
        {"[M]\n;k=1\n", "M", "k", std::nullopt},                 // a comment
        {"[M]\n  ;k=1\n", "M", "k", std::nullopt},
        {"[M]\nk=\n", "M", "k", ""},
        {"[M]\nk=a=b\n", "M", "k", "a=b"},
        {"[M]\r\nk=v\r\n", "M", "k", "v"},
        {"[M]\nk=v", "M", "k", "v"},                             // no final line ending
        {"  [ Mixed Case ]  \nk=v\n", "mixed case", "k", "v"},
        {"k=outside\n[M]\n", "M", "k", std::nullopt},
        {"[M]\nk=v\n", "N", "k", std::nullopt},
        {"[\xC9t\xE9]\n\xE9l\xE8ve=1\n", "\xE9T\xC9", "\xC9L\xC8VE", "1"},   // Latin-1 letters
        {"[M]\nk=1\n[N]\nj=2\n", "M", "j", std::nullopt},
        {"[M\nk=v\n", "M", "k", "v"},                            // header without ']'
    };
    for (const ReadCase &c : cases) {
        IniText ini = IniText::parse(c.text);
        EXPECT_EQ(ini.find(c.section, c.key), c.expected) << c.text << " [" << c.section << "] " << c.key;
    }
}

TEST(IniText, ListsSectionsAndTheirEntries)
{
    // sectionNames gives a repeated name once, in its first spelling, and leaves out the nameless
    // "[]". section("a") returns both x and X, since a listing keeps duplicate keys, but not y,
    // which stands under the second header of that name.
    IniText ini = IniText::parse("top=1\n[A]\nx=1\n; c\nX=2\n[B]\n[a]\ny=3\n[]\n");
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ini.section("a"), (Entries{{"x", "1"}, {"X", "2"}}));
    EXPECT_TRUE(ini.section("B").empty());
    EXPECT_TRUE(ini.section("C").empty());
}

// One edit and the exact text it must leave. The edit answers true when it behaved as expected, so
// cases that must change nothing negate the result of set or removeKey.
struct EditCase {
    const char *name;
    const char *before;
    std::function<bool(IniText &)> edit;
    const char *after;
};

TEST(IniText, EditsKeepTheRestOfTheFile)
{
    // set replaces only what follows the '=', so "  Key = old" becomes "  Key =new". It updates
    // the first of several equal keys, the one that lookups read, while removeKey takes them all:
    // with k=1 and K=3, dropping only the first would make the key read as 3. Removing a section
    // also takes the comments inside it, but replaceSection keeps them.
    const EditCase cases[] = {
        {"update in place", "; top\n[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n",
         [](IniText &t) { return t.set("a", "Y", "5"); },
         "; top\n[A]\nx=1\n; note\ny=5\n\n[B]\nz=3\n"},
        {"key spelling and spacing kept", "[A]\n  Key = old\n",
         [](IniText &t) { return t.set("A", "KEY", "new"); }, "[A]\n  Key =new\n"},
        {"first of duplicate keys updated", "[A]\nk=1\nk=2\n",
         [](IniText &t) { return t.set("A", "k", "9"); }, "[A]\nk=9\nk=2\n"},
        {"new key after the section's last key", "[A]\nx=1\n\n; B follows\n[B]\n",
         [](IniText &t) { return t.set("A", "y", "2"); }, "[A]\nx=1\ny=2\n\n; B follows\n[B]\n"},
        {"new key into an empty section", "[A]\n[B]\nz=1\n",
         [](IniText &t) { return t.set("A", "y", "2"); }, "[A]\ny=2\n[B]\nz=1\n"},
        {"new section at the end", "[A]\nx=1",
         [](IniText &t) { return t.set("B", "k", "v"); }, "[A]\nx=1\n[B]\nk=v\n"},
        {"new file", "", [](IniText &t) { return t.set(" A ", " k ", " v "); }, "[A]\nk= v \n"},
        {"CR LF kept for a new key", "[A]\r\nx=1\r\n",
         [](IniText &t) { return t.set("A", "y", "2"); }, "[A]\r\nx=1\r\ny=2\r\n"},
        {"CR LF kept for a new section", "[A]\r\nx=1",
         [](IniText &t) { return t.set("B", "y", "2"); }, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"same value changes nothing", "[A]\nx=1\n",
         [](IniText &t) { return !t.set("A", "x", "1"); }, "[A]\nx=1\n"},
        {"remove every line of a key", "[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n",
         [](IniText &t) { return t.removeKey("A", "k"); }, "[A]\nj=2\n[B]\nk=4\n"},
        {"remove a missing key", "[A]\nj=2\n",
         [](IniText &t) { return !t.removeKey("A", "k") && !t.removeKey("Z", "k"); }, "[A]\nj=2\n"},
        {"remove every section of a name", "[A]\nk=1\n; c\n[B]\nj=2\n[a]\nm=1\n",
         [](IniText &t) { return t.removeSection("A"); }, "[B]\nj=2\n"},
        {"replace a section's keys, keep its comments", "[Q]\nENTRY_1=a\n; keep\nENTRY_2=b\n[R]\nx=1\n",
         [](IniText &t) { return t.replaceSection("q", {{"Entries", "1"}, {"ENTRY_1", "c"}}); },
         "[Q]\nEntries=1\nENTRY_1=c\n; keep\n[R]\nx=1\n"},
        {"replace into a new section", "[R]\nx=1\n",
         [](IniText &t) { return t.replaceSection("Q", {{"a", "1"}, {"a", "2"}}); },
         "[R]\nx=1\n[Q]\na=1\na=2\n"},
        {"replace with nothing", "[Q]\na=1\n\n[R]\n",
         [](IniText &t) { return t.replaceSection("Q", {}); }, "[Q]\n\n[R]\n"},
    };
    for (const EditCase &c : cases) {
        IniText ini = IniText::parse(c.before);
        EXPECT_TRUE(c.edit(ini)) << c.name;
        // The whole text is compared, so a lost comment, blank line or line ending fails the case
        // as surely as a wrong value does.
        EXPECT_EQ(ini.serialize(), c.after) << c.name;
    }
}

// A last line without an ending may end in a CR, which a LF added after it
// would turn into a CR LF ending: the line keeps its CR, so it reads as it
// did, and what was written reads back once the text is read again.
TEST(IniText, EditsKeepACarriageReturnEndingTheLastLine)
{
    struct Read { const char *section, *key, *value; };
    struct Case {
        const char *name;
        const char *before;
        std::function<bool(IniText &)> edit;
        const char *after;
        std::vector<Read> reads;    // from the text parsed again
    };
    // In "[x]\nk=v\r" the value is "v\r". Ending that line with LF alone would make it read "v",
    // so it gets CR LF after its own CR, and the new line j=w still takes the LF used by the file.
    // In the first case the uncut name includes the CR, so set finds no section x and adds one.
    const Case cases[] = {
        {"header cut short", "[x\r", [](IniText &t) { return t.set("x", "k", "v"); },
         "[x\r\r\n[x]\r\nk=v\r\n", {{"x", "k", "v"}}},
        {"value ending in CR", "[x]\nk=v\r", [](IniText &t) { return t.set("x", "j", "w"); },
         "[x]\nk=v\r\r\nj=w\n", {{"x", "k", "v\r"}, {"x", "j", "w"}}},
        {"CR LF file", "[x]\r\nk=v\r", [](IniText &t) { return t.set("y", "j", "w"); },
         "[x]\r\nk=v\r\r\n[y]\r\nj=w\r\n", {{"x", "k", "v\r"}, {"y", "j", "w"}}},
        {"section replaced after it", "[x]\nk=v\r",
         [](IniText &t) { return t.replaceSection("y", {{"a", "1"}}); },
         "[x]\nk=v\r\r\n[y]\na=1\n", {{"x", "k", "v\r"}, {"y", "a", "1"}}},
    };
    for (const Case &c : cases) {
        IniText ini = IniText::parse(c.before);
        EXPECT_TRUE(c.edit(ini)) << c.name;
        EXPECT_EQ(ini.serialize(), c.after) << c.name;
        // The edited object could still hold the right values while its text reads differently, so
        // the values are looked up in a second parse.
        const IniText again = IniText::parse(ini.serialize());
        for (const Read &r : c.reads)
            EXPECT_EQ(again.find(r.section, r.key), std::optional<std::string>(r.value))
                << c.name << ": " << r.key;
    }
}

// Parsing must lose nothing, even from lines that are no valid entry or header: text that was not
// edited comes back byte for byte, with mixed line endings and an unfinished last line.
TEST(IniText, RoundTripsAnyText)
{
    for (const char *text : {"", "\n", "no section\r\n[A]\nk=v\r\n\n", "[A]\nk=v\r", "junk\n=x\n[\n]\n",
                             "[A]\r\n\r\n; c\r\nk = v  "})
        EXPECT_EQ(IniText::parse(text).serialize(), text);
}

// ------------------------------------------------------------------- on disk

std::string slurp(const std::string &path)
{
    // Opened as binary so that line endings are compared as stored. A file that can't be opened
    // gives "", the same as an empty one; where that matters, check listing too.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void spit(const std::string &path, const std::string &bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller goes on. An existing file is replaced whole.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names everything in the folder except "." and "..", so that a leftover temporary or lock file
// shows up in a comparison. A set is used because readdir promises no order.
std::set<std::string> listing(const std::string &dir)
{
    std::set<std::string> names;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d))
            if (std::string n = e->d_name; n != "." && n != "..") names.insert(n);
        ::closedir(d);
    }
    return names;
}

// Gives each test a new folder of its own and a path in it. The file itself is not created, so a
// test starts with it missing unless it calls spit first.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/ini_test.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/test.INI";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string file;
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesItWithLf)
{
    IniFile ini(file);
    EXPECT_EQ(ini.read("A", "k", "dflt"), "dflt");
    EXPECT_EQ(ini.readNumber("A", "k", 7), 7);
    EXPECT_TRUE(ini.sections().empty());
    // Removing a key that isn't there succeeds here, because the file already is as asked;
    // IniText::removeKey answers false in that case, as it reports whether the text changed.
    EXPECT_TRUE(ini.removeKey("A", "k"));
    EXPECT_TRUE(listing(dir).empty()) << "removing from a missing file created it";
    ASSERT_TRUE(ini.write("Window", "XPos", "12"));
    ASSERT_TRUE(ini.write("Window", "YPos", "34"));
    EXPECT_EQ(slurp(file), "[Window]\nXPos=12\nYPos=34\n");
    EXPECT_EQ(listing(dir), std::set<std::string>{"test.INI"});
}

TEST_F(IniFileTest, CrLfFileStaysCrLf)
{
    // The ending comes from what the file already uses, for a changed line, a new key and a new
    // section alike.
    spit(file, "; settings\r\n[A]\r\nx=1\r\n");
    IniFile ini(file);
    ASSERT_TRUE(ini.write("A", "x", "2"));
    ASSERT_TRUE(ini.write("A", "y", "3"));
    ASSERT_TRUE(ini.write("B", "z", "4"));
    EXPECT_EQ(slurp(file), "; settings\r\n[A]\r\nx=2\r\ny=3\r\n[B]\r\nz=4\r\n");
}

TEST_F(IniFileTest, ReadsNumbersTolerantly)
{
    spit(file, "[N]\na=12\nb= -7x\nc=abc\nd=\ne=+99999999999999999999\nf=-3.9\n");
    IniFile ini(file);
    // The default of 42 is only for a missing key: a key whose value holds no number gives 0.
    // Reading skips leading blanks and stops at the first character that doesn't fit, so " -7x"
    // gives -7 and "-3.9" gives -3. A number too large is held at INT64_MAX.
    const std::pair<const char *, std::int64_t> cases[] = {
        {"a", 12}, {"b", -7}, {"c", 0}, {"d", 0}, {"e", INT64_MAX}, {"f", -3}, {"missing", 42}};
    for (auto [key, expected] : cases) EXPECT_EQ(ini.readNumber("n", key, 42), expected) << key;
}

TEST_F(IniFileTest, LongValuesRoundTrip)
{
    // The lengths lie just below, at and above 4096, and well beyond it, to catch a fixed-size
    // buffer. The characters run from '!' to 'z', so ';', '=' and brackets occur inside the value,
    // and the blanks at both ends must survive. Writing and reading use separate objects, so the
    // value has to come back from the disk.
    for (std::size_t n : {4095u, 4096u, 4097u, 20000u}) {
        std::string value;
        for (std::size_t i = 0; i < n; ++i) value += char('!' + i % 90);
        value.front() = value.back() = ' ';
        std::string key = "VantryFormatString-" + std::to_string(n);
        ASSERT_TRUE(IniFile(file).write("List", key, value));
        EXPECT_EQ(IniFile(file).read("List", key), value) << n;
    }
}

TEST_F(IniFileTest, RefusedNamesAndValuesLeaveTheFileUnchanged)
{
    const std::string before = "; keep\r\n[A]\r\nk=1\r\n";
    spit(file, before);
    IniFile ini(file);
    struct Bad {
        const char *section;
        const char *key;
        // Names may not be blank or hold brackets, '=' or control characters, and a key may not
        // start with ';', which would make its line a comment. Values may not hold CR, LF or NUL.
        // The last value is built with its length, as a plain literal would end at the NUL.
        std::string value;
    } const cases[] = {
        {"a[b", "k", "v"}, {"a]b", "k", "v"}, {"a=b", "k", "v"}, {"a\tb", "k", "v"}, {"a\nb", "k", "v"},
        {"", "k", "v"},    {"  ", "k", "v"},  {"A", "k=1", "v"}, {"A", "[k", "v"},   {"A", "k]", "v"},
        {"A", "k\x7f", "v"}, {"A", ";k", "v"}, {"A", "", "v"},    {"A", "k", "a\rb"}, {"A", "k", "a\nb"},
        {"A", "k", std::string("a\0b", 3)},
    };
    for (const Bad &c : cases) {
        EXPECT_FALSE(ini.write(c.section, c.key, c.value)) << c.section << "/" << c.key;
        // A valid entry goes before the one under test, so a replace that wrote entries as it
        // checked them would leave ok=1 behind.
        EXPECT_FALSE(ini.replaceSection(c.section, {{"ok", "1"}, {c.key, c.value}})) << c.section << "/" << c.key;
    }
    EXPECT_FALSE(ini.removeKey("A", "k=1"));
    EXPECT_FALSE(ini.removeSection("A]"));
    EXPECT_EQ(slurp(file), before);
    EXPECT_EQ(listing(dir), std::set<std::string>{"test.INI"});
}

TEST_F(IniFileTest, SectionsReadAndReplacedAsLists)
{
    spit(file, "[Acct_Browse_QUERIES]\nENTRIES=1\nENTRY_1=Open orders\n[Acct_Browse_Open orders]\n"
               "Entries=3\nENTRY_1=a\nENTRY_2=b\nENTRY_3=c\n");
    IniFile ini(file);
    // Brackets and commas are refused only in names; in values they are ordinary text. The section
    // is replaced under another spelling, yet its header keeps the one in the file, as the
    // sections() result below shows.
    const Entries rows{{"Entries", "2"}, {"ENTRY_1", "Name,Between,[a,m],DONE"}, {"ENTRY_2", ",Equal,5,DONE"}};
    ASSERT_TRUE(ini.replaceSection("ACCT_BROWSE_OPEN ORDERS", rows));
    IniFile other(file);
    EXPECT_EQ(other.readSection("Acct_Browse_Open orders"), rows);
    EXPECT_EQ(other.readSection("acct_browse_queries"), (Entries{{"ENTRIES", "1"}, {"ENTRY_1", "Open orders"}}));
    EXPECT_EQ(other.sections(), (std::vector<std::string>{"Acct_Browse_QUERIES", "Acct_Browse_Open orders"}));
    ASSERT_TRUE(other.removeSection("Acct_Browse_QUERIES"));
    EXPECT_EQ(ini.sections(), std::vector<std::string>{"Acct_Browse_Open orders"});
}

TEST_F(IniFileTest, TwoObjectsOnOneFileKeepEachOthersChanges)
{
    // Each object may keep a copy of the file, so a write has to start from what is on disk now.
    // If first wrote from its old copy, the key b added by second would be lost.
    IniFile first(file), second(file);
    ASSERT_TRUE(first.write("S", "a", "1"));
    EXPECT_EQ(second.read("S", "a"), "1");
    ASSERT_TRUE(second.write("S", "b", "2"));   // first's cached copy is now old
    ASSERT_TRUE(first.write("S", "c", "3"));
    EXPECT_EQ(slurp(file), "[S]\na=1\nb=2\nc=3\n");
    EXPECT_EQ(first.read("S", "b"), "2");

    spit(file, "[S]\na=changed outside\n");
    EXPECT_EQ(first.read("S", "a"), "changed outside");
    EXPECT_EQ(first.read("S", "b", "gone"), "gone");
}

TEST_F(IniFileTest, WritersInSeveralProcessesAllKeepTheirKeys)
{
    // Each process changes the same section through its own object. An unlocked read, change and
    // write would let one writer overwrite another's keys, leaving fewer than 6 * 40 = 240.
    constexpr int writers = 6, keysEach = 40;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Every writer starts when the parent closes the pipe, so they overlap.
            ::close(start[1]);
            char go;
            // read returns 0 only once every copy of the write end is closed, which is why the
            // child closes its own first; otherwise it would wait forever.
            while (::read(start[0], &go, 1) > 0) {}
            IniFile ini(file);
            bool ok = true;
            // The write stands before "&& ok", so the remaining keys are still written after one
            // fails. _exit then ends the child without running the exit handlers or flushing the
            // buffers it inherited from the test program.
            for (int k = 0; k < keysEach; ++k)
                ok = ini.write("Shared", "w" + std::to_string(w) + "k" + std::to_string(k), std::to_string(k)) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    // All the children must have ended before the file is checked; a failed write reaches the
    // parent as exit status 1.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    IniFile ini(file);
    EXPECT_EQ(ini.readSection("Shared").size(), std::size_t(writers * keysEach));
    for (int w = 0; w < writers; ++w)
        for (int k = 0; k < keysEach; ++k)
            EXPECT_EQ(ini.read("Shared", "w" + std::to_string(w) + "k" + std::to_string(k)), std::to_string(k));
    EXPECT_EQ(listing(dir), std::set<std::string>{"test.INI"});
}

TEST_F(IniFileTest, UnwritablePlacesAnswerFalseAndLeaveNothing)
{
    // These failures come from the shape of the paths and not from permission bits, which root may
    // ignore: a plain file used as a folder, a folder where the file should be, and a parent
    // folder that doesn't exist and must not be created.
    spit(dir + "/plain", "not a folder\n");
    IniFile underFile(dir + "/plain/x.INI");
    EXPECT_FALSE(underFile.write("A", "k", "v"));
    EXPECT_FALSE(underFile.replaceSection("A", {{"k", "v"}}));
    EXPECT_EQ(underFile.read("A", "k", "none"), "none");

    ASSERT_EQ(::mkdir((dir + "/folder.INI").c_str(), 0755), 0);
    EXPECT_FALSE(IniFile(dir + "/folder.INI").write("A", "k", "v"));

    EXPECT_FALSE(IniFile(dir + "/missing/x.INI").write("A", "k", "v"));
    EXPECT_EQ(listing(dir), (std::set<std::string>{"plain", "folder.INI"}));
    EXPECT_EQ(slurp(dir + "/plain"), "not a folder\n");
}

TEST_F(IniFileTest, ReplacingKeepsLinksAndPermissions)
{
    spit(dir + "/real.INI", "[A]\nk=1\n");
    ASSERT_EQ(::chmod((dir + "/real.INI").c_str(), 0640), 0);
    // The link's target is relative to the folder of the link. Renaming a new file onto the link's
    // own name would replace the link and leave real.INI with k=1, so the write must follow it.
    ASSERT_EQ(::symlink("real.INI", file.c_str()), 0);
    ASSERT_TRUE(IniFile(file).write("A", "k", "2"));
    struct stat link, real;
    ASSERT_EQ(::lstat(file.c_str(), &link), 0);
    ASSERT_EQ(::stat((dir + "/real.INI").c_str(), &real), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    // The mask drops the file type bits and keeps the permissions, which a newly created
    // replacement file would not have by itself.
    EXPECT_EQ(real.st_mode & 07777, 0640u);
    EXPECT_EQ(slurp(dir + "/real.INI"), "[A]\nk=2\n");
}

TEST_F(IniFileTest, WindowsStyleLocalNameMeansTheWorkingDirectory)
{
    char old[PATH_MAX];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    IniFile backslash(".\\tevomain.INI"), slash("./tevomain.INI"), plain("tevomain.INI");
    EXPECT_EQ(backslash.path(), "tevomain.INI");
    // The paths are relative, so all the reads happen before the working directory is changed
    // back. The checks wait until after that, since TearDown removes this folder and the directory
    // is shared by the whole process.
    bool written = backslash.write("MainMenu", "Width", "640");
    std::string viaSlash = slash.read("MainMenu", "Width"), viaPlain = plain.read("mainmenu", "WIDTH");
    ASSERT_EQ(::chdir(old), 0);
    EXPECT_TRUE(written);
    EXPECT_EQ(viaSlash, "640");
    EXPECT_EQ(viaPlain, "640");
    EXPECT_EQ(slurp(dir + "/tevomain.INI"), "[MainMenu]\nWidth=640\n");
}

} // namespace
} // namespace tevo
