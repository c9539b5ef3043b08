// The one-pass reader against the scanners' walk: for every document the
// library accepts, a group and a queue read by FromJSON hold exactly what
// the scanners would have stored, whether the pass reads the document or
// declines it; and a pass stopped by a value too large or by a shape it
// declines still tells a malformed document once, as malformed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interchange/json/jsondata.h"
#include "support/json_boxes.h"
#include "support/json_records.h"
#include "support/json_scanner_read.h"

namespace tevo {
namespace {

struct OnePass : jsontest::Boxes {
    JSONDataClass json;
    const RecordLayout &layout = jsontest::kindsLayout();
    static std::vector<std::string> entries(const Queue &q) { return jsontest::entryBytes(q); }
};

TEST_F(OnePass, StoresWhatTheScannersStore)
{
    const std::string documents[] = {
        // Shapes the pass reads.
        R"({"KND:BYTE": 7, "KND:TEXT": "a\"b\\c", "KND:NAMES": ["x", "", "z"], "KND:COUNTS": [1,2,3,4],)"
        R"( "KND:LINES": [{"KND:CODE": "c1", "KND:QTY": 1.5}, {}], "KND:SINGLE": {"KND:SCODE": "s", "KND:SQTY": -2}})",
        "{\n  \"KND:LONG\": 5,\n  \"KND:TEXT\" : \"t\"\n}\n",
        R"({"KND:NAMES": ["a" , "b" ], "KND:COUNTS": [ 1 , 2 ], "KND:LINES": [ {"KND:CODE": "x"} , {} ]})",
        R"({"KND:T\u0045XT": "e", "knd:long": 3, "": 9, "KND:CTEXT": "\u00e9\u20AC"})",
        R"({"KND:SINGLE": 5, "KND:LONG": 1, "KND:LONG": 2, "KND:SINGLE": "KND:SQTY", "KND:LINES": "x"})",
        R"({"zzz": {"a": [1, {"b": ":"}]}, "KND:TEXT": {"x": [1, "]"]}, "KND:COUNTS": {"a": 1}, "KND:NAMES": "s"})",
        R"({"KND:REAL": 1e3, "KND:FINE": -0.000001, "KND:BIG": 9999999999999999999999999999999, "KND:TEXT": null,)"
        R"( "KND:BYTE": true, "KND:SHORT": 1.5e1, "KND:ULONG": "12", "KND:DATE": "x"})",
        R"({"KND:TEXT": "a:{b}[c],\"", "KND:CTEXT": "\\", "KND:SINGLE": {"KND:SCODE": "{\"\\"}})",
        R"({"KND:LINES": null, "KND:NAMES": null, "KND:SINGLE": [1, 2], "KND:COUNTS": [[1, 2], [3], 4, 5]})",
        R"({})",
        // Shapes it declines: a line break or tab after a colon, leading white
        // space before an object read as a queue, items that are no objects.
        "{\"KND:LONG\":\n5, \"KND:TEXT\":\t\"t\", \"KND:SINGLE\":\r\n{\"KND:SCODE\": \"q\"}}",
        R"([{"KND:LONG": 1}, {"KND:LONG": 2}
          , {}])",
        R"({"rows": [{"KND:LONG": 1}, {"KND:TEXT": "r"}], "other": 5})",
        R"(  {"rows": [{"KND:LONG": 1}]})",
        R"({"rows": 5})",
        R"({"rows":	[{"KND:LONG": 1}]})",
        R"([1, "a:b", [ ], {"KND:LONG": 3}, {"KND:TEXT": "x:y"}])",
        R"([])",
        R"([ ])",
        R"("KND:LONG")",
        R"(12)",
    };
    for (const std::string &doc : documents) {
        std::string record(layout.size(), '\0');
        json.FromJSON(doc, GroupRef{&layout, record.data(), -1});
        ASSERT_EQ(lastError().code, ErrorCode::None) << doc;
        const std::string lost = json.GetLostArrayDataField();
        json.SetLostArrayDataField({});
        EXPECT_EQ(record, jsontest::scannerRecord(json, doc, layout)) << doc;
        EXPECT_EQ(lost, json.GetLostArrayDataField()) << doc;

        Queue queue(layout);
        json.FromJSON(doc, &queue);
        ASSERT_EQ(lastError().code, ErrorCode::None) << doc;
        EXPECT_EQ(entries(queue), jsontest::scannerEntries(json, doc, layout)) << doc;
    }
    EXPECT_EQ(script->shown().size(), 0u);
}

TEST_F(OnePass, AMalformedDocumentIsToldAsMalformedWhereverThePassStopped)
{
    const std::string documents[] = {
        R"([{"KND:BYTE": 300}, {"KND:LONG": 1},])",         // a value too large, then the fault
        R"({"KND:BYTE": 300, "KND:LONG": 1 "KND:TEXT": 2})",
        "[{\"KND:LONG\":\t1}, {\"KND:LONG\": 1},]",          // declined, then the fault
        "[1, {\"KND:LONG\": 1}, x]",
    };
    for (const std::string &doc : documents) {
        jsontest::Kinds record{};
        record.Long = 42;
        const jsontest::Kinds before = record;
        Queue queue(layout);
        std::memcpy(queue.buffer(), &before, sizeof before);
        queue.add();
        const auto held = entries(queue);
        const std::size_t boxes = script->shown().size();

        json.FromJSON(doc, GroupRef{&layout, &record, -1});
        EXPECT_EQ(lastError().code, ErrorCode::InvalidJson) << doc;
        json.FromJSON(doc, &queue);
        EXPECT_EQ(lastError().code, ErrorCode::InvalidJson) << doc;
        EXPECT_EQ(script->shown().size(), boxes + 2) << doc;
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << doc;
        EXPECT_EQ(entries(queue), held) << doc;
    }
}

TEST_F(OnePass, AValueTooLargeInALaterEntryRefusesTheWholeQueue)
{
    Queue queue(layout);
    jsontest::Kinds row{};
    row.Long = 1;
    std::memcpy(queue.buffer(), &row, sizeof row);
    queue.add();
    const auto held = entries(queue);
    json.FromJSON(R"([{"KND:LONG": 2}, {"KND:LONG": 3, "KND:BYTE": 256}, {"KND:LONG": 4}])", &queue);
    EXPECT_EQ(lastError().code, ErrorCode::ValueTooLarge);
    EXPECT_NE(lastError().text.find("KND:BYTE"), std::string::npos) << lastError().text;
    EXPECT_EQ(entries(queue), held);
    EXPECT_EQ(script->shown().size(), 0u);
}

} // namespace
} // namespace tevo
