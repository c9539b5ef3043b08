// The texts an automation host is driven by: paths of members, object
// handles, the answers that stand for a failure, and the ProgIDs that name
// an object of another program on the session bus.
//
// A path is one or more members separated by "." (a property, or a call
// "Name(arg, ...)" whose arguments are double-quoted texts, a doubled quote
// inside standing for one, or numbers), read by HostedCall, the one parser
// of call texts. Its first segment may be an object handle: "`" and the
// handle's number ("`3.Value(\"Key\")").
//
// Invariants:
// - A path parses whole or not at all; a bare name as an argument (which a
//   control's host would take for a variable) is refused here.
// - Handles are numbers of 1 or more; "`0", "`", "`-1" and "`1x" are none.
// - The failure answers are recognised in any case of letters, compared on
//   as many leading characters as the caller names, trailing blanks aside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/hosted/hosted_call.h"

namespace tevo {

namespace automation {
// The answer to a read of an object that is not there.
inline constexpr std::string_view kNoObject = "NO OLE";
// The answer to a read that failed or ran out of time.
inline constexpr std::string_view kReadFailed = "GETPROPERTYFAILED";
inline constexpr char kHandleMark = '`';
// The ProgID prefix of an object on the session bus.
inline constexpr std::string_view kBusPrefix = "dbus:";
} // namespace automation

struct AutomationPath {
    long handle = 0;   // the first segment's object handle; 0 = none
    HostedCall call{}; // the members after it

    static std::optional<AutomationPath> parse(std::string_view text);
};

std::string automationHandleText(long handle);
// The number of a handle text ("`12" -> 12); nullopt for anything else.
std::optional<long> automationHandleOf(std::string_view text);
inline bool looksLikeHandle(std::string_view text)
{
    return !text.empty() && text.front() == automation::kHandleMark;
}
// True when the first `width` characters of value, upper-cased and without
// trailing blanks, are the answer.
bool isAutomationAnswer(std::string_view value, std::string_view answer, std::size_t width);

// "dbus:" + service + object path [+ "#" + interface], the prefix in any
// case: "dbus:org.example.Books/org/example/Books#org.example.Ledger".
struct BusAddress {
    std::string service{};
    std::string path{};
    std::string interface{};   // empty: any interface of the object
};
std::optional<BusAddress> parseBusProgId(std::string_view progId);

} // namespace tevo
