// Address lists as mail clients write them ("Name" <a@b>, c@d): read into
// names and addresses for the envelope, and written back for the headers
// with a name outside ASCII as RFC 2047 encoded words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dazevaviv {

struct MailAddress {
    std::string name;      // without its quotes; may be empty
    std::string address;   // without angle brackets
};

// Entries are separated by ',' or ';' outside quotes and brackets; blank
// entries are skipped.
std::vector<MailAddress> parseAddressList(std::string_view text);

// The list for a header; names are in the charset's bytes already.
std::string formatAddressList(const std::vector<MailAddress> &list, std::string_view charset);

// An address fit for the envelope: no blank, bracket, quote or control
// character, one '@' with something on both sides.
bool usableAddress(std::string_view address);

} // namespace dazevaviv
