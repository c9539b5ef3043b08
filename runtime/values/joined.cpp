// A text joined from its pieces (joined.h).
#include "runtime/values/joined.h"

namespace tevo {

std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view p : pieces)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : pieces)
        out.append(p);
    return out;
}

} // namespace tevo
