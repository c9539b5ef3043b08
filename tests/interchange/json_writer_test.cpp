// The writer, the object builder and the failure objects: each case is an
// input with its options and the exact text it must give; and the options
// and lists of the object itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "interchange/json/jsondata.h"
#include "runtime/values/reflect.h"
#include "storage/binfile.h"
#include "storage/support/scratchfiles.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct WrPair {
    std::int32_t A;
    String<10> B;
};
struct WrInner {
    std::int32_t X;
};
struct WrMixed {
    std::int32_t Flag;
    double Real;
    DecimalField<9, 2> Dec;
    String<10> Names[3];
    std::int32_t Counts[2];
    std::uint8_t Bits[2];
    WrInner Inner;
    WrInner Items[3];
    String<4> Last;
};
struct WrOne {
    std::int32_t N;
};
struct WrOneText {
    String<5> T;
};
#pragma pack(pop)

const RecordLayout &pairLayout()
{
    static const RecordLayout l = layoutOf<WrPair>("Pair", "", {field("A", &WrPair::A), field("B", &WrPair::B)});
    return l;
}

const RecordLayout &mixedLayout()
{
    static const RecordLayout l = layoutOf<WrMixed>("Mixed", "MX", {
        field("MX:FLAG", &WrMixed::Flag),
        field("MX:REAL", &WrMixed::Real),
        field("MX:DEC", &WrMixed::Dec),
        field("MX:NAMES", &WrMixed::Names),
        field("MX:COUNTS", &WrMixed::Counts),
        field("MX:BITS", &WrMixed::Bits),
        group("MX:INNER", &WrMixed::Inner, {field("MX:X", &WrInner::X)}),
        group("MX:ITEMS", &WrMixed::Items, {field("MX:IX", &WrInner::X)}),
        field("MX:LAST", &WrMixed::Last),
    });
    return l;
}

// A fresh pair record and a mixed one, for a case to fill.
struct Records {
    WrPair pair{};
    WrMixed mixed{};
    Records()
    {
        clearGroup(pairLayout(), &pair, -1);
        clearGroup(mixedLayout(), &mixed, -1);
    }
    GroupRef pairGroup() { return {&pairLayout(), &pair, -1}; }
    GroupRef mixedGroup() { return {&mixedLayout(), &mixed, -1}; }
    FieldRef mixedField(const char *label, int element = 0)
    {
        return fieldAt(mixedLayout(), &mixed, mixedLayout().find(label), element);
    }
};

// A queue of `n` pair records: A = 1, 3, 5 ..., B = 2, 4, 6 ...
void fillPairs(Queue &q, int n)
{
    for (int i = 0; i < n; ++i) {
        q.what(1).setNumber(2 * i + 1);
        q.what(2).setText(std::to_string(2 * i + 2));
        q.add();
    }
}

struct WriteCase {
    const char *what;
    std::function<std::string(JSONDataClass &, Records &)> produce;
    std::string expected;
};

TEST(JsonWriter, EachInputGivesItsExactText)
{
    const WriteCase cases[] = {
        {"a group of a LONG and a STRING",
         [](JSONDataClass &j, Records &r) {
             r.pair.A = 5;
             r.pair.B = "x";
             return j.ToJSON(r.pairGroup());
         },
         R"({"A": 5, "B": "x"})"},
        {"names in lower case",
         [](JSONDataClass &j, Records &r) {
             r.pair.A = 5;
             r.pair.B = "x";
             j.SetNamesCase(2);
             return j.ToJSON(r.pairGroup());
         },
         R"({"a": 5, "b": "x"})"},
        {"a string holding a number is bare",
         [](JSONDataClass &j, Records &) { return j.StringToJSON("B", "12.50"); }, R"("B": 12.50)"},
        {"... and quoted under @STRING",
         [](JSONDataClass &j, Records &) {
             j.SetNumberFormatter("B", "@STRING");
             return j.StringToJSON("B", "12.50");
         },
         R"("B": "12.50")"},
        {"true and a JSON array stay bare",
         [](JSONDataClass &j, Records &) { return j.StringToJSON("B", "true") + j.StringToJSON("C", "[1, 2]"); },
         R"("B": true"C": [1, 2])"},
        {"texts that are no JSON of their kind are strings",
         [](JSONDataClass &j, Records &) {
             std::string out;
             for (const char *t : {"007", "+3", ".5", "True", "[1,2", " 12", "{x}"})
                 out += j.StringToJSON({}, t) + " ";
             return out;
         },
         R"("007" "+3" ".5" "True" "[1,2" " 12" "{x}" )"},
        {"quotes and backslashes are escaped",
         [](JSONDataClass &j, Records &) { return j.StringToJSON("B", "a\"b\\c"); }, R"("B": "a\"b\\c")"},
        {"... and pass unescaped with escaping off",
         [](JSONDataClass &j, Records &) {
             j.SetEscapeString(0);
             return j.StringToJSON("B", "a\"b\\c");
         },
         R"("B": "a"b\c")"},
        {"names are escaped",
         [](JSONDataClass &j, Records &) { return j.StringToJSON("we\"ird", "x") + j.ToJSON("q\"n", nullptr); },
         R"("we\"ird": "x")"},
        {"an empty value is two double quotes",
         [](JSONDataClass &j, Records &) { return j.StringToJSON("B", "   "); }, R"("B": "")"},
        {"@NULL writes a blank string as null with null strings on",
         [](JSONDataClass &j, Records &) {
             j.SetNumberFormatter("B", "@NULL");
             const std::string off = j.StringToJSON("B", " ");
             j.SetSupportNullString(1);
             return off + " " + j.StringToJSON("B", " ");
         },
         R"("B": "" "B": null)"},
        {"@BOOL on a LONG",
         [](JSONDataClass &j, Records &) {
             j.SetNumberFormatter("N", "@BOOL");
             return j.NumberToJSON("N", 0) + " " + j.NumberToJSON("N", 7);
         },
         R"("N": false "N": true)"},
        {"REAL 2.0 and 2.5, a DECIMAL of ten thousand million, trailing places dropped",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Real = 2.0;
             std::string out = j.PairToJSON("R", r.mixedField("MX:REAL")) + " ";
             r.mixed.Real = 2.5;
             out += j.PairToJSON("R", r.mixedField("MX:REAL")) + " ";
             out += j.DecimalToJSON("D", *Decimal::parse("10000000000")) + " ";
             out += j.DecimalToJSON({}, *Decimal::parse("12.500000"));
             return out;
         },
         R"("R": 2 "R": 2.5 "D": 10000000000 12.5)"},
        {"REALs JSON cannot hold are null; others as their shortest text",
         [](JSONDataClass &j, Records &r) {
             std::string out;
             for (double d : {std::nan(""), std::numeric_limits<double>::infinity(), -0.0, 1e-300, 1e21}) {
                 r.mixed.Real = d;
                 out += j.PairToJSON({}, r.mixedField("MX:REAL")) + " ";
             }
             return out;
         },
         "null null -0 1e-300 1e+21 "},
        {"a date with a display picture is its formatted text",
         [](JSONDataClass &j, Records &) {
             j.SetNumberFormatter("D", "@D2");
             return j.NumberToJSON("D", 81234);
         },
         R"("D": "05/27/2023")"},
        {"a group's STRING array keeps a blank element before the last filled one",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Names[0] = "a";
             r.mixed.Names[2] = "c";
             const std::string whole = j.ToJSON(r.mixedGroup());
             return whole.substr(whole.find("\"MX:NAMES\""), 30);
         },
         R"("MX:NAMES": ["a", "", "c"], "M)"},
        {"the array alone writes all three, blank as null under null strings",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Names[0] = "a";
             r.mixed.Names[2] = "c";
             const std::string plain = j.ToJSON(r.mixedField("MX:NAMES"));
             j.SetSupportNullString(1);
             return plain + " " + j.ToJSON(r.mixedField("MX:NAMES"));
         },
         R"(["a", "", "c"] ["a", null, "c"])"},
        {"a group array keeps a blank element before the last filled one",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Items[0].X = 1;
             r.mixed.Items[2].X = 3;
             const std::string on = j.ToJSON(r.mixedGroup());
             r.mixed.Items[2].X = 0;
             const std::string trailing = j.ToJSON(r.mixedGroup());
             j.SetEmptyArrayGroupAreNotUsed(0);
             const std::string off = j.ToJSON(r.mixedGroup());
             const auto items = [](const std::string &s) { return s.substr(s.find("\"MX:ITEMS\"")); };
             return items(on) + " " + items(trailing) + " " + items(off);
         },
         R"("MX:ITEMS": [{"MX:IX": 1}, {"MX:IX": 0}, {"MX:IX": 3}], "MX:LAST": ""} )"
         R"("MX:ITEMS": [{"MX:IX": 1}], "MX:LAST": ""} )"
         R"("MX:ITEMS": [{"MX:IX": 1}, {"MX:IX": 0}, {"MX:IX": 0}], "MX:LAST": ""})"},
        {"a hidden nested group goes with its members",
         [](JSONDataClass &j, Records &r) {
             j.HideGroupField("MX:INNER");
             j.HideGroupField("MX:NAMES");
             j.HideGroupField("MX:COUNTS");
             j.HideGroupField("MX:BITS");
             j.HideGroupField("MX:ITEMS");
             j.HideGroupField("MX:REAL");
             j.HideGroupField("MX:DEC");
             r.mixed.Flag = 1;
             r.mixed.Last = "end";
             return j.ToJSON(r.mixedGroup());
         },
         R"({"MX:FLAG": 1, "MX:LAST": "end"})"},
        {"BYTE and LONG arrays",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Bits[0] = 1;
             r.mixed.Counts[0] = 1;
             r.mixed.Counts[1] = 2;
             return j.ToJSON(r.mixedField("MX:BITS")) + " " + j.ToJSON(r.mixedField("MX:COUNTS"));
         },
         "[true, false] [1, 2]"},
        {"every array operation takes the field, or a span of the member, alike",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Names[0] = "a\"";
             r.mixed.Names[2] = "c";
             r.mixed.Counts[0] = -7;
             r.mixed.Bits[1] = 1;
             const std::int32_t counts[2] = {-7, 0};   // a LONG member of a packed record is not addressable
             const std::string byField = j.StringArrToJSON(r.mixedField("MX:NAMES")) + j.ToJSON(r.mixedField("MX:NAMES"))
                                         + j.LongArrToJSON(r.mixedField("MX:COUNTS"))
                                         + j.ToJSON(r.mixedField("MX:COUNTS")) + j.ToJSON(r.mixedField("MX:BITS"));
             const std::string bySpan = j.StringArrToJSON(r.mixed.Names) + j.ToJSON(std::span(r.mixed.Names))
                                        + j.LongArrToJSON(counts) + j.ToJSON(std::span<const std::int32_t>(counts))
                                        + j.ToJSON(r.mixed.Bits);
             return byField + " " + bySpan;
         },
         R"(["a\"", "", "c"]["a\"", "", "c"][-7, 0][-7, 0][false, true] )"
         R"(["a\"", "", "c"]["a\"", "", "c"][-7, 0][-7, 0][false, true])"},
        {"the builder's arrays: a field, a member, part of a span and an empty one",
         [](JSONDataClass &j, Records &r) {
             r.mixed.Names[1] = "b";
             r.mixed.Bits[0] = 2;
             const std::int32_t counts[3] = {1, 2, 3};
             j.AddArray("field", r.mixedField("MX:BITS"));
             j.AddArray("member", r.mixed.Names);
             j.AddArray("tail", std::span(counts).subspan(1));
             j.AddArray("none", std::span(counts).first(0));
             return j.ToJSON();
         },
         R"({"field": [true, false], "member": ["", "b", ""], "tail": [2, 3], "none": []})"},
        {"an empty queue, with a name and without",
         [](JSONDataClass &j, Records &) {
             Queue q(pairLayout());
             return j.ToJSON(&q) + " " + j.ToJSON("rows", &q);
         },
         R"([] {"rows": []})"},
        {"a queue of two records, with a name and without",
         [](JSONDataClass &j, Records &) {
             Queue q(pairLayout());
             fillPairs(q, 2);
             return j.ToJSON(&q) + " " + j.ToJSON("rows", &q);
         },
         R"([{"A": 1, "B": 2},{"A": 3, "B": 4}] {"rows": [{"A": 1, "B": 2},{"A": 3, "B": 4}]})"},
        {"queues of one field",
         [](JSONDataClass &j, Records &) {
             Queue numbers(layoutOf<WrOne>("One", "", {field("N", &WrOne::N)}));
             Queue texts(layoutOf<WrOneText>("OneText", "", {field("T", &WrOneText::T)}));
             for (int i = 1; i <= 2; ++i) {
                 numbers.what(1).setNumber(i);
                 numbers.add();
                 texts.what(1).setText(i == 1 ? "a" : "b");
                 texts.add();
             }
             return j.ToJSON(&numbers) + " " + j.ToJSON(&texts);
         },
         R"([1,2] ["a","b"])"},
        {"ranges of a five-record queue",
         [](JSONDataClass &j, Records &) {
             Queue q(pairLayout());
             fillPairs(q, 5);
             return j.ToJSON(&q, 2, 3) + " " + j.ToJSON(&q, 2, 0).substr(0, 20) + " " + j.ToJSON(&q, 4, 3) + " "
                    + std::to_string(j.ToJSON(&q, 0, 0).size());
         },
         R"([{"A": 3, "B": 4},{"A": 5, "B": 6}] [{"A": 3, "B": 4},{" [] 87)"},
        {"QueueToJSON appends to what the output held",
         [](JSONDataClass &j, Records &) {
             Queue q(pairLayout());
             SystemStringClass out;
             out.SetString("before:");
             j.QueueToJSON("q", &q, 0, 0, out);
             return out.Str();
         },
         R"(before:{"q": []})"},
        // The builder.
        {"a fresh object and a fresh array",
         [](JSONDataClass &j, Records &) {
             const std::string object = j.ToJSON();
             j.ClearObjectArray();
             return object + " " + j.ToJSON();
         },
         "{} []"},
        {"AddNumber and AddBool, as an object and as an array",
         [](JSONDataClass &j, Records &) {
             j.AddNumber("ERROR", 5);
             j.AddBool("OK", true);
             const std::string object = j.ToJSON();
             j.ClearObjectArray();
             j.AddNumber("ERROR", 5);
             j.AddBool("OK", true);
             return object + " " + j.ToJSON();
         },
         R"({"ERROR": 5, "OK": true} [5, true])"},
        {"AddString: trailing blanks dropped, null only with the marker",
         [](JSONDataClass &j, Records &) {
             j.AddString("a", "x \"y\"   ");
             j.SetSupportNullString(1);
             j.SetNumberFormatter("n", "@NULL");
             j.AddString("n", "  ");
             j.AddString("m", "  ");
             return j.ToJSON();
         },
         R"({"a": "x \"y\"", "n": null, "m": ""})"},
        {"AddString of a dynamic string: bare, trimmed in place; empty is two quotes",
         [](JSONDataClass &j, Records &) {
             SystemStringClass s, empty;
             s.SetString("  {\"k\": 1}  ");
             j.AddString("obj", s);
             j.AddString("none", empty);
             return j.ToJSON() + " [" + s.Str() + "]";
         },
         R"({"obj": {"k": 1}, "none": ""} [{"k": 1}])"},
        {"AddNumber with a date picture",
         [](JSONDataClass &j, Records &) {
             j.AddNumber("d", 81234, "@D2");
             return j.ToJSON();
         },
         R"({"d": "05/27/2023"})"},
        {"AddQueue of an empty queue, AddGroup without a name",
         [](JSONDataClass &j, Records &r) {
             Queue q(pairLayout());
             r.pair.A = 1;
             j.AddQueue("q", &q);
             j.AddGroup(r.pairGroup());
             const std::string object = j.ToJSON();
             j.ClearObjectArray();
             j.AddGroup(r.pairGroup());
             return object + " " + j.ToJSON();
         },
         R"({"q": [], "": {"A": 1, "B": ""}} [{"A": 1, "B": ""}])"},
        {"AddBlob and an unreadable AddFile",
         [](JSONDataClass &j, Records &) {
             j.AddBlob("b", std::string("\0\xFFxy", 4));
             j.AddFile("f", "/nonexistent/file.bin");
             return j.ToJSON();
         },
         R"({"b": "AP94eQ==", "f": ""})"},
        {"ErrorToJSON with a code and no message; a quote escaped once",
         [](JSONDataClass &j, Records &) { return j.ErrorToJSON(5, "Access \"Denied\""); },
         R"({"OK": false, "ERROR": 5, "ERRORMSG": "Access \"Denied\""})"},
        {"ErrorToJSON with a message",
         [](JSONDataClass &j, Records &) { return j.ErrorToJSON(2, "File Not Found", "Could not read"); },
         R"({"OK": false, "MSG": "Could not read", "ERROR": 2, "ERRORMSG": "File Not Found"})"},
        {"ErrorToJSON of the last error: MSG always there",
         [](JSONDataClass &j, Records &) {
             fail(ErrorCode::NotFound, "X");
             return j.ErrorToJSON();
         },
         R"({"OK": false, "MSG": "", "ERROR": 35, "ERRORMSG": "Record Not Found"})"},
        {"FileErrorToJSON after a clean file operation",
         [](JSONDataClass &j, Records &) {
             succeed();
             return j.FileErrorToJSON();
         },
         R"({"OK": false, "ERROR": 0, "ERRORMSG": "", "FILEERROR": 0, "FILEERRORMSG": ""})"},
        {"FileErrorToJSON after a failed read: the file layer's and the system's own",
         [](JSONDataClass &j, Records &) {
             std::string bytes;
             readWholeFile("/nonexistent/x.json", bytes);
             return j.FileErrorToJSON("m");
         },
         R"({"OK": false, "MSG": "m", "ERROR": 2, "ERRORMSG": "File Not Found: No such file or directory", )"
         R"("FILEERROR": 2, "FILEERRORMSG": "No such file or directory"})"},
    };
    for (const WriteCase &c : cases) {
        JSONDataClass json;
        Records r;
        EXPECT_EQ(c.produce(json, r), c.expected) << c.what;
    }
}

TEST(JsonWriter, FilesHoldTheTextOfTheObjectAndNullsAreRefused)
{
    const tevo::testing::ScratchDir dir;
    const std::string file = dir / "writer.json";
    JSONDataClass json;
    json.AddString("name", "Caf\xE9");
    json.AddValue("big", std::string(40000, '1'));   // past 32,768 characters: written whole, never in pieces
    EXPECT_EQ(json.ToJSONFile(""), 36);
    ASSERT_EQ(json.ToJSONFile(file), 0);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file, bytes).ok());
    EXPECT_EQ(bytes, "{\"name\": \"Caf\xC3\xA9\", \"big\": " + std::string(40000, '1') + "}");

    EXPECT_EQ(json.ToJSONFile(file, GroupRef{}), 63);
    EXPECT_EQ(json.ToJSONFile(file, "q", nullptr), 63);
    ASSERT_TRUE(readWholeFile(file, bytes).ok());
    EXPECT_EQ(bytes.substr(0, 9), "{\"name\": ");   // the older file stays
}

TEST(JsonOptions, SettersListsAndMeasures)
{
    JSONDataClass json;
    json.SetNamesCase(3);
    EXPECT_EQ(json.GetNamesCase(), 0);
    json.SetClipValues(7);
    EXPECT_TRUE(json.GetClipValues());

    json.SetRemoveFieldPrefix(1);
    json.SetNamesCase(2);
    EXPECT_EQ(json.GetFieldName("CUS:CODE"), "CODE");
    EXPECT_EQ(json.GetFieldName("CODE"), "code");
    json.SetExternalName("CUS:CODE", "Customer Code");
    EXPECT_EQ(json.GetFieldName("CUS:CODE"), "Customer Code");
    json.SetExternalName("cus:code", "  ");
    EXPECT_FALSE(json.FindExternalName("CUS:CODE"));
    json.SetExternalName("CUS:NAME", " ");
    EXPECT_FALSE(json.FindExternalName("CUS:NAME"));

    json.SetNumberFormatter("CUS:FLAG", "@bool ");
    EXPECT_EQ(json.GetFormatterPicture("CUS:FLAG"), "@BOOL");
    std::string picture = "old";
    EXPECT_TRUE(json.TryGetFormatterPicture("cus:flag  ", picture));
    EXPECT_EQ(picture, "@BOOL");
    json.DeleteNumberFormatter("UNKNOWN");
    EXPECT_TRUE(json.FindNumberFormatter("CUS:FLAG"));
    json.SetNumberFormatter("cus:flag", "");
    EXPECT_FALSE(json.FindNumberFormatter("CUS:FLAG"));
    EXPECT_FALSE(json.TryGetFormatterPicture("CUS:FLAG", picture));
    EXPECT_EQ(picture, "");

    SystemStringClass first, second;
    json.SetIsSysStr("F:S", &first);
    json.SetIsSysStr("F:S", &second);   // the new object: the first may be gone
    EXPECT_EQ(json.GetSysStr("f:s"), &second);
    Queue q1(pairLayout()), q2(pairLayout());
    json.SetIsSubQueue("F:Q", &q1);
    json.SetIsSubQueue("F:Q", &q2);
    EXPECT_EQ(json.GetSubQueue("F:Q"), &q2);

    WrPair p{};
    EXPECT_EQ(json.GetGroupNumberOfFields(GroupRef{&pairLayout(), &p, -1}), 3);

    json.HideGroupField("A");
    json.SetNumberFormatter("B", "@STRING");
    json.SetExternalName("B", "bee");
    json.ClearObject();
    EXPECT_TRUE(json.IsHiddenGroupField("a"));
    EXPECT_FALSE(json.FindNumberFormatter("B"));
    EXPECT_FALSE(json.FindExternalName("B"));

    clearGroup(pairLayout(), &p, -1);
    p.A = 9;   // its only non-blank field is hidden
    EXPECT_TRUE(json.IsGroupEmpty({}, GroupRef{&pairLayout(), &p, -1}));
    json.SetEmptyArrayGroupAreNotUsed(0);
    EXPECT_FALSE(json.IsGroupEmpty({}, GroupRef{&pairLayout(), &p, -1}));

    JSONDataClass fresh;
    EXPECT_EQ(fresh.GetJsonObjectSize(), -2);
    fresh.AddValue("a", "1");
    EXPECT_EQ(fresh.GetJsonObjectSize(), 4);
    fresh.ClearObjectArray();
    fresh.AddValue("a", "1");
    EXPECT_EQ(fresh.GetJsonObjectSize(), 2);

    fresh.DisposeIt();
    fresh.SetExternalName("A", "x");   // a disposed object answers misses
    EXPECT_FALSE(fresh.FindExternalName("A"));
}

} // namespace
} // namespace tevo
