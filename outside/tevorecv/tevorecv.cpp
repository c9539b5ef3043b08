// The receivables stand-in's module: its start-up, INIT and KILL.
#include "outside/tevorecv/tevorecv.h"

#include "dictionary/tevobase.h"

namespace tevo::tevorecv {

namespace {

// The files whose access managers INIT gives the error manager in use (those
// its setup lists keep, and those that refer to them); the dictionary's
// library is the one it imports from.
constexpr FileId kFiles[] = {FileId::CUSTOMER, FileId::SlPerson, FileId::Types,
                             FileId::Jobs,     FileId::Trans,    FileId::SubTypes};
LibraryModule lib{".\\tevorecv.INI", kFiles, {{tevobase::INIT, tevobase::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

} // namespace tevo::tevorecv
