// Latin-1 as an encoding of the JSON library (RapidJSON): the text's bytes
// pass as they stand, one byte a character, and an escaped character up to
// U+00FF becomes that byte, any other its \u form (upper-case hex), a
// supplementary one its two surrogate forms, so nothing is lost and the
// text stays Latin-1. Used as both the source and the target encoding, so
// the library copies bytes without judging them as UTF-8.
#pragma once

#include <rapidjson/reader.h>

namespace tevo::json {

struct Latin1 {
    typedef char Ch;
    enum { supportUnicode = 1 };

    template <typename OutputStream>
    static void putEscape(OutputStream &os, unsigned unit)
    {
        static const char hex[] = "0123456789ABCDEF";
        os.Put('\\');
        os.Put('u');
        for (int shift = 12; shift >= 0; shift -= 4)
            os.Put(hex[(unit >> shift) & 0xF]);
    }
    template <typename OutputStream>
    static void Encode(OutputStream &os, unsigned codepoint)
    {
        if (codepoint <= 0xFF) {
            os.Put(static_cast<Ch>(codepoint));
        } else if (codepoint <= 0xFFFF) {
            putEscape(os, codepoint);
        } else {
            const unsigned v = codepoint - 0x10000;
            putEscape(os, 0xD800 + (v >> 10));
            putEscape(os, 0xDC00 + (v & 0x3FF));
        }
    }
    template <typename OutputStream>
    static void EncodeUnsafe(OutputStream &os, unsigned codepoint)
    {
        Encode(os, codepoint);
    }
    template <typename InputStream>
    static bool Decode(InputStream &is, unsigned *codepoint)
    {
        *codepoint = static_cast<unsigned char>(is.Take());
        return true;
    }
    template <typename InputStream, typename OutputStream>
    static bool Validate(InputStream &is, OutputStream &os)
    {
        os.Put(is.Take());
        return true;
    }
    template <typename InputByteStream>
    static Ch Take(InputByteStream &is)
    {
        return static_cast<Ch>(is.Take());
    }
};

} // namespace tevo::json
