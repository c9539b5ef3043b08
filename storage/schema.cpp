// Making and checking a file's table and indexes.
#include "storage/schema.h"

#include <sqlite3.h>

#include <set>

#include "runtime/values/strfuncs.h"
#include "storage/key_sql.h"
#include "storage/order_index.h"
#include "storage/transaction.h"

namespace tevo {

std::string createTableSql(const std::string &table, const RecordCodec &codec) {
    std::string s = "CREATE TABLE " + quoteName(table) + "(";
    bool firstColumn = true;
    for (const Column &c : codec.columns()) {
        std::string def = c.type == FieldType::Real ? "0.0"
                        : (c.sqlType.find("INT") != std::string::npos ? "0"
                        : (c.sqlType.find("BLOB") != std::string::npos ? "x''" : "''"));
        s += (firstColumn ? "" : ", ") + quoteName(c.name) + " " + c.sqlType + " NOT NULL DEFAULT " + def;
        firstColumn = false;
    }
    return s + ")";
}

namespace {

// The stored definitions: table and indexes of `table`, by upper-case name.
Status storedDefinitions(Connection &c, const std::string &table, std::string &tableSql,
                         std::vector<std::pair<std::string, std::string>> &indexes) {
    Query q(c.statement("SELECT type, name, ifnull(sql,'') FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE",
                        table));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bindText(1, table);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0));
        std::string name = reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 1));
        std::string sql = reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 2));
        if (type == "table")
            tableSql = sql;
        else if (type == "index" && !isOrderIndexName(name))   // an order's, no part of the declaration
            indexes.emplace_back(UPPER(name), sql);
    }
    return rc == SQLITE_DONE ? Status{} : c.failure(rc, table);
}

// The file's number: found, or (when `make`) given now.
Status fileNumber(Connection &c, const std::string &table, TableState &state, bool make) {
    {
        Query q(c.statement("SELECT number FROM tevo_files WHERE name = ?1", table));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        q.bindText(1, table);
        if (q.step() == SQLITE_ROW) {
            state.number = sqlite3_column_int64(q.get(), 0);
            return {};
        }
    }
    if (!make)
        return {ErrorCode::FileNotFound, "no number yet"};
    Query ins(c.statement("INSERT INTO tevo_files(name, number) "
                          "SELECT ?1, ifnull(max(number), 0) + 1 FROM tevo_files RETURNING number",
                          table));
    if (!ins)
        return {ErrorCode::InternalError, lastError().text};
    ins.bindText(1, table);
    int rc = ins.step();
    if (rc != SQLITE_ROW)
        return c.failure(rc, table);
    state.number = sqlite3_column_int64(ins.get(), 0);
    return {};
}

// Without `make` only reads: a missing table or number is FileNotFound.
Status checkOrMake(Connection &c, const TableDefinition &def, bool make, TableState &state) {
    const std::string &table = def.table;
    std::string tableSql;
    std::vector<std::pair<std::string, std::string>> indexes;
    if (Status s = storedDefinitions(c, table, tableSql, indexes); !s.ok())
        return s;
    if (tableSql.empty()) {
        if (!indexes.empty())
            return fail(ErrorCode::LayoutMismatch, table, "indexes without their table");
        if (!make)
            return {ErrorCode::FileNotFound, std::string(errorText(ErrorCode::FileNotFound))};
        if (Status s = c.exec(def.tableSql.c_str(), table); !s.ok())
            return s;
        for (const auto &index : def.indexes)
            if (Status s = c.exec(index.second.c_str(), table); !s.ok())
                return s;
        state.created = true;
        return fileNumber(c, table, state, true);
    }
    if (tableSql != def.tableSql)
        return fail(ErrorCode::LayoutMismatch, table, "the stored columns differ from the declaration");
    std::set<std::pair<std::string, std::string>> have(indexes.begin(), indexes.end());
    if (def.indexes != have)
        return fail(ErrorCode::LayoutMismatch, table, "the stored keys differ from the declaration");
    return fileNumber(c, table, state, make);
}

} // namespace

TableDefinition tableDefinition(const std::string &table, const FileDecl &decl, const RecordCodec &codec) {
    TableDefinition def;
    def.table = table;
    def.tableSql = createTableSql(table, codec);
    for (const KeyDecl &k : decl.keys)
        def.indexes.emplace(UPPER(indexName(table, k)), createIndexSql(table, k, decl, codec));
    def.whole = def.tableSql;
    for (const auto &[name, sql] : def.indexes)
        def.whole += ";" + sql;
    return def;
}

Status ensureTable(Connection &c, const TableDefinition &def, bool create, TableState &state) {
    state = {};
    const std::string &table = def.table;
    // Read before the check: a change made meanwhile moves the version on,
    // so what is remembered is checked again at the next open.
    const std::int64_t version = c.schemaVersion();
    auto known = c.checkedTables.find(table);
    if (version >= 0 && known != c.checkedTables.end() && known->second.schemaVersion == version &&
        known->second.definition == def.whole) {
        state.number = known->second.number;
        return {};
    }
    // Opening an existing file only reads, so that it never waits for a
    // writer; the write lock is taken only to make what is missing.
    Status first = checkOrMake(c, def, false, state);
    if (first.ok() && version >= 0)
        c.checkedTables[table] = {version, def.whole, state.number};
    if (first.code != ErrorCode::FileNotFound)
        return first.ok() ? Status{} : record(first, table);
    if (!create)
        return fail(ErrorCode::FileNotFound, table);
    WriteScope scope(c, table);
    if (!scope.status().ok())
        return scope.status();
    Status s = checkOrMake(c, def, true, state);
    if (!s.ok()) {
        scope.abandon();
        return record(s, table);
    }
    return scope.finish();
}

} // namespace tevo
