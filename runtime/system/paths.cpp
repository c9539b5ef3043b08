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

std::mutex dataPathMutex;
std::string dataPathValue;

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
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool deleteFile(const std::string &path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

int createFolders(const std::string &path)
{
    struct stat st;
    if (path.empty())
        return ENOENT;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return EEXIST;
    for (std::size_t at = 1;; ++at) {
        at = path.find('/', at);
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0) {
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
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    if (out.empty() || out.back() != '/')
        out += '/';
    for (char c : sub)
        out += c == '\\' ? '/' : c;
    return out;
}

} // namespace tevo
