// The back end a benchmark's data set lives on, so one program measures
// both side by side: 0 the SQLite file, 1 a PostgreSQL server. The server
// is named by TEVO_BENCH_PGHOST (a host or socket folder) and
// TEVO_BENCH_PGUSER; each data set gets a database of its own there
// ("tevo_bench_<pid>_<n>"), made fresh and dropped afterwards. Without
// them a server benchmark is skipped, saying so.
#pragma once

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "storage/postgres/pg_connection.h"

namespace tevo::bench {

inline const char *backendName(long backend) { return backend ? "postgres" : "sqlite"; }

// Readies a fresh folder for the back end; empty, or why the benchmark
// cannot run. `database` answers the server database made ("" for none).
inline std::string prepareBackendFolder(const std::string &folder, long backend, std::string &database)
{
    database.clear();
    if (backend == 0)
        return {};
    const char *host = std::getenv("TEVO_BENCH_PGHOST"), *user = std::getenv("TEVO_BENCH_PGUSER");
    if (!host)
        return "no server: set TEVO_BENCH_PGHOST (and TEVO_BENCH_PGUSER)";
    static int made = 0;
    database = "tevo_bench_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    pg::ConnectionKeys admin{host, "", "postgres", user ? user : "", {}};
    pg::Connection c;
    Status s = c.open(admin, "bench");
    if (s.ok())
        s = c.exec("CREATE DATABASE " + database, "bench");
    if (!s.ok())
        return s.text;
    std::ofstream out(folder + "/tevodata.ini");
    out << "[Database]\nDriver=PostgreSQL\nhost=" << host << "\ndbname=" << database << "\n";
    if (user)
        out << "user=" << user << "\n";
    return {};
}

// The round trips to a server each iteration made since `before`.
inline void countRoundTrips(benchmark::State &state, std::uint64_t before)
{
    state.counters["round_trips"] =
        benchmark::Counter(double(pg::Connection::roundTrips() - before), benchmark::Counter::kAvgIterations);
}

inline void dropBackendDatabase(const std::string &database)
{
    const char *host = std::getenv("TEVO_BENCH_PGHOST"), *user = std::getenv("TEVO_BENCH_PGUSER");
    if (database.empty() || !host)
        return;
    pg::Connection c;
    if (c.open({host, "", "postgres", user ? user : ""}, "bench").ok())
        c.exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)", "bench");
}

} // namespace tevo::bench
