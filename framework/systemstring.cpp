// SystemStringClass: content with a cursor, Base64, JSON escapes and whole
// file reads and writes.
//
// Invariant: end_ <= content_.size(), and content_ past end_ is pre-sized
// padding (blanks) only. With append on cursor on the visible content is
// content_[0, end_); otherwise it is all of content_.
#include "framework/systemstring.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/filerewrite.h"
#include "runtime/paths.h"
#include "runtime/strfuncs.h"

namespace tevo {

namespace {

constexpr std::uint8_t fileOk = 0;
constexpr std::uint8_t noNameOrNoData = 36;

// The file layer's code for a C errno value.
std::uint8_t fileCode(int err)
{
    struct Map { int err; std::uint8_t code; };
    static const Map table[] = {
        {ENOENT, 2},  {ENOTDIR, 3},       {EMFILE, 4},  {ENFILE, 4},  {EACCES, 6},
        {EPERM, 6},   {EROFS, 6},         {ETXTBSY, 6}, {EAGAIN, 6},  {EISDIR, 45},
        {ELOOP, 45},  {ENAMETOOLONG, 45}, {EINVAL, 45}, {ENOSPC, 55}, {EDQUOT, 55},
        {EFBIG, 55},
    };
    for (const Map &m : table) {
        if (m.err == err)
            return m.code;
    }
    return 56;
}

std::string pathOf(std::string_view name)
{
    return resolveDataPath(CLIP(name));
}

struct EscapePair {
    char raw;
    char letter;
};
constexpr EscapePair escapes[] = {
    {'\\', '\\'}, {'"', '"'}, {'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}, {'\f', 'f'}, {'\b', 'b'},
};

} // namespace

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

void SystemStringClass::SetLength(std::int32_t n)
{
    content_.assign(n > 0 ? std::size_t(n) : 0, ' ');
    end_ = 0;
}

void SystemStringClass::SetAppendOnCursor(bool on)
{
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

std::string SystemStringClass::Externalize()
{
    if (appendOnCursor_)
        content_.resize(end_);
    std::string out = std::move(content_);
    content_.clear();
    end_ = 0;
    return out;
}

void SystemStringClass::TrimInContext()
{
    SetString(std::string(trimBoth(GetStringRef())));
}

std::uint8_t SystemStringClass::FromFile(std::string_view name)
{
    Clean();
    if (CLIP(name).empty())
        return noNameOrNoData;
    const std::string path = pathOf(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fileCode(errno);
    std::string bytes;
    char buf[65536];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            err = errno;
        if (n <= 0)
            break;
        bytes.append(buf, std::size_t(n));
    }
    ::close(fd);
    if (err != 0)
        return fileCode(err);
    if (bytes.empty())
        return noNameOrNoData;
    SetString(bytes);
    return fileOk;
}

std::uint8_t SystemStringClass::ToFile(std::string_view name) const
{
    if (CLIP(name).empty())
        return noNameOrNoData;
    const std::string content(GetStringRef());
    errno = 0;
    if (rewriteLocked(pathOf(name), [&](const std::string &) { return std::optional<std::string>(content); }))
        return fileOk;
    return fileCode(errno);
}

void SystemStringClass::EncodeBase64(bool quoted)
{
    const std::string encoded = base64Encode(GetStringRef());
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
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            const EscapePair *e = std::find_if(std::begin(escapes), std::end(escapes),
                                               [next](const EscapePair &p) { return p.letter == next; });
            if (e != std::end(escapes) || next == '/') {
                out += e != std::end(escapes) ? e->raw : '/';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace tevo
