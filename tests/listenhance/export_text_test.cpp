// The lines of the list exports as plain functions: the delimited text's
// quoting against a table of values and separators, every Latin-1 character
// read back through the comma reader (and, for the other separators, by
// the same rule), the XHTML page parsed by Qt's XML reader with each cell's
// text back, and the count line.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "listenhance/vantry_export_text.h"
#include "storage/csvparse.h"
#include "storage/latin1_text.h"

namespace tevo::testing {
namespace {

// The export writes UTF-8; this turns it back for comparison with Latin-1 values. Text that does
// not convert fails the test but does not stop it.
std::string latin1(std::string_view utf8)
{
    std::string out;
    EXPECT_TRUE(utf8ToLatin1(utf8, out)) << utf8;
    return out;
}

// Every Latin-1 character from 1 to 255, in order.
std::string allLatin1()
{
    std::string s;
    // The counter is an int because an unsigned char would never pass 255, and the loop would not
    // end.
    for (int c = 1; c <= 255; ++c)
        s += char(c);
    return s;
}

TEST(ExportText, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    struct Case {
        std::string value;
        char separator;
        std::string written;
    };
    // Quotes depend on the separator in use: "a,b" needs them with a comma and not with a
    // semicolon. Line breaks and double quotes call for them too. Values go in as Latin-1 and come
    // out as UTF-8, so the single byte E9 becomes C3 A9.
    const std::vector<Case> cases{
        {"plain", ',', "plain"},
        {"a,b", ',', "\"a,b\""},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"a,\"b\"", ',', "\"a,\"\"b\"\"\""},
        {"it's", ',', "it's"},
        {"both ' and \"", ',', "\"both ' and \"\"\""},
        {"", ',', ""},
        {"two\r\nlines", ',', "\"two\r\nlines\""},
        {"one\nline feed", ';', "\"one\nline feed\""},
        {"a,b", ';', "a,b"},
        {"a;b", ';', "\"a;b\""},
        {"", ' ', "\"\""},
        {"a b", ' ', "\"a b\""},
        {"ab", ' ', "ab"},
        {"tab\there", '\t', "\"tab\there\""},
        {"caf\xE9", ',', "caf\xC3\xA9"},
    };
    for (const Case &c : cases) {
        // appendCsvField adds to what the line already holds, so each case starts with an empty
        // one.
        std::string line;
        appendCsvField(line, c.value, c.separator);
        EXPECT_EQ(line, c.written) << "value [" << c.value << "] separator [" << c.separator << "]";
    }
    EXPECT_EQ(csvLine({"a", "", "c,d"}, ','), "a,,\"c,d\"") << "an empty value: two separators side by side";
    EXPECT_EQ(vantrySeparator(""), ' ');
    EXPECT_EQ(vantrySeparator(";"), ';');
}

// A text a spreadsheet would run as a formula is written after an
// apostrophe, so it shows as text; numbers, signed or grouped, stay numbers.
TEST(ExportText, FormulaCellsAreWrittenAsText)
{
    // Leading blanks do not hide a formula: "  =1+1" gets its apostrophe before the blanks. A lone
    // minus is no number and gets one too, while "-12.50" and "12.00-" are left alone.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+1", "'+1+1"},
        {"@SUM(1;1)", "'@SUM(1;1)"},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"  =1+1", "'  =1+1"},
        {"-", "'-"},
        {"-12.50", "-12.50"},
        {"  -1,234.50", "\"  -1,234.50\""},   // a number still, quoted for its comma
        {"+7", "+7"},
        {"12.00-", "12.00-"},
        {"a=b", "a=b"},
        {"O'Neil", "O'Neil"},
    };
    for (const auto &[value, written] : cases) {
        std::string line;
        // The apostrophe becomes part of the value before quoting, so in the HYPERLINK case it
        // stands inside the outer quotes.
        appendCsvField(line, value, ',');
        EXPECT_EQ(line, written) << value;
    }
    EXPECT_EQ(csvLine({"-5", "=1+2", "ok"}, ';'), "-5;'=1+2;ok");
}

// A reader of delimited text by the rule the export writes, for any
// separator: what csvparse.h does for the comma.
std::vector<std::string> splitQuoted(std::string_view line, char separator)
{
    // One empty field is there from the start, so a line without a separator gives one field and a
    // separator at the end gives an empty last one. With a semicolon, a;"b;""c" gives the two
    // fields a and b;"c.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one character and the index skips its
            // partner; a single one ends the quoted part. The length is checked first so that a
            // quote at the end of the line is not read past.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                out.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                out.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

TEST(ExportText, EveryLatin1CharacterReadsBack)
{
    // The full set holds the comma, the quote, CR and LF, so it has to be quoted. It begins with
    // character 1, which starts no formula, so no apostrophe is added and the values can match
    // exactly.
    const std::vector<std::string> row{allLatin1(), "x", "", "\"", allLatin1() + ",tail"};
    const std::string line = csvLine(row, ',');
    CsvScanner scan(line);
    std::vector<std::string> fields;
    ASSERT_EQ(scan.next(fields), CsvScan::Record);
    ASSERT_EQ(fields.size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(latin1(fields[i]), row[i]) << "field " << i + 1;
    EXPECT_EQ(scan.next(fields), CsvScan::End) << "CR and LF inside a field stay inside it";

    // A letter works as a separator too. The last value is the separator itself and comes back
    // only if it was quoted.
    for (char separator : {';', '\t', ' ', '|', 'x', '\xE9'}) {
        const std::vector<std::string> values{allLatin1(), "", "plain", std::string(1, separator)};
        // The line is turned back to Latin-1 before it is split: in UTF-8 the separator E9 would
        // be two bytes, and the reader compares single characters.
        const std::vector<std::string> back = splitQuoted(latin1(csvLine(values, separator)), separator);
        EXPECT_EQ(back, values) << "separator " << int(static_cast<unsigned char>(separator));
    }
}

TEST(ExportText, TheCountLineHoldsAnyCount)
{
    // Seven digits are the least, not the limit: zero is padded, and a count of eight digits is
    // written whole.
    EXPECT_EQ(recordCountLine(0), "# Records=0000000");
    EXPECT_EQ(recordCountLine(9999999), "# Records=9999999");
    EXPECT_EQ(recordCountLine(12345678), "# Records=12345678");
}

TEST(ExportText, AlignmentWordsFollowTheLetters)
{
    // D is the one letter whose two answers differ, nothing for the title and right for the value.
    // An unknown letter such as X gives no alignment for either.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"L", "left", "left"}, {"R", "right", "right"}, {"C", "center", "center"}, {"D", "", "right"}, {"", "", ""},
        {"X", "", ""}};
    for (const auto &[letter, title, value] : cases) {
        EXPECT_EQ(titleAlignment(letter), title) << letter;
        EXPECT_EQ(valueAlignment(letter), value) << letter;
    }
}

TEST(ExportText, EachCellCarriesItsColumnsNumber)
{
    // Twelve cells take the numbering into two digits. It starts at 1, with "header" before the
    // number in a title row and "col" in a row of values.
    const std::vector<XhtmlCell> cells(12, XhtmlCell{"v", "left"});
    const std::string titles = xhtmlRow(cells, true);
    const std::string values = xhtmlRow(cells, false);
    EXPECT_TRUE(titles.starts_with("<tr> <th id=\"header1\" style=\"text-align: left\">v</th> "));
    EXPECT_TRUE(titles.ends_with("<th id=\"header12\" style=\"text-align: left\">v</th> </tr>"));
    EXPECT_TRUE(values.ends_with("<td id=\"col12\" style=\"text-align: left\">v</td> </tr>"));
    EXPECT_EQ(xhtmlRow({}, false), "<tr> </tr>");
}

// The text a Latin-1 value shows in the page: what XML can hold, U+FFFD
// for the rest.
QString shownText(std::string_view latin1Text)
{
    QString s;
    for (char ch : latin1Text) {
        // Where char is signed, a character such as E9 would be negative and pass for a control
        // character below 0x20; the cast prevents that.
        const auto c = static_cast<unsigned char>(ch);
        s += c < 0x20 && c != '\t' && c != '\r' && c != '\n' ? QChar(0xFFFD) : QChar(c);
    }
    return s;
}

TEST(ExportText, ThePageIsWellFormedAndGivesEveryCellBack)
{
    const std::string caption = "Vendors <A&B> \"" + allLatin1();
    const std::vector<std::string> titles{allLatin1(), "", "Amount"};
    const std::vector<std::vector<std::string>> rows{
        {allLatin1(), "a < b << c > d", "&amp;"}, {"", "line one\r\nline two", "\"quoted\""}};
    std::string page;
    // The lines come without an ending, so CR LF is added here, as in the exported file.
    const auto line = [&](const std::string &l) { page += l + "\r\n"; };
    for (const std::string &l : xhtmlHead(caption))
        line(l);
    std::vector<XhtmlCell> head;
    for (const std::string &t : titles)
        head.push_back({t, "left"});
    line(xhtmlRow(head, true));
    for (const auto &r : rows) {
        std::vector<XhtmlCell> cells;
        for (const std::string &v : r)
            cells.push_back({v, "right"});
        const std::string text = xhtmlRow(cells, false);
        // One value holds a CR LF, and both characters are expected back below. A raw one would
        // split the row, and an XML reader would turn it into a single LF.
        EXPECT_EQ(text.find('\n'), std::string::npos) << "a row stays one line";
        line(text);
    }
    for (const std::string &l : xhtmlTail())
        line(l);
    EXPECT_NE(page.find(">a &lt; b &lt;&lt; c &gt; d<"), std::string::npos) << "all three replaced";
    EXPECT_NE(page.find("<th id=\"header2\" style=\"text-align: left\">&nbsp;</th> "), std::string::npos);
    EXPECT_NE(page.find("<td id=\"col3\" style=\"text-align: right\">"), std::string::npos);

    QXmlStreamReader xml(QByteArray::fromStdString(page));
    std::vector<QString> cells;
    // `into` points at the text being filled, or at nothing between elements, so blanks between
    // the cells are not collected.
    QString title, captionText, *into = nullptr;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"th" || xml.name() == u"td") {
                cells.emplace_back();
                // Adding a cell may move the vector's strings, so the pointer is taken anew after
                // each one.
                into = &cells.back();
            } else if (xml.name() == u"title") {
                into = &title;
            } else if (xml.name() == u"caption") {
                into = &captionText;
            }
            break;
        case QXmlStreamReader::Characters:
            if (into)
                *into += xml.text();
            break;
        case QXmlStreamReader::EntityReference:
            // The entity is reported on its own and adds no text, so a cell holding only &nbsp;
            // compares as empty, like the value it came from.
            EXPECT_EQ(xml.name(), u"nbsp") << "the one entity the page uses";
            break;
        case QXmlStreamReader::EndElement:
            into = nullptr;
            break;
        default:
            break;
        }
    }
    // The loop also ends when the reader meets an error, so this check must come before the
    // collected texts are trusted.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    EXPECT_EQ(title, shownText(caption));
    EXPECT_EQ(captionText, shownText(caption));
    // The cells come in the order of the page: the three titles first, then two rows of three,
    // nine in all.
    std::vector<QString> expected;
    for (const std::string &t : titles)
        expected.push_back(shownText(t));
    for (const auto &r : rows)
        for (const std::string &v : r)
            expected.push_back(shownText(v));
    EXPECT_EQ(cells, expected);
}

} // namespace
} // namespace tevo::testing
