// ASCII lower case, for the names the protocols compare without regard to
// case (header and metadata names, charset names, file endings). Inline,
// so the signer, which the tests compile on their own, needs no other file.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace dazevaviv {

inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace dazevaviv
