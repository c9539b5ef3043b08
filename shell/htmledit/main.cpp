// tevohtmledit: the HTML editor on its own, as a program beside tevomain.
// Runs its first thread (runHtmlEditor) with the Qt view of windows and
// dialogs, and ends when the editor's window has closed.
#include "runtime/qt/qt_program.h"
#include "shell/htmledit/htmledit_program.h"

int main(int argc, char **argv)
{
    return tevo::runQtProgram(argc, argv,
                              {.file = "tevohtmledit",
                               .applicationName = "Tevo HTML Editor",
                               .headlessHint = "Start it from a desktop session."},
                              tevo::shell::runHtmlEditor);
}
