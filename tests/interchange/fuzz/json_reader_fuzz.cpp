// Fuzz target of the JSON reader. An input is a JSON text (Latin-1), read
// into a record of every field type and into a queue of such records, its
// schema made, and scanned from every start position.
//
// Promises checked:
//   - nothing crashes, hangs or behaves undefined, and the scanners never
//     give a position outside the text;
//   - on an object the library accepts, the pair scanner finds exactly the
//     library's members: the same names, and each value's slice the same
//     value (a string decoded alike, a number's text, a literal, or an
//     object or array between its brackets);
//   - a record or queue read holds exactly what the scanners' walk of the
//     same text stores (the one-pass reader declines what it cannot match);
//   - a refused read leaves the record and the queue as they were;
//   - a record or queue read and written again reads back the same.
#include "fuzz_support.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "interchange/json/json_latin1.h"
#include "interchange/json/json_text.h"
#include "interchange/json/jsondata.h"
#include "runtime/dialogs/dialogs.h"
#include "runtime/dialogs/script.h"
#include "interchange/support/json_records.h"
#include "interchange/support/json_scanner_read.h"

namespace tevo::fuzz {
namespace {

// Answers every box at once and keeps nothing: a malformed text is told
// once per read, and a long run must not collect the boxes.
class Silent : public DialogPresenter {
public:
    void open(const DialogRequest &, DialogTicket ticket) override { deliverDialogAnswer(ticket, pressed(button::Ok)); }
    void withdraw(DialogTicket) override {}
    DialogAnswer answerNow(const DialogRequest &) override { return pressed(button::Ok); }
};

// The library's members of a top-level object: name and what its value is.
struct Member {
    std::string name;
    std::optional<json::Shape> shape;
    std::string scalar;   // a string decoded, a number's text, a literal
};

struct MemberList : rapidjson::BaseReaderHandler<json::Latin1, MemberList> {
    int depth = 0;
    std::vector<Member> members;

    void value(json::Shape shape, std::string text)
    {
        if (depth == 1 && !members.empty() && !members.back().shape) {
            members.back().shape = shape;
            members.back().scalar = std::move(text);
        }
    }
    bool Null() { value(json::Shape::Null, "null"); return true; }
    bool Bool(bool b) { value(json::Shape::Boolean, b ? "true" : "false"); return true; }
    bool RawNumber(const char *s, rapidjson::SizeType n, bool) { value(json::Shape::Number, std::string(s, n)); return true; }
    bool String(const char *s, rapidjson::SizeType n, bool) { value(json::Shape::String, std::string(s, n)); return true; }
    bool Key(const char *s, rapidjson::SizeType n, bool)
    {
        if (depth == 1)
            members.push_back({std::string(s, n), std::nullopt, {}});
        return true;
    }
    bool StartObject() { value(json::Shape::Object, {}); ++depth; return true; }
    bool StartArray() { value(json::Shape::Array, {}); ++depth; return true; }
    bool EndObject(rapidjson::SizeType) { --depth; return true; }
    bool EndArray(rapidjson::SizeType) { --depth; return true; }
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && std::strchr(" \t\r\n", s.front()))
        s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view slice(std::string_view text, std::int32_t a, std::int32_t b)
{
    require(a >= 1 && b <= std::int32_t(text.size()), "a slice lies inside the text");
    return b < a ? std::string_view() : text.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

void checkMembers(JSONDataClass &json, std::string_view text)
{
    MemberList list;
    rapidjson::MemoryStream in(text.data(), text.size());
    rapidjson::GenericReader<json::Latin1, json::Latin1> reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(in, list);
    std::size_t found = 0;
    std::int32_t start = 1;
    for (;;) {
        std::int32_t end = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        const std::int32_t from = start;
        if (!json.TryGetNextPairPositions(text, 0, start, end, ns, ne, vs, ve))
            break;
        if (!(ns == 0 && ne == 0)) {
            require(found < list.members.size(), "the scanner finds no more pairs than the library");
            const Member &m = list.members[found++];
            const auto name = json::decodeString("\"" + std::string(slice(text, ns, ne)) + "\"");
            require(name && *name == m.name, "a pair's name is the library's");
            const std::string_view value = trimmed(slice(text, vs, ve));
            switch (*m.shape) {
            case json::Shape::String:
                require(json::decodeString(value) == m.scalar, "a string value is the library's");
                break;
            case json::Shape::Object:
                require(!value.empty() && value.front() == '{' && value.back() == '}', "an object value is whole");
                break;
            case json::Shape::Array:
                require(!value.empty() && value.front() == '[' && value.back() == ']', "an array value is whole");
                break;
            default:
                require(value == m.scalar, "a number or literal is the library's text");
                break;
            }
        }
        require(end + 1 > from, "a pair scan of a valid object advances");
        start = end + 1;
    }
    require(found == list.members.size(), "the scanner finds every pair the library finds");
}

std::vector<std::string> entries(const Queue &q)
{
    return jsontest::entryBytes(q);
}

void checkScanners(JSONDataClass &json, std::string_view text)
{
    const std::int32_t n = std::int32_t(text.size());
    const std::int32_t last = std::min<std::int32_t>(n + 1, 1024);
    for (std::int32_t from = -1; from <= last; ++from) {
        std::int32_t start = from, end = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        if (json.TryGetNextPairPositions(text, 0, start, end, ns, ne, vs, ve)) {
            require(end <= n && ve <= n && vs >= 1 && ns >= 0 && ne <= n, "pair positions lie inside the text");
        }
        std::int32_t as = 0, ae = 0, is = from, ie = 0;
        if (json.TryGetNextArrayItemPositions(text, as, ae, is, ie)) {
            require(as >= 1 && ae <= n && is >= 1 && ie <= n, "item positions lie inside the text");
        }
    }
}

} // namespace
} // namespace tevo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tevo;
    using namespace tevo::fuzz;
    static const bool installed = [] {
        installDialogPresenter(std::make_shared<Silent>());
        return true;
    }();
    (void)installed;
    const std::string_view text = textOf(data, size);
    const RecordLayout &layout = jsontest::kindsLayout();
    JSONDataClass json;

    // A record that holds something, read into.
    jsontest::Kinds record{};
    fillHighest(layout, &record);
    const jsontest::Kinds before = record;
    const GroupRef group{&layout, &record, -1};
    json.FromJSON(text, group);
    if (lastError().code == ErrorCode::None) {
        require(std::string(reinterpret_cast<const char *>(&record), sizeof record)
                    == jsontest::scannerRecord(json, text, layout),
                "a record read holds what the scanners store");
        // Written unclipped: by default the writer drops a value's trailing
        // blanks, which a CSTRING keeps, so only an unclipped text can
        // read back to the very bytes.
        json.SetClipValues(0);
        const std::string again = json.ToJSON(group);
        require(json::checkDocument(again).ok, "what is written is valid JSON");
        jsontest::Kinds back{};
        json.FromJSON(again, GroupRef{&layout, &back, -1});
        require(lastError().code == ErrorCode::None, "what is written reads back");
        require(std::memcmp(&back, &record, sizeof back) == 0, "a record read and written reads back the same");
    } else {
        require(std::memcmp(&record, &before, sizeof record) == 0, "a refused read leaves the record as it was");
    }

    json.SetClipValues(1);
    Queue queue(layout);
    std::memcpy(queue.buffer(), &before, sizeof before);
    queue.add();
    const auto held = entries(queue);
    json.FromJSON(text, &queue);
    if (lastError().code == ErrorCode::None) {
        require(entries(queue) == jsontest::scannerEntries(json, text, layout), "a queue read holds what the scanners store");
        json.SetClipValues(0);
        const std::string again = json.ToJSON(&queue);
        Queue back(layout);
        json.FromJSON(again, &back);
        require(lastError().code == ErrorCode::None, "a queue written reads back");
        require(entries(back) == entries(queue), "a queue read and written reads back the same");
    } else {
        require(entries(queue) == held, "a refused read leaves the queue as it was");
    }

    const std::string schema = json.GetSchema(text);
    const bool shallow = json::checkDepth(text).ok;
    require(shallow || schema.empty(), "the schema walk refuses a text nested past the readers' limit");
    checkScanners(json, text);
    const json::DocumentCheck check = json::checkDocument(text);
    require(!check.ok || shallow, "a document the library takes is within the depth every walk takes");
    const std::string_view body = trimmed(text);
    if (check.ok && !body.empty() && body.front() == '{')
        checkMembers(json, text);
    return 0;
}
