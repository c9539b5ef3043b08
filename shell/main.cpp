// tevomain: the program. Runs the program's first thread (the libraries'
// start-up, ProgramMain and their shut-down) with the Qt view of windows and
// dialogs, and ends when every logical thread has ended.
//
// With no display the program refuses to start rather than run invisibly;
// run.sh passes --offscreen only when the user asks for a headless start.
// The program reads no arguments of its own.
#include "runtime/qt/qt_program.h"
#include "shell/program_main.h"

int main(int argc, char **argv)
{
    return tevo::runQtProgram(
        argc, argv,
        {.file = "tevomain",
         .applicationName = "Tevo Accounts",
         .headlessHint = "Start it from a desktop session, or with ./run.sh --offscreen for a headless run."},
        [](const std::vector<std::string> &) {
            tevo::shell::runProgram();
            return 0;
        });
}
