// The component registry (component_registry.h): factories and support
// names under one mutex, and the component libraries loaded through dlopen.
#include "runtime/hosted/component_registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include "runtime/system/trace.h"
#include "runtime/threads/process.h"

namespace tevo {

namespace {

// Maps ProgIDs to factories and loads the shared libraries that supply them. registerFile turns a
// file name into a library path, load opens it or reuses its handle, and runEntry calls the
// exported entry with this registry so that the library can add its factories. create and
// createAutomation then look a factory up, copy it and call it. ProgIDs and support names pass
// through upper on every store and lookup. The mutex is not recursive, so no member may call
// another locking member while holding it.
std::string upper(std::string_view s)
{
    std::string out(s);
    for (char &ch : out)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// The first two dotted parts of a ProgID of three or more; nullopt otherwise.
std::optional<std::string> twoParts(std::string_view id)
{
    const auto first = id.find('.');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto second = id.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    return std::string(id.substr(0, second));
}

std::string fileNameOf(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

ComponentRegistry &ComponentRegistry::instance()
{
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::add(std::string_view progId, Factory factory)
{
    std::lock_guard lock(mutex_);
    const std::string key = upper(progId);
    // Both maps change under one lock and share their keys; resolve relies on this when it reads
    // spelled_ with at(), which throws on a missing key.
    factories_[key] = std::move(factory);
    spelled_[key] = std::string(progId);
}

bool ComponentRegistry::remove(std::string_view progId)
{
    std::lock_guard lock(mutex_);
    const std::string key = upper(progId);
    spelled_.erase(key);
    return factories_.erase(key) > 0;
}

template <class Map>
typename Map::const_iterator ComponentRegistry::findLocked(const Map &map, std::string_view progId)
{
    const std::string key = upper(progId);
    auto it = map.find(key);
    // The full name is tried first, so a registered "A.B.2" wins over "A.B". The fallback is cut
    // from the upper-cased key and therefore matches the stored keys directly.
    if (it == map.end())
        if (auto two = twoParts(key))
            it = map.find(*two);
    return it;
}

std::optional<std::string> ComponentRegistry::resolve(std::string_view progId) const
{
    std::lock_guard lock(mutex_);
    const auto it = findLocked(factories_, progId);
    if (it == factories_.end())
        return std::nullopt;
    // The found key is used, not progId, because the fallback may have matched a shorter name.
    return spelled_.at(it->first);
}

template <class Map>
typename Map::mapped_type ComponentRegistry::factoryFor(const Map &map, std::string_view progId) const
{
    std::lock_guard lock(mutex_);
    const auto it = findLocked(map, progId);
    // Returning a copy lets the factory run after the lock is gone, even if another thread
    // replaces or removes the entry meanwhile.
    return it == map.end() ? typename Map::mapped_type() : it->second;
}

std::unique_ptr<HostedControl> ComponentRegistry::create(std::string_view progId) const
{
    const Factory f = factoryFor(factories_, progId);
    return f ? f() : nullptr;
}

void ComponentRegistry::addAutomation(std::string_view progId, AutomationFactory factory)
{
    std::lock_guard lock(mutex_);
    automation_[upper(progId)] = std::move(factory);
}

bool ComponentRegistry::removeAutomation(std::string_view progId)
{
    std::lock_guard lock(mutex_);
    return automation_.erase(upper(progId)) > 0;
}

QObject *ComponentRegistry::createAutomation(std::string_view progId) const
{
    const AutomationFactory f = factoryFor(automation_, progId);
    return f ? f() : nullptr;
}

void ComponentRegistry::declareSupport(std::string_view name)
{
    std::lock_guard lock(mutex_);
    // Folders are dropped here, in withdrawSupport and in supports, so "C:\ocx\comct332.ocx"
    // matches a declared "comct332.ocx".
    support_.insert(upper(fileNameOf(name)));
}

void ComponentRegistry::withdrawSupport(std::string_view name)
{
    std::lock_guard lock(mutex_);
    support_.erase(upper(fileNameOf(name)));
}

bool ComponentRegistry::supports(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    return support_.count(upper(fileNameOf(name))) > 0;
}

std::string ComponentRegistry::libraryFor(std::string_view fileName)
{
    std::string path(fileName);
    std::replace(path.begin(), path.end(), '\\', '/');
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The folder is already split off, so its dots do not count: "lib.d/foo.2.ocx" becomes
    // "lib.d/foo.so".
    const auto dot = name.find('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return folder + name + ".so";
}

// Loads (or finds loaded) the library; the result code of the load alone.
int ComponentRegistry::load(const std::string &path, void *&handle)
{
    {
        std::lock_guard lock(mutex_);
        if (auto it = libraries_.find(path); it != libraries_.end()) {
            handle = it->second;
            return componentresult::Registered;
        }
    }
    struct stat st {};
    // These checks come before dlopen because it reports failure only as text, which could not be
    // told apart as a missing file, a denied one or a bad library.
    if (::stat(path.c_str(), &st) != 0)
        return errno == EACCES ? componentresult::NoAccess : componentresult::NoSuchFile;
    if (!S_ISREG(st.st_mode))
        return componentresult::NoSuchFile;
    if (::access(path.c_str(), R_OK) != 0)
        return componentresult::NoAccess;
    // The mutex must be free here: dlopen runs the library's static initialisers, and one that
    // used the registry would deadlock.
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears the message as it returns it, so it is called once and its result kept.
        const char *why = ::dlerror();
        traceLine("component library " + path + " does not load: " + (why ? why : "unknown reason"));
        return componentresult::NotALibrary;
    }
    std::lock_guard lock(mutex_);
    // Two threads may both get this far for one path. dlopen gives both the same handle, and
    // emplace keeps the first entry.
    libraries_.emplace(path, handle);
    return componentresult::Registered;
}

int ComponentRegistry::runEntry(std::string_view fileName, const char *symbol)
{
    const std::string path = libraryFor(fileName);
    void *handle = nullptr;
    if (int code = load(path, handle); code != componentresult::Registered)
        return code;
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, symbol));
    if (!entry)
        return componentresult::NoEntry;
    // The entry runs without the lock so that it can call add and the other members. A library
    // already loaded has its entry run again on each registration.
    return entry(*this, kAbiVersion);
}

int ComponentRegistry::registerFile(std::string_view fileName)
{
    if (supports(fileName))
        return componentresult::Registered;
    return runEntry(fileName, "tevoRegisterComponents");
}

int ComponentRegistry::unregisterFile(std::string_view fileName)
{
    // A library not yet loaded is loaded here just to reach its entry.
    return runEntry(fileName, "tevoUnregisterComponents");
}

int ComponentRegistry::registerFolder(const std::string &folder)
{
    std::error_code ec;
    std::vector<std::string> files;
    // With an error code, opening a missing folder yields an empty range instead of throwing.
    for (const auto &e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".so")
            files.push_back(e.path().string());
    // Directory order is unspecified. Sorting fixes which library wins when two add the same
    // ProgID: the later name replaces the earlier.
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const auto &f : files) {
        const int code = registerFile(f);
        if (code == componentresult::Registered)
            ++registered;
        else
            traceLine("component library " + f + " not registered: " + std::to_string(code));
    }
    return registered;
}

int registerInstalledComponents()
{
    static std::once_flag once;
    static int registered = 0;
    // Concurrent callers wait here until the first has finished, so they read the final count. An
    // empty executable path leaves it 0, and later calls do not try again.
    std::call_once(once, [] {
        const std::string exe = executablePath();
        if (exe.empty())
            return;
        const auto folder = std::filesystem::path(exe).parent_path() / "components";
        registered = ComponentRegistry::instance().registerFolder(folder.string());
    });
    return registered;
}

} // namespace tevo
