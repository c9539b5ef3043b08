// RFC 2047 encoded words: how a text outside ASCII travels in a mail header
// or in the store's metadata headers, which carry ASCII only. Also the
// UTF-8 / ISO-8859-1 conversions those need.
#pragma once

#include <string>
#include <string_view>

namespace dazevaviv {

bool isAscii(std::string_view text);

// The text as it stands when ASCII, else as base64 encoded words of the
// charset ("UTF-8" or "ISO-8859-1", the bytes already in it). Mail keeps
// each word within 75 characters and never splits a UTF-8 character;
// wordLimit 0 makes one word of any length.
std::string encodeWords(std::string_view text, std::string_view charset, size_t wordLimit);

// Decodes every encoded word (B or Q, UTF-8 or ISO-8859-1) into UTF-8;
// anything else stays as it is.
std::string decodeWords(std::string_view text);

// UTF-8 to ISO-8859-1: a character outside it becomes '?'.
std::string utf8ToLatin1(std::string_view text);
std::string latin1ToUtf8(std::string_view text);

std::string base64(std::string_view bytes);

} // namespace dazevaviv
