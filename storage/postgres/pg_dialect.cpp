// PostgreSQL's texts of keys, columns, frames and snapshots.
#include "storage/postgres/pg_dialect.h"

#include "storage/key_sql.h"
#include "storage/postgres/pg_keys.h"
#include "storage/postgres/pg_schema.h"
#include "storage/record_codec.h"

namespace tevo::pg {

std::string PgDialect::keyTerm(const std::string &column, bool caseFree, bool text) const {
    return termExpr(column, caseFree, text);
}

std::string PgDialect::keyValue(const std::string &value, bool caseFree) const {
    return caseFree ? std::string(kNoCaseFunction) + "((" + value + ")::text) COLLATE \"C\"" : value;
}

std::string PgDialect::columnDefinition(const Column &c) const {
    return tevo::quoteName(c.name) + " " + columnType(c) + " NOT NULL";
}

// The server's index holds no row id of its own: an index whose terms do
// not place every row ends in it, so a walk's ORDER BY (the terms, then the
// row id) is the index's very order; a unique one holds its terms alone,
// which is also what refuses a duplicate.
std::string PgDialect::createIndex(const std::string &index, const std::string &table,
                                   const std::vector<OrderTerm> &terms, bool unique) const {
    std::string s = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + tevo::quoteName(serverName(index)) +
                    " ON " + tevo::quoteName(table) + " (";
    for (std::size_t i = 0; i < terms.size(); ++i)
        s += (i ? ", " : "") + terms[i].expr + (terms[i].descending ? " DESC" : "");
    return s + (unique ? ")" : std::string(terms.empty() ? "" : ", ") + kRowId + ")");
}

const std::string &PgDialect::beginFrame() const {
    static const std::string text = "BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE";
    return text;
}

const std::string &PgDialect::beginSnapshot() const {
    static const std::string text = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
    return text;
}

// A repeatable-read transaction takes its snapshot at its first statement.
const std::string &PgDialect::takeSnapshot() const {
    static const std::string text = "SELECT 1";
    return text;
}

std::string PgDialect::highest(const std::string &table, const std::string &column) const {
    return "SELECT coalesce(max(" + column + "), 0) FROM " + table;
}

const std::string &PgDialect::indexExists() const {
    static const std::string text = "SELECT 1 FROM pg_class WHERE relkind = 'i' AND relname = ?1";
    return text;
}

const std::string &PgDialect::tableIndexes() const {
    static const std::string text = "SELECT indexname FROM pg_indexes WHERE tablename = ?1";
    return text;
}

const std::string &PgDialect::numberFile() const {
    static const std::string text = "INSERT INTO tevo_files(name, number) "
                                    "SELECT ?1, coalesce(max(number), 0) + 1 FROM tevo_files RETURNING number";
    return text;
}

bool PgDialect::reservedTable(const std::string &upperName) const {
    return upperName.starts_with("PG_") || upperName == "TEVO_STAMP";
}

} // namespace tevo::pg
