// SQLite's texts of keys, columns, indexes and transactions.
#include "storage/sqlite/sqlite_dialect.h"

#include "storage/key_sql.h"
#include "storage/record_codec.h"

namespace tevo {

std::string SqliteDialect::keyTerm(const std::string &column, bool caseFree, bool) const {
    return caseFree ? column + " COLLATE " + kNoCaseCollation : column;
}

// SQLite refuses to prepare a statement whose INDEXED BY names an index that is missing or cannot
// serve the query, so this is more than a hint.
std::string SqliteDialect::indexHint(const std::string &index) const { return " INDEXED BY " + quoteName(index); }

std::string SqliteDialect::columnDefinition(const Column &c) const {
    const std::string type = declaredType(c);
    // Real is tested by field type first; the rest go by the declared text, case-sensitively, so a
    // type containing INT ends in NOT NULL DEFAULT 0. SQLite adds a NOT NULL column to an existing
    // table only with a non-null default.
    const char *def = c.type == FieldType::Real                    ? "0.0"
                      : type.find("INT") != std::string::npos  ? "0"
                      : type.find("BLOB") != std::string::npos ? "x''"
                                                               : "''";
    return quoteName(c.name) + " " + type + " NOT NULL DEFAULT " + def;
}

std::string SqliteDialect::createIndex(const std::string &index, const std::string &table,
                                       const std::vector<OrderTerm> &terms, bool unique) const {
    std::string s = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + quoteName(index) + " ON " +
                    quoteName(table) + "(";
    // Expressions go in unquoted: a and b, the second descending, give (a, b DESC).
    for (std::size_t i = 0; i < terms.size(); ++i)
        s += (i ? ", " : "") + terms[i].expr + (terms[i].descending ? " DESC" : "");
    return s + ")";
}

const std::string &SqliteDialect::beginFrame() const {
    // IMMEDIATE takes the write lock at the begin, so a busy database shows there and not at a
    // write midway.
    static const std::string text = "BEGIN IMMEDIATE";
    return text;
}

const std::string &SqliteDialect::beginSnapshot() const {
    static const std::string text = "BEGIN";
    return text;
}

// A deferred transaction takes its snapshot at its first read.
const std::string &SqliteDialect::takeSnapshot() const {
    static const std::string text = "SELECT count(*) FROM sqlite_schema";
    return text;
}

std::string SqliteDialect::highest(const std::string &table, const std::string &column) const {
    // max over no rows is null, which ifnull turns into 0.
    return "SELECT ifnull(max(" + column + "), 0) FROM " + table;
}

const std::string &SqliteDialect::indexExists() const {
    static const std::string text = "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1";
    return text;
}

const std::string &SqliteDialect::tableIndexes() const {
    // Indexes SQLite made itself for UNIQUE or PRIMARY KEY constraints are listed too.
    static const std::string text = "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1";
    return text;
}

const std::string &SqliteDialect::numberFile() const {
    // The aggregate yields one row even from an empty table, so the first file gets 1; after a
    // highest of 7 comes 8.
    static const std::string text = "INSERT INTO tevo_files(name, number) "
                                    "SELECT ?1, ifnull(max(number), 0) + 1 FROM tevo_files RETURNING number";
    return text;
}

// The test is case-sensitive, so the name must already be in upper case.
bool SqliteDialect::reservedTable(const std::string &upperName) const { return upperName.starts_with("SQLITE_"); }

} // namespace tevo
