// Line files for exports and logs; the rules are in textfile.h.
#include "storage/textfile.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/system/filerewrite.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"

namespace tevo {

namespace {

// Gathered lines are written once they pass this size.
constexpr std::size_t blockSize = 64 * 1024;

// The longest line read: a longer one (a file with no line ending, or a
// device's endless bytes) is a read error, not memory without end.
constexpr std::size_t longestLine = std::size_t(16) << 20;

// The advisory lock an open takes, by access and sharing (0: none).
constexpr int lockOf[2][2] = {
    /* Read      */ {0, LOCK_EX},
    /* ReadWrite */ {LOCK_SH, LOCK_EX},
};

// 0 when every byte was written, else errno; `done` counts what was.
int writeAll(int fd, std::string_view bytes, std::size_t &done)
{
    for (done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += std::size_t(n);
    }
    return 0;
}

int preadSome(int fd, std::string &into, std::int64_t at)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        into.append(buf, std::size_t(n));
        return int(n);
    }
}

// The line as written: without trailing blanks, ended by CR LF.
std::string lineBytes(std::string_view line)
{
    std::string bytes(CLIP(line));
    bytes += "\r\n";
    return bytes;
}

// Takes `lock` on `fd` without waiting; 0 or errno.
int lockNow(int fd, int lock)
{
    if (lock == 0)
        return 0;
    while (::flock(fd, lock | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

TextFile::~TextFile()
{
    if (fd_ < 0)
        return;
    std::size_t done;
    writeAll(fd_, pending_, done);
    ::close(fd_);
}

Status TextFile::notOpen() const
{
    return fail(ErrorCode::FileNotOpen, path_);
}

Status TextFile::notWritable() const
{
    return fail(ErrorCode::AccessDenied, path_, "the file is open for reading only");
}

Status TextFile::remember(Status s)
{
    if (!s.ok() && writeFault_.ok())
        writeFault_ = s;
    return s;
}

Status TextFile::create(std::string_view name)
{
    std::string path;
    if (Status s = filePathOf(name, path); !s.ok())
        return s;
    // A symbolic link at the name is refused, never followed: its target
    // would be emptied.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0)
        return failErrno(errno, path);
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EISDIR : lockNow(fd, LOCK_EX);
    if (err == 0 && ::ftruncate(fd, 0) != 0)
        err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
        return fail(ErrorCode::AccessDenied, path, "the file is in use");
    return err != 0 ? failErrno(err, path) : succeed();
}

// Opens path_ with the access and sharing already chosen.
Status TextFile::openPath(int extraFlags)
{
    int flags = (access_ == TextAccess::Read ? O_RDONLY : O_RDWR | O_APPEND) | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path_.c_str(), flags | extraFlags);
    if (fd < 0)
        return failErrno(errno, path_);
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EISDIR
                                                                   : lockNow(fd, lockOf[int(access_)][int(share_)]);
    if (err != 0) {
        ::close(fd);
        if (err == EWOULDBLOCK)
            return fail(ErrorCode::AccessDenied, path_, "the file is in use");
        return failErrno(err, path_);
    }
    fd_ = fd;
    return succeed();
}

Status TextFile::open(std::string_view name, TextAccess access, TextShare share)
{
    if (fd_ >= 0)
        return fail(ErrorCode::AlreadyOpen, path_);
    if (Status s = filePathOf(name, path_); !s.ok())
        return s;
    access_ = access;
    share_ = share;
    pending_.clear();
    readAhead_.clear();
    readAheadAt_ = readPos_ = 0;
    writeFault_ = {};
    return openPath(0);
}

Status TextFile::writePending()
{
    if (pending_.empty())
        return succeed();
    readAhead_.clear();
    struct stat before;
    bool alone = share_ == TextShare::DenyWrite && ::fstat(fd_, &before) == 0;
    std::size_t done;
    int err = writeAll(fd_, pending_, done);
    pending_.clear();
    if (err == 0)
        return succeed();
    // Nobody else writes this file, so what this block left is ours to cut.
    if (alone && done > 0 && ::ftruncate(fd_, before.st_size) != 0) {
        // The file keeps the partial block; the error below still says so.
    }
    return remember(failErrno(err, path_));
}

Status TextFile::flush()
{
    if (fd_ < 0)
        return notOpen();
    return writePending();
}

Status TextFile::close()
{
    if (fd_ < 0)
        return notOpen();
    Status s = writePending();
    if (::close(fd_) != 0 && s.ok())
        s = remember(failErrno(errno, path_));
    fd_ = -1;
    readAhead_.clear();
    if (!writeFault_.ok())
        return record(writeFault_, path_);
    return s.ok() ? succeed() : s;
}

Status TextFile::append(std::string_view line)
{
    if (fd_ < 0)
        return notOpen();
    if (access_ == TextAccess::Read)
        return notWritable();
    pending_ += lineBytes(line);
    if (share_ == TextShare::DenyNone || pending_.size() >= blockSize)
        return writePending();
    return succeed();
}

Status TextFile::set()
{
    if (fd_ < 0)
        return notOpen();
    readPos_ = 0;
    readAhead_.clear();
    readAheadAt_ = 0;
    return succeed();
}

Status TextFile::next(std::string &line)
{
    line.clear();
    if (fd_ < 0)
        return notOpen();
    if (Status s = writePending(); !s.ok())
        return s;
    if (readPos_ < readAheadAt_ || readPos_ > readAheadAt_ + std::int64_t(readAhead_.size())) {
        readAhead_.clear();
        readAheadAt_ = readPos_;
    }
    std::size_t from = std::size_t(readPos_ - readAheadAt_);
    std::size_t lf;
    while ((lf = readAhead_.find('\n', from)) == std::string::npos) {
        // Keep only the unread part, then read on.
        readAhead_.erase(0, std::size_t(readPos_ - readAheadAt_));
        readAheadAt_ = readPos_;
        from = readAhead_.size();
        if (readAhead_.size() > longestLine)
            return fail(ErrorCode::IoError, path_,
                        "a line is longer than " + std::to_string(longestLine >> 20) + " MiB");
        int n = preadSome(fd_, readAhead_, readAheadAt_ + std::int64_t(readAhead_.size()));
        if (n < 0)
            return failErrno(errno, path_);
        if (n == 0)
            break;
    }
    std::size_t start = std::size_t(readPos_ - readAheadAt_);
    std::size_t end = lf == std::string::npos ? readAhead_.size() : lf;
    if (start == end && lf == std::string::npos)
        return fail(readPos_ == 0 ? ErrorCode::NoRecord : ErrorCode::EndOfFile, path_);
    line.assign(readAhead_, start, end - start);
    if (!line.empty() && line.back() == '\r' && lf != std::string::npos)
        line.pop_back();
    readPos_ = readAheadAt_ + std::int64_t(lf == std::string::npos ? end : lf + 1);
    return succeed();
}

// Length of the first line with its line ending; the whole file when it has
// no line ending.
Status TextFile::firstLineLength(std::size_t &length, bool &empty)
{
    std::string head;
    std::size_t lf;
    for (;;) {
        if (head.size() > longestLine)
            return fail(ErrorCode::IoError, path_,
                        "a line is longer than " + std::to_string(longestLine >> 20) + " MiB");
        int n = preadSome(fd_, head, std::int64_t(head.size()));
        if (n < 0)
            return failErrno(errno, path_);
        if ((lf = head.find('\n')) != std::string::npos || n == 0)
            break;
    }
    empty = head.empty();
    length = lf == std::string::npos ? head.size() : lf + 1;
    return succeed();
}

Status TextFile::rewriteFirstLine(std::string_view line)
{
    if (fd_ < 0)
        return notOpen();
    if (access_ == TextAccess::Read)
        return notWritable();
    if (Status s = writePending(); !s.ok())
        return s;
    readAhead_.clear();
    const std::string bytes = lineBytes(line);
    std::size_t oldLength = 0;
    bool empty = false;
    if (Status s = firstLineLength(oldLength, empty); !s.ok())
        return s;
    if (empty) {
        pending_ = bytes;
        return writePending();
    }
    if (oldLength == bytes.size()) {
        // Our descriptor appends whatever the offset, so the bytes go through
        // a second one on the same file.
        int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat mine, other;
        int err = fd < 0 ? errno : 0;
        if (err == 0 && (::fstat(fd_, &mine) != 0 || ::fstat(fd, &other) != 0))
            err = errno;
        else if (err == 0 && (mine.st_dev != other.st_dev || mine.st_ino != other.st_ino))
            err = ESTALE;
        for (std::size_t done = 0; err == 0 && done < bytes.size();) {
            ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                err = n < 0 ? errno : EIO;
            else
                done += std::size_t(n);
        }
        if (fd >= 0)
            ::close(fd);
        return err != 0 ? remember(failErrno(err, path_)) : succeed();
    }
    // A line of another length moves the rest of the file: the file is
    // replaced as a whole, under its own exclusive lock, so ours goes first.
    ::flock(fd_, LOCK_UN);
    errno = 0;
    bool rewritten = rewriteLocked(path_, [&](const std::string &current) {
        std::size_t lf = current.find('\n');
        std::string next = bytes;
        if (lf != std::string::npos)
            next.append(current, lf + 1);
        return std::optional<std::string>(std::move(next));
    });
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    // The file at the path is a new one now; reopen it as it was opened.
    if (Status s = openPath(0); !s.ok())
        return remember(s);
    if (!rewritten)
        return remember(err != 0 ? failErrno(err, path_) : fail(ErrorCode::IoError, path_));
    return succeed();
}

namespace {

// How long appendShared waits for another writer's lock, in hundredths.
constexpr long sharedAppendWait = 500;
// A writer holds the lock for one write, so a few quick retries nearly
// always find it free before the slower polling wait is needed.
constexpr int quickLockTries = 200;

int lockExclusiveWaiting(int fd)
{
    for (int i = 0; i < quickLockTries; ++i) {
        int err = lockNow(fd, LOCK_EX);
        if (err != EWOULDBLOCK)
            return err;
        ::sched_yield();
    }
    int err = 0;
    bool taken = waitUntil(
        [&] {
            err = lockNow(fd, LOCK_EX);
            return err != EWOULDBLOCK;
        },
        sharedAppendWait);
    return taken ? err : EWOULDBLOCK;
}

} // namespace

Status TextFile::appendShared(std::string_view name, std::string_view line, std::string_view header)
{
    std::string path;
    if (Status s = filePathOf(name, path); !s.ok())
        return s;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0)
        return failErrno(errno, path);
    struct stat st;
    int err = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EISDIR : lockExclusiveWaiting(fd);
    std::string bytes;
    // The size is read under the lock: only then is "empty" still true
    // when the header goes in.
    if (err == 0 && ::fstat(fd, &st) != 0)
        err = errno;
    if (err == 0) {
        if (st.st_size == 0 && !header.empty())
            bytes = lineBytes(header);
        bytes += lineBytes(line);
        std::size_t done;
        err = writeAll(fd, bytes, done);
        // A write cut short leaves half a line for the next writer to run
        // on with: take it back while the lock is still ours.
        if (err != 0 && done > 0 && ::ftruncate(fd, st.st_size) != 0) {
            // The error below still says the line was not written.
        }
    }
    ::close(fd);  // lets the lock go
    if (err == EWOULDBLOCK)
        return fail(ErrorCode::AccessDenied, path, "another writer kept the file locked");
    return err != 0 ? failErrno(err, path) : succeed();
}

} // namespace tevo
