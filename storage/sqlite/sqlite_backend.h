// The SQLite back end: one database file "tevo.db" in the data set's
// folder, the lock file "tevo.lck" beside it for record holds and open
// claims (storage/sqlite/sqlite_locks.h).
#pragma once

#include "storage/backend.h"
#include "storage/sqlite/sqlite_dialect.h"

namespace tevo {

class SqliteBackend final : public Backend {
public:
    std::string databasePath(const std::string &folder) const override { return folder + "/tevo.db"; }
    std::string lockPath(const std::string &folder) const override { return folder + "/tevo.lck"; }
    const Dialect &dialect() const override { return dialect_; }
    std::unique_ptr<BackendConnection> connect() override;
    RecordHolds *threadHolds(const DataSet &ds, Status *status) override;
    RecordHolds *existingThreadHolds(const DataSet &ds) override;
    std::unique_ptr<OpenClaim> openClaim(const DataSet &ds, Status &status) override;
    std::string integrityCheck(const DataSet &ds) override;
    Status checkpoint(const DataSet &ds) override;

private:
    SqliteDialect dialect_;
};

} // namespace tevo
