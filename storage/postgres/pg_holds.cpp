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
        // The claim ended with a session and another workstation had the
        // file when it was asked again: its opens do nothing more.
        bool lost = false;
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

// Claims the file again in a new session as its opens stand; false when
// another workstation's claim is now in the way.
bool claimAgain(Connection &session, std::int64_t file, const ClaimSession::Opens &opens) {
    bool taken = true;
    if (opens.shared > 0 && !(session.tryLock(openLock(file), true, taken, "open").ok() && taken))
        return false;
    if (!opens.exclusive && !opens.programExclusive)
        return true;
    if (session.tryLock(openLock(file), false, taken, "open").ok() && taken)
        return true;
    // A file lost holds nothing of this program's: the shared claim just
    // taken would keep every other program from having it alone until this
    // one ends.
    if (opens.shared > 0 && session.isOpen())
        session.unlock(openLock(file), true, "open");
    return false;
}

// The program's claim session on the server, connected when it has none of
// its own (a child forked from a program with one connects anew, and
// claims nothing its parent's opens claimed). A session the server ended
// (a restart, a cut, an idle-session killer) took the program's claims
// with it: the new one claims every file still open again before anything
// else is done, and a file another workstation has taken meanwhile is
// marked lost.
Status claimSession(ClaimSession &server, const ConnectionKeys &keys, std::string_view file) {
    if (server.owner == getpid() && server.session.alive())
        return {};
    if (server.owner != getpid()) {
        server.session.abandon();
        server.files.clear();
    }
    server.owner = getpid();
    if (Status s = server.session.open(keys, file); !s.ok())
        return s;
    for (auto &[number, opens] : server.files)
        if (!opens.lost && !claimAgain(server.session, number, opens)) {
            if (!server.session.isOpen())   // lost again at once: asked again next time
                return fail(ErrorCode::IoError, file, "the connection to the database server was lost again");
            opens.lost = true;
        }
    return {};
}

// Why work on a file whose claim was lost stops.
Status claimLost(std::string_view file) {
    return fail(ErrorCode::AccessDenied, file,
                "this program's claim on the file ended with its connection to the database server, and another "
                "workstation has opened the file since in a way this program's opens cannot share; work on it has "
                "stopped: close it and open it again");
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
            inTransaction_ = false;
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
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (!taken) {
        // Tries of one record in a row are one wait; a try of another
        // record means the caller gave the last one up (and told why).
        if (waitingFor_ != key) {
            wait_ = {};
            waitingFor_ = key;
            waitingSinceMs_ = now;
        }
        wait_.waited(now - waitingSinceMs_);
        return false;
    }
    if (waitingFor_ == key)
        wait_.ended("it let the record go; going on");
    waitingFor_ = 0;
    held_.insert(key);
    holdingNow();
    return true;
}

void PgThreadHolds::gaveUp(std::int64_t file, std::int64_t rowid) {
    if (waitingFor_ != holdLock(file, rowid))
        return;
    wait_.ended("it did not let the record go in time; nothing was saved here");
    wait_ = {};
    waitingFor_ = 0;
}

void PgThreadHolds::want(std::int64_t file, std::int64_t rowid, bool on) {
    const std::int64_t key = wantedLock(file, rowid);
    bool taken = false;
    if (on && !wanted_.contains(key) && session_.tryLock(key, true, taken, "hold").ok() && taken) {
        wanted_.insert(key);
        holdingNow();
    } else if (!on && wanted_.erase(key)) {
        unlock({key}, true);
    }
}

void PgThreadHolds::holdingNow() {
    if (!inTransaction_ && session_.isOpen())
        inTransaction_ = session_.sendSoon("BEGIN", "hold").ok();
}

void PgThreadHolds::keepAlive() {
    if (inTransaction_ && session_.isOpen() && session_.idleMs() >= session_.keys().limits.idleInTransactionMs / 4)
        session_.sendSoon("", "hold");
}

// Holds are let go without waiting for the server's word: the request
// leaves at once, and its answer is read with the session's next one. The
// last one ends the session's transaction with it.
void PgThreadHolds::unlock(const std::vector<std::int64_t> &keys, bool shared) {
    if (!session_.isOpen())
        return;
    const bool last = inTransaction_ && !holding();
    session_.unlockSoon(keys, shared, "hold", last);
    if (last)
        inTransaction_ = false;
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
    const std::vector<std::int64_t> kept(kept_.begin(), kept_.end());
    kept_.clear();
    unlock(kept, false);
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

PgOpenClaim::Outcome PgOpenClaim::tryTake(std::int64_t file, OpenMode mode, Status &why) {
    Claims &all = claims();
    std::lock_guard<std::mutex> g(all.lock);
    auto &server = all.servers[keys_.id()];
    if (!server)
        server = std::make_unique<ClaimSession>();
    if (Status s = claimSession(*server, keys_, "open"); !s.ok()) {
        why = std::move(s);
        return Outcome::Refused;
    }
    ClaimSession::Opens &opens = server->files[file];
    if (opens.lost) {
        why = claimLost("open");
        return Outcome::Refused;
    }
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
        Status asked = server->session.tryLock(openLock(file), mode == OpenMode::Shared, taken, "open");
        if (!asked.ok() || !taken) {
            if (none)
                server->files.erase(file);
            if (!asked.ok())
                why = std::move(asked);
            return asked.ok() ? Outcome::ClaimedElsewhere : Outcome::Refused;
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
// threads go on. A claim session found lost is connected again once and
// the claim asked again.
bool PgOpenClaim::take(std::int64_t file, OpenMode mode, Status &why) {
    letGo();
    const auto start = std::chrono::steady_clock::now();
    for (int reconnected = 0;;) {
        why = {};
        const Outcome got = tryTake(file, mode, why);
        if (!why.ok() && why.code == ErrorCode::IoError && reconnected++ == 0)
            continue;
        if (got != Outcome::ClaimedElsewhere || mode == OpenMode::Shared ||
            std::chrono::steady_clock::now() - start >= kClaimLetGoOnItsWay)
            return got == Outcome::Taken;
        busyWait();
    }
}

bool PgOpenClaim::lost(Status &why) {
    if (!taken_ || process_ != getpid())
        return false;
    Claims &all = claims();
    std::lock_guard<std::mutex> g(all.lock);
    auto it = all.servers.find(keys_.id());
    if (it == all.servers.end())
        return false;
    ClaimSession &server = *it->second;
    // A server that cannot be reached now is the operation's to tell (its
    // own session finds it lost, and rolls back what it had open); the
    // claims are asked again at the next operation.
    if (!claimSession(server, keys_, "open").ok())
        return false;
    auto file = server.files.find(fileNumber_);
    if (file == server.files.end() || !file->second.lost)
        return false;
    why = claimLost("open");
    return true;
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
    // A lost claim has no lock on the server to let go.
    const bool ours = server.session.isOpen() && server.owner == getpid() && !opens.lost;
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
