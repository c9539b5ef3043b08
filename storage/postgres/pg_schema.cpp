// Making and checking a file's table, its indexes and the data set's
// shared objects on a PostgreSQL server.
#include "storage/postgres/pg_schema.h"

#include <algorithm>
#include <set>

#include "runtime/values/joined.h"
#include "storage/key_sql.h"
#include "storage/order_index.h"
#include "storage/postgres/pg_dialect.h"
#include "storage/postgres/pg_keys.h"

namespace tevo::pg {

namespace {

// The transaction-level lock every making of schema objects runs under;
// negative, so no file's hold or open mode ever takes the same number.
constexpr std::int64_t kSchemaLock = -1;

// Only the quote is doubled, so it's becomes 'it''s'. A backslash goes through as it is, which a
// plain literal keeps while standard_conforming_strings is on, the server's default. The
// definitions stored as comments are later compared byte for byte, so the text must come back
// unchanged.
std::string literal(const std::string &s) {
    std::string out = "'";
    for (char ch : s)
        out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

std::string defaultOf(const Column &c) {
    if (c.type == FieldType::String || c.type == FieldType::CString || c.type == FieldType::Memo)
        return "''";
    return columnType(c) == "bytea" ? "''::bytea" : "0";
}

Status mismatch(const std::string &table, const std::string &what) {
    return fail(ErrorCode::LayoutMismatch, table, what + "; the table was left as it is");
}

// The file's number, 0 when it has none yet.
Status readNumber(Connection &c, const std::string &table, std::int64_t &number) {
    static const std::string sql = joined({"SELECT number FROM ", kFilesTable, " WHERE name = $1"});
    Params p;
    p.addText(table);
    Result r;
    Status s = c.run(sql, p, r, table);
    // A failed query leaves 0 as well, so 0 means "no number yet" only together with an ok status.
    number = s.ok() && r.rows() == 1 ? r.getInt(0, 0) : 0;
    return s;
}

// What the catalogue says about the table: `sql` takes its quoted name as $1.
Status readCatalogue(Connection &c, const std::string &sql, const TableDefinition &def, Result &r) {
    Params p;
    // to_regclass reads its argument as an SQL identifier and folds an unquoted one to lower case,
    // hence the quotes. For a missing table it gives null, so the queries return no rows instead
    // of failing.
    p.addText(quoteName(def.table));
    return c.run(sql, p, r, def.table);
}

Status checkColumns(Connection &c, const TableDefinition &def) {
    // Dropped columns stay in pg_attribute and system columns have numbers below 1, so both are
    // filtered out. What remains, in attnum order, lines up with def.columns.
    static const std::string sql =
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attidentity <> '', "
        "coalesce(col_description(a.attrelid, a.attnum), '') FROM pg_attribute a "
        "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";
    Result r;
    if (Status s = readCatalogue(c, sql, def, r); !s.ok())
        return s;
    // Going to the longer of the two lists catches a surplus on either side: with 3 stored and 4
    // declared columns, i = 3 runs past the rows and reports the missing one.
    const std::size_t n = std::max<std::size_t>(std::size_t(r.rows()), def.columns.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= std::size_t(r.rows()))
            return mismatch(def.table, "the stored table has no column " + def.columns[i].name);
        TableColumn have{std::string(r.bytes(int(i), 0)), std::string(r.bytes(int(i), 1)),
                         std::string(r.bytes(int(i), 4)), r.getInt(int(i), 3) != 0};
        if (i >= def.columns.size())
            return mismatch(def.table, "the stored table has a column " + have.name + " the declaration does not");
        const TableColumn &want = def.columns[i];
        if (have.name != want.name)
            return mismatch(def.table, "the stored column " + std::to_string(i + 1) + " is " + have.name +
                                           ", the declaration's " + want.name);
        // Not-null is tested apart because TableColumn has no member for it; the comparison covers
        // type, comment and identity.
        if (have != want || r.getInt(int(i), 2) == 0)
            return mismatch(def.table, "the stored column " + have.name + " is " + have.type + " " + have.comment +
                                           ", the declaration's " + want.type + " " + want.comment);
    }
    return {};
}

// Works in both directions: each stored index must be declared, and then each declared one must
// have been seen. Both are needed, since the loop alone would pass a table that lacks an index.
Status checkIndexes(Connection &c, const TableDefinition &def) {
    static const std::string sql =
        "SELECT ic.relname, i.indisunique, i.indnkeyatts, coalesce(obj_description(i.indexrelid, 'pg_class'), ''), "
        "i.indisprimary, i.indisvalid, pg_get_indexdef(i.indexrelid, 1, true) "
        "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid WHERE i.indrelid = to_regclass($1)";
    Result r;
    if (Status s = readCatalogue(c, sql, def, r); !s.ok())
        return s;
    bool primary = false;
    std::set<std::string> found;
    for (int i = 0; i < r.rows(); ++i) {
        const std::string name(r.bytes(i, 0));
        if (isOrderIndexName(name))   // an order's, no part of the declaration
            continue;
        if (r.getInt(i, 5) == 0)
            return mismatch(def.table, "the stored index " + name + " is not usable");
        if (r.getInt(i, 4) != 0) {
            // Column 6 is the definition of the index's first key column, so this accepts a
            // primary key over exactly one column, the row id. It is not in def.indexes, hence the
            // continue below.
            primary = r.getInt(i, 2) == 1 && r.bytes(i, 6) == kRowId;
            if (!primary)
                return mismatch(def.table, "the stored primary key is not the row id");
            continue;
        }
        // The index's comment fills the sql member. Comparing the statement that made it avoids
        // comparing the server's own rewriting of the definition, but an index whose comment was
        // changed or lost no longer matches.
        const TableIndex have{name, std::string(r.bytes(i, 3)), r.getInt(i, 1) != 0, int(r.getInt(i, 2))};
        auto want = std::find_if(def.indexes.begin(), def.indexes.end(),
                                 [&](const TableIndex &x) { return x.name == name; });
        if (want == def.indexes.end())
            return mismatch(def.table, "the stored index " + name + " is not a key of the declaration");
        if (!(have == *want))
            return mismatch(def.table, "the stored index " + name + " differs from its key's declaration");
        found.insert(name);
    }
    if (!primary)
        return mismatch(def.table, "the stored table has no row id key");
    for (const TableIndex &want : def.indexes)
        if (!found.count(want.name))
            return mismatch(def.table, "the stored table has no index " + want.name + " for its key");
    return {};
}

// Runs `make` in a transaction of its own (or a savepoint of the caller's)
// under the schema lock.
template <class Make>
Status underSchemaLock(Connection &c, std::string_view file, Make make) {
    // Inside a caller's transaction a savepoint is used, because a failed statement aborts a
    // PostgreSQL transaction; rolling back to the savepoint lets the caller's earlier work go on.
    const bool own = !c.inTransaction();
    Status s = own ? c.begin(Connection::Mode::Frame, file) : c.savepoint("tevo_schema", file);
    if (!s.ok())
        return s;
    Params p;
    p.add(kSchemaLock);
    // Other makers wait here. The lock has no unlock call: it lasts until the transaction ends, so
    // after a savepoint's release it is held until the caller's own transaction is over.
    s = c.run("SELECT pg_advisory_xact_lock($1)", p, file);
    if (s.ok())
        s = make();
    if (!s.ok()) {
        // With the connection gone there is no transaction left to roll back.
        if (c.isOpen()) {
            if (own)
                c.rollback(file);
            else
                c.rollbackToSavepoint("tevo_schema", file);
        }
        return record(s, file);
    }
    return own ? c.commit(file) : c.releaseSavepoint("tevo_schema", file);
}

} // namespace

// Reads all three answers in one row and makes nothing. `missing` is set only when the status is
// ok.
Status checkDataSetObjects(Connection &c, std::string_view file, bool &missing) {
    static const std::string sql =
        joined({"SELECT coalesce((SELECT obj_description(to_regprocedure('", kNoCaseFunction,
                 "(text)'), 'pg_proc')), ''), to_regprocedure('", kNoCaseFunction, "(text)') IS NOT NULL, to_regclass('",
                 kFilesTable, "') IS NOT NULL AND to_regclass('", kStampTable, "') IS NOT NULL"});
    Result r;
    if (Status s = c.run(sql, {}, r, file); !s.ok())
        return s;
    const bool function = r.getInt(0, 1) != 0, files = r.getInt(0, 2) != 0;
    // The function's comment holds the statement that made it. A function without a comment reads
    // as an empty text and is refused too, since indexes built on another fold would not follow
    // this program's order.
    if (function && r.bytes(0, 0) != noCaseFunctionSql())
        return fail(ErrorCode::LayoutMismatch, file,
                    joined({"the database's case-free order (", kNoCaseFunction,
                             ") is not this program's: its keys would be out of order; it was left as it is"}));
    missing = !function || !files;
    return {};
}

// The names must be spelled as format_type prints them, because checkColumns compares the text:
// "character varying(20)", not "varchar(20)". Unsigned types take the next wider integer, as the
// server has only signed ones.
std::string columnType(const Column &c) {
    switch (c.type) {
    case FieldType::Byte:
    case FieldType::Short: return "smallint";
    case FieldType::UShort:
    case FieldType::Long: return "integer";
    case FieldType::ULong:
    case FieldType::Decimal: return "bigint";
    case FieldType::Real: return "double precision";
    case FieldType::String:
    // The server refuses a length of 0, so an empty size becomes 1.
    case FieldType::Memo: return "character varying(" + std::to_string(std::max<std::uint32_t>(c.size, 1)) + ")";
    case FieldType::CString:
        // One byte of the size is the terminator: size 21 gives 20 characters. Raising the size to
        // 2 before subtracting keeps 0 from wrapping round and gives at least 1.
        return "character varying(" + std::to_string(std::max<std::uint32_t>(c.size, 2) - 1) + ")";
    default: return "bytea";
    }
}

// Builds the expected catalogue entries and the statements side by side from the same values, so
// that a table made by `make` passes checkTable. A change to one side has to be made on the other.
TableDefinition tableDefinition(const std::string &table, const FileDecl &decl, const RecordCodec &codec) {
    static const PgDialect dialect;
    TableDefinition def;
    def.table = table;
    def.columns.push_back({kRowId, "bigint", "", true});
    std::string create = "CREATE TABLE " + quoteName(table) + " (" + kRowId +
                         " bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    std::vector<std::string> comments;
    for (const Column &c : codec.columns()) {
        def.columns.push_back({c.name, columnType(c), declaredType(c), false});
        create += ", " + quoteName(c.name) + " " + columnType(c) + " NOT NULL DEFAULT " + defaultOf(c);
        comments.push_back("COMMENT ON COLUMN " + quoteName(table) + "." + quoteName(c.name) + " IS " +
                           literal(declaredType(c)));
    }
    // The table comes first, since the comments and indexes after it refer to it.
    def.make.push_back(create + ")");
    def.make.insert(def.make.end(), comments.begin(), comments.end());
    for (const KeyDecl &k : decl.keys) {
        // The column count includes the row id that walkTerms adds: a two-part key that allows
        // duplicates has 3, a unique one 2. checkIndexes compares it with indnkeyatts.
        TableIndex index{pg::indexName(table, k), tevo::createIndexSql(dialect, table, k, decl, codec),
                         k.unique || k.primary,
                         int(walkTerms(k, decl, codec, "").size())};
        def.make.push_back(index.sql);
        def.make.push_back("COMMENT ON INDEX " + quoteName(index.name) + " IS " + literal(index.sql));
        def.indexes.push_back(std::move(index));
    }
    return def;
}

Status ensureDataSetObjects(Connection &c, std::string_view file) {
    bool missing = false;
    // The first check runs without the lock, so once the objects exist an open does not wait for
    // other makers.
    if (Status s = checkDataSetObjects(c, file, missing); !s.ok() || !missing)
        return s.ok() ? succeed() : s;
    return underSchemaLock(c, file, [&]() -> Status {
        // Another workstation may have made them while this one waited.
        if (Status s = checkDataSetObjects(c, file, missing); !s.ok() || !missing)
            return s;
        static const std::string files = joined(
            {"CREATE TABLE IF NOT EXISTS ", kFilesTable, " (name text PRIMARY KEY, number bigint NOT NULL UNIQUE)"});
        if (Status s = c.exec(files, file); !s.ok())
            return s;
        // The boolean key with its CHECK allows a single row, and ON CONFLICT DO NOTHING keeps the
        // counts of a row already there.
        static const std::string stamp =
            joined({"CREATE TABLE IF NOT EXISTS ", kStampTable,
                     " (one boolean PRIMARY KEY DEFAULT true CHECK (one), data bigint NOT NULL,"
                     " schema bigint NOT NULL); INSERT INTO ",
                     kStampTable, " VALUES (true, 1, 1) ON CONFLICT DO NOTHING"});
        if (Status s = c.exec(stamp, file); !s.ok())
            return s;
        Result r;
        // CREATE FUNCTION has no IF NOT EXISTS, so its presence is asked first; only a table may
        // have been missing.
        static const std::string exists =
            joined({"SELECT to_regprocedure('", kNoCaseFunction, "(text)') IS NOT NULL"});
        if (Status s = c.run(exists, {}, r, file); !s.ok() || r.getInt(0, 0) != 0)
            return s;
        if (Status s = c.exec(noCaseFunctionSql(), file); !s.ok())
            return s;
        // Made in the same transaction as the function, so no other session sees the function
        // without the comment that checkDataSetObjects requires.
        return c.exec(joined({"COMMENT ON FUNCTION ", kNoCaseFunction, "(text) IS ", literal(noCaseFunctionSql())}),
                      file);
    });
}

// An ok status with number 0 means the table matches but has no number yet; ensureTable relies on
// telling this apart from FileNotFound.
Status checkTable(Connection &c, const TableDefinition &def, std::int64_t &number) {
    number = 0;
    static const std::string kind = "SELECT relkind FROM pg_class WHERE oid = to_regclass($1)";
    Result r;
    if (Status s = readCatalogue(c, kind, def, r); !s.ok())
        return s;
    if (r.rows() == 0)
        return fail(ErrorCode::FileNotFound, def.table);
    // relkind "r" is an ordinary table; a view or a partitioned table of that name is refused.
    if (r.bytes(0, 0) != "r")
        return mismatch(def.table, "the stored " + def.table + " is no table");
    if (Status s = checkColumns(c, def); !s.ok())
        return s;
    if (Status s = checkIndexes(c, def); !s.ok())
        return s;
    if (Status s = readNumber(c, def.table, number); !s.ok())
        return s;
    return succeed();
}

Status ensureTable(Connection &c, const TableDefinition &def, bool create, std::int64_t &number) {
    Status s = checkTable(c, def, number);
    if (s.ok() && number > 0)
        return s;
    // Two cases go on: a missing table with `create`, and a matching table without a number, which
    // gets one even without `create`.
    if (!s.ok() && (s.code != ErrorCode::FileNotFound || !create))
        return s;
    if (Status objects = ensureDataSetObjects(c, def.table); !objects.ok())
        return objects;
    return underSchemaLock(c, def.table, [&]() -> Status {
        // Checked again under the lock, as another workstation may have made or numbered the table
        // since the first check.
        Status now = checkTable(c, def, number);
        if (!now.ok() && now.code != ErrorCode::FileNotFound)
            return now;
        if (!now.ok())
            for (const std::string &sql : def.make)
                if (Status made = c.exec(sql, def.table); !made.ok())
                    return made;
        if (number > 0)
            return succeed();
        // The first file gets 1, because max over no rows is null; after 1, 2 and 5 comes 6. The
        // schema lock keeps two makers from reading the same maximum.
        static const std::string give =
            joined({"INSERT INTO ", kFilesTable, " (name, number) SELECT $1, coalesce(max(number), 0) + 1 FROM ",
                     kFilesTable, " RETURNING number"});
        Params p;
        p.addText(def.table);
        Result r;
        if (Status given = c.run(give, p, r, def.table); !given.ok())
            return given;
        number = r.getInt(0, 0);
        return succeed();
    });
}

} // namespace tevo::pg
