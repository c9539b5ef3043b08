// The test server's guard: a test program killed outright (SIGKILL, as a
// crash or a time-out of the test runner does) leaves no server running
// and no folder behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/pg_cluster.h"

namespace tevo {
namespace {

using test::PgCluster;

TEST(PgClusterGuard, AProgramKilledOutrightLeavesNoServerRunning) {
    int report[2];
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // A test program of its own: it starts a cluster, says where, and
        // runs on until it is killed.
        ::close(report[0]);
        auto cluster = PgCluster::startAnother();
        const std::string said = cluster->running() ? cluster->socketFolder() + "\t" + cluster->superuser() + "\n"
                                                    : "!" + cluster->skipReason();
        if (::write(report[1], said.data(), said.size()) != ssize_t(said.size()))
            ::_exit(1);
        ::close(report[1]);
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    std::string said;
    char buf[256];
    for (ssize_t n; said.find('\n') == std::string::npos && (n = ::read(report[0], buf, sizeof buf)) > 0;)
        said.append(buf, std::size_t(n));
    ::close(report[0]);
    if (said.empty() || said.front() == '!') {
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        GTEST_SKIP() << said.substr(said.empty() ? 0 : 1);
    }
    const std::string folder = said.substr(0, said.find('\t'));
    pg::ConnectionKeys keys;
    keys.host = folder;
    keys.dbname = "postgres";
    keys.user = said.substr(folder.size() + 1, said.find('\n') - folder.size() - 1);
    pg::Connection c;
    ASSERT_TRUE(c.open(keys, "postgres").ok()) << lastError().text;
    c.close();

    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // The watchdog stops the server as soon as the program's end closes its
    // pipe, then removes the folder; that takes as long as a server's
    // immediate stop, so its outcome is looked for until a generous limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::filesystem::exists(folder) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(c.open(keys, "postgres").code, ErrorCode::PathNotFound);
}

} // namespace
} // namespace tevo
