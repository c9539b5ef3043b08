// Opening a file with the desktop's program: the numbers the open answers
// for a missing file, no service, a service that opens nothing and one
// that opens it, and the absolute path the service is handed; URLs
// handed on as given, and nothing opened without a program's service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/system/desktop_open.h"

namespace tevo {
namespace {

TEST(DesktopOpen, AnswersAsTheShellNumbersItsResults)
{
    char tmpl[] = "/tmp/desktop_openXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string folder = tmpl;
    const std::string file = folder + "/list.CSV";
    std::ofstream(file) << "x\r\n";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    EXPECT_EQ(openWithDesktop("list.CSV"), kDesktopNoProgram) << "no service: no program";
    auto refusing = std::make_shared<RecordingDesktop>(false);
    installDesktopService(refusing);
    EXPECT_EQ(openWithDesktop("list.CSV"), kDesktopNoProgram);
    auto opening = std::make_shared<RecordingDesktop>(true);
    EXPECT_EQ(installDesktopService(opening), refusing);
    EXPECT_EQ(openWithDesktop("missing.CSV"), kDesktopNoFile);
    EXPECT_EQ(openWithDesktop(""), kDesktopNoFile);
    EXPECT_EQ(openWithDesktop(folder), kDesktopNoFile) << "a folder is no file to open";
    EXPECT_EQ(openWithDesktop("list.CSV"), kDesktopOpened);
    EXPECT_GT(kDesktopOpened, 32);
    EXPECT_EQ(opening->asked(), std::vector<std::string>{file}) << "the absolute path, asked once";
    EXPECT_EQ(refusing->asked(), std::vector<std::string>{file});

    installDesktopService(nullptr);
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(folder);
}

TEST(DesktopOpen, HandsURLsOnAsGivenAndOpensNothingByDefault)
{
    EXPECT_FALSE(openUrlWithDesktop("mailto:a@b.example?subject=x")) << "the default opens nothing";
    auto opening = std::make_shared<RecordingDesktop>(true);
    installDesktopService(opening);
    EXPECT_TRUE(openUrlWithDesktop("mailto:a@b.example?subject=Hello%20there"));
    EXPECT_FALSE(openUrlWithDesktop("")) << "no URL is asked of the service";
    EXPECT_EQ(opening->asked(), std::vector<std::string>{"mailto:a@b.example?subject=Hello%20there"});
    installDesktopService(nullptr);
    EXPECT_FALSE(openUrlWithDesktop("https://example.com/"));
}

} // namespace
} // namespace tevo
