// RFC 2047 encoded words and the charset conversions they need (see
// encoded_words.h).
#include "extension/encoded_words.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace dazevaviv {

namespace {

// Decodes one B payload for decodeWords. EVP_DecodeBlock turns every four characters into three
// bytes and answers a negative number for malformed input, which becomes an empty string here.
std::string unbase64(std::string_view text)
{
    // The extra three bytes keep the buffer from being empty when the text is.
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return {};
    // "QQ==" decodes to n = 3; its two '=' take size down to 1, the single byte "A".
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding's bytes too.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i)
        --size;
    return std::string(reinterpret_cast<char *>(out.data()), size);
}

// Decodes one Q payload: '_' stands for a blank and =XX for a byte. An '=' without two hex digits
// after it is kept as it is, so std::stoi is never given text it would throw on.
std::string unquote(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            out += ' ';
        } else if (text[i] == '=' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own step passes the '='.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Compares without regard to ASCII case. The casts matter because std::tolower is undefined for
// negative char values.
bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The length a lead byte announces. A stray continuation byte (0x80 to 0xBF) counts as 1, so loops
// that step by this length advance on malformed text too.
size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

// Control characters except tab count as not ASCII. A text with CR or LF is therefore
// base64-encoded by encodeWords instead of reaching a header raw.
bool isAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80 || (c < 0x20 && c != '\t'))
            return false;
    return true;
}

std::string base64(std::string_view bytes)
{
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // writes but leaves out of n: 4 bytes need 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char *>(out.data()), static_cast<size_t>(n));
}

std::string encodeWords(std::string_view text, std::string_view charset, size_t wordLimit)
{
    if (isAscii(text))
        return std::string(text);
    // With "UTF-8" the prefix takes 10 characters, so a limit of 75 leaves (75 - 10 - 2) / 4 * 3 =
    // 45 bytes: 60 characters of base64, 72 for the whole word. The subtraction is unsigned, so a
    // nonzero wordLimit must be at least the prefix plus 2.
    const std::string prefix = "=?" + std::string(charset) + "?B?";
    // Bytes per word: the base64 of n bytes takes 4 * ceil(n / 3) characters.
    const size_t room = wordLimit == 0 ? text.size() : (wordLimit - prefix.size() - 2) / 4 * 3;
    const bool utf8 = sameLetters(charset, "UTF-8");
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size()) {
            const size_t step = utf8 ? utf8Length(static_cast<unsigned char>(text[end])) : 1;
            // A character that does not fit goes whole into the next word: with room 45 and 44
            // bytes taken, a two-byte character ends the word at 44. The test end > at lets each
            // word take at least one character, or the outer loop would never advance.
            if (end + step - at > room && end > at)
                break;
            end += step;
        }
        // A text cut off inside its last character makes step run past the end.
        end = std::min(end, text.size());
        if (!out.empty())
            out += ' ';
        out += prefix + base64(text.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string decodeWords(std::string_view text)
{
    std::string out;
    size_t at = 0;
    // Never set back: after the first decoded word, at always stands just behind a word, so what
    // precedes the next "=?" is the gap between two words.
    bool lastWasWord = false;
    while (at < text.size()) {
        const size_t start = text.find("=?", at);
        if (start == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        const size_t q1 = text.find('?', start + 2);
        const size_t q2 = q1 == std::string_view::npos ? q1 : text.find('?', q1 + 1);
        // The search starts behind q2, so in "=?UTF-8?Q?=C3=A9?=" the "?=" formed by the third '?'
        // and the first escape is not taken for the word's end.
        const size_t end = q2 == std::string_view::npos ? q2 : text.find("?=", q2 + 1);
        // A missing delimiter travels through q1, q2 and end as npos. The kind must be exactly one
        // character, hence q2 == q1 + 2; otherwise the rest is copied unchanged and decoding
        // stops.
        if (end == std::string_view::npos || q2 != q1 + 2) {
            out += text.substr(at);
            break;
        }
        const std::string_view between = text.substr(at, start - at);
        // Blanks between two encoded words belong to neither.
        if (!(lastWasWord && between.find_first_not_of(" \t\r\n") == std::string_view::npos))
            out += between;
        const std::string_view charset = text.substr(start + 2, q1 - start - 2);
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[q1 + 1])));
        const std::string_view payload = text.substr(q2 + 1, end - q2 - 1);
        const std::string bytes = kind == 'B' ? unbase64(payload) : unquote(payload);
        out += sameLetters(charset, "ISO-8859-1") ? latin1ToUtf8(bytes) : bytes;
        at = end + 2;
        lastWasWord = true;
    }
    return out;
}

std::string utf8ToLatin1(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Limits the step to the bytes left, so text[i + 1] below exists whenever step is 2; a
        // lead byte standing last becomes '?'.
        const size_t step = std::min(utf8Length(lead), text.size() - i);
        if (step == 1) {
            out += static_cast<char>(lead < 0x80 ? lead : '?');
        } else if (step == 2) {
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9, which fits one byte; C4 80 gives 0x100 and
            // becomes '?'.
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            out += code < 0x100 ? static_cast<char>(code) : '?';
        } else {
            out += '?';
        }
        i += step;
    }
    return out;
}

std::string latin1ToUtf8(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace dazevaviv
