// Whole-file bytes: round trips, empty content and names, refused paths,
// and a failed write that leaves the older file whole.
#include "storage/binfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevo {
namespace {

class BinFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/bintestXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string onDisk(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string &path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    std::string dir;
};

TEST_F(BinFileTest, WritesAndReadsBackExactly)
{
    const std::string cases[] = {
        "{}",
        std::string("a\0b\r\n\xff", 6),
        std::string(100000, 'x') + "end",   // past any one write's piece
    };
    const std::string path = dir + "/out.json";
    for (const std::string &bytes : cases) {
        ASSERT_TRUE(writeWholeFile(path, bytes).ok());
        EXPECT_EQ(onDisk(path), bytes);
        std::string back = "stale";
        ASSERT_TRUE(readWholeFile(path + "  ", back).ok());
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(lastError().code, ErrorCode::None);
    }
}

TEST_F(BinFileTest, EmptyContentReplacesTheOlderFile)
{
    const std::string path = dir + "/out.json";
    std::ofstream(path) << "older content";
    ASSERT_TRUE(writeWholeFile(path, "").ok());
    ASSERT_TRUE(exists(path));
    EXPECT_EQ(onDisk(path), "");
    std::string back = "stale";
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
        Status r = readWholeFile(c.name, bytes);
        EXPECT_EQ(r.code, c.onRead) << c.what << ": " << r.text;
        EXPECT_EQ(lastError().code, c.onRead) << c.what;
        EXPECT_EQ(bytes, "") << c.what;
        Status w = writeWholeFile(c.name, "data");
        EXPECT_EQ(w.code, c.onWrite) << c.what << ": " << w.text;
    }
    EXPECT_EQ(onDisk(dir + "/none"), "data");   // the one write that could succeed
}

// A file-size limit makes the write fail part-way, as a full disk would.
TEST_F(BinFileTest, FailedWriteLeavesTheOlderFileWhole)
{
    const std::string path = dir + "/out.json";
    std::ofstream(path) << "older content";
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Status s = writeWholeFile(path, std::string(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(s.code, ErrorCode::DiskFull) << s.text;
    EXPECT_EQ(onDisk(path), "older content");
    EXPECT_EQ(std::system(("test $(ls -A '" + dir + "' | wc -l) -eq 1").c_str()), 0) << "a temporary file was left";
}

} // namespace
} // namespace tevo
