// Open-file-description byte-range locks on the lock file.
#include "storage/sqlite/sqlite_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>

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
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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

void ThreadHolds::frameEnded() {
    for (std::int64_t at : kept_)
        file_.unlock(at, 1);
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

bool LockFileClaim::take(std::int64_t file, bool exclusive) {
    letGo();
    const std::int64_t start = fileLockStart(file);
    if (!(exclusive ? file_.tryLock(start, kFileLockSpan, true) : file_.tryLock(start, 1, false)))
        return false;
    fileNumber_ = file;
    exclusive_ = exclusive;
    taken_ = true;
    return true;
}

void LockFileClaim::letGo() {
    if (!taken_)
        return;
    file_.unlock(fileLockStart(fileNumber_), exclusive_ ? kFileLockSpan : 1);
    taken_ = false;
}

ThreadHolds *existingThreadHolds(std::uint64_t dataSetId) {
    HoldMap *map = threadHoldMap().find();
    if (!map)
        return nullptr;
    auto it = map->find(dataSetId);
    return it == map->end() ? nullptr : it->second.get();
}

} // namespace tevo
