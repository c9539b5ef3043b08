// Bounded whole-file reads of regular files only (file_read.h).
#include "runtime/system/file_read.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tevo {

// Reads a whole regular file into a string under a size limit and reports failures as errno
// values. readRegularFile opens the path and hands the descriptor to readAllBounded, which checks
// type and size before reading and counts the bytes again as they arrive. readFailureDetail words
// three of the resulting codes.
int readAllBounded(int fd, std::string &bytes, std::size_t limit)
{
    bytes.clear();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return kNotRegularFile;
    if (st.st_size < 0 || std::size_t(st.st_size) > limit)
        return EFBIG;
    int err = 0;
    try {
        bytes.reserve(std::size_t(st.st_size));
        char buf[65536];
        for (off_t at = 0;;) {
            // One byte past the limit is enough to know the file outgrew it.
            const std::size_t room = limit - bytes.size() + 1;
            // The explicit offset means the descriptor's own position is neither used nor moved.
            // With limit 10 and 10 bytes held, room is 1: a result of 0 is the end of the file, 1
            // means it is too large.
            ssize_t n = ::pread(fd, buf, room < sizeof buf ? room : sizeof buf, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                err = errno;
                break;
            }
            if (n == 0)
                break;
            if (bytes.size() + std::size_t(n) > limit) {
                err = EFBIG;
                break;
            }
            bytes.append(buf, std::size_t(n));
            at += n;
        }
    } catch (const std::bad_alloc &) {
        err = ENOMEM;
    }
    if (err != 0) {
        bytes.clear();
        // clear keeps the capacity, so this asks for the reserved memory back as well.
        bytes.shrink_to_fit();
    }
    return err;
}

int readRegularFile(const std::string &path, std::string &bytes, std::size_t limit)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    const int err = readAllBounded(fd, bytes, limit);
    ::close(fd);
    return err;
}

std::string readFailureDetail(int err)
{
    switch (err) {
    case kNotRegularFile: return "it is not a regular file";
    case EFBIG: return "the file is larger than the " + std::to_string(kMaxFileRead >> 20) + " MiB read at most";
    case ENOMEM: return "there is not enough memory to read the file";
    default: return {};
    }
}

} // namespace tevo
