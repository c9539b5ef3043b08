// tevoutil's module.
#include "utilities/tevoutil.h"

#include "dictionary/tevobase.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevoutil {

namespace {

// The files whose access managers INIT gives the error manager in use, and
// the libraries it passes INIT and KILL on to, in their orders.
constexpr FileId kFiles[] = {FileId::Bank,  FileId::Central,  FileId::NOMCOA, FileId::SYSDATA, FileId::SYSNUMB,
                             FileId::TERMS, FileId::TaxRates, FileId::Trans,  FileId::Users};
LibraryModule lib{".\\tevoutil.INI",
                  kFiles,
                  {{tevobase::INIT, tevobase::KILL},
                   {tevoledg::INIT, tevoledg::KILL},
                   {tevobank::INIT, tevobank::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

} // namespace tevo::tevoutil
