// SystemStringClass: content with a cursor, Base64 and JSON escapes; whole
// files are read and written by the byte-file driver.
//
// Invariant: end_ <= content_.size(), and content_ past end_ is pre-sized
// padding (blanks) only. With append on cursor on the visible content is
// content_[0, end_); otherwise it is all of content_.
#include "framework/systemstring.h"

#include <algorithm>
#include <iterator>

#include "runtime/system/paths.h"
#include "runtime/values/strfuncs.h"
#include "storage/binfile.h"

namespace tevo {

namespace {

// CLIP takes the trailing blanks off first, so a name from a blank-padded field resolves like the
// bare name.
std::string pathOf(std::string_view name)
{
    return resolveDataPath(CLIP(name));
}

// One table serves both directions: Escape looks a pair up by its raw byte, Unescape by its
// letter.
struct EscapePair {
    char raw;
    char letter;
};
// The slash is left out on purpose: Unescape accepts it by a test of its own, while Escape must
// leave it as it stands.
constexpr EscapePair escapes[] = {
    {'\\', '\\'}, {'"', '"'}, {'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}, {'\f', 'f'}, {'\b', 'b'},
};

} // namespace

// Takes three bytes at a time as a 24-bit group and cuts it into four 6-bit indexes. A short last
// group is filled with zero bits: "Ma" has n = 2 and the group 0x4D6100, whose indexes 19, 22 and
// 4 give "TWE", and k = 3 lies past n, so "=" follows.
std::string base64Encode(std::string_view bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The cursor goes back to 0 whatever the mode, so the next append on cursor starts at the first
// blank. A zero or negative n leaves the content empty.
void SystemStringClass::SetLength(std::int32_t n)
{
    content_.assign(n > 0 ? std::size_t(n) : 0, ' ');
    end_ = 0;
}

void SystemStringClass::SetAppendOnCursor(bool on)
{
    // The cut happens only on the change from on to off. Turning off a mode that is off already
    // must not touch the content, since its blanks then count.
    if (appendOnCursor_ && !on)
        content_.resize(end_);
    appendOnCursor_ = on;
}

void SystemStringClass::APPEND(std::string_view text, bool lineEnd)
{
    if (text.empty())
        return;
    for (std::string_view part : {text, lineEnd ? std::string_view("\r\n") : std::string_view()}) {
        if (appendOnCursor_) {
            // Only as many bytes are overwritten as lie past the cursor; the rest of the part
            // makes the string grow. With 10 bytes, the cursor at 8 and a part of 4, over is 2 and
            // both size and cursor end at 12.
            const std::size_t over = std::min(part.size(), content_.size() - end_);
            content_.replace(end_, over, part);
            end_ += part.size();
        } else {
            content_.append(part);
            end_ = content_.size();
        }
    }
}

void SystemStringClass::APPEND(const SystemStringClass &s)
{
    APPEND(std::string(s.GetStringRef()));   // a copy: s may be this object
}

void SystemStringClass::APPEND(std::string_view before, const SystemStringClass &s, std::string_view after)
{
    // Copied before the first append, because s may be this object: its old content then goes in
    // the middle, without the text of before.
    const std::string middle(s.GetStringRef());
    APPEND(before);
    APPEND(middle);
    APPEND(after);
}

void SystemStringClass::SetString(std::string_view text)
{
    content_.assign(text);
    end_ = content_.size();
}

std::string_view SystemStringClass::GetStringRef() const
{
    std::string_view all(content_);
    return appendOnCursor_ ? all.substr(0, end_) : all;
}

// Padding is cut off before the move, so the caller never receives it.
std::string SystemStringClass::Externalize()
{
    if (appendOnCursor_)
        content_.resize(end_);
    std::string out = std::move(content_);
    // A moved-from string has an unspecified value, so it is cleared explicitly.
    content_.clear();
    end_ = 0;
    return out;
}

void SystemStringClass::TrimInContext()
{
    // The trimmed view points into content_, so it is copied before SetString assigns to that same
    // string.
    SetString(std::string(trimBoth(GetStringRef())));
}

std::uint8_t SystemStringClass::FromFile(std::string_view name)
{
    std::string bytes;
    const Status s = readWholeFile(pathOf(name), bytes);
    // Done whatever the status says, so the former content is gone even after a failed read.
    SetString(bytes);
    return std::uint8_t(s.number());
}

std::uint8_t SystemStringClass::ToFile(std::string_view name) const
{
    return std::uint8_t(writeWholeFile(pathOf(name), GetStringRef()).number());
}

void SystemStringClass::EncodeBase64(bool quoted)
{
    const std::string encoded = base64Encode(GetStringRef());
    // The Base64 alphabet holds neither quotes nor backslashes, so the quoted form needs no
    // escaping.
    SetString(quoted ? '"' + encoded + '"' : encoded);
}

std::string SystemStringClass::Escape(std::string_view text, bool clip)
{
    const std::string_view body = CLIP(text);
    if (body.empty())
        return {};
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(body.size() + 8);
    for (char c : body) {
        const EscapePair *e = std::find_if(std::begin(escapes), std::end(escapes),
                                           [c](const EscapePair &p) { return p.raw == c; });
        if (e != std::end(escapes)) {
            (out += '\\') += e->letter;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[c & 15];
        } else {
            out += c;
        }
    }
    // CLIP leaves a prefix of the text, so what follows body.size() is exactly the trailing
    // blanks.
    if (!clip)
        out.append(text.substr(body.size()));
    return out;
}

std::string SystemStringClass::Unescape(std::string_view text, bool clip)
{
    if (text.size() < 2 || clip)
        text = CLIP(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has no partner and is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            const EscapePair *e = std::find_if(std::begin(escapes), std::end(escapes),
                                               [next](const EscapePair &p) { return p.letter == next; });
            if (e != std::end(escapes) || next == '/') {
                out += e != std::end(escapes) ? e->raw : '/';
                // Steps over the letter too, so the second backslash of a pair cannot open another
                // escape: two backslashes and an n give one backslash and an n.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace tevo
