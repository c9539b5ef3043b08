// The program's libraries. Each entry names the functions its library
// exports; an empty one waits for its library's INIT and KILL to exist.
#include "shell/libraries.h"

namespace tevo::shell {

namespace {

const LibraryEntry kLibraries[] = {
    {.name = "tevoledg"},
    {.name = "tevoutil"},
    {.name = "tevorecv"},
    {.name = "tevojobs"},
    {.name = "tevopays"},
    {.name = "tevobank"},
    {.name = "tevotaxs"},
    {.name = "tevobase"},
};

} // namespace

std::span<const LibraryEntry> programLibraries() { return kLibraries; }

} // namespace tevo::shell
