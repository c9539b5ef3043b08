// Whole-file replacement of small text files that several processes share.
//
// rewriteLocked reads a file and replaces it with an edited copy so that:
//   - no reader ever sees a half-written file: the new text goes to a
//     temporary file in the same folder, is flushed to the disk (fsync), and
//     is renamed over the old one; the folder is flushed after the rename;
//   - two writers never lose each other's change: the read-edit-write runs
//     under an exclusive advisory lock (flock) on the file itself, and the
//     text is read under that lock. As the rename puts a new file in place, a
//     writer that locked a file which is no longer the one at the path lets
//     go and starts again on the current one;
//   - a failure leaves the file as it was and no temporary file behind;
//   - a file that is a symbolic link is edited through the link (the link
//     stays a link), and the file's permission bits are kept.
// A file that does not exist reads as empty and is created by the first edit
// that changes something; an edit that changes nothing writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tevo {

// Which file is at a path and which version of it: equal stamps mean the
// same contents (a replaced file is a new inode; an edited one has a new
// modification time).
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const std::string &path);

struct FileSnapshot {
    std::string bytes;   // empty when the file is missing or unreadable
    FileStamp stamp;
};

FileSnapshot readSnapshot(const std::string &path);

// Returns the new text, or nothing to leave the file untouched.
using FileEdit = std::function<std::optional<std::string>(const std::string &current)>;

// False when the file cannot be locked (within a few seconds) or written; the
// file is then unchanged. On success, *after (when given) is the stamp of
// what is now at the path.
bool rewriteLocked(const std::string &path, const FileEdit &edit, FileStamp *after = nullptr);

// Replaces the whole file with `bytes` as rewriteLocked does; false with
// `why` set to the system's reason ("No such file or directory") when it
// cannot, the file then as it was.
bool replaceWholeFile(const std::string &path, const std::string &bytes, std::string *why = nullptr);

} // namespace tevo
