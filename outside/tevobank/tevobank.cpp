// The cash-book stand-in's frame.
#include "outside/tevobank/tevobank.h"

#include "utilities/file_access.h"

namespace tevo::tevobank {

namespace {

constexpr FileId kFiles[] = {FileId::Bank};

[[maybe_unused]] LibraryFrame &loaded = frame();

} // namespace

LibraryFrame &frame()
{
    static LibraryFrame f(".\\tevobank.INI");
    return f;
}

void INIT(ErrorClass *errors, INIClass *ini)
{
    if (frame().firstInit(errors, ini))
        util::setFileErrors(kFiles, frame().ErrorsInUse);
}

void KILL() { frame().firstKill(); }

} // namespace tevo::tevobank
