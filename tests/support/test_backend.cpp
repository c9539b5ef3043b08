// Test data sets on the run's back end.
#include "support/test_backend.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "storage/postgres/pg_connection_file.h"
#include "support/pg_cluster.h"

namespace tevo::test {

bool testsOnPostgres() {
    const char *v = std::getenv("TEVO_TEST_BACKEND");
    return v && std::string(v) == "postgres";
}

ServiceStart prepareDataFolder(const std::string &folder) {
    if (!testsOnPostgres())
        return {};
    PgCluster &cluster = PgCluster::shared();
    if (!cluster.running())
        return cluster.state();
    writeConnectionFile(folder, cluster.freshDatabase());
    return {};
}

void writeConnectionFile(const std::string &folder, const pg::ConnectionKeys &keys) {
    std::ofstream out(folder + "/" + pg::kConnectionFileName);
    out << "[Database]\nDriver=PostgreSQL\n";
    if (!keys.host.empty())
        out << "host=" << keys.host << "\n";
    if (!keys.port.empty())
        out << "port=" << keys.port << "\n";
    out << "dbname=" << keys.dbname << "\n";
    if (!keys.user.empty())
        out << "user=" << keys.user << "\n";
    if (const pg::SessionLimits &l = keys.limits; l != pg::SessionLimits{})
        out << "idle_in_transaction_session_timeout=" << l.idleInTransactionMs << "\nlock_timeout=" << l.lockTimeoutMs
            << "\nkeepalives_idle=" << l.keepalivesIdle << "\nkeepalives_interval=" << l.keepalivesInterval
            << "\nkeepalives_count=" << l.keepalivesCount << "\ntcp_user_timeout=" << l.tcpUserTimeoutMs << "\n";
    // A file cut short or never written would leave the data set on SQLite
    // and the test passing on the wrong back end.
    out.close();
    if (!out)
        ADD_FAILURE() << "cannot write the connection file in " << folder;
}

} // namespace tevo::test
