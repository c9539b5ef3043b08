// The receivables stand-in's frame.
#include "outside/tevorecv/tevorecv.h"

#include "utilities/file_access.h"

namespace tevo::tevorecv {

namespace {

constexpr FileId kFiles[] = {FileId::CUSTOMER, FileId::SlPerson};

[[maybe_unused]] LibraryFrame &loaded = frame();

} // namespace

LibraryFrame &frame()
{
    static LibraryFrame f(".\\tevorecv.INI");
    return f;
}

void INIT(ErrorClass *errors, INIClass *ini)
{
    if (frame().firstInit(errors, ini))
        util::setFileErrors(kFiles, frame().ErrorsInUse);
}

void KILL() { frame().firstKill(); }

} // namespace tevo::tevorecv
