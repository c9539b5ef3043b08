// Choosing a data set's back end: the one place that knows them all.
#include "storage/backend.h"

#include "storage/postgres/pg_backend.h"
#include "storage/postgres/pg_connection_file.h"
#include "storage/sqlite/sqlite_backend.h"

namespace tevo {

std::unique_ptr<Backend> chooseBackend(const std::string &folder) {
    bool found = false;
    pg::ConnectionKeys keys;
    Status s = pg::readConnectionFile(folder, found, keys);
    if (found || !s.ok())
        return std::make_unique<pg::PgBackend>(keys, s);
    return std::make_unique<SqliteBackend>();
}

} // namespace tevo
