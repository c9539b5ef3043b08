// The headers that name a mail part's file (see mail_file_headers.h).
#include "extension/mail_file_headers.h"

#include "extension/sigv4.h"

namespace dazevaviv {

namespace {

bool plainInQuotes(unsigned char c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

} // namespace

std::string contentDisposition(std::string_view disposition, std::string_view fileName)
{
    std::string standIn;
    bool plain = true;
    for (const unsigned char c : fileName) {
        plain = plain && plainInQuotes(c);
        standIn += plainInQuotes(c) ? static_cast<char>(c) : '_';
    }
    std::string out = std::string(disposition) + "; filename=\"" + standIn + "\"";
    if (!plain)
        // RFC 2231's attribute characters.
        out += "; filename*=UTF-8''" + percentEncoded(fileName, "!#$&+-.^_`|~");
    return out;
}

std::string contentId(std::string_view fileName)
{
    // RFC 5322's atext and '.', '@' of an id; '%' itself is the escape.
    return percentEncoded(fileName, "!#$&'*+-/=?^_`{|}~.@");
}

} // namespace dazevaviv
