// The integrity check of a PostgreSQL data set and the tables it checks.
#include "storage/postgres/pg_integrity.h"

#include <map>
#include <mutex>

#include "runtime/values/joined.h"

namespace tevo::pg {

namespace {

// Table definitions by server (ConnectionKeys::id()), then by table name. Both functions that
// reach the maps hold the lock while they do.
struct Remembered {
    std::mutex lock;
    std::map<std::string, std::map<std::string, TableDefinition>> byServer;
};

// Never destroyed: a check may run after the program's statics.
Remembered &remembered() {
    static auto *all = new Remembered;
    return *all;
}

// The tables of the numbered files, and each index on them.
const std::string kTablesSql = std::string("SELECT f.name, f.number, coalesce(t.relkind::text, '') FROM ") +
                               kFilesTable + " f LEFT JOIN pg_class t ON t.oid = to_regclass(quote_ident(f.name))"
                                             " ORDER BY f.number";
// Inner joins throughout: a file whose table is missing gives no row here, since kTablesSql's left
// join already reports it. An index is usable when it is both valid and ready; a CREATE INDEX
// CONCURRENTLY that failed leaves one that is not.
const std::string kIndexesSql = std::string("SELECT t.relname, ic.relname, i.indisvalid AND i.indisready, "
                                            "am.amname = 'btree' FROM ") +
                                kFilesTable +
                                " f JOIN pg_class t ON t.oid = to_regclass(quote_ident(f.name)) "
                                "JOIN pg_index i ON i.indrelid = t.oid JOIN pg_class ic ON ic.oid = i.indexrelid "
                                "JOIN pg_am am ON am.oid = ic.relam ORDER BY 1, 2";
// bt_index_check raises an error on a damaged index instead of returning a verdict, so the
// statement's failure is the finding and its rows are not read. Indexes that are not valid and
// ready are left out: checkTables names those.
const std::string kBtreeCheckSql = std::string("SELECT bt_index_check(i.indexrelid)::text FROM ") + kFilesTable +
                                   " f JOIN pg_index i ON i.indrelid = to_regclass(quote_ident(f.name)) "
                                   "JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_am am ON am.oid = ic.relam "
                                   "WHERE am.amname = 'btree' AND i.indisvalid AND i.indisready";

// Stops at its first finding. Whatever it adds also keeps integrityProblems from running the other
// checks.
void checkShared(Connection &c, std::string_view file, std::vector<std::string> &problems) {
    bool missing = false;
    if (Status s = checkDataSetObjects(c, file, missing); !s.ok()) {
        problems.push_back(s.text);
        return;
    }
    if (missing) {
        problems.push_back("the data set's own objects (the case-free order, the file numbers) are missing");
        return;
    }
    Result r;
    // count(*) gives one row even for an empty table, so an empty stamp table is told as holding 0
    // rows.
    if (Status s = c.query(joined({"SELECT count(*) FROM ", kStampTable}), r, file); !s.ok())
        problems.push_back(s.text);
    else if (r.getInt(0, 0) != 1)
        problems.push_back(joined({"the change stamp ", kStampTable, " holds ", std::to_string(r.getInt(0, 0)),
                                    " rows instead of one"}));
}

void checkTables(Connection &c, std::string_view file, std::vector<std::string> &problems) {
    Result r;
    if (Status s = c.run(kTablesSql, {}, r, file); !s.ok()) {
        problems.push_back(s.text);
        return;
    }
    for (int i = 0; i < r.rows(); ++i) {
        const std::string name(r.bytes(i, 0)), kind(r.bytes(i, 2));
        const std::string table = "the table " + name + " of file number " + std::to_string(r.getInt(i, 1));
        // The kind is empty when to_regclass finds no relation of that name. Only 'r', an ordinary
        // table, passes: a view ('v') under a file's name is told as no table.
        if (kind.empty())
            problems.push_back(table + " is missing");
        else if (kind != "r")
            problems.push_back(table + " is no table");
    }
    if (Status s = c.run(kIndexesSql, {}, r, file); !s.ok()) {
        problems.push_back(s.text);
        return;
    }
    for (int i = 0; i < r.rows(); ++i)
        if (r.getInt(i, 2) == 0)
            problems.push_back("the index " + std::string(r.bytes(i, 1)) + " of " + std::string(r.bytes(i, 0)) +
                               " is not usable");
}

// A table that fails does not end the loop, so each definition gets its own line.
void checkKnown(Connection &c, const std::vector<TableDefinition> &known, std::vector<std::string> &problems) {
    for (const TableDefinition &def : known) {
        std::int64_t number = 0;
        // One missing is told by its number (checkTables), or was made by a
        // frame rolled back since.
        Status s = checkTable(c, def, number);
        if (!s.ok() && s.code != ErrorCode::FileNotFound)
            problems.push_back(def.table + ": " + s.text);
    }
}

// The structure of every B-tree index, by amcheck, inside a transaction
// rolled back whatever it finds.
void checkBtrees(Connection &c, std::string_view file, std::vector<std::string> &problems) {
    Result r;
    // A server that does not offer amcheck, or a role that may not create it below, adds no
    // problem: an "ok" then says nothing of the B-trees' inner structure.
    if (!c.query("SELECT 1 FROM pg_available_extensions WHERE name = 'amcheck'", r, file).ok() || r.rows() == 0)
        return;
    if (!c.begin(Connection::Mode::Frame, file).ok())
        return;
    // CREATE EXTENSION is transactional, so the rollback removes an amcheck made here and leaves
    // one installed earlier in place.
    if (c.exec("CREATE EXTENSION IF NOT EXISTS amcheck", file).ok()) {
        if (Status s = c.run(kBtreeCheckSql, {}, r, file); !s.ok())
            problems.push_back("an index is damaged: " + c.lastServerError().message);
    }
    // A failed statement leaves the transaction aborted, and the session is of no use until it is
    // rolled back. With a session lost, the server has dropped the transaction itself.
    if (c.isOpen())
        c.rollback(file);
}

} // namespace

// A later definition of the same table replaces the earlier one.
void rememberTable(const ConnectionKeys &keys, const TableDefinition &def) {
    Remembered &all = remembered();
    std::lock_guard<std::mutex> g(all.lock);
    all.byServer[keys.id()][def.table] = def;
}

// Returns copies in order of table name, so the caller can run its queries without holding the
// lock. A server with nothing remembered gives an empty list.
std::vector<TableDefinition> rememberedTables(const ConnectionKeys &keys) {
    Remembered &all = remembered();
    std::lock_guard<std::mutex> g(all.lock);
    std::vector<TableDefinition> out;
    auto it = all.byServer.find(keys.id());
    if (it != all.byServer.end())
        for (const auto &[table, def] : it->second)
            out.push_back(def);
    return out;
}

// The later checks read the file numbers table, so they run only when checkShared finds nothing
// wrong. After that each runs whatever the one before it found. The result is exactly "ok", or one
// problem after another parted by line ends, with none after the last.
std::string integrityProblems(Connection &c, const std::vector<TableDefinition> &known, std::string_view file) {
    std::vector<std::string> problems;
    checkShared(c, file, problems);
    if (problems.empty()) {
        checkTables(c, file, problems);
        checkKnown(c, known, problems);
        checkBtrees(c, file, problems);
    }
    if (problems.empty())
        return "ok";
    std::string text;
    for (const std::string &p : problems)
        text += (text.empty() ? "" : "\n") + p;
    return text;
}

} // namespace tevo::pg
