// The rules of the setup library's record forms that need no window: the
// caption each request gives a form, the priming of new payment terms, and
// the one-byte entries that refuse what their field cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/records_settings.h"

namespace tevo {

struct FormCaptions {
    std::string_view adding;     // request 1
    std::string_view changing;   // request 2
};
inline constexpr FormCaptions kTermsCaptions{"Adding a Payment TERMS Record", "Changing a Payment TERMS Record"};
inline constexpr FormCaptions kUsersCaptions{"Adding a Users Record", "Changing a Users Record"};
inline constexpr std::string_view kViewCaption = "View Record";

// The caption for a request: adding (1), changing (2), "View Record" (6);
// empty for any other request, which leaves the window's own caption.
std::string_view formCaption(const FormCaptions &captions, int request);

// A new terms record counts from the invoice date unless the user says
// otherwise.
void primeTerms(TERMSRecord &terms);

// Stores a typed number into a one-byte field. Outside 0..255 it is
// refused: the user is told which entry ("<what> must be ...") and the
// field keeps its value, never the number's low byte.
bool acceptByte(std::uint8_t &field, long long value, std::string_view what);
std::string byteRangeMessage(std::string_view what);

} // namespace tevo
