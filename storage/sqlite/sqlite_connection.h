// The SQLite back end's connection and prepared statement.
//
// A connection opens the data set's file "tevo.db" in WAL mode with
// synchronous=FULL, knows the case-free text order as the collation
// TEVO_NOCASE, and waits for a busy database by yielding to the other
// logical threads up to its owner's busy limit, giving up at once when a
// frame of another holder wants a record this thread holds. A long wait
// for a frame's begin gets its turn: a frame that has found the database
// busy for a second says so on the lock file while it waits, and a frame
// about to begin lets such a waiter in first (a little while at most).
// Without that, a program or logical thread writing frame after frame takes
// the database again the moment it commits, and a waiter polling for it can
// miss every gap until its time-out. Opening checks that an existing file
// at the path is a database through SQLite itself (never a descriptor of
// our own: see isOpenDatabaseFile), so a foreign file is reported and left
// as it was. The databases this process has open are counted, so the file
// layers can refuse them.
//
// A statement reads a record's columns through SqliteRow, a concrete row
// reader, so the codec's loop over the columns costs no call through the
// seam; text columns are read as their bytes (asked as text, SQLite would
// copy each to end it with a zero).
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

#include "storage/backend.h"
#include "storage/sqlite/sqlite_locks.h"

namespace tevo {

class SqliteConnection;

class SqliteStatement final : public Statement {
public:
    // `frameOf`: the connection whose frames this statement begins, or null;
    // `reads`: where the connection keeps its read counter, if it has one.
    SqliteStatement(sqlite3 *db, sqlite3_stmt *s, SqliteConnection *frameOf = nullptr,
                    ReadCount *const *reads = nullptr)
        : db_(db), s_(s), frameOf_(frameOf), reads_(reads) {}
    ~SqliteStatement() override { sqlite3_finalize(s_); }

    void bind(int i, std::int64_t v) override { sqlite3_bind_int64(s_, i, v); }
    void bind(int i, double v) override { sqlite3_bind_double(s_, i, v); }
    void bindText(int i, std::string_view utf8) override {
        sqlite3_bind_text(s_, i, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindTextInPlace(int i, std::string_view utf8) override {
        sqlite3_bind_text(s_, i, utf8.data(), int(utf8.size()), SQLITE_STATIC);
    }
    void bindBlob(int i, const void *p, int n) override { sqlite3_bind_blob(s_, i, p, n, SQLITE_TRANSIENT); }
    StepResult step() override {
        if (frameOf_)
            return beginFrame();
        rc_ = sqlite3_step(s_);
        if (reads_ && *reads_)
            tally(**reads_);
        return rc_ == SQLITE_ROW ? StepResult::Row : rc_ == SQLITE_DONE ? StepResult::Done : StepResult::Failed;
    }
    Status failure(std::string_view file) override;
    void reset() override {
        sqlite3_reset(s_);
        forget();
    }
    void finish() override {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        forget();
    }
    std::int64_t integer(int col) override;
    double real(int col) override;
    std::string_view bytes(int col) override;
    ColumnKind kind(int col) override;
    void bindRecord(const RecordCodec &codec, int first, const std::uint8_t *rec, const char *only = nullptr) override;
    Status readRecord(const RecordCodec &codec, int first, std::uint8_t *rec, std::string_view file) override;

    sqlite3_stmt *handle() const { return s_; }

private:
    StepResult beginFrame();
    // Adds the step's row, and the sorts and scan steps the statement made
    // since it was last asked, to `count`.
    void tally(ReadCount &count);
    // Clears what the statement counted of its run, so a run counted
    // begins from nothing.
    void forget() {
        sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_SORT, 1);
        sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    }

    sqlite3 *db_;
    sqlite3_stmt *s_;
    SqliteConnection *frameOf_;
    ReadCount *const *reads_;
    int rc_ = SQLITE_OK;
};

class SqliteConnection final : public BackendConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() override;

    Status open(const DataSet &ds, Connection &owner) override;
    std::unique_ptr<Statement> prepare(const std::string &sql, std::string_view file) override;
    Status exec(const char *sql, std::string_view file) override;
    bool inTransaction() override { return db_ && !sqlite3_get_autocommit(db_); }
    std::int64_t lastInsertRowId() override { return sqlite3_last_insert_rowid(db_); }
    std::int64_t changes() override { return sqlite3_changes(db_); }
    std::int64_t dataVersion() override { return pragmaValue(dataVersion_, "PRAGMA data_version"); }
    std::int64_t schemaVersion() override { return pragmaValue(schemaVersion_, "PRAGMA schema_version"); }
    Status storedTable(const std::string &table, StoredTable &out) override;
    void countCommits(long *counter) override;
    void closing() override;
    bool release() override;
    bool stillCurrent() override;

    sqlite3 *handle() const { return db_; }
    Connection *owner() const { return owner_; }

    // Around the step of a frame's begin: first a waiter's turn, then,
    // should the database be busy, this one's own wait told.
    void frameBeginning();
    void frameBegun();
    void busyWaiting();

private:
    std::int64_t pragmaValue(std::unique_ptr<SqliteStatement> &s, const char *sql);

    sqlite3 *db_ = nullptr;
    Connection *owner_ = nullptr;
    std::uint64_t dataSetId_ = 0;
    std::string path_;   // the database's, once open was asked
    // The file opened at path_: a connection kept for another thread is
    // handed on only while the path still names it.
    std::uint64_t fileDevice_ = 0, fileInode_ = 0;
    std::string lockPath_;
    std::unique_ptr<SqliteStatement> dataVersion_, schemaVersion_;
    LockFile waits_;              // for kFrameWaitByte, opened at the first frame
    bool beginning_ = false;      // a frame's begin is being stepped
    bool waitTold_ = false;       // kFrameWaitByte read-locked through waits_
    ReadCount *const *reads_ = nullptr;   // the data set's read counter
};

// The failure for a result code of a connection (db may be null).
Status sqliteFailure(sqlite3 *db, int rc, std::string_view file);

// The SQLite handle under a connection, for what only SQLite answers
// (query plans and statement traces in tests).
sqlite3 *sqliteHandle(Connection &c);

} // namespace tevo
