// Data sets, per-thread connections, the prepared-statement cache and busy
// waits; what the database does is its back end's.
#include "storage/dataset.h"

#include <atomic>
#include <map>

#include "runtime/threads/local.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::atomic<std::uint64_t> nextDataSetId{1};
std::atomic<std::uint64_t> nextConnectionSerial{1};

using ConnectionMap = std::map<std::uint64_t, std::unique_ptr<Connection>>;

ThreadLocal<ConnectionMap> &threadConnections() {
    static ThreadLocal<ConnectionMap> slot(ThreadReach::SchedulerOnly);
    return slot;
}

} // namespace

DataSet::DataSet(std::string folder)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), id_(nextDataSetId++) {
    backend_ = chooseBackend(folder_);
    dbPath_ = backend_->databasePath(folder_);
    lockPath_ = backend_->lockPath(folder_);
}

DataSet::~DataSet() = default;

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
    ConnectionMap *map = threadConnections().find();
    if (!map)
        return;
    for (auto &[id, c] : *map)
        c->link().closing();
    map->clear();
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
