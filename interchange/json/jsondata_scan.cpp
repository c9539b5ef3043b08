// JSONDataClass's scanners: the positions of the next name/value pair and
// of the next array item inside a text, without copying it.
//
// Invariants: only positions 1..length (the text's size at most) are read,
// and every walk moves forward, so a scan always ends. Strings are followed
// at every depth: a quote closes a string unless an odd number of
// backslashes stands before it, and a bracket, brace, comma or colon inside
// a string counts for nothing. An array item ends at a comma outside every
// string, brace and bracket, so the items of an array of arrays are whole.
#include <algorithm>

#include "interchange/json/json_positions.h"
#include "interchange/json/jsondata.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

using json::isWhite;
using json::sizeOf;

namespace {

// Follows a string from inside it: true when `c` closes it. `backslashes`
// counts the backslashes just before `c`.
bool closesString(char c, int &backslashes)
{
    // The count tells an escaped quote from a closing one. After two backslashes it is 2, so they
    // form an escaped backslash and the quote closes the string; after one it is 1 and the quote
    // belongs to the text.
    if (c == '\\') {
        ++backslashes;
        return false;
    }
    const bool closes = c == '"' && backslashes % 2 == 0;
    backslashes = 0;
    return closes;
}

} // namespace

// Finds one pair by a single walk. Positions count from 1 and include both ends; a caller goes on
// at `end` + 1. In {"a":1,"b":2} the first scan gives name 3..3, value 6..6 and end 7, the comma;
// the second, from 8, gives name 9..9, value 12..12 and end 12.
bool JSONDataClass::nextPair(std::string_view json, std::int32_t length, std::int32_t &start, std::int32_t &end,
                             std::int32_t &nameStart, std::int32_t &nameEnd, std::int32_t &valueStart,
                             std::int32_t &valueEnd, bool tell)
{
    nameStart = nameEnd = valueStart = valueEnd = 0;
    end = -1;
    const std::int32_t clipped = std::int32_t(CLIP(json.substr(0, std::size_t(sizeOf(json)))).size());
    if (clipped == 0)
        return false;
    if (length <= 0)
        length = clipped;
    length = std::min(length, sizeOf(json));
    if (start <= 0)
        start = 1;
    // A range of one character or less cannot hold a pair. This also ends a caller's loop once
    // only the last closing brace is left.
    if (start >= length)
        return false;
    // Without a colon there is no pair: the whole range is handed back as the value, but the
    // result is still false and `end` stays -1.
    if (json.find(':', std::size_t(start - 1)) == std::string_view::npos) {
        valueStart = start;
        valueEnd = length;
        return false;
    }
    int braces = 0, brackets = 0, backslashes = 0;
    // `openedBeforeName` means the scan began at an enclosing object's brace, so depth 1 is the
    // pair's own level. `valueIsObject` means the value itself began with a brace, so colons
    // inside it are expected.
    bool inString = false, openedBeforeName = false, valueIsObject = false, valueBegun = false;
    bool finished = false;
    for (std::int32_t p = start; p <= length && !finished; ++p) {
        const char c = json[std::size_t(p - 1)];
        if (inString) {
            // The end moves along with the walk, so a value cut off by the end of the range still
            // has a usable end.
            if (valueStart > 0) {
                valueEnd = p;
                end = p;
            }
            if (closesString(c, backslashes)) {
                inString = false;
                // The first string to close after `nameStart` is set is the name. Later strings
                // leave it alone because `nameEnd` is then no longer 0.
                if (nameStart > 0 && nameEnd == 0)
                    nameEnd = p - 1;
            }
            continue;
        }
        if (isWhite(c))
            continue;
        if (valueStart > 0) {
            valueEnd = p;
            end = p;
        }
        // Taken before `valueBegun` is set, so it is true just for the value's first character
        // that is not white. A brace met later does not turn the value into an object.
        const bool firstOfValue = valueStart > 0 && !valueBegun;
        if (valueStart > 0)
            valueBegun = true;
        switch (c) {
        case ':':
            if (brackets != 0 || nameEnd <= 0)
                break;
            if (valueStart == 0) {
                std::int32_t v = p + 1;
                while (v <= length && json[std::size_t(v - 1)] == ' ')
                    ++v;
                valueStart = v;
                p = v - 1;   // the walk goes on at the value
            } else if (!valueIsObject) {
                // A second colon at this level, with a value that is not an object, means a comma
                // is missing, as in "a":1 "b":2. The scan gives up instead of joining two pairs.
                if (tell)
                    MESSAGE(kJsonInvalidMessage);
                return false;
            }
            break;
        case '"':
            if (brackets == 0 && nameStart == 0)
                nameStart = p + 1;
            inString = true;
            backslashes = 0;
            break;
        case ',':
            if (brackets != 0 || nameStart <= 0)
                break;
            // A comma inside an object value separates that object's members, not this pair from
            // the next. Depth 1 ends the pair only when that one brace was opened before the name.
            if (braces > 0 && !(openedBeforeName && braces == 1))
                break;
            valueEnd = p - 1;
            end = p;
            finished = true;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case '{':
            if (brackets != 0)
                break;
            if (nameStart == 0)
                openedBeforeName = true;
            if (firstOfValue)
                valueIsObject = true;
            ++braces;
            break;
        case '}':
            if (brackets != 0)
                break;
            // The brace that brings the depth back to 0 is either the enclosing object's, which is
            // left out of the value, or the value's own, which belongs to it: "a":{"b":1} gives
            // value 5..11.
            if (--braces == 0) {
                if (openedBeforeName)
                    valueEnd = p - 1;
                else if (valueIsObject)
                    valueEnd = p;
                end = p;
                finished = true;
            } else if (braces < 0) {
                // This brace closes an object opened before `start`, as happens from the second
                // pair on. `end` stops just before it, so it is not counted as part of this pair.
                valueEnd = p - 1;
                end = p - 1;
                finished = true;
            }
            break;
        default:
            break;
        }
    }
    // Nothing set an end during the walk, so the value runs to the end of the range.
    if (valueEnd == 0) {
        valueEnd = length;
        end = length;
    }
    while (valueEnd >= 1 && json[std::size_t(valueEnd - 1)] == ' ')
        --valueEnd;
    if (end < valueEnd)
        end = valueEnd;
    // No colon was met outside strings and brackets, so the range from `start` is returned as a
    // value, and the result is still true.
    if (valueStart == 0)
        valueStart = start;
    return true;
}

bool JSONDataClass::TryGetNextPairPositions(std::string_view json, std::int32_t length, std::int32_t &start,
                                            std::int32_t &end, std::int32_t &nameStart, std::int32_t &nameEnd,
                                            std::int32_t &valueStart, std::int32_t &valueEnd)
{
    return nextPair(json, length, start, end, nameStart, nameEnd, valueStart, valueEnd, true);
}

bool JSONDataClass::TryGetNextPairPositions(std::string_view json, std::int32_t &start, std::int32_t &end,
                                            std::int32_t &nameStart, std::int32_t &nameEnd,
                                            std::int32_t &valueStart, std::int32_t &valueEnd)
{
    return nextPair(json, sizeOf(json), start, end, nameStart, nameEnd, valueStart, valueEnd, true);
}

bool JSONDataClass::TryGetNameValuePositions(std::string_view json, std::int32_t &nameStart, std::int32_t &nameEnd,
                                             std::int32_t &valueStart, std::int32_t &valueEnd)
{
    // Always scans from the first position and drops `end`, so this gives the first pair of the
    // text.
    std::int32_t start = 1, end = 0;
    return nextPair(json, sizeOf(json), start, end, nameStart, nameEnd, valueStart, valueEnd, true);
}

bool JSONDataClass::TryGetNameValue(std::string_view json, std::string &name, std::string &value)
{
    std::int32_t ns = 0, ne = 0, vs = 0, ve = 0;
    // On failure `name` and `value` keep what the caller had in them.
    if (!TryGetNameValuePositions(json, ns, ne, vs, ve))
        return false;
    name = slice(json, ns, ne);
    value = slice(json, vs, ve);
    return true;
}

bool JSONDataClass::TryGetName(std::string_view json, std::string &name)
{
    std::string value;
    return TryGetNameValue(json, name, value);
}

bool JSONDataClass::TryGetValue(std::string_view json, std::string &value)
{
    std::string name;
    return TryGetNameValue(json, name, value);
}

bool JSONDataClass::TryGetNextArrayItemPositions(std::string_view json, std::int32_t &arrayStart,
                                                 std::int32_t &arrayEnd, std::int32_t &itemStart,
                                                 std::int32_t &itemEnd) const
{
    // Called repeatedly: the first call passes zeros and gets the array's bounds back, later calls
    // pass those bounds and `itemEnd` + 1 as `itemStart`. In [1, [2,3]] the items are 2..2 and
    // 5..9, and the call with 10 returns false.
    const std::int32_t size = sizeOf(json);
    if (CLIP(json.substr(0, std::size_t(size))).empty())
        return false;
    if (arrayStart < 0 || arrayEnd < 0 || arrayStart > size || arrayEnd > size)
        return false;
    // With `arrayEnd` still 0, a nonzero `arrayStart` or a positive `itemStart` is refused here,
    // so a caller cannot give a start and leave the end to be found.
    if (arrayStart > arrayEnd || itemStart > arrayEnd)
        return false;
    const auto at = [&](std::int32_t p) { return json[std::size_t(p - 1)]; };
    if (arrayStart == 0) {
        std::int32_t p = 1;
        while (p <= size && isWhite(at(p)))
            ++p;
        if (p > size || at(p) != '[')
            return false;
        arrayStart = p;
    }
    if (arrayEnd == 0) {
        std::int32_t p = size;
        while (p > arrayStart && isWhite(at(p)))
            --p;
        if (p <= arrayStart || at(p) != ']')
            return false;
        arrayEnd = p;
    }
    if (itemStart >= arrayEnd)
        return false;
    // The first item starts right after the bracket with no look at what follows, so an empty
    // array [] returns true with item 2..1. Callers must check for `itemStart` > `itemEnd`.
    if (itemStart <= 0) {
        itemStart = arrayStart + 1;
    } else {
        while (itemStart < arrayEnd && (at(itemStart) == ',' || isWhite(at(itemStart))))
            ++itemStart;
        if (itemStart >= arrayEnd)
            return false;
    }
    itemEnd = 0;
    int depth = 0, backslashes = 0;
    bool inString = false;
    for (std::int32_t p = itemStart; p < arrayEnd; ++p) {
        const char c = at(p);
        if (inString) {
            inString = !closesString(c, backslashes);
            continue;
        }
        if (c == '"') {
            inString = true;
            backslashes = 0;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            // Depth 0 is the array's own level, because the walk starts after its opening bracket.
            itemEnd = p - 1;
            break;
        }
    }
    // No separating comma was found, so this is the last item and it runs up to the closing
    // bracket. Blanks before that bracket stay in the range; just the leading ones are skipped
    // below.
    if (itemEnd == 0)
        itemEnd = arrayEnd - 1;
    while (itemStart < itemEnd && isWhite(at(itemStart)))
        ++itemStart;
    return true;
}

} // namespace tevo
