// The value kinds of slices, and the scanners' positions: the pair scanner
// and the array-item scanner on the examples they are known by, on strings
// holding what would end a pair or an item, and on any start in any text.
#include <gtest/gtest.h>

#include <string>

#include "interchange/json/jsondata.h"
#include "support/json_boxes.h"

namespace tevo {
namespace {

struct KindCase {
    std::string text;
    int start, end;
    int kind;
};

TEST(JsonKinds, SlicesAreKnownByTheirEnds)
{
    const KindCase cases[] = {
        {"abc", 3, 2, 1},            // ends before it starts
        {"true", 1, 4, 3},
        {"TRUE", 1, 4, 3},
        {"False", 1, 5, 3},
        {"null", 1, 4, 11},
        {"NULL", 1, 4, 11},
        {"\"a\": {}},", 1, 9, 8},    // a quote first, "}," last
        {"\"a\": [1]", 1, 8, 7},
        {"\"\\\"", 1, 3, 1},          // three characters: never 9
        {"\"\\\"x\"", 1, 5, 9},
        {"\\\"x", 1, 3, 9},
        {"-12.5", 1, 5, 2},
        {"12abc", 1, 5, 10},
        {"1.5e3", 1, 5, 2},           // JSON's grammar counts too
        {"[1]", 1, 3, 5},
        {"{}", 1, 2, 6},
        {"\"plain\"", 1, 7, 1},
        {"xy", -5, 99, 10},           // clamped to the text
    };
    for (const KindCase &c : cases)
        EXPECT_EQ(JSONDataClass::GetValueType(c.text, c.start, c.end), c.kind) << c.text;
    const std::pair<int, const char *> names[] = {
        {1, "STRING"}, {2, "LONG"}, {3, "BYTE"}, {4, "DECIMAL"}, {5, ",DIM()"}, {6, "GROUP"},
        {7, "QUEUE"}, {8, "GROUP_NAMED"}, {9, "STRING"}, {10, "STRING"}, {11, "STRING"}, {12, "UNKNOWN"}, {0, "UNKNOWN"},
    };
    for (const auto &[kind, name] : names)
        EXPECT_EQ(JSONDataClass::GetValueTypeString(kind), name) << kind;
}

// One pair scan: from `start`, what it gives.
struct PairCase {
    std::string json;
    int start;
    bool found;
    int nameStart, nameEnd, valueStart, valueEnd, end;
};

TEST(JsonScanner, PairPositions)
{
    const PairCase cases[] = {
        // {"a":1,"b":"x"}: 15 characters.
        {R"({"a":1,"b":"x"})", 1, true, 3, 3, 6, 6, 7},
        {R"({"a":1,"b":"x"})", 8, true, 9, 9, 12, 14, 14},
        {R"({"a":1,"b":"x"})", 15, false, 0, 0, 0, 0, -1},
        // An escaped backslash ends the string; the next pair is read.
        {R"({"p":"C:\\","q":2})", 1, true, 3, 3, 6, 11, 12},
        {R"({"p":"C:\\","q":2})", 13, true, 14, 14, 17, 17, 17},
        // A bracket, brace, comma or colon in a string counts for nothing,
        // inside an array too.
        {R"({"a":["],{:"],"b":1})", 1, true, 3, 3, 6, 13, 14},
        {R"({"a":{"k":"}"},"b":1})", 1, true, 3, 3, 6, 14, 15},
        // An empty name.
        {R"({"":5})", 1, true, 3, 2, 5, 5, 6},
    };
    JSONDataClass json;
    for (const PairCase &c : cases) {
        std::int32_t start = c.start, end = 0, ns = 0, ne = 0, vs = 0, ve = 0;
        EXPECT_EQ(json.TryGetNextPairPositions(c.json, 0, start, end, ns, ne, vs, ve), c.found) << c.json << " @" << c.start;
        if (!c.found)
            continue;
        EXPECT_EQ(ns, c.nameStart) << c.json << " @" << c.start;
        EXPECT_EQ(ne, c.nameEnd) << c.json << " @" << c.start;
        EXPECT_EQ(vs, c.valueStart) << c.json << " @" << c.start;
        EXPECT_EQ(ve, c.valueEnd) << c.json << " @" << c.start;
        EXPECT_EQ(end, c.end) << c.json << " @" << c.start;
    }
    std::string name, value;
    EXPECT_TRUE(json.TryGetNameValue(R"({"id": "x\"y"})", name, value));
    EXPECT_EQ(name, "id");
    EXPECT_EQ(value, R"("x\"y")");
}

struct SecondColon : jsontest::Boxes {};

TEST_F(SecondColon, ShowsTheMessageWhenTheScannerIsCalledDirectly)
{
    JSONDataClass json;
    std::string name = "kept", value = "kept";
    EXPECT_FALSE(json.TryGetNameValue(R"({"b": 2: 3})", name, value));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(shown("Json string invalid"), 1);
}

// Items of an array, one after another.
std::vector<std::string> items(std::string_view text)
{
    JSONDataClass json;
    std::vector<std::string> out;
    std::int32_t as = 0, ae = 0, is = 0, ie = 0;
    while (json.TryGetNextArrayItemPositions(text, as, ae, is, ie)) {
        out.emplace_back(is <= ie ? text.substr(std::size_t(is - 1), std::size_t(ie - is + 1)) : "");
        if (ie + 1 <= is - 1)
            break;
        is = ie + 1;
    }
    return out;
}

TEST(JsonScanner, ArrayItems)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(items("[1, 2, 3]"), (V{"1", "2", "3"}));
    EXPECT_EQ(items("[[1,2],[3,4]]"), (V{"[1,2]", "[3,4]"}));   // inner arrays stay whole
    EXPECT_EQ(items(R"(["a,b", "c\"]", {"k": [1, 2]}])"), (V{R"("a,b")", R"("c\"]")", R"({"k": [1, 2]})"}));
    EXPECT_EQ(items("  [ {\"a\":1} ,\n {\"a\":2}\n]  "), (V{"{\"a\":1} ", "{\"a\":2}\n"}));
    EXPECT_EQ(items("[]"), (V{""}));
    EXPECT_EQ(items("x[1]"), V{});
    EXPECT_EQ(items("   "), V{});
}

TEST(JsonScanner, AnyStartInAnyTextEnds)
{
    const std::string texts[] = {
        R"({"a":1,"b":{"c":[1,"]",{"d":null}]},"e":"\\"})", R"([{"a": 1} , {"b": "x:y"}])", "{\"a\" : 1 : 2}", "\"\\",
        "{:", ":::::", "{\"a\":", "]]]}}}", "{\"a\":\"unclosed",
    };
    JSONDataClass json;
    auto quiet = std::make_shared<ScriptPresenter>([](const std::string &) {});
    installDialogPresenter(quiet);
    for (const std::string &t : texts) {
        const std::int32_t n = std::int32_t(t.size());
        for (std::int32_t start = -1; start <= n + 1; ++start) {
            for (std::int32_t length = 0; length <= n + 2; ++length) {
                std::int32_t s = start, end = 0, ns = 0, ne = 0, vs = 0, ve = 0;
                if (json.TryGetNextPairPositions(t, length, s, end, ns, ne, vs, ve)) {
                    EXPECT_LE(end, n) << t;
                    EXPECT_LE(ve, n) << t;
                }
                std::int32_t as = 0, ae = 0, is = start, ie = 0;
                json.TryGetNextArrayItemPositions(t, as, ae, is, ie);
            }
        }
        std::string ignored = json.GetSchema(t);
    }
    installDialogPresenter(nullptr);
}

} // namespace
} // namespace tevo
