// Choosing a data set's back end: the one place that knows them all.
#include "storage/backend.h"

#include "storage/sqlite/sqlite_backend.h"

namespace tevo {

std::unique_ptr<Backend> chooseBackend(const std::string &) { return std::make_unique<SqliteBackend>(); }

} // namespace tevo
