// The cash-book stand-in's module: its start-up, INIT and KILL.
#include "outside/tevobank/tevobank.h"

#include "dictionary/tevobase.h"
#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevobank {

namespace {

// The files whose access managers INIT gives the error manager in use; it
// imports from the dictionary's library and from the general ledger, which
// checks the bank's ledger account.
constexpr FileId kFiles[] = {FileId::Bank};
LibraryModule lib{".\\tevobank.INI", kFiles, {{tevobase::INIT, tevobase::KILL}, {tevoledg::INIT, tevoledg::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

} // namespace tevo::tevobank
