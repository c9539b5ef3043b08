// Controls bound to a copy of a record.
#include "utilities/record_binding.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// The field and element (from 0) a USE name stands for in the layout;
// nullopt when it has another prefix.
std::optional<std::pair<int, int>> fieldOf(const RecordLayout &layout, std::string_view use)
{
    const std::size_t colon = use.find(':');
    if (colon == std::string_view::npos || !equalsNoCase(use.substr(0, colon), layout.prefix()))
        return std::nullopt;
    if (auto f = layout.findElement(use))
        return f;
    throw std::invalid_argument("no field " + std::string(use) + " in " + layout.name());
}

} // namespace

void bindRecord(Window &window, const RecordLayout &layout, void *record)
{
    std::vector<std::pair<std::string, FieldRef>> bindings;
    for (int feq : window.controls()) {
        const std::string &use = window.at(feq).use;
        if (auto f = fieldOf(layout, use))
            bindings.emplace_back(use, fieldAt(layout, record, f->first, f->second));
    }
    for (auto &[use, ref] : bindings)
        window.bind(use, ref);
}

} // namespace tevo
