// Record holds and open modes as byte-range locks on the data set's lock
// file, which every process on the machine sees and which vanish with the
// process that took them.
//
// Locks are open-file-description locks (F_OFD_SETLK): two descriptions
// conflict even inside one process, so each logical thread takes its holds
// through a description of its own, and each open file takes its open mode
// through one of its own. File number n owns the bytes [n·2^40, (n+1)·2^40):
// byte 0 of the range is read-locked by every shared open, the whole range
// is write-locked by an exclusive open, and byte r is write-locked by the
// hold of the record with rowid r (rowids start at 1). Every attempt is
// non-blocking; callers retry with yields until their time-out. A child
// process forked while its parent had locks shares the parent's
// descriptions, so the driver's users fork before taking any.
#pragma once

#include <cstdint>

#include "storage/dataset.h"

namespace tevo {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    Status open(const std::string &path);
    bool isOpen() const { return fd_ >= 0; }
    // True when taken; false when another description has a conflicting lock.
    bool tryLock(std::int64_t start, std::int64_t length, bool write);
    void unlock(std::int64_t start, std::int64_t length);

private:
    int fd_ = -1;
};

constexpr std::int64_t kFileLockSpan = std::int64_t(1) << 40;
inline std::int64_t fileLockStart(std::int64_t fileNumber) { return fileNumber * kFileLockSpan; }

// The current logical thread's lock description for holds in the data set.
LockFile *threadHoldLocks(const DataSet &ds, Status *status = nullptr);

} // namespace tevo
