// Whole-file reads of files a user names, bounded.
//
// Only a regular file is read: a FIFO, a device, a socket or a folder at the
// path is refused at once, never waited on or read without end (the open is
// non-blocking, so a FIFO without a writer does not hold the caller). A file
// larger than the limit is refused before anything is read, and so is one
// that grows past it while it is read, so no file can make the caller ask
// for more memory than the limit. Nothing here throws: a failed allocation
// is told as ENOMEM like any other failure.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

namespace tevo {

// The most any whole-file read takes; a desktop program's own files (INI,
// imports, documents, connection files) are far below it.
inline constexpr std::size_t kMaxFileRead = std::size_t(256) << 20;

// The errno value a file that is not a regular file is refused with.
inline constexpr int kNotRegularFile = EISDIR;

// Reads all of `fd` from offset 0 into `bytes`: 0, or the errno value of the
// failure (EFBIG past `limit`, ENOMEM when memory runs out), `bytes` then
// empty.
int readAllBounded(int fd, std::string &bytes, std::size_t limit = kMaxFileRead);

// Opens `path` and reads it whole as above, taking only a regular file
// (kNotRegularFile otherwise). 0 or the errno value of the failure.
int readRegularFile(const std::string &path, std::string &bytes, std::size_t limit = kMaxFileRead);

// The words that say why a read failed, for the errno values this file
// gives that strerror words poorly (a FIFO is no "directory"); empty for
// any other.
std::string readFailureDetail(int err);

} // namespace tevo
