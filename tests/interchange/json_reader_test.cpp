// Reading: malformed documents and values too large for their fields store
// nothing and say why; each mended reading fault by the smallest document
// that shows it (beside what the older reading gave); queues, ranges,
// registered sub-queues and dynamic strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "interchange/json/jsondata.h"
#include "runtime/values/reflect.h"
#include "storage/binfile.h"
#include "storage/support/scratchfiles.h"
#include "support/json_boxes.h"
#include "support/json_records.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct RdItem {
    std::int32_t X;
};
struct RdRec {
    String<20> T;
    std::int32_t N;
    std::int32_t C[3];
    std::int32_t Q;       // registered as a sub-queue
    String<4> S;          // registered as a dynamic string
    RdItem G[2];
};
struct RdPair {
    std::int32_t A;
    String<10> B;
};
struct RdOne {
    String<12> V;
};
#pragma pack(pop)

const RecordLayout &rdLayout()
{
    static const RecordLayout l = layoutOf<RdRec>("Rd", "", {
        field("T", &RdRec::T),
        field("N", &RdRec::N),
        field("C", &RdRec::C),
        field("Q", &RdRec::Q),
        field("S", &RdRec::S),
        group("G", &RdRec::G, {field("X", &RdItem::X)}),
    });
    return l;
}

const RecordLayout &rdPairLayout()
{
    static const RecordLayout l = layoutOf<RdPair>("RdPair", "", {field("A", &RdPair::A), field("B", &RdPair::B)});
    return l;
}

const RecordLayout &rdOneLayout()
{
    static const RecordLayout l = layoutOf<RdOne>("RdOne", "", {field("V", &RdOne::V)});
    return l;
}

// A reader with a registered sub-queue and dynamic string, over a record
// and a queue that already hold something.
struct Reading : jsontest::Boxes {
    JSONDataClass json;
    RdRec rec{};
    Queue sub{rdPairLayout()};
    Queue rows{rdPairLayout()};
    SystemStringClass dynamic;

    void SetUp() override
    {
        Boxes::SetUp();
        clearGroup(rdLayout(), &rec, -1);
        rec.T = "before";
        rec.N = 99;
        rec.C[0] = 7;
        sub.what(1).setNumber(5);
        sub.add();
        rows.what(1).setNumber(6);
        rows.add();
        dynamic.SetString("held");
        json.SetIsSubQueue("Q", &sub);
        json.SetIsSysStr("S", &dynamic);
    }
    GroupRef group() { return {&rdLayout(), &rec, -1}; }
    std::string text() { return std::string(CLIP(rec.T.view())); }
    static std::vector<std::string> entries(const Queue &q) { return jsontest::entryBytes(q); }
};

TEST_F(Reading, AMalformedDocumentStoresNothingAndSaysSoOnce)
{
    const std::string deep = std::string(513, '[') + std::string(513, ']');
    const std::string malformed[] = {
        R"({"T": "abc})",         R"({"N": 1)",           R"({"N": 1,})",          R"({"N" 1})",
        R"({"N": 1: 2})",         "{\"T\": \"a\x01b\"}",  R"({"T": "\x41"})",      R"({"T": "\uDC00"})",
        R"({"T": "\uD800"})",     R"({"N": 01})",         R"({"N": +1})",          R"({"N": NaN})",
        R"({'N': 1})",            R"({"N": 1 /* c */})",  "{} x",                  "{\"T\": " + deep + "}",
        R"({"N": 1e400})",        R"({"Q": [{"A": 1,}]})", "[1, 2",                std::string("{\"N\": 1}\0", 9),
    };
    const RdRec before = rec;
    const auto rowsBefore = entries(rows), subBefore = entries(sub);
    for (const std::string &doc : malformed) {
        const std::size_t boxes = script->shown().size();
        json.FromJSON(doc, group());
        EXPECT_EQ(lastError().code, ErrorCode::InvalidJson) << doc;
        EXPECT_NE(lastError().text.find("at character"), std::string::npos) << lastError().text;
        json.FromJSON(doc, &rows);
        EXPECT_EQ(lastError().code, ErrorCode::InvalidJson) << doc;
        EXPECT_EQ(script->shown().size(), boxes + 2) << doc;   // once for each read
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << doc;
        EXPECT_EQ(entries(rows), rowsBefore) << doc;
        EXPECT_EQ(entries(sub), subBefore) << doc;
        EXPECT_EQ(dynamic.Str(), "held") << doc;
    }
    EXPECT_EQ(shown("Json string invalid"), int(2 * std::size(malformed)));
}

TEST_F(Reading, AValueTooLargeForItsFieldRefusesTheWholeRead)
{
    const GroupRef trans = groupOf(FileId::Trans);
    *TRN = TransRecord{};
    TRN->DESCRIPTION = "kept";
    const TransRecord before = *TRN;
    const std::pair<std::string, const char *> cases[] = {
        {R"({"TRN:DESCRIPTION": "new", "TRN:PAID": 300})", "TRN:PAID"},
        {R"({"TRN:AMOUNT": 123456789012.5})", "TRN:AMOUNT"},
        {R"({"TRN:AMOUNT": "123456789012"})", "TRN:AMOUNT"},
        {R"({"TRN:DESCRIPTION": "1234567890123456789012345678901"})", "TRN:DESCRIPTION"},
        {R"({"TRN:SYSID": 1e20})", "TRN:SYSID"},
    };
    for (const auto &[doc, label] : cases) {
        json.FromJSON(doc, trans);
        EXPECT_EQ(lastError().code, ErrorCode::ValueTooLarge) << doc;
        EXPECT_NE(lastError().text.find(label), std::string::npos) << lastError().text;
        EXPECT_EQ(std::memcmp(&*TRN, &before, sizeof before), 0) << doc;
    }
    // A CSTRING ends at its first NUL: a text holding one would be cut.
    jsontest::Kinds kinds{};
    clearGroup(jsontest::kindsLayout(), &kinds, -1);
    json.FromJSON(R"({"KND:CTEXT": "a\u0000b"})", GroupRef{&jsontest::kindsLayout(), &kinds, -1});
    EXPECT_EQ(lastError().code, ErrorCode::ValueTooLarge);
    EXPECT_NE(lastError().text.find("KND:CTEXT"), std::string::npos) << lastError().text;

    // Trailing blanks do not count; text that is no number is 0; true is 0
    // without "@BOOL".
    json.FromJSON(R"({"TRN:DESCRIPTION": "123456789012345678901234567890   ", "TRN:SYSID": "abc", "TRN:PAID": true})",
                  trans);
    EXPECT_EQ(lastError().code, ErrorCode::None) << lastError().text;
    EXPECT_EQ(TRN->DESCRIPTION.str(), "123456789012345678901234567890");
    EXPECT_EQ(byValue(TRN->PAID), 0);
    EXPECT_EQ(script->shown().size(), 0u);
}

TEST_F(Reading, FromJSONFileSaysWhetherItStored)
{
    const tevo::testing::ScratchDir dir;
    const std::string file = dir / "reader.json";
    const RdRec before = rec;
    ASSERT_TRUE(writeWholeFile(file, R"({"N": 1,})").ok());
    EXPECT_EQ(json.FromJSONFile(file, group()), 64);
    ASSERT_TRUE(writeWholeFile(file, R"({"N": 1e12})").ok());
    EXPECT_EQ(json.FromJSONFile(file, group()), 54);
    EXPECT_EQ(json.FromJSONFile("/nonexistent/x.json", group()), 2);
    EXPECT_EQ(json.FromJSONFile("", group()), 36);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    ASSERT_TRUE(writeWholeFile(file, R"({"N": 12})").ok());
    EXPECT_EQ(json.FromJSONFile(file, group()), 0);
    EXPECT_EQ(byValue(rec.N), 12);
}

// The smallest documents that show a mended fault: what a field receives,
// and (in the comment) what the older reading gave.
struct MendCase {
    const char *what;
    std::string doc;
    const char *picture;   // registered for T
    std::string text;      // T afterwards
    std::int32_t n;        // N afterwards
};

TEST_F(Reading, MendedFaultsEachByItsSmallestDocument)
{
    const MendCase cases[] = {
        // Was a\"b: quoted text was not unescaped.
        {"a quote inside a string", R"({"T": "a\"b"})", "", "a\"b", 0},
        // Was C:\\x.
        {"a backslash", R"({"T": "C:\\x"})", "", "C:\\x", 0},
        // Was a backslash and a t.
        {"a TAB", R"({"T": "\t"})", "", "\t", 0},
        // Was: the string stayed open and N was never read.
        {"an escaped backslash closing a string", R"({"T": "C:\\", "N": 2})", "", "C:\\", 2},
        // Was: the bracket in the string closed the array for the scanner.
        {"a bracket in a string in an array", R"({"C": ["]"], "N": 3})", "", "", 3},
        // Was {"k": "a"b"}: the object was unescaped.
        {"an object into a string field", R"({"T": {"k": "a\"b"}})", "", R"({"k": "a\"b"})", 0},
        // Was 0: 1.5e3 was text.
        {"a number with an exponent", R"({"N": 1.5e3})", "", "", 1500},
        // Was x without its quotes (a de-formatting under @JSON).
        {"@JSON receives the raw JSON text", R"({"T": "x"})", "@JSON", "\"x\"", 0},
        {"a character beyond Latin-1 stays as its \\u form", R"({"T": "\u20ac\u00e9\ud83d\ude00"})", "",
         "\\u20AC\xE9\\uD83D\\uDE00", 0},
    };
    for (const MendCase &c : cases) {
        json.SetNumberFormatter("T", c.picture);
        json.FromJSON(c.doc, group());
        EXPECT_EQ(lastError().code, ErrorCode::None) << c.what << ": " << lastError().text;
        EXPECT_EQ(text(), c.text) << c.what;
        EXPECT_EQ(byValue(rec.N), c.n) << c.what;
    }
    EXPECT_EQ(script->shown().size(), 0u);
}

TEST_F(Reading, ArraysRecordLostDataOnlyWhenItemsAreLeftOver)
{
    json.FromJSON(R"({"C": [1, 2, 3]})", group());
    EXPECT_FALSE(json.GetLostArrayData());   // was recorded as lost
    EXPECT_EQ(byValue(rec.C[2]), 3);
    json.FromJSON(R"({"C": [1, 2, 3, 4]})", group());
    EXPECT_TRUE(json.GetLostArrayData());
    EXPECT_EQ(json.GetLostArrayDataField(), "C");
    json.FromJSON(R"({"C": 5})", group());
    EXPECT_EQ(json.GetLostArrayDataField(), "C");   // the label, not the value's text
    json.FromJSON(R"({"G": [{"X": 1}, {"X": 2}]})", group());
    EXPECT_FALSE(json.GetLostArrayData());
    EXPECT_EQ(byValue(rec.G[1].X), 2);
    json.FromJSON(R"({"G": [{"X": 1}, {"X": 2}, {"X": 3}]})", group());
    EXPECT_EQ(json.GetLostArrayDataField(), "G");
    json.FromJSON(R"({"G": 7})", group());
    EXPECT_EQ(json.GetLostArrayDataField(), "G");
    EXPECT_EQ(byValue(rec.G[0].X), 0);
}

TEST_F(Reading, SubQueuesAndDynamicStringsReceiveTheirValues)
{
    json.FromJSON(R"({"Q": [{"A": 1, "B": "x"}, {"A": 2}], "S": {"k": [1]}})", group());
    ASSERT_EQ(sub.records(), 2u);
    ASSERT_TRUE(sub.get(2));
    EXPECT_EQ(sub.what(1).number(), Decimal(2));
    EXPECT_EQ(dynamic.Str(), R"({"k": [1]})");
    json.FromJSON(R"({"Q": null})", group());
    EXPECT_EQ(sub.records(), 0u);
    EXPECT_FALSE(json.GetLostArrayData());
    sub.add();
    json.FromJSON(R"({"Q": "not an array"})", group());
    EXPECT_EQ(sub.records(), 0u);
    EXPECT_EQ(json.GetLostArrayDataField(), "Q");
}

TEST_F(Reading, QueuesTakeOneEntryPerItem)
{
    json.FromJSON(R"([{"A": 1, "B": "x"}, {"B": "y", "A": 2}])", &rows);
    EXPECT_EQ(rows.records(), 2u);
    json.FromJSON(R"({"list": [{"A": 1}]})", &rows);   // the first member's array
    EXPECT_EQ(rows.records(), 1u);
    json.FromJSON("[]", &rows);
    EXPECT_EQ(rows.records(), 0u);
    // Was: no pair advanced after the space before the comma.
    json.FromJSON(R"([{"A": 1} , {"A": 2} ])", &rows);
    EXPECT_EQ(rows.records(), 2u);
    const std::size_t before = rows.records();
    json.FromJSON(R"([{"A": 9}])", &rows, 5, 3);   // a range that fails its check
    EXPECT_EQ(rows.records(), before);
    json.FromJSON("   ", &rows);
    EXPECT_EQ(rows.records(), 0u);

    Queue one(rdOneLayout());
    // Was four items: "[1", "2]", "[3", "4]".
    json.FromJSON("[[1,2],[3,4]]", &one);
    ASSERT_EQ(one.records(), 2u);
    ASSERT_TRUE(one.get(2));
    EXPECT_EQ(one.what(1).text(), "[3,4]");
    // An object item gives its first value; a string holding a colon stays itself.
    json.FromJSON(R"([{"v": "a"}, "b:c", 12])", &one);
    ASSERT_EQ(one.records(), 3u);
    const char *values[] = {"a", "b:c", "12"};
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(one.get(i));
        EXPECT_EQ(one.what(1).text(), values[i - 1]);
    }
    EXPECT_EQ(script->shown().size(), 0u);
}

TEST_F(Reading, ANameGoesToTheFirstFieldOfThatNameIgnoringCase)
{
    json.SetExternalName("T", "x");
    json.SetExternalName("N", "X");
    json.FromJSON(R"({"T": "a", "X": "5", "N": 7, "x": "6"})", group());
    EXPECT_EQ(text(), "6");
    EXPECT_EQ(byValue(rec.N), 0);
}

TEST_F(Reading, EmptyTextClearsWithoutAMessageAndNamesMatchAsMapped)
{
    json.FromJSON("   ", group());
    EXPECT_EQ(text(), "");
    EXPECT_EQ(byValue(rec.N), 0);
    EXPECT_EQ(script->shown().size(), 0u);

    const GroupRef trans = groupOf(FileId::Trans);
    json.FromJSON(R"({"sysid": 4, "Description": "x"})", trans);
    EXPECT_EQ(byValue(TRN->SYSID), 0);   // prefixed labels need the prefix dropped or a name
    json.SetRemoveFieldPrefix(1);
    json.FromJSON(R"({"sysid": 4, "Description": "x", "changedby": "ANN", "unknown": 1})", trans);
    EXPECT_EQ(byValue(TRN->SYSID), 4);
    EXPECT_EQ(TRN->DESCRIPTION.str(), "x");
    EXPECT_EQ(TRN->LASTCHANGED.CHANGEDBY.str(), "");   // a nested group's members only inside it
    json.FromJSON(R"({"LASTCHANGED": {"CHANGEDBY": "ANN"}})", trans);
    EXPECT_EQ(TRN->LASTCHANGED.CHANGEDBY.str(), "ANN");
}

} // namespace
} // namespace tevo
