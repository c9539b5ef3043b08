// Text files of lines: exact bytes written, reading back, the empty and
// missing file, first-line rewrites of every length, sharing between opens,
// and write failures that are reported and leave no half line.
#include "storage/textfile.h"

#include "runtime/values/strfuncs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/support/scratchfiles.h"

namespace tevo {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string onDisk() { return testing::bytesOf(path); }
    void put(const std::string &bytes) { testing::putBytes(path, bytes); }
    // Every line from the start, and the code that ended the reading.
    std::vector<std::string> lines(TextFile &f, ErrorCode &end)
    {
        std::vector<std::string> all;
        EXPECT_TRUE(f.set().ok());
        std::string line;
        Status s;
        while ((s = f.next(line)).ok())
            all.push_back(line);
        end = s.code;
        return all;
    }

    testing::ScratchDir scratch;
    const std::string dir = scratch.path();
    const std::string path = dir + "/export.csv";
};

TEST_F(TextFileTest, WritesLinesWithoutTrailingBlanksEndedByCrLf)
{
    ASSERT_TRUE(TextFile::create(path).ok());
    TextFile f;
    ASSERT_TRUE(f.open(path, TextAccess::ReadWrite, TextShare::DenyWrite).ok());
    for (const char *line : {"a,b  ", "", "  x ", "\"q\",'r'"})
        ASSERT_TRUE(f.append(line).ok());
    ErrorCode end;
    EXPECT_EQ(lines(f, end), (std::vector<std::string>{"a,b", "", "  x", "\"q\",'r'"}));
    EXPECT_EQ(end, ErrorCode::EndOfFile);
    ASSERT_TRUE(f.close().ok());
    EXPECT_EQ(onDisk(), "a,b\r\n\r\n  x\r\n\"q\",'r'\r\n");
}

struct ReadCase {
    const char *what;
    std::string bytes;
    std::vector<std::string> lines;
    ErrorCode end;
};

TEST_F(TextFileTest, ReadsLineByLine)
{
    const ReadCase cases[] = {
        {"empty file", "", {}, ErrorCode::NoRecord},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}, ErrorCode::EndOfFile},
        {"LF and no final ending", "one\ntwo\r\nthree", {"one", "two", "three"}, ErrorCode::EndOfFile},
        {"one empty line", "\r\n", {""}, ErrorCode::EndOfFile},
        {"a long line", std::string(200000, 'w') + "\r\nx", {std::string(200000, 'w'), "x"},
         ErrorCode::EndOfFile},
    };
    for (const ReadCase &c : cases) {
        put(c.bytes);
        TextFile f;
        ASSERT_TRUE(f.open(path, TextAccess::Read, TextShare::DenyNone).ok()) << c.what;
        ErrorCode end;
        EXPECT_EQ(lines(f, end), c.lines) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(lastError().code, c.end) << c.what;
        EXPECT_EQ(f.append("no").code, ErrorCode::AccessDenied) << c.what;
        ASSERT_TRUE(f.close().ok());
        EXPECT_EQ(onDisk(), c.bytes) << c.what;
    }
}

// The way a log is kept: open shared, create when missing, a heading only
// into an empty file, then one line per call.
TEST_F(TextFileTest, LogOpensCreatesAndAppends)
{
    for (const char *message : {"first", "second"}) {
        TextFile log;
        Status s = log.open(path, TextAccess::ReadWrite, TextShare::DenyNone);
        if (s.code == ErrorCode::FileNotFound) {
            ASSERT_TRUE(TextFile::create(path).ok());
            s = log.open(path, TextAccess::ReadWrite, TextShare::DenyNone);
        }
        ASSERT_TRUE(s.ok()) << s.text;
        std::string line;
        ASSERT_TRUE(log.set().ok());
        if (log.next(line).code == ErrorCode::NoRecord) {
            ASSERT_TRUE(log.append("Date,Time,Message").ok());
        }
        ASSERT_TRUE(log.append(message).ok());
        // Written at once: another reader sees it before the close.
        EXPECT_NE(onDisk().find(std::string(message) + "\r\n"), std::string::npos);
        ASSERT_TRUE(log.close().ok());
    }
    EXPECT_EQ(onDisk(), "Date,Time,Message\r\nfirst\r\nsecond\r\n");
}

struct RewriteCase {
    const char *what;
    std::string before;
    const char *first;
    std::string after;
};

TEST_F(TextFileTest, RewritesTheFirstLineOfAnyLength)
{
    const std::string rows = "a,b\r\nc,d\r\n";
    const RewriteCase cases[] = {
        {"same length", "# Records=9999999\r\n" + rows, "# Records=0000042", "# Records=0000042\r\n" + rows},
        {"longer", "# Records=9999999\r\n" + rows, "# Records=12345678", "# Records=12345678\r\n" + rows},
        {"shorter", "# Records=9999999\r\n" + rows, "# R=1  ", "# R=1\r\n" + rows},
        {"only line, no ending", "# Records=9999999", "# Records=7", "# Records=7\r\n"},
        {"empty file", "", "# Records=0000000", "# Records=0000000\r\n"},
    };
    for (const RewriteCase &c : cases) {
        put(c.before);
        TextFile f;
        ASSERT_TRUE(f.open(path, TextAccess::ReadWrite, TextShare::DenyWrite).ok()) << c.what;
        Status s = f.rewriteFirstLine(c.first);
        ASSERT_TRUE(s.ok()) << c.what << ": " << s.text;
        EXPECT_EQ(onDisk(), c.after) << c.what;
        // Still open on the file at the path, for reading, appending, and
        // still keeping other writers out.
        ErrorCode end;
        std::vector<std::string> read = lines(f, end);
        ASSERT_FALSE(read.empty()) << c.what;
        EXPECT_EQ(read[0], std::string(CLIP(c.first))) << c.what;
        ASSERT_TRUE(f.append("tail").ok()) << c.what;
        TextFile other;
        EXPECT_EQ(other.open(path, TextAccess::ReadWrite, TextShare::DenyNone).code, ErrorCode::AccessDenied)
            << c.what;
        ASSERT_TRUE(f.close().ok()) << c.what;
        EXPECT_EQ(onDisk(), c.after + "tail\r\n") << c.what;
    }
}

// Lines gathered in memory are written before the first line is patched.
TEST_F(TextFileTest, RewriteAfterBufferedLinesKeepsThemAll)
{
    ASSERT_TRUE(TextFile::create(path).ok());
    TextFile f;
    ASSERT_TRUE(f.open(path, TextAccess::ReadWrite, TextShare::DenyWrite).ok());
    ASSERT_TRUE(f.append("# Records=9999999").ok());
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        std::string row = "row " + std::to_string(i);
        ASSERT_TRUE(f.append(row).ok());
        expected += row + "\r\n";
    }
    ASSERT_TRUE(f.rewriteFirstLine("# Records=0005000").ok());
    ASSERT_TRUE(f.close().ok());
    EXPECT_EQ(onDisk(), "# Records=0005000\r\n" + expected);
}

struct ShareCase {
    TextAccess firstAccess;
    TextShare firstShare;
    TextAccess secondAccess;
    TextShare secondShare;
    bool secondOpens;
    bool createAllowed;
};

TEST_F(TextFileTest, SharingBetweenOpens)
{
    using A = TextAccess;
    using S = TextShare;
    const ShareCase cases[] = {
        {A::ReadWrite, S::DenyWrite, A::ReadWrite, S::DenyNone, false, false},
        {A::ReadWrite, S::DenyWrite, A::Read, S::DenyNone, true, false},
        {A::ReadWrite, S::DenyNone, A::ReadWrite, S::DenyNone, true, false},
        {A::ReadWrite, S::DenyNone, A::ReadWrite, S::DenyWrite, false, false},
        {A::Read, S::DenyNone, A::ReadWrite, S::DenyWrite, true, true},
    };
    for (const ShareCase &c : cases) {
        put("kept\r\n");
        TextFile first, second;
        ASSERT_TRUE(first.open(path, c.firstAccess, c.firstShare).ok());
        Status s = second.open(path, c.secondAccess, c.secondShare);
        EXPECT_EQ(s.ok(), c.secondOpens) << s.text;
        if (!c.secondOpens) {
            EXPECT_EQ(s.code, ErrorCode::AccessDenied);
        }
        second.close();
        Status made = TextFile::create(path);
        EXPECT_EQ(made.ok(), c.createAllowed) << made.text;
        EXPECT_EQ(onDisk(), c.createAllowed ? "" : "kept\r\n");
    }
}

// A line without end (20 MiB and no line ending) is a read error, not a
// line that grows until memory runs out; an endless device is refused at
// the open.
TEST_F(TextFileTest, AnEndlessLineIsAReadError)
{
    put("first\r\n");
    ASSERT_EQ(::truncate(path.c_str(), off_t(20) << 20), 0);
    TextFile f;
    ASSERT_TRUE(f.open(path, TextAccess::Read, TextShare::DenyNone).ok());
    std::string line;
    ASSERT_TRUE(f.next(line).ok());
    EXPECT_EQ(line, "first");
    const Status s = f.next(line);
    EXPECT_EQ(s.code, ErrorCode::IoError) << s.text;
    EXPECT_EQ(line, "");

    const std::string endless = dir + "/zero.txt";
    std::filesystem::create_symlink("/dev/zero", endless);
    TextFile device;
    EXPECT_EQ(device.open(endless, TextAccess::Read, TextShare::DenyNone).code, ErrorCode::BadName);
}

// A link at the name of a file made anew is refused: its target, here a
// file of the user's books, keeps every byte.
TEST_F(TextFileTest, CreatingAndLoggingNeverFollowALink)
{
    const std::string target = dir + "/ledger.txt";
    testing::putBytes(target, "keep me\r\n");
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(TextFile::create(path).code, ErrorCode::BadName);
    EXPECT_EQ(TextFile::appendShared(path, "line").code, ErrorCode::BadName);
    EXPECT_EQ(testing::bytesOf(target), "keep me\r\n");
}

TEST_F(TextFileTest, OpenFailures)
{
    for (const testing::NameFault &c : testing::badNames(scratch)) {
        TextFile f;
        EXPECT_EQ(f.open(c.name, TextAccess::ReadWrite, TextShare::DenyNone).code, c.code) << c.what;
        EXPECT_FALSE(f.isOpen());
        std::string line;
        EXPECT_EQ(f.next(line).code, ErrorCode::FileNotOpen);
        EXPECT_EQ(f.append("x").code, ErrorCode::FileNotOpen);
    }
    EXPECT_EQ(TextFile::create(dir + "/nofolder/x.csv").code, ErrorCode::FileNotFound);
}

TEST_F(TextFileTest, FailedWritesAreReportedAndLeaveNoHalfLine)
{
    ASSERT_TRUE(TextFile::create(path).ok());
    TextFile f;
    ASSERT_TRUE(f.open(path, TextAccess::ReadWrite, TextShare::DenyWrite).ok());
    ASSERT_TRUE(f.append("heading").ok());
    ASSERT_TRUE(f.flush().ok());
    Status closed;
    {
        testing::SizeLimit limit(1000);
        for (int i = 0; i < 100; ++i)
            f.append("a row of some thirty characters");   // gathered; written at close
        closed = f.close();
    }
    EXPECT_EQ(closed.code, ErrorCode::DiskFull) << closed.text;
    EXPECT_EQ(lastError().code, ErrorCode::DiskFull);
    EXPECT_EQ(onDisk(), "heading\r\n");

    // A shared file writes each line at once: the failing line is reported
    // by its own append, and close reports it again.
    ASSERT_TRUE(f.open(path, TextAccess::ReadWrite, TextShare::DenyNone).ok());
    {
        testing::SizeLimit limit(onDisk().size());
        EXPECT_EQ(f.append("one more").code, ErrorCode::DiskFull);
    }
    EXPECT_EQ(f.close().code, ErrorCode::DiskFull);
    EXPECT_EQ(onDisk(), "heading\r\n");
}

} // namespace
} // namespace tevo
