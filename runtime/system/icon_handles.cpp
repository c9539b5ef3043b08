// The icon handle table of icon_handles.h: one map each way under a mutex.
#include "runtime/system/icon_handles.h"

#include <map>
#include <mutex>

#include "runtime/system/image_files.h"

namespace tevo {
namespace {

struct IconTable {
    std::mutex mutex;
    std::map<std::string, long long, std::less<>> byFile;
    std::map<long long, std::string> byHandle;
    long long next = 1;
};

IconTable &iconTable()
{
    static IconTable *table = new IconTable;   // outlives every static that may still ask
    return *table;
}

} // namespace

long long iconHandle(std::string_view name)
{
    const std::string file = findImageFile(name);
    if (file.empty())
        return 0;
    IconTable &t = iconTable();
    std::lock_guard lock(t.mutex);
    if (const auto it = t.byFile.find(file); it != t.byFile.end())
        return it->second;
    const long long handle = t.next++;
    t.byFile.emplace(file, handle);
    t.byHandle.emplace(handle, file);
    return handle;
}

std::string iconHandleFile(long long handle)
{
    IconTable &t = iconTable();
    std::lock_guard lock(t.mutex);
    const auto it = t.byHandle.find(handle);
    return it == t.byHandle.end() ? std::string() : it->second;
}

} // namespace tevo
