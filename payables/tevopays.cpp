// tevopays's module.
#include "payables/tevopays.h"

#include "dictionary/tevobase.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/report_frame.h"
#include "utilities/tevoutil.h"

namespace tevo::tevopays {

namespace {

// The files whose access managers INIT gives the error manager in use, and
// the libraries it passes INIT and KILL on to, in their orders.
constexpr FileId kFiles[] = {
    FileId::ARNomTrn, FileId::Areas,    FileId::Bank,     FileId::CUSTOMER,  FileId::Central,  FileId::Dept,
    FileId::GLAnal,   FileId::JobAnal,  FileId::Jobs,     FileId::NOMCOA,    FileId::NOMTRAN,  FileId::PostRun,
    FileId::SALLOC,   FileId::SYSDATA,  FileId::SYSNUMB,  FileId::SlPerson,  FileId::SubTypes, FileId::TERMS,
    FileId::Tag2Prnt, FileId::TaxDetail, FileId::TaxRates, FileId::Trans,    FileId::TransDtl, FileId::Types};
LibraryModule lib{".\\tevopays.INI",
                  kFiles,
                  {{tevobase::INIT, tevobase::KILL},
                   {tevoledg::INIT, tevoledg::KILL},
                   {tevoutil::INIT, tevoutil::KILL},
                   {tevotaxs::INIT, tevotaxs::KILL}}};

} // namespace

TEVO_LIBRARY_MODULE(lib)

// The payables procedures report through this library's managers while it
// is loaded, and through tevobase's before and after.
void LibraryStartup()
{
    lib.startup();
    setPayablesModule(&lib);
}

void LibraryShutdown()
{
    setPayablesModule(nullptr);
    lib.shutdown();
}

} // namespace tevo::tevopays
