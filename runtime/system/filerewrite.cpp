// Locked, atomic replacement of shared text files; the guarantees are listed
// in filerewrite.h.
#include "runtime/system/filerewrite.h"

#include "runtime/system/file_read.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevo {

namespace {

// How long a writer waits for the others before it gives up: for the lock,
// and for its turn while the file is replaced under it again and again
// (six processes writing at once replaced it more often in under a second
// than any fixed count of new starts allowed).
constexpr auto lockWait = std::chrono::milliseconds(10000);
constexpr int lockPollMs = 2;
using Deadline = std::chrono::steady_clock::time_point;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

FileStamp fromStat(const struct stat &st)
{
    FileStamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

bool readAll(int fd, std::string &out)
{
    const int err = readAllBounded(fd, out);
    if (err != 0) errno = err;
    return err == 0;
}

bool writeAll(int fd, const std::string &bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool lockWithin(int fd, Deadline deadline)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
        struct timespec pause{0, lockPollMs * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
}

// The file a write must replace: the target of a symbolic link, so that the
// rename does not turn the link into a plain file.
std::string writeTarget(const std::string &path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string folderOf(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool samePlace(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the path only while it is still the file `locked` describes.
void unlinkIf(const std::string &path, const struct stat &locked)
{
    struct stat now;
    if (::stat(path.c_str(), &now) == 0 && samePlace(now, locked)) ::unlink(path.c_str());
}

// Writes the bytes to a fresh file beside `path` and renames it over `path`.
bool replaceFile(const std::string &path, const struct stat &old, const std::string &bytes,
                 FileStamp &after)
{
    static std::atomic<unsigned> serial{0};
    std::string folder = folderOf(path);
    std::string base = path.substr(path.rfind('/') + 1);
    std::string temp;
    Fd out;
    for (int tries = 0; out.get() < 0; ++tries) {
        temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(serial++) + ".tmp";
        out.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.get() < 0 && (errno != EEXIST || tries > 100)) return false;
    }
    bool ok = ::fchmod(out.get(), old.st_mode & 07777) == 0 && writeAll(out.get(), bytes) &&
              ::fsync(out.get()) == 0;
    if (ok && ::fchown(out.get(), old.st_uid, old.st_gid) != 0) {
        // Keeps the owner when root edits someone's file; for anyone else the
        // owner is already right, so a refusal changes nothing.
    }
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Stamped after the rename, which changes the status time; an unknown
    // stamp only makes the next read fetch the file again.
    struct stat st;
    after = ::fstat(out.get(), &st) == 0 ? fromStat(st) : FileStamp{};
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

} // namespace

FileStamp stampOf(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return fromStat(st);
}

FileSnapshot readSnapshot(const std::string &path)
{
    FileSnapshot snap;
    // Non-blocking: a FIFO at the path is refused, not waited on.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return snap;
    if (!readAll(fd.get(), snap.bytes)) {
        snap.bytes.clear();
        return snap;
    }
    snap.stamp = fromStat(st);
    return snap;
}

bool rewriteLocked(const std::string &given, const FileEdit &edit, FileStamp *after)
{
    const std::string path = writeTarget(given);
    const Deadline deadline = std::chrono::steady_clock::now() + lockWait;
    for (bool first = true;; first = false) {
        if (!first && std::chrono::steady_clock::now() >= deadline)
            return false;
        Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        bool created = fd.get() >= 0;
        if (!created) {
            if (errno != EEXIST) return false;
            fd.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC));
            if (fd.get() < 0 && errno == ENOENT) continue;   // removed between the two opens
            if (fd.get() < 0) return false;
        }
        struct stat locked, current;
        if (::fstat(fd.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return false;
        if (!lockWithin(fd.get(), deadline)) {
            if (created) unlinkIf(path, locked);
            return false;
        }
        if (::stat(path.c_str(), &current) != 0 || !samePlace(current, locked))
            continue;   // another writer replaced it while we waited
        std::string text;
        if (!readAll(fd.get(), text)) return false;
        std::optional<std::string> next = edit(text);
        FileStamp stamp;
        if (!next) {
            if (created) {
                unlinkIf(path, locked);
            } else if (::fstat(fd.get(), &current) == 0) {
                stamp = fromStat(current);
            }
        } else if (!replaceFile(path, locked, *next, stamp)) {
            if (created) unlinkIf(path, locked);
            return false;
        }
        if (after) *after = stamp;
        return true;
    }
}

bool replaceWholeFile(const std::string &path, const std::string &bytes, std::string *why)
{
    errno = 0;
    if (rewriteLocked(path, [&bytes](const std::string &) { return std::optional<std::string>(bytes); }))
        return true;
    const int code = errno;
    if (why)
        *why = code ? std::strerror(code) : "the file is locked by another program";
    return false;
}

} // namespace tevo
