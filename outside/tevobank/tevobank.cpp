// The cash-book stand-in's frame.
#include "outside/tevobank/tevobank.h"

namespace tevo::tevobank {

namespace {

[[maybe_unused]] LibraryFrame &loaded = frame();

} // namespace

LibraryFrame &frame()
{
    static LibraryFrame f(".\\tevobank.INI", {FileId::Bank});
    return f;
}

void INIT(ErrorClass *errors, INIClass *ini)
{
    frame().firstInit(errors, ini);
}

void KILL() { frame().firstKill(); }

} // namespace tevo::tevobank
