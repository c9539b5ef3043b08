// The PostgreSQL back end: a data set whose folder holds "tevodata.ini"
// (pg_connection_file.h) keeps its record files on the server it names.
// Each logical thread has its own session (pg_backend_connection.h), its
// holds a session of their own, and the program's open claims one more
// (pg_holds.h). A connection file that is refused leaves the back end
// unusable: every connection fails with the refusal's message, and nothing
// falls back to a file of the folder.
#pragma once

#include "storage/backend.h"
#include "storage/postgres/pg_connection.h"
#include "storage/postgres/pg_dialect.h"

namespace tevo::pg {

class PgBackend final : public Backend {
public:
    // `refused` not ok: the connection file's refusal, told by every use.
    PgBackend(const ConnectionKeys &keys, Status refused) : keys_(keys), refused_(std::move(refused)) {}

    // Errors of the data set as a whole name its connection file.
    std::string databasePath(const std::string &folder) const override;
    std::string lockPath(const std::string &) const override { return {}; }
    const Dialect &dialect() const override { return dialect_; }
    std::unique_ptr<BackendConnection> connect() override;
    RecordHolds *threadHolds(const DataSet &ds, Status *status) override;
    RecordHolds *existingThreadHolds(const DataSet &ds) override;
    std::unique_ptr<OpenClaim> openClaim(const DataSet &ds, Status &status) override;
    std::string integrityCheck(const DataSet &ds) override;
    // The server keeps no log beside the tables for a reader to miss.
    Status checkpoint(const DataSet &) override { return {}; }

private:
    ConnectionKeys keys_;
    Status refused_;
    PgDialect dialect_;
};

} // namespace tevo::pg
