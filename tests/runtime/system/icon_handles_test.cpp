// The icon handle table: a found icon keeps one handle for the run, under
// any spelling the image lookup finds it by; a missing one gets none; a
// handle turns back into its file; many OS threads asking at once agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/system/icon_handles.h"

namespace tevo {
namespace {

namespace fs = std::filesystem;

struct IconFolder : ::testing::Test {
    fs::path previous = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("tevo-icons-" + std::to_string(::getpid()));
    IconFolder()
    {
        fs::create_directories(dir);
        fs::current_path(dir);
        std::ofstream("SAVE.ICO") << "icon";
        std::ofstream("open.ico") << "icon";
    }
    ~IconFolder() override
    {
        fs::current_path(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(IconFolder, AFoundIconKeepsOneHandleAndAMissingOneGetsNone)
{
    const long long save = iconHandle("~Save.ico");
    ASSERT_NE(save, 0);
    EXPECT_EQ(iconHandle("save.ico "), save);
    EXPECT_EQ(iconHandle("SAVE.ICO"), save);
    const long long open = iconHandle("~OPEN.ICO");
    ASSERT_NE(open, 0);
    EXPECT_NE(open, save);
    EXPECT_EQ(iconHandleFile(save), "SAVE.ICO");
    EXPECT_EQ(iconHandleFile(open), "open.ico");
    EXPECT_EQ(iconHandle("~Missing.ico"), 0);
    EXPECT_EQ(iconHandle(""), 0);
    EXPECT_EQ(iconHandleFile(0), "");
    EXPECT_EQ(iconHandleFile(save + open + 1000), "");
}

TEST_F(IconFolder, ThreadsAskingAtOnceAgreeOnTheHandle)
{
    for (int round = 0; round < 20; ++round) {
        std::ofstream("R" + std::to_string(round) + ".ICO") << "icon";
        std::vector<long long> got(8);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < got.size(); ++i)
            threads.emplace_back([&, i] { got[i] = iconHandle("R" + std::to_string(round) + ".ICO"); });
        for (std::thread &t : threads)
            t.join();
        for (long long h : got)
            EXPECT_EQ(h, got.front());
        EXPECT_NE(got.front(), 0);
    }
}

} // namespace
} // namespace tevo
