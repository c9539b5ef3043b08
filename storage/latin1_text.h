// Latin-1 text in the database's UTF-8 columns, and the order of text
// components that ignore case.
//
// Text is Latin-1 in record buffers and UTF-8 in the database; every byte
// 0x80..0xFF becomes two bytes, so the byte order of the UTF-8 form is the
// byte order of the Latin-1 form (the case-sensitive order stays plain
// BINARY). The case-free order compares character by character after the
// runtime's upperChar, the shorter text padded with blanks, so "ab" equals
// "AB  " and UTF-8 that is not Latin-1 (written by someone else) still
// orders totally, byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// Appends the UTF-8 form of Latin-1 text.
void latin1ToUtf8(std::string_view latin1, std::string &out);
// Appends the Latin-1 form of UTF-8 text; false when a character lies
// outside Latin-1 (what was appended up to it stays).
bool utf8ToLatin1(std::string_view utf8, std::string &out);
// Appends the Latin-1 form of UTF-8 text that comes from outside: each
// character Latin-1 lacks, and each byte that is not UTF-8, becomes '?'.
void utf8ToLatin1Replacing(std::string_view utf8, std::string &out);

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing past U+10FFFF) and hold at least one character beyond ASCII: text
// from outside that passes is taken as UTF-8, since Latin-1 text with
// letters beyond ASCII almost never forms valid UTF-8.
bool looksUtf8(std::string_view bytes);

// The case-free order of two UTF-8 texts: <0, 0 or >0.
int compareNoCaseUtf8(const void *a, int na, const void *b, int nb);

} // namespace tevo
