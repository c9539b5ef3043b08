// Data sets, per-thread connections, the idle connections kept for the
// next thread, the prepared-statement cache and busy waits; what the
// database does is its back end's.
#include "storage/dataset.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::atomic<std::uint64_t> nextDataSetId{1};
std::atomic<std::uint64_t> nextConnectionSerial{1};

using ConnectionMap = std::map<std::uint64_t, std::unique_ptr<Connection>>;

// The connections of threads that ended, each left with nothing open, for
// the next thread on the same data set: opening one reads and parses the
// whole schema and every statement is prepared anew, which cost a list's
// opening more than its reads. Only data sets still alive keep any; the
// newest is taken first (its page cache is the warmest). Never destroyed:
// a thread's data may go after the program's statics have.
struct IdleConnections {
    static constexpr std::size_t kKept = 8;
    std::mutex lock;
    std::vector<std::unique_ptr<Connection>> kept;   // oldest first
    std::set<std::uint64_t> liveDataSets;
};

IdleConnections &idleConnections() {
    static auto *idle = new IdleConnections;
    return *idle;
}

// Closes the idle connections of one data set (0: of every one). They are
// destroyed outside the lock: closing one may wait on its file.
void dropIdle(std::uint64_t dataSetId) {
    std::vector<std::unique_ptr<Connection>> dropped;
    {
        IdleConnections &idle = idleConnections();
        std::lock_guard<std::mutex> g(idle.lock);
        auto keep = std::stable_partition(idle.kept.begin(), idle.kept.end(), [&](const auto &c) {
            return dataSetId != 0 && c->dataSetId != dataSetId;
        });
        std::move(keep, idle.kept.end(), std::back_inserter(dropped));
        idle.kept.erase(keep, idle.kept.end());
    }
}

// A connection whose thread ended: kept when nothing is open on it and its
// back end can hand it on, closed otherwise. What its thread set on it
// goes back to what a new connection has.
void keepIdle(std::unique_ptr<Connection> c) {
    if (c->frameDepth != 0 || c->snapshot != 0 || !c->link().reusable())
        return;
    c->busyLimit = Connection::kDefaultBusyHundredths;
    c->busyStartMs = -1;
    c->link().countCommits(nullptr);
    std::unique_ptr<Connection> oldest;
    IdleConnections &idle = idleConnections();
    std::lock_guard<std::mutex> g(idle.lock);
    if (!idle.liveDataSets.count(c->dataSetId))
        return;
    if (idle.kept.size() == IdleConnections::kKept) {
        oldest = std::move(idle.kept.front());
        idle.kept.erase(idle.kept.begin());
    }
    idle.kept.push_back(std::move(c));
}

// The newest idle connection to the data set that its back end can still
// hand on (its database is the file it opened), or null.
std::unique_ptr<Connection> takeIdle(std::uint64_t dataSetId) {
    std::unique_ptr<Connection> taken;
    {
        IdleConnections &idle = idleConnections();
        std::lock_guard<std::mutex> g(idle.lock);
        for (auto it = idle.kept.rbegin(); it != idle.kept.rend(); ++it)
            if ((*it)->dataSetId == dataSetId) {
                taken = std::move(*it);
                idle.kept.erase(std::next(it).base());
                break;
            }
    }
    if (taken && !taken->link().reusable())
        taken.reset();
    return taken;
}

// A thread's connections, handed on to the idle ones when the thread ends.
struct ThreadConnections {
    ConnectionMap map;
    ThreadConnections() = default;
    ThreadConnections(const ThreadConnections &) = delete;
    ThreadConnections &operator=(const ThreadConnections &) = delete;
    ~ThreadConnections() {
        for (auto &entry : map)
            keepIdle(std::move(entry.second));
    }
};

ThreadLocal<ThreadConnections> &threadConnections() {
    static ThreadLocal<ThreadConnections> slot(ThreadReach::SchedulerOnly);
    return slot;
}

} // namespace

DataSet::DataSet(std::string folder)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), id_(nextDataSetId++) {
    backend_ = chooseBackend(folder_);
    dbPath_ = backend_->databasePath(folder_);
    lockPath_ = backend_->lockPath(folder_);
    IdleConnections &idle = idleConnections();
    std::lock_guard<std::mutex> g(idle.lock);
    idle.liveDataSets.insert(id_);
}

DataSet::~DataSet() {
    {
        IdleConnections &idle = idleConnections();
        std::lock_guard<std::mutex> g(idle.lock);
        idle.liveDataSets.erase(id_);
    }
    dropIdle(id_);
}

Connection::Connection() : serial(nextConnectionSerial++) {}

Connection::~Connection() {
    // Statements go before the connection they were prepared on.
    recent_ = {};
    statements_.clear();
    link_.reset();
}

Status Connection::open(const DataSet &ds) {
    dataSetId = ds.id();
    dialect_ = &ds.dialect();
    link_ = ds.backend().connect();
    return link_->open(ds, *this);
}

Statement *Connection::statement(const std::string &sql, std::string_view file) {
    RecentStatement &r = recent_[(reinterpret_cast<std::uintptr_t>(&sql) >> 5) % recent_.size()];
    if (r.asked == &sql && *r.text == sql)
        return r.statement;
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        r = {&sql, &it->first, it->second.get()};
        return it->second.get();
    }
    std::unique_ptr<Statement> s = link_->prepare(sql, file);
    if (!s)
        return nullptr;
    return statements_.emplace(sql, std::move(s)).first->second.get();
}

void ReadAheadStamp::take(Connection &c, std::uint64_t own) {
    connection_ = c.serial;
    own_ = own;
    dataVersion_ = c.dataVersion();
}

bool ReadAheadStamp::holds(Connection &c, std::uint64_t own) const {
    return connection_ == c.serial && own_ == own && dataVersion_ >= 0 && dataVersion_ == c.dataVersion();
}

Status Connection::run(const std::string &sql, std::string_view file) {
    Query q(statement(sql, file));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    StepResult r = q.step();
    return r == StepResult::Failed ? q.failure(file) : succeed();
}

Connection *connectionFor(const DataSet &ds, Status *status) {
    ConnectionMap &map = threadConnections().get().map;
    auto it = map.find(ds.id());
    if (it != map.end())
        return it->second.get();
    if (auto idle = takeIdle(ds.id())) {
        if (status)
            *status = {};
        return map.emplace(ds.id(), std::move(idle)).first->second.get();
    }
    auto c = std::make_unique<Connection>();
    Status s = c->open(ds);
    if (status)
        *status = s;
    if (!s.ok())
        return nullptr;
    return map.emplace(ds.id(), std::move(c)).first->second.get();
}

void closeThreadConnections() {
    dropIdle(0);
    ThreadConnections *mine = threadConnections().find();
    if (!mine)
        return;
    for (auto &[id, c] : mine->map)
        c->link().closing();
    mine->map.clear();
}

std::string integrityCheck(const DataSet &ds) { return ds.backend().integrityCheck(ds); }

Status checkpoint(const DataSet &ds) {
    closeThreadConnections();
    return ds.backend().checkpoint(ds);
}

void countCommits(const DataSet &ds, long *counter) {
    if (Connection *c = connectionFor(ds))
        c->link().countCommits(counter);
}

void busyWait() { sleepFor(1); }

} // namespace tevo
