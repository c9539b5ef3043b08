// The header texts that name a file in a mail's part: its
// Content-Disposition and its Content-ID. A file name is the user's text
// and may hold anything a file name can (quotes, CR, LF, bytes outside
// ASCII); what these give holds none of it raw: only printable ASCII,
// never a CR, an LF or a double quote of the name.
#pragma once

#include <string>
#include <string_view>

namespace dazevaviv {

// "attachment" or "inline" with the name as filename="..." where the name
// is plain printable ASCII; otherwise a stand-in of it there (every other
// character and each '"' and '\' as '_') and the whole name in UTF-8 as
// RFC 2231's filename*=UTF-8''<percent-encoded>.
std::string contentDisposition(std::string_view disposition, std::string_view fileName);

// The id between the angle brackets of Content-ID: the name with every
// character a message id cannot hold written %XX, as a cid: URL writes
// it; a plain name ("logo.png") stays as it is.
std::string contentId(std::string_view fileName);

} // namespace dazevaviv
