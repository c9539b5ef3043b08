// The lines of the list exports, as plain functions: the delimited text
// file's quoting and the XHTML page's head, rows and tail.
//
// Values, titles and captions come in as Latin-1 (the record buffers' text)
// and leave as UTF-8 without a byte-order mark. Delimited text: a field that
// holds the separator, a double quote, CR or LF is enclosed in double
// quotes, each double quote inside doubled; with a blank separator an empty
// field is written as two double quotes; any other field is written as it
// is, so storage/csvparse.h reads a "," file back to the same texts, with
// one exception: a text a spreadsheet would run as a formula (its first
// character other than a blank is =, +, - or @, and it is no number such as
// "-1,234.50") is written after an apostrophe, so a spreadsheet shows it as
// text; numbers stay numbers. XHTML:
// "&", "<", ">" and the double quote are escaped, CR and LF become "&#13;"
// and "&#10;" (each row stays one line), and a character XML cannot hold
// becomes U+FFFD, so every page is well formed. Nothing is cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevo {

// The separator of a Separator field: its first character, a blank when empty.
char vantrySeparator(std::string_view field);

// One field of a delimited line, appended as UTF-8.
void appendCsvField(std::string &line, std::string_view latin1, char separator);
// Fields joined by the separator, none after the last.
std::string csvLine(const std::vector<std::string> &latin1Fields, char separator);

// The first line of the text file: "# Records=" and the count, at least
// seven digits with leading zeros.
std::string recordCountLine(long long rows);

// Latin-1 text escaped for the page, appended as UTF-8.
void appendXhtmlText(std::string &out, std::string_view latin1);

// The alignment word of a title's (HJUST) or a value's (FJUST) letter.
std::string_view titleAlignment(std::string_view hjust);
std::string_view valueAlignment(std::string_view fjust);

// The six lines before the rows, with the owner window's caption.
std::vector<std::string> xhtmlHead(std::string_view captionLatin1);
// The five lines after the rows.
const std::vector<std::string> &xhtmlTail();

struct XhtmlCell {
    std::string_view text;        // Latin-1; empty shows "&nbsp;"
    std::string_view alignment;   // "left", "right", "center" or ""
};
// One row: "<tr> ", a cell per column numbered from 1, "</tr>"; `tag` is
// "th" (ids "headerN") or "td" (ids "colN").
std::string xhtmlRow(const std::vector<XhtmlCell> &cells, bool titles);

} // namespace tevo
