// The rules of the setup library's record forms that need no window: the
// captions of its forms and the priming of new payment terms. (The caption
// by request and the one-byte entries are every library's:
// dictionary/record_form.h, dictionary/defined_window.h.)
#pragma once

#include "dictionary/record_form.h"
#include "dictionary/records_settings.h"

namespace tevo {

inline constexpr FormCaptions kTermsCaptions{"Adding a Payment TERMS Record", "Changing a Payment TERMS Record"};
inline constexpr FormCaptions kUsersCaptions{"Adding a Users Record", "Changing a Users Record"};

// A new terms record counts from the invoice date unless the user says
// otherwise.
void primeTerms(TERMSRecord &terms);

} // namespace tevo
