// The program's command line: the stored arguments and the lookups by named
// parameter and by switch; the syntax is in cmdline.h.
#include "runtime/system/cmdline.h"

#include "runtime/values/strfuncs.h"

#include <algorithm>
#include <mutex>

namespace tevo {

namespace {

// Keeps one process-wide argument list behind a mutex and answers lookups by scanning it from the
// front. Both setters end in the vector overload, which replaces the whole list, so a later call
// discards the earlier arguments. Lookups drop one mark from the asked name before comparing, and
// they return a copy or a bool, so nothing refers into the list once the lock is released.
struct CommandLine {
    std::mutex mutex;
    std::vector<std::string> arguments;
};

CommandLine &commandLine()
{
    // Built on first use, so a call made during another file's static initialisation still finds a
    // constructed mutex and list.
    static CommandLine line;
    return line;
}

bool hasMark(std::string_view s) { return !s.empty() && (s[0] == '/' || s[0] == '-'); }

std::string_view unmarked(std::string_view s)
{
    if (hasMark(s)) s.remove_prefix(1);
    return s;
}

} // namespace

void setCommandLine(int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    setCommandLine(std::move(arguments));
}

void setCommandLine(std::vector<std::string> arguments)
{
    CommandLine &line = commandLine();
    std::lock_guard<std::mutex> hold(line.mutex);
    line.arguments = std::move(arguments);
}

std::optional<std::string> findNamedParameter(std::string_view name)
{
    name = unmarked(name);
    CommandLine &line = commandLine();
    std::lock_guard<std::mutex> hold(line.mutex);
    for (const std::string &arg : line.arguments) {
        std::size_t eq = arg.find('=');
        // For "/Level=a=b" the first '=' is at 6, so "Level" is compared and "a=b" is returned.
        if (eq != std::string::npos && equalsNoCase(unmarked(std::string_view(arg).substr(0, eq)), name))
            return arg.substr(eq + 1);
    }
    return std::nullopt;
}

std::string namedParameter(std::string_view name)
{
    return findNamedParameter(name).value_or(std::string());
}

bool hasSwitch(std::string_view name)
{
    name = unmarked(name);
    CommandLine &line = commandLine();
    std::lock_guard<std::mutex> hold(line.mutex);
    return std::any_of(line.arguments.begin(), line.arguments.end(), [&](const std::string &arg) {
        return hasMark(arg) && arg.find('=') == std::string::npos && equalsNoCase(unmarked(arg), name);
    });
}

} // namespace tevo
