// The two small dialogs of the cheque run: the first cheque number of a
// printing attempt, and the question whether the cheques printed well.
//
// Invariants:
//   - GetStartCheckNo answers a number only after "&Ok", and only one from
//     1 whose run of `checks` cheques ends at 999999 or below (the figure a
//     cheque prints and a document stores in six digits); anything else on
//     "&Ok" is told and the dialog stays; every other way out answers 0;
//   - the number proposed is "LastCheck" of section "AP Checks" of
//     "APCHK.INI" in the working directory ("1" when missing); a value that
//     is not a cheque number is not proposed (the entry starts at 0);
//   - AskPost answers 1 after "&Yes" and 0 after anything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tevo::tevopays {

// The cheque-number file, its section and key.
inline constexpr std::string_view kCheckNumberFile = "APCHK.INI";
inline constexpr std::string_view kCheckNumberSection = "AP Checks";
inline constexpr std::string_view kLastCheckKey = "LastCheck";
inline constexpr std::int32_t kHighestCheckNumber = 999999;

// Window modules of the two dialogs.
inline constexpr std::string_view kStartCheckNoModule = "tevopays$tevopays050";
inline constexpr std::string_view kAskPostModule = "tevopays$tevopays051";

// The number "LastCheck" holds when it is a cheque number (1 when the key
// is missing); nothing when it holds anything else.
std::optional<std::int32_t> proposedCheckNumber();
// Writes `next` under "LastCheck"; false when the file could not be written.
bool storeNextCheckNumber(std::int32_t next);

std::int32_t GetStartCheckNo(std::int32_t checks);
std::int32_t AskPost();

} // namespace tevo::tevopays
