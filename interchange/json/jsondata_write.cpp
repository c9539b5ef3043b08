// JSONDataClass's writer: single values, groups, queues and arrays as JSON
// text, and a group or a queue as a UTF-8 file.
//
// Invariants: every text written is valid JSON. A string is written bare
// (as a number, true or false, an array or an object) only when the text
// exactly as it stands is valid JSON of that shape; every name is escaped;
// numbers come from the field itself (a DECIMAL or a whole number as its
// exact value, a REAL as its shortest round-trip text, NaN and the
// infinities as null). Arrays are written up to their last element that is
// not blank, so no element after a blank one is lost.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "interchange/json/json_positions.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/anyvalue.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

// The text must be escaped already; this adds nothing but the quotes.
std::string quotedText(std::string_view escaped)
{
    std::string out;
    out.reserve(escaped.size() + 2);
    out += '"';
    out += escaped;
    out += '"';
    return out;
}

template <class T>
T loadAs(const void *addr)
{
    // Copied byte by byte, because a field inside a record may lie at an address that is not
    // aligned for T.
    T v;
    std::memcpy(&v, addr, sizeof v);
    return v;
}

// Appends `text` escaped as a JSON string's content.
void appendEscaped(SystemStringClass &output, std::string_view text)
{
    // Most text needs no escaping and then goes into the output without an extra string being
    // built. The test covers what JSON forbids bare inside a string: the quote, the backslash and
    // control characters below 0x20.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain)
        output.APPEND(text);
    else
        output.APPEND(SystemStringClass::Escape(text));
}

// A string field's value as it stands: STRING with its blanks, CSTRING up
// to its zero.
std::string rawText(const FieldRef &f)
{
    // These values are read through the field's own accessor. For the rest, the bytes at the
    // address are the value, in its full declared size.
    if (f.desc->type == FieldType::Memo || f.desc->type == FieldType::CString || f.heldInString)
        return f.get().text();
    return std::string(static_cast<const char *>(f.addr), f.desc->size);
}

// The picture without trailing blanks.
std::string pictureOf(std::string_view picture)
{
    return std::string(CLIP(picture));
}

FieldRef elementOf(const FieldRef &array, std::uint32_t e)
{
    // Elements lie one after another, `size` bytes each, and `e` counts from 0. The result keeps
    // the array's description, so its `elements()` still tells the array's count, not 1.
    return {array.desc, static_cast<unsigned char *>(array.addr) + std::size_t(e) * array.desc->size, array.layout};
}

// Every element of an array field, given by its first, each as `element`
// writes it.
template <class Element>
std::string arrayText(const FieldRef &array, Element element)
{
    std::string out = "[";
    // An array that is not valid is never read and gives [].
    for (std::uint32_t e = 0; array.valid() && e < array.desc->elements(); ++e) {
        if (e > 0)
            out += ", ";
        out += element(elementOf(array, e));
    }
    out += ']';
    return out;
}

} // namespace

int JSONDataClass::writeFile(std::string_view fileName, std::string_view text)
{
    // The text is taken as Latin-1, one byte per character, and converted as a whole before
    // anything is written.
    std::string utf8;
    latin1ToUtf8(text, utf8);
    return writeWholeFile(fileName, utf8).number();
}

// A write in progress: the outermost one starts and ends with no plans.
class JSONDataClass::Writing {
public:
    explicit Writing(JSONDataClass &json) : json_(json)
    {
        // Groups and queues nest, and each level makes its own Writing. The counter lets just the
        // outermost clear the plans, so nested levels share them while a later write looks up
        // pictures, hidden fields and queues afresh.
        if (json_.writing_++ == 0)
            json_.plans_.clear();
    }
    ~Writing()
    {
        // Done in the destructor, so the counter also comes back down when a write leaves by an
        // exception.
        if (--json_.writing_ == 0)
            json_.plans_.clear();
    }
    // A copy would lower the counter a second time without having raised it.
    Writing(const Writing &) = delete;
    Writing &operator=(const Writing &) = delete;

private:
    JSONDataClass &json_;
};

// Gives the looked-up settings of a group's fields, built on first use and keyed by layout and
// group, so the records of a queue share one plan. GroupToJSON holds the returned reference while
// nested groups add plans, so plans_ must not move its elements when it grows.
const std::vector<JSONDataClass::FieldPlan> &JSONDataClass::planOf(const GroupRef &group)
{
    std::vector<FieldPlan> &plan = plans_[{group.layout, group.group}];
    if (plan.empty()) {
        // Slot 0 is unused, since positions count from 1. It also keeps the plan of a group
        // without members from being empty, which is how an unbuilt plan is told.
        plan.resize(std::size_t(group.count()) + 1);
        for (int p = 1; p <= group.count(); ++p) {
            const std::string_view label = group.label(p);
            FieldPlan &f = plan[std::size_t(p)];
            f.prefix = pairPrefix(label);
            f.picture = GetFormatterPicture(label);
            f.hidden = IsHiddenGroupField(label);
            f.queue = GetSubQueue(label);
            f.string = GetSysStr(label);
        }
    }
    return plan;
}

std::string JSONDataClass::pairPrefix(std::string_view name) const
{
    std::string out;
    out += '"';
    // Escaping comes after the name lookup, so whatever name GetFieldName returns is escaped too.
    out += SystemStringClass::Escape(GetFieldName(name));
    out += "\": ";
    return out;
}

std::string JSONDataClass::withName(std::string_view name, std::string_view valueText) const
{
    // A blank name gives the value alone, which is how array elements and single-field queue
    // records are written through the same methods.
    if (CLIP(name).empty())
        return std::string(valueText);
    return pairPrefix(name) + std::string(valueText);
}

std::string JSONDataClass::numberText(const FieldRef &value) const
{
    if (const auto range = wholeNumberRange(value.desc->type)) {
        // The wide type holds both signed values and the full unsigned 32-bit range, up to
        // 4294967295.
        long long n = 0;
        switch (value.desc->type) {
        case FieldType::Byte: n = *static_cast<const std::uint8_t *>(value.addr); break;
        case FieldType::Short: n = loadAs<std::int16_t>(value.addr); break;
        case FieldType::UShort: n = loadAs<std::uint16_t>(value.addr); break;
        case FieldType::Long: n = loadAs<std::int32_t>(value.addr); break;
        default: n = loadAs<std::uint32_t>(value.addr); break;
        }
        // A 64-bit number takes at most 20 characters with its sign, so the conversion cannot run
        // out of room.
        char buf[24];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    }
    if (value.desc->type == FieldType::Decimal)
        return unpackDecimal(value.addr, int(value.desc->size), value.desc->places).normalized().toString();
    if (value.desc->type == FieldType::Real)
        return json::realText(loadAs<double>(value.addr));
    if (value.desc->type == FieldType::Any) {
        // An ANY holding a REAL takes the same path as a REAL field; other contents go through the
        // decimal conversion below.
        const AnyValue *a = anyIn(value.addr);
        if (a && a->real())
            return json::realText(*a->real());
    }
    return value.number().normalized().toString();
}

// The escaped text of a value in quotes, as the clip option says.
std::string JSONDataClass::bareOrQuoted(std::string_view text, int kind, bool clipBare)
{
    // `kind` is just a proposal: the text must pass the check for that kind, or it is quoted. Kind
    // 3 with "true " is written as true when `clipBare` is set; otherwise the blank makes the
    // comparison fail and it becomes a string.
    const std::string_view bare = clipBare ? CLIP(text) : text;
    bool valid = false;
    switch (kind) {
    case 2: valid = json::isJsonNumber(bare); break;
    case 3: valid = bare == "true" || bare == "false"; break;
    case 5: valid = json::isValueOf(bare, json::Shape::Array); break;
    case 6: valid = json::isValueOf(bare, json::Shape::Object); break;
    // An empty text is ruled out first, so it ends up as a quoted empty string.
    case 0: valid = !bare.empty() && json::checkDocument(bare).ok; break;   // any JSON ("@JSON")
    default: break;
    }
    if (valid)
        return std::string(bare);
    if (clipValues_)
        return quotedText(CLIP(EscapeString(CLIP(text))));
    return quotedText(EscapeString(text));
}

std::string JSONDataClass::StringToJSON(std::string_view name, std::string_view value)
{
    const bool named = !CLIP(name).empty();
    const std::string picture = named ? pictureOf(GetFormatterPicture(name)) : std::string();
    const std::string_view clipped = CLIP(value);
    // All three are needed for null: null support switched on, a blank value and the field's
    // "@NULL" picture. Without a name no picture is looked up, so a nameless value never becomes
    // null here.
    if (supportNull_ && clipped.empty() && picture == "@NULL")
        return withName(name, "null");
    const int kind = GetStringType(value);
    if (kind == 2 && named && !picture.empty()) {
        // Kind 1 has no bare form in bareOrQuoted, so a text that looks like a number, such as 12,
        // keeps its quotes.
        if (picture == "@STRING")
            return withName(name, bareOrQuoted(value, 1, true));
        if (picture == "@BOOL")
            return BoolToJSON(name, clipped != "0");
        // Any other picture formats the number. The result is quoted because a picture can add
        // characters that a JSON number may not contain.
        if (picture != "@NULL" && picture != "@JSON") {
            try {
                const auto n = Decimal::parse(clipped);
                const std::string shown(CLIP(FORMAT(n ? Value(*n) : Value(clipped), picture)));
                return withName(name, quotedText(SystemStringClass::Escape(shown)));
            } catch (const std::exception &) {
                // A picture that FORMAT refuses with an exception does not stop the write: the
                // value goes out as an ordinary quoted string.
                return withName(name, bareOrQuoted(value, 1, true));
            }
        }
    }
    if (kind == 2 || kind == 3 || kind == 5 || kind == 6)
        return withName(name, bareOrQuoted(value, kind, clipValues_));
    // Reached for text of the other kinds. It goes out unquoted if it is a complete JSON document
    // as it stands, and as a string if not.
    if (picture == "@JSON")
        return withName(name, bareOrQuoted(value, 0, clipValues_));
    return withName(name, bareOrQuoted(value, 1, clipValues_));
}

std::string JSONDataClass::NumberToJSON(std::string_view name, const Value &value, std::string_view picture)
{
    const std::string p = pictureOf(picture);
    const Decimal n = value.number();
    if (p == "@BOOL")
        return BoolToJSON(name, !n.isZero());
    // A formatted number becomes a quoted string, and so does the plain number used when FORMAT
    // throws. Without a picture the number is written bare.
    if (!p.empty()) {
        std::string shown;
        try {
            shown = std::string(CLIP(FORMAT(Value(n), p)));
        } catch (const std::exception &) {
            shown = n.normalized().toString();
        }
        return withName(name, quotedText(SystemStringClass::Escape(shown)));
    }
    return withName(name, n.normalized().toString());
}

std::string JSONDataClass::NumberToJSON(std::string_view name, std::int32_t value)
{
    return NumberToJSON(name, Value(Decimal(value)), GetFormatterPicture(name));
}

std::string JSONDataClass::DecimalToJSON(std::string_view name, const Decimal &value)
{
    return withName(name, value.normalized().toString());
}

std::string JSONDataClass::BoolToJSON(std::string_view name, bool value)
{
    return withName(name, value ? "true" : "false");
}

std::string JSONDataClass::PairToJSON(std::string_view name, const Value &value, std::string_view picture)
{
    // `picture` counts for numbers alone. StringToJSON looks up the picture by name again, so a
    // string passed with a blank name gets none.
    if (value.isString())
        return StringToJSON(name, value.stringRef());
    if (!pictureOf(picture).empty())
        return NumberToJSON(name, value, picture);
    return withName(name, value.number().normalized().toString());
}

std::string JSONDataClass::PairToJSON(std::string_view name, const Value &value)
{
    return PairToJSON(name, value, GetFormatterPicture(name));
}

std::string JSONDataClass::PairToJSON(std::string_view name, const FieldRef &value, std::string_view picture)
{
    if (!value.valid())
        return withName(name, "null");
    const FieldType t = value.desc->type;
    if (t == FieldType::Any) {
        const AnyValue *a = anyIn(value.addr);
        // An ANY without a value is written like an empty string. One that holds a number falls
        // through to the number handling below.
        if (!a || a->text())
            return StringToJSON(name, a ? *a->text() : std::string());
    } else if (!isNumericType(t)) {
        return StringToJSON(name, rawText(value));
    }
    if (!pictureOf(picture).empty())
        return NumberToJSON(name, value.get(), picture);
    return withName(name, numberText(value));
}

std::string JSONDataClass::PairToJSON(std::string_view name, const FieldRef &value)
{
    return PairToJSON(name, value, GetFormatterPicture(name));
}

std::string JSONDataClass::StringArrToJSON(const FieldRef &array)
{
    return arrayText(array, [this](const FieldRef &e) {
        const std::string value = rawText(e);
        // Elements skip the type detection, so "12" stays a string, and trailing blanks of a
        // STRING are kept. The array is written in full, blank elements included.
        return supportNull_ && CLIP(value).empty() ? std::string("null") : quotedText(EscapeString(value));
    });
}

std::string JSONDataClass::LongArrToJSON(const FieldRef &array)
{
    return arrayText(array, [this](const FieldRef &e) { return numberText(e); });
}

std::string JSONDataClass::ToJSON(const FieldRef &array)
{
    if (array.valid() && isStringType(array.desc->type))
        return StringArrToJSON(array);
    // A BYTE array passed on its own is written as booleans: 0 and 5 give [false, true]. As a
    // member of a group it goes through writeSimpleArray instead, which without a picture writes
    // numbers.
    if (array.valid() && array.desc->type == FieldType::Byte)
        return arrayText(array, [](const FieldRef &e) { return std::string(e.number().isZero() ? "false" : "true"); });
    return LongArrToJSON(array);
}

void JSONDataClass::writeGroupArray(const GroupRef &group, int position, const FieldPlan &plan,
                                    SystemStringClass &output)
{
    const FieldDesc &d = *group.desc(position);
    int last = -1;
    // Searches from the end and stops at the first element that is not empty. With elements 0 and
    // 2 of four filled, `last` is 2 and element 1 is written as well, which keeps the indexes; if
    // all are empty, `last` stays -1 and the result is [].
    for (int e = int(d.elements()) - 1; e >= 0 && last < 0; --e) {
        if (!IsGroupEmpty(d.label, group.nested(position, e)))
            last = e;
    }
    output.APPEND(plan.prefix);
    output.APPEND("[");
    for (int e = 0; e <= last; ++e) {
        if (e > 0)
            output.APPEND(", ");
        GroupToJSON(group.nested(position, e), output);
    }
    output.APPEND("]");
}

void JSONDataClass::writeSimpleArray(const GroupRef &group, int position, const FieldPlan &plan,
                                     SystemStringClass &output)
{
    const FieldDesc &d = *group.desc(position);
    int last = int(d.elements()) - 1;
    // Numeric arrays keep their full length, since a zero is a value and not a blank. For text,
    // "a", "", "b", "" gives `last` 2, so three elements are written.
    if (!isNumericType(d.type)) {
        while (last >= 0 && CLIP(group.field(position, last).text()).empty())
            --last;
    }
    output.APPEND(plan.prefix);
    output.APPEND("[");
    for (int e = 0; e <= last; ++e) {
        if (e > 0)
            output.APPEND(", ");
        // The blank name leaves out the prefix. It also means that the field's picture reaches
        // numeric elements through the argument, while string elements are written without one.
        output.APPEND(PairToJSON({}, group.field(position, e), plan.picture));
    }
    output.APPEND("]");
}

// One field of a group: numbers and plain text straight into the output,
// everything else through PairToJSON.
void JSONDataClass::writeField(const FieldRef &field, const FieldPlan &plan, SystemStringClass &output)
{
    const FieldType t = field.desc->type;
    if (plan.picture.empty() && isNumericType(t)) {
        output.APPEND(plan.prefix);
        output.APPEND(numberText(field));
        return;
    }
    // This shortcut clips and escapes, so it may run only when both options are on and no picture
    // applies; otherwise its output would differ from that of PairToJSON.
    if (plan.picture.empty() && clipValues_ && escapeStrings_
        && (t == FieldType::String || t == FieldType::CString)) {
        const char *p = static_cast<const char *>(field.addr);
        // strnlen stops at the field's size, so a CSTRING without its zero is not read past its
        // end.
        const std::string_view text = CLIP(t == FieldType::String ? std::string_view(p, field.desc->size)
                                                                  : std::string_view(p, strnlen(p, field.desc->size)));
        const int kind = GetValueType(text, 1, std::int32_t(text.size()));
        // These kinds may have to be written without quotes, a decision left to bareOrQuoted by
        // way of PairToJSON.
        if (kind != 2 && kind != 3 && kind != 5 && kind != 6) {
            output.APPEND(plan.prefix);
            output.APPEND("\"");
            appendEscaped(output, text);
            output.APPEND("\"");
            return;
        }
    }
    // PairToJSON writes the name itself, so the prefix must not be appended on this path.
    output.APPEND(PairToJSON(field.desc->label, field, plan.picture));
}

bool JSONDataClass::GroupToJSON(const GroupRef &group, SystemStringClass &output)
{
    if (!group.valid())
        return false;
    const Writing writing(*this);
    const std::vector<FieldPlan> &plan = planOf(group);
    output.APPEND("{");
    bool written = false;
    const int count = group.count();   // a nested group's members are counted by a walk
    // Moves on by the span of the field, so that the members of a nested group, written by the
    // recursive call, are not written again at this level.
    for (int p = 1; p <= count; p += json::span(group, p)) {
        const FieldDesc &d = *group.desc(p);
        const FieldPlan &fp = plan[std::size_t(p)];
        if (fp.hidden)
            continue;
        // The comma depends on whether a field was written and not on `p`, because hidden fields
        // may come first.
        if (written)
            output.APPEND(", ");
        written = true;
        if (d.type == FieldType::Group && d.elements() == 1) {
            output.APPEND(fp.prefix);
            GroupToJSON(group.nested(p), output);
        } else if (d.type == FieldType::Group) {
            writeGroupArray(group, p, fp, output);
        } else if (d.elements() > 1) {
            writeSimpleArray(group, p, fp, output);
        } else if (fp.queue) {
            output.APPEND(fp.prefix);
            // The name is already out as the prefix, so the queue is passed a blank one; with a
            // name it would wrap itself in an object of its own. The two zeros select all records.
            QueueToJSON({}, fp.queue, 0, 0, output);
        } else if (fp.string) {
            output.APPEND(StringToJSON(d.label, fp.string->GetStringRef()));
        } else {
            writeField(group.field(p), fp, output);
        }
    }
    output.APPEND("}");
    return true;
}

bool JSONDataClass::QueueToJSON(std::string_view name, Queue *queue, std::int32_t first, std::int32_t last,
                                SystemStringClass &output)
{
    if (!queue)
        return false;
    const Writing writing(*this);
    const std::int32_t records = std::int32_t(queue->records());
    // A `last` of 0, or equal bounds below 1, means up to the end. With 5 records, 0 and 0 write
    // 1..5, and 2 and 9 write 2..5. A `first` beyond the last record gives an empty array.
    std::int32_t lastRecord = last == 0 || (first == last && first < 1) ? records : last;
    if (lastRecord > records)
        lastRecord = records;
    const std::int32_t firstRecord = first < 1 ? 1 : first;
    const bool named = !CLIP(name).empty();
    if (named) {
        output.APPEND("{");
        output.APPEND(pairPrefix(name));
    }
    output.APPEND("[");
    const RecordLayout &layout = queue->layout();
    // A queue with one plain field becomes an array of bare values, such as [1,2], instead of an
    // array of objects with one member each.
    const bool single = layout.count() == 1 && layout.field(0).type != FieldType::Group;
    for (std::int32_t r = firstRecord; r <= lastRecord; ++r) {
        // GroupRef takes a writable address, hence the cast; the entry is used here for reading.
        GroupRef entry{&layout, const_cast<void *>(queue->entry(std::size_t(r))), -1};
        if (r > firstRecord)
            output.APPEND(",");
        if (single)
            output.APPEND(PairToJSON({}, entry.field(1), {}));
        else
            GroupToJSON(entry, output);
    }
    output.APPEND("]");
    if (named)
        output.APPEND("}");
    return true;
}

std::string JSONDataClass::ToJSON(const GroupRef &group)
{
    SystemStringClass out;
    // The result is not looked at: for a group that is not valid nothing is appended. ToJSONFile
    // therefore checks the group itself before it writes.
    GroupToJSON(group, out);
    return out.Externalize();
}

std::string JSONDataClass::ToJSON(std::string_view name, Queue *queue, std::int32_t first, std::int32_t last)
{
    SystemStringClass out;
    QueueToJSON(name, queue, first, last, out);
    return out.Externalize();
}

int JSONDataClass::ToJSONFile(std::string_view fileName, const GroupRef &group)
{
    if (!group.valid())
        return fail(ErrorCode::BadRequest, fileName, "no group to write").number();
    return writeFile(fileName, ToJSON(group));
}

int JSONDataClass::ToJSONFile(std::string_view fileName, std::string_view name, Queue *queue)
{
    // Checked before the file is touched, so a missing queue leaves an existing file as it was.
    if (!queue)
        return fail(ErrorCode::BadRequest, fileName, "no queue to write").number();
    return writeFile(fileName, ToJSON(name, queue));
}

} // namespace tevo
