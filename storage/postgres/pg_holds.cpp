// Session advisory locks as record holds and open claims.
#include "storage/postgres/pg_holds.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include <unistd.h>

#include "runtime/threads/local.h"
#include "storage/dataset.h"
#include "storage/postgres/pg_locks.h"

namespace tevo::pg {

namespace {

using HoldMap = std::map<std::uint64_t, std::unique_ptr<PgThreadHolds>>;

ThreadLocal<HoldMap> &threadHoldMap() {
    static ThreadLocal<HoldMap> slot(ThreadReach::SchedulerOnly);
    return slot;
}

// The program's claims on one server: its session and its opens per file.
struct ClaimSession {
    Connection session;
    pid_t owner = 0;   // the process that connected it
    struct Opens {
        int shared = 0;
        bool exclusive = false;
        bool programExclusive = false;
        bool none() const { return shared == 0 && !exclusive && !programExclusive; }
    };
    std::map<std::int64_t, Opens> files;
};

struct Claims {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<ClaimSession>> servers;
};

// Never destroyed: a claim may be let go after the program's statics.
Claims &claims() {
    static auto *all = new Claims;
    return *all;
}

// The program's claim session on the server, connected when it has none of
// its own (a child forked from a program with one connects anew, and
// claims nothing its parent's opens claimed).
Status claimSession(ClaimSession &server, const ConnectionKeys &keys, std::string_view file) {
    if (server.session.isOpen() && server.owner == getpid())
        return {};
    if (server.session.isOpen()) {
        server.session.abandon();
        server.files.clear();
    }
    server.owner = getpid();
    return server.session.open(keys, file);
}

} // namespace

bool PgThreadHolds::tryTake(std::int64_t file, std::int64_t rowid, Status &why) {
    const std::int64_t key = holdLock(file, rowid);
    if (held_.contains(key) || kept_.contains(key))
        return true;
    bool taken = false;
    // A session found lost is connected again once and the try made again;
    // a server that cannot be reached is told as such, never as a record
    // another holds.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A session lost took every hold with it: a new one starts afresh.
        if (!session_.isOpen()) {
            held_.clear();
            kept_.clear();
            wanted_.clear();
            if (Status s = session_.reopen("hold"); !s.ok()) {
                why = std::move(s);
                return false;
            }
        }
        Status s = session_.tryLock(key, false, taken, "hold");
        if (s.ok())
            break;
        if (session_.isOpen() || attempt == 1) {
            why = std::move(s);
            return false;
        }
    }
    if (!taken)
        return false;
    held_.insert(key);
    return true;
}

void PgThreadHolds::want(std::int64_t file, std::int64_t rowid, bool on) {
    const std::int64_t key = wantedLock(file, rowid);
    bool taken = false;
    if (on && !wanted_.contains(key) && session_.tryLock(key, true, taken, "hold").ok() && taken)
        wanted_.insert(key);
    else if (!on && wanted_.erase(key))
        unlock({key}, true);
}

// Holds are let go without waiting for the server's word: the request
// leaves at once, and its answer is read with the session's next one.
void PgThreadHolds::unlock(const std::vector<std::int64_t> &keys, bool shared) {
    if (session_.isOpen())
        session_.unlockSoon(keys, shared, "hold");
}

void PgThreadHolds::release(std::int64_t file, std::int64_t rowid) {
    const std::int64_t key = holdLock(file, rowid);
    if (held_.erase(key))
        unlock({key}, false);
}

void PgThreadHolds::keepUntilFrameEnds(std::int64_t file, std::int64_t rowid) {
    const std::int64_t key = holdLock(file, rowid);
    held_.erase(key);
    kept_.insert(key);
}

void PgThreadHolds::frameEnded() {
    unlock({kept_.begin(), kept_.end()}, false);
    kept_.clear();
}

bool PgThreadHolds::heldRecordWanted() {
    for (std::int64_t key : held_) {
        // Wanted when a frame has the wanted lock: it cannot be had alone.
        const std::int64_t wanted = key + kLockSpan / 2;
        bool alone = false;
        if (!session_.tryLock(wanted, false, alone, "hold").ok())
            return false;
        if (!alone)
            return true;
        unlock({wanted}, false);
    }
    return false;
}

PgThreadHolds *pgThreadHolds(std::uint64_t dataSetId, const ConnectionKeys &keys, std::string_view file,
                             Status *status) {
    HoldMap &map = threadHoldMap().get();
    auto &slot = map[dataSetId];
    if (!slot) {
        auto h = std::make_unique<PgThreadHolds>();
        Status s = h->open(keys, file);
        if (status)
            *status = s;
        if (!s.ok()) {
            map.erase(dataSetId);
            return nullptr;
        }
        slot = std::move(h);
    }
    return slot.get();
}

PgThreadHolds *existingPgThreadHolds(std::uint64_t dataSetId) {
    HoldMap *map = threadHoldMap().find();
    if (!map)
        return nullptr;
    auto it = map->find(dataSetId);
    return it == map->end() ? nullptr : it->second.get();
}

Status PgOpenClaim::ready(std::string_view file) {
    Claims &all = claims();
    std::lock_guard<std::mutex> g(all.lock);
    auto &server = all.servers[keys_.id()];
    if (!server)
        server = std::make_unique<ClaimSession>();
    return claimSession(*server, keys_, file);
}

PgOpenClaim::Outcome PgOpenClaim::tryTake(std::int64_t file, OpenMode mode) {
    Claims &all = claims();
    std::lock_guard<std::mutex> g(all.lock);
    auto &server = all.servers[keys_.id()];
    if (!server)
        server = std::make_unique<ClaimSession>();
    if (!claimSession(*server, keys_, "open").ok())
        return Outcome::Refused;
    ClaimSession::Opens &opens = server->files[file];
    const bool none = opens.none();
    // This program's own opens decide alone: they are counted here.
    const bool refused = mode == OpenMode::Exclusive          ? !none
                         : mode == OpenMode::ProgramExclusive ? opens.exclusive || opens.programExclusive
                                                              : opens.exclusive;
    if (refused) {
        if (none)
            server->files.erase(file);
        return Outcome::Refused;
    }
    // The session's exclusive lock for an exclusive claim of either kind, its
    // shared lock for the first shared open; the session's own locks never
    // stand in each other's way.
    if (mode != OpenMode::Shared || opens.shared == 0) {
        bool taken = false;
        const bool asked = server->session.tryLock(openLock(file), mode == OpenMode::Shared, taken, "open").ok();
        if (!asked || !taken) {
            if (none)
                server->files.erase(file);
            return asked ? Outcome::ClaimedElsewhere : Outcome::Refused;
        }
    }
    if (mode == OpenMode::Exclusive)
        opens.exclusive = true;
    else if (mode == OpenMode::ProgramExclusive)
        opens.programExclusive = true;
    else
        ++opens.shared;
    fileNumber_ = file;
    process_ = getpid();
    mode_ = mode;
    taken_ = true;
    return Outcome::Taken;
}

// Another program's shared claim may be one it has let go whose word is
// still on its way to the server (letGo does not wait for it): an
// exclusive open looks again for a short while before it is refused. The
// claims' lock is not held while it waits, so the program's other logical
// threads go on.
bool PgOpenClaim::take(std::int64_t file, OpenMode mode) {
    letGo();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const Outcome got = tryTake(file, mode);
        if (got != Outcome::ClaimedElsewhere || mode == OpenMode::Shared ||
            std::chrono::steady_clock::now() - start >= kClaimLetGoOnItsWay)
            return got == Outcome::Taken;
        busyWait();
    }
}

void PgOpenClaim::letGo() {
    if (!taken_)
        return;
    taken_ = false;
    // Taken by the parent of this forked process: its count and its lock
    // are the parent's session's, and this process's opens of the same file
    // must not lose theirs.
    if (process_ != getpid())
        return;
    Claims &all = claims();
    std::lock_guard<std::mutex> g(all.lock);
    auto it = all.servers.find(keys_.id());
    if (it == all.servers.end())
        return;
    ClaimSession &server = *it->second;
    auto file = server.files.find(fileNumber_);
    if (file == server.files.end())
        return;
    ClaimSession::Opens &opens = file->second;
    const bool ours = server.session.isOpen() && server.owner == getpid();
    if (mode_ == OpenMode::Shared) {
        // A shared claim goes without waiting for the server's word: the
        // session's next request is read after it, so this program never
        // finds its own claim in the way, and another program's exclusive
        // open looks again for a while (take).
        if (--opens.shared == 0 && ours)
            server.session.unlockSoon({openLock(fileNumber_)}, true, "open");
    } else {
        // An exclusive claim's end is awaited, so an ordinary open never has
        // to look again.
        (mode_ == OpenMode::Exclusive ? opens.exclusive : opens.programExclusive) = false;
        if (ours)
            server.session.unlock(openLock(fileNumber_), false, "open");
    }
    if (opens.none())
        server.files.erase(file);
}

} // namespace tevo::pg
