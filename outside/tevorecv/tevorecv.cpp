// The receivables stand-in's frame.
#include "outside/tevorecv/tevorecv.h"

namespace tevo::tevorecv {

namespace {

[[maybe_unused]] LibraryFrame &loaded = frame();

} // namespace

LibraryFrame &frame()
{
    static LibraryFrame f(".\\tevorecv.INI", {FileId::CUSTOMER, FileId::SlPerson});
    return f;
}

void INIT(ErrorClass *errors, INIClass *ini)
{
    frame().firstInit(errors, ini);
}

void KILL() { frame().firstKill(); }

} // namespace tevo::tevorecv
