// JSONDataClass's reader: JSON text into groups, queues, array fields,
// registered sub-queues and dynamic strings, through the scanners' positions.
//
// Invariants: an entry point reads in one pass over the library's tokens
// (jsondata_read_events.cpp) or, where that pass declines, checks the
// whole text (or its range) as one JSON value before it reads; both read
// into copies (the group's bytes, a scratch queue per queue, the dynamic
// strings' texts) that replace what the caller holds only when the whole
// read succeeded; a refused read leaves everything as it was. Strings are decoded in full by the library;
// numbers go into fields from their exact text. The building blocks called
// on their own work in place, and a value that does not fit leaves its
// field as it was with the last error 54.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "interchange/json/json_positions.h"
#include "interchange/json/json_read_run.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"

namespace tevo {

using json::blank;
using json::part;
using json::sizeOf;
using json::span;
using json::trimmedEnd;

namespace {

// A CSTRING gives up its last byte to the closing NUL, so a size of 21 leaves room for 20
// characters, while other types use their full size.
std::uint32_t textRoom(const FieldDesc &d)
{
    return d.type == FieldType::CString ? d.size - 1 : d.size;
}

} // namespace

// Records a value that does not fit and tells the caller whether to carry on. In a staged read the
// result is false, which each caller passes up until the whole read stops; in an unstaged read it
// is true, so callers treat the field as dealt with and move on.
bool JSONDataClass::refuse(ReadRun &run, const FieldRef &target, std::string_view value)
{
    // The message quotes at most 60 bytes of the value, so a huge text does not end up whole in
    // the error.
    std::string shown(value.substr(0, 60));
    if (value.size() > 60)
        shown += "...";
    fail(ErrorCode::ValueTooLarge, {}, "field " + target.desc->label + ": " + shown + " does not fit the field");
    run.refused = true;
    return !run.staged;   // a read of its own goes on with the next field
}

// Stores decoded text by the field's type. It and storeNumber call each other, but never in a
// circle: numeric fields go from here to storeNumber, which sends only non-numeric and Any fields
// back.
bool JSONDataClass::storeText(ReadRun &run, FieldRef target, std::string_view text)
{
    const FieldDesc &d = *target.desc;
    if (d.type == FieldType::Any)
        return target.setText(text) || refuse(run, target, text);
    if (isNumericType(d.type)) {
        // Spaces around a number do not count: " 42 " goes into a LONG as 42. Empty or other
        // non-numeric text is not refused but becomes 0 below.
        const std::string_view bare = trimBoth(text);
        if (json::isJsonNumber(bare) || NUMERIC(bare))
            return storeNumber(run, target, bare);
        return target.setNumber(Decimal()) || refuse(run, target, text);   // text that is no number reads as 0
    }
    // Trailing spaces are clipped before measuring, so "abc" followed by spaces still fits a
    // three-character STRING. Only text that would lose visible characters is refused.
    if (isStringType(d.type) && !target.heldInString && CLIP(text).size() > textRoom(d))
        return refuse(run, target, text);
    // A CSTRING ends at its first NUL: what follows would be lost.
    if (d.type == FieldType::CString && text.find('\0') != std::string_view::npos)
        return refuse(run, target, text);
    if (target.heldInString && CLIP(text).size() > d.size)
        return refuse(run, target, text);
    return target.setText(text) || refuse(run, target, text);
}

// Stores a number from its JSON text, trying the cheapest exact way first: whole-number fields
// directly, then Real, then the other numeric types and Any through a Decimal. Fields of other
// types get the digits as written, so 1.50 stays "1.50" in a STRING.
bool JSONDataClass::storeNumber(ReadRun &run, FieldRef target, std::string_view number)
{
    const FieldDesc &d = *target.desc;
    if (const auto whole = json::plainWhole(number)) {
        // The common case of a whole number into a whole-number field, as
        // setNumber stores it, without going through a Decimal.
        const auto fits = [&](long long low, long long high) { return low <= *whole && *whole <= high; };
        // The type of the value passed in decides how many bytes are written, so the cast in each
        // case below must match the width of the field. Copying with memcpy also works when the
        // field's address in the record is not aligned.
        const auto put = [&](auto value) {
            std::memcpy(target.addr, &value, sizeof value);
            return true;
        };
        // The range is tested before the cast, because the cast alone would wrap: 300 for a Byte
        // would be stored as 44. Types not listed leave the switch and are handled below.
        switch (d.type) {
        case FieldType::Byte:
            return fits(0, 255) ? put(std::uint8_t(*whole)) : refuse(run, target, number);
        case FieldType::Short:
            return fits(-32768, 32767) ? put(std::int16_t(*whole)) : refuse(run, target, number);
        case FieldType::UShort:
            return fits(0, 65535) ? put(std::uint16_t(*whole)) : refuse(run, target, number);
        case FieldType::Long:
            return fits(-2147483648LL, 2147483647LL) ? put(std::int32_t(*whole)) : refuse(run, target, number);
        case FieldType::ULong:
            return fits(0, 4294967295LL) ? put(std::uint32_t(*whole)) : refuse(run, target, number);
        default:
            break;
        }
    }
    if (d.type == FieldType::Real) {
        const auto r = json::realOf(number);
        if (!r)
            return refuse(run, target, number);
        std::memcpy(target.addr, &*r, sizeof *r);
        return true;
    }
    if (isNumericType(d.type) || d.type == FieldType::Any) {
        bool tooLarge = false;
        const auto n = json::numberOf(number, tooLarge);
        // Without a Decimal there are three outcomes: an Any field keeps the number as text, a
        // number that is too large is refused, and anything else is stored as 0.
        if (!n)
            return d.type == FieldType::Any ? storeText(run, target, number)
                                            : (tooLarge ? refuse(run, target, number)
                                                        : target.setNumber(Decimal()) || refuse(run, target, number));
        return target.setNumber(*n) || refuse(run, target, number);
    }
    return storeText(run, target, number);
}

// Stores what DEFORMAT made of a text. A number goes in as the Decimal it already is, and its text
// is used only for the message when it does not fit.
bool JSONDataClass::storeValue(ReadRun &run, FieldRef target, const Value &value)
{
    if (value.isNumber())
        return target.setNumber(value.number()) || refuse(run, target, value.text());
    return storeText(run, target, value.stringRef());
}

// Converts one JSON value, json[start..end], for one field. Positions count from 1 and include
// both ends. The order of the tests matters: the picture @JSON wins over every kind, kind 11 comes
// before any picture except that one, and objects and arrays are taken out before a picture could
// be applied to them.
bool JSONDataClass::readValue(ReadRun &run, std::string_view json, FieldRef target, int kind,
                              std::string_view picture, std::int32_t start, std::int32_t end)
{
    // A target that is not valid is passed over as if it had been stored, so the read goes on.
    if (!target.valid())
        return true;
    const std::string p(CLIP(picture));
    const std::string_view raw = part(json, start, end);
    const bool marker = p.empty() || p == "@STRING" || p == "@NULL";
    if (p == "@JSON")
        return storeText(run, target, raw);   // the value's own JSON text, as the writer writes it bare
    // Empty text blanks a string field and, through storeText, puts 0 into a numeric one.
    if (kind == 11)
        return storeText(run, target, {});
    if (kind == 1 || kind == 7 || kind == 8 || kind == 9) {
        std::string &text = run.decoded;
        // Text that came through no document check may be no JSON string:
        // it is then taken between its delimiters as the scanners found them.
        if (!json::decodeString(raw, text)) {
            // For kind 1 both delimiters are cut off: with "abc" at positions 5 to 9, the text is
            // taken from 6 to 8.
            if (kind == 1)
                text = std::string(part(json, start + 1, end - 1));
            else if (kind != 9)
                text = std::string(part(json, start, end - 1));
            else if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
                text = '"' + UnescapeString(part(json, start + 3, end - 3)) + '"';
            else
                text = UnescapeString(part(json, start + 2, end - 2));
        }
        // Only the word true, in any letter case, gives 1. All other text gives 0, "1" and "yes"
        // included.
        if (p == "@BOOL")
            return target.setNumber(LOWER(text) == "true" ? 1 : 0) || refuse(run, target, text);
        if (marker)
            return storeText(run, target, text);
        // A text its picture cannot convert is no failure of the read: the exception ends here and
        // the text is stored as it stands.
        try {
            return storeValue(run, target, DEFORMAT(text, p));
        } catch (const std::exception &) {
            return storeText(run, target, text);
        }
    }
    if (p == "@BOOL")
        return target.setNumber(LOWER(raw) == "true" ? 1 : 0) || refuse(run, target, raw);
    if (kind == 5 || kind == 6)
        return storeText(run, target, raw);   // an object or array as its JSON text, exactly
    if (!marker) {
        try {
            return storeValue(run, target, DEFORMAT(raw, p));
        } catch (const std::exception &) {
            return storeText(run, target, raw);
        }
    }
    if (kind == 2)
        return storeNumber(run, target, raw);
    return storeText(run, target, UnescapeString(raw));
}

// Reads a value into the field at a position, spreading a JSON array over the elements of an array
// field. A position without a field is ignored.
bool JSONDataClass::readFieldIdx(ReadRun &run, std::string_view json, const GroupRef &group,
                                 std::string_view picture, std::int32_t position, std::int32_t valueStart,
                                 std::int32_t valueEnd)
{
    const FieldDesc *d = group.desc(position);
    if (!d)
        return true;
    const std::int32_t end = trimmedEnd(json, valueStart, valueEnd);
    const int kind = GetValueType(json, valueStart, end);
    if (d->elements() == 1)
        return readValue(run, json, group.field(position), kind, picture, valueStart, end);
    // An array field given a single value keeps its elements as they are, and its label is noted
    // as lost unless the kind is 11.
    if (kind != 5) {
        if (kind != 11)
            SetLostArrayDataField(d->label);
        return true;
    }
    std::int32_t arrayStart = valueStart, arrayEnd = end, itemStart = 0, itemEnd = 0;
    // Each round resumes just past the item before. When the JSON array is shorter than the field,
    // the remaining elements are left alone, so a caller that wants them empty must clear the
    // record first, as readGroup does.
    for (std::uint32_t j = 0; j < d->elements(); ++j) {
        if (!TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd)
            || blank(part(json, itemStart, itemEnd)))
            return true;
        if (!readValue(run, json, group.field(position, int(j)), GetValueType(json, itemStart, itemEnd), picture,
                       itemStart, itemEnd))
            return false;
        itemStart = itemEnd + 1;
    }
    // One more item after the last element means data had no place. With five items for three
    // elements, the first three are stored and the label is noted as lost.
    if (TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd)
        && !blank(part(json, itemStart, itemEnd)))
        SetLostArrayDataField(d->label);
    return true;
}

// Reads an array of objects into the elements of a nested group array. Unlike readFieldIdx it also
// clears the elements that got no item, which is why the counter outlives the loop.
bool JSONDataClass::readGroupArray(ReadRun &run, std::string_view json, const GroupRef &group, int position,
                                   std::int32_t valueStart, std::int32_t valueEnd)
{
    const FieldDesc &d = *group.desc(position);
    const std::int32_t end = trimmedEnd(json, valueStart, valueEnd);
    const int kind = GetValueType(json, valueStart, end);
    std::uint32_t j = 0;
    if (kind == 5) {
        std::int32_t arrayStart = valueStart, arrayEnd = end, itemStart = 0, itemEnd = 0;
        for (; j < d.elements(); ++j) {
            if (!TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd)
                || blank(part(json, itemStart, itemEnd)))
                break;
            if (!readGroup(run, json, itemStart, itemEnd, group.nested(position, int(j))))
                return false;
            itemStart = itemEnd + 1;
        }
        // Only a loop that filled every element can have items left over; a loop that broke off
        // early has already met the end of the array.
        if (j == d.elements() && TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd)
            && !blank(part(json, itemStart, itemEnd)))
            SetLostArrayDataField(d.label);
    } else if (kind != 11) {
        SetLostArrayDataField(d.label);
    }
    // With two items for four elements, this clears the last two. When the value was no array the
    // counter is still 0, so all elements are cleared.
    for (; j < d.elements(); ++j)
        group.nested(position, int(j)).clear();
    return true;
}

// Builds the lookup table for the names of one group level on first use and returns the same one
// afterwards. The token walk keeps pointers to these levels while it opens nested ones, so a level
// must stay at its address when others are added.
JSONDataClass::ReadRun::Level &JSONDataClass::nameTable(ReadRun &run, const GroupRef &group)
{
    ReadRun::Level &level = run.levelOf(group);
    if (level.made)
        return level;
    level.made = true;
    // The step is the number of positions a field spans, so positions covered by one field get no
    // entries of their own at this level.
    for (int p = 1; p <= group.count(); p += span(group, p)) {
        const std::string_view label = group.label(p);
        const FieldDesc *d = group.desc(p);
        // Taken before the new target is added, so it is that target's own index.
        const std::size_t at = level.targets.size();
        ReadRun::Target &t = level.targets.emplace_back(ReadRun::Target{
            p, GetFieldName(label), true, GetFormatterPicture(label), GetSubQueue(label), GetSysStr(label), d, false});
        const std::string_view picture = CLIP(t.picture);
        // The token walk stores a plain target's decoded scalar at once, without readTarget or
        // readValue. Any type, label attribute or picture that those two treat specially must
        // therefore make this false, or the two walks would store different things.
        t.plain = d->type != FieldType::Group && d->elements() == 1 && !t.queue && !t.string
                  && (picture.empty() || picture == "@STRING" || picture == "@NULL");
        // The first field of a name (letter case ignored) is the one matched.
        const auto [first, isFirst] = level.upper.emplace(UPPER(t.name), at);
        t.first = isFirst;
        // The exact spelling also leads to the first field of that name: with Name at index 0 and
        // NAME at index 3, both spellings give 0.
        level.exact.emplace(t.name, first->second);
    }
    return level;
}

// Finds the field for a name and stores the value there. A name that matches no field is skipped
// and counts as success, so extra members in the JSON do no harm.
bool JSONDataClass::readField(ReadRun &run, std::string_view json, const GroupRef &group, std::int32_t nameStart,
                              std::int32_t nameEnd, std::int32_t valueStart, std::int32_t valueEnd)
{
    // An empty name has its start past its end: quotes at positions 2 and 3 give a start of 3 and
    // an end of 2. Its value goes to the first field, without a picture.
    if (nameStart > nameEnd)
        return readFieldIdx(run, json, group, {}, 1, valueStart, valueEnd);
    const ReadRun::Target *found = run.find(nameTable(run, group), part(json, nameStart, nameEnd));
    return !found || readTarget(run, json, group, *found, valueStart, valueEnd);
}

// Sends a value to where its field keeps its data: a nested group, a registered queue, a dynamic
// string, or the field itself. The first that applies wins.
bool JSONDataClass::readTarget(ReadRun &run, std::string_view json, const GroupRef &group,
                               const ReadRun::Target &target, std::int32_t valueStart, std::int32_t valueEnd)
{
    const int position = target.position;
    const FieldDesc &d = *target.desc;
    if (d.type == FieldType::Group) {
        if (d.elements() == 1)
            return readGroup(run, json, valueStart, valueEnd, group.nested(position));
        return readGroupArray(run, json, group, position, valueStart, valueEnd);
    }
    if (Queue *q = target.queue) {
        Queue *into = run.queueFor(q);
        const std::int32_t end = trimmedEnd(json, valueStart, valueEnd);
        const int kind = GetValueType(json, valueStart, end);
        if (kind == 5)
            return readQueue(run, json, into, valueStart, end);
        // A value that is no array leaves the queue empty with a cleared buffer, rather than with
        // its former entries.
        into->free();
        clearGroup(into->layout(), into->buffer(), -1);
        if (kind != 11)
            SetLostArrayDataField(d.label);
        return true;
    }
    if (SystemStringClass *s = target.string) {
        // The dynamic string gets the value's JSON text undecoded, so a JSON string keeps its
        // quotes and escapes.
        run.setString(s, std::string(part(json, valueStart, trimmedEnd(json, valueStart, valueEnd))));
        return true;
    }
    return readFieldIdx(run, json, group, target.picture, position, valueStart, valueEnd);
}

// Reads the name and value pairs of one object into a group without clearing it, which is left to
// the caller.
bool JSONDataClass::readPairs(ReadRun &run, std::string_view json, std::int32_t start, std::int32_t end,
                              const GroupRef &group)
{
    std::int32_t at = start;
    for (;;) {
        std::int32_t pairEnd = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        const std::int32_t from = at;
        if (!nextPair(json, end, at, pairEnd, ns, ne, vs, ve, true))
            return true;
        // Both name positions at 0 mean the pair has no name at all, and it is skipped. An empty
        // name is a different case, which readField handles.
        if (!(ns == 0 && ne == 0) && !readField(run, json, group, ns, ne, vs, ve))
            return false;
        if (pairEnd + 1 <= from)
            return true;   // a scan that does not advance ends the level
        at = pairEnd + 1;
    }
}

bool JSONDataClass::readGroup(ReadRun &run, std::string_view json, std::int32_t start, std::int32_t end,
                              const GroupRef &group)
{
    // Fields the JSON does not mention end up cleared instead of keeping older values.
    group.clear();
    return readPairs(run, json, start, end, group);
}

// Replaces a queue's entries with the items of a JSON array, one entry for each item that is not
// blank. Each item is built in the queue's buffer and then added, so an item refused in a staged
// read never becomes an entry.
bool JSONDataClass::readQueue(ReadRun &run, std::string_view json, Queue *queue, std::int32_t start,
                              std::int32_t end)
{
    SetLostArrayDataField({});
    const RecordLayout &layout = queue->layout();
    // Made once and used for every item, which relies on the buffer staying at the same address
    // while entries are freed and added.
    const GroupRef entry{&layout, queue->buffer(), -1};
    queue->free();
    // Start and end both 0 stand for the whole text. If that is an object, its first member
    // supplies the array, so {"rows":[...]} reads the items of rows.
    if (start == 0 && end == 0 && GetStringType(json) == 6) {
        std::int32_t at = 1, pairEnd = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        if (nextPair(json, 0, at, pairEnd, ns, ne, vs, ve, true)) {
            start = vs;
            end = trimmedEnd(json, vs, ve);
        }
    }
    std::int32_t arrayStart = start, arrayEnd = end, itemStart = 0, itemEnd = 0;
    while (TryGetNextArrayItemPositions(json, arrayStart, arrayEnd, itemStart, itemEnd)) {
        const std::int32_t from = itemStart;
        // Clearing for each item keeps a field missing from this item from repeating the value of
        // the entry before.
        run.clear(*queue);
        if (itemStart <= itemEnd && !blank(part(json, itemStart, itemEnd))) {
            if (layout.count() == 1) {
                // An object item gives its first member's value; only an
                // object, so a string holding a colon stays one value.
                std::int32_t at = itemStart, pairEnd = 0, ns = 0, ne = 0, vs = 0, ve = 0;
                const bool object = GetValueType(json, itemStart, itemEnd) == 6;
                if (object && nextPair(json, itemEnd, at, pairEnd, ns, ne, vs, ve, true)) {
                    if (!readFieldIdx(run, json, entry, "@STRING", 1, vs, ve))
                        return false;
                } else if (object) {
                    // An object without a pair to take a value from is stored as its own JSON
                    // text.
                    if (!readFieldIdx(run, json, entry, "@STRING", 1, itemStart, itemEnd))
                        return false;
                } else if (!readFieldIdx(run, json, entry, {}, 1, itemStart, itemEnd)) {
                    return false;
                }
            } else if (!readPairs(run, json, itemStart, itemEnd, entry)) {   // the buffer is clear already
                return false;
            }
            queue->add();
        }
        // Like the check in readPairs, this ends the loop when the scan has not moved forward,
        // which would otherwise repeat for ever.
        if (itemEnd + 1 <= from)
            break;
        itemStart = itemEnd + 1;
    }
    return true;
}

void JSONDataClass::JSONToGroup(std::string_view json, std::int32_t start, std::int32_t end, const GroupRef &group)
{
    // An unstaged run writes straight into the caller's group, so what was stored before a refused
    // value stays, and the fields after it are still read.
    ReadRun run(false);
    readGroup(run, json, start, end, group);
}

void JSONDataClass::AssignGroupField(std::string_view json, const GroupRef &group, std::int32_t nameStart,
                                     std::int32_t nameEnd, std::int32_t valueStart, std::int32_t valueEnd)
{
    ReadRun run(false);
    readField(run, json, group, nameStart, nameEnd, valueStart, valueEnd);
}

void JSONDataClass::AssignGroupFieldIdx(std::string_view json, const GroupRef &group, std::string_view picture,
                                        std::int32_t fieldIndex, std::int32_t valueStart, std::int32_t valueEnd)
{
    ReadRun run(false);
    readFieldIdx(run, json, group, picture, fieldIndex, valueStart, valueEnd);
}

void JSONDataClass::AssignAny(std::string_view json, const FieldRef &target, int kind, std::string_view picture,
                              std::int32_t start, std::int32_t end)
{
    ReadRun run(false);
    readValue(run, json, target, kind, picture, start, end);
}

void JSONDataClass::AssignAny(std::string_view json, const FieldRef &target, std::string_view picture,
                              std::int32_t start, std::int32_t end)
{
    AssignAny(json, target, GetValueType(json, start, end), picture, start, end);
}

// Whether json[start..end] is one JSON value; if not, the user is told once
// and the thread's last error says why and where.
static int checkRange(std::string_view json, std::int32_t start, std::int32_t end)
{
    const json::DocumentCheck check = json::checkDocument(part(json, start, end));
    // The check sees only the part, so the start is handed on to let the reported place count in
    // the whole text.
    return check.ok ? 0 : json::refuseDocument(check, start);
}

// Both readers first try one pass over the library's tokens, which checks
// the document as it reads; a document whose shape that pass does not take
// on is read again here, checked first and then walked by the scanners.
int JSONDataClass::readGroupDocument(std::string_view json, const GroupRef &group, std::int32_t start,
                                     std::int32_t end)
{
    SetLostArrayDataField({});
    if (!group.valid())
        return fail(ErrorCode::BadRequest, {}, "no group to read into").number();
    // Blank text is a valid, empty document: the group is cleared and the read succeeds.
    if (blank(part(json, start, end))) {
        group.clear();
        return succeed().number();
    }
    {
        // The block drops the stage and run of a declined walk, so the second read starts from
        // fresh copies and not from half-read ones.
        json::GroupStage stage(group);
        ReadRun run(true);
        switch (walkGroup(run, json, start, end, stage.ref())) {
        case Walk::Read:
            stage.commit();
            run.commit();
            return succeed().number();
        case Walk::Refused:
            return int(ErrorCode::ValueTooLarge);
        case Walk::Malformed:
            return int(ErrorCode::InvalidJson);
        case Walk::Declined:
            break;
        }
    }
    // The walk may have noted a lost array before it declined; that note must not survive into the
    // second read.
    SetLostArrayDataField({});
    if (const int code = checkRange(json, start, end))
        return code;
    json::GroupStage stage(group);
    ReadRun run(true);
    if (!readGroup(run, json, start, end, stage.ref()) || run.refused)
        return int(ErrorCode::ValueTooLarge);
    stage.commit();
    run.commit();
    return succeed().number();
}

// Reads a document into a scratch queue of the same layout and hands its entries over at the end,
// so until then the caller's queue keeps its own.
int JSONDataClass::readQueueDocument(std::string_view json, Queue *queue, std::int32_t start, std::int32_t end)
{
    if (!queue)
        return fail(ErrorCode::BadRequest, {}, "no queue to read into").number();
    const bool whole = start == 0 && end == 0;
    if (blank(whole ? json : part(json, start, end))) {
        SetLostArrayDataField({});
        queue->free();
        return succeed().number();
    }
    {
        // A malformed document leaves the lost-array record as it was, as
        // does a walk declined (the scanners' read sets it afresh).
        const std::string lostField = lostArrayDataField_;
        Queue scratch(queue->layout());
        ReadRun run(true);
        const Walk walk = walkQueue(run, json, &scratch, start, end);
        switch (walk) {
        case Walk::Read:
            queue->takeEntries(scratch);
            run.commit();
            return succeed().number();
        case Walk::Refused:
            return int(ErrorCode::ValueTooLarge);
        case Walk::Malformed:
        case Walk::Declined:
            SetLostArrayDataField(lostField);
            if (walk == Walk::Malformed)
                return int(ErrorCode::InvalidJson);
            break;
        }
    }
    // The check needs real positions, so the whole text is given as 1 to its size. The read below
    // still gets 0 and 0, since only that form makes readQueue look for the array inside an
    // object.
    if (const int code = whole ? checkRange(json, 1, sizeOf(json)) : checkRange(json, start, end))
        return code;
    Queue scratch(queue->layout());
    ReadRun run(true);
    if (!readQueue(run, json, &scratch, start, end) || run.refused)
        return int(ErrorCode::ValueTooLarge);
    queue->takeEntries(scratch);
    run.commit();
    return succeed().number();
}

void JSONDataClass::FromJSON(std::string_view json, const GroupRef &group)
{
    readGroupDocument(json, group, 1, sizeOf(json));
}

void JSONDataClass::FromJSON(std::string_view json, const GroupRef &group, std::int32_t start, std::int32_t end)
{
    SetLostArrayDataField({});
    // The range must lie inside the text and hold at least two characters. For a text of 20, 1 to
    // 20 is read, while 0 to 20 or 5 to 21 leaves the group untouched.
    if (0 < start && start < end && end <= sizeOf(json))
        readGroupDocument(json, group, start, end);
}

// The unnamed text argument is ignored. Start and end go on unchecked, so 0 and 0 read the whole
// text here.
void JSONDataClass::FromJSON(std::string_view json, Queue *queue, std::string_view, std::int32_t start,
                             std::int32_t end)
{
    readQueueDocument(json, queue, start, end);
}

void JSONDataClass::FromJSON(std::string_view json, Queue *queue, std::int32_t start, std::int32_t end)
{
    // Here 0 and 0 fail the range test and nothing is read, unlike in the overload above.
    if (0 < start && start < end && end <= sizeOf(json))
        readQueueDocument(json, queue, start, end);
}

int JSONDataClass::FromJSONFile(std::string_view fileName, const GroupRef &group)
{
    std::string bytes;
    if (const Status read = readWholeFile(fileName, bytes); !read.ok())
        return read.number();
    // Kept in a variable because the reader works on views into this text, which must outlive the
    // call.
    const std::string text = json::textOfFile(bytes);
    return readGroupDocument(text, group, 1, sizeOf(text));
}

int JSONDataClass::FromJSONFile(std::string_view fileName, Queue *queue)
{
    std::string bytes;
    if (const Status read = readWholeFile(fileName, bytes); !read.ok())
        return read.number();
    // The temporary text lives until the call has returned. Passing 0 and 0 lets the file hold
    // either the array itself or an object whose first member is the array.
    return readQueueDocument(json::textOfFile(bytes), queue, 0, 0);
}

} // namespace tevo
