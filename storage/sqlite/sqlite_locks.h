// The SQLite back end's record holds and open claims: byte-range locks on
// the data set's lock file, which every process on the machine sees and which vanish with the
// process that took them.
//
// Locks are open-file-description locks (F_OFD_SETLK): two descriptions
// conflict even inside one process, so each logical thread takes its holds
// through a description of its own, and each open file takes its open mode
// through one of its own. File number n owns the bytes [n·2^40, (n+1)·2^40):
// byte 0 of the range is read-locked by every shared open, the whole range
// is write-locked by an exclusive open, byte r is write-locked by the hold
// of the record with rowid r (rowids start at 1, below 2^39), and byte
// 2^39 + r is read-locked by every frame waiting for that hold. Byte 2^62
// is read-locked by every connection whose frame found the database busy
// and waits for it (see SqliteConnection). Every
// attempt is non-blocking; callers retry with yields until their time-out.
// A child process forked while its parent had locks shares the parent's
// descriptions, so the driver's users fork before taking any. The lock file
// is never the database: closing a description of it drops none of
// SQLite's locks.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "storage/backend.h"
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
    // Whether another description has any lock on the byte.
    bool lockedElsewhere(std::int64_t at) const;

private:
    int fd_ = -1;
};

constexpr std::int64_t kFileLockSpan = std::int64_t(1) << 40;
constexpr std::int64_t kFrameWaitByte = std::int64_t(1) << 62;
inline std::int64_t fileLockStart(std::int64_t fileNumber) { return fileNumber * kFileLockSpan; }

// The current logical thread's holds in a data set, taken through a lock
// description of its own. A hold on a record that a frame has written is
// kept until that frame ends (commit or rollback): until then another
// holder would read the record as last committed, without the frame's
// change, and write it back over the change once the frame commits.
//
// A frame waiting for a hold marks the record as wanted (a read lock on the
// record's byte in the upper half of its file's span) while it waits.
// A thread that holds a record outside a frame and waits for the database
// gives up at once when its record is wanted: the one who wants it may
// have the database and wait for the record, and neither would move until
// a time-out.
class ThreadHolds final : public RecordHolds {
public:
    Status open(const std::string &lockPath) { return file_.open(lockPath); }
    bool tryTake(std::int64_t file, std::int64_t rowid, Status &) override { return tryTake(at(file, rowid)); }
    void want(std::int64_t file, std::int64_t rowid, bool on) override { want(at(file, rowid), on); }
    void release(std::int64_t file, std::int64_t rowid) override { release(at(file, rowid)); }
    void keepUntilFrameEnds(std::int64_t file, std::int64_t rowid) override { keepUntilFrameEnds(at(file, rowid)); }
    void frameEnded() override;
    // Whether another thread or program waits for a record this thread
    // holds outside a frame.
    bool heldRecordWanted() const;

private:
    static constexpr std::int64_t kWantedOffset = kFileLockSpan / 2;
    static std::int64_t at(std::int64_t file, std::int64_t rowid) { return fileLockStart(file) + rowid; }
    bool tryTake(std::int64_t at);
    void want(std::int64_t at, bool on);
    void release(std::int64_t at);
    void keepUntilFrameEnds(std::int64_t at);

    LockFile file_;
    std::set<std::int64_t> held_;   // taken, not kept by a frame
    std::set<std::int64_t> kept_;
};

struct SharedClaims;

// An open's claim on a file: byte 0 of the file's range read-locked when
// shared, the whole range write-locked when exclusive.
//
// The process's shared claims on one lock file go through one description
// and are counted per file: the byte is locked at the first shared open of
// the file in the program and unlocked at its last close, so another
// process sees exactly what one lock per open showed it, and an open of a
// file the program has open already (a posting's files, opened and closed
// for each document inside the form's opens) costs no lock call. An
// exclusive claim locks through a description of its own, which conflicts
// with the shared one as with another program's: it is refused beside any
// other open of the file, and a shared open beside it. A program-exclusive
// claim write-locks the whole range through the shared description, which
// the program's own shared locks never conflict with: it is refused beside
// another program's open (and beside this program's exclusive or
// program-exclusive claim), and while it stands the program's shared opens
// are counted without a lock call and the byte is not let go under it; at
// its end the byte stays read-locked while any of them is open. A child
// forked with claims taken does not let go of its parent's.
class LockFileClaim final : public OpenClaim {
public:
    ~LockFileClaim() override;
    Status open(const std::string &lockPath);
    bool take(std::int64_t file, OpenMode mode, Status &why) override;
    void letGo() override;

private:
    std::string lockPath_;
    LockFile own_;   // exclusive claims only, opened at the first
    std::shared_ptr<SharedClaims> shared_;
    unsigned generation_ = 0;   // the process's fork generation when taken
    std::int64_t fileNumber_ = 0;
    OpenMode mode_ = OpenMode::Shared;
    bool taken_ = false;
};

// The current logical thread's holds in the data set, made on first use.
ThreadHolds *threadHolds(const DataSet &ds, Status *status = nullptr);
// The same, or nullptr when the thread has taken none there.
ThreadHolds *existingThreadHolds(std::uint64_t dataSetId);

} // namespace tevo
