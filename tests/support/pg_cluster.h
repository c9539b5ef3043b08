// The test program's private PostgreSQL cluster (tools/pg-test-server.sh):
// started on first use, in a folder of its own under /tmp, reached through
// a Unix socket in that folder and no TCP port, so test programs running at
// once never meet. It is stopped and removed when the program ends: by the
// test environment's tear-down, by an exit handler, and, should the program
// die by a signal, by a watchdog process that waits on a pipe only the
// program holds open. ./test.sh installs the server's programs, so a
// cluster that cannot start fails the tests that need one, with the reason.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "storage/postgres/pg_connection.h"
#include "support/needed_service.h"

namespace tevo::test {

class PgCluster {
public:
    // The program's cluster, started on the first call.
    static PgCluster &shared();
    // A cluster of its own, started now, for a test of the cluster's own
    // guard; its owner stops it (it has no exit handler).
    static std::unique_ptr<PgCluster> startAnother();

    bool running() const { return start_.running(); }
    // Why it did not start (needService fails the test with it).
    const ServiceStart &state() const { return start_; }
    const std::string &socketFolder() const { return folder_; }
    const std::string &superuser() const { return user_; }

    // The keywords of one of the cluster's databases, as its superuser.
    pg::ConnectionKeys keys(const std::string &dbname = "postgres") const;
    // A new empty database of the cluster ("t1", "t2", ...): one per test,
    // so tests of one program never see each other's tables. A failure is
    // the calling test's.
    pg::ConnectionKeys freshDatabase();

    // Stops the cluster and removes its folder (once; later calls do
    // nothing, and so does a call in any other process than the starter).
    void stop();
    // Stops the server at once, as a crash or a pulled cable would, keeping
    // its data; resume() starts it again. False when the script failed.
    bool pause();
    bool resume();

private:
    PgCluster() = default;
    void start();
    void startWatchdog();
    bool runScript(const char *command);

    std::string folder_, user_;
    ServiceStart start_;
    int guard_ = -1;        // the write end of the watchdog's pipe
    int owner_ = 0;         // the process that started it
    int databases_ = 0;
    bool stopped_ = false;
};

// The program's server taken away (pause) for as long as the scope lasts,
// unless brought back before (resume), so a failing test never leaves the
// next without a server.
class PausedServer {
public:
    PausedServer() : paused_(PgCluster::shared().pause()) {}
    ~PausedServer() {
        if (paused_)
            PgCluster::shared().resume();
    }
    PausedServer(const PausedServer &) = delete;
    PausedServer &operator=(const PausedServer &) = delete;
    bool paused() const { return paused_; }
    bool resume() {
        paused_ = paused_ && !PgCluster::shared().resume();
        return !paused_;
    }

private:
    bool paused_;
};

// A fixture whose every test has an empty database of its own on the
// program's cluster (`db`); failed, saying why, where none can start.
class PgDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    pg::ConnectionKeys db;
};

} // namespace tevo::test
