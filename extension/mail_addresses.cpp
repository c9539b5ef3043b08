// Reading and writing address lists (see mail_addresses.h).
#include "extension/mail_addresses.h"

#include "extension/encoded_words.h"

namespace dazevaviv {

namespace {

std::string trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Splits one entry at its last '<' and last '>', so a '<' inside a quoted name does not start the
// address. Without such a pair the whole entry is the address and the name stays empty.
MailAddress readEntry(std::string_view entry)
{
    MailAddress out;
    const size_t open = entry.rfind('<');
    const size_t close = entry.rfind('>');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        out.address = trim(entry.substr(open + 1, close - open - 1));
        out.name = trim(entry.substr(0, open));
    } else {
        out.address = trim(entry);
    }
    // The size test keeps a lone '"' from counting as both the opening and the closing quote.
    if (out.name.size() >= 2 && out.name.front() == '"' && out.name.back() == '"')
        out.name = out.name.substr(1, out.name.size() - 2);
    return out;
}

} // namespace

// Walks the text once, tracking quotes and brackets: in "Sales, North" <a@b>; c@d the comma is
// quoted, so only the ';' separates and two entries result.
std::vector<MailAddress> parseAddressList(std::string_view text)
{
    std::vector<MailAddress> out;
    bool quoted = false, bracketed = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // A ',' imagined behind the end closes the last entry through the same branch as the
        // others.
        const char c = i < text.size() ? text[i] : ',';
        if (c == '"' && !bracketed)
            quoted = !quoted;
        else if (c == '<' && !quoted)
            bracketed = true;
        else if (c == '>' && !quoted)
            bracketed = false;
        else if ((c == ',' || c == ';') && !quoted && !bracketed) {
            MailAddress entry = readEntry(text.substr(start, i - start));
            // An entry with a name but an empty address, such as Name <>, is dropped too.
            if (!entry.address.empty())
                out.push_back(std::move(entry));
            start = i + 1;
        }
    }
    return out;
}

std::string formatAddressList(const std::vector<MailAddress> &list, std::string_view charset)
{
    std::string out;
    for (const MailAddress &entry : list) {
        if (!out.empty())
            out += ", ";
        if (entry.name.empty()) {
            out += entry.address;
            continue;
        }
        if (isAscii(entry.name)) {
            std::string escaped;
            for (char c : entry.name) {
                // Inside a quoted string these two characters would end it or escape the next one.
                if (c == '"' || c == '\\')
                    escaped += '\\';
                escaped += c;
            }
            out += '"' + escaped + '"';
        } else {
            // Written without quotes, because RFC 2047 does not allow an encoded word inside a
            // quoted string.
            out += encodeWords(entry.name, charset, 75);
        }
        out += " <" + entry.address + ">";
    }
    return out;
}

// Refusing everything up to the blank also refuses CR, LF and NUL. The mail code writes addresses
// unencoded into headers and between '<' and '>', so this check keeps them from ending a line or a
// bracket early. Bytes from 0x80 up pass.
bool usableAddress(std::string_view address)
{
    const size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string_view::npos)
        return false;
    for (unsigned char c : address)
        if (c <= ' ' || c == '<' || c == '>' || c == '"' || c == ',' || c == ';' || c == 0x7F)
            return false;
    return true;
}

} // namespace dazevaviv
