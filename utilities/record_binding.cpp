// Controls bound to a copy of a record.
#include "utilities/record_binding.h"

#include <charconv>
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
    std::string_view name = use;
    int element = 0;
    if (const std::size_t open = use.find('['); open != std::string_view::npos) {
        const std::string_view digits = use.substr(open + 1, use.size() - open - 2);
        int n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (use.back() != ']' || ec != std::errc() || end != digits.data() + digits.size() || n < 1)
            throw std::invalid_argument("bad element in USE name " + std::string(use));
        element = n - 1;
        name = use.substr(0, open);
    }
    const int index = layout.find(name);
    if (index < 0 || std::uint32_t(element) >= layout.field(index).elements())
        throw std::invalid_argument("no field " + std::string(use) + " in " + layout.name());
    return std::pair{index, element};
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
