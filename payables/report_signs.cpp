// The signs of document amounts on the payables reports.
#include "payables/report_signs.h"

namespace tevo::tevopays {

Decimal signedByType(const Decimal &amount, std::string_view type, TypeSigns signs)
{
    const bool positive = !type.empty() && signs.positive.find(type.front()) != std::string_view::npos;
    return positive ? amount : -amount;
}

} // namespace tevo::tevopays
