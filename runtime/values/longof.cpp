// Values read as LONGs (longof.h).
#include "runtime/values/longof.h"

#include <limits>

namespace tevo {

std::int32_t longOf(const Value &v)
{
    constexpr long long lo = std::numeric_limits<std::int32_t>::min();
    constexpr long long hi = std::numeric_limits<std::int32_t>::max();
    const Decimal n = v.number();
    // Both limits are tested on the Decimal, before any narrowing: 2147483647.5 already exceeds hi
    // and gives 2147483647.
    if (n < Decimal(lo))
        return std::int32_t(lo);
    if (n > Decimal(hi))
        return std::int32_t(hi);
    // Between the limits here, so the cast to 32 bits cannot wrap.
    return std::int32_t(n.toInt64());
}

} // namespace tevo
