// Comma-separated record files: quoting, line endings, blank lines, and
// refused lines that name their line and leave the buffer as it was.
#include "storage/csvfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "storage/support/scratchfiles.h"

namespace tevo {
namespace {

// A chart-of-accounts import line: text, BYTE, LONG, four short texts.
RecordLayout accountLayout()
{
    // Sets only what a plain field needs; the other members of FieldDesc keep their defaults.
    auto f = [](const char *label, FieldType t, std::uint32_t size, std::uint32_t offset) {
        FieldDesc d;
        d.label = label;
        d.type = t;
        d.size = size;
        d.offset = offset;
        return d;
    };
    // The fields lie end to end without padding, each offset being the sum of the sizes before it:
    // 40 + 1 = 41 for the LONG, 41 + 4 = 45 for the department, and 57 + 6 = 63 for the whole
    // record. A changed size moves every later offset and the total, and the fixture's record
    // buffer must follow.
    return RecordLayout("ImpAcc", "IMP", 63,
                        {f("IMP:DESCRIPTION", FieldType::String, 40, 0),
                         f("IMP:TYPENO", FieldType::Byte, 1, 40),
                         f("IMP:NUMBER", FieldType::Long, 4, 41),
                         f("IMP:DEPARTMENT", FieldType::String, 3, 45),
                         f("IMP:GROUPCODE", FieldType::String, 6, 48),
                         f("IMP:SUBCODE", FieldType::String, 3, 54),
                         f("IMP:CLASS", FieldType::String, 6, 57)});
}

using Row = std::vector<std::string>;

class CsvFileTest : public ::testing::Test {
protected:
    // Returns the full path, ready for open. With the default name a later call replaces the
    // earlier file, which is why the looped tests can write one file per case.
    std::string write(const std::string &text, const std::string &name = "import.csv")
    {
        testing::putBytes(scratch / name, text);
        return scratch / name;
    }
    // Takes a copy of the record buffer as text, one entry per field, so that a row can be
    // compared with literals and kept while the buffer is read into again. Numbers come out in
    // their plain form and fixed-length texts without their trailing blanks.
    Row row()
    {
        Row r;
        for (int i = 0; i < layout.count(); ++i)
            r.push_back(fieldAt(layout, record, i).text());
        return r;
    }
    // Reads from the file's current position, not from its start. Any failure ends the loop, so
    // the check after it is what tells a proper end of file from a refused line; the rows read so
    // far are returned either way.
    std::vector<Row> readAll(CsvFile &file)
    {
        std::vector<Row> rows;
        Status s;
        while ((s = file.next()).ok())
            rows.push_back(row());
        EXPECT_EQ(s.code, ErrorCode::EndOfFile) << s.text;
        return rows;
    }

    testing::ScratchDir scratch;
    const std::string dir = scratch.path();
    RecordLayout layout = accountLayout();
    // CsvFile is handed this buffer and next() fills it, so its size has to equal the record
    // length given in accountLayout.
    unsigned char record[63] = {};
};

// The rows are what the buffer should show as text after each next(), so an empty number field is
// expected as "0" and not as "".
struct ReadCase {
    const char *what;
    std::string text;
    std::vector<Row> rows;
};

TEST_F(CsvFileTest, ReadsRecordsInFileOrder)
{
    const Row cash{"Cash", "1", "1000", "ADM", "G1", "S1", "BS"};
    const Row bank{"Bank", "2", "1010", "", "G1", "", "BS"};
    const ReadCase cases[] = {
        {"LF", "Cash,1,1000,ADM,G1,S1,BS\nBank,2,1010,,G1,,BS\n", {cash, bank}},
        {"CR LF", "Cash,1,1000,ADM,G1,S1,BS\r\nBank,2,1010,,G1,,BS\r\n", {cash, bank}},
        {"no final line ending", "Cash,1,1000,ADM,G1,S1,BS\r\nBank,2,1010,,G1,,BS", {cash, bank}},
        {"blank lines", "\r\nCash,1,1000,ADM,G1,S1,BS\n\n\nBank,2,1010,,G1,,BS\n\n", {cash, bank}},
        {"empty file", "", {}},
        {"quoted comma", "\"Cash, petty\",1,1000,ADM,G1,S1,BS\n",
         {{"Cash, petty", "1", "1000", "ADM", "G1", "S1", "BS"}}},
        {"doubled quotes", "\"The \"\"big\"\" one\",\"1\",\"1000\",\"\",G1,S1,BS\n",
         {{"The \"big\" one", "1", "1000", "", "G1", "S1", "BS"}}},
        {"line breaks in quotes", "\"Two\r\nlines\",1,1000,ADM,G1,S1,BS\r\n\"a\nb\",2,5,,,,\n",
         {{"Two\r\nlines", "1", "1000", "ADM", "G1", "S1", "BS"}, {"a\nb", "2", "5", "", "", "", ""}}},
        {"quote inside a bare field", "5\" pipe,1,1000,ADM,G1,S1,BS",
         {{"5\" pipe", "1", "1000", "ADM", "G1", "S1", "BS"}}},
        {"empty numbers read as 0", ",,,,,,\n", {{"", "0", "0", "", "", "", ""}}},
        {"blanks around numbers", "x, 7 , -12 ,a,b,c,d\n", {{"x", "7", "-12", "a", "b", "c", "d"}}},
        {"trailing blanks fit", "x,1,1,ABC   ,b,c,d\n", {{"x", "1", "1", "ABC", "b", "c", "d"}}},
        {"Latin-1 kept", "Caf\xE9,1,1,,,,\n", {{"Caf\xE9", "1", "1", "", "", "", ""}}},
        {"UTF-8 after its mark", "\xEF\xBB\xBF" "Caf\xC3\xA9,1,1,,,,\n", {{"Caf\xE9", "1", "1", "", "", "", ""}}},
    };
    for (const ReadCase &c : cases) {
        CsvFile file(layout, record);
        ASSERT_TRUE(file.open(write(c.text)).ok()) << c.what;
        // Starts at -1 so that a count never stored cannot pass for the empty file's 0. Records
        // are counted, not lines: the case with line breaks in quotes has four line breaks but two
        // records, and blank lines add nothing. Counting must not move the position either, since
        // readAll then expects the first record.
        std::int64_t count = -1;
        EXPECT_TRUE(file.records(count).ok());
        EXPECT_EQ(count, std::int64_t(c.rows.size())) << c.what;
        EXPECT_EQ(readAll(file), c.rows) << c.what;
        // SET starts over from the first record.
        ASSERT_TRUE(file.set().ok());
        EXPECT_EQ(readAll(file), c.rows) << c.what << " after set";
        EXPECT_TRUE(file.close().ok());
    }
}

struct BadCase {
    const char *what;
    std::string badLines;   // follows one good first line
    ErrorCode code;
    const char *named;      // expected in the error text
    // False for the unclosed quote alone: that field runs on to the end of the file and takes the
    // last good line with it, so the next read finds the end.
    bool goodLineFollows;
    int soundBefore = 1;    // records read before the refused one
};

TEST_F(CsvFileTest, RefusesBadLinesNamingThemAndKeepsTheBuffer)
{
    const std::string first = "First,1,100,AAA,G,S,C\r\n";
    const std::string last = "Last,3,300,ZZZ,G,S,C\r\n";
    const BadCase cases[] = {
        {"short line", "Short,2,200,AAA,G,S\r\n", ErrorCode::BadLine, "line 2: 6 fields where 7", true},
        {"too many fields", "Cash, petty,2,200,AAA,G,S,C\r\n", ErrorCode::BadLine, "line 2: 8 fields", true},
        {"unclosed quote", "\"Open,2,200,AAA,G,S,C\r\n", ErrorCode::BadLine, "line 2: field 1 opens a quote",
         false},
        {"text after a quote", "\"Shut\"x,2,200,AAA,G,S,C\r\n", ErrorCode::BadLine,
         "line 2: field 1 has text after", true},
        {"text too long", "Long,2,200,ABCD,G,S,C\r\n", ErrorCode::ValueTooLarge,
         "line 2: field 4 (IMP:DEPARTMENT) \"ABCD\" is longer than 3", true},
        {"not a number", "Word,2,12x,AAA,G,S,C\r\n", ErrorCode::BadLine,
         "line 2: field 3 (IMP:NUMBER) \"12x\" is not a number", true},
        {"fraction in a LONG", "Frac,2,12.5,AAA,G,S,C\r\n", ErrorCode::BadLine, "is not a whole number", true},
        {"BYTE out of range", "Big,300,200,AAA,G,S,C\r\n", ErrorCode::ValueTooLarge, "field 2 (IMP:TYPENO)", true},
        {"negative BYTE", "Neg,-1,200,AAA,G,S,C\r\n", ErrorCode::ValueTooLarge, "field 2", true},
        {"LONG out of range", "Huge,1,99999999999,AAA,G,S,C\r\n", ErrorCode::ValueTooLarge, "field 3", true},
        {"counted after a record over two lines", "\"Two\nlines\",2,200,A,G,S,C\nBad,2\n",
         ErrorCode::BadLine, "line 4: 2 fields", true, 2},
    };
    for (const BadCase &c : cases) {
        CsvFile file(layout, record);
        ASSERT_TRUE(file.open(write(first + c.badLines + last)).ok()) << c.what;
        for (int i = 0; i < c.soundBefore; ++i)
            ASSERT_TRUE(file.next().ok()) << c.what;
        // Taken just before the refused read. In the row with "ABCD" the three fields before it
        // are sound, yet none of them may reach the buffer: the first field must still read
        // "First", not "Long".
        const Row before = row();
        Status s = file.next();
        EXPECT_EQ(s.code, c.code) << c.what << ": " << s.text;
        EXPECT_NE(s.text.find(c.named), std::string::npos) << c.what << ": " << s.text;
        EXPECT_EQ(lastError().code, c.code) << c.what;
        EXPECT_EQ(lastError().file, dir + "/import.csv");
        EXPECT_EQ(row(), before) << c.what << ": the buffer changed";
        // Reading goes on past the refused line.
        s = file.next();
        if (c.goodLineFollows) {
            ASSERT_TRUE(s.ok()) << c.what << ": " << s.text;
            EXPECT_EQ(row()[0], "Last") << c.what;
        } else {
            EXPECT_EQ(s.code, ErrorCode::EndOfFile) << c.what;
        }
    }
}

TEST_F(CsvFileTest, OpenTakesTheNameGivenEachTime)
{
    CsvFile file(layout, record);
    std::string name = write("One,1,1,,,,\n", "one.csv") + "   ";   // as a fixed-length variable holds it
    ASSERT_TRUE(file.open(name).ok());
    // A second open is refused without disturbing the first: the read that follows still gets its
    // record.
    EXPECT_EQ(file.open(name).code, ErrorCode::AlreadyOpen);
    ASSERT_TRUE(file.next().ok());
    EXPECT_EQ(row()[0], "One");
    ASSERT_TRUE(file.close().ok());
    // Once closed, the same object takes another file and starts at that file's first record.
    ASSERT_TRUE(file.open(write("Two,2,2,,,,\n", "two.csv")).ok());
    ASSERT_TRUE(file.next().ok());
    EXPECT_EQ(row()[0], "Two");
}

TEST_F(CsvFileTest, OpenFailuresAndClosedFile)
{
    // A failed open leaves the object closed, so reading and counting are both refused as on a
    // file never opened.
    for (const testing::NameFault &c : testing::badNames(scratch)) {
        CsvFile file(layout, record);
        Status s = file.open(c.name);
        EXPECT_EQ(s.code, c.code) << c.what << ": " << s.text;
        EXPECT_EQ(lastError().code, c.code) << c.what;
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.next().code, ErrorCode::FileNotOpen);
        std::int64_t n;
        EXPECT_EQ(file.records(n).code, ErrorCode::FileNotOpen);
    }
}

TEST_F(CsvFileTest, Utf8WithoutALatin1FormIsRefusedNamingTheLine)
{
    CsvFile file(layout, record);
    // The character is on the second line, yet the open itself fails and no record can be read:
    // the text is converted as a whole, not line by line. The euro sign is U+20AC, past Latin-1's
    // last character, U+00FF.
    Status s = file.open(write("\xEF\xBB\xBFok,1,1,,,,\r\nEuro \xE2\x82\xAC,1,1,,,,\r\n"));
    EXPECT_EQ(s.code, ErrorCode::BadLine);
    EXPECT_NE(s.text.find("line 2"), std::string::npos) << s.text;
    EXPECT_FALSE(file.isOpen());
}

// A CSTRING ends at its first NUL, and the server's text holds none, so a
// text holding one is refused in every text field rather than cut there or
// stored on one back end only.
#pragma pack(push, 1)
struct CodeAndName {
    CString<6> Code;
    String<6> Name;
};
#pragma pack(pop)

TEST_F(CsvFileTest, ANulIsRefusedInEveryTextField)
{
    const RecordLayout l = layoutOf<CodeAndName>(
        "T", "T", {field("T:CODE", &CodeAndName::Code), field("T:NAME", &CodeAndName::Name)});
    unsigned char buf[sizeof(CodeAndName)] = {};
    CsvFile file(l, buf);
    // The length is given because the literal holds NULs: 6 bytes for the first line and 8 for
    // each of the other two make 22, leaving out the literal's own closing NUL.
    ASSERT_TRUE(file.open(write(std::string("ab,cd\nab\0cd,x\nx,ab\0cd\n", 22))).ok());
    ASSERT_TRUE(file.next().ok());
    for (const char *named : {"line 2: field 1 (T:CODE)", "line 3: field 2 (T:NAME)"}) {
        Status s = file.next();
        EXPECT_EQ(s.code, ErrorCode::BadLine);
        EXPECT_NE(s.text.find(named), std::string::npos) << s.text;
        EXPECT_EQ(fieldAt(l, buf, 0).text(), "ab");
        EXPECT_EQ(fieldAt(l, buf, 1).text(), "cd");
    }
}

// Text without a byte-order mark: valid UTF-8 is read as UTF-8 (a character
// Latin-1 lacks refused naming its line); anything else is Latin-1.
TEST_F(CsvFileTest, Utf8WithoutAMarkIsReadAsUtf8)
{
    struct Case {
        const char *what;
        std::string text;
        std::string description;   // of the second line; empty when refused
    };
    // The choice is made for the text as a whole. In the third case C3 A9 alone would be a valid
    // UTF-8 pair, but the E9 after it has no continuation bytes, so everything is Latin-1 and the
    // pair stays two characters.
    const Case cases[] = {
        {"UTF-8 Latin-1 letters", "ok,1,1,,,,\nCaf\xC3\xA9 \xC3\x9C,1,1,,,,\n", "Caf\xE9 \xDC"},
        {"Latin-1 bytes", "ok,1,1,,,,\nCaf\xE9,1,1,,,,\n", "Caf\xE9"},
        {"Latin-1 that is no UTF-8 sequence", "ok,1,1,,,,\n\xC3\xA9\xE9,1,1,,,,\n", "\xC3\xA9\xE9"},
        {"UTF-8 beyond Latin-1", "ok,1,1,,,,\nEuro \xE2\x82\xAC,1,1,,,,\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CsvFile file(layout, record);
        Status s = file.open(write(c.text));
        if (c.description.empty()) {
            EXPECT_EQ(s.code, ErrorCode::BadLine);
            EXPECT_NE(s.text.find("line 2"), std::string::npos) << s.text;
            EXPECT_FALSE(file.isOpen());
            // A refused open leaves no rows to compare.
            continue;
        }
        ASSERT_TRUE(s.ok()) << s.text;
        const std::vector<Row> rows = readAll(file);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][0], c.description);
    }
}

// A FIFO, an endless device and a file of 1 TiB fail the open at once as
// read errors; nothing waits and nothing throws.
TEST_F(CsvFileTest, AFileThatIsNoRegularFileOrTooLargeFailsTheOpen)
{
    for (const testing::HostileFile &f : testing::hostileFiles(scratch, "import.csv")) {
        CsvFile file(layout, record);
        const Status s = file.open(f.path);
        EXPECT_FALSE(s.ok()) << f.what;
        // The huge file is a regular one, so its name is accepted and it fails as a read error;
        // the FIFO and the device are refused for what they are.
        EXPECT_EQ(s.code, std::string_view(f.what) == "huge" ? ErrorCode::IoError : ErrorCode::BadName)
            << f.what << ": " << s.text;
        EXPECT_FALSE(file.isOpen()) << f.what;
    }
}

// A layout with an array, a group and a decimal: the line gives the group's
// members and each element in declared order.
TEST_F(CsvFileTest, ArraysGroupsAndDecimalsTakeTheirPlaces)
{
    // The parent is the index of the enclosing group in the layout's field list, and -1 leaves a
    // field outside any group.
    auto f = [](const char *label, FieldType t, std::uint32_t size, std::uint32_t offset, int parent = -1) {
        FieldDesc d;
        d.label = label;
        d.type = t;
        d.size = size;
        d.offset = offset;
        d.parent = parent;
        return d;
    };
    // The size is that of one element. Two elements of 5 bytes fill offsets 0 to 9, which is why
    // the group starts at 10.
    FieldDesc amounts = f("T:AMT", FieldType::Decimal, 5, 0);
    amounts.places = 2;
    amounts.dims = {2};
    // WHO and WHEN lie inside the group's own 7 bytes, 3 + 4 from offset 10, so the record ends at
    // 17 and not at 24. The group takes no value of its own from the line: two amounts and two
    // members make the four values written below.
    RecordLayout l("T", "T", 17, {amounts, f("T:STAMP", FieldType::Group, 7, 10), f("T:WHO", FieldType::String, 3, 10, 1),
                                  f("T:WHEN", FieldType::Long, 4, 13, 1)});
    unsigned char buf[17] = {};
    CsvFile file(l, buf);
    ASSERT_TRUE(file.open(write("1.005,-2.5,abc,730000\n")).ok());
    Status s = file.next();
    ASSERT_TRUE(s.ok()) << s.text;
    // The third index is the field and the fourth the array element, both from 0. 1.005 has to
    // round up to 1.01 at two places; held as a binary double it lies just under the half and
    // would give 1.00.
    EXPECT_EQ(fieldAt(l, buf, 0, 0).text(), "1.01");
    EXPECT_EQ(fieldAt(l, buf, 0, 1).text(), "-2.50");
    EXPECT_EQ(fieldAt(l, buf, 2).text(), "abc");
    EXPECT_EQ(fieldAt(l, buf, 3).text(), "730000");
}

} // namespace
} // namespace tevo
