// Whole-file bytes: round trips, empty content and names, refused paths,
// and a failed write that leaves the older file whole.
#include "storage/binfile.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "storage/support/scratchfiles.h"

namespace tevo {
namespace {

using testing::bytesOf;
using testing::putBytes;

// GoogleTest builds a new fixture object for each test, so no test sees files that another one
// wrote through its scratch folder.
class BinFileTest : public ::testing::Test {
protected:
    bool exists(const std::string &path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    // Must stay declared before dir: members are initialised in declaration order, and dir takes
    // its value from scratch.
    testing::ScratchDir scratch;
    const std::string dir = scratch.path();
};

TEST_F(BinFileTest, WritesAndReadsBackExactly)
{
    // The length 6 is given because the text holds a NUL; from the literal alone std::string would
    // stop after "a". The cases share one path, so each write after the first also replaces an
    // older file.
    const std::string cases[] = {
        "{}",
        std::string("a\0b\r\n\xff", 6),
        std::string(100000, 'x') + "end",   // past any one write's piece
    };
    const std::string path = dir + "/out.json";
    for (const std::string &bytes : cases) {
        ASSERT_TRUE(writeWholeFile(path, bytes).ok());
        EXPECT_EQ(bytesOf(path), bytes);
        // The leftover text shows that a read replaces what the string held, and the two blanks
        // added to the path show that trailing blanks are not taken as part of the name.
        std::string back = "stale";
        ASSERT_TRUE(readWholeFile(path + "  ", back).ok());
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(lastError().code, ErrorCode::None);
    }
}

TEST_F(BinFileTest, EmptyContentReplacesTheOlderFile)
{
    const std::string path = dir + "/out.json";
    putBytes(path, "older content");
    ASSERT_TRUE(writeWholeFile(path, "").ok());
    ASSERT_TRUE(exists(path));
    EXPECT_EQ(bytesOf(path), "");
    std::string back = "stale";
    // An empty file is a failure to readWholeFile, which still clears the string, while
    // readFileBytes accepts the same file.
    EXPECT_EQ(readWholeFile(path, back).code, ErrorCode::NoNameOrNoData);
    EXPECT_EQ(back, "");
    EXPECT_TRUE(readFileBytes(path, back).ok());
}

struct Refused {
    const char *what;
    std::string name;
    ErrorCode onRead;
    ErrorCode onWrite;
};

TEST_F(BinFileTest, RefusedNamesAndPaths)
{
    // The order of the rows matters: the write in the missing-file row creates "none", and the
    // next row but one uses that regular file as a folder to get PathNotFound instead of
    // FileNotFound.
    const Refused cases[] = {
        {"empty name", "", ErrorCode::NoNameOrNoData, ErrorCode::NoNameOrNoData},
        {"blank name", "    ", ErrorCode::NoNameOrNoData, ErrorCode::NoNameOrNoData},
        {"zero byte", std::string("a\0b", 3), ErrorCode::BadName, ErrorCode::BadName},
        {"missing file", dir + "/none", ErrorCode::FileNotFound, ErrorCode::None},
        {"missing folder", dir + "/nofolder/x", ErrorCode::FileNotFound, ErrorCode::FileNotFound},
        {"a file as a folder", dir + "/none/x" /* written just above */, ErrorCode::PathNotFound, ErrorCode::PathNotFound},
        {"a folder", dir, ErrorCode::BadName, ErrorCode::BadName},
    };
    for (const Refused &c : cases) {
        std::string bytes = "stale";
        // The read has to come before the write, which creates the very file that the missing-file
        // row must not find.
        Status r = readWholeFile(c.name, bytes);
        EXPECT_EQ(r.code, c.onRead) << c.what << ": " << r.text;
        EXPECT_EQ(lastError().code, c.onRead) << c.what;
        EXPECT_EQ(bytes, "") << c.what;
        Status w = writeWholeFile(c.name, "data");
        EXPECT_EQ(w.code, c.onWrite) << c.what << ": " << w.text;
    }
    EXPECT_EQ(bytesOf(dir + "/none"), "data");   // the one write that could succeed
}

// A FIFO, an endless device and a file too large for memory are each a read
// error at once: nothing waits, nothing throws, nothing is kept.
TEST_F(BinFileTest, ReadsOnlyARegularFileOfBoundedSize)
{
    const std::pair<const char *, ErrorCode> expected[] = {
        {"fifo", ErrorCode::BadName}, {"device", ErrorCode::BadName}, {"huge", ErrorCode::IoError}};
    for (const testing::HostileFile &f : testing::hostileFiles(scratch, "in.json")) {
        // A name without a row in the table leaves None here, so a refused read of it fails the
        // comparison below.
        ErrorCode code = ErrorCode::None;
        for (const auto &[what, c] : expected)
            code = std::string_view(what) == f.what ? c : code;
        std::string bytes = "stale";
        const Status s = readWholeFile(f.path, bytes);
        EXPECT_EQ(s.code, code) << f.what << ": " << s.text;
        EXPECT_EQ(lastError().code, code) << f.what;
        EXPECT_EQ(bytes, "") << f.what;
    }
}

TEST_F(BinFileTest, FailedWriteLeavesTheOlderFileWhole)
{
    const std::string path = dir + "/out.json";
    putBytes(path, "older content");
    Status s;
    {
        // The limit object lives only for this block, around a write of 10000 bytes that cannot
        // fit in 4096.
        testing::SizeLimit limit(4096);
        s = writeWholeFile(path, std::string(10000, 'n'));
    }
    EXPECT_EQ(s.code, ErrorCode::DiskFull) << s.text;
    EXPECT_EQ(bytesOf(path), "older content");
    EXPECT_EQ(scratch.entries(), 1) << "a temporary file was left";
}

} // namespace
} // namespace tevo
