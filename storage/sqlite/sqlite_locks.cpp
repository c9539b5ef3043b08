// Open-file-description byte-range locks on the lock file.
#include "storage/sqlite/sqlite_locks.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/threads/local.h"

namespace tevo {

namespace {

bool setLock(int fd, short type, std::int64_t start, std::int64_t length) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(start);
    l.l_len = off_t(length);
    l.l_pid = 0;
    return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

using HoldMap = std::map<std::uint64_t, std::unique_ptr<ThreadHolds>>;

ThreadLocal<HoldMap> &threadHoldMap() {
    static ThreadLocal<HoldMap> slot(ThreadReach::SchedulerOnly);
    return slot;
}

} // namespace

LockFile::~LockFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

Status LockFile::open(const std::string &path) {
    if (fd_ >= 0)
        return {};
    // The owner's alone, like the books; a link at its name is not followed.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return failErrno(errno, path, "the lock file cannot be opened");
    return {};
}

bool LockFile::tryLock(std::int64_t start, std::int64_t length, bool write) {
    return setLock(fd_, write ? F_WRLCK : F_RDLCK, start, length);
}

void LockFile::unlock(std::int64_t start, std::int64_t length) { setLock(fd_, F_UNLCK, start, length); }

bool LockFile::lockedElsewhere(std::int64_t at) const {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(at);
    l.l_len = 1;
    l.l_pid = 0;
    return fcntl(fd_, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

bool ThreadHolds::tryTake(std::int64_t at) {
    // Already locked through this description: locking again changes
    // nothing (a posting holds the counters record once per ledger line).
    if (held_.contains(at) || kept_.contains(at))
        return true;
    if (!file_.tryLock(at, 1, true))
        return false;
    if (!kept_.contains(at))
        held_.insert(at);
    return true;
}

void ThreadHolds::want(std::int64_t at, bool on) {
    if (on)
        file_.tryLock(at + kWantedOffset, 1, false);
    else
        file_.unlock(at + kWantedOffset, 1);
}

void ThreadHolds::keepUntilFrameEnds(std::int64_t at) {
    held_.erase(at);
    kept_.insert(at);
}

bool ThreadHolds::heldRecordWanted() const {
    for (std::int64_t at : held_)
        if (file_.lockedElsewhere(at + kWantedOffset))
            return true;
    return false;
}

void ThreadHolds::release(std::int64_t at) {
    if (kept_.contains(at))
        return;
    held_.erase(at);
    file_.unlock(at, 1);
}

// Kept holds on neighbouring records (the counters, accounts numbered in a
// row) go in one unlock of their run: every byte of the run is a kept hold
// of this description, so nothing else of it is let go.
void ThreadHolds::frameEnded() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        const std::int64_t start = *it;
        std::int64_t end = start + 1;
        while (++it != kept_.end() && *it == end)
            ++end;
        file_.unlock(start, end - start);
    }
    kept_.clear();
}

ThreadHolds *threadHolds(const DataSet &ds, Status *status) {
    HoldMap &map = threadHoldMap().get();
    auto &slot = map[ds.id()];
    if (!slot) {
        auto h = std::make_unique<ThreadHolds>();
        Status s = h->open(ds.lockPath());
        if (status)
            *status = s;
        if (!s.ok()) {
            map.erase(ds.id());
            return nullptr;
        }
        slot = std::move(h);
    }
    return slot.get();
}

// The process's shared claims on one lock file: a description of it and
// how many shared opens of the program hold each file's byte.
struct SharedClaims {
    std::mutex lock;
    LockFile file;
    std::map<std::int64_t, long> opens;   // file number -> shared opens; none at 0
    std::set<std::int64_t> programExclusive;   // file numbers claimed so
};

namespace {

// Raised in a forked child: what the parent counted is not the child's.
std::atomic<unsigned> forkGeneration{0};

struct ClaimRegistry {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<SharedClaims>> byPath;
};

ClaimRegistry *&claimRegistry() {
    static ClaimRegistry *registry = [] {
        // A child gets a registry of its own: the parent's lock may have
        // been taken by another thread when it forked.
        pthread_atfork(nullptr, nullptr, [] {
            forkGeneration.fetch_add(1);
            claimRegistry() = new ClaimRegistry;
        });
        return new ClaimRegistry;
    }();
    return registry;
}

// Made when the first claim of the process on the lock file wants it, gone
// with the last claim object (its description closed).
std::shared_ptr<SharedClaims> sharedClaims(const std::string &lockPath, Status &status) {
    ClaimRegistry &r = *claimRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    std::weak_ptr<SharedClaims> &slot = r.byPath[lockPath];
    if (std::shared_ptr<SharedClaims> found = slot.lock())
        return found;
    auto made = std::make_shared<SharedClaims>();
    status = made->file.open(lockPath);
    if (!status.ok())
        return nullptr;
    slot = made;
    return made;
}

} // namespace

LockFileClaim::~LockFileClaim() { letGo(); }

Status LockFileClaim::open(const std::string &lockPath) {
    lockPath_ = lockPath;
    Status s;
    shared_ = sharedClaims(lockPath, s);
    generation_ = forkGeneration.load();
    return s;
}

bool LockFileClaim::take(std::int64_t file, OpenMode mode, Status &) {
    letGo();
    const std::int64_t start = fileLockStart(file);
    if (generation_ != forkGeneration.load()) {   // made before a fork: the parent's
        Status s;
        if (!(shared_ = sharedClaims(lockPath_, s)))
            return false;
        generation_ = forkGeneration.load();
    }
    if (mode == OpenMode::Exclusive) {
        if (!own_.isOpen() && !own_.open(lockPath_).ok())
            return false;
        if (!own_.tryLock(start, kFileLockSpan, true))
            return false;
    } else {
        std::lock_guard<std::mutex> g(shared_->lock);
        const bool programExclusive = shared_->programExclusive.contains(file);
        if (mode == OpenMode::ProgramExclusive) {
            // The description's own read lock on the byte turns into the
            // write lock; only another description's lock refuses it.
            if (programExclusive || !shared_->file.tryLock(start, kFileLockSpan, true))
                return false;
            shared_->programExclusive.insert(file);
        } else {
            long &opens = shared_->opens[file];
            if (opens == 0 && !programExclusive && !shared_->file.tryLock(start, 1, false)) {
                shared_->opens.erase(file);
                return false;
            }
            ++opens;
        }
    }
    fileNumber_ = file;
    mode_ = mode;
    taken_ = true;
    return true;
}

void LockFileClaim::letGo() {
    if (!taken_)
        return;
    taken_ = false;
    if (generation_ != forkGeneration.load())
        return;
    const std::int64_t start = fileLockStart(fileNumber_);
    if (mode_ == OpenMode::Exclusive) {
        own_.unlock(start, kFileLockSpan);
        return;
    }
    std::lock_guard<std::mutex> g(shared_->lock);
    auto it = shared_->opens.find(fileNumber_);
    if (mode_ == OpenMode::ProgramExclusive) {
        shared_->programExclusive.erase(fileNumber_);
        if (it == shared_->opens.end()) {
            shared_->file.unlock(start, kFileLockSpan);
        } else {
            // Back to the shared opens' read lock on the byte, turned in
            // place so that no other program finds the file free meanwhile.
            shared_->file.tryLock(start, 1, false);
            shared_->file.unlock(start + 1, kFileLockSpan - 1);
        }
        return;
    }
    if (it != shared_->opens.end() && --it->second == 0) {
        if (!shared_->programExclusive.contains(fileNumber_))
            shared_->file.unlock(start, 1);
        shared_->opens.erase(it);
    }
}

ThreadHolds *existingThreadHolds(std::uint64_t dataSetId) {
    HoldMap *map = threadHoldMap().find();
    if (!map)
        return nullptr;
    auto it = map->find(dataSetId);
    return it == map->end() ? nullptr : it->second.get();
}

} // namespace tevo
