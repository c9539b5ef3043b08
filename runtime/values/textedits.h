// Pure text edits used by message windows, INI keys, control commands and
// colour settings. Every function takes Latin-1 text and returns a new text;
// none reads outside its arguments, and none can loop without end whatever
// text it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

// Every "&" that is not already one of a "&&" pair doubled, so that it shows
// as a character rather than marking a shortcut; pairs stay as they are.
std::string escapeAmpersands(std::string_view s);

// The text without trailing blanks, each "|" turned into CR LF.
std::string ForClipboard(std::string_view s);

// CR, LF and "=" turned into "_"; the length (trailing blanks included) is
// kept, and a blank text comes back as given.
std::string RemoveIllegalIniChars(std::string_view s);

// The text up to its last non-blank character with every '"' doubled; with
// leading 1 and a result whose first non-blank character is '"', one more
// '"' goes in front.
std::string ExpandSpecialChrs(std::string_view s, int leading = 0);

// Every occurrence of the clipped `find` in the clipped text replaced by the
// clipped `replace`, case counting. The search goes on after each inserted
// text, so a replacement holding `find` is not replaced again; an empty
// `find` changes nothing. A text with no occurrence comes back unchanged;
// once a replacement is made the result has no trailing blanks.
std::string FindReplace(std::string_view text, std::string_view find, std::string_view replace);

// Eight upper-case hexadecimal digits ("%08X"); negative values as their
// 32-bit two's complement (-1 gives FFFFFFFF).
std::string LongToHex(std::int32_t value);

// A colour text to a colour value (blue * 65536 + green * 256 + red):
// "None" (case counting, trailing blanks ignored) gives -1; otherwise one
// leading "#" is dropped and up to nine characters read as one hexadecimal
// number whose lowest three bytes are red, green, blue from the top down
// ("#FF" is blue 255). Anything that is not such a number gives 0 (black).
std::int32_t HtmlToColor(std::string_view s);
// "#RRGGBB" in upper case from the lowest three bytes; the top byte is ignored.
std::string ColorToHtml(std::int32_t colour);

// 1-based position of `sub` in `s` at or after `start`, ignoring letter case
// as UPPER does; 0 when none or when `sub` is empty.
int instringNoCase(std::string_view sub, std::string_view s, int start = 1);

} // namespace tevo
