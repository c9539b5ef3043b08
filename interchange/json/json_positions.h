// Positions in JSON text as the scanners and readers count them: 1-based,
// inclusive, and clamped to the text, so no slice reaches outside it; and
// the positions a field takes in its group.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "runtime/values/fields.h"

namespace tevo::json {

// White space as JSON knows it.
inline bool isWhite(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

inline bool blank(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), isWhite);
}

// The text's length as a position (texts past 2 GiB count as shorter).
inline std::int32_t sizeOf(std::string_view s)
{
    return std::int32_t(std::min<std::size_t>(s.size(), 0x7FFFFFFE));
}

// json[a..b], clamped to the text; empty when b < a.
inline std::string_view part(std::string_view json, std::int32_t a, std::int32_t b)
{
    a = std::max<std::int32_t>(a, 1);
    b = std::min<std::int32_t>(b, sizeOf(json));
    return b < a ? std::string_view() : json.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

// The end of json[a..b] without its trailing white space (b itself when
// nothing but white space follows a).
inline std::int32_t trimmedEnd(std::string_view json, std::int32_t a, std::int32_t b)
{
    std::int32_t e = std::min<std::int32_t>(b, sizeOf(json));
    while (e > a && e >= 1 && isWhite(json[std::size_t(e - 1)]))
        --e;
    return e;
}

// The positions a field takes in its group: itself and, for a nested
// group, its members.
inline int span(const GroupRef &group, int position)
{
    const FieldDesc *d = group.desc(position);
    return d && d->type == FieldType::Group ? 1 + group.nested(position).count() : 1;
}

} // namespace tevo::json
