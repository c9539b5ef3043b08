// The process's USE-name resolvers (see use_names.h). They are added and
// removed at library start-up and shut-down only, never while a window or
// report resolves its names.
#include "runtime/values/use_names.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tevo {

namespace {

struct Resolvers {
    int next = 1;
    std::vector<std::pair<int, UseResolver>> list;
};

Resolvers &resolvers()
{
    static Resolvers r;
    return r;
}

} // namespace

int addUseResolver(UseResolver resolver)
{
    Resolvers &r = resolvers();
    r.list.emplace_back(r.next, std::move(resolver));
    return r.next++;
}

void removeUseResolver(int id)
{
    auto &l = resolvers().list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto &p) { return p.first == id; }), l.end());
}

FieldRef resolveUseName(std::string_view name)
{
    for (const auto &[id, r] : resolvers().list)
        if (FieldRef f = r(name); f.valid())
            return f;
    return {};
}

} // namespace tevo
