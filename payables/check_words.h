// A cheque's amount in words ("One Thousand Two Hundred Thirty-Four and
// 56/100"): a pure function, no window, no file, no shared state.
//
// Invariants:
//   - the amount is rounded half away from zero to the cent first;
//   - an amount below 0, or of 100,000,000.00 and more, has no text (the
//     figures have eight whole places and no sign): nothing is answered;
//   - otherwise the whole text is answered, never cut (at most 97
//     characters, as for 73,373,373.77), padded with blanks to 90 when
//     shorter; every amount below one million begins with a blank.
#pragma once

#include <optional>
#include <string>

#include "runtime/values/decimal.h"

namespace tevo::tevopays {

// The field the words of a cheque are padded to.
inline constexpr std::size_t kCheckWordsWidth = 90;

std::optional<std::string> CheckWords(const Decimal &amount);
// A REAL amount: its exact binary value rounded once to the cent.
std::optional<std::string> CheckWords(double amount);

} // namespace tevo::tevopays
