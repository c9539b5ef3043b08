// Reading the numbers of the crash programs' command lines: the whole text
// a number, nothing before or after it.
#pragma once

#include <charconv>
#include <string_view>

namespace tevo::testing {

template <class N>
bool readNumber(std::string_view text, N &out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace tevo::testing
