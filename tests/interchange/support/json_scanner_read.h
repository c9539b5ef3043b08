// The scanners' reading of a document, put together from the public
// scanners and JSONToGroup as the reader's older walk does it, so the
// tests and the fuzz target can hold the one-pass reader to it: whatever
// document the library accepts, both store the same bytes.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/json/jsondata.h"

namespace tevo::jsontest {

// A record's bytes after the scanners read `text` into it (cleared first).
inline std::string scannerRecord(JSONDataClass &json, std::string_view text, const RecordLayout &layout)
{
    std::string bytes(layout.size(), '\0');
    json.JSONToGroup(text, 1, std::int32_t(text.size()), GroupRef{&layout, bytes.data(), -1});
    return bytes;
}

// The entries the scanners read from `text`: the items of its array, or of
// the first member's array when the text opens an object; blank items none.
inline std::vector<std::string> scannerEntries(JSONDataClass &json, std::string_view text, const RecordLayout &layout)
{
    std::int32_t arrayStart = 0, arrayEnd = 0;
    if (!text.empty() && text.front() == '{') {
        std::int32_t start = 1, end = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        if (json.TryGetNextPairPositions(text, 0, start, end, ns, ne, vs, ve)) {
            arrayStart = vs;
            arrayEnd = ve;
            while (arrayEnd > vs && std::strchr(" \t\r\n", text[std::size_t(arrayEnd - 1)]))
                --arrayEnd;
        }
    }
    std::vector<std::string> out;
    std::int32_t itemStart = 0, itemEnd = 0;
    while (json.TryGetNextArrayItemPositions(text, arrayStart, arrayEnd, itemStart, itemEnd)) {
        const std::int32_t from = itemStart;
        const std::string_view item =
            itemStart <= itemEnd ? text.substr(std::size_t(itemStart - 1), std::size_t(itemEnd - itemStart + 1))
                                 : std::string_view();
        if (item.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            std::string bytes(layout.size(), '\0');
            json.JSONToGroup(text, itemStart, itemEnd, GroupRef{&layout, bytes.data(), -1});
            out.push_back(std::move(bytes));
        }
        if (itemEnd + 1 <= from)
            break;
        itemStart = itemEnd + 1;
    }
    return out;
}

} // namespace tevo::jsontest
