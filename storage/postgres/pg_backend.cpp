// The PostgreSQL back end's connections, holds, claims and checks.
#include "storage/postgres/pg_backend.h"

#include "storage/dataset.h"
#include "storage/postgres/pg_backend_connection.h"
#include "storage/postgres/pg_connection_file.h"
#include "storage/postgres/pg_holds.h"
#include "storage/postgres/pg_integrity.h"

namespace tevo::pg {

namespace {

// A back end whose connection file was refused: every connection fails
// with the refusal.
class RefusedConnection final : public BackendConnection {
public:
    explicit RefusedConnection(Status why) : why_(std::move(why)) {}
    // The refusal is recorded on a copy, so why_ stays unchanged for exec and storedTable, which
    // return it without recording it.
    Status open(const DataSet &ds, tevo::Connection &) override { return record(Status(why_), ds.databasePath()); }
    std::unique_ptr<Statement> prepare(const std::string &, std::string_view) override { return nullptr; }
    Status exec(const char *, std::string_view) override { return why_; }
    bool inTransaction() override { return false; }
    std::int64_t lastInsertRowId() override { return 0; }
    std::int64_t changes() override { return 0; }
    // PgBackendConnection also answers -1 here when its session is closed: no stamp is known.
    std::int64_t dataVersion() override { return -1; }
    std::int64_t schemaVersion() override { return -1; }
    Status storedTable(const std::string &, StoredTable &) override { return why_; }
    void countCommits(long *) override {}
    void closing() override {}

private:
    Status why_;
};

} // namespace

std::string PgBackend::databasePath(const std::string &folder) const {
    return folder + "/" + kConnectionFileName;
}

std::unique_ptr<BackendConnection> PgBackend::connect() {
    // A refusal still yields a connection object, not null, so the caller meets the reason as the
    // Status of open.
    if (!refused_.ok())
        return std::make_unique<RefusedConnection>(refused_);
    return std::make_unique<PgBackendConnection>(keys_);
}

// `status` may be null; on a refusal the null result is then the only sign.
RecordHolds *PgBackend::threadHolds(const DataSet &ds, Status *status) {
    if (!refused_.ok()) {
        if (status)
            *status = refused_;
        return nullptr;
    }
    return pgThreadHolds(ds.id(), keys_, ds.databasePath(), status);
}

// Needs no look at refused_: under a refusal threadHolds returns before it reaches pgThreadHolds.
RecordHolds *PgBackend::existingThreadHolds(const DataSet &ds) { return existingPgThreadHolds(ds.id()); }

std::unique_ptr<OpenClaim> PgBackend::openClaim(const DataSet &ds, Status &status) {
    if (!refused_.ok()) {
        status = refused_;
        return nullptr;
    }
    auto claim = std::make_unique<PgOpenClaim>(keys_);
    // `status` is set whether or not the claim is had; a claim that is not ready is destroyed on
    // return, so a non-null result goes with an ok status.
    status = claim->ready(ds.databasePath());
    return status.ok() ? std::move(claim) : nullptr;
}

// On a session of its own, so the thread's frame or snapshot is neither
// seen nor disturbed.
std::string PgBackend::integrityCheck(const DataSet &ds) {
    Status s;
    // A refused back end has to stop here, since the session below opens straight from keys_ and
    // never looks at refused_.
    if (!connectionFor(ds, &s))
        return "the integrity check cannot run: " + s.text;
    // This is the pg namespace's own Connection, a bare server session, not the tevo::Connection
    // that connectionFor deals in.
    Connection check;
    if (s = check.open(keys_, ds.databasePath()); !s.ok())
        return "the integrity check cannot run: " + s.text;
    // checkOrMakeTable puts a table on the remembered list once it has found it on the server or
    // made it.
    return integrityProblems(check, rememberedTables(keys_), ds.databasePath());
}

} // namespace tevo::pg
