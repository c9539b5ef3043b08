// SQLite connections and statements: opening with the settings every
// connection runs with, busy waits, the schema catalogue, failures.
#include "storage/sqlite/sqlite_connection.h"

#include <sys/stat.h>

#include <chrono>
#include <map>
#include <mutex>

#include "runtime/values/strfuncs.h"
#include "storage/dataset.h"
#include "storage/frame_turns.h"
#include "storage/latin1_text.h"
#include "storage/record_codec_rows.h"
#include "storage/sqlite/sqlite_dialect.h"
#include "storage/sqlite/sqlite_locks.h"
#include "storage/sqlite/sqlite_memory.h"
#include "storage/sqlite/sqlite_wal_gather.h"

namespace tevo {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int busyHandler(void *p, int count) {
    auto *c = static_cast<SqliteConnection *>(p);
    Connection &owner = *c->owner();
    if (count == 0)
        owner.busyStartMs = nowMs();
    else if (nowMs() - owner.busyStartMs >= kFrameTurnAskedAfterMs)
        c->busyWaiting();
    if (nowMs() - owner.busyStartMs >= owner.busyLimit * 10)
        return 0;
    // A frame that has the database waits for a record this thread holds:
    // neither would move until a time-out, so this wait ends now.
    if (ThreadHolds *h = existingThreadHolds(owner.dataSetId); h && h->heldRecordWanted())
        return 0;
    busyWait();
    return 1;
}

int collate(void *, int na, const void *a, int nb, const void *b) { return compareNoCaseUtf8(a, na, b, nb); }

// An existing non-empty file must start as a database does. The check
// reads the header through the connection itself: a descriptor of the
// database opened and closed beside SQLite's would drop every POSIX lock
// this process holds on the file (the close of any descriptor of a file
// does), SQLite's own included, and another process could then take the
// file for its own alone, checkpoint and delete the write-ahead log under
// this one. Reading the schema cookie reads page 1 and writes nothing, so a
// foreign file is left as it was.
Status checkHeader(sqlite3 *db, const std::string &path) {
    int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return succeed();
    if ((rc & 0xFF) == SQLITE_NOTADB)
        return fail(ErrorCode::NotDataFile, path, "the file at the data path is no database; it was left as it is");
    return {};   // anything else is told by the statements that follow
}

// The databases this process has connections to, with how many each; any
// logical thread or OS thread may ask.
struct OpenDatabases {
    std::mutex lock;
    std::map<std::string, int> paths;
};

// Never destroyed: a connection may close after the program's statics have
// gone (one kept by an exit handler), and it still counts itself out.
OpenDatabases &openDatabases() {
    static auto *open = new OpenDatabases;
    return *open;
}

bool sameFile(const struct stat &a, const std::string &path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int countCommit(void *counter) {
    ++*static_cast<long *>(counter);
    return 0;
}

// A record's row of a statement, read without a call through the seam.
struct SqliteRow {
    sqlite3_stmt *s;
    std::int64_t integer(int col) const { return sqlite3_column_int64(s, col); }
    double real(int col) const { return sqlite3_column_double(s, col); }
    std::string_view bytes(int col) const {
        auto *p = static_cast<const char *>(sqlite3_column_blob(s, col));
        return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(s, col))) : std::string_view();
    }
    ColumnKind kind(int col) const {
        switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: return ColumnKind::Int;
        case SQLITE_FLOAT: return ColumnKind::Real;
        case SQLITE_BLOB: return ColumnKind::Blob;
        case SQLITE_NULL: return ColumnKind::Null;
        default: return ColumnKind::Text;
        }
    }
};

} // namespace

Status sqliteFailure(sqlite3 *db, int rc, std::string_view file) {
    // By SQLite's primary result code; any other is an internal error.
    static constexpr std::pair<int, ErrorCode> kCodes[] = {
        {SQLITE_BUSY, ErrorCode::Busy},           {SQLITE_LOCKED, ErrorCode::Busy},
        {SQLITE_FULL, ErrorCode::DiskFull},       {SQLITE_IOERR, ErrorCode::IoError},
        {SQLITE_NOTADB, ErrorCode::NotDataFile},  {SQLITE_CORRUPT, ErrorCode::NotDataFile},
        {SQLITE_CANTOPEN, ErrorCode::PathNotFound}, {SQLITE_READONLY, ErrorCode::AccessDenied},
        {SQLITE_PERM, ErrorCode::AccessDenied},   {SQLITE_AUTH, ErrorCode::AccessDenied},
        {SQLITE_CONSTRAINT, ErrorCode::DuplicateKey},
    };
    ErrorCode code = ErrorCode::InternalError;
    for (const auto &[primary, mapped] : kCodes)
        if ((rc & 0xFF) == primary)
            code = mapped;
    // SQLite's own code and message stay behind the layer's outcome.
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return failSystem(code, file, why, db ? sqlite3_extended_errcode(db) : rc, why);
}

Status SqliteStatement::failure(std::string_view file) { return sqliteFailure(db_, rc_, file); }

StepResult SqliteStatement::beginFrame() {
    frameOf_->frameBeginning();
    rc_ = sqlite3_step(s_);
    frameOf_->frameBegun();
    return rc_ == SQLITE_DONE ? StepResult::Done : StepResult::Failed;
}

void SqliteConnection::frameBeginning() {
    beginning_ = true;
    if (!waits_.isOpen() && !waits_.open(lockPath_).ok())
        return;   // no turns then; the busy wait still bounds the frame's
    const std::int64_t start = nowMs();
    while (waits_.lockedElsewhere(kFrameWaitByte) && nowMs() - start < kFrameTurnGivenMs) {
        // A waiter may want a record this thread holds: then it cannot go
        // first, and this frame's own wait gives way to it instead.
        if (ThreadHolds *h = existingThreadHolds(owner_->dataSetId); h && h->heldRecordWanted())
            break;
        busyWait();
    }
}

void SqliteConnection::busyWaiting() {
    if (beginning_ && !waitTold_ && waits_.isOpen())
        waitTold_ = waits_.tryLock(kFrameWaitByte, 1, false);
}

void SqliteConnection::frameBegun() {
    beginning_ = false;
    if (waitTold_)
        waits_.unlock(kFrameWaitByte, 1);
    waitTold_ = false;
}

std::int64_t SqliteStatement::integer(int col) { return SqliteRow{s_}.integer(col); }
double SqliteStatement::real(int col) { return SqliteRow{s_}.real(col); }
std::string_view SqliteStatement::bytes(int col) { return SqliteRow{s_}.bytes(col); }
ColumnKind SqliteStatement::kind(int col) { return SqliteRow{s_}.kind(col); }

void SqliteStatement::bindRecord(const RecordCodec &codec, int first, const std::uint8_t *rec, const char *only) {
    codec.bindRecordTo(*this, first, rec, only);
}

Status SqliteStatement::readRecord(const RecordCodec &codec, int first, std::uint8_t *rec, std::string_view file) {
    SqliteRow row{s_};
    return codec.readRecordFrom(row, first, rec, file);
}

SqliteConnection::~SqliteConnection() {
    dataVersion_.reset();
    schemaVersion_.reset();
    if (db_)
        sqlite3_close_v2(db_);
    if (!path_.empty()) {
        OpenDatabases &open = openDatabases();
        std::lock_guard<std::mutex> g(open.lock);
        if (--open.paths[path_] <= 0)
            open.paths.erase(path_);
    }
}

bool isOpenDatabaseFile(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    OpenDatabases &open = openDatabases();
    std::lock_guard<std::mutex> g(open.lock);
    for (const auto &[db, count] : open.paths)
        if (sameFile(st, db) || sameFile(st, db + "-wal") || sameFile(st, db + "-shm"))
            return true;
    return false;
}

Status SqliteConnection::open(const DataSet &ds, Connection &owner) {
    owner_ = &owner;
    reads_ = ds.readCounter();
    {
        OpenDatabases &open = openDatabases();
        std::lock_guard<std::mutex> g(open.lock);
        ++open.paths[path_ = ds.databasePath()];
    }
    lockPath_ = ds.lockPath();
    configureSqlite();
    int rc = sqlite3_open_v2(ds.databasePath().c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             sqliteWalGatherVfs());
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_handler(db_, busyHandler, this);
    }
    Status s = rc == SQLITE_OK ? checkHeader(db_, ds.databasePath()) : sqliteFailure(db_, rc, ds.databasePath());
    if (!s.ok()) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return s;
    }
    if (struct stat st {}; ::stat(path_.c_str(), &st) == 0) {
        fileDevice_ = std::uint64_t(st.st_dev);
        fileInode_ = std::uint64_t(st.st_ino);
    }
    sqlite3_create_collation(db_, kNoCaseCollation, SQLITE_UTF8, nullptr, collate);
    // A new database is made of 1 KiB pages: a save writes some fifty
    // pages, most of them index leaves that gain one short entry, and the
    // durable commit copies and flushes every byte of each. A database made
    // before keeps its pages (the pragma changes nothing there).
    // The database file is read through a memory map of up to 2 GiB (SQLite
    // caps it lower where it was built so): connections live on from
    // thread to thread (see dataset.h), so a page once touched costs nothing
    // to read again, where a read call costs a system call every time the
    // page cache has let the page go. A list over a million rows touches
    // pages scattered over the whole file, far more than the cache holds.
    // The map only reads: writes still go through the log, and pages the
    // log holds are read from it. The file never shrinks under the map
    // (which would fault): without a vacuum, which nothing here runs, freed
    // pages stay in the file for reuse.
    // The page cache is small, 2 MiB (taken as used): every commit that adds
    // pages walks the whole cache, so a larger one made each save slower
    // for nothing; mapped pages are not held in it. The write-ahead log is
    // copied back into the database every 65,536 pages (some 68 MB of log)
    // rather than every 1,000, which checkpointed every few saves: a save
    // writes the same index leaves again and again, and a longer log copies
    // each of them once for more saves.
    s = exec("PRAGMA page_size=1024;", ds.databasePath());
    if (!s.ok())
        return s;
    s = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"
             " PRAGMA cache_size=-2048; PRAGMA mmap_size=2147483648; PRAGMA wal_autocheckpoint=65536;"
             " PRAGMA temp_store=MEMORY;",
             ds.databasePath());
    if (!s.ok())
        return s;
    return exec("CREATE TABLE IF NOT EXISTS tevo_files(name TEXT PRIMARY KEY COLLATE NOCASE,"
                " number INTEGER NOT NULL UNIQUE)",
                ds.databasePath());
}

std::unique_ptr<Statement> SqliteConnection::prepare(const std::string &sql, std::string_view file) {
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqliteFailure(db_, rc, file);
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(db_, s, sql == owner_->dialect().beginFrame() ? this : nullptr, reads_);
}

Status SqliteConnection::exec(const char *sql, std::string_view file) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? succeed() : sqliteFailure(db_, rc, file);
}

std::int64_t SqliteConnection::pragmaValue(std::unique_ptr<SqliteStatement> &s, const char *sql) {
    if (!s) {
        sqlite3_stmt *p = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &p, nullptr) != SQLITE_OK)
            return -1;
        s = std::make_unique<SqliteStatement>(db_, p);
    }
    const std::int64_t v = s->step() == StepResult::Row ? s->integer(0) : -1;
    s->reset();
    return v;
}

Status SqliteConnection::storedTable(const std::string &table, StoredTable &out) {
    out = {};
    Query q(owner_->statement("SELECT type, name, ifnull(sql,'') FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE",
                              table));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bindText(1, table);
    StepResult r;
    while ((r = q.step()) == StepResult::Row) {
        std::string type(q.bytes(0)), name(q.bytes(1)), sql(q.bytes(2));
        if (type == "table")
            out.tableSql = sql;
        else if (type == "index")
            out.indexes.emplace_back(UPPER(name), sql);
    }
    return r == StepResult::Done ? Status{} : q.failure(table);
}

void SqliteConnection::countCommits(long *counter) {
    sqlite3_commit_hook(db_, counter ? countCommit : nullptr, counter);
}

void SqliteStatement::tally(ReadCount &count) {
    if (rc_ == SQLITE_ROW)
        ++count.rows;
    // Asked and cleared at every counted step, so nothing is counted twice.
    count.sorts += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_SORT, 1);
    count.scanned += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
}

// The thread's frames end with its connections: what they wrote is taken
// back, then every hold they kept goes.
void SqliteConnection::closing() {
    if (inTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (owner_)
        if (ThreadHolds *h = existingThreadHolds(owner_->dataSetId))
            h->frameEnded();
}

// A statement stepped and never reset keeps a read transaction open, and
// the next thread would read that old state of the data set: each is reset.
bool SqliteConnection::release() {
    if (!db_ || inTransaction())
        return false;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s))
            sqlite3_reset(s);
    sqlite3_commit_hook(db_, nullptr, nullptr);
    return !inTransaction();
}

bool SqliteConnection::stillCurrent() {
    struct stat st {};
    return db_ && fileInode_ != 0 && ::stat(path_.c_str(), &st) == 0 && std::uint64_t(st.st_dev) == fileDevice_
           && std::uint64_t(st.st_ino) == fileInode_;
}

sqlite3 *sqliteHandle(Connection &c) { return static_cast<SqliteConnection &>(c.link()).handle(); }

} // namespace tevo
