// The process-wide registry of window definitions, by module and label.
//
// Keys are the upper-cased module and label; each definition is held on the
// heap so that a pointer handed out stays valid until that key is
// registered again.
#include "runtime/windows/windef.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

struct Entry {
    std::string module;   // as registered
    std::unique_ptr<const WindowDef> def;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry> defs;
};

Registry &registry()
{
    static Registry r;
    return r;
}

std::string keyOf(std::string_view module, std::string_view label)
{
    return UPPER(module) + '\n' + UPPER(label);
}

} // namespace

void registerWindowDef(std::string_view module, WindowDef def)
{
    const std::string key = keyOf(module, def.label);
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    r.defs[key] = Entry{std::string(module), std::make_unique<const WindowDef>(std::move(def))};
}

const WindowDef *findWindowDef(std::string_view module, std::string_view label)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.defs.find(keyOf(module, label));
    return it == r.defs.end() ? nullptr : it->second.def.get();
}

const WindowDef &windowDef(std::string_view module, std::string_view label)
{
    if (const WindowDef *d = findWindowDef(module, label))
        return *d;
    throw std::invalid_argument("no window definition " + std::string(label) + " in module " + std::string(module));
}

std::vector<RegisteredWindowDef> registeredWindowDefs()
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<RegisteredWindowDef> out;
    out.reserve(r.defs.size());
    for (const auto &[key, entry] : r.defs)
        out.push_back({entry.module, entry.def.get()});
    return out;
}

WindowDefRegistration::WindowDefRegistration(std::string_view module, WindowDef def)
{
    registerWindowDef(module, std::move(def));
}

} // namespace tevo
