// Fuzz target of the pictures (FORMAT and DEFORMAT). An input is a picture
// on its first line and a value's text after it.
//
// Promises checked, for every picture that parses:
//   - the output is exactly the picture's width;
//   - a row of '#' (a value that cannot be shown) never reads as a value;
//   - what is shown reads back, and the value read shows the same text;
//   - the value read is the value shown: a number rounded to the places
//     shown, a date's parts as far as the picture shows them, a time to the
//     minute or second shown, the characters of a pattern's or key-in
//     template's positions where the value fits them;
//   - a date or time read from any text is one the picture can show.
// A picture that cannot be read is refused alike by Picture and tryParse.
#include "fuzz_support.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/pictures/picture.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"

namespace tevo::fuzz {
namespace {

bool allHashes(const std::string &s)
{
    return !s.empty() && s.find_first_not_of('#') == std::string::npos;
}

// The picture without blanks, '@' and kind letter.
std::string_view bodyOf(std::string_view picture)
{
    std::string_view s = trimBoth(picture);
    if (!s.empty() && s.front() == '@')
        s.remove_prefix(1);
    return s.substr(1);
}

// The style number of a date or time picture, 17 and 18 (7 and 8 for times)
// read as the default settings they stand for.
int styleOf(const Picture &p)
{
    const int style = std::atoi(std::string(bodyOf(p.text())).c_str());
    if (p.kind() == PictureKind::Date)
        return style == 17 ? 2 : style == 18 ? 4 : style;
    return style == 7 ? 1 : style == 8 ? 4 : style;
}

// The mask of a pattern or key-in template: between the kind letter and the
// closing letter (and its 'b').
std::string maskOf(const Picture &p)
{
    std::string_view s = bodyOf(p.text());
    if (s.size() >= 2 && (s.back() == 'b' || s.back() == 'B'))
        s.remove_suffix(1);
    s.remove_suffix(1);
    return std::string(s);
}

bool isPosition(const Picture &p, char m)
{
    return m == '#' || (p.kind() == PictureKind::KeyIn && (m == '@' || m == '?'));
}

bool fits(char m, char c)
{
    if (m == '#')
        return c >= '0' && c <= '9';
    if (m == '@')
        return upperChar(c) != lowerChar(c);
    return true;
}

// Whether the text is a value of the key-in template's positions: one
// character a position from the left, each fitting its position or blank.
bool fitsPositions(const Picture &p, std::string_view text)
{
    std::size_t k = 0;
    for (const char m : maskOf(p)) {
        if (!isPosition(p, m) || k == text.size())
            continue;
        const char c = text[k++];
        if (c != ' ' && !fits(m, c))
            return false;
    }
    return k == text.size();
}

// The value read back is the value shown.
void checkSameValue(const Picture &p, const Value &x, const Value &back)
{
    switch (p.kind()) {
    case PictureKind::Numeric:
        if (x.isNumber()) {
            require(back.isNumber(), "a number picture reads a number");
            const Decimal v = back.number();
            require(x.number().rounded(v.scale()) == v, "a number reads back as shown");
        }
        break;
    case PictureKind::Date: {
        // Day and clock numbers are taken whole, cut toward zero.
        if (!x.isNumber() || x.number().toInt64() == 0)
            break;
        const Date d = static_cast<Date>(x.number().toInt64());
        const Date v = static_cast<Date>(back.number().toInt64());
        const int style = styleOf(p);
        const bool twoDigitYear = style % 2 == 1 && style != 3;
        require(MONTH(v) == MONTH(d), "a date reads back its month");
        require(style > 12 || DAY(v) == DAY(d), "a date reads back its day");
        require(twoDigitYear ? YEAR(v) % 100 == YEAR(d) % 100 : YEAR(v) == YEAR(d),
                "a date reads back its year");
        break;
    }
    case PictureKind::Time: {
        if (!x.isNumber() || x.number().toInt64() == 0)
            break;
        const long long t = x.number().toInt64() - 1;
        const long long unit = (styleOf(p) >= 4 && styleOf(p) <= 6) ? 100 : 6000;
        require(back.number() == Decimal(t / unit * unit + 1), "a time reads back as shown");
        break;
    }
    case PictureKind::String:
        require(back.text() == p.format(x), "a string reads back as shown");
        break;
    case PictureKind::Pattern:
        if (x.isNumber())
            require(back.number() == x.number(), "a pattern reads back its number");
        break;
    case PictureKind::KeyIn: {
        const std::string text = x.text();
        const std::string_view t = CLIP(text);
        if (fitsPositions(p, t))
            require(back.text() == t, "a key-in template reads back its characters");
        break;
    }
    case PictureKind::Scientific:
        break;
    }
}

void checkShown(const Picture &p, const Value &x)
{
    const std::string shown = p.format(x);
    require(static_cast<int>(shown.size()) == p.width(), "output is the picture's width");
    const std::optional<Value> back = p.deformat(shown);
    if (allHashes(shown)) {
        // A template whose positions take any character may show '#' itself.
        const bool mayShowHashes = p.kind() == PictureKind::String || p.kind() == PictureKind::KeyIn;
        require(mayShowHashes || !back, "a row of '#' never reads as a value");
        if (!back)
            return;
    }
    require(back.has_value(), "what is shown reads back");
    require(p.format(*back) == shown, "the value read shows the same text");
    checkSameValue(p, x, *back);
}

void checkPicture(const Picture &p, std::string_view text)
{
    checkShown(p, Value(text));
    if (std::optional<Decimal> n = Decimal::parse(text))
        checkShown(p, Value(*n));
    // The text's first bytes as a number that can be any day or clock value.
    unsigned long long whole = 0;
    for (const char c : text.substr(0, 8))
        whole = whole * 256 + static_cast<unsigned char>(c);
    checkShown(p, Value(whole % 9000000));
    if (const std::optional<Value> read = p.deformat(text)) {
        checkShown(p, *read);
        if ((p.kind() == PictureKind::Date || p.kind() == PictureKind::Time)
            && !read->number().isZero())
            require(!allHashes(p.format(*read)), "a date or time read can be shown");
    }
}

} // namespace
} // namespace tevo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tevo;
    static const bool fixed = [] {
        setToday(DATE(6, 15, 2026));
        return true;
    }();
    (void)fixed;
    const std::string_view input = fuzz::textOf(data, size);
    const std::size_t eol = input.find('\n');
    const std::string_view picture = input.substr(0, eol);
    const std::string_view value = eol == std::string_view::npos ? "" : input.substr(eol + 1);

    const std::optional<Picture> p = Picture::tryParse(picture);
    bool thrown = false;
    try {
        Picture checked{picture};
    } catch (const PictureError &) {
        thrown = true;
    }
    fuzz::require(thrown == !p, "Picture and tryParse agree");
    if (p)
        fuzz::checkPicture(*p, value);
    return 0;
}
