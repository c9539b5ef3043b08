// tevojobs's start-up, INIT and KILL by the library protocol (its 13 files;
// tevobase, tevoutil and the receivables library, in that order), and the
// order of its chain.
#include "jobcosting/tevojobs.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevorecv/tevorecv.h"
#include "tests/dictionary/library_chain.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {
namespace {

const LibraryUnderTest kTevojobs{
    .module = tevojobs::Library,
    .init = tevojobs::INIT,
    .kill = tevojobs::KILL,
    .files = {FileId::Bank, FileId::CUSTOMER, FileId::Central, FileId::JobAnal, FileId::JobType, FileId::Jobs,
              FileId::NOMTRAN, FileId::SYSDATA, FileId::SYSNUMB, FileId::SlPerson, FileId::SubTypes, FileId::Trans,
              FileId::Types},
    .imports = {tevobase::INIT, tevoutil::INIT, tevorecv::INIT},
    .reached = {&tevojobs::Library, &tevobase::Library, &tevoutil::Library, &tevorecv::Library,
                &tevoledg::Library, &tevobank::Library},
    .loads = {{tevoledg::LibraryStartup, tevoledg::LibraryShutdown},
              {tevobank::LibraryStartup, tevobank::LibraryShutdown},
              {tevoutil::LibraryStartup, tevoutil::LibraryShutdown},
              {tevorecv::LibraryStartup, tevorecv::LibraryShutdown},
              {tevojobs::LibraryStartup, tevojobs::LibraryShutdown}},
};

struct TevojobsLibrary : LibraryChain {
    TevojobsLibrary() : LibraryChain(kTevojobs) {}
};

TEST_F(TevojobsLibrary, InitWithNullsKeepsOwnManagersAndPassesOnInOrder)
{
    initWithNullsKeepsEveryLibrarysOwnManagers();
    // The last to attach a file shows the order: tevojobs, tevobase,
    // tevoutil (with the general ledger and the cash book), receivables.
    EXPECT_EQ(Access::JobType->Errors, &tevobase::AppErrors);
    EXPECT_EQ(Access::Central->Errors, &tevoutil::AppErrors);
    EXPECT_EQ(Access::Dept->Errors, &tevoledg::AppErrors);
    EXPECT_EQ(Access::Bank->Errors, &tevobank::AppErrors);
    EXPECT_EQ(Access::CUSTOMER->Errors, &tevorecv::AppErrors);
}

TEST_F(TevojobsLibrary, InitAdoptsTheProgramsManagersForItsOwnFilesOnlyAndOnce)
{
    initAdoptsTheProgramsManagersForItsOwnFilesOnlyAndOnce();
}

TEST_F(TevojobsLibrary, KillPassesOnOnceEvenBeforeInit) { killPassesOnOnceEvenBeforeInit(); }

} // namespace
} // namespace tevo::testing
