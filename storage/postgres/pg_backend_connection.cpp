// Statements, frames, the change stamp and table checks of a thread's
// connection to a PostgreSQL data set.
#include "storage/postgres/pg_backend_connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "runtime/values/joined.h"
#include "storage/dataset.h"
#include "storage/frame_turns.h"
#include "storage/postgres/pg_holds.h"
#include "storage/postgres/pg_integrity.h"
#include "storage/postgres/pg_locks.h"
#include "storage/postgres/pg_schema.h"
#include "storage/postgres/pg_types.h"
#include "storage/record_codec_rows.h"
#include "storage/schema.h"
#include "storage/wait_notice.h"

namespace tevo::pg {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<std::uint64_t> committed{0};

// The channel of the notices frames send as they commit.
constexpr const char *kCommitChannel = "tevo_stamp";

bool startsWith(const std::string &sql, std::string_view word) {
    if (sql.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(sql[i])) != word[i])
            return false;
    return sql.size() == word.size() || !std::isalpha(static_cast<unsigned char>(sql[word.size()]));
}

PgStatement::Kind kindOf(const std::string &sql, const Dialect &d) {
    using K = PgStatement::Kind;
    if (sql == d.beginFrame())
        return K::BeginFrame;
    if (startsWith(sql, "COMMIT") || startsWith(sql, "END"))
        return K::Commit;
    if (startsWith(sql, "ROLLBACK"))
        return sql.find(" TO ") == std::string::npos ? K::Rollback : K::Control;
    if (startsWith(sql, "BEGIN") || startsWith(sql, "SAVEPOINT") || startsWith(sql, "RELEASE"))
        return K::Control;
    // An INSERT answering rows of its own is read as a query.
    if (startsWith(sql, "INSERT"))
        return sql.find(" RETURNING ") == std::string::npos ? K::Insert : K::Read;
    if (startsWith(sql, "UPDATE") || startsWith(sql, "DELETE"))
        return K::Write;
    return K::Read;
}

// A record's row of a result, read without a call through the seam.
struct PgRow {
    const Result &r;
    int row;
    std::int64_t integer(int col) const { return r.getInt(row, col); }
    double real(int col) const { return r.getDouble(row, col); }
    std::string_view bytes(int col) const { return r.bytes(row, col); }
    ColumnKind kind(int col) const;
};

ColumnKind kindOfColumn(const Result &r, int row, int col) {
    if (r.isNull(row, col))
        return ColumnKind::Null;
    switch (r.type(col)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return ColumnKind::Int;
    case kFloat4:
    case kFloat8:
    case kNumeric: return ColumnKind::Real;
    case kBytea: return ColumnKind::Blob;
    default: return ColumnKind::Text;
    }
}

ColumnKind PgRow::kind(int col) const { return kindOfColumn(r, row, col); }

} // namespace

std::string serverParameters(const std::string &sql) {
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '?' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out += '$';
            continue;
        }
        out += ch;
    }
    return out;
}

// ---- PgStatement ----

PgStatement::Value &PgStatement::slot(int i) {
    if (i < 1)
        i = 1;
    if (values_.size() < std::size_t(i))
        values_.resize(std::size_t(i));
    return values_[std::size_t(i - 1)];
}

const Params &PgStatement::params() {
    params_.clear();
    for (const Value &v : values_) {
        switch (v.kind) {
        case Value::Int: params_.add(v.i); break;
        case Value::Real: params_.add(v.d); break;
        case Value::Text: params_.addText(v.s); break;
        case Value::TextInPlace: params_.addText(v.view); break;
        case Value::Blob: params_.addBytes(v.s); break;
        case Value::None: params_.addNull(); break;
        }
    }
    return params_;
}

StepResult PgStatement::step() {
    if (row_ < 0) {
        status_ = c_.execute(*this, result_, "");
        if (!status_.ok())
            return StepResult::Failed;
        row_ = 0;
        if (kind_ == Kind::Read)
            c_.rowsSent(result_.rows());
    } else if (row_ < result_.rows()) {
        ++row_;
    }
    if (kind_ == Kind::Read && row_ < result_.rows())
        return StepResult::Row;
    return StepResult::Done;
}

Status PgStatement::failure(std::string_view file) {
    Status s = status_;
    return record(std::move(s), file);
}

void PgStatement::reset() {
    row_ = -1;
    result_ = Result();
}

void PgStatement::finish() {
    reset();
    values_.clear();
}

ColumnKind PgStatement::kind(int col) { return kindOfColumn(result_, row_, col); }

void PgStatement::bindRecord(const RecordCodec &codec, int first, const std::uint8_t *rec, const char *only) {
    codec.bindRecordTo(*this, first, rec, only);
}

Status PgStatement::readRecord(const RecordCodec &codec, int first, std::uint8_t *rec, std::string_view file) {
    PgRow row{result_, row_};
    return codec.readRecordFrom(row, first, rec, file);
}

// ---- PgBackendConnection ----

std::uint64_t processCommits() { return committed.load(std::memory_order_acquire); }

Status PgBackendConnection::open(const DataSet &ds, tevo::Connection &owner) {
    owner_ = &owner;
    dataSetId_ = ds.id();
    reads_ = ds.readCounter();
    where_ = ds.databasePath();
    Status s = connect(where_);
    if (s.ok())
        s = ensureDataSetObjects(pg_, where_);
    if (!s.ok())
        pg_.close();
    return s;
}

Status PgBackendConnection::connect(std::string_view file) {
    // Whatever was committed while no session listened is not known.
    known_ = kNoStamp;
    frame_ = kNoStamp;
    Status s = pg_.open(keys_, file);
    if (s.ok())
        s = pg_.exec(joined({"LISTEN ", kCommitChannel}), file);
    if (!s.ok())
        pg_.close();
    return s;
}

Status PgBackendConnection::ready(std::string_view file) {
    if (pg_.isOpen())
        return {};
    if (owner_ && owner_->frameDepth > 0)
        return fail(ErrorCode::IoError, file,
                    "the connection to the database server was lost during the frame; nothing of it was stored");
    return connect(file);
}

std::unique_ptr<Statement> PgBackendConnection::prepare(const std::string &sql, std::string_view) {
    const PgStatement::Kind kind = kindOf(sql, owner_->dialect());
    std::string text = serverParameters(sql);
    if (kind == PgStatement::Kind::Insert)
        text += " RETURNING rowid";
    return std::make_unique<PgStatement>(*this, std::move(text), kind);
}

Status PgBackendConnection::exec(const char *sql, std::string_view file) {
    if (Status s = ready(file); !s.ok())
        return s;
    return pg_.exec(sql, file);
}

Status PgBackendConnection::execute(PgStatement &s, Result &out, std::string_view file) {
    using K = PgStatement::Kind;
    if (file.empty())
        file = where_;
    switch (s.statementKind()) {
    case K::Rollback:
        inFrame_ = false;
        frame_ = kNoStamp;
        // A lost session took its transaction with it.
        if (!pg_.isOpen() || !pg_.inTransaction())
            return {};
        return pg_.run(s.sql(), s.params(), out, file);
    case K::Commit: {
        const bool frame = inFrame_;
        const Stamp stamped = frame_;
        inFrame_ = false;
        frame_ = kNoStamp;
        if (!pg_.isOpen())
            return fail(ErrorCode::IoError, file,
                        "the connection to the database server was lost; nothing of the frame was stored");
        Status st = pg_.commit(file);
        if (st.ok() && frame) {
            if (commits_)
                ++*commits_;
            // The stamp stands as the frame left it: no other connection
            // could commit while the frame held the write lock. Other
            // connections of the process learn of the commit by the count.
            const std::uint64_t before = committed.fetch_add(1, std::memory_order_acq_rel);
            if (stamped[0] >= 0 && known_[0] >= 0 && knownCommits_ == before) {
                known_ = stamped;
                knownCommits_ = before + 1;
                knownAtUs_ = nowUs();
            } else {
                known_ = kNoStamp;
            }
        }
        return st;
    }
    case K::BeginFrame:
        if (Status st = ready(file); !st.ok())
            return st;
        return beginFrame(file);
    case K::Control:
        if (Status st = ready(file); !st.ok())
            return st;
        return pg_.run(s.sql(), s.params(), out, file);
    default:
        if (Status st = ready(file); !st.ok())
            return st;
        return guarded(s, out, file);
    }
}

void PgBackendConnection::keepAlive() { pg_.keepAliveInTransaction("keepalive"); }

Status PgBackendConnection::guarded(PgStatement &s, Result &out, std::string_view file) {
    const bool writes = s.statementKind() != PgStatement::Kind::Read;
    const bool insert = s.statementKind() == PgStatement::Kind::Insert;
    const bool guard = inFrame_ && pg_.inTransaction();
    Status st = guard ? pg_.runInSavepoint(s.sql(), s.params(), out, file) : pg_.run(s.sql(), s.params(), out, file);
    if (PgThreadHolds *h = existingPgThreadHolds(dataSetId_))
        h->keepAlive();
    if (st.ok() && writes) {
        changes_ = out.affected();
        if (insert && out.rows() == 1)
            lastInsert_ = out.getInt(0, 0);
    }
    return st;
}

namespace {

// The statements that take a frame's write lock and move the stamp on in
// one. The notice goes out when the frame commits, never when it is rolled
// back; the server sends one a transaction however often it is asked.
std::string takeWriteLock(const std::string &condition, const std::string &alsoReturned) {
    return joined({"UPDATE ", kStampTable, " SET data = data + 1 WHERE ", condition,
                    " RETURNING data, schema, pg_notify('", kCommitChannel, "', '')::text", alsoReturned});
}

const std::string kWriteLockTried = "pg_try_advisory_xact_lock(" + std::to_string(kWriteLock) + ")";
const std::string kWaitLock = std::to_string(kFrameWaitLock);

} // namespace

// The write lock is tried, never waited for on the server: a wait there
// would block every logical thread of the program.
//
// Turns: a frame that has waited kFrameTurnAskedAfterMs asks for its turn
// with a shared session lock on kFrameWaitLock, and lets it go in the
// statement that gives it the write lock (or when it gives up). A frame
// about to begin takes the write lock, for its first kFrameTurnGivenMs,
// only when it can take kFrameWaitLock alone (and lets that go at once):
// the look rides on the statement that tries the write lock, so a begin no
// one waits for costs no round trip more. CASE fixes the order: the look
// comes first, and the write lock is not tried while someone waits. A
// frame's own ask never stops it: a session's locks do not conflict with
// each other.
Status PgBackendConnection::beginFrame(std::string_view file) {
    static const std::string take = takeWriteLock(kWriteLockTried, "");
    static const std::string takeAfterWaiters =
        takeWriteLock("CASE WHEN NOT pg_try_advisory_lock(" + kWaitLock + ") THEN false WHEN NOT pg_advisory_unlock(" +
                          kWaitLock + ") THEN false ELSE " + kWriteLockTried + " END",
                      "");
    static const std::string takeAsked = takeWriteLock(kWriteLockTried, ", pg_advisory_unlock_shared(" + kWaitLock + ")");
    static const std::string ask = "SELECT pg_try_advisory_lock_shared(" + kWaitLock + ")";
    static const std::string askNoMore = "SELECT pg_advisory_unlock_shared(" + kWaitLock + ")";
    if (pg_.inTransaction())
        return fail(ErrorCode::TransactionActive, file);
    // The begin and the first try in one round trip.
    static const std::string beginAndTake = owner_->dialect().beginFrame() + "; " + takeAfterWaiters;
    const std::int64_t start = nowMs();
    // A workstation that stopped answering while it held the lock loses it
    // when the server ends its session, after the bound of its connection
    // file, which by default lies well inside this wait's limit.
    const std::int64_t limit = owner_->busyLimit * 10;
    bool asked = false;
    AnotherWorkstationWait wait;
    const auto giveUp = [&](Status why, std::string_view what = {}) {
        if (pg_.isOpen()) {
            pg_.rollback(file);
            if (asked)
                pg_.exec(askNoMore, file);
        }
        wait.ended(!what.empty()                  ? what
                   : why.code == ErrorCode::Busy ? "it did not finish in time; nothing was saved here"
                                                 : "the wait was cut short; nothing was saved here");
        return record(why, file);
    };
    for (bool first = true;; first = false) {
        const std::int64_t waited = nowMs() - start;
        Result r;
        Status s = first                       ? pg_.query(beginAndTake, r, file)
                   : asked                     ? pg_.run(takeAsked, {}, r, file)
                   : waited < kFrameTurnGivenMs ? pg_.run(takeAfterWaiters, {}, r, file)
                                                : pg_.run(take, {}, r, file);
        if (!s.ok())
            return giveUp(s);
        if (r.rows() == 1) {
            inFrame_ = true;
            frame_ = {r.getInt(0, 0), r.getInt(0, 1)};
            wait.ended("it has finished; saving here goes on");
            return {};
        }
        // A frame that has the lock waits for a record this thread holds:
        // neither would move until a time-out, so this wait ends now.
        PgThreadHolds *h = existingPgThreadHolds(dataSetId_);
        if (h && h->heldRecordWanted())
            return giveUp(fail(ErrorCode::Busy, file, "another user is writing to the data; try again"),
                          "it waits for a record held here; nothing was saved here");
        if (waited >= limit)
            return giveUp(fail(ErrorCode::Busy, file,
                               "another workstation has been saving for " + std::to_string(waited / 1000) +
                                   " seconds and still holds the data; nothing of this work was saved; try again"));
        wait.waited(waited);
        if (h)
            h->keepAlive();
        // Asked again until had: a frame about to begin holds the lock
        // alone for a moment as it looks.
        if (!asked && waited >= kFrameTurnAskedAfterMs) {
            Result a;
            if (Status st = pg_.run(ask, {}, a, file); !st.ok())
                return giveUp(st);
            asked = a.rows() == 1 && a.getInt(0, 0) != 0;
        }
        busyWait();
    }
}

std::int64_t PgBackendConnection::version(int column) {
    if (!pg_.isOpen())
        return -1;
    const auto at = std::size_t(column);
    if (pg_.inTransaction()) {
        if (inFrame_ && frame_[0] >= 0)
            return frame_[at];
        // A snapshot's reads answer as it stands: so does its stamp.
        return readStamp()[at];
    }
    // Counted before the server is asked: a commit while it answers is
    // asked about again, never missed.
    const std::uint64_t commits = processCommits();
    const std::int64_t now = nowUs();
    const int notices = pg_.noticesFromOthers();
    if (known_[0] >= 0 && notices == 0 && commits == knownCommits_ && now - knownAtUs_ < kStampTrusted)
        return known_[at];
    known_ = readStamp();
    knownCommits_ = commits;
    knownAtUs_ = now;
    return known_[at];
}

Stamp PgBackendConnection::readStamp() {
    static const std::string sql = joined({"SELECT data, schema FROM ", kStampTable});
    if (!pg_.isOpen())
        return kNoStamp;
    Result r;
    if (!pg_.run(sql, {}, r, where_).ok() || r.rows() != 1)
        return kNoStamp;
    return {r.getInt(0, 0), r.getInt(0, 1)};
}

Status PgBackendConnection::storedTable(const std::string &table, StoredTable &out) {
    out = {};
    return fail(ErrorCode::BadRequest, table, "the stored texts of a table are not kept on a database server");
}

Status PgBackendConnection::checkOrMakeTable(tevo::Connection &, const tevo::TableDefinition &def, bool make,
                                             TableState &state) {
    if (Status s = ready(def.table); !s.ok())
        return s;
    const pg::TableDefinition mine = pg::tableDefinition(def.table, *def.decl, *def.codec);
    Status s = checkTable(pg_, mine, state.number);
    if (s.ok() && state.number > 0) {
        rememberTable(keys_, mine);
        return s;
    }
    if (!s.ok() && s.code != ErrorCode::FileNotFound)
        return s;
    if (!make)
        return {ErrorCode::FileNotFound, std::string(errorText(ErrorCode::FileNotFound))};
    s = ensureTable(pg_, mine, true, state.number);
    if (!s.ok())
        return s;
    rememberTable(keys_, mine);
    state.created = true;
    static const std::string moved = joined({"UPDATE ", kStampTable, " SET schema = schema + 1 RETURNING schema"});
    Result r;
    s = pg_.run(moved, {}, r, def.table);
    // This frame moved the schema on itself: what it knew of it moves too.
    if (s.ok() && inFrame_ && frame_[0] >= 0 && r.rows() == 1) {
        frame_[1] = r.getInt(0, 0);
    } else {
        frame_ = kNoStamp;
        known_ = kNoStamp;
    }
    return s;
}

void PgBackendConnection::closing() {
    if (pg_.isOpen() && pg_.inTransaction())
        pg_.rollback(where_);
    inFrame_ = false;
    if (PgThreadHolds *h = existingPgThreadHolds(dataSetId_))
        h->frameEnded();
}

} // namespace tevo::pg
