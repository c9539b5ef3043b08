// A program's life under the Qt view: the application object, the
// scheduler run from Qt's event loop, the view of windows, the dialog,
// desktop, clipboard and shell services, and the program's first logical
// thread. Every program of the family starts this way, so each one sees
// the same services.
//
// Invariants:
// - With no display (DISPLAY and WAYLAND_DISPLAY unset, and no platform
//   named in QT_QPA_PLATFORM other than xcb or wayland) nothing starts: the
//   program says so on standard error and answers 2, rather than run
//   invisibly.
// - Qt's own options are taken out of the arguments before the first
//   thread sees them; the rest reach it byte for byte, program name
//   excluded.
// - The program ends when every logical thread has ended (not when its
//   last window closes), and the services are taken down in the reverse
//   order of their installation. Its exit code is the first thread's
//   answer, unless Qt's loop ended with another code than 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

struct QtProgram {
    std::string_view file;             // the program file's name, which begins its messages
    std::string_view applicationName;  // the application's name for Qt and the desktop
    std::string_view headlessHint;     // the second line of the no-display message
};

// Runs firstThread on the program's first logical thread with the
// arguments left after Qt's, and answers the program's exit code.
int runQtProgram(int argc, char **argv, const QtProgram &program,
                 const std::function<int(const std::vector<std::string> &)> &firstThread);

} // namespace tevo
