// Named values on handles (handle_props.h): one guarded map, pruned of the
// values of closed windows whenever one is set.
#include "runtime/windows/handle_props.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"

namespace tevo {

namespace {

// Keeps the named values in one map, and the functions below hold this mutex while they touch it.
// A key pairs the handle with the upper-cased name. Values of closed windows stay in the map until
// the next successful set sweeps them out, so reading and removing check the handle for
// themselves.
std::mutex propMutex;
std::map<std::pair<long long, std::string>, std::int64_t> props;

std::pair<long long, std::string> keyOf(long long handle, std::string_view name)
{
    return {handle, UPPER(name)};
}

bool names(long long handle) { return fromHandle(handle).window != nullptr; }

} // namespace

bool setHandleProp(long long handle, std::string_view name, std::int64_t value)
{
    if (!names(handle))
        return false;
    std::lock_guard lock(propMutex);
    // This also drops the values of controls that no longer exist in a window still open, since
    // the handle as a whole must name something.
    std::erase_if(props, [](const auto &p) { return !names(p.first.first); });
    if (value == 0)
        props.erase(keyOf(handle, name));
    else
        props[keyOf(handle, name)] = value;
    return true;
}

std::int64_t handleProp(long long handle, std::string_view name)
{
    if (!names(handle))
        return 0;
    std::lock_guard lock(propMutex);
    const auto it = props.find(keyOf(handle, name));
    return it == props.end() ? 0 : it->second;
}

std::int64_t removeHandleProp(long long handle, std::string_view name)
{
    std::lock_guard lock(propMutex);
    const auto it = props.find(keyOf(handle, name));
    if (it == props.end())
        return 0;
    const std::int64_t v = it->second;
    props.erase(it);
    // The entry is gone either way, but a dead handle answers 0, as handleProp would.
    return names(handle) ? v : 0;
}

} // namespace tevo
