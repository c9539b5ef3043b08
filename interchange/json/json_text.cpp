// The library's check and decode of JSON text, and numbers by JSON's
// grammar. Only the reader of RapidJSON is used, always with
// kParseIterativeFlag (no recursion) and kParseNumbersAsStringsFlag (the
// number's exact text), over a Latin-1 encoding of our own.
#include "interchange/json/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "interchange/json/json_latin1.h"
#include "interchange/json/json_positions.h"

#include "runtime/values/strfuncs.h"

namespace tevo::json {

namespace {

using Reader = rapidjson::GenericReader<Latin1, Latin1>;

// An output stream of the encoding onto a std::string.
struct AppendTo {
    std::string &text;
    void Put(char c) { text += c; }
};
constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

std::string tooDeepReason()
{
    return "Nesting deeper than " + std::to_string(kMaxDepth) + " levels.";
}

// Refuses nesting deeper than kMaxDepth, so no document exhausts a stack.
struct DepthLimit {
    int depth = 0;
    bool tooDeep = false;

    bool open()
    {
        if (++depth > kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }
};

// Counts the depth and notes the shape of the first value.
struct CheckHandler : rapidjson::BaseReaderHandler<Latin1, CheckHandler>, DepthLimit {
    std::optional<Shape> first;
    std::string string;   // the first value's text when it is a string

    void note(Shape s)
    {
        if (!first)
            first = s;
    }
    bool Null() { note(Shape::Null); return true; }
    bool Bool(bool) { note(Shape::Boolean); return true; }
    bool RawNumber(const Ch *, rapidjson::SizeType, bool) { note(Shape::Number); return true; }
    bool String(const Ch *s, rapidjson::SizeType n, bool)
    {
        if (!first)
            string.assign(s, n);
        note(Shape::String);
        return true;
    }
    bool Key(const Ch *, rapidjson::SizeType, bool) { return true; }
    bool StartObject() { note(Shape::Object); return open(); }
    bool StartArray() { note(Shape::Array); return open(); }
    bool EndObject(rapidjson::SizeType) { --depth; return true; }
    bool EndArray(rapidjson::SizeType) { --depth; return true; }
};

// Hands each token on with the offset just past it. The library calls a
// scalar's handler once the scalar is read, a bracket's before it takes it.
struct WalkHandler : rapidjson::BaseReaderHandler<Latin1, WalkHandler>, DepthLimit {
    WalkHandler(TokenSink &to, const rapidjson::MemoryStream &from) : sink(to), in(from) {}

    TokenSink &sink;
    const rapidjson::MemoryStream &in;
    bool stopped = false;

    bool give(Token kind, std::size_t end, std::string_view text = {})
    {
        stopped = !sink.token(kind, end, text);
        return !stopped;
    }
    bool after(Token kind, const Ch *s = nullptr, rapidjson::SizeType n = 0)
    {
        return give(kind, in.Tell(), std::string_view(s, n));
    }
    bool bracket(Token kind) { return give(kind, in.Tell() + 1); }
    bool Null() { return after(Token::Literal); }
    bool Bool(bool) { return after(Token::Literal); }
    bool RawNumber(const Ch *s, rapidjson::SizeType n, bool) { return after(Token::Number, s, n); }
    bool String(const Ch *s, rapidjson::SizeType n, bool) { return after(Token::String, s, n); }
    bool Key(const Ch *s, rapidjson::SizeType n, bool) { return after(Token::Key, s, n); }
    bool StartObject() { return open() && bracket(Token::StartObject); }
    bool StartArray() { return open() && bracket(Token::StartArray); }
    bool EndObject(rapidjson::SizeType) { --depth; return bracket(Token::EndObject); }
    bool EndArray(rapidjson::SizeType) { --depth; return bracket(Token::EndArray); }
};

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The 0-based offset of a \u escape of a low surrogate that no high one
// stands before (the library lets those through), or npos. The text is
// otherwise well formed, so strings and escapes are found simply.
std::size_t loneLowSurrogate(std::string_view text)
{
    bool inString = false, afterHigh = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            continue;
        }
        if (c == '"') {
            inString = false;
            afterHigh = false;
        } else if (c == '\\' && i + 1 < text.size()) {
            if (text[i + 1] == 'u' && i + 5 < text.size() && isHex(text[i + 2]) && isHex(text[i + 3])
                && isHex(text[i + 4]) && isHex(text[i + 5])) {
                unsigned unit = 0;
                std::from_chars(text.data() + i + 2, text.data() + i + 6, unit, 16);
                if (unit >= 0xDC00 && unit <= 0xDFFF && !afterHigh)
                    return i;
                afterHigh = unit >= 0xD800 && unit <= 0xDBFF;
                i += 5;
            } else {
                afterHigh = false;
                ++i;
            }
        } else {
            afterHigh = false;
        }
    }
    return std::string_view::npos;
}

// Whether a \\u escape of a low surrogate could stand in the text at all:
// the full search below is needed only then, and most texts have none.
bool mayHoldLowSurrogate(std::string_view text)
{
    for (std::size_t at = text.find("\\u"); at != std::string_view::npos; at = text.find("\\u", at + 2))
        if (at + 2 < text.size() && (text[at + 2] == 'd' || text[at + 2] == 'D'))
            return true;
    return false;
}

// The library takes a NUL for the end of the text; in JSON it is no white
// space and, unescaped, no character of a string either.
std::optional<DocumentCheck> nulIn(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return DocumentCheck{false, "A NUL character.", nul};
    return std::nullopt;
}

template <class Handler>
DocumentCheck parse(std::string_view text, rapidjson::MemoryStream &in, Handler &handler)
{
    Reader reader;
    const rapidjson::ParseResult r = reader.Parse<kFlags>(in, handler);
    // The library ends the text at a NUL, with or without an error: only
    // then need the text be searched for one.
    if (r.IsError() || in.Tell() != text.size())
        if (auto nul = nulIn(text))
            return *nul;
    DocumentCheck out;
    if (handler.tooDeep) {
        out.ok = false;
        out.reason = tooDeepReason();
        out.offset = r.Offset();
    } else if (r.IsError()) {
        out.ok = false;
        out.reason = rapidjson::GetParseError_En(r.Code());
        out.offset = r.Offset();
    } else if (mayHoldLowSurrogate(text)) {
        if (const std::size_t at = loneLowSurrogate(text); at != std::string_view::npos) {
            out.ok = false;
            out.reason = "A low surrogate without a high one before it.";
            out.offset = at;
        }
    }
    return out;
}

DocumentCheck parse(std::string_view text, CheckHandler &handler)
{
    rapidjson::MemoryStream in(text.data(), text.size());
    return parse(text, in, handler);
}

// The parts of a number by JSON's grammar.
struct NumberParts {
    bool negative = false;
    std::string_view whole, fraction;
    long long exponent = 0;
};

std::optional<NumberParts> jsonParts(std::string_view s)
{
    NumberParts p;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        p.negative = true;
        ++i;
    }
    const std::size_t w = i;
    if (i < s.size() && s[i] == '0')
        ++i;
    else
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
    if (i == w)
        return std::nullopt;
    p.whole = s.substr(w, i - w);
    if (i < s.size() && s[i] == '.') {
        const std::size_t f = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i == f)
            return std::nullopt;
        p.fraction = s.substr(f, i - f);
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            minus = s[i++] == '-';
        const std::size_t e = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (p.exponent < 1000000000)
                p.exponent = p.exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == e)
            return std::nullopt;
        if (minus)
            p.exponent = -p.exponent;
    }
    if (i != s.size())
        return std::nullopt;
    return p;
}

} // namespace

DocumentCheck checkDocument(std::string_view text)
{
    CheckHandler handler;
    return parse(text, handler);
}

DocumentCheck checkDepth(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                return DocumentCheck{false, tooDeepReason(), at};
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return {};
}

DocumentCheck walkDocument(std::string_view text, TokenSink &sink, bool &stopped)
{
    stopped = false;
    rapidjson::MemoryStream in(text.data(), text.size());
    WalkHandler handler(sink, in);
    DocumentCheck check = parse(text, in, handler);
    stopped = handler.stopped;
    return check;
}

bool isValueOf(std::string_view text, Shape shape)
{
    if (text.empty() || isWhite(text.front()) || isWhite(text.back()))
        return false;
    CheckHandler handler;
    return parse(text, handler).ok && handler.first == shape;
}

bool isJsonNumber(std::string_view text)
{
    return jsonParts(text).has_value();
}

std::optional<std::string> decodeString(std::string_view quoted)
{
    std::string out;
    if (!decodeString(quoted, out))
        return std::nullopt;
    return out;
}

bool decodeString(std::string_view quoted, std::string &out)
{
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return false;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    const bool plain = std::none_of(inner.begin(), inner.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        out.assign(inner);
        return true;
    }
    CheckHandler handler;
    if (!parse(quoted, handler).ok || handler.first != Shape::String)
        return false;
    out = std::move(handler.string);
    return true;
}

std::optional<Decimal> numberOf(std::string_view text, bool &tooLarge)
{
    tooLarge = false;
    const auto parts = jsonParts(text);
    if (!parts) {
        // NUMERIC's forms ("+3", "007", ".5"), for text that did not come
        // through the document check.
        if (auto n = Decimal::parse(text))
            return n;
        tooLarge = NUMERIC(text);
        return std::nullopt;
    }
    if (parts->exponent == 0 && parts->whole.size() + parts->fraction.size() <= 18) {
        // The common case: a plain number of few digits, read as it stands.
        long long m = 0;
        for (const char c : parts->whole)
            m = m * 10 + (c - '0');
        for (const char c : parts->fraction)
            m = m * 10 + (c - '0');
        return Decimal::fromScaled(parts->negative ? -m : m, int(parts->fraction.size()));
    }
    // digits x 10^exponent, without leading and trailing zeros.
    std::string digits(parts->whole);
    digits += parts->fraction;
    long long exponent = parts->exponent - static_cast<long long>(parts->fraction.size());
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return Decimal();
    digits.erase(0, lead);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const long long wholeDigits = static_cast<long long>(digits.size()) + exponent;
    if (wholeDigits > Decimal::MaxDigits) {
        tooLarge = true;
        return std::nullopt;
    }
    if (wholeDigits < -Decimal::MaxDigits)
        return Decimal();   // rounds to zero at any number of places a Decimal keeps
    std::string plain = parts->negative ? "-" : "";
    if (exponent >= 0) {
        plain += digits;
        plain.append(std::size_t(exponent), '0');
    } else if (wholeDigits > 0) {
        plain += digits.substr(0, std::size_t(wholeDigits));
        plain += '.';
        plain += digits.substr(std::size_t(wholeDigits));
    } else {
        plain += "0.";
        plain.append(std::size_t(-wholeDigits), '0');
        plain += digits;
    }
    auto n = Decimal::parse(plain);
    if (!n)
        tooLarge = true;   // rounding up carried past 31 digits
    return n;
}

std::optional<long long> plainWhole(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || (digits.front() == '0' && digits.size() > 1))
        return std::nullopt;
    long long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

std::optional<double> realOf(std::string_view text)
{
    if (!jsonParts(text)) {
        bool tooLarge = false;
        if (auto n = numberOf(text, tooLarge))
            return n->toDouble();
        return std::nullopt;
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // Too small for any double is zero (its sign kept); too large fails.
        const auto parts = jsonParts(text);
        const std::size_t lead = std::string(parts->whole).append(parts->fraction).find_first_not_of('0');
        const long long order = lead == std::string::npos
                                    ? -1
                                    : static_cast<long long>(parts->whole.size()) - static_cast<long long>(lead)
                                          + parts->exponent;
        if (order > 0)
            return std::nullopt;
        return parts->negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return d;
}

std::string realText(double d)
{
    if (!std::isfinite(d))
        return "null";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string textOfFile(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        int more = 0;
        unsigned cp = 0, least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
            least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
            least = 0x10000;
        } else {
            return std::string(bytes);   // no UTF-8: Latin-1 as it stands
        }
        if (i + std::size_t(more) >= bytes.size())
            return std::string(bytes);
        for (int k = 1; k <= more; ++k) {
            const unsigned char t = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            if ((t & 0xC0) != 0x80)
                return std::string(bytes);
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::string(bytes);
        AppendTo sink{out};
        Latin1::Encode(sink, cp);
        i += std::size_t(more) + 1;
    }
    return out;
}

} // namespace tevo::json
