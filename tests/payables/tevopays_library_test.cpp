// tevopays's start-up, INIT and KILL by the library protocol (its 24 files;
// tevobase, the general ledger, tevoutil and the tax library, in that
// order), and the order of its chain.
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/report_frame.h"
#include "payables/tevopays.h"
#include "tests/dictionary/library_chain.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {
namespace {

const LibraryUnderTest kTevopays{
    .module = tevopays::Library,
    .init = tevopays::INIT,
    .kill = tevopays::KILL,
    .files = {FileId::ARNomTrn, FileId::Areas,    FileId::Bank,      FileId::CUSTOMER, FileId::Central,
              FileId::Dept,     FileId::GLAnal,   FileId::JobAnal,   FileId::Jobs,     FileId::NOMCOA,
              FileId::NOMTRAN,  FileId::PostRun,  FileId::SALLOC,    FileId::SYSDATA,  FileId::SYSNUMB,
              FileId::SlPerson, FileId::SubTypes, FileId::TERMS,     FileId::Tag2Prnt, FileId::TaxDetail,
              FileId::TaxRates, FileId::Trans,    FileId::TransDtl,  FileId::Types},
    .imports = {tevobase::INIT, tevoledg::INIT, tevoutil::INIT, tevotaxs::INIT},
    .reached = {&tevopays::Library, &tevobase::Library, &tevoledg::Library, &tevoutil::Library,
                &tevotaxs::Library, &tevobank::Library},
    .loads = {{tevoledg::LibraryStartup, tevoledg::LibraryShutdown},
              {tevobank::LibraryStartup, tevobank::LibraryShutdown},
              {tevoutil::LibraryStartup, tevoutil::LibraryShutdown},
              {tevotaxs::LibraryStartup, tevotaxs::LibraryShutdown},
              {tevopays::LibraryStartup, tevopays::LibraryShutdown}},
};

struct TevopaysLibrary : LibraryChain {
    TevopaysLibrary() : LibraryChain(kTevopays) {}
};

TEST_F(TevopaysLibrary, InitWithNullsKeepsOwnManagersAndPassesOnInOrder)
{
    initWithNullsKeepsEveryLibrarysOwnManagers();
    // Each library attached its own; the last to attach a file shows the
    // order: tevopays, tevobase, the general ledger, tevoutil (and the cash
    // book through it), the tax library.
    EXPECT_EQ(Access::Jobs->Errors, &tevobase::AppErrors);
    EXPECT_EQ(Access::Dept->Errors, &tevoledg::AppErrors);
    EXPECT_EQ(Access::NOMCOA->Errors, &tevoutil::AppErrors);
    EXPECT_EQ(Access::Bank->Errors, &tevobank::AppErrors);
    EXPECT_EQ(Access::TaxRates->Errors, &tevotaxs::AppErrors);
}

TEST_F(TevopaysLibrary, InitAdoptsTheProgramsManagersForItsOwnFilesOnlyAndOnce)
{
    initAdoptsTheProgramsManagersForItsOwnFilesOnlyAndOnce();
}

TEST_F(TevopaysLibrary, KillPassesOnOnceEvenBeforeInit) { killPassesOnOnceEvenBeforeInit(); }

// The payables procedures report through tevopays's managers only while it
// is loaded; before its start-up and after its shut-down, tevobase's.
TEST_F(TevopaysLibrary, ProceduresUseThePayablesModuleWhileItIsLoaded)
{
    EXPECT_EQ(&payablesModule(), &tevopays::Library);
    tevopays::LibraryShutdown();
    EXPECT_EQ(&payablesModule(), &tevobase::Library);
    tevopays::LibraryStartup();
    EXPECT_EQ(&payablesModule(), &tevopays::Library);
}

} // namespace
} // namespace tevo::testing
