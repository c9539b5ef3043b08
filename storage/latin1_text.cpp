// Latin-1 ↔ UTF-8 and the case-free order of stored text.
#include "storage/latin1_text.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

void latin1ToUtf8(std::string_view latin1, std::string &out) {
    for (char ch : latin1) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
}

bool utf8ToLatin1(std::string_view utf8, std::string &out) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            auto d = static_cast<unsigned char>(utf8[i + 1]);
            if ((d & 0xC0) == 0x80) {
                out += char(((c & 0x1F) << 6) | (d & 0x3F));
                ++i;
                continue;
            }
        }
        return false;
    }
    return true;
}

void utf8ToLatin1Replacing(std::string_view utf8, std::string &out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned c = byte(i);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        // The length a lead byte announces; a stray continuation byte or an
        // invalid lead is one character of its own.
        const std::size_t length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
        std::size_t n = 1;
        while (n < length && i + n < utf8.size() && (byte(i + n) & 0xC0) == 0x80)
            ++n;
        if (n == 2 && length == 2 && c < 0xC4)
            out += char(((c & 0x1F) << 6) | (byte(i + 1) & 0x3F));
        else
            out += '?';
        i += n;
    }
}

bool looksUtf8(std::string_view bytes) {
    bool beyondAscii = false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        const std::size_t length = c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
        const unsigned second = byte(i + 1);
        // Overlong three- and four-byte forms, surrogates, and past U+10FFFF.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second >= 0x90))
            return false;
        i += length;
    }
    return beyondAscii;
}

namespace {

// The next character of UTF-8 text as a Latin-1 code (or the raw byte, plus
// 0x100, when the text is not Latin-1 there), or a blank past the end.
unsigned nextChar(const unsigned char *s, int n, int &i) {
    if (i >= n)
        return ' ';
    unsigned c = s[i++];
    if (c < 0x80)
        return static_cast<unsigned char>(upperChar(char(c)));
    if ((c == 0xC2 || c == 0xC3) && i < n && (s[i] & 0xC0) == 0x80) {
        unsigned latin = ((c & 0x1F) << 6) | (s[i++] & 0x3F);
        return static_cast<unsigned char>(upperChar(char(latin)));
    }
    return 0x100 + c;
}

} // namespace

int compareNoCaseUtf8(const void *a, int na, const void *b, int nb) {
    auto *x = static_cast<const unsigned char *>(a);
    auto *y = static_cast<const unsigned char *>(b);
    // Equal ASCII bytes compare equal in any case: keys share long
    // prefixes, so skip those before comparing character by character.
    int i = 0;
    while (i < na && i < nb && x[i] == y[i] && x[i] < 0x80)
        ++i;
    int j = i;
    while (i < na || j < nb) {
        unsigned p = nextChar(x, na, i), q = nextChar(y, nb, j);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

} // namespace tevo
