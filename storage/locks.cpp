// Open-file-description byte-range locks on the lock file.
#include "storage/locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>

#include "runtime/threads_local.h"

namespace tevo {

namespace {

// Takes and frees byte-range locks without waiting, through one open description per LockFile.
// threadHoldLocks opens a thread's description for a data set on first use and keeps it in a
// per-thread map, so later holds go through the same one.
bool setLock(int fd, short type, std::int64_t start, std::int64_t length) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(start);
    l.l_len = off_t(length);
    // Open-file-description locks require a zero pid; fcntl refuses the call otherwise.
    l.l_pid = 0;
    return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

using LockMap = std::map<std::uint64_t, std::unique_ptr<LockFile>>;

ThreadLocal<LockMap> &threadLocks() {
    static ThreadLocal<LockMap> slot;
    return slot;
}

} // namespace

LockFile::~LockFile() {
    // Closing the description also releases the locks still held through it.
    if (fd_ >= 0)
        ::close(fd_);
}

Status LockFile::open(const std::string &path) {
    // A repeated open keeps the first descriptor and the locks on it.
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

LockFile *threadHoldLocks(const DataSet &ds, Status *status) {
    LockMap &map = threadLocks().get();
    auto &slot = map[ds.id()];
    if (!slot) {
        auto f = std::make_unique<LockFile>();
        Status s = f->open(ds.lockPath());
        if (status)
            *status = s;
        if (!s.ok()) {
            // Dropping the empty entry leaves slot dangling, hence the immediate return.
            map.erase(ds.id());
            return nullptr;
        }
        slot = std::move(f);
    }
    return slot.get();
}

} // namespace tevo
