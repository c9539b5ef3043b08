// Data sets, per-thread connections, prepared statements and busy waits.
#include "storage/dataset.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"
#include "storage/latin1_text.h"
#include "storage/locks.h"

namespace tevo {

namespace {

std::atomic<std::uint64_t> nextDataSetId{1};
std::atomic<std::uint64_t> nextConnectionSerial{1};

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int busyHandler(void *p, int count) {
    auto *c = static_cast<Connection *>(p);
    if (count == 0)
        c->busyStartMs = nowMs();
    if (nowMs() - c->busyStartMs >= c->busyLimit * 10)
        return 0;
    // A frame that has the database waits for a record this thread holds:
    // neither would move until a time-out, so this wait ends now.
    if (ThreadHolds *h = existingThreadHolds(c->dataSetId); h && h->heldRecordWanted())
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

using ConnectionMap = std::map<std::uint64_t, std::unique_ptr<Connection>>;

ThreadLocal<ConnectionMap> &threadConnections() {
    static ThreadLocal<ConnectionMap> slot;
    return slot;
}

} // namespace

DataSet::DataSet(std::string folder)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), id_(nextDataSetId++) {
    dbPath_ = folder_ + "/tevo.db";
    lockPath_ = folder_ + "/tevo.lck";
}

Connection::Connection() : serial(nextConnectionSerial++) {}

Connection::~Connection() {
    for (auto &[sql, s] : statements_)
        sqlite3_finalize(s);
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

Status Connection::open(const DataSet &ds) {
    dataSetId = ds.id();
    {
        OpenDatabases &open = openDatabases();
        std::lock_guard<std::mutex> g(open.lock);
        ++open.paths[path_ = ds.databasePath()];
    }
    // Memory statistics take a global mutex at every allocation and nothing
    // here reads them; the setting must come before SQLite starts.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    int rc = sqlite3_open_v2(ds.databasePath().c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_handler(db_, busyHandler, this);
    }
    Status s = rc == SQLITE_OK ? checkHeader(db_, ds.databasePath()) : failure(rc, ds.databasePath());
    if (!s.ok()) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return s;
    }
    sqlite3_create_collation(db_, kNoCaseCollation, SQLITE_UTF8, nullptr, collate);
    // A new database is made of 1 KiB pages: a save writes some fifty
    // pages, most of them index leaves that gain one short entry, and the
    // durable commit copies and flushes every byte of each. A database made
    // before keeps its pages (the pragma changes nothing there).
    // Reads go through a memory map of up to 1 GiB (address space, not
    // memory): a page of a large file that the system already caches costs
    // no read call, so paging a list of a million rows costs about what it
    // does over ten thousand. The page cache is therefore small, 2 MiB
    // (taken as used): it holds what a frame writes and the pages the log
    // holds, and every commit that adds pages walks the whole cache, so a
    // larger one made each save slower for nothing. The write-ahead log is
    // copied back into the database every 16,384 pages rather than every
    // 1,000, which checkpointed every few saves.
    s = exec("PRAGMA page_size=1024;", ds.databasePath());
    if (!s.ok())
        return s;
    s = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"
             " PRAGMA cache_size=-2048; PRAGMA mmap_size=1073741824; PRAGMA wal_autocheckpoint=16384;"
             " PRAGMA temp_store=MEMORY;",
             ds.databasePath());
    if (!s.ok())
        return s;
    return exec("CREATE TABLE IF NOT EXISTS tevo_files(name TEXT PRIMARY KEY COLLATE NOCASE,"
                " number INTEGER NOT NULL UNIQUE)",
                ds.databasePath());
}

sqlite3_stmt *Connection::statement(const std::string &sql, std::string_view file) {
    RecentStatement &r = recent_[(reinterpret_cast<std::uintptr_t>(&sql) >> 5) % recent_.size()];
    if (r.asked == &sql && *r.text == sql)
        return r.statement;
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        r = {&sql, &it->first, it->second};
        return it->second;
    }
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        failure(rc, file);
        return nullptr;
    }
    statements_.emplace(sql, s);
    return s;
}

std::int64_t Connection::dataVersion() {
    Query q(statement("PRAGMA data_version", "data_version"));
    return q && q.step() == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

void ReadAheadStamp::take(Connection &c, std::uint64_t own) {
    connection_ = c.serial;
    own_ = own;
    dataVersion_ = c.dataVersion();
}

bool ReadAheadStamp::holds(Connection &c, std::uint64_t own) const {
    return connection_ == c.serial && own_ == own && dataVersion_ >= 0 && dataVersion_ == c.dataVersion();
}

std::int64_t Connection::schemaVersion() {
    Query q(statement("PRAGMA schema_version", "schema_version"));
    return q && q.step() == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : -1;
}

Status Connection::run(const std::string &sql, std::string_view file) {
    Query q(statement(sql, file));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    int rc = q.step();
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? succeed() : failure(rc, file);
}

Status Connection::exec(const char *sql, std::string_view file) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? succeed() : failure(rc, file);
}

Status Connection::failure(int rc, std::string_view file) {
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // Each outcome below keeps SQLite's own code and message behind it.
    const int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
    const auto fail = [extended](ErrorCode code, std::string_view f, const std::string &why) {
        return failSystem(code, f, why, extended, why);
    };
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fail(ErrorCode::Busy, file, detail);
    case SQLITE_FULL:
        return fail(ErrorCode::DiskFull, file, detail);
    case SQLITE_IOERR:
        return fail(ErrorCode::IoError, file, detail);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return fail(ErrorCode::NotDataFile, file, detail);
    case SQLITE_CANTOPEN:
        return fail(ErrorCode::PathNotFound, file, detail);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return fail(ErrorCode::AccessDenied, file, detail);
    case SQLITE_CONSTRAINT:
        return fail(ErrorCode::DuplicateKey, file, detail);
    default:
        return fail(ErrorCode::InternalError, file, detail);
    }
}

Connection *connectionFor(const DataSet &ds, Status *status) {
    ConnectionMap &map = threadConnections().get();
    auto it = map.find(ds.id());
    if (it != map.end())
        return it->second.get();
    auto c = std::make_unique<Connection>();
    Status s = c->open(ds);
    if (status)
        *status = s;
    if (!s.ok())
        return nullptr;
    return map.emplace(ds.id(), std::move(c)).first->second.get();
}

void closeThreadConnections() {
    if (ConnectionMap *map = threadConnections().find())
        map->clear();
    releaseKeptHolds();   // what the frames kept was rolled back with them
}

void busyWait() { sleepFor(1); }

Query::~Query() {
    if (s_) {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
}

void Query::bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
void Query::bind(int i, double v) { sqlite3_bind_double(s_, i, v); }
void Query::bindText(int i, std::string_view utf8) {
    sqlite3_bind_text(s_, i, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
}
void Query::bindTextInPlace(int i, std::string_view utf8) {
    sqlite3_bind_text(s_, i, utf8.data(), int(utf8.size()), SQLITE_STATIC);
}
void Query::bindBlob(int i, const void *p, int n) { sqlite3_bind_blob(s_, i, p, n, SQLITE_TRANSIENT); }
int Query::step() { return sqlite3_step(s_); }
void Query::reset() { sqlite3_reset(s_); }

} // namespace tevo
