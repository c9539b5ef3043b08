// The system's string functions over Latin-1 text (one byte a character).
//
// Positions are 1-based, as the system's text counts them. Functions that
// take a position never read outside the text: a position or length out of
// range gives the part that exists (possibly empty). Letters for UPPER and
// LOWER are the ASCII and Latin-1 letters.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tevo {

// Trailing blanks removed.
std::string_view CLIP(std::string_view s);
// Leading and trailing blanks removed.
std::string_view trimBoth(std::string_view s);
std::string UPPER(std::string_view s);
std::string LOWER(std::string_view s);
// The upper-case partner of each Latin-1 character (itself if it has none):
// read inline, as the collation of every stored key compares with it.
extern const std::array<unsigned char, 256> kUpperLatin1;
inline char upperChar(char c) { return static_cast<char>(kUpperLatin1[static_cast<unsigned char>(c)]); }
char lowerChar(char c);
// A letter as UPPER and LOWER know them: ASCII, and Latin-1 0xC0-0xFF but
// the multiplication and division signs (0xDF and 0xFF are letters with no
// partner of the other case).
bool isLatin1Letter(char c);

// SUB(s, start, length): `length` characters from 1-based `start`.
// A negative start counts from the end (-1 is the last character).
std::string SUB(std::string_view s, int start, int length);
// s[a..b], 1-based and inclusive.
std::string slice(std::string_view s, int first, int last);
// INSTRING(sub, s, step, start): 1-based position of the first match at
// start, start+step, ...; 0 when none. step 0 counts as 1; an empty sub
// gives 0.
int INSTRING(std::string_view sub, std::string_view s, int step = 1, int start = 1);
// LEFT(s): leading blanks moved to the end (length kept), or, with a length,
// left-justified into that many characters.
std::string LEFT(std::string_view s);
std::string LEFT(std::string_view s, int length);
// RIGHT and CENTER likewise: trailing blanks moved to the front, or the
// text without its outer blanks centred (an odd blank goes to the right).
// Text longer than the length asked for keeps its leftmost characters.
std::string RIGHT(std::string_view s);
std::string RIGHT(std::string_view s, int length);
std::string CENTER(std::string_view s);
std::string CENTER(std::string_view s, int length);
// LEN: length with trailing blanks (as stored) / without them.
int LEN(std::string_view s);
int LENclipped(std::string_view s);
// ALL(s, n): s repeated to n characters (default 255); an empty s gives
// n blanks.
std::string ALL(std::string_view s, int length = 255);
// The text with a ' on each side and every ' doubled ('O''Brien').
std::string quote(std::string_view s);

// NUMERIC(s): true when the whole text reads as a number. The rules:
// optional blanks around; optional one sign '+' or '-'; digits with at most
// one decimal point and at least one digit; leading zeros allowed; no
// exponent, no grouping commas, nothing else. "" and "-" are not numbers.
bool NUMERIC(std::string_view s);

// Comparisons that ignore trailing blanks: <0, 0, >0 (bytes as unsigned).
// The shorter text compares as if padded with blanks, as fixed fields are,
// so "A" sorts after "A\x01" and before "A!".
int compareFixed(std::string_view a, std::string_view b);
// The same, ignoring letter case as UPPER does.
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace tevo
