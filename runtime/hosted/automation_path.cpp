// The automation host's texts (automation_path.h): handles split off the
// front of a path, the rest read by HostedCall.
#include "runtime/hosted/automation_path.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Reads and writes the texts that drive automation objects. AutomationPath::parse cuts a leading
// handle off a path, has automationHandleOf check it, and passes the rest to HostedCall. The bus
// and answer functions stand apart, each working on its own text. Malformed input gives nullopt
// rather than a partial result.
bool startsCaseFree(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::optional<long> automationHandleOf(std::string_view text)
{
    if (!looksLikeHandle(text) || text.size() < 2)
        return std::nullopt;
    long n = 0;
    const char *first = text.data() + 1;
    const char *last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole remainder must be the number: "`1x" stops short of last, an overflowing number
    // sets ec, and "`0" fails n < 1.
    if (ec != std::errc() || end != last || n < 1 || *first == '+' || *first == '-')
        return std::nullopt;
    return n;
}

std::string automationHandleText(long handle)
{
    return std::string(1, automation::kHandleMark) + std::to_string(handle);
}

std::optional<AutomationPath> AutomationPath::parse(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    AutomationPath p;
    if (looksLikeHandle(text)) {
        // For "`3.Value" the dot is at offset 2: "`3" gives handle 3 and "Value" is left to parse.
        // A handle with no member after it is refused.
        const auto dot = text.find('.');
        if (dot == std::string_view::npos)
            return std::nullopt;
        const auto handle = automationHandleOf(text.substr(0, dot));
        if (!handle)
            return std::nullopt;
        p.handle = *handle;
        text.remove_prefix(dot + 1);
    }
    auto call = HostedCall::parse(text);
    // A back-quote marks a handle here, and only the first segment is one.
    if (!call || looksLikeHandle(call->members.front().name))
        return std::nullopt;
    for (const auto &m : call->members)
        for (const auto &a : m.args)
            if (a.kind == HostedArg::Kind::Name)
                return std::nullopt;
    p.call = std::move(*call);
    return p;
}

bool isAutomationAnswer(std::string_view value, std::string_view answer, std::size_t width)
{
    // The value is cut to width before clipping, so "No ole object" with width 6 matches "NO OLE".
    // The answer is not upper-cased and must come in capitals; one longer than width cannot match.
    std::string head(CLIP(value.substr(0, std::min(width, value.size()))));
    return UPPER(head) == answer;
}

std::optional<BusAddress> parseBusProgId(std::string_view progId)
{
    progId = CLIP(progId);
    if (!startsCaseFree(progId, automation::kBusPrefix))
        return std::nullopt;
    progId.remove_prefix(automation::kBusPrefix.size());
    const auto slash = progId.find('/');
    // Both a service name and a path are required, so a slash straight after the prefix, or none,
    // is refused.
    if (slash == 0 || slash == std::string_view::npos)
        return std::nullopt;
    BusAddress a;
    a.service = std::string(progId.substr(0, slash));
    // The slash stays in rest because it is the first character of the object path.
    std::string_view rest = progId.substr(slash);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        a.interface = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    a.path = std::string(rest);
    return a;
}

} // namespace tevo
