// String pictures (@S), patterns (@P...P) and key-in templates (@K...K).
//
// A pattern's positions are '#' (a digit); a key-in template's are '#' (a
// digit), '@' (a letter) and '?' (any character). Every other character of
// a mask is a literal, written as it stands.
//
// A key-in value is the characters of its positions. Formatting takes a
// value that fits in the positions as those characters, one a position from
// the left, and only a longer text as written with its literals: so no
// character of a value is ever taken for a literal it happens to equal
// ("922" in "#2#@" is three characters, not 9, the literal 2 and 2), and
// what is shown reads back as the value. A blank position is allowed in
// either form; a text with no character in its positions is blank.
//
// Invariants: output is exactly the picture's width; a value whose digits
// or characters do not fit the positions is a row of '#', never a cut
// value; reading gives the characters of the positions (without the
// literals), accepting the text with its literals or without them.
#include "runtime/pictures/picture_fields.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

bool isPosition(const MaskSpec &p, char m)
{
    return m == '#' || (p.keyIn && (m == '@' || m == '?'));
}

bool fitsPosition(char m, char c)
{
    switch (m) {
    case '#': return c >= '0' && c <= '9';
    case '@': return upperChar(c) != lowerChar(c);
    default: return true;
    }
}

// The characters of the positions when `t` is written out in the mask's own
// layout (literals in place, missing trailing characters counted as
// blanks); blank positions are allowed for key-in.
std::optional<std::string> fromLayout(const MaskSpec &p, std::string_view t)
{
    if (t.size() > p.mask.size())
        return std::nullopt;
    std::string chars;
    for (std::size_t i = 0; i < p.mask.size(); ++i) {
        const char m = p.mask[i];
        const char c = i < t.size() ? t[i] : ' ';
        if (!isPosition(p, m)) {
            if (c != m)
                return std::nullopt;
        } else if (fitsPosition(m, c) || (p.keyIn && c == ' ')) {
            chars += c;
        } else {
            return std::nullopt;
        }
    }
    return chars;
}

// The characters of the positions when `t` holds them alone: digits for a
// pattern (zero-padded on the left), for key-in one character (or a blank)
// a position from the left.
std::optional<std::string> fromCompact(const MaskSpec &p, std::string_view t)
{
    if (static_cast<int>(t.size()) > p.positions)
        return std::nullopt;
    if (p.keyIn) {
        std::size_t k = 0;
        for (const char m : p.mask) {
            if (!isPosition(p, m) || k >= t.size())
                continue;
            const char c = t[k++];
            if (c != ' ' && !fitsPosition(m, c))
                return std::nullopt;
        }
        return std::string(t);
    }
    if (t.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::string(static_cast<std::size_t>(p.positions) - t.size(), '0') + std::string(t);
}

// The characters of the positions, reading the text with its literals
// (blanks the mask begins or ends with may be missing) or without them.
std::optional<std::string> positionChars(const MaskSpec &p, std::string_view text)
{
    const std::string_view clipped = CLIP(text), trimmed = trimBoth(text);
    if (std::optional<std::string> chars = fromLayout(p, clipped))
        return chars;
    if (std::optional<std::string> chars = fromLayout(p, trimmed))
        return chars;
    return fromCompact(p, p.keyIn ? clipped : trimmed);
}

// The characters of the positions of a key-in value: the text alone when it
// fits in the positions, else the text with its literals; as it stands,
// then without blanks around it.
std::optional<std::string> keyInChars(const MaskSpec &p, std::string_view text)
{
    for (const std::string_view t : {CLIP(text), trimBoth(text)}) {
        std::optional<std::string> chars = static_cast<int>(t.size()) <= p.positions
                                               ? fromCompact(p, t)
                                               : fromLayout(p, t);
        if (chars)
            return chars;
    }
    return std::nullopt;
}

// The pattern's digits of a number: its whole, non-negative value.
std::optional<std::string> numberDigits(const Decimal &n)
{
    if (n.sign() < 0 || !n.isWhole() || n.integerDigits() > Decimal::MaxDigits)
        return std::nullopt;
    return n.rounded(0).toString();
}

} // namespace

TextSpec parseTextSpec(std::string_view s)
{
    TextSpec p;
    p.width = takeCount(s, 1, 255, "string width");
    expectEnd(s);
    return p;
}

int widthOf(const TextSpec &p) { return p.width; }

std::string formatValue(const TextSpec &p, const Value &v)
{
    std::string out = v.text();
    out.resize(static_cast<std::size_t>(p.width), ' ');
    return out;
}

std::optional<Value> deformatText(const TextSpec &, std::string_view text)
{
    return Value(text);
}

MaskSpec parseMaskSpec(std::string_view s, bool keyIn)
{
    MaskSpec p;
    p.keyIn = keyIn;
    const char close = keyIn ? 'K' : 'P';
    if (s.size() >= 2 && upperChar(s.back()) == 'B' && upperChar(s[s.size() - 2]) == close) {
        p.blankZero = true;
        s.remove_suffix(1);
    }
    if (s.empty() || upperChar(s.back()) != close)
        throw PictureError(keyIn ? "key-in template without its closing K"
                                 : "pattern without its closing P");
    s.remove_suffix(1);
    p.mask = std::string(s);
    for (const char m : p.mask)
        p.positions += isPosition(p, m) ? 1 : 0;
    if (p.positions == 0)
        throw PictureError("no input positions");
    return p;
}

int widthOf(const MaskSpec &p) { return static_cast<int>(p.mask.size()); }

std::string formatValue(const MaskSpec &p, const Value &v)
{
    const std::string blank(p.mask.size(), ' ');
    std::optional<std::string> chars;
    if (v.isNumber() && !p.keyIn) {
        if (v.number().isZero() && p.blankZero)
            return blank;
        if (std::optional<std::string> digits = numberDigits(v.number()))
            chars = fromCompact(p, *digits);
    } else {
        const std::string text = v.text();
        if (trimBoth(text).empty())
            return blank;
        chars = p.keyIn ? keyInChars(p, text) : positionChars(p, text);
    }
    if (!chars)
        return std::string(p.mask.size(), '#');
    if (trimBoth(*chars).empty())
        return blank;
    std::string out = p.mask;
    std::size_t k = 0;
    for (char &m : out)
        if (isPosition(p, m))
            m = k < chars->size() ? (*chars)[k++] : ' ';
    return out;
}

std::optional<Value> deformatText(const MaskSpec &p, std::string_view text)
{
    if (trimBoth(text).empty())
        return Value(std::string());
    std::optional<std::string> chars = positionChars(p, text);
    if (!chars)
        return std::nullopt;
    return Value(std::string(p.keyIn ? CLIP(*chars) : std::string_view(*chars)));
}

} // namespace tevo
