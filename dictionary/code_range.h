// Whether a code lies within a report's From and To codes, compared as the
// dictionary's code keys order codes: letter case and trailing blanks
// ignored on both sides. A blank limit does not limit; From above To
// passes nothing.
#pragma once

#include <string_view>

#include "runtime/values/strfuncs.h"

namespace tevo {

inline bool codeWithin(std::string_view code, std::string_view from, std::string_view to)
{
    code = CLIP(code);
    from = CLIP(from);
    to = CLIP(to);
    if (!from.empty() && compareNoCase(code, from) < 0)
        return false;
    return to.empty() || compareNoCase(code, to) <= 0;
}

} // namespace tevo
