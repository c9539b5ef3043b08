// A connection to a PostgreSQL server over libpq: made from libpq keywords,
// statements prepared once per connection, parameters bound as text or
// binary, rows read by column, transactions, session advisory locks, and
// every failure recorded as the storage layer's Status (pg_errors.h).
//
// Invariants:
//   - No password is ever passed: the keywords are host, port, dbname and
//     user; libpq's password file or the server's own authentication serve.
//   - Text travels as UTF-8 (client_encoding UTF8); record text is Latin-1
//     in memory and converted at this edge (addLatin1, Result::latin1).
//   - Commits are durable: every session runs with synchronous_commit on.
//   - Every session runs with the keys' SessionLimits: the server ends it
//     when it sits idle in a transaction past the bound, both ends probe
//     the connection with TCP keepalives, and lock waits are bounded.
//   - Sessions run without parallel plans: a union of keyset parts then
//     reads its branches in the order written (pg_keys.h), and a page of a
//     list never waits for workers to start.
//   - A prepared statement belongs to the session that prepared it: when the
//     session is lost the cache goes with it, and a connection made again
//     prepares afresh.
//   - A lost session is reported once, as IoError naming it lost (and its
//     open transaction rolled back, which the server does by itself); the
//     connection is then closed and open() may be called again.
//   - Advisory locks are session locks, tried without waiting: they vanish
//     when the session ends, whatever ends it.
//   - Notices (LISTEN) from other sessions are counted as they arrive with
//     any answer, and read from what the socket already holds when asked:
//     never waited for, and libpq's list of them never grows.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/errors.h"
#include "storage/postgres/pg_errors.h"

struct pg_conn;
struct pg_result;

namespace tevo::pg {

// The limits this program sets on every session it opens, so a
// workstation that stops answering (frozen, or its machine or network
// gone) loses its frame, its holds and its claims within a bounded time
// and the rest of the office goes on; and so a workstation notices a
// server gone. The connection file may set each (pg_connection_file.h).
struct SessionLimits {
    // The server ends a session idle inside a transaction this long (ms):
    // its frame is rolled back, and its write lock and holds go with it.
    long idleInTransactionMs = 5000;
    // A statement waits this long for a lock of the server's own (ms).
    long lockTimeoutMs = 10000;
    // TCP keepalives, at both ends: first probe after this long idle (s),
    // then one each interval (s); the peer is dead after `count` unanswered.
    long keepalivesIdle = 10, keepalivesInterval = 5, keepalivesCount = 3;
    // Data sent and not acknowledged this long (ms) ends the connection.
    long tcpUserTimeoutMs = 25000;
    bool operator==(const SessionLimits &) const = default;
};

// The libpq keywords a data set names; an empty one is left to libpq
// (its environment variables, then its defaults).
struct ConnectionKeys {
    std::string host, port, dbname, user;
    // libpq's word for how far TLS is required; it and the limits have
    // defaults, so that the four above still say all.
    std::string sslmode{};
    SessionLimits limits{};
    bool operator==(const ConnectionKeys &) const = default;
    // How messages name the server: "host:port" or the socket folder.
    std::string where() const;
    // One text for the keys, telling two servers or databases apart.
    std::string id() const { return host + '\n' + port + '\n' + dbname + '\n' + user; }
};

// The parameters of one statement, in order ($1, $2, ...). Numbers and
// bytes go binary with their type fixed (int8, float8, bytea); text goes
// as text of type text. The server's text cannot hold a NUL character:
// such a text is never cut short on the way, the statement is refused.
class Params {
public:
    void add(std::int64_t v);
    void add(double v);
    void addText(std::string_view utf8);
    void addLatin1(std::string_view latin1);
    void addBytes(std::string_view bytes);
    void addNull();
    void clear();
    int count() const { return int(types_.size()); }
    // The number (from 1) of the first text holding a NUL; 0 when none.
    int textWithNul() const { return textWithNul_; }

    // For the connection: the type of each parameter, and the values laid
    // out for libpq (pointers valid until the next change).
    const std::vector<unsigned> &types() const { return types_; }
    void layout(std::vector<const char *> &values, std::vector<int> &lengths, std::vector<int> &formats) const;

private:
    void push(unsigned type, int format, std::string_view bytes, bool null = false);

    std::vector<unsigned> types_;
    std::vector<int> formats_;
    std::vector<std::size_t> offsets_, sizes_;
    std::vector<bool> nulls_;
    std::string data_;
    int textWithNul_ = 0;
};

// The rows of one statement. Columns read as whole numbers, doubles, bytes
// (text as UTF-8, bytea as its bytes) or Latin-1 text, whichever format
// (text or binary) the server sent them in.
class Result {
public:
    Result() = default;
    explicit Result(pg_result *r) : r_(r) {}
    ~Result();
    Result(Result &&o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result &operator=(Result &&o) noexcept;
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    int rows() const;
    int columns() const;
    bool isNull(int row, int col) const;
    // The server's type number of a column.
    unsigned type(int col) const;
    std::int64_t getInt(int row, int col) const;
    double getDouble(int row, int col) const;
    std::string_view bytes(int row, int col) const;
    // Appends the column's text as Latin-1; false when it holds a character
    // outside Latin-1 (what came before it is appended).
    bool latin1(int row, int col, std::string &out) const;
    // Rows an INSERT, UPDATE or DELETE touched.
    std::int64_t affected() const;
    pg_result *get() const { return r_; }

private:
    pg_result *r_ = nullptr;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Connects; `file` is what errors are recorded on. A connection open
    // already is closed first.
    Status open(const ConnectionKeys &keys, std::string_view file);
    // Connects again with the keys of the last open.
    Status reopen(std::string_view file) { return open(keys_, file); }
    void close();
    // Lets go of a session inherited over fork() without a word to the
    // server, which still serves it for the parent; the child connects anew.
    void abandon();
    bool isOpen() const { return conn_ != nullptr; }
    const ConnectionKeys &keys() const { return keys_; }

    // Runs statements without parameters or rows wanted (several allowed).
    Status exec(std::string_view sql, std::string_view file);
    // Runs one statement, prepared on first use in this session; its rows
    // (binary) in `out`.
    Status run(const std::string &sql, const Params &params, Result &out, std::string_view file);
    Status run(const std::string &sql, const Params &params, std::string_view file);
    // Runs one statement under a savepoint of the open transaction, sent
    // with the savepoint and its release in one round trip: a statement
    // that fails is taken back alone and the transaction goes on.
    Status runInSavepoint(const std::string &sql, const Params &params, Result &out, std::string_view file);
    // Runs statements without parameters (several allowed); the rows of
    // the last in `out`.
    Status query(std::string_view sql, Result &out, std::string_view file);

    // Transactions. A frame reads committed rows and writes; a snapshot
    // reads the data as it stood when it began and writes nothing.
    enum class Mode { Frame, Snapshot };
    Status begin(Mode mode, std::string_view file);
    Status commit(std::string_view file);
    Status rollback(std::string_view file);
    // A part of the open transaction that can be taken back alone.
    Status savepoint(std::string_view name, std::string_view file);
    Status releaseSavepoint(std::string_view name, std::string_view file);
    Status rollbackToSavepoint(std::string_view name, std::string_view file);
    bool inTransaction() const;

    // Session advisory locks, exclusive or shared, tried without waiting:
    // `taken` tells whether the lock is now this session's.
    Status tryLock(std::int64_t key, bool shared, bool &taken, std::string_view file);
    Status unlock(std::int64_t key, bool shared, std::string_view file);
    // Lets go of session locks without waiting for the server's answer:
    // the request leaves at once (another session can take them as soon as
    // the server has read it), and the answer is read before this session's
    // next statement, whatever it says.
    // With `thenCommit`, the transaction open on the session ends with them.
    Status unlockSoon(const std::vector<std::int64_t> &keys, bool shared, std::string_view file,
                      bool thenCommit = false);
    // Sends statements without parameters and without waiting for their
    // answer, which is read before the session's next statement.
    Status sendSoon(std::string_view sql, std::string_view file);
    // How long since this session last sent the server anything (ms).
    std::int64_t idleMs() const;
    // Once a session inside a transaction has been idle a quarter of its
    // idle bound, tells the server it still lives (an empty statement whose
    // answer is read with the next), so that a wait of this workstation is
    // never taken for one that stopped answering.
    void keepAliveInTransaction(std::string_view file);

    // Notices sent by other sessions on the channels this one listens to
    // (LISTEN): how many came since the last call, read from what the
    // socket holds already, never waited for; -1 when the session cannot
    // be read (closed, or lost).
    int noticesFromOthers();

    // Whether the session still stands, judged from what its socket holds
    // already (the server's word that it ended it, or the socket closed):
    // never waited for. A session found ended is closed.
    bool alive();
    // The server said, unasked, that it ends the session.
    void endedByServer() { ended_ = true; }

    // The server process serving this session (0 when closed).
    int backendPid() const;
    // Exchanges with the server (each a round trip) made by every session
    // of the process so far.
    static std::uint64_t roundTrips() { return roundTrips_.load(std::memory_order_relaxed); }
    // What the server said about the last failed statement.
    const ServerError &lastServerError() const { return error_; }
    // Statements prepared in this session.
    std::size_t preparedCount() const { return prepared_.size(); }

private:
    // The statement's rows kept in `out`, or its failure told.
    Status answer(pg_result *r, Result &out, std::string_view file);
    Status failed(pg_result *r, std::string_view file);
    Status refused(const Params &params, std::string_view file) const;
    // The cache key of a statement run with these parameters' types.
    static std::string preparedKey(const std::string &sql, const Params &params);
    bool sessionLost(const std::string &sqlstate);
    // Counts the notices of other sessions libpq has read, and frees them.
    void takeNotices();
    // Reads the answer of a statement sent without waiting (unlockSoon).
    void settle();
    // The statement's name in this session, prepared on first use.
    Status preparedName(const std::string &sql, const Params &params, const std::string *&name,
                        std::string_view file);
    void roundTrip();

    pg_conn *conn_ = nullptr;
    ConnectionKeys keys_;
    std::unordered_map<std::string, std::string> prepared_;   // text and types → statement name
    std::uint64_t nextName_ = 1;
    ServerError error_;
    int notices_ = 0;
    bool unsettled_ = false;   // an answer is still to be read (settle)
    bool ended_ = false;       // the server's word that it ends the session came
    std::int64_t lastSentMs_ = 0;
    static inline std::atomic<std::uint64_t> roundTrips_{0};
    // Reused between runs so a statement's parameters cost no allocation.
    std::vector<const char *> values_;
    std::vector<int> lengths_, formats_;
};

} // namespace tevo::pg
