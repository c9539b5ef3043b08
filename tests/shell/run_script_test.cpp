// ./run.sh as a user starts it, with cmake, dpkg-query and the program
// played by stand-ins on PATH that write down how they were called: a build
// folder it configures treats warnings as errors, and the build it asks for
// makes every program the README names (tevomain, and tevohtmledit, the HTML
// editor on its own), not the one it starts alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/support/file_text.h"
#include "tests/shell/support/x_session.h"

namespace tevo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void writeScript(const fs::path &file, const std::string &body)
{
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

// The words of a line after `marker`, up to the next word beginning "-".
std::vector<std::string> wordsAfter(const std::string &line, const std::string &marker)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    bool taking = false;
    for (std::string word; in >> word;) {
        if (word == marker) {
            taking = true;
        } else if (taking) {
            if (word.front() == '-')
                break;
            out.push_back(word);
        }
    }
    return out;
}

TEST(RunScript, ItConfiguresWithWarningsAsErrorsAndBuildsEveryProgramTheReadmeNames)
{
    const fs::path dir = fs::temp_directory_path() / ("tevo-run-script-" + std::to_string(getpid()));
    const fs::path stubs = dir / "stubs", build = dir / "build", calls = dir / "cmake.calls";
    fs::create_directories(stubs);
    // cmake notes each call; its build leaves a program that ends at once.
    writeScript(stubs / "cmake", "echo \"$*\" >> '" + calls.string() + "'\n"
                                 "if [ \"$1\" = --build ]; then mkdir -p \"$2/bin\"; "
                                 "printf '#!/bin/sh\\nexit 0\\n' > \"$2/bin/tevomain\"; chmod +x \"$2/bin/tevomain\"; fi\n");
    writeScript(stubs / "dpkg-query", "printf 'install ok installed'\n");

    const char *path = std::getenv("PATH");
    const pid_t script = spawn({std::string(TEVO_SOURCE_DIR) + "/run.sh", "--offscreen"},
                               {"PATH=" + stubs.string() + ":" + (path ? path : "/usr/bin:/bin"),
                                "TEVO_BUILD_DIR=" + build.string(), "TEVO_DATA_DIR=" + (dir / "data").string()});
    ASSERT_GT(script, 0);
    const auto code = waitExit(script, 60s);
    if (!code)
        stop(script);
    ASSERT_TRUE(code) << "run.sh did not end";
    EXPECT_EQ(*code, 0);

    std::istringstream lines(fileText(calls));
    std::string configure, buildCall;
    std::getline(lines, configure);
    std::getline(lines, buildCall);
    EXPECT_NE(configure.find("-DTEVO_WERROR=ON"), std::string::npos) << configure;
    EXPECT_EQ(buildCall.rfind("--build " + build.string(), 0), 0u) << buildCall;
    const std::vector<std::string> targets = wordsAfter(buildCall, "--target");
    for (const char *program : {"tevomain", "tevohtmledit"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), program), targets.end()) << program << ": " << buildCall;
    fs::remove_all(dir);
}

} // namespace
} // namespace tevo::testing
