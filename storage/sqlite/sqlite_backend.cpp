// The SQLite back end's connections, holds, claims and file checks.
#include "storage/sqlite/sqlite_backend.h"

#include "storage/dataset.h"
#include "storage/sqlite/sqlite_connection.h"
#include "storage/sqlite/sqlite_locks.h"
#include "storage/sqlite/sqlite_memory.h"

namespace tevo {

std::unique_ptr<BackendConnection> SqliteBackend::connect() { return std::make_unique<SqliteConnection>(); }

RecordHolds *SqliteBackend::threadHolds(const DataSet &ds, Status *status) { return tevo::threadHolds(ds, status); }

RecordHolds *SqliteBackend::existingThreadHolds(const DataSet &ds) { return tevo::existingThreadHolds(ds.id()); }

std::unique_ptr<OpenClaim> SqliteBackend::openClaim(const DataSet &ds, Status &status) {
    auto claim = std::make_unique<LockFileClaim>();
    status = claim->open(ds.lockPath());
    return status.ok() ? std::move(claim) : nullptr;
}

std::string SqliteBackend::integrityCheck(const DataSet &ds) {
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return "the integrity check cannot run: " + s.text;
    Query q(c->statement("PRAGMA integrity_check", "integrity_check"));
    if (!q)
        return "the integrity check cannot run: " + lastError().text;
    std::string answer;
    StepResult r;
    while ((r = q.step()) == StepResult::Row)
        answer += (answer.empty() ? "" : "; ") + std::string(q.bytes(0));
    if (r == StepResult::Failed)
        answer += (answer.empty() ? "" : "; ") + q.failure("integrity_check").text;
    return answer;
}

// With no connection of the process open on the file, one of its own
// copies the write-ahead log into the database and empties it. A reader
// anywhere that still reads through the log keeps part of it: the pragma
// answers OK all the same and tells it only in its row's first column,
// which is read here so that a checkpoint held back is Busy, never a
// success.
Status SqliteBackend::checkpoint(const DataSet &ds) {
    const std::string &path = ds.databasePath();
    sqlite3 *db = nullptr;
    sqlite3_stmt *q = nullptr;
    configureSqlite();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &q, nullptr);
    bool heldBack = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(q);
        heldBack = rc == SQLITE_ROW && sqlite3_column_int(q, 0) != 0;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    Status s = rc != SQLITE_OK ? sqliteFailure(db, rc, path)
             : heldBack        ? fail(ErrorCode::Busy, path, "a reader still reads through the write-ahead log")
                               : succeed();
    sqlite3_finalize(q);
    sqlite3_close(db);
    return s;
}

} // namespace tevo
