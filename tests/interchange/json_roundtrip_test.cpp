// Records written as JSON and read back give the same bytes: in memory
// (ToJSON, FromJSON) and through UTF-8 files (ToJSONFile, FromJSONFile),
// for the dictionary's records and a record of every other field type
// with realistic and extreme values; queues likewise, ANY values included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "interchange/json/jsondata.h"
#include "storage/binfile.h"
#include "storage/support/scratchfiles.h"
#include "interchange/json/json_text.h"
#include "runtime/values/strfuncs.h"
#include "support/json_boxes.h"
#include "support/json_records.h"

namespace tevo {
namespace {

using jsontest::Kinds;

// Each test fills a record or queue, writes it as JSON, reads the text into a target that starts
// out with other contents, and compares the two. For the record of every type, kindsRows lists the
// variations and kindsFor builds one record from each; the single-record test and the queue test
// both run through that same list. Dictionary records live in shared buffers, so there the bytes
// are copied aside before the buffer is overwritten and read again. Queues are flattened by
// entriesOf, so that count, order and bytes are compared at once. ANY values are compared by their
// text, since their type may change on the way.
struct RoundTrip : jsontest::Boxes {
    const tevo::testing::ScratchDir scratch;   // this run's own, so runs side by side never meet
    // Members are initialised in the order they are declared, so scratch has to stay above folder,
    // which takes its path.
    const std::string folder = scratch.path();
};

// Sets Text alone, so a row built on it differs from the realistic record in that one field and a
// failure points at the text handling.
void setText(Kinds &k, std::string_view s)
{
    k.Text = s;
}

void realistic(Kinds &k)
{
    k.Byte = 3;
    k.Short = -120;
    k.UShort = 4000;
    k.Long = 81234;
    // This is above 2147483647, so a path through a signed 32-bit integer would not bring it back.
    k.ULong = 3000000000u;
    // 0.1 has no exact binary form; the digits written must lead back to the very same double for
    // the byte comparison to hold.
    k.Real = 0.1;
    k.Big = *Decimal::parse("1234567890123");
    k.Fine = *Decimal::parse("-2.500125");
    // A hex escape takes in every hex digit that follows it. A space follows E9 and an r follows
    // E8, so each stays one byte; a letter from a to f there would be drawn into the escape.
    k.Text = "Caf\xE9 \"Lumi\xE8re\" \\ 12";
    k.CText = "plain text";
    k.Date = 81234;
    k.Time = 4500001;
    k.ShownDate = 81234;
    k.ShownTime = 4500001;
    k.Names[0] = "Ann";
    k.Names[2] = "Cy";   // a blank element in the middle
    k.Counts[0] = 1;
    k.Counts[1] = -2;
    k.Counts[2] = 2147483647;
    k.Lines[0].Code = "A1";
    k.Lines[0].Qty = *Decimal::parse("1.25");
    k.Lines[2].Code = "C3";   // a blank group element in the middle
    k.Single.Code = "S";
    k.Single.Qty = *Decimal::parse("-0.01");
}

// The round trips of the record of every type: name, what the row sets
// over the realistic values.
struct KindsRow {
    const char *name;
    std::function<void(Kinds &)> set;
};

const std::vector<KindsRow> &kindsRows()
{
    // Built on the first call and shared after that. The first row has to stay the realistic one:
    // the UTF-8 file test takes row 0 and looks for its accented text on disk.
    static const std::vector<KindsRow> rows = {
        {"realistic", [](Kinds &) {}},
        {"lowest", [](Kinds &k) {
             k.Byte = 0;
             k.Short = std::numeric_limits<std::int16_t>::min();
             k.UShort = 0;
             k.Long = std::numeric_limits<std::int32_t>::min();
             k.ULong = 0;
             // Negative zero equals 0.0 under ==, but its sign bit differs, so only the byte
             // comparison notices if the sign is lost.
             k.Real = -0.0;
             k.Big = *Decimal::parse("-9999999999999999999999999999999");
             k.Fine = *Decimal::parse("-999999999999999999999999.999999");
         }},
        {"highest", [](Kinds &k) {
             // Fine is not set in this row and keeps the realistic -2.500125.
             k.Byte = 255;
             k.Short = std::numeric_limits<std::int16_t>::max();
             k.UShort = 65535;
             k.Long = std::numeric_limits<std::int32_t>::max();
             k.ULong = 4294967295u;
             k.Real = 1.7976931348623157e308;
             k.Big = *Decimal::parse("9999999999999999999999999999999");
         }},
        {"tiny reals", [](Kinds &k) { k.Real = 1e-300; }},
        {"subnormal", [](Kinds &k) { k.Real = std::numeric_limits<double>::denorm_min(); }},
        {"escapes", [](Kinds &k) { setText(k, "q\"b\\s/\r\n\t\x01\x1F end"); }},
        {"latin-1", [](Kinds &k) { setText(k, "\xE9\xFF\xC0 na\xEFve"); }},
        {"leading blanks", [](Kinds &k) { setText(k, "   indented"); }},
        {"a number's text", [](Kinds &k) { setText(k, "12.50"); }},
        {"leading zeros", [](Kinds &k) { setText(k, "007"); }},
        {"plus sign", [](Kinds &k) { setText(k, "+3"); }},
        {"true", [](Kinds &k) { setText(k, "true"); }},
        {"True", [](Kinds &k) { setText(k, "True"); }},
        {"null", [](Kinds &k) { setText(k, "null"); }},
        {"an unclosed array", [](Kinds &k) { setText(k, "[1,2"); }},
        {"an array", [](Kinds &k) { setText(k, "[1, 2]"); }},
        {"an object", [](Kinds &k) { setText(k, "{\"a\": [1, \"]\"]}"); }},
        {"a \\u form", [](Kinds &k) { setText(k, "\\u20AC"); }},
        {"an exponent", [](Kinds &k) { setText(k, "1.5e3"); }},
        {"a CSTRING of control characters", [](Kinds &k) { k.CText = "\x02tab\there"; }},
        {"no time, no date", [](Kinds &k) {
             k.Date = k.Time = k.ShownDate = k.ShownTime = 0;
         }},
        {"all array elements", [](Kinds &k) {
             // Fills the gaps that realistic leaves at Names[1] and Lines[1]. Only Code is set in
             // Lines, so Lines[0].Qty is still 1.25.
             for (auto &n : k.Names)
                 n = "full";
             for (auto &l : k.Lines)
                 l.Code = "L";
         }},
    };
    return rows;
}

void prepare(JSONDataClass &json)
{
    // Only the two Shown fields get a picture. Date and Time hold the same numbers without one, so
    // a single record takes both the formatted and the plain route.
    json.SetNumberFormatter("KND:SHOWNDATE", "@D2");
    json.SetNumberFormatter("KND:SHOWNTIME", "@T4");
}

Kinds kindsFor(const KindsRow &row)
{
    Kinds k{};
    // The order of these steps matters: the clearing gives a value to elements that realistic
    // skips, such as Names[1], and row.set comes last so that its values win over the realistic
    // ones.
    clearGroup(jsontest::kindsLayout(), &k, -1);
    realistic(k);
    row.set(k);
    return k;
}

TEST_F(RoundTrip, EveryFieldTypeComesBackByteForByte)
{
    const RecordLayout &layout = jsontest::kindsLayout();
    for (const KindsRow &row : kindsRows()) {
        const Kinds original = kindsFor(row);
        JSONDataClass json;
        prepare(json);
        // The group reference takes a pointer that is not const, so the writer works on a copy and
        // original stays untouched as the yardstick.
        Kinds written = original;
        const std::string text = json.ToJSON(GroupRef{&layout, &written, -1});
        // Checks the text by itself, since a writer and a reader that agreed on malformed JSON
        // would still pass the round trip.
        EXPECT_TRUE(tevo::json::checkDocument(text).ok) << row.name << ": " << text;

        Kinds back{};
        // The target is filled beforehand, so a field that the reader passes over keeps the
        // filling and shows up in the memcmp.
        fillHighest(layout, &back);
        json.FromJSON(text, GroupRef{&layout, &back, -1});
        EXPECT_EQ(lastError().code, ErrorCode::None) << row.name << ": " << lastError().text;
        EXPECT_EQ(std::memcmp(&back, &original, sizeof back), 0) << row.name << ": " << text << "\n"
                                                                 << json.ToJSON(GroupRef{&layout, &back, -1});

        const std::string file = folder + "/kinds.json";
        // Every row writes to the same path. A failed write ends the test here, because the read
        // below could otherwise pick up the previous row's file.
        ASSERT_EQ(json.ToJSONFile(file, GroupRef{&layout, &written, -1}), 0) << row.name;
        Kinds fromFile{};
        fillHighest(layout, &fromFile);
        EXPECT_EQ(json.FromJSONFile(file, GroupRef{&layout, &fromFile, -1}), 0) << row.name;
        EXPECT_EQ(std::memcmp(&fromFile, &original, sizeof fromFile), 0) << row.name;
    }
    // Checked once after the loop: not one row may have brought up a message box.
    EXPECT_EQ(script->shown().size(), 0u);
}

TEST_F(RoundTrip, FilesAreUtf8WithoutAMarkOrFinalLineEnd)
{
    const RecordLayout &layout = jsontest::kindsLayout();
    Kinds k = kindsFor(kindsRows()[0]);
    JSONDataClass json;
    const std::string file = folder + "/utf8.json";
    ASSERT_EQ(json.ToJSONFile(file, GroupRef{&layout, &k, -1}), 0);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file, bytes).ok());
    EXPECT_NE(bytes.find("Caf\xC3\xA9"), std::string::npos);   // é is C3 A9 on disk
    // A byte-order mark would put EF first and a final line end would come last, so these two end
    // bytes rule out both.
    EXPECT_EQ(bytes.front(), '{');
    EXPECT_EQ(bytes.back(), '}');

    // A file with a byte-order mark, and one of Latin-1 bytes as older
    // files were written, read alike.
    Kinds back{};
    ASSERT_TRUE(writeWholeFile(file, "\xEF\xBB\xBF{\"KND:TEXT\": \"Caf\xC3\xA9 \xE2\x82\xAC\"}").ok());
    EXPECT_EQ(json.FromJSONFile(file, GroupRef{&layout, &back, -1}), 0);
    EXPECT_EQ(back.Text.str(), "Caf\xE9 \\u20AC");
    // E9 followed by a quote is not valid UTF-8, so the byte has to come through as it is. The
    // target still holds the longer text of the first read, which must be replaced completely.
    ASSERT_TRUE(writeWholeFile(file, "{\"KND:TEXT\": \"Caf\xE9\"}").ok());
    EXPECT_EQ(json.FromJSONFile(file, GroupRef{&layout, &back, -1}), 0);
    EXPECT_EQ(back.Text.str(), "Caf\xE9");
}

// A dictionary record filled by `fill`, round tripped through the thread's
// buffer of its file.
struct DictionaryRow {
    const char *name;
    FileId file;
    std::function<void()> fill;
};

TEST_F(RoundTrip, DictionaryRecordsComeBackByteForByte)
{
    const DictionaryRow rows[] = {
        {"Trans", FileId::Trans, [] {
             *TRN = TransRecord{};
             TRN->SYSID = 1001;
             TRN->INVOICENUMBER = 55;
             TRN->DATE = 81234;
             TRN->CUSTOMER = "V\xC9NDOR";
             TRN->DESCRIPTION = "Paper, \"A4\" \\ 80g";
             TRN->SOURCE = "P";
             TRN->TYPE = "I";
             TRN->AMOUNT = *Decimal::parse("99999999999.999999");
             TRN->TAX = *Decimal::parse("-0.000001");
             TRN->TOTAL = *Decimal::parse("1250.5");
             TRN->PAID = 1;
             TRN->PERIOD = 12;
             TRN->LASTCHANGED.CHANGEDBY = "ANN";
             TRN->LASTCHANGED.DATECHANGED = 81235;
             TRN->LASTCHANGED.TIMECHANGED = 360001;
             TRN->TAGGED = 255;
         }},
        {"NOMCOA", FileId::NOMCOA, [] {
             *COA = NOMCOARecord{};
             COA->ACCOUNTNUMBER = 4000;
             COA->DESCRIPTION = "Sales";
             for (int i = 0; i < 17; ++i) {
                 // Mixes endless and exact quotients: 1/7 repeats, while 1001/7 is exactly 143.
                 // The bytes to compare with are taken after this fill, so they already hold
                 // whatever digits the field keeps.
                 COA->CURRENTYEAR[i] = Decimal(i * 1000 + 1) / Decimal(7);
                 COA->BUDGET[i] = Decimal(-i);
             }
             COA->LASTYEAR[16] = *Decimal::parse("10000000000");
         }},
        {"SYSDATA", FileId::SYSDATA, [] {
             *SDT = SYSDATARecord{};
             for (int i = 0; i < 14; ++i) {
                 SDT->PERIODENDDATE[i] = 80000 + 30 * i;
                 // Leaves out i = 1, 4, 7, 10 and 13, so periods 2, 5, 8, 11 and 14 have no
                 // description: gaps in the middle as well as at the end.
                 if (i % 3 != 1)
                     SDT->PERIODDESCRIPTION[i] = "Period " + std::to_string(i + 1);
             }
         }},
    };
    for (const DictionaryRow &row : rows) {
        row.fill();
        const GroupRef g = groupOf(row.file);
        // The group is both source and target, so its bytes must be copied before fillHighest
        // overwrites them.
        const std::vector<unsigned char> original(g.bytes(), g.bytes() + g.size());
        JSONDataClass json;
        const std::string text = json.ToJSON(g);
        fillHighest(*g.layout, g.record);
        json.FromJSON(text, g);
        EXPECT_EQ(std::vector<unsigned char>(g.bytes(), g.bytes() + g.size()), original) << row.name << ": " << text;

        const std::string file = folder + "/dict.json";
        ASSERT_EQ(json.ToJSONFile(file, g), 0);
        // The read from the string has just restored the record; without a second filling, a file
        // read that stored nothing would pass.
        fillHighest(*g.layout, g.record);
        EXPECT_EQ(json.FromJSONFile(file, g), 0) << row.name;
        EXPECT_EQ(std::vector<unsigned char>(g.bytes(), g.bytes() + g.size()), original) << row.name;
    }
}

std::vector<std::vector<unsigned char>> entriesOf(const Queue &q)
{
    std::vector<std::vector<unsigned char>> out;
    // Queue entries count from 1, so the last one is records() itself; an empty queue gives an
    // empty list.
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const auto *p = static_cast<const unsigned char *>(q.entry(i));
        out.emplace_back(p, p + q.layout().size());
    }
    return out;
}

TEST_F(RoundTrip, QueuesComeBackEntryForEntry)
{
    const RecordLayout &layout = jsontest::kindsLayout();
    Queue q(layout);
    for (const KindsRow &row : kindsRows()) {
        Kinds k = kindsFor(row);
        // The record goes into the queue's buffer first, and add then makes an entry of it.
        std::memcpy(q.buffer(), &k, sizeof k);
        q.add();
    }
    JSONDataClass json;
    prepare(json);
    const std::string text = json.ToJSON(&q);
    Queue back(layout);
    // Puts an entry in beforehand: reading must replace what the queue holds, or back would end up
    // one entry longer than q.
    back.add();
    json.FromJSON(text, &back);
    EXPECT_EQ(entriesOf(back), entriesOf(q));

    const std::string file = folder + "/queue.json";
    // With a name the array is written as a member of an object, whereas the text above is the
    // array itself.
    ASSERT_EQ(json.ToJSONFile(file, "rows", &q), 0);
    Queue fromFile(layout);
    EXPECT_EQ(json.FromJSONFile(file, &fromFile), 0);   // the first member's array
    EXPECT_EQ(entriesOf(fromFile), entriesOf(q));
}

TEST_F(RoundTrip, AnyValuesComeBackAndARealAsTheDecimalOfItsShortestText)
{
    // The count is taken before the inner block and compared after it, when the queues and values
    // in it are destroyed, so a value left behind shows as a difference.
    const long before = AnyValue::live();
    {
        Queue q(jsontest::anyRowLayout());
        const AnyValue values[] = {AnyValue(std::string("text \"x\"")), AnyValue(42LL), AnyValue(*Decimal::parse("-1.25")),
                                   AnyValue(0.1)};
        for (int i = 0; i < 4; ++i) {
            q.what(1).setNumber(i);
            anyStore(q.what(2).addr, values[i]);
            q.add();
        }
        JSONDataClass json;
        const std::string text = json.ToJSON(&q);
        // Strings are quoted and escaped while numbers stand bare, and the double appears as 0.1
        // rather than with its long binary expansion.
        EXPECT_EQ(text, "[{\"ID\": 0, \"VALUE\": \"text \\\"x\\\"\"},{\"ID\": 1, \"VALUE\": 42},"
                        "{\"ID\": 2, \"VALUE\": -1.25},{\"ID\": 3, \"VALUE\": 0.1}]");
        Queue back(jsontest::anyRowLayout());
        json.FromJSON(text, &back);
        ASSERT_EQ(back.records(), 4u);
        const char *expected[] = {"text \"x\"", "42", "-1.25", "0.1"};
        for (std::size_t i = 1; i <= 4; ++i) {
            // Loads entry i into the queue's buffer, which is where what(2) then reads the VALUE
            // field.
            ASSERT_TRUE(back.get(i));
            EXPECT_EQ(back.what(2).text(), expected[i - 1]);
        }
        ASSERT_TRUE(back.get(4));
        const AnyValue *real = anyIn(back.what(2).addr);
        ASSERT_NE(real, nullptr);
        ASSERT_NE(real->decimal(), nullptr);   // a REAL comes back as a Decimal
        // Equal to exactly one tenth, which a double cannot hold, so the value was taken from the
        // written digits.
        EXPECT_EQ(*real->decimal(), *Decimal::parse("0.1"));
    }
    EXPECT_EQ(AnyValue::live(), before);
}

} // namespace
} // namespace tevo
