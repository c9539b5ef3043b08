// The CSIDL-to-folder table, the user-dirs file of the XDG desktop, and
// creating a folder tree under the 248-character limit.
//
// Invariant: a refused path (too long, empty, unknown folder) creates
// nothing; a created tree may stop part-way only when the system refuses a
// folder, and then answers that refusal.
#include "runtime/system/folders.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/system/paths.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

enum class Base { UserDir, Home, Config, Data, Cache, Absolute };

struct FolderRow {
    std::int32_t csidl;
    Base base;
    const char *key;    // user-dirs key (UserDir) or the path (Absolute)
    const char *sub;    // default folder under the home (UserDir), or a sub-folder
};

const FolderRow folderTable[] = {
    {0x00, Base::UserDir, "DESKTOP", "Desktop"},         // desktop
    {0x05, Base::UserDir, "DOCUMENTS", "Documents"},     // personal documents
    {0x07, Base::Config, nullptr, "autostart"},          // start-up programs
    {0x0D, Base::UserDir, "MUSIC", "Music"},
    {0x0E, Base::UserDir, "VIDEOS", "Videos"},
    {0x10, Base::UserDir, "DESKTOP", "Desktop"},         // desktop directory
    {0x14, Base::Data, nullptr, "fonts"},
    {0x15, Base::UserDir, "TEMPLATES", "Templates"},
    {0x1A, Base::Config, nullptr, ""},                   // roaming application data
    {0x1C, Base::Data, nullptr, ""},                     // local application data
    {0x20, Base::Cache, nullptr, ""},                    // internet cache
    {0x23, Base::Absolute, "/var/lib", ""},              // application data of all users
    {0x27, Base::UserDir, "PICTURES", "Pictures"},
    {0x28, Base::Home, nullptr, ""},                     // the user's profile
    {0x2E, Base::UserDir, "PUBLICSHARE", "Public"},      // documents of all users
};

// Bits above the folder number ask for options (create, no verify ...).
constexpr std::int32_t csidlFolderMask = 0xFF;

const FolderRow *rowOf(std::int32_t csidl)
{
    for (const FolderRow &r : folderTable) {
        if (r.csidl == (csidl & csidlFolderMask))
            return &r;
    }
    return nullptr;
}

// XDG_<key>_DIR from the user-dirs file: "$HOME/x" or an absolute path.
std::string userDir(const std::string &home, const char *key, const char *fallback)
{
    std::ifstream in(joinPath(configHome(), "user-dirs.dirs"));
    const std::string wanted = std::string("XDG_") + key + "_DIR=";
    for (std::string line; std::getline(in, line);) {
        std::string_view v = trimBoth(line);
        if (v.substr(0, wanted.size()) != wanted)
            continue;
        v.remove_prefix(wanted.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        if (v.substr(0, 5) == "$HOME")
            return home + std::string(v.substr(5));
        if (!v.empty() && v.front() == '/')
            return std::string(v);
    }
    return joinPath(home, fallback);
}

// The full form of a path: absolute, '/' separators, "." and ".." resolved.
std::string fullPath(std::string_view given)
{
    std::string path;
    for (char c : given)
        path += c == '\\' ? '/' : c;
    if (path.front() != '/')
        path = currentDirectory() + "/" + path;
    std::vector<std::string_view> parts;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view p : parts)
        (out += '/') += p;
    return out.empty() ? "/" : out;
}

} // namespace

std::int32_t folderErrorCode(int err)
{
    struct Map { int err; std::int32_t code; };
    static const Map table[] = {
        {EACCES, folderAccessDenied}, {EPERM, folderAccessDenied}, {EROFS, folderAccessDenied},
        {ENOENT, folderPathNotFound}, {ENOTDIR, folderPathNotFound}, {EEXIST, folderFileInTheWay},
        {ENAMETOOLONG, folderNameTooLong}, {ENOSPC, folderDiskFull}, {EDQUOT, folderDiskFull},
    };
    for (const Map &m : table) {
        if (m.err == err)
            return m.code;
    }
    return folderIoError;
}

std::string CSIDLFolder::GetFolderPath(std::int32_t csidl)
{
    const FolderRow *row = rowOf(csidl);
    if (!row) {
        LASTRESULT = folderUnknownCsidl;
        return {};
    }
    std::string path;
    const std::string home = homeDirectory();
    switch (row->base) {
    case Base::UserDir: path = home.empty() ? "" : userDir(home, row->key, row->sub); break;
    case Base::Home: path = home; break;
    case Base::Config: path = configHome(); break;
    case Base::Data: path = dataHome(); break;
    case Base::Cache: path = cacheHome(); break;
    case Base::Absolute: path = row->key; break;
    }
    if (path.empty()) {
        LASTRESULT = folderNoHome;
        return {};
    }
    LASTRESULT = 0;
    return joinPath(path, row->sub && row->base != Base::UserDir ? row->sub : "");
}

std::int32_t CSIDLFolder::CreateDirIn(std::int32_t csidl, std::string_view subPath)
{
    const std::string folder = GetFolderPath(csidl);
    if (LASTRESULT != 0)
        return LASTRESULT;
    return createTree(fullPath(joinPath(folder, subPath)));
}

std::int32_t CSIDLFolder::CreateDir(std::string_view path)
{
    path = CLIP(path);
    if (path.empty())
        return LASTRESULT = folderBadName;
    return createTree(fullPath(path));
}

std::int32_t CSIDLFolder::createTree(const std::string &full)
{
    if (full.size() >= folderPathLimit)
        return LASTRESULT = std::int32_t(full.size());
    const int err = createFolders(full);
    std::error_code ec;
    if (err == EEXIST && std::filesystem::is_directory(full, ec))
        return LASTRESULT = folderAlreadyExists;
    return LASTRESULT = err == 0 ? 0 : folderErrorCode(err);
}

std::string SpecialFolder::GetDir(std::int32_t csidl)
{
    return REFISYSTEMFOLDER->GetFolderPath(csidl);
}

std::string SpecialFolder::GetDir(std::int32_t csidl, std::string_view subPath)
{
    const std::string folder = REFISYSTEMFOLDER->GetFolderPath(csidl);
    return folder.empty() ? folder : joinPath(folder, subPath);
}

std::int32_t SpecialFolder::CreateDirIn(std::int32_t csidl, std::string_view subPath)
{
    return REFISYSTEMFOLDER->CreateDirIn(csidl, subPath);
}

std::int32_t SpecialFolder::CreateDir(std::string_view path)
{
    return REFISYSTEMFOLDER->CreateDir(path);
}

std::int32_t SpecialFolder::GetError() const
{
    return REFISYSTEMFOLDER->GetLastResult();
}

void SpecialFolder::SetISystemFolder(ISystemFolder &implementation)
{
    REFISYSTEMFOLDER = &implementation;
}

void SpecialFolder::SetPropDataPath(std::string_view path)
{
    setDataPath(path);
}

} // namespace tevo
