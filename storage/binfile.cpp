// Whole-file reads and safe whole-file replacement; the rules are in
// binfile.h.
#include "storage/binfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/system/file_read.h"
#include "runtime/system/filerewrite.h"
#include "runtime/values/strfuncs.h"
#include "storage/dataset.h"

namespace tevo {

// Trims first, so a name of blanks alone counts as empty and the later checks see the trimmed
// name. The first two refusals leave `path` empty; the database refusal leaves the name in it.
Status filePathOf(std::string_view name, std::string &path)
{
    std::string_view clipped = CLIP(name);
    path.clear();
    if (clipped.empty())
        return fail(ErrorCode::NoNameOrNoData, name, "no file name");
    // System calls take the path as a C string and would stop at the zero byte, so "a", zero, "b"
    // would open the file "a".
    if (clipped.find('\0') != std::string_view::npos)
        return fail(ErrorCode::BadName, name, "the name holds a zero byte");
    path.assign(clipped);
    if (isOpenDatabaseFile(path))
        return fail(ErrorCode::AccessDenied, path, "the file is the data set's own database");
    return succeed();
}

Status readFileBytes(std::string_view name, std::string &bytes)
{
    bytes.clear();
    std::string path;
    if (Status s = filePathOf(name, path); !s.ok())
        return s;
    // A file too large to read is a read error, not the full disk EFBIG
    // stands for on a write.
    if (const int err = readRegularFile(path, bytes); err == EFBIG)
        return failSystem(ErrorCode::IoError, path, readFailureDetail(err), err, std::strerror(err));
    else if (err != 0)
        return failErrno(err, path, readFailureDetail(err));
    return succeed();
}

Status readWholeFile(std::string_view name, std::string &bytes)
{
    Status s = readFileBytes(name, bytes);
    // s.ok() is tested because `bytes` is also empty after a failure, whose own code must not be
    // replaced by this one.
    if (s.ok() && bytes.empty())
        return fail(ErrorCode::NoNameOrNoData, CLIP(name), "the file is empty");
    return s;
}

Status writeWholeFile(std::string_view name, std::string_view bytes)
{
    std::string path;
    if (Status s = filePathOf(name, path); !s.ok())
        return s;
    // rewriteLocked answers only true or false, so errno is cleared to keep a leftover value from
    // being reported as the cause. If it is still zero after a failure, the result is a plain
    // IoError.
    errno = 0;
    bool written = rewriteLocked(path, [&](const std::string &) {
        return std::optional<std::string>(std::in_place, bytes);
    });
    if (written)
        return succeed();
    int err = errno;
    return err != 0 ? failErrno(err, path) : fail(ErrorCode::IoError, path);
}

} // namespace tevo
