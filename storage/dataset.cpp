// Data sets, per-thread connections, the prepared-statement cache and busy
// waits; what the database does is its back end's.
#include "storage/dataset.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::atomic<std::uint64_t> nextDataSetId{1};
std::atomic<std::uint64_t> nextConnectionSerial{1};

// How many idle connections a data set keeps for the threads to come: one
// per report or window that may start while another ends.
constexpr std::size_t kKeptPerDataSet = 4;

// Connections whose threads have ended, by data set, the last kept at the
// back; only for data sets that still exist. Never destroyed: a thread may
// end after the program's statics have gone.
struct KeptConnections {
    std::mutex lock;
    std::map<std::uint64_t, std::vector<std::unique_ptr<Connection>>> byDataSet;
};

KeptConnections &kept() {
    static auto *k = new KeptConnections;
    return *k;
}

// Takes the connections kept for a data set (every one when id is 0), to be
// closed by the caller outside the lock.
std::vector<std::unique_ptr<Connection>> takeKept(std::uint64_t id) {
    std::vector<std::unique_ptr<Connection>> out;
    KeptConnections &k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    for (auto it = k.byDataSet.begin(); it != k.byDataSet.end(); ++it)
        if (id == 0 || it->first == id)
            for (auto &c : it->second)
                if (c)
                    out.push_back(std::move(c));
    if (id == 0)
        for (auto &[set, list] : k.byDataSet)
            list.clear();
    else if (auto it = k.byDataSet.find(id); it != k.byDataSet.end())
        it->second.clear();
    return out;
}

// A connection of an ended thread, kept when its data set still exists and
// nothing is open on it; the oldest kept one is closed when too many are.
void keep(std::uint64_t id, std::unique_ptr<Connection> c) {
    if (c->frameDepth != 0 || c->snapshot != 0 || !c->link().release())
        return;
    c->busyLimit = Connection::kDefaultBusyHundredths;
    c->busyStartMs = -1;
    ++c->generation;   // nothing read ahead for another thread is taken as this one's
    std::unique_ptr<Connection> dropped;
    KeptConnections &k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    auto it = k.byDataSet.find(id);
    if (it == k.byDataSet.end())
        return;   // the data set has gone: closed here
    it->second.push_back(std::move(c));
    if (it->second.size() > kKeptPerDataSet) {
        dropped = std::move(it->second.front());
        it->second.erase(it->second.begin());
    }
}

// A kept connection to the data set for the calling thread, or null.
std::unique_ptr<Connection> takeOne(std::uint64_t id) {
    std::vector<std::unique_ptr<Connection>> stale;
    std::unique_ptr<Connection> found;
    {
        KeptConnections &k = kept();
        std::lock_guard<std::mutex> g(k.lock);
        auto it = k.byDataSet.find(id);
        if (it == k.byDataSet.end())
            return nullptr;
        while (!it->second.empty() && !found) {
            std::unique_ptr<Connection> c = std::move(it->second.back());
            it->second.pop_back();
            if (c->link().stillCurrent())
                found = std::move(c);
            else
                stale.push_back(std::move(c));
        }
    }
    return found;
}

// A thread's connections, one a data set; those that may serve another
// thread are kept for it when the thread ends.
struct ThreadConnections {
    std::map<std::uint64_t, std::unique_ptr<Connection>> byDataSet;
    ThreadConnections() = default;
    ThreadConnections(const ThreadConnections &) = delete;
    ThreadConnections &operator=(const ThreadConnections &) = delete;
    ~ThreadConnections() {
        for (auto &[id, c] : byDataSet)
            keep(id, std::move(c));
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
    KeptConnections &k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    k.byDataSet[id_];
}

DataSet::~DataSet() {
    takeKept(id_);   // closed before the back end their statements were made by
    KeptConnections &k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    k.byDataSet.erase(id_);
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
    auto &map = threadConnections().get().byDataSet;
    auto it = map.find(ds.id());
    if (it != map.end())
        return it->second.get();
    if (std::unique_ptr<Connection> c = takeOne(ds.id())) {
        if (status)
            *status = {};
        return map.emplace(ds.id(), std::move(c)).first->second.get();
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
    takeKept(0);
    ThreadConnections *mine = threadConnections().find();
    if (!mine)
        return;
    for (auto &[id, c] : mine->byDataSet)
        c->link().closing();
    mine->byDataSet.clear();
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
