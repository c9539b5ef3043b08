// A logical thread's connection to a data set on a PostgreSQL server, and
// its prepared statements, behind the storage seam.
//
// Statements come in the layer's "?N" parameters and are sent as "$N";
// every parameter is given its type as bound (numbers int8 or float8, text,
// bytea), so a statement that skips a number is typed all the same. Each
// runs when first stepped and keeps its rows until reset; an INSERT answers
// the new row's id (RETURNING rowid).
//
// Invariants:
//   - A frame is one READ COMMITTED transaction that holds the data set's
//     write lock (transaction advisory lock kWriteLock, tried without
//     blocking and retried with yields up to the connection's busy limit)
//     and moves the change stamp on, so frames of every workstation take
//     their turns as SQLite's do. A frame that commits is told to every
//     other connection: by a notice on the server (NOTIFY in the frame, so
//     it goes out only when the frame commits) and by the process's count
//     of commits for connections of the same process.
//   - dataVersion and schemaVersion (the change stamp) cost no round trip
//     when nothing can
//     have moved it: inside a frame (this connection has the write lock, so
//     no other can commit), and outside transactions while no notice and no
//     commit of the process came since the server last answered it, and
//     that answer is younger than kStampTrusted (so a notice late on the
//     way holds a list back no longer than that). Otherwise the server is
//     asked.
//   - Inside a frame every statement runs under a savepoint of its own: the
//     server would otherwise fail the whole transaction with it, and the
//     layer's caller decides the frame's fate.
//   - A session lost is reported (IoError, nothing of the open transaction
//     stored); a later statement outside any frame connects again.
//   - A frame waits for the write lock as long as its time-out says; the
//     server's idle-in-transaction bound (5 s by default, below the 10 s
//     default time-out) ends a frozen holder's frame within it. A wait past
//     kWaitToldAfterMs is told in words (storage/wait_notice.h), and so is
//     its end.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "storage/backend.h"
#include "storage/postgres/pg_connection.h"

namespace tevo::pg {

class PgBackendConnection;

// The change stamp's two columns: data, schema.
using Stamp = std::array<std::int64_t, 2>;
inline constexpr Stamp kNoStamp{-1, -1};

// The layer's "?N" parameters as the server's "$N"; quoted text and names
// are left as they are.
std::string serverParameters(const std::string &sql);

class PgStatement final : public Statement {
public:
    enum class Kind : std::uint8_t { Read, Insert, Write, BeginFrame, Commit, Rollback, Control };

    PgStatement(PgBackendConnection &c, std::string sql, Kind kind) : c_(c), sql_(std::move(sql)), kind_(kind) {}

    void bind(int i, std::int64_t v) override { slot(i) = {Value::Int, v, 0, {}, {}}; }
    void bind(int i, double v) override { slot(i) = {Value::Real, 0, v, {}, {}}; }
    void bindText(int i, std::string_view utf8) override { slot(i) = {Value::Text, 0, 0, std::string(utf8), {}}; }
    void bindTextInPlace(int i, std::string_view utf8) override { slot(i) = {Value::TextInPlace, 0, 0, {}, utf8}; }
    void bindBlob(int i, const void *p, int n) override {
        slot(i) = {Value::Blob, 0, 0, std::string(static_cast<const char *>(p), std::size_t(n)), {}};
    }
    StepResult step() override;
    Status failure(std::string_view file) override;
    void reset() override;
    void finish() override;

    std::int64_t integer(int col) override { return result_.getInt(row_, col); }
    double real(int col) override { return result_.getDouble(row_, col); }
    std::string_view bytes(int col) override { return result_.bytes(row_, col); }
    ColumnKind kind(int col) override;
    void bindRecord(const RecordCodec &codec, int first, const std::uint8_t *rec, const char *only = nullptr) override;
    Status readRecord(const RecordCodec &codec, int first, std::uint8_t *rec, std::string_view file) override;

    const std::string &sql() const { return sql_; }
    Kind statementKind() const { return kind_; }
    const Params &params();

private:
    struct Value {
        enum Kind : std::uint8_t { None, Int, Real, Text, TextInPlace, Blob } kind = None;
        std::int64_t i = 0;
        double d = 0;
        std::string s;
        std::string_view view;
    };
    Value &slot(int i);

    PgBackendConnection &c_;
    std::string sql_;
    Kind kind_;
    std::vector<Value> values_;
    Params params_;
    Result result_;
    int row_ = -1;   // -1: not run since the last reset
    Status status_;
};

class PgBackendConnection final : public BackendConnection {
public:
    explicit PgBackendConnection(const ConnectionKeys &keys) : keys_(keys) {}

    Status open(const DataSet &ds, tevo::Connection &owner) override;
    std::unique_ptr<Statement> prepare(const std::string &sql, std::string_view file) override;
    Status exec(const char *sql, std::string_view file) override;
    bool inTransaction() override { return pg_.inTransaction(); }
    std::int64_t lastInsertRowId() override { return lastInsert_; }
    std::int64_t changes() override { return changes_; }
    std::int64_t dataVersion() override { return version(0); }
    std::int64_t schemaVersion() override { return version(1); }
    Status storedTable(const std::string &table, StoredTable &out) override;
    Status checkOrMakeTable(tevo::Connection &owner, const tevo::TableDefinition &def, bool make,
                            TableState &state) override;
    void countCommits(long *counter) override { commits_ = counter; }
    // A read ran and the server sent its rows.
    void rowsSent(int rows) {
        if (reads_ && *reads_)
            (*reads_)->rows += rows;
    }
    void closing() override;
    void keepAlive() override;

    // Runs a statement as its kind asks; its rows in `out`.
    Status execute(PgStatement &s, Result &out, std::string_view file);
    pg::Connection &session() { return pg_; }

private:
    Status beginFrame(std::string_view file);
    Status guarded(PgStatement &s, Result &out, std::string_view file);
    // Connects again after a lost session, unless a frame was open on it.
    Status ready(std::string_view file);
    // Opens the session (again) and listens for others' commits.
    Status connect(std::string_view file);
    // The stamp's data (0) or schema (1) column, asked only when needed.
    std::int64_t version(int column);
    // The stamp as the server has it now; -1s when it cannot be read.
    Stamp readStamp();

    ConnectionKeys keys_;
    pg::Connection pg_;
    tevo::Connection *owner_ = nullptr;
    std::uint64_t dataSetId_ = 0;
    std::string where_;
    bool inFrame_ = false;
    long *commits_ = nullptr;
    ReadCount *const *reads_ = nullptr;   // the data set's read counter
    std::int64_t lastInsert_ = 0, changes_ = 0;
    // The change stamp as this frame set it (-1s: none), and as the server
    // last gave it outside transactions: when, and the process's commits
    // counted before it was asked (-1s: ask again).
    Stamp frame_ = kNoStamp, known_ = kNoStamp;
    std::int64_t knownAtUs_ = 0;
    std::uint64_t knownCommits_ = 0;
};

// How long an answer of the change stamp stands, in microseconds, while no
// notice says another connection committed.
inline constexpr std::int64_t kStampTrusted = 1000;

// Frames committed by the process's connections to PostgreSQL data sets.
std::uint64_t processCommits();

} // namespace tevo::pg
