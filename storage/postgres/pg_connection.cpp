// libpq sessions, prepared statements, parameters and rows.
#include "storage/postgres/pg_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "storage/latin1_text.h"
#include "storage/postgres/pg_types.h"

namespace tevo::pg {

namespace {

// Folds the bytes in from the most significant one, as the server sends numbers in binary: 01 02
// gives 1, then 1 * 256 + 2 = 258. The caller must know that n bytes are there, and n may be at
// most 8, since earlier bytes would be shifted out of the result.
std::uint64_t readBigEndian(const char *p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Writes the full eight bytes whatever the value, because both users of it declare an eight-byte
// type: 258 becomes six zero bytes, then 01 02.
void appendBigEndian(std::string &out, std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

// The notices of a session (a lock let go twice, an implicit index) are
// for its programmer, never for a user's console; but a FATAL one that
// comes while nothing was asked is the server ending the session (a cut,
// a shutdown, an idle limit), which the connection notes.
void noted(void *connection, const PGresult *r) {
    // The non-localized severity is compared because the ordinary one is translated into the
    // server's message language, where "FATAL" may read differently. The field can be absent,
    // hence the null check.
    const char *severity = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0))
        static_cast<Connection *>(connection)->endedByServer();
}

// A missing result and a missing field both give an empty string. failed() relies on this: an
// empty SQLSTATE tells sessionLost() that the server did not send the failure.
std::string field(const PGresult *r, int code) {
    const char *f = r ? PQresultErrorField(r, code) : nullptr;
    return f ? f : "";
}

} // namespace

// Follows libpq's rule that a host beginning with a slash is a socket folder. Host "/tmp" with
// port "5433" reads "on the socket folder /tmp port 5433", host "db" with the same port "at
// db:5433", and an empty host without a port "at (default host)".
std::string ConnectionKeys::where() const {
    std::string h = host.empty() ? std::string("(default host)") : host;
    if (!h.empty() && h.front() == '/')
        return "on the socket folder " + h + (port.empty() ? std::string() : " port " + port);
    return "at " + h + (port.empty() ? std::string() : ":" + port);
}

// ---- Params ----

void Params::push(unsigned type, int format, std::string_view bytes, bool null) {
    // Remembers the position of the first text value with a NUL, counted from 1 so that 0 can mean
    // none; the size is read before this value is pushed, hence the + 1. Binary values may hold
    // NULs, as they travel with their length.
    if (format == 0 && !textWithNul_ && bytes.find('\0') != std::string_view::npos)
        textWithNul_ = int(types_.size()) + 1;
    types_.push_back(type);
    formats_.push_back(format);
    // Offsets are kept rather than pointers, since data_ may move as it grows. Pushing "ab" and
    // then "c" leaves offsets 0 and 3 and sizes 2 and 1, the terminators not being counted.
    offsets_.push_back(data_.size());
    sizes_.push_back(bytes.size());
    nulls_.push_back(null);
    data_.append(bytes);
    // libpq reads a text value up to its terminator, whatever its length.
    data_ += '\0';
}

void Params::add(std::int64_t v) {
    std::string b;
    appendBigEndian(b, std::uint64_t(v));
    push(kInt8, 1, b);
}

// The double's bit pattern goes out as an integer in network byte order, which is the server's
// binary form of float8, so no digits are lost to printing and parsing.
void Params::add(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::string b;
    appendBigEndian(b, bits);
    push(kFloat8, 1, b);
}

void Params::addText(std::string_view utf8) { push(kText, 0, utf8); }

void Params::addLatin1(std::string_view latin1) {
    std::string utf8;
    latin1ToUtf8(latin1, utf8);
    push(kText, 0, utf8);
}

void Params::addBytes(std::string_view bytes) { push(kBytea, 1, bytes); }
// A null has the type text. As the types are part of preparedKey(), the same SQL with a number in
// this place is prepared separately.
void Params::addNull() { push(kText, 0, {}, true); }

// The NUL mark has to go together with the values; left set, it would make refused() turn away the
// next set of parameters.
void Params::clear() {
    types_.clear();
    formats_.clear();
    offsets_.clear();
    sizes_.clear();
    nulls_.clear();
    data_.clear();
    textWithNul_ = 0;
}

// Fills the parallel arrays libpq wants. The pointers lead into data_, so they hold only until
// this Params is changed or destroyed; build the layout after the last value is added and use it
// at once.
void Params::layout(std::vector<const char *> &values, std::vector<int> &lengths, std::vector<int> &formats) const {
    values.resize(types_.size());
    lengths.resize(types_.size());
    formats.resize(types_.size());
    for (std::size_t i = 0; i < types_.size(); ++i) {
        // libpq takes a null pointer for SQL NULL. An empty string gets a pointer to its own
        // terminator instead, which keeps the two apart.
        values[i] = nulls_[i] ? nullptr : data_.data() + offsets_[i];
        lengths[i] = int(sizes_[i]);
        formats[i] = formats_[i];
    }
}

// ---- Result ----

Result::~Result() {
    if (r_)
        PQclear(r_);
}

// Frees the rows held so far and empties the source, so that a PGresult has one owner and is
// cleared once. Assigning a fresh Result() is therefore how the query methods drop old rows.
Result &Result::operator=(Result &&o) noexcept {
    if (this != &o) {
        if (r_)
            PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

int Result::rows() const { return r_ ? PQntuples(r_) : 0; }
int Result::columns() const { return r_ ? PQnfields(r_) : 0; }
unsigned Result::type(int col) const { return r_ ? PQftype(r_, col) : 0; }
// Without a result a value counts as null, which is what lets the getters below answer 0 or an
// empty view without checking the handle again.
bool Result::isNull(int row, int col) const { return !r_ || PQgetisnull(r_, row, col); }

std::int64_t Result::getInt(int row, int col) const {
    if (isNull(row, col))
        return 0;
    const char *v = PQgetvalue(r_, row, col);
    // Rows fetched by query() come as text and rows fetched by run() in binary, so both forms must
    // be read here. In text a boolean is "t" or "f", and a number is parsed as decimal.
    if (PQfformat(r_, col) == 0)
        return v[0] == 't' ? 1 : v[0] == 'f' ? 0 : std::strtoll(v, nullptr, 10);
    const int n = PQgetlength(r_, row, col);
    switch (PQftype(r_, col)) {
    case kBool: return v[0] != 0;
    // The cast to the column's own width restores the sign: bytes FF FE read as 65534 and become
    // -2. An oid is unsigned and is widened without such a cast, so large ones stay positive.
    case kInt2: return std::int16_t(readBigEndian(v, 2));
    case kInt4: return std::int32_t(readBigEndian(v, 4));
    case kOid: return std::int64_t(readBigEndian(v, 4));
    case kInt8: return std::int64_t(readBigEndian(v, 8));
    default: return n == 8 ? std::int64_t(readBigEndian(v, 8)) : 0;
    }
}

// NULL gives 0, as in getInt(). Floating columns are rebuilt from their bits at their own width, a
// float4 being widened afterwards; other binary types go through getInt(), and integers beyond
// 2^53 may be rounded on the way.
double Result::getDouble(int row, int col) const {
    if (isNull(row, col))
        return 0;
    const char *v = PQgetvalue(r_, row, col);
    if (PQfformat(r_, col) == 0)
        return std::strtod(v, nullptr);
    switch (PQftype(r_, col)) {
    case kFloat8: {
        const std::uint64_t bits = readBigEndian(v, 8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case kFloat4: {
        const auto bits = std::uint32_t(readBigEndian(v, 4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    default: return double(getInt(row, col));
    }
}

// The view leads into the result's own memory and ends with it, so copy the bytes before this
// Result is assigned to or destroyed. NULL and an empty value look the same here; isNull() tells
// them apart.
std::string_view Result::bytes(int row, int col) const {
    if (isNull(row, col))
        return {};
    return {PQgetvalue(r_, row, col), std::size_t(PQgetlength(r_, row, col))};
}

bool Result::latin1(int row, int col, std::string &out) const { return utf8ToLatin1(bytes(row, col), out); }

// libpq gives the count as text, and an empty string for commands that have none, such as BEGIN;
// those answer 0.
std::int64_t Result::affected() const {
    const char *n = r_ ? PQcmdTuples(r_) : "";
    return *n ? std::strtoll(n, nullptr, 10) : 0;
}

// ---- Connection ----

namespace {

// The steady clock is used because only differences matter, and a change of the machine's time
// must not make a session look idle or busy.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Call this just before a request whose answer is waited for. It also restarts the idle clock.
// Relaxed order is enough, as the counter does not guard other data.
void Connection::roundTrip() {
    roundTrips_.fetch_add(1, std::memory_order_relaxed);
    lastSentMs_ = nowMs();
}

std::int64_t Connection::idleMs() const { return nowMs() - lastSentMs_; }

// Sends without waiting for the answer, which settle() reads and drops before the next command. An
// ok status therefore means that the statement was sent, not that the server carried it out.
Status Connection::sendSoon(std::string_view sql, std::string_view file) {
    if (!conn_)
        return fail(ErrorCode::FileNotOpen, file, "no connection to the database server");
    // libpq refuses a new send while an earlier query still has results to read.
    settle();
    if (PQsendQuery(conn_, std::string(sql).c_str()) != 1)
        return failed(nullptr, file);
    // The idle clock restarts here too, but no round trip is counted, since nobody waits for this
    // answer.
    lastSentMs_ = nowMs();
    unsettled_ = true;
    return {};
}

// Does nothing until a quarter of the server's idle bound has passed: with a bound of 5000 ms,
// calls within the first 1250 ms send nothing. An empty query is then enough to restart the
// server's idle timer, and it leaves the transaction as it was. It has to be called often enough
// to fall between the quarter and the bound.
void Connection::keepAliveInTransaction(std::string_view file) {
    if (!conn_ || idleMs() < keys_.limits.idleInTransactionMs / 4)
        return;
    settle();   // the last one's answer, or the transaction reads as active
    if (inTransaction())
        sendSoon("", file);
}

Connection::~Connection() { close(); }

// Ending the session makes the server roll back an open transaction and release the session's
// advisory locks. The prepared names are forgotten with it because they exist only within that
// session. Calling it without a connection is allowed.
void Connection::close() {
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    ended_ = false;
    prepared_.clear();
    notices_ = 0;
    unsettled_ = false;
}

// Lets go of the handle without PQfinish(), so nothing is sent to the server and this call does
// not end the session there. Use close() when the session is to end.
void Connection::abandon() {
    conn_ = nullptr;
    ended_ = false;
    prepared_.clear();
    unsettled_ = false;
}

// Replaces a session already open. conn_ is set only at the very end, so after any failure the
// object is left without a connection and later calls report that.
Status Connection::open(const ConnectionKeys &keys, std::string_view file) {
    close();
    keys_ = keys;
    std::vector<const char *> names, values;
    // Empty settings are left out, so libpq falls back on its environment variables and defaults
    // for them. Only the pointer is kept: each string passed must outlive both the connect and the
    // ping below, which is why the values are named variables and not temporaries.
    auto put = [&](const char *name, const std::string &value) {
        if (!value.empty()) {
            names.push_back(name);
            values.push_back(value.c_str());
        }
    };
    put("host", keys.host);
    put("port", keys.port);
    put("dbname", keys.dbname);
    put("user", keys.user);
    put("sslmode", keys.sslmode);
    const SessionLimits &l = keys.limits;
    const auto text = [](long n) { return std::to_string(n); };
    // The server's own ends of the keepalives and the user time-out: on a
    // Unix socket the server and libpq ignore them.
    const std::string encoding = "UTF8", application = "tevo", timeout = "10", on = "1",
                      idle = text(l.keepalivesIdle), interval = text(l.keepalivesInterval),
                      count = text(l.keepalivesCount), userTimeout = text(l.tcpUserTimeoutMs),
                      options = "-c synchronous_commit=on -c standard_conforming_strings=on"
                                " -c max_parallel_workers_per_gather=0"
                                " -c idle_in_transaction_session_timeout=" + text(l.idleInTransactionMs) +
                                " -c lock_timeout=" + text(l.lockTimeoutMs) + " -c tcp_keepalives_idle=" + idle +
                                " -c tcp_keepalives_interval=" + interval + " -c tcp_keepalives_count=" + count +
                                " -c tcp_user_timeout=" + userTimeout;
    // Text crosses the connection as UTF-8 whatever the client machine's locale says, which the
    // Latin-1 conversions of Params and Result depend on.
    put("client_encoding", encoding);
    put("application_name", application);
    put("connect_timeout", timeout);
    put("keepalives", on);
    put("keepalives_idle", idle);
    put("keepalives_interval", interval);
    put("keepalives_count", count);
    put("tcp_user_timeout", userTimeout);
    // The server applies these when the session starts, so the time-outs and the durable commit
    // are in force before the first statement, and again after each reconnect through here.
    put("options", options);
    // libpq finds the end of both arrays by a null entry, so nothing may be put after this.
    names.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 makes libpq take dbname literally; otherwise a name containing "=" could be read
    // as a whole connection string.
    PGconn *c = PQconnectdbParams(names.data(), values.data(), 0);
    if (!c)
        return fail(ErrorCode::InternalError, file, "the database client could not allocate a connection");
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection and must be copied before PQfinish() frees it.
        const std::string message = PQerrorMessage(c);
        PQfinish(c);
        // No SQLSTATE comes with a failed start-up: a ping tells whether
        // anything answered at all.
        const PGPing ping = PQpingParams(names.data(), values.data(), 0);
        // A rejecting server, for instance one still starting up, did answer, so it counts as
        // reached but is also passed on separately.
        const ConnectFailure why = classifyConnectFailure(message, keys.dbname,
                                                          ping == PQPING_OK || ping == PQPING_REJECT,
                                                          ping == PQPING_REJECT);
        return connectFailure(why, file, keys.where(), keys.dbname, keys.user, message);
    }
    // The receiver keeps this object's address, so the Connection must stay at the same place
    // while the session lives.
    PQsetNoticeReceiver(c, noted, this);
    // The server reports its encoding during start-up, so this check costs no round trip. With
    // another encoding, characters that it lacks could not be stored.
    const char *encodingNow = PQparameterStatus(c, "server_encoding");
    if (!encodingNow || std::string_view(encodingNow) != "UTF8") {
        const std::string found = encodingNow ? encodingNow : "unknown";
        PQfinish(c);
        return fail(ErrorCode::NotDataFile, file,
                    "the database \"" + keys.dbname + "\" " + keys.where() + " keeps its text as " + found +
                        "; this program needs a database made with the encoding UTF8");
    }
    conn_ = c;
    return succeed();
}

// Decides whether a failure took the session with it. A constraint failure such as 23505 returns
// false at once; 08006, 57P01 or an empty SQLSTATE leads to the probe, which costs a round trip.
bool Connection::sessionLost(const std::string &sqlstate) {
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD || PQsocket(conn_) < 0)
        return true;
    // libpq may not have seen the end of the session yet (a write that
    // failed is told before the closed socket is read): a failure the
    // server did not send, or one that ends sessions, is checked by an
    // empty round trip.
    const bool endsSessions = sqlstate.empty() || sqlstate.compare(0, 2, "08") == 0 ||
                              sqlstate.compare(0, 4, "57P0") == 0;
    if (!endsSessions)
        return false;
    roundTrip();
    // An empty query succeeds even inside a failed transaction, so its failure speaks of the
    // session and not of the transaction's state.
    PGresult *probe = PQexec(conn_, "");
    const bool alive = probe && PQresultStatus(probe) == PGRES_EMPTY_QUERY && PQstatus(conn_) == CONNECTION_OK;
    if (probe)
        PQclear(probe);
    return !alive;
}

// Whether the server carried the statement out (with rows or without).
static bool succeeded(const PGresult *r) {
    // A missing result counts as a failure, and so does a query that a pipeline skipped after an
    // earlier error. An empty query has a status of its own and is not a success here, which is
    // why the probe above tests for it separately.
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

// Takes over r in either case: on success its rows pass to out, on failure failed() clears it. On
// failure out is left alone, so the callers empty it beforehand.
Status Connection::answer(PGresult *r, Result &out, std::string_view file) {
    if (!succeeded(r))
        return failed(r, file);
    out = Result(r);
    return succeed();
}

// Turns a failed result into a status and keeps its details in error_. It takes over r, which may
// be null when a request could not even be sent. If the session is lost it also closes the
// connection, so callers must check isOpen() before sending anything more, such as a rollback to a
// savepoint.
Status Connection::failed(PGresult *r, std::string_view file) {
    error_ = {};
    // The fields are copied first because they live in r, which is cleared below, and because the
    // SQLSTATE decides whether the session is probed.
    error_.sqlstate = field(r, PG_DIAG_SQLSTATE);
    error_.message = field(r, PG_DIAG_MESSAGE_PRIMARY);
    error_.constraint = field(r, PG_DIAG_CONSTRAINT_NAME);
    error_.table = field(r, PG_DIAG_TABLE_NAME);
    const bool lost = sessionLost(error_.sqlstate);
    if (error_.message.empty())
        error_.message = plainMessage(conn_ ? PQerrorMessage(conn_) : "no connection");
    if (r)
        PQclear(r);
    if (lost) {
        // The server rolls back whatever the session had open; the session
        // and its prepared statements are gone, and the caller may connect
        // again once the server is back.
        const std::string where = keys_.where();
        close();
        // The server's bound on a session idle in a frame: this workstation
        // stood still (hung, or its machine stopped) past it.
        if (error_.sqlstate == "25P03")
            return fail(ErrorCode::IoError, file,
                        "the database server " + where + " ended the connection after " +
                            std::to_string(keys_.limits.idleInTransactionMs) +
                            " ms in which this workstation sent it nothing in the middle of its work; what was "
                            "not yet committed was rolled back (" +
                            error_.message + ")");
        return fail(ErrorCode::IoError, file,
                    "the connection to the database server " + where +
                        " was lost; what was not yet committed was rolled back (" + error_.message + ")");
    }
    const ErrorCode code = errorForSqlState(error_.sqlstate);
    std::string detail = error_.message;
    if (code == ErrorCode::Busy && isRetryable(error_.sqlstate))
        detail = "another workstation's work conflicted with this one and it was rolled back; try again (" +
                 error_.message + ")";
    return fail(code, file, detail);
}

// Goes through the simple query protocol, so one string may hold several statements separated by
// semicolons, as the savepoint clean-up does. Prepared statements cannot do that.
Status Connection::exec(std::string_view sql, std::string_view file) {
    Result ignored;
    return query(sql, ignored, file);
}

// Checked before anything is sent, because libpq would cut a text value at its first NUL and the
// shortened value would be stored without an error. A NUL in the second parameter is reported as
// "value 2".
Status Connection::refused(const Params &params, std::string_view file) const {
    if (!conn_)
        return fail(ErrorCode::FileNotOpen, file, "no connection to the database server");
    if (params.textWithNul())
        return fail(ErrorCode::BadRequest, file,
                    "value " + std::to_string(params.textWithNul()) +
                        " holds a NUL character, which the database server cannot store in text");
    return {};
}

// A statement is prepared once for each set of parameter types it is run
// with: the types are fixed when it is prepared.
std::string Connection::preparedKey(const std::string &sql, const Params &params) {
    // The NUL cannot occur in the SQL that libpq sends, so it separates text from types without
    // doubt, and the commas keep types 2 and 5 apart from 25. Types 20 and 25 add "20,25," after
    // the NUL.
    std::string key = sql;
    key += '\0';
    for (unsigned t : params.types())
        key += std::to_string(t) + ",";
    return key;
}

// The first use in a session costs a round trip, later ones only a lookup. The name returned
// points into prepared_, so use it before anything can close the session and clear the map. The
// server keeps prepared statements through a rollback, so entries need no undoing when a
// transaction fails.
Status Connection::preparedName(const std::string &sql, const Params &params, const std::string *&name,
                                std::string_view file) {
    std::string key = preparedKey(sql, params);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        // The number is used up even when preparing fails, so a name is not tried twice.
        const std::string made = "tevo_" + std::to_string(nextName_++);
        std::vector<Oid> types(params.types().begin(), params.types().end());
        roundTrip();
        PGresult *p = PQprepare(conn_, made.c_str(), sql.c_str(), int(types.size()), types.data());
        if (!p || PQresultStatus(p) != PGRES_COMMAND_OK)
            return failed(p, file);
        PQclear(p);
        it = prepared_.emplace(std::move(key), made).first;
    }
    name = &it->second;
    return {};
}

// Reads the outstanding answer to its end, which frees the connection for the next command. The
// answers are dropped, errors among them. Notices may have arrived along with it, so they are
// collected here too.
void Connection::settle() {
    if (!unsettled_ || !conn_)
        return;
    unsettled_ = false;
    while (PGresult *r = PQgetResult(conn_))
        PQclear(r);
    takeNotices();
}

// Runs one prepared statement with its rows in binary. out is emptied first, so that a failure at
// any step does not leave the previous rows looking like an answer.
Status Connection::run(const std::string &sql, const Params &params, Result &out, std::string_view file) {
    out = Result();
    if (Status s = refused(params, file); !s.ok())
        return s;
    settle();
    const std::string *name = nullptr;
    if (Status s = preparedName(sql, params, name, file); !s.ok())
        return s;
    // The arrays are members reused from call to call, and they point into params, which must stay
    // unchanged until the server has answered.
    params.layout(values_, lengths_, formats_);
    roundTrip();
    PGresult *r = PQexecPrepared(conn_, name->c_str(), params.count(), values_.data(), lengths_.data(),
                                 formats_.data(), 1);
    // Notices are taken before the answer is judged, while the connection is still there: a lost
    // session makes answer() close it.
    takeNotices();
    return answer(r, out, file);
}

// Sends SAVEPOINT, the statement and RELEASE as one pipeline, so protecting a statement costs one
// round trip instead of three. It must be called inside a transaction, since the server refuses a
// savepoint elsewhere. When the statement fails, a second trip rolls back to the savepoint and the
// transaction stays usable.
Status Connection::runInSavepoint(const std::string &sql, const Params &params, Result &out, std::string_view file) {
    out = Result();
    if (Status s = refused(params, file); !s.ok())
        return s;
    settle();
    if (PQenterPipelineMode(conn_) != 1) {
        // No pipeline: the same three statements, one round trip each.
        if (Status s = savepoint("tevo_statement", file); !s.ok())
            return s;
        Status s = run(sql, params, out, file);
        if (s.ok())
            return releaseSavepoint("tevo_statement", file);
        // Rolling back to a savepoint leaves it standing, so it is released as well. After a lost
        // session there is nothing left to undo.
        if (isOpen())
            exec("ROLLBACK TO SAVEPOINT tevo_statement; RELEASE SAVEPOINT tevo_statement", file);
        return record(s, file);
    }
    std::string key = preparedKey(sql, params);
    auto known = prepared_.find(key);
    // A new name is chosen now but entered in prepared_ only once the server has confirmed it,
    // because the pipeline may fail before the preparation is reached.
    const std::string name = known != prepared_.end() ? known->second : "tevo_" + std::to_string(nextName_++);
    params.layout(values_, lengths_, formats_);
    int queries = 0;
    bool sent = PQsendQueryParams(conn_, "SAVEPOINT tevo_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    ++queries;
    // Positions are handed out in sending order, to match results to queries later. A new
    // statement gives savepoint 0, prepare 1, run 2, release 3; a known one gives savepoint 0, run
    // 1, release 2, with prepareAt at -1.
    const int prepareAt = known == prepared_.end() ? queries++ : -1;
    if (sent && prepareAt >= 0) {
        std::vector<Oid> types(params.types().begin(), params.types().end());
        sent = PQsendPrepare(conn_, name.c_str(), sql.c_str(), int(types.size()), types.data()) == 1;
    }
    const int runAt = queries++;
    sent = sent && PQsendQueryPrepared(conn_, name.c_str(), params.count(), values_.data(), lengths_.data(),
                                       formats_.data(), 1) == 1;
    sent = sent && PQsendQueryParams(conn_, "RELEASE SAVEPOINT tevo_statement", 0, nullptr, nullptr, nullptr,
                                     nullptr, 0) == 1;
    ++queries;
    // The sync makes the server answer and bounds an error: after a failure the server skips
    // everything up to this point. If a send failed, sent is false and no results are read below.
    sent = sent && PQpipelineSync(conn_) == 1;
    roundTrip();
    // The first result of each query, in order; a null ends each query's.
    std::vector<PGresult *> results(std::size_t(queries), nullptr);
    int at = 0;
    PGresult *current = nullptr;
    while (sent) {
        PGresult *r = PQgetResult(conn_);
        if (!r) {
            // A broken connection would go on giving nulls, so its state is checked as well as the
            // number of queries.
            if (at >= queries || PQstatus(conn_) == CONNECTION_BAD)
                break;
            // Null both ends a query's results and moves on to the next position, so this must run
            // once for each query, even for one that gave no result.
            results[std::size_t(at++)] = current;
            current = nullptr;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (current)
            PQclear(r);
        else
            current = r;
    }
    if (current)
        PQclear(current);
    // Pipeline mode can be left only after the results are read, and it must be left before the
    // roll-back below, as PQexec() is not allowed in it.
    PQexitPipelineMode(conn_);
    takeNotices();
    // A preparation that succeeded is kept even if running the statement failed, since the server
    // still knows the name and would refuse to prepare it again.
    if (prepareAt >= 0 && succeeded(results[std::size_t(prepareAt)]))
        prepared_.emplace(std::move(key), name);
    // The first query that failed tells why; what the pipeline skipped
    // after it says nothing of its own.
    int failedAt = -1;
    // If a new statement breaks a constraint, results 0 and 1 succeed, 2 holds the error and 3 is
    // only marked as skipped, so 2 is the one reported. If nothing could be sent, position 0 is
    // empty and counts as the failure.
    for (int i = 0; i < queries && failedAt < 0; ++i)
        if (!succeeded(results[std::size_t(i)]))
            failedAt = i;
    Status s;
    if (failedAt < 0) {
        out = Result(results[std::size_t(runAt)]);
        // out owns these rows now; without the null the clean-up loop would free them a second
        // time. The failed result below is nulled for the same reason, as failed() clears it.
        results[std::size_t(runAt)] = nullptr;
    } else {
        PGresult *why = results[std::size_t(failedAt)];
        results[std::size_t(failedAt)] = nullptr;
        s = failed(why, file);
        // When position 0 failed, the savepoint was never made and there is nothing to go back to.
        // isOpen() is asked because failed() may have closed the session.
        if (failedAt > 0 && isOpen())
            exec("ROLLBACK TO SAVEPOINT tevo_statement; RELEASE SAVEPOINT tevo_statement", file);
        s = record(s, file);
    }
    for (PGresult *r : results)
        if (r)
            PQclear(r);
    return s;
}

// The simple protocol returns values as text and, for several statements in one string, the result
// of the last one. The copy gives libpq the terminator that a string_view need not have.
Status Connection::query(std::string_view sql, Result &out, std::string_view file) {
    out = Result();
    if (!conn_)
        return fail(ErrorCode::FileNotOpen, file, "no connection to the database server");
    settle();
    roundTrip();
    PGresult *r = PQexec(conn_, std::string(sql).c_str());
    takeNotices();
    return answer(r, out, file);
}

Status Connection::run(const std::string &sql, const Params &params, std::string_view file) {
    Result ignored;
    return run(sql, params, ignored, file);
}

// A frame reads committed data afresh with each statement, so once it has the write lock it sees
// what earlier holders stored. The other mode keeps one snapshot for all its reads and cannot
// write.
Status Connection::begin(Mode mode, std::string_view file) {
    if (inTransaction())
        return fail(ErrorCode::TransactionActive, file);
    return exec(mode == Mode::Frame ? "BEGIN ISOLATION LEVEL READ COMMITTED READ WRITE"
                                    : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
                file);
}

Status Connection::commit(std::string_view file) {
    if (!inTransaction())
        return fail(ErrorCode::NoTransaction, file);
    // A transaction that failed earlier ends in a rollback however its end
    // is asked for; the commit must not report that as stored.
    const bool failedBefore = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    // For a failed transaction the server answers COMMIT with a rollback but without an error, so
    // this status alone would look like success. The state had to be read beforehand, as it is
    // gone afterwards.
    Status s = exec("COMMIT", file);
    if (s.ok() && failedBefore)
        return fail(ErrorCode::InternalError, file,
                    "the frame had failed and was rolled back; nothing of it was stored");
    return s;
}

Status Connection::rollback(std::string_view file) {
    if (!inTransaction())
        return fail(ErrorCode::NoTransaction, file);
    return exec("ROLLBACK", file);
}

// The name goes into the SQL unquoted, here and in the two methods below, so it must be a plain
// identifier.
Status Connection::savepoint(std::string_view name, std::string_view file) {
    return exec("SAVEPOINT " + std::string(name), file);
}

Status Connection::releaseSavepoint(std::string_view name, std::string_view file) {
    return exec("RELEASE SAVEPOINT " + std::string(name), file);
}

// The savepoint itself remains and can be rolled back to again; release it when it is no longer
// needed.
Status Connection::rollbackToSavepoint(std::string_view name, std::string_view file) {
    return exec("ROLLBACK TO SAVEPOINT " + std::string(name), file);
}

// A failed transaction counts as open, because it still has to be ended by rollback(). While a
// sent command's answer is unread, libpq reports the session as active and this gives false.
bool Connection::inTransaction() const {
    if (!conn_)
        return false;
    const PGTransactionStatusType t = PQtransactionStatus(conn_);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

// Does not wait: a lock held elsewhere gives an ok status with taken false, while a bad status
// means that the question itself failed. The lock belongs to the session, so it outlasts commits
// and rollbacks until it is let go or the session ends, and taking it twice needs two unlocks.
Status Connection::tryLock(std::int64_t key, bool shared, bool &taken, std::string_view file) {
    static const std::string exclusive = "SELECT pg_try_advisory_lock($1)";
    static const std::string sharedLock = "SELECT pg_try_advisory_lock_shared($1)";
    taken = false;
    Params p;
    p.add(key);
    Result r;
    Status s = run(shared ? sharedLock : exclusive, p, r, file);
    if (s.ok())
        taken = r.rows() == 1 && r.getInt(0, 0) != 0;
    return s;
}

// shared must be the same as when the lock was taken. The server answers false, with only a
// warning, for a lock this session does not hold; that is turned into an error here.
Status Connection::unlock(std::int64_t key, bool shared, std::string_view file) {
    static const std::string exclusive = "SELECT pg_advisory_unlock($1)";
    static const std::string sharedLock = "SELECT pg_advisory_unlock_shared($1)";
    Params p;
    p.add(key);
    Result r;
    Status s = run(shared ? sharedLock : exclusive, p, r, file);
    if (s.ok() && !(r.rows() == 1 && r.getInt(0, 0) != 0))
        return fail(ErrorCode::BadRequest, file, "a lock was let go that this session did not hold");
    return s;
}

// Lets locks go without waiting for the answer, so unlike unlock() it does not tell whether they
// were held. With thenCommit the unlocks and the commit travel together, and an ok status does not
// yet mean that the commit succeeded.
Status Connection::unlockSoon(const std::vector<std::int64_t> &keys, bool shared, std::string_view file,
                              bool thenCommit) {
    static const std::string one = "SELECT pg_advisory_unlock($1)";
    static const std::string oneShared = "SELECT pg_advisory_unlock_shared($1)";
    static const std::string many = "SELECT pg_advisory_unlock(k) FROM unnest($1::text::int8[]) AS k";
    static const std::string manyShared = "SELECT pg_advisory_unlock_shared(k) FROM unnest($1::text::int8[]) AS k";
    if (keys.empty())
        return thenCommit ? sendSoon("COMMIT", file) : Status{};
    if (!conn_)
        return fail(ErrorCode::FileNotOpen, file, "no connection to the database server");
    if (thenCommit) {
        // One simple query: the numbers are the program's own.
        std::string sql;
        // Keys 5 and 9, not shared, give "SELECT pg_advisory_unlock(5);SELECT
        // pg_advisory_unlock(9);COMMIT".
        for (std::int64_t k : keys)
            sql += std::string(shared ? "SELECT pg_advisory_unlock_shared(" : "SELECT pg_advisory_unlock(") +
                   std::to_string(k) + ");";
        return sendSoon(sql + "COMMIT", file);
    }
    settle();
    Params p;
    if (keys.size() == 1) {
        p.add(keys[0]);
    } else {
        // Several keys travel as one text value in the server's array form, "{5,9}" for 5 and 9,
        // which the SQL casts back to int8[]. The statement is thus prepared once, whatever the
        // number of keys.
        std::string list = "{";
        for (std::int64_t k : keys)
            list += (list.size() > 1 ? "," : "") + std::to_string(k);
        p.addText(list + "}");
    }
    const std::string &sql = keys.size() == 1 ? (shared ? oneShared : one) : (shared ? manyShared : many);
    const std::string *name = nullptr;
    if (Status s = preparedName(sql, p, name, file); !s.ok())
        return s;
    p.layout(values_, lengths_, formats_);
    if (PQsendQueryPrepared(conn_, name->c_str(), p.count(), values_.data(), lengths_.data(), formats_.data(), 1) != 1)
        return failed(nullptr, file);
    lastSentMs_ = nowMs();
    unsettled_ = true;
    return {};
}

// Looks for the end of the session without sending anything, so a connection that broke silently
// can still pass. A session found ended is closed here, so the caller must open it again before
// use.
bool Connection::alive() {
    if (!conn_)
        return false;
    // A session the server ended holds its last word and then the end of
    // the stream: one read takes the word, a second finds the end. A
    // socket with nothing waiting costs one look and no read.
    for (int look = 0; look < 2 && PQstatus(conn_) == CONNECTION_OK; ++look) {
        pollfd waiting{PQsocket(conn_), POLLIN, 0};
        // The time-out of 0 keeps poll() from waiting; with nothing to read, the state known so
        // far decides.
        if (::poll(&waiting, 1, 0) <= 0 || PQconsumeInput(conn_) != 1)
            break;
        PQisBusy(conn_);   // reads what came: the server's word reaches noted()
    }
    if (PQstatus(conn_) == CONNECTION_OK && !ended_) {
        takeNotices();
        return true;
    }
    close();
    return false;
}

int Connection::backendPid() const { return conn_ ? PQbackendPID(conn_) : 0; }

// Counts only the notices of other sessions, since a listening session is sent its own as well. It
// looks at what libpq has already read and does not read the socket itself. Each notice is
// allocated by libpq and must be freed here.
void Connection::takeNotices() {
    if (!conn_)
        return;
    const int me = PQbackendPID(conn_);
    while (PGnotify *n = PQnotifies(conn_)) {
        if (n->be_pid != me)
            ++notices_;
        PQfreemem(n);
    }
}

// Reads what has arrived, without a round trip, and returns the number of notices since the last
// call, including those gathered during other commands. -1 means that the connection cannot tell,
// which is not the same as 0, no notice.
int Connection::noticesFromOthers() {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || PQconsumeInput(conn_) != 1)
        return -1;
    takeNotices();
    const int n = notices_;
    // Reset so that a notice is reported once; the caller must act on the number it gets.
    notices_ = 0;
    return n;
}

} // namespace tevo::pg
