// JSONDataClass's schema printer: a declaration text of a JSON text's
// shape, one line per name with its type word, nested objects and arrays
// of objects opened and closed; lines end with CR LF.
//
// Invariants: the walk uses the scanners, so it ends on any text; a scan
// that does not advance ends its level, and a pair without a name is
// labelled "UNKNOWN" as an empty name is. A text nested deeper than the
// readers take is refused before any walk, as they refuse it: every level
// of the walk scans its whole range again, so depth costs it time.
#include <algorithm>

#include "interchange/json/json_positions.h"
#include "interchange/json/json_read_run.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/joined.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"

namespace tevo {

namespace {

constexpr int kNameColumn = 41;

std::string pad(std::int32_t n)
{
    return std::string(std::size_t(std::max<std::int32_t>(n, 0)), ' ');
}

// Told and recorded as a read refuses it; true when refused.
bool refusedAsTooDeep(std::string_view json)
{
    const json::DocumentCheck check = json::checkDepth(json);
    if (!check.ok)
        json::refuseDocument(check, 1);
    return !check.ok;
}

} // namespace

std::string JSONDataClass::GetSchema(std::string_view json)
{
    if (refusedAsTooDeep(json))
        return {};
    SystemStringClass text;
    SetLostArrayDataField({});
    const std::int32_t length = std::int32_t(std::min<std::size_t>(CLIP(json).size(), 0x7FFFFFFE));
    const bool opening = !json.empty() && json.front() == '{';
    if (opening)
        text.AppendLine(joined({"JSON_GROUP", pad(30), "GROUP"}));
    GetSchemaPair(json, opening ? 1 : 0, text, 1, length);
    if (opening)
        text.AppendLine(joined({pad(kNameColumn), "END!GROUP JSON_GROUP"}));
    return text.Str();
}

void JSONDataClass::ShowSchema(std::string_view json)
{
    if (refusedAsTooDeep(json))
        return;
    SystemStringClass text;
    text.AppendLine("Copy and Paste the result");
    text.AppendLine(std::string(25, '-'));
    text.APPEND(GetSchema(json));
    MESSAGE(text.GetStringRef(), "Show JSON Schema", MessageIcon::None, button::Ok, 0, kMessageSelectable);
}

std::string JSONDataClass::GetSchemaFromJsonFile(std::string_view fileName)
{
    std::string bytes;
    if (!readWholeFile(fileName, bytes).ok())
        return {};
    return GetSchema(json::textOfFile(bytes));
}

int JSONDataClass::ShowSchemaFromJsonFile(std::string_view fileName)
{
    std::string bytes;
    if (const Status read = readWholeFile(fileName, bytes); !read.ok())
        return read.number();
    ShowSchema(json::textOfFile(bytes));
    return 0;
}

void JSONDataClass::GetSchemaPair(std::string_view json, std::int32_t level, SystemStringClass &text,
                                  std::int32_t start, std::int32_t end)
{
    std::int32_t at = start;
    for (;;) {
        std::int32_t pairEnd = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        const std::int32_t from = at;
        if (!nextPair(json, end, at, pairEnd, ns, ne, vs, ve, true))
            return;
        schemaStart_ = from;
        schemaEnd_ = end;
        GetSchemaValue(json, level, text, ns, ne, vs, ve);
        if (pairEnd + 1 <= from)
            return;   // a scan that does not advance ends the level
        at = pairEnd + 1;
    }
}

void JSONDataClass::GetSchemaValue(std::string_view json, std::int32_t level, SystemStringClass &text,
                                   std::int32_t nameStart, std::int32_t nameEnd, std::int32_t valueStart,
                                   std::int32_t valueEnd)
{
    while (valueEnd > valueStart && valueEnd >= 1 && std::size_t(valueEnd) <= json.size()
           && json::isWhite(json[std::size_t(valueEnd - 1)]))
        --valueEnd;
    const bool unnamed = (nameStart == 0 && nameEnd == 0) || nameStart > nameEnd;
    const std::string name(unnamed ? std::string_view() : json::part(json, nameStart, nameEnd));
    std::string line;
    if (unnamed) {
        if (CLIP(json::part(json, valueStart, valueEnd)).empty())
            return;
        line = "UNKNOWN" + pad(3 * level) + pad(kNameColumn);
    } else {
        line = name + pad(3 * level) + pad(kNameColumn - std::int32_t(name.size()));
    }
    const std::string closing = pad(3 * level + kNameColumn);
    const int kind = GetValueType(json, valueStart, valueEnd);
    // Nested lines only for a range inside the one scanned (a pair without
    // a name may stand for the whole of it) and at most json::kMaxDepth
    // levels deep, so the walk ends on any text and never runs out of stack.
    const bool inside = !(valueStart <= schemaStart_ && valueEnd >= schemaEnd_) && level < json::kMaxDepth;
    if (kind == 5) {
        std::int32_t arrayStart = valueStart, arrayEnd = valueEnd, itemStart = 0, itemEnd = 0;
        const bool found = TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd);
        if (!found || itemStart == 0 || itemEnd == 0 || itemStart > itemEnd
            || json::blank(json::part(json, itemStart, itemEnd))) {
            text.AppendLine(line + ",DIM()");
            text.AppendLine(closing + "END!QUEUE EMPTY");
        } else if (const int itemKind = GetValueType(json, itemStart, itemEnd); itemKind == 6 && level < json::kMaxDepth) {
            text.AppendLine(line + "QUEUE");
            GetSchemaPair(json, level + 1, text, itemStart, itemEnd);
            text.AppendLine(closing + "END!QUEUE " + name);
        } else {
            text.AppendLine(line + GetValueTypeString(itemKind) + ",DIM()");
        }
    } else if (kind == 6 && inside) {
        text.AppendLine(line + "GROUP");
        GetSchemaPair(json, level + 1, text, valueStart, valueEnd);
        text.AppendLine(closing + "END!GROUP " + name);
    } else {
        text.AppendLine(line + GetValueTypeString(kind));
    }
}

} // namespace tevo
