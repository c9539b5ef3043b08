// Making and checking a file's table and indexes.
#include "storage/schema.h"

#include <set>

#include "runtime/values/strfuncs.h"
#include "storage/key_sql.h"
#include "storage/order_index.h"
#include "storage/transaction.h"

namespace tevo {

// Derives the SQL texts a file's table and indexes must have and compares the database with them,
// making what is missing if the caller allows it. tableDefinition builds the texts; ensureTable
// takes a remembered answer or runs checkOrMakeTable, first only reading and then, for a missing
// table or number, again inside a WriteScope. Both passes run the same code and differ in `make`.
// The comparison is by exact text, so a change in how a column or index is written out makes
// existing files mismatch.
std::string createTableSql(const Dialect &dialect, const std::string &table, const RecordCodec &codec) {
    std::string s = "CREATE TABLE " + quoteName(table) + "(";
    bool firstColumn = true;
    for (const Column &c : codec.columns()) {
        s += (firstColumn ? "" : ", ") + dialect.columnDefinition(c);
        firstColumn = false;
    }
    return s + ")";
}

namespace {

// The file's number: found, or (when `make`) given now.
Status fileNumber(Connection &c, const std::string &table, TableState &state, bool make) {
    {
        Query q(c.statement("SELECT number FROM tevo_files WHERE name = ?1", table));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        q.bindText(1, table);
        if (q.step() == StepResult::Row) {
            state.number = q.integer(0);
            return {};
        }
    }
    // Also reached when the table matches but has no row in tevo_files: FileNotFound then sends
    // ensureTable on to the making pass, which adds just the number.
    if (!make)
        return {ErrorCode::FileNotFound, "no number yet"};
    Query ins(c.statement(c.dialect().numberFile(), table));
    if (!ins)
        return {ErrorCode::InternalError, lastError().text};
    ins.bindText(1, table);
    // The dialect's insert must answer with the new number as a row, so Done counts as a failure
    // here too.
    if (ins.step() != StepResult::Row)
        return ins.failure(table);
    state.number = ins.integer(0);
    return {};
}

} // namespace

// Without `make` only reads: a missing table or number is FileNotFound.
Status BackendConnection::checkOrMakeTable(Connection &c, const TableDefinition &def, bool make, TableState &state) {
    const std::string &table = def.table;
    StoredTable stored;
    if (Status s = c.link().storedTable(table, stored); !s.ok())
        return s;
    const std::string &tableSql = stored.tableSql;
    const auto &indexes = stored.indexes;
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
    // A set, so the order in which the back end lists the indexes does not matter: B, A stored
    // equals A, B declared. Names are upper-case on both sides.
    std::set<std::pair<std::string, std::string>> have;
    for (const auto &index : indexes)
        if (!isOrderIndexName(index.first))   // an order's, no part of the declaration
            have.insert(index);
    if (def.indexes != have)
        return fail(ErrorCode::LayoutMismatch, table, "the stored keys differ from the declaration");
    return fileNumber(c, table, state, make);
}

namespace {

Status checkOrMake(Connection &c, const TableDefinition &def, bool make, TableState &state) {
    return c.link().checkOrMakeTable(c, def, make, state);
}

} // namespace

TableDefinition tableDefinition(const Dialect &dialect, const std::string &table, const FileDecl &decl,
                                const RecordCodec &codec) {
    TableDefinition def;
    def.table = table;
    def.decl = &decl;
    def.codec = &codec;
    def.tableSql = createTableSql(dialect, table, codec);
    for (const KeyDecl &k : decl.keys)
        def.indexes.emplace(UPPER(indexName(table, k)), createIndexSql(dialect, table, k, decl, codec));
    // Joined in the set's sorted order, so keys declared in another order give the same text, and
    // ensureTable can compare one string.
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
    // A negative version means it could not be read; nothing is then taken from memory or
    // remembered.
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
    // A mismatch or a read error ends here, before any write lock is asked for.
    if (first.code != ErrorCode::FileNotFound)
        return first.ok() ? Status{} : record(first, table);
    if (!create)
        return fail(ErrorCode::FileNotFound, table);
    WriteScope scope(c, table);
    if (!scope.status().ok())
        return scope.status();
    // Checked again from the start, since another connection may have made the table before the
    // lock was taken; it is then compared like any other and `created` stays false.
    Status s = checkOrMake(c, def, true, state);
    if (!s.ok()) {
        // Table, indexes and number belong together, so a failure at any of them gives up the
        // whole scope.
        scope.abandon();
        return record(s, table);
    }
    return scope.finish();
}

} // namespace tevo
