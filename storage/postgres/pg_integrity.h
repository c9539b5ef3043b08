// The integrity check of a data set on a PostgreSQL server, and the table
// definitions the program has found or made there, which it checks again.
//
// What is checked costs little beside the data's own size: the data set's
// shared objects (the case-free fold, the file numbers, the change stamp's
// one row), every numbered file's table present and every index of it
// usable, each table this program found or made still matching its
// declaration, and, where the server has amcheck (part of its own
// package), the structure of every B-tree index. amcheck is made for the
// check inside a transaction that is rolled back, so the database is left
// as it was whatever the check finds; a role that may not make it skips
// that part alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/postgres/pg_connection.h"
#include "storage/postgres/pg_schema.h"

namespace tevo::pg {

// Remembers a table found matching or made on the server, for the checks
// of the rest of the program's life.
void rememberTable(const ConnectionKeys &keys, const TableDefinition &def);
std::vector<TableDefinition> rememberedTables(const ConnectionKeys &keys);

// "ok", or each fault found on a line of its own.
std::string integrityProblems(Connection &c, const std::vector<TableDefinition> &known, std::string_view file);

} // namespace tevo::pg
