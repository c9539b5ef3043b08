// The cash-book stand-in's module: its start-up, INIT and KILL.
#include "outside/tevobank/tevobank.h"

#include "dictionary/tevobase.h"

namespace tevo::tevobank {

namespace {

// The files whose access managers INIT gives the error manager in use; the
// dictionary's library is the one it imports from.
constexpr FileId kFiles[] = {FileId::Bank};
LibraryModule lib{".\\tevobank.INI", kFiles, {{tevobase::INIT, tevobase::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

} // namespace tevo::tevobank
