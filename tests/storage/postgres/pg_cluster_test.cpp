// The test server's guard: a test program killed outright (SIGKILL, as a
// crash or a time-out of the test runner does) leaves no server running
// and no folder behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/killed_child.h"
#include "tests/support/pg_cluster.h"

namespace tevo {
namespace {

using test::PgCluster;

TEST(PgClusterGuard, AProgramKilledOutrightLeavesNoServerRunning) {
    // A test program of its own: it starts a cluster and says where.
    test::KilledChild program([] {
        PgCluster *cluster = PgCluster::startAnother().release();   // the child's, until it is killed
        return cluster->running() ? cluster->socketFolder() + "\t" + cluster->superuser()
                                  : "!" + cluster->state().failed;
    });
    const std::string said = program.report();
    ASSERT_FALSE(said.empty()) << "the program that starts the cluster said nothing";
    ASSERT_NE(said.front(), '!') << said.substr(1);
    const std::string folder = said.substr(0, said.find('\t'));
    pg::ConnectionKeys keys;
    keys.host = folder;
    keys.dbname = "postgres";
    keys.user = said.substr(folder.size() + 1);
    pg::Connection c;
    ASSERT_TRUE(c.open(keys, "postgres").ok()) << lastError().text;
    c.close();

    program.kill();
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
