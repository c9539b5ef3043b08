// The subtitle of a run's dates and the record tests of its documents.
#include "payables/log_rules.h"

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

std::string dateRangeSubTitle(std::int32_t from, std::int32_t to)
{
    std::string text;
    if (from != 0)
        text = "From " + FORMAT(Value(from), "@d17b");
    if (to != 0)
        text = std::string(CLIP(text)) + " To " + FORMAT(Value(to), "@d17b");
    return text;
}

RangeVerdict judgeDocument(const PayablesRange &range, std::int32_t date, std::string_view vendor)
{
    if (range.ToDate > 0 && date > range.ToDate)
        return RangeVerdict::PastEnd;
    if (range.excludesVendor(vendor))
        return RangeVerdict::OtherVendor;
    return RangeVerdict::Take;
}

} // namespace tevo::tevopays
