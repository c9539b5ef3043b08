// tevoutil's start-up, INIT and KILL: at load each library uses its own
// managers; INIT adopts the managers given once, nulls leaving the
// library's own; the calling thread's access managers of its nine files,
// and no others, report through the adopted error manager; and both calls
// pass on, as received, to tevobase, the general ledger and the cash book,
// acting once.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "dictionary/tevobase.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "tests/dictionary/session_fixture.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {
namespace {

constexpr FileId kUtilityFiles[] = {FileId::Bank,  FileId::Central,  FileId::NOMCOA, FileId::SYSDATA, FileId::SYSNUMB,
                                    FileId::TERMS, FileId::TaxRates, FileId::Trans,  FileId::Users};

// tevobase, then the libraries tevoutil imports from, then tevoutil, each
// loaded afresh for every case.
struct TevoutilLibrary : DictionarySession {
    void load() override
    {
        DictionarySession::load();
        tevoledg::LibraryStartup();
        tevobank::LibraryStartup();
        tevoutil::LibraryStartup();
    }
    void TearDown() override
    {
        tevoutil::LibraryShutdown();
        tevobank::LibraryShutdown();
        tevoledg::LibraryShutdown();
        DictionarySession::TearDown();
    }
    static std::array<LibraryModule *, 4> chain()
    {
        return {&tevoutil::Library, &tevobase::Library, &tevoledg::Library, &tevobank::Library};
    }
};

TEST_F(TevoutilLibrary, AtLoadEachLibraryUsesItsOwnManagers)
{
    for (LibraryModule *m : chain()) {
        EXPECT_EQ(m->ErrorsInUse, &m->AppErrors);
        EXPECT_EQ(m->IniInUse, &m->AppIni);
        EXPECT_TRUE(m->AppIni.IsOpen());
        EXPECT_FALSE(m->InitDone || m->KillDone);
    }
    EXPECT_EQ(tevoutil::IniInUse, &tevoutil::AppIni);
}

TEST_F(TevoutilLibrary, InitWithNullsKeepsOwnManagersAndPassesTheNullsOn)
{
    ErrorClass programErrors;
    INIClass programIni;
    tevoutil::INIT(nullptr, nullptr);
    for (LibraryModule *m : chain()) {
        EXPECT_TRUE(m->InitDone);
        EXPECT_EQ(m->ErrorsInUse, &m->AppErrors);
        EXPECT_EQ(m->IniInUse, &m->AppIni);
    }
    // Each attached its own, in the chain's order: tevoutil, tevobase (all
    // 31), the general ledger (Dept, NOMCOA), the cash book (Bank).
    EXPECT_EQ(Access::SYSNUMB->Errors, &tevobase::AppErrors);
    EXPECT_EQ(Access::Users->Errors, &tevobase::AppErrors);
    EXPECT_EQ(Access::NOMCOA->Errors, &tevoledg::AppErrors);
    EXPECT_EQ(Access::Dept->Errors, &tevoledg::AppErrors);
    EXPECT_EQ(Access::Bank->Errors, &tevobank::AppErrors);

    tevoutil::INIT(&programErrors, &programIni);   // too late: ignored
    for (LibraryModule *m : chain())
        EXPECT_EQ(m->ErrorsInUse, &m->AppErrors);
    EXPECT_EQ(Access::SYSNUMB->Errors, &tevobase::AppErrors);
}

TEST_F(TevoutilLibrary, InitAdoptsTheProgramsManagersAndAttachesThemToItsFilesOnly)
{
    ErrorClass programErrors;
    INIClass programIni;
    tevobase::INIT(nullptr, nullptr);   // tevobase first, keeping its own: only tevoutil's chain moves files
    tevoutil::INIT(&programErrors, &programIni);
    for (LibraryModule *m : {&tevoutil::Library, &tevoledg::Library, &tevobank::Library}) {
        EXPECT_EQ(m->ErrorsInUse, &programErrors);
        EXPECT_EQ(m->IniInUse, &programIni);
    }
    EXPECT_EQ(tevobase::ErrorsInUse, &tevobase::AppErrors);
    for (FileId id : kUtilityFiles)
        EXPECT_EQ(accessOf(id)->Errors, &programErrors) << dictionaryFile(id).label();
    EXPECT_EQ(Access::Dept->Errors, &programErrors);   // the general ledger's
    EXPECT_EQ(Access::Jobs->Errors, &tevobase::AppErrors);   // nobody's in this chain but tevobase's
}

TEST_F(TevoutilLibrary, KillBeforeInitStillPassesOnOnce)
{
    tevoutil::KILL();
    for (LibraryModule *m : chain())
        EXPECT_TRUE(m->KillDone && !m->InitDone);
    tevoutil::KILL();
    EXPECT_FALSE(tevoutil::Library.InitDone);
    tevoutil::INIT(nullptr, nullptr);   // KILL does not stand in for INIT
    for (LibraryModule *m : chain())
        EXPECT_TRUE(m->InitDone);
}

TEST_F(TevoutilLibrary, AStartUpAfterAShutDownIsAFreshLoad)
{
    ErrorClass programErrors;
    tevoutil::INIT(&programErrors, nullptr);
    tevoutil::KILL();
    tevoutil::LibraryShutdown();
    EXPECT_EQ(tevoutil::ErrorsInUse, nullptr);
    EXPECT_EQ(tevoutil::IniInUse, nullptr);
    EXPECT_FALSE(tevoutil::AppIni.IsOpen());
    tevoutil::LibraryStartup();
    EXPECT_FALSE(tevoutil::Library.InitDone || tevoutil::Library.KillDone);
    EXPECT_EQ(tevoutil::ErrorsInUse, &tevoutil::AppErrors);
    ErrorClass again;
    tevoutil::INIT(&again, nullptr);
    EXPECT_EQ(tevoutil::ErrorsInUse, &again);
}

} // namespace
} // namespace tevo::testing
