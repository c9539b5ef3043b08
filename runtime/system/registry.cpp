// The registry files: where each root lives, reading a tree from its file
// and applying one change under the file's lock.
//
// Invariant: a change is written only when the file read under the lock
// parsed as a registry (or was missing or empty); otherwise it fails.
#include "runtime/system/registry.h"

#include <cerrno>
#include <mutex>

#include "runtime/system/filerewrite.h"
#include "runtime/system/paths.h"

namespace tevo {

namespace {

// Serves registry reads and writes from one file per root. A read parses a fresh snapshot; a write
// goes through applyChange, which is handed a small function that edits the tree between parsing
// and formatting. No tree is kept between calls: the shared state is the pair of path overrides,
// guarded by filesMutex.
std::mutex filesMutex;
std::string overrides[2];

// The caller holds filesMutex, since the reference leads into the shared array.
const std::string &overrideOf(RegistryRoot root)
{
    return overrides[root == RegistryRoot::CurrentUser ? 1 : 0];
}

std::optional<RegistryTree> readTree(RegistryRoot root)
{
    return parseRegistry(readSnapshot(registryFile(root)).bytes);
}

using Change = void (*)(RegistryTree &, std::string_view, std::string_view, const RegistryValue *);

bool applyChange(RegistryRoot root, std::string_view key, std::string_view name,
                 const RegistryValue *value, Change change)
{
    if (!validRegistryPath(key) || name.size() > registryNameLimit)
        return false;
    // Asked once, so the folder and the rewrite concern the same file even if an override changes
    // meanwhile.
    const std::string file = registryFile(root);
    const std::size_t slash = file.rfind('/');
    if (file.empty() || slash == std::string::npos)
        return false;
    // EEXIST is the normal answer for a folder that is already there.
    if (const int err = createFolders(file.substr(0, slash)); err != 0 && err != EEXIST)
        return false;
    // Set only once the callback has a tree, so a file that does not parse gives false whatever
    // rewriteLocked answers.
    bool parsed = false;
    const bool written = rewriteLocked(file, [&](const std::string &current) -> std::optional<std::string> {
        std::optional<RegistryTree> tree = parseRegistry(current);
        if (!tree)
            return std::nullopt;
        parsed = true;
        change(*tree, key, name, value);
        return formatRegistry(*tree);
    });
    return written && parsed;
}

} // namespace

std::string registryFile(RegistryRoot root)
{
    {
        std::lock_guard lock(filesMutex);
        if (!overrideOf(root).empty())
            return overrideOf(root);
    }
    // Reached with the lock released; an override, when set, has already won.
    if (root == RegistryRoot::LocalMachine)
        return "/etc/tevo/registry";
    const std::string config = configHome();
    return config.empty() ? std::string() : config + "/tevo/registry";
}

void setRegistryFile(RegistryRoot root, std::string_view path)
{
    std::lock_guard lock(filesMutex);
    overrides[root == RegistryRoot::CurrentUser ? 1 : 0] = std::string(path);
}

bool registryCreateKey(RegistryRoot root, std::string_view key)
{
    // The function captures nothing, so it converts to the plain Change pointer; name and value
    // are unused here.
    return applyChange(root, key, {}, nullptr,
                       [](RegistryTree &t, std::string_view k, std::string_view, const RegistryValue *) {
                           t.create(k);
                       });
}

bool registryKeyExists(RegistryRoot root, std::string_view key)
{
    const std::optional<RegistryTree> tree = readTree(root);
    // A file that does not parse looks the same as a missing key.
    return tree && tree->find(key);
}

bool registrySetValue(RegistryRoot root, std::string_view key, std::string_view name,
                      const RegistryValue &value)
{
    // The pointer to the caller's value is never null on this path, which lets the function
    // dereference it.
    return applyChange(root, key, name, &value,
                       [](RegistryTree &t, std::string_view k, std::string_view n, const RegistryValue *v) {
                           t.set(k, n, *v);
                       });
}

std::optional<RegistryValue> registryGetValue(RegistryRoot root, std::string_view key,
                                              std::string_view name)
{
    const std::optional<RegistryTree> tree = readTree(root);
    return tree ? tree->get(key, name) : std::nullopt;
}

} // namespace tevo
