// The value kinds: what a slice of JSON text holds, judged from its first
// and last characters only, and the kinds' names that the schema writes.
//
// The slice is clamped to the text, so no position outside 1..length is
// ever read; a slice that ends before it starts is kind 1.
#include "interchange/json/json_positions.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

int JSONDataClass::GetValueType(std::string_view json, std::int32_t start, std::int32_t end)
{
    const std::string_view s = json::part(json, start, end);
    if (s.empty())
        return 1;
    const char first = s.front();
    if (first == '[')
        return 5;
    if (first == '{')
        return 6;
    if (first == '"') {
        std::size_t e = s.size() - 1;
        if (s[e] == ',' && e > 0)
            --e;
        if (s[e] == ']')
            return 7;
        if (s[e] == '}')
            return 8;
        if (s.size() > 3 && s[1] == '\\' && s[2] == '"')
            return 9;
        return 1;
    }
    if (s.size() >= 2 && first == '\\' && s[1] == '"')
        return 9;
    const char lead = upperChar(first);
    if ((lead == 'T' && s.size() == 4 && equalsNoCase(s, "TRUE")) || (lead == 'F' && s.size() == 5 && equalsNoCase(s, "FALSE")))
        return 3;
    if (lead == 'N' && s.size() == 4 && equalsNoCase(s, "NULL"))
        return 11;
    // A number is what NUMERIC accepts or what JSON's grammar does (1.5e3).
    if (NUMERIC(s) || json::isJsonNumber(s))
        return 2;
    return 10;
}

std::string JSONDataClass::GetValueTypeString(int kind)
{
    static constexpr std::string_view kNames[] = {
        "UNKNOWN", "STRING", "LONG", "BYTE", "DECIMAL", ",DIM()", "GROUP", "QUEUE", "GROUP_NAMED", "STRING", "STRING", "STRING",
    };
    return std::string(kind >= 1 && kind <= 11 ? kNames[kind] : kNames[0]);
}

} // namespace tevo
