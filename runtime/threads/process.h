// Facts about the running process: the program file and the process id.
#pragma once

#include <string>

namespace tevo {

// The full path of the program file (from /proc/self/exe); "" when unknown.
std::string executablePath();
// The program file's name with its extension, without the folder.
std::string executableName();
int processId();

} // namespace tevo
