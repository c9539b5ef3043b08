// A data set: one folder holding the database of its record files
// ("tevo.db") and the lock file beside it ("tevo.lck"), and each logical
// thread's connection to that database.
//
// A connection belongs to one logical thread and one data set; it is made
// on the thread's first use and closed when the thread ends (or by
// closeThreadConnections). Opening one checks that an existing file at the
// path is a database before SQLite sees it, so a foreign file is reported
// and left as it was. Connections run in WAL mode with synchronous=FULL,
// know the case-free text order, keep their prepared statements (the
// transaction statements too), remember the tables they found matching
// and what they wrote to each table, and wait
// for a busy database by yielding to the other logical threads (busyWait),
// up to a limit, never blocking them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "storage/errors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tevo {

class DataSet {
public:
    explicit DataSet(std::string folder);
    const std::string &folder() const { return folder_; }
    const std::string &databasePath() const { return dbPath_; }
    const std::string &lockPath() const { return lockPath_; }
    std::uint64_t id() const { return id_; }

private:
    std::string folder_, dbPath_, lockPath_;
    std::uint64_t id_;
};

class Connection {
public:
    // How long a busy database is waited for when no frame says otherwise.
    static constexpr long kDefaultBusyHundredths = 1000;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Status open(const DataSet &ds);
    sqlite3 *db() const { return db_; }
    // The prepared statement for the text, made once; nullptr (and the
    // thread's last error set for `file`) when it does not prepare.
    sqlite3_stmt *statement(const std::string &sql, std::string_view file);
    // Runs statements without results.
    Status exec(const char *sql, std::string_view file);
    // Runs one statement without results through the statement cache.
    Status run(const std::string &sql, std::string_view file);
    // Changes whenever another connection commits (PRAGMA data_version).
    std::int64_t dataVersion();
    // Changes whenever any connection changes a table or an index (PRAGMA
    // schema_version); -1 when it cannot be read.
    std::int64_t schemaVersion();
    // The failure for a result code of this connection.
    Status failure(int rc, std::string_view file);

    long busyLimit = kDefaultBusyHundredths;   // hundredths
    std::uint64_t dataSetId = 0;               // of the data set opened
    int frameDepth = 0;                        // LOGOUT frames open on this connection
    std::uint64_t snapshot = 0;                // the read snapshot open on it (see transaction.h); 0 none
    std::int64_t busyStartMs = -1;
    const std::uint64_t serial;               // never the same for two connections of a run
    std::uint64_t generation = 0;             // see connectionGeneration
    std::uint64_t rollbacks = 0;              // bumped by every rollback, whole or partial
    // A rollback, whole or partial: what was read or checked may be undone.
    void rolledBack() {
        ++rollbacks;
        checkedTables.clear();
    }

    // What this connection has written to a table: bumped by every write
    // scope on it (see WriteScope), so a read-ahead of one table outlives
    // writes to the others.
    std::uint64_t &writesTo(const std::string &table) { return tableWrites_[table]; }

    // Tables found to match a definition (see ensureTable in schema.h).
    struct CheckedTable {
        std::int64_t schemaVersion = -1;
        std::string definition;
        std::int64_t number = 0;
    };
    std::unordered_map<std::string, CheckedTable> checkedTables;

private:
    sqlite3 *db_ = nullptr;
    std::string path_;   // the database's, once open was asked
    std::unordered_map<std::string, sqlite3_stmt *> statements_;
    // The statements asked for last, by where the caller keeps the text:
    // callers ask again and again with the same long strings, and comparing
    // one with the cached text costs far less than hashing it.
    struct RecentStatement {
        const std::string *asked = nullptr;
        const std::string *text = nullptr;   // the key in statements_
        sqlite3_stmt *statement = nullptr;
    };
    std::array<RecentStatement, 64> recent_{};
    std::unordered_map<std::string, std::uint64_t> tableWrites_;
};

// What rows read ahead through a connection rest on: the connection, what
// it has changed itself (a count the reader names, which only grows), and
// the commits of every other connection, of this process or another (PRAGMA
// data_version). Taken before the rows are read, so a commit made while
// they are read drops them as well; the rows stand while it holds.
class ReadAheadStamp {
public:
    void take(Connection &c, std::uint64_t own);
    // One PRAGMA data_version: asked once per read step, never per row.
    bool holds(Connection &c, std::uint64_t own) const;
    void clear() { connection_ = 0; }
    bool taken() const { return connection_ != 0; }

private:
    std::uint64_t connection_ = 0;   // the connection's serial; 0 = none
    std::uint64_t own_ = 0;
    std::int64_t dataVersion_ = -1;
};

// The current logical thread's connection to the data set, opened on first
// use; nullptr (with the last error set) when it cannot be opened.
Connection *connectionFor(const DataSet &ds, Status *status = nullptr);
// Closes every connection of the current logical thread (a process that
// forks closes them first: a child must not share them).
void closeThreadConnections();

// Whether the path names the database, write-ahead log or shared-memory
// file of a data set this process has a connection to. The file layers
// refuse those: a descriptor of one opened and closed beside SQLite would
// drop the locks SQLite holds on it for this process.
bool isOpenDatabaseFile(const std::string &path);

// One short wait that lets the other logical threads run; every retry loop
// of the driver waits through it.
void busyWait();

// A statement in use: bound, stepped, and reset when the scope ends.
class Query {
public:
    explicit Query(sqlite3_stmt *s) : s_(s) {}
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    sqlite3_stmt *get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    void bind(int i, std::int64_t v);
    void bind(int i, double v);
    void bindText(int i, std::string_view utf8);
    // Text that stays where it is, unchanged, until this query is gone
    // (its bindings are cleared then): bound without a copy.
    void bindTextInPlace(int i, std::string_view utf8);
    void bindBlob(int i, const void *p, int n);
    int step();   // SQLITE_ROW, SQLITE_DONE or an error code
    void reset();

private:
    sqlite3_stmt *s_;
};

} // namespace tevo
