// Lines appended by several processes to one shared file: created when
// missing, one header, every line whole and none lost, under real
// contention between processes that run as they would.
#include "storage/textfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

#include "storage/storage_fixture.h"
#include "storage/support/scratchfiles.h"

namespace tevo::testing {
namespace {

constexpr std::string_view kSharedHeader = "Date,Time,Who";

// The reader in the two-process test relies on this shape: one character, a comma, the number, a
// comma, then 200 copies of the character. sharedLine('a', 17) gives "a,17," and 200 a's.
std::string sharedLine(char who, int n)
{
    // Long enough that a torn write would show inside a line.
    return std::string(1, who) + "," + std::to_string(n) + "," + std::string(200, who);
}

TEST(TextFileShared, CreatesTheFileAndWritesTheHeaderOnlyWhenEmpty)
{
    ScratchDir scratch;
    const std::string path = scratch.path() + "/shared.log";
    ASSERT_TRUE(TextFile::appendShared(path, "one", kSharedHeader).ok());
    // The file already holds bytes, so the header is not written again, and the two trailing
    // blanks are dropped from the line.
    ASSERT_TRUE(TextFile::appendShared(path, "two  ", kSharedHeader).ok());
    EXPECT_EQ(bytesOf(path), "Date,Time,Who\r\none\r\ntwo\r\n");

    const std::string empty = scratch.path() + "/empty.log";
    // A file that exists with no bytes gets the header just as a missing one does.
    putBytes(empty, "");
    ASSERT_TRUE(TextFile::appendShared(empty, "x", "H").ok());
    EXPECT_EQ(bytesOf(empty), "H\r\nx\r\n");

    const std::string bare = scratch.path() + "/bare.log";
    ASSERT_TRUE(TextFile::appendShared(bare, "x").ok());
    EXPECT_EQ(bytesOf(bare), "x\r\n");
}

TEST(TextFileShared, RefusesWhatCannotBeWrittenAndWaitsOutNoForeverLock)
{
    ScratchDir scratch;
    EXPECT_FALSE(TextFile::appendShared(scratch.path() + "/no/such/folder/x.log", "x").ok());
    EXPECT_FALSE(TextFile::appendShared(scratch.path(), "x").ok());  // a folder

    // A writer that never lets go: the append gives up and says so.
    const std::string path = scratch.path() + "/held.log";
    TextFile holder;
    ASSERT_TRUE(TextFile::create(path).ok());
    ASSERT_TRUE(holder.open(path, TextAccess::ReadWrite, TextShare::DenyWrite).ok());
    // The holder is an open in this same process, so its DenyWrite must also shut out other opens
    // made here.
    Status s = TextFile::appendShared(path, "late");
    EXPECT_EQ(s.code, ErrorCode::AccessDenied) << s.text;
    ASSERT_TRUE(holder.close().ok());
    EXPECT_EQ(bytesOf(path), "");
}

TEST(TextFileShared, TwoProcessesAppendingNeverMixOrLoseLines)
{
    constexpr int kEach = 1000;
    // Each round starts in a new folder without the file, so the race to create it and write the
    // header is run again.
    for (int round = 0; round < 3; ++round) {
        ScratchDir scratch;
        const std::string path = scratch.path() + "/two.log";
        auto writer = [&](char who) {
            return forkChild([&, who] {
                // A failed append ends the child with 1 for the parent to check, since a test
                // failure recorded in a forked child would not reach the parent.
                for (int i = 0; i < kEach; ++i)
                    if (!TextFile::appendShared(path, sharedLine(who, i), kSharedHeader).ok())
                        return 1;
                return 0;
            });
        };
        pid_t a = writer('a');
        // Both children are started before either is waited for; waiting in between would remove
        // the contention.
        pid_t b = writer('b');
        ASSERT_EQ(waitChild(a), 0);
        ASSERT_EQ(waitChild(b), 0);

        const std::string all = bytesOf(path);
        std::set<std::string> seen;
        int headers = 0, lines = 0;
        std::size_t at = 0;
        while (at < all.size()) {
            std::size_t end = all.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "a line without its ending";
            std::string line = all.substr(at, end - at);
            at = end + 2;
            ++lines;
            if (line == kSharedHeader) {
                ++headers;
                EXPECT_EQ(lines, 1) << "the header after a line";
                continue;
            }
            // The search starts at 2, past the first comma: in "a,17,aaa" it finds index 4, and
            // the two characters from index 2 give 17.
            std::size_t comma = line.find(',', 2);
            ASSERT_NE(comma, std::string::npos) << line;
            char who = line[0];
            int n = std::stoi(line.substr(2, comma - 2));
            EXPECT_EQ(line, sharedLine(who, n)) << "a torn line";
            EXPECT_TRUE(seen.insert(line).second) << "written twice: " << line;
        }
        EXPECT_EQ(headers, 1);
        EXPECT_EQ(lines, 2 * kEach + 1);
        // With 1000 lines from each writer, 2000 distinct lines plus one header make the 2001
        // counted above.
        EXPECT_EQ(seen.size(), std::size_t(2 * kEach));
    }
}

} // namespace
} // namespace tevo::testing
