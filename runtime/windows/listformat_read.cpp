// Reading a list format string into columns (ListFormat::parse).
//
// Invariants: every step moves the position forward or stops with an error,
// so reading ends on any text; an error names the 1-based position of the
// character at fault (the opening one of a part left unclosed, one past the
// end where something is missing at the end). Nothing is cut: a text longer
// than kListFormatMaxLength is refused whole.
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "runtime/windows/listformat.h"
#include "runtime/windows/listformat_rules.h"

namespace tevo {

namespace {

using listformat::kColumnFlags;

// Thrown by fail and caught only in ListFormat::parse, which turns it into a result without a
// value. Readers can therefore stop at any depth without passing a failure back, and the
// half-built format is dropped as the stack unwinds.
struct Stop {
    ListFormatError error;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The attributes a column may give once each, by the letter that opens them;
// 'I' stands for 'J' as well.
constexpr std::string_view kOnceKeys = "~@#EI*YPF_M|";

// Goes once over the text with a single position, p_. Each reader is entered with p_ on the
// character that opens its part and leaves it just past that part. The text is only viewed, so it
// must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : t_(text) {}

    // The current character picks the step: a digit or '-' opens a column, ']' opens a throwaway
    // one, and the rest are ignored parts or attributes of the current target. "20L(2)|M~Name~"
    // gives one column: width 20, justification L, indent 2, rightBorder and resizable set, header
    // "Name".
    ListFormat read()
    {
        ListFormat format;
        ListColumn group;            // sink for what follows a ']'
        ListColumn *target = nullptr;
        while (p_ < t_.size()) {
            const char c = t_[p_];
            if (isDigit(c) || c == '-') {
                format.columns.emplace_back();
                // Growing the vector may move its elements, so the pointer is taken anew after
                // each emplace_back; nothing else adds columns while it is in use.
                target = &format.columns.back();
                seen_ = 0;
                readWidthAndJustify(*target);
            } else if (c == ']') {
                ++p_;
                // Attributes after ']' go through the same checks as a column's, then are lost
                // with this sink. The next width points target back at a real column.
                group = ListColumn{};
                target = &group;
                seen_ = 0;
            } else if (!skipIgnored(c)) {
                // Ignored parts are skipped before this test, so "[20L" reads although '[' stands
                // ahead of the first width, while "M20L" stops at position 1.
                if (target == nullptr)
                    fail(p_, "a column must start with its width");
                readAttribute(*target);
            }
        }
        return format;
    }

private:
    // Takes a 0-based index; the 1 that makes it a 1-based position is added here only, so callers
    // pass plain indexes.
    [[noreturn]] static void fail(std::size_t at, std::string message)
    {
        throw Stop{{at + 1, std::move(message)}};
    }

    static std::string quoted(char c) { return std::string("'") + c + "'"; }

    // The position of the next `close` after the opening at p_.
    std::size_t closing(char close, const char *what) const
    {
        // The first match closes the part: there is no nesting and no escape, so a closing
        // character cannot occur inside the part itself.
        const std::size_t at = t_.find(close, p_ + 1);
        if (at == std::string_view::npos)
            fail(p_, std::string(what) + " without its closing " + quoted(close));
        return at;
    }

    // The whole number in [from, to), within [lo, hi].
    long long number(std::size_t from, std::size_t to, long long lo, long long hi,
                     const char *what) const
    {
        long long v = 0;
        const char *first = t_.data() + from;
        const char *last = t_.data() + to;
        const auto [end, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character it cannot use, so "12x" yields 12 with end on
        // the 'x' and is refused, as are an empty range and a leading '+' or blank. The range is
        // checked while the value is still a long long, so the callers' narrowing casts lose
        // nothing.
        if (from == to || ec != std::errc{} || end != last || v < lo || v > hi)
            fail(from, std::string("bad ") + what + ": \"" + std::string(t_.substr(from, to - from)) +
                           "\" (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        return v;
    }

    // Attributes this layer does not model: read over, nothing kept.
    bool skipIgnored(char c)
    {
        switch (c) {
        case '/': case '?': case '[':
            ++p_;
            return true;
        case 'S': case 'Z':
            if (p_ + 1 >= t_.size() || t_[p_ + 1] != '(')
                fail(p_ + 1, quoted('(') + " expected after " + quoted(c));
            // The search starts on the '(' just checked. An unclosed part is reported at its
            // letter, where p_ still stands.
            p_ = closing(')', quoted(c).c_str()) + 1;
            return true;
        case 'T':
            p_ = closing(']', "a tree attribute") + 1;
            return true;
        default:
            return false;
        }
    }

    // Call it while p_ is still on the letter, because the message quotes t_[p_]. The key must be
    // in kOnceKeys: its index there is the bit, so '#' is index 2 and bit 4, and a key not found
    // would give a shift count out of range.
    void once(char key)
    {
        const unsigned bit = 1u << kOnceKeys.find(key);
        if (seen_ & bit)
            fail(p_, quoted(t_[p_]) + " given twice in one column");
        seen_ |= bit;
    }

    Justify justifyAt(std::size_t at) const
    {
        // The bounds test comes first, so a text that ends too early is reported one past its end:
        // "20" fails at position 3.
        const auto j = at < t_.size() ? listformat::justifyLetter(t_[at]) : std::nullopt;
        if (!j)
            fail(at, "justification L, C, R or D expected");
        return *j;
    }

    // An optional "(n)" at p_.
    void readIndent(std::uint8_t &indent)
    {
        // Without a '(' the indent keeps its value and nothing is consumed. "(0)" is accepted, but
        // "()" is refused as an empty number.
        if (p_ >= t_.size() || t_[p_] != '(')
            return;
        const std::size_t close = closing(')', "an indent");
        indent = std::uint8_t(number(p_ + 1, close, 0, std::numeric_limits<std::uint8_t>::max(), "indent"));
        p_ = close + 1;
    }

    void readWidthAndJustify(ListColumn &col)
    {
        const std::size_t start = p_;
        // The first character is stepped over untested because read() has already seen a digit or
        // '-' there. For "-5L" p_ goes from 0 to 2; a lone '-' is left for number() to refuse.
        p_ = std::size_t(std::find_if_not(t_.begin() + p_ + 1, t_.end(), isDigit) - t_.begin());
        col.width = std::int16_t(number(start, p_, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max(), "width"));
        // justifyAt gets the position before the increment, so a failure still names the right
        // character.
        col.justify = justifyAt(p_++);
        readIndent(col.indent);
    }

    void readAttribute(ListColumn &col)
    {
        const char c = t_[p_];
        // The flag table is tried before the switch, so a flag letter must not also be a case
        // below. A letter added to kColumnFlags must go into kOnceKeys too, since once() looks it
        // up there.
        for (const listformat::ColumnFlag &f : kColumnFlags)
            if (f.letter == c) {
                once(c);
                col.*f.member = true;
                ++p_;
                return;
            }
        switch (c) {
        case listformat::kPlainIcon:
        case listformat::kTransparentIcon:
            // Both icon letters use the key 'I', so "IJ" in one column is refused just like "II".
            once(listformat::kPlainIcon);
            col.icon = c == listformat::kPlainIcon ? ColumnIcon::Plain : ColumnIcon::Transparent;
            ++p_;
            return;
        case '~': return readHeader(col);
        case '@': return readPicture(col);
        case '#': return readField(col);
        case 'E': return readColours(col);
        default: fail(p_, "unexpected " + quoted(c));
        }
    }

    void readHeader(ListColumn &col)
    {
        once('~');
        const std::size_t close = closing('~', "a header");
        // The header is taken verbatim, digits and ']' included. "~~" sets an empty header, which
        // differs from none: the writer emits it again.
        col.header = std::string(t_.substr(p_ + 1, close - p_ - 1));
        p_ = close + 1;
        // The justification is optional here, so the letter is tested before justifyAt, which
        // would stop on anything else. L, C, R and D are not attribute letters, so the next
        // attribute cannot be mistaken for one.
        if (p_ < t_.size() && listformat::justifyLetter(t_[p_])) {
            col.headerJustify = justifyAt(p_++);
            readIndent(col.headerIndent);
        }
    }

    void readPicture(ListColumn &col)
    {
        once('@');
        const std::size_t close = closing('@', "a picture");
        // Keeps the leading '@', which pictureFault expects, and leaves out the closing one:
        // "@n3@" gives "@n3".
        const std::string_view picture = t_.substr(p_, close - p_);
        if (std::string fault = listformat::pictureFault(picture); !fault.empty())
            fail(p_, fault);
        col.picture = std::string(picture);
        p_ = close + 1;
    }

    void readField(ListColumn &col)
    {
        once('#');
        const std::size_t close = closing('#', "a field number");
        // Field numbers count from 1, so "#0#" is refused; the writer takes a field of 0 to mean
        // that none was given.
        col.field = std::int16_t(number(p_ + 1, close, 1, std::numeric_limits<std::int16_t>::max(), "field number"));
        p_ = close + 1;
    }

    void readColours(ListColumn &col)
    {
        once('E');
        if (p_ + 1 >= t_.size() || t_[p_ + 1] != '(')
            fail(p_ + 1, quoted('(') + " expected after 'E'");
        // Moves onto the '(' so that closing() reports that bracket when it is left open.
        ++p_;
        const std::size_t close = closing(')', "the colours");
        std::int32_t *places[] = {&col.colours.text, &col.colours.background, &col.colours.selectedText,
                                  &col.colours.selectedBackground};
        std::size_t from = p_ + 1;
        for (std::size_t i = 0; i < std::size(places); ++i) {
            const std::size_t comma = t_.find(',', from);
            const bool last = i + 1 == std::size(places);
            // The first three places must have a comma before the ')' and the fourth must not. A
            // missing comma is npos, which is larger than any close. "E(255,,,0)" gives 255, -1,
            // -1, 0; "E()" stops at position 3, the ')'.
            if (last == (comma < close))
                fail(last ? comma : close, "the colours are four places separated by ','");
            const std::size_t to = last ? close : comma;
            *places[i] = from == to ? -1
                                    : std::int32_t(number(from, to, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max(), "colour"));
            from = to + 1;
        }
        p_ = close + 1;
    }

    std::string_view t_;
    std::size_t p_ = 0;
    unsigned seen_ = 0;               // bits of kOnceKeys given in this column
};

} // namespace

ListFormatResult<ListFormat> ListFormat::parse(std::string_view text)
{
    // Only trailing blanks go, so positions in errors still match the caller's text. For a text of
    // blanks alone npos + 1 wraps to 0, leaving an empty text that reads as a format with no
    // columns.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (text.size() > kListFormatMaxLength)
        return {std::nullopt, {kListFormatMaxLength + 1, "a list format holds at most " +
                                                             std::to_string(kListFormatMaxLength) + " characters"}};
    try {
        return {Reader(text).read(), {}};
    } catch (const Stop &s) {
        return {std::nullopt, s.error};
    }
}

} // namespace tevo
