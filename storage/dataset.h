// A data set: one folder, the database of its record files behind the
// back end chosen for it (storage/backend.h; the SQLite file "tevo.db" with
// the lock file "tevo.lck" beside it), and each logical thread's connection
// to that database.
//
// A connection belongs to one logical thread and one data set; it is made
// on the thread's first use. When the thread ends it is kept for the next
// thread of the process that asks for one (a few a data set, the last kept
// handed out first) if nothing is open on it, and closed otherwise; a kept
// connection serves one thread at a time, and closes with its data set or
// at closeThreadConnections. So successive report runs and windows start
// with the pages, statements and table checks of the one before: SQLite
// still sees every commit of other connections at each read transaction's
// start, and a connection whose database file has been replaced is closed,
// never handed on. It keeps its prepared statements (the
// transaction statements too), remembers the tables it found matching and
// what it wrote to each table, and waits for a busy database by yielding
// to the other logical threads (busyWait), up to a limit, never blocking
// them. What it asks of the database goes through its back end's
// connection; nothing here knows which database that is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "storage/backend.h"
#include "storage/errors.h"

namespace tevo {

class DataSet {
public:
    explicit DataSet(std::string folder);
    ~DataSet();
    const std::string &folder() const { return folder_; }
    // The database's file and the lock file beside it (a file back end's).
    const std::string &databasePath() const { return dbPath_; }
    const std::string &lockPath() const { return lockPath_; }
    std::uint64_t id() const { return id_; }
    Backend &backend() const { return *backend_; }
    const Dialect &dialect() const { return backend_->dialect(); }
    // Where the connections' statements count what they read: *readCounter()
    // is nullptr while nobody counts (countReads below).
    ReadCount *const *readCounter() const { return &reads_; }
    void countReads(ReadCount *counter) { reads_ = counter; }

private:
    ReadCount *reads_ = nullptr;
    std::string folder_, dbPath_, lockPath_;
    std::uint64_t id_;
    std::unique_ptr<Backend> backend_;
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
    BackendConnection &link() { return *link_; }
    const Dialect &dialect() const { return *dialect_; }
    // The prepared statement for the text, made once; nullptr (and the
    // thread's last error set for `file`) when it does not prepare.
    Statement *statement(const std::string &sql, std::string_view file);
    // Runs statements without results.
    Status exec(const char *sql, std::string_view file) { return link_->exec(sql, file); }
    // Runs one statement without results through the statement cache.
    Status run(const std::string &sql, std::string_view file);
    // Changes whenever another connection commits.
    std::int64_t dataVersion() { return link_->dataVersion(); }
    // Changes whenever any connection changes a table or an index; -1 when
    // it cannot be read.
    std::int64_t schemaVersion() { return link_->schemaVersion(); }
    bool inTransaction() { return link_->inTransaction(); }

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
    std::unique_ptr<BackendConnection> link_;
    const Dialect *dialect_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
    // The statements asked for last, by where the caller keeps the text:
    // callers ask again and again with the same long strings, and comparing
    // one with the cached text costs far less than hashing it.
    struct RecentStatement {
        const std::string *asked = nullptr;
        const std::string *text = nullptr;   // the key in statements_
        Statement *statement = nullptr;
    };
    std::array<RecentStatement, 64> recent_{};
    std::unordered_map<std::string, std::uint64_t> tableWrites_;
};

// What rows read ahead through a connection rest on: the connection, what
// it has changed itself (a count the reader names, which only grows), and
// the commits of every other connection, of this process or another (the
// back end's change stamp; SQLite's PRAGMA data_version). Taken before the rows are read, so a commit made while
// they are read drops them as well; the rows stand while it holds.
class ReadAheadStamp {
public:
    void take(Connection &c, std::uint64_t own);
    // One change stamp asked: once per read step, never per row.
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
// Closes every connection of the current logical thread and every one kept
// for the next thread (a process that forks closes them first: a child
// must not share them).
void closeThreadConnections();

// Whether the path names a file of the database of a data set this process
// has a connection to (a file back end's database and the files it keeps
// beside it). The file layers refuse those: a descriptor of one opened and
// closed beside the database would drop the locks it holds on it for this
// process.
bool isOpenDatabaseFile(const std::string &path);

// What the database of the data set finds wrong with itself; "ok" when
// nothing.
std::string integrityCheck(const DataSet &ds);
// Closes this thread's connections and folds what the database keeps beside
// its files into them, so a reader reads the files as they stand; only
// while no other connection of the process is open on the data set.
Status checkpoint(const DataSet &ds);
// Counts the commits of this thread's connection to the data set into
// *counter, until called again with nullptr.
void countCommits(const DataSet &ds, long *counter);
// Counts what the statements of every connection of the process to the
// data set read (storage/backend.h's ReadCount) into *counter, until called
// again with nullptr; while it counts, one OS thread reads the data set.
inline void countReads(DataSet &ds, ReadCount *counter) { ds.countReads(counter); }

// One short wait that lets the other logical threads run; every retry loop
// of the driver waits through it.
void busyWait();

// A statement in use: bound, stepped, and finished when the scope ends.
class Query {
public:
    explicit Query(Statement *s) : s_(s) {}
    ~Query() {
        if (s_)
            s_->finish();
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    Statement &get() const { return *s_; }
    explicit operator bool() const { return s_ != nullptr; }
    void bind(int i, std::int64_t v) { s_->bind(i, v); }
    void bind(int i, double v) { s_->bind(i, v); }
    void bindText(int i, std::string_view utf8) { s_->bindText(i, utf8); }
    // Text that stays where it is, unchanged, until this query is gone
    // (its bindings are cleared then): bound without a copy.
    void bindTextInPlace(int i, std::string_view utf8) { s_->bindTextInPlace(i, utf8); }
    void bindBlob(int i, const void *p, int n) { s_->bindBlob(i, p, n); }
    StepResult step() { return s_->step(); }
    Status failure(std::string_view file) const { return s_->failure(file); }
    void reset() { s_->reset(); }
    std::int64_t integer(int col) const { return s_->integer(col); }
    std::string_view bytes(int col) const { return s_->bytes(col); }
    ColumnKind kind(int col) const { return s_->kind(col); }

private:
    Statement *s_;
};

} // namespace tevo
