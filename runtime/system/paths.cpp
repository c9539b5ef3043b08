// Working directory, data path, home and XDG folders, path joining.
//
// Invariant: the data path is read and written only under its mutex, and is
// handed out as a copy, so a reader never sees half of a new path.
#include "runtime/system/paths.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Wraps the system's calls for folders and files, and builds paths from a shared data path, the
// user's home folder and environment variables. Relative names are completed by resolveDataPath()
// or xdgFolder(), both of which end in joinPath(), where backslashes become slashes. Failures come
// back as an empty string, false or an errno value, not as exceptions of their own.
std::mutex dataPathMutex;
std::string dataPathValue;

// A relative value is treated like an unset one, so xdgFolder() then falls back to the folder
// under home.
std::string absoluteEnv(const char *name)
{
    const char *v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string xdgFolder(const char *variable, const char *underHome)
{
    std::string v = absoluteEnv(variable);
    if (!v.empty())
        return v;
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : joinPath(home, underHome);
}

} // namespace

std::string currentDirectory()
{
    std::vector<char> buf(4096);
    for (;;) {
        if (::getcwd(buf.data(), buf.size()))
            return buf.data();
        // Only a buffer that is too small is worth another try. The size doubles from 4096 and the
        // last attempt is made with 2 MiB.
        if (errno != ERANGE || buf.size() > (1u << 20))
            return {};
        buf.resize(buf.size() * 2);
    }
}

bool setCurrentDirectory(const std::string &path)
{
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

bool fileExists(const std::string &path)
{
    struct stat st;
    // stat() follows links: a folder counts as existing, a link whose target is gone does not.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool deleteFile(const std::string &path)
{
    struct stat st;
    // lstat() looks at the link itself, so a link to a folder can be deleted while a real folder
    // is refused.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

// Answers 0 when the path was made, EEXIST when it was already a folder, and otherwise the errno
// of the step that failed. Folders made before a failure stay.
int createFolders(const std::string &path)
{
    struct stat st;
    if (path.empty())
        return ENOENT;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EEXIST;
    // Starting at 1 skips a leading '/', so "/a/b" makes "/a" and then "/a/b".
    for (std::size_t at = 1;; ++at) {
        at = path.find('/', at);
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0) {
            // Saved first because the stat() below may overwrite errno. A part that already exists
            // is accepted if it is a folder, even one another process has just made.
            const int err = errno;
            if (err != EEXIST || ::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return err;
        }
        if (at == std::string::npos)
            return 0;
    }
}

void setDataPath(std::string_view path)
{
    std::lock_guard lock(dataPathMutex);
    dataPathValue = std::string(CLIP(path));
}

std::string dataPath()
{
    std::lock_guard lock(dataPathMutex);
    return dataPathValue;
}

std::string resolveDataPath(std::string_view name)
{
    // One copy serves both the test and the join, so a change by another thread cannot come
    // between them.
    const std::string base = dataPath();
    if (base.empty() || name.empty() || name.front() == '/')
        return std::string(name);
    return joinPath(base, name);
}

std::string homeDirectory()
{
    if (const char *h = std::getenv("HOME"); h && *h)
        return h;
    struct passwd pw, *found = nullptr;
    std::vector<char> buf(16384);
    // The strings in pw point into buf, so the folder is copied into the result before buf goes
    // away.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string configHome() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string dataHome() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string cacheHome() { return xdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string joinPath(std::string_view folder, std::string_view sub)
{
    sub = CLIP(sub);
    while (!sub.empty() && (sub.front() == '\\' || sub.front() == '/'))
        sub.remove_prefix(1);
    std::string out(folder);
    if (sub.empty())
        return out;
    // Stops at one character so that the root "/" survives: "/data//" with "\sub\a.dat" gives
    // "/data/sub/a.dat", and "/" with "x" gives "/x".
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    // An empty folder gets a slash too and would yield a path from the root, so the callers here
    // test for an empty base first.
    if (out.empty() || out.back() != '/')
        out += '/';
    for (char c : sub)
        out += c == '\\' ? '/' : c;
    return out;
}

std::string localFilePath(std::string_view name)
{
    if (name.size() < 5 || UPPER(name.substr(0, 5)) != "FILE:")
        return std::string(name);
    std::string_view rest = name.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && UPPER(host) != "LOCALHOST")
            return std::string(name);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Both digits must be present and valid, otherwise the '%' is kept as written. "%20" gives
        // 2 * 16 + 0 = 32, a space.
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            path += char(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

} // namespace tevo
