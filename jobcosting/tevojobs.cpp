// tevojobs's module.
#include "jobcosting/tevojobs.h"

#include "dictionary/exported_procedures.h"
#include "dictionary/tevobase.h"
#include "jobcosting/procedures.h"
#include "outside/tevorecv/tevorecv.h"
#include "utilities/tevoutil.h"

namespace tevo::tevojobs {

namespace {

// The files whose access managers INIT gives the error manager in use, and
// the libraries it passes INIT and KILL on to, in their orders.
constexpr FileId kFiles[] = {FileId::Bank,     FileId::CUSTOMER, FileId::Central,  FileId::JobAnal, FileId::JobType,
                             FileId::Jobs,     FileId::NOMTRAN,  FileId::SYSDATA,  FileId::SYSNUMB, FileId::SlPerson,
                             FileId::SubTypes, FileId::Trans,    FileId::Types};
LibraryModule lib{".\\tevojobs.INI",
                  kFiles,
                  {{tevobase::INIT, tevobase::KILL},
                   {tevoutil::INIT, tevoutil::KILL},
                   {tevorecv::INIT, tevorecv::KILL}}};

} // namespace

TEVO_LIBRARY_MODULE(lib)

// The procedures other libraries call by name are theirs to call only while
// the library is loaded.
void LibraryStartup()
{
    lib.startup([] { registerExported("UpdateCustomerJob", ExportedUpdateCustomerJob); });
}

void LibraryShutdown()
{
    unregisterExported("UpdateCustomerJob");
    lib.shutdown();
}

} // namespace tevo::tevojobs
