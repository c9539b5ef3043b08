// The lines of the list exports (vantry_export_text.h).
#include "listenhance/vantry_export_text.h"

#include <cstdio>

#include "storage/latin1_text.h"

namespace tevo {

// Turns Latin-1 cell texts into the UTF-8 lines of a delimited text file or an XHTML page. A
// delimited row goes from csvLine through appendCsvField, which guards formulas, then decides on
// quotes, then converts; a page row goes from xhtmlRow through appendXhtmlText, which escapes
// while converting. Nothing is kept between calls, so the order of the lines is the caller's. An
// empty separator field counts as a blank, which also changes how empty fields are written.
char vantrySeparator(std::string_view field) { return field.empty() ? ' ' : field.front(); }

namespace {

// A number as a spreadsheet reads one: a sign, digits grouped by commas, at
// most one decimal point, blanks around.
bool plainNumber(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    const std::size_t last = s.find_last_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    s = s.substr(first, last + 1 - first);
    // One sign is dropped, so "--5" fails in the loop below.
    if (s.front() == '-' || s.front() == '+')
        s.remove_prefix(1);
    bool digits = false, point = false;
    // Commas pass only before the point: "1,234.50" is a number, "1.5,0" and "1.2.3" are not.
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else if (c != ',' || point)
            return false;
    }
    // A lone "-" or "." holds no digit and is no number.
    return digits;
}

// Whether a spreadsheet would take the text for a formula: its first
// character other than a blank is =, +, - or @, and it is no number.
bool readAsFormula(std::string_view s)
{
    // "-5" stays as it is, while "-5+A1" counts as a formula.
    const std::size_t first = s.find_first_not_of(' ');
    return first != std::string_view::npos && std::string_view("=+-@").find(s[first]) != std::string_view::npos &&
           !plainNumber(s);
}

} // namespace

void appendCsvField(std::string &line, std::string_view latin1, char separator)
{
    // A leading apostrophe makes a spreadsheet show the rest as text.
    std::string guarded;
    // The guard comes before the quote scan, and guarded must outlive this block because latin1
    // then views it.
    if (readAsFormula(latin1)) {
        guarded = "'" + std::string(latin1);
        latin1 = guarded;
    }
    // Between blank separators an unquoted empty field would vanish into a run of blanks, so it is
    // written as "".
    bool quote = latin1.empty() && separator == ' ';
    for (char c : latin1)
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote) {
        latin1ToUtf8(latin1, line);
        return;
    }
    line += '"';
    for (std::size_t from = 0;;) {
        const std::size_t q = latin1.find('"', from);
        // Each piece ends with the quote it found and the next step adds a second, so a"b becomes
        // "a""b"; the last piece takes the rest.
        latin1ToUtf8(latin1.substr(from, q == std::string_view::npos ? q : q + 1 - from), line);
        if (q == std::string_view::npos)
            break;
        line += '"';
        from = q + 1;
    }
    line += '"';
}

std::string csvLine(const std::vector<std::string> &latin1Fields, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < latin1Fields.size(); ++i) {
        if (i != 0)
            latin1ToUtf8(std::string_view(&separator, 1), line);
        appendCsvField(line, latin1Fields[i], separator);
    }
    return line;
}

std::string recordCountLine(long long rows)
{
    char digits[32];
    // Zero padding gives counts up to 9999999 the length of the placeholder line: 42 becomes
    // 0000042. A negative count is written as zero.
    std::snprintf(digits, sizeof digits, "%07lld", rows < 0 ? 0 : rows);
    return std::string("# Records=") + digits;
}

void appendXhtmlText(std::string &out, std::string_view latin1)
{
    std::size_t plain = 0;   // start of the run not yet appended
    const auto flush = [&](std::size_t to) { latin1ToUtf8(latin1.substr(plain, to - plain), out); };
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        // Unsigned, since a signed char would put bytes from 0x80 up below 0x20 and replace
        // accented letters.
        const auto c = static_cast<unsigned char>(latin1[i]);
        const char *with = nullptr;
        switch (c) {
        case '&': with = "&amp;"; break;
        case '<': with = "&lt;"; break;
        case '>': with = "&gt;"; break;
        case '"': with = "&quot;"; break;
        case '\r': with = "&#13;"; break;
        case '\n': with = "&#10;"; break;
        case '\t': break;
        default:
            if (c < 0x20)
                with = "\xEF\xBF\xBD";   // U+FFFD: XML holds no other control character
        }
        if (!with)
            continue;
        flush(i);
        // The replacement is already UTF-8, so it bypasses the conversion.
        out += with;
        plain = i + 1;
    }
    flush(latin1.size());
}

std::string_view titleAlignment(std::string_view hjust)
{
    if (hjust.empty())
        return {};
    switch (hjust.front()) {
    case 'L': return "left";
    case 'R': return "right";
    case 'C': return "center";
    default: return {};
    }
}

std::string_view valueAlignment(std::string_view fjust)
{
    // Only values know "D"; a title with that letter gets no alignment.
    return !fjust.empty() && fjust.front() == 'D' ? std::string_view("right") : titleAlignment(fjust);
}

std::vector<std::string> xhtmlHead(std::string_view captionLatin1)
{
    std::string caption;
    appendXhtmlText(caption, captionLatin1);
    return {
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        "<!-- This page can be checked by the W3C Markup Validation Service at https://validator.w3.org/ -->",
        "<html>",
        "<head><title>" + caption + "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"vantry.css\" /></head>",
        "<body><table>",
        "<caption>" + caption + "</caption>",
    };
}

const std::vector<std::string> &xhtmlTail()
{
    static const std::vector<std::string> tail{"</table>", "<p>", "</p>", "</body>", "</html>"};
    return tail;
}

std::string xhtmlRow(const std::vector<XhtmlCell> &cells, bool titles)
{
    const std::string_view tag = titles ? "th" : "td";
    const std::string_view id = titles ? "header" : "col";
    std::string line = "<tr> ";
    for (std::size_t n = 0; n < cells.size(); ++n) {
        line.append("<").append(tag).append(" id=\"").append(id).append(std::to_string(n + 1));
        line.append("\" style=\"text-align: ").append(cells[n].alignment).append("\">");
        // The entity is added raw, because escaping would turn its ampersand into "&amp;".
        if (cells[n].text.empty())
            line += "&nbsp;";
        else
            appendXhtmlText(line, cells[n].text);
        line.append("</").append(tag).append("> ");
    }
    line += "</tr>";
    return line;
}

} // namespace tevo
