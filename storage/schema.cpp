// Making and checking a file's table and indexes.
#include "storage/schema.h"

#include <sqlite3.h>

#include <set>

#include "runtime/strfuncs.h"
#include "storage/key_sql.h"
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
        else if (type == "index")
            indexes.emplace_back(UPPER(name), sql);
    }
    return rc == SQLITE_DONE ? Status{} : c.failure(rc, table);
}

Status fileNumber(Connection &c, const std::string &table, TableState &state) {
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

Status checkOrMake(Connection &c, const std::string &table, const FileDecl &decl, const RecordCodec &codec,
                   bool create, TableState &state) {
    std::string tableSql;
    std::vector<std::pair<std::string, std::string>> indexes;
    if (Status s = storedDefinitions(c, table, tableSql, indexes); !s.ok())
        return s;
    std::string wantTable = createTableSql(table, codec);
    if (tableSql.empty()) {
        if (!indexes.empty())
            return fail(ErrorCode::LayoutMismatch, table, "indexes without their table");
        if (!create)
            return fail(ErrorCode::FileNotFound, table);
        if (Status s = c.exec(wantTable.c_str(), table); !s.ok())
            return s;
        for (const KeyDecl &k : decl.keys)
            if (Status s = c.exec(createIndexSql(table, k, decl, codec).c_str(), table); !s.ok())
                return s;
        state.created = true;
        return fileNumber(c, table, state);
    }
    if (tableSql != wantTable)
        return fail(ErrorCode::LayoutMismatch, table, "the stored columns differ from the declaration");
    std::set<std::pair<std::string, std::string>> want, have(indexes.begin(), indexes.end());
    for (const KeyDecl &k : decl.keys)
        want.emplace(UPPER(indexName(table, k)), createIndexSql(table, k, decl, codec));
    if (want != have)
        return fail(ErrorCode::LayoutMismatch, table, "the stored keys differ from the declaration");
    return fileNumber(c, table, state);
}

} // namespace

Status ensureTable(Connection &c, const std::string &table, const FileDecl &decl, const RecordCodec &codec,
                   bool create, TableState &state) {
    state = {};
    WriteScope scope(c, table);
    if (!scope.status().ok())
        return scope.status();
    Status s = checkOrMake(c, table, decl, codec, create, state);
    if (!s.ok()) {
        scope.abandon();
        return record(s, table);
    }
    return scope.finish();
}

} // namespace tevo
