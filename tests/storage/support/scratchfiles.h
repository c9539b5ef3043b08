// Test helpers for the file drivers: a scratch folder removed with
// everything in it, whole-file bytes read and written by plain streams (not
// by the code under test), names that no open accepts, and a file-size limit that makes writes fail the
// way a full disk does.
#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/errors.h"

namespace tevo::testing {

class ScratchDir {
public:
    ScratchDir()
    {
        char tmpl[] = "/tmp/tevofilesXXXXXX";
        if (::mkdtemp(tmpl))
            path_ = tmpl;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }
    // Entries in the folder (to see that no temporary file was left).
    int entries() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(path_))
            ++n;
        return n;
    }

private:
    std::string path_;
};

inline std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void putBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names every open of an existing file must refuse, with the code it gives.
struct NameFault {
    const char *what;
    std::string name;
    ErrorCode code;
};

inline std::vector<NameFault> badNames(const ScratchDir &dir)
{
    return {
        {"missing file", dir / "none.txt", ErrorCode::FileNotFound},
        {"missing folder", dir / "nofolder/x.txt", ErrorCode::FileNotFound},
        {"blank name", "   ", ErrorCode::NoNameOrNoData},
        {"zero byte", std::string("a\0b", 3), ErrorCode::BadName},
        {"a folder", dir.path(), ErrorCode::BadName},
    };
}

// Files at which a whole-file reader must fail at once, never hang or take
// memory without end: a FIFO nobody writes, a link to an endless device, and
// a sparse file of 1 TiB (no disk space taken). Each is made in `dir` under
// `name` (a folder of its own per kind, so the one name serves all three).
struct HostileFile {
    const char *what;
    std::string path;
};

inline std::vector<HostileFile> hostileFiles(const ScratchDir &dir, const std::string &name)
{
    std::vector<HostileFile> files;
    for (const char *kind : {"fifo", "device", "huge"}) {
        const std::string folder = dir / kind;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        files.push_back({kind, path});
        if (std::string_view(kind) == "fifo")
            ::mkfifo(path.c_str(), 0600);
        else if (std::string_view(kind) == "device")
            std::filesystem::create_symlink("/dev/zero", path);
        else {
            putBytes(path, "");
            if (::truncate(path.c_str(), off_t(1) << 40) != 0)
                files.pop_back();
        }
    }
    return files;
}

// While it lives, files of this process cannot grow past `bytes`: a write
// beyond fails with EFBIG (the signal it would raise is ignored).
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    SizeLimit(const SizeLimit &) = delete;
    SizeLimit &operator=(const SizeLimit &) = delete;

private:
    struct rlimit old_;
    void (*handler_)(int);
};

} // namespace tevo::testing
