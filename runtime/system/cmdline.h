// The program's command line, by named parameter and by switch.
//
// main hands its arguments over once with setCommandLine; the program name
// (argv[0]) is not part of them. The syntax of one argument:
//   - NAME=VALUE is a named parameter. NAME may start with one '/' or '-',
//     which is not part of it; VALUE is everything after the first '=' as
//     written (it may be empty). namedParameter("MessageBoxDebugLevel")
//     finds "MessageBoxDebugLevel=3", "/messageboxdebuglevel=3" and
//     "-MessageBoxDebugLevel=3" alike.
//   - /NAME or -NAME without '=' is a switch. hasSwitch("/MesAmp") and
//     hasSwitch("MesAmp") both find "/MesAmp", "/MESAMP" and "-mesamp"; an
//     argument without its '/' or '-' (it may be a file name) is no switch.
// Names are compared without regard to case (ASCII and Latin-1 letters);
// where a name is given twice, the first one counts.
//
// Set it before other threads start; reading is safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

void setCommandLine(int argc, const char *const *argv);
void setCommandLine(std::vector<std::string> arguments);

// The value, or nothing when the parameter is not given.
std::optional<std::string> findNamedParameter(std::string_view name);
// The value, or "" when the parameter is not given.
std::string namedParameter(std::string_view name);
bool hasSwitch(std::string_view name);

} // namespace tevo
