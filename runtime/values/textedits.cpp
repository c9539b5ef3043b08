// The pure text edits of textedits.h. Each walks its input once from left to
// right, so its cost is linear and it always ends.
#include "runtime/values/textedits.h"

#include <cstdio>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string escapeAmpersands(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        out += "&&";
        if (i + 1 < s.size() && s[i + 1] == '&')
            ++i;   // a pair already: kept as it is
    }
    return out;
}

std::string ForClipboard(std::string_view s)
{
    std::string out;
    for (char c : CLIP(s)) {
        if (c == '|')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::string RemoveIllegalIniChars(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (c == '\r' || c == '\n' || c == '=')
            c = '_';
    }
    return out;
}

std::string ExpandSpecialChrs(std::string_view s, int leading)
{
    std::string out;
    for (char c : CLIP(s)) {
        out += c;
        if (c == '"')
            out += '"';
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (leading == 1 && first != std::string::npos && out[first] == '"')
        out.insert(out.begin(), '"');
    return out;
}

std::string FindReplace(std::string_view text, std::string_view find, std::string_view replace)
{
    const std::string_view f = CLIP(find);
    const std::string_view body = CLIP(text);
    if (f.empty() || body.find(f) == std::string_view::npos)
        return std::string(text);
    const std::string_view r = CLIP(replace);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = body.find(f, from)) != std::string_view::npos; from = at + f.size()) {
        out.append(body.substr(from, at - from));
        out.append(r);
    }
    out.append(body.substr(from));
    return out;
}

std::string LongToHex(std::int32_t value)
{
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buf;
}

std::int32_t HtmlToColor(std::string_view s)
{
    std::string_view t = CLIP(s);
    if (t == "None")
        return -1;
    if (!t.empty() && t.front() == '#')
        t.remove_prefix(1);
    t = t.substr(0, 9);
    std::uint64_t n = 0;
    for (char c : t) {
        const int d = hexDigit(c);
        if (d < 0)
            return 0;
        n = n * 16 + std::uint64_t(d);
    }
    const std::uint32_t red = (n >> 16) & 0xFF, green = (n >> 8) & 0xFF, blue = n & 0xFF;
    return std::int32_t(red + green * 256 + blue * 65536);
}

std::string ColorToHtml(std::int32_t colour)
{
    const auto c = static_cast<std::uint32_t>(colour);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

int instringNoCase(std::string_view sub, std::string_view s, int start)
{
    return INSTRING(UPPER(sub), UPPER(s), 1, start);
}

} // namespace tevo
