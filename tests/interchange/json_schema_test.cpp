// The schema: declaration lines with their exact columns and CR LF line
// ends, for objects, nested objects, arrays of objects, of scalars and
// empty ones, unnamed pairs and long names; and the box that shows it.
#include <gtest/gtest.h>

#include <string>

#include "interchange/json/jsondata.h"
#include "storage/binfile.h"
#include "storage/support/scratchfiles.h"
#include "support/json_boxes.h"

namespace tevo {
namespace {

std::string sp(int n)
{
    return std::string(std::size_t(n), ' ');
}

// A line of `name` at `level` with its type word: the word starts in
// column 3 x level + 42 for names of up to 41 characters.
std::string line(const std::string &name, int level, const std::string &type)
{
    return name + sp(3 * level) + sp(std::max(0, 41 - int(name.size()))) + type + "\r\n";
}

std::string closing(int level, const std::string &what)
{
    return sp(3 * level + 41) + what + "\r\n";
}

const std::string kOpen = "JSON_GROUP" + sp(30) + "GROUP\r\n";
const std::string kClose = sp(41) + "END!GROUP JSON_GROUP\r\n";

struct SchemaCase {
    std::string json;
    std::string schema;
};

TEST(JsonSchema, LinesAndColumns)
{
    const std::string longName(45, 'n');
    const SchemaCase cases[] = {
        {R"({"id": 1, "name": "x"})", kOpen + line("id", 1, "LONG") + line("name", 1, "STRING") + kClose},
        {R"({"addr": {"city": "Oslo"}})",
         kOpen + line("addr", 1, "GROUP") + line("city", 2, "STRING") + closing(1, "END!GROUP addr") + kClose},
        {R"({"lines": [{"qty": 1}, {"qty": 2, "price": 3}]})",
         kOpen + line("lines", 1, "QUEUE") + line("qty", 2, "LONG") + closing(1, "END!QUEUE lines") + kClose},
        {R"({"tags": ["a", "b"], "none": []})",
         kOpen + line("tags", 1, "STRING,DIM()") + line("none", 1, ",DIM()") + closing(1, "END!QUEUE EMPTY") + kClose},
        {R"({"n": [1, 2], "ok": true, "z": null, "e": "", "x": 1.5e3})",
         kOpen + line("n", 1, "LONG,DIM()") + line("ok", 1, "BYTE") + line("z", 1, "STRING") + line("e", 1, "STRING")
             + line("x", 1, "LONG") + kClose},
        {R"({"": 5, "": ""})",
         kOpen + "UNKNOWN" + sp(3) + sp(41) + "LONG\r\n" + "UNKNOWN" + sp(3) + sp(41) + "STRING\r\n" + kClose},
        {"{\"" + longName + "\": 1}", kOpen + longName + sp(3) + "LONG\r\n" + kClose},
        // No opening line: the array is one pair without a name at level 0.
        {R"([{"a": 1}])", "UNKNOWN" + sp(41) + "QUEUE\r\n" + line("a", 1, "LONG") + closing(0, "END!QUEUE ")},
        // Was a walk that never advanced past the space before the comma.
        // Was a walk without end: the pair without a name stood for the
        // whole object and was walked again.
        {"{'N': 1}", kOpen + "UNKNOWN" + sp(3) + sp(41) + "GROUP\r\n" + "UNKNOWN" + sp(6) + sp(41) + "GROUP\r\n"
                         + closing(1, "END!GROUP ") + kClose},
        {R"({"q": [{"x": 1} , {"y": 2}]})",
         kOpen + line("q", 1, "QUEUE") + line("x", 2, "LONG") + closing(1, "END!QUEUE q") + kClose},
    };
    JSONDataClass json;
    for (const SchemaCase &c : cases)
        EXPECT_EQ(json.GetSchema(c.json), c.schema) << c.json;
}

struct SchemaBox : jsontest::Boxes {};

TEST_F(SchemaBox, ShowSchemaShowsSelectableTextUnderItsCaption)
{
    JSONDataClass json;
    json.ShowSchema(R"({"id": 1})");
    ASSERT_EQ(script->shown().size(), 1u);
    const DialogRequest box = script->shown().front();
    EXPECT_EQ(box.title, "Show JSON Schema");
    EXPECT_EQ(box.message.style & kMessageSelectable, kMessageSelectable);
    // The box shows the CR LF line ends as line breaks.
    EXPECT_EQ(box.message.text.substr(0, 52), "Copy and Paste the result\n-------------------------\n");

    const tevo::testing::ScratchDir dir;
    const std::string file = dir / "schema.json";
    ASSERT_TRUE(writeWholeFile(file, "\xEF\xBB\xBF{\"caf\xC3\xA9\": 1}").ok());
    EXPECT_EQ(json.GetSchemaFromJsonFile(file), kOpen + line("caf\xE9", 1, "LONG") + kClose);
    EXPECT_EQ(json.ShowSchemaFromJsonFile(file), 0);
    EXPECT_EQ(json.ShowSchemaFromJsonFile("/nonexistent/s.json"), 2);
    EXPECT_EQ(json.GetSchemaFromJsonFile("/nonexistent/s.json"), "");
    EXPECT_EQ(script->shown().size(), 2u);
}

std::string nested(int levels, const std::string &open, const std::string &close)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// The walk takes the readers' depth limit: a text nested deeper is refused
// before it is walked (each level of the walk scans its range again, so a
// deep text took seconds), told once and recorded as a read records it.
TEST_F(SchemaBox, TakesTheReadersDepthLimit)
{
    const std::string objects = "{\"a\":", mixed = "[{\"a\":";
    struct Case {
        const char *what;
        std::string json;
        bool refused;
    } cases[] = {
        {"200,000 nested objects", nested(200000, objects, "}"), true},
        {"mixed nesting", nested(100000, mixed, "}]"), true},
        {"one level past the limit", "{\"a\":" + nested(512, "[", "]") + "}", true},
        {"at the limit", nested(512, objects, "}"), false},
        {"brackets in a string", "{\"a\":\"" + std::string(1000, '[') + "\\\"{\"}", false},
    };
    JSONDataClass json;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t boxes = script->shown().size();
        const std::string schema = json.GetSchema(c.json);
        EXPECT_EQ(schema.empty(), c.refused);
        EXPECT_EQ(script->shown().size(), boxes + (c.refused ? 1u : 0u));
        if (c.refused) {
            EXPECT_EQ(script->shown().back().message.text, "Json string invalid");
            EXPECT_EQ(lastError().code, ErrorCode::InvalidJson);
            EXPECT_NE(lastError().text.find("Nesting deeper than 512 levels"), std::string::npos) << lastError().text;
            json.ShowSchema(c.json);
            EXPECT_EQ(script->shown().size(), boxes + 2);   // the refusal again, no schema box
            EXPECT_EQ(script->shown().back().message.text, "Json string invalid");
        }
    }
}

} // namespace
} // namespace tevo
