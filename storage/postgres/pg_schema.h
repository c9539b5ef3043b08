// A file's table and indexes on a PostgreSQL server: derived from its
// declaration, made when missing, checked against the server's catalogue
// when present.
//
// A table has an explicit row id (bigint, an identity the server draws,
// the primary key) and one column per codec column, NOT NULL: whole
// numbers as smallint, integer or bigint by their range, DECIMAL as bigint
// (the value scaled by 10^places, as on SQLite), REAL as double precision,
// STRING(n) and CSTRING(n) as character varying of the characters they
// hold, a GROUP without members as bytea, a memo as character varying of
// its size. Each column's comment is the codec's declared type
// ("DECIMAL_INT(9,6)"), which carries what the server's type cannot (the
// places, the field type). Each key has one index (pg_keys.h) whose comment
// is the statement that made it.
//
// An existing table matches when its columns (name, type, not-null, the
// identity, the comment), in order, and its indexes (name, uniqueness, key
// columns, the comment) are exactly those the declaration gives; anything
// else is refused as LayoutMismatch naming what differs, and the table is
// left as it is. The data set's shared objects (the case-free fold and the
// file numbers' table) are made once per database and checked likewise.
//
// Making runs in one transaction under a transaction-level advisory lock,
// so two workstations opening a new data set at once make everything once
// and each finds what the other made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/declaration.h"
#include "storage/postgres/pg_connection.h"
#include "storage/record_codec.h"

namespace tevo::pg {

// The data set's change stamp: one row whose `data` every frame moves on
// (inside the frame, so others see it move when the frame commits) and
// whose `schema` every making of a table moves on.
inline constexpr const char *kStampTable = "tevo_stamp";

// The server's name of a codec column's type, as its catalogue shows it.
std::string columnType(const Column &c);

struct TableColumn {
    std::string name, type, comment;
    bool identity = false;
    bool operator==(const TableColumn &) const = default;
};

struct TableIndex {
    std::string name, sql;
    bool unique = false;
    int columns = 0;
    bool operator==(const TableIndex &) const = default;
};

// What a file's table must be, derived once per file and name.
struct TableDefinition {
    std::string table;
    std::vector<TableColumn> columns;   // the row id first
    std::vector<TableIndex> indexes;    // in declared key order
    std::vector<std::string> make;      // the statements that make it all
};

TableDefinition tableDefinition(const std::string &table, const FileDecl &decl, const RecordCodec &codec);

// Makes the case-free fold, the file numbers' table and the change stamp
// when missing, or
// checks them; once per connection is enough.
Status ensureDataSetObjects(Connection &c, std::string_view file);
// Checks them without making any: `missing` tells whether one is not
// there; a fold that is not this program's is refused.
Status checkDataSetObjects(Connection &c, std::string_view file, bool &missing);

// The table of file numbers: each file's table name and number.
inline constexpr const char *kFilesTable = "tevo_files";

// Checks the table against its definition; FileNotFound when it is missing.
// `number` is the file's number (its holds and open modes are keyed by it).
Status checkTable(Connection &c, const TableDefinition &def, std::int64_t &number);

// Finds the table, or (with `create`) makes it with its indexes and number.
Status ensureTable(Connection &c, const TableDefinition &def, bool create, std::int64_t &number);

} // namespace tevo::pg
