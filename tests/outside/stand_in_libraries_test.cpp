// The four stand-ins' start-up, INIT and KILL, one table: each loads on its
// own managers, adopts the managers given on its first INIT only, gives the
// calling thread's access managers of its files (and no others; the cash
// book's reach the general ledger's through its import) the error manager
// in use, and passes INIT and KILL on to tevobase with the arguments as
// received, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "dictionary/tevobase.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevorecv/tevorecv.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

struct StandIn {
    const char *name;
    LibraryModule &module;
    void (*startup)();
    void (*shutdown)();
    void (*init)(ErrorClass *, INIClass *);
    void (*kill)();
    std::initializer_list<FileId> files;   // what its INIT attaches
    const StandIn *imports = nullptr;      // the stand-in it imports from, loaded with it
};

const StandIn kLedger{"tevoledg", tevoledg::Library, tevoledg::LibraryStartup, tevoledg::LibraryShutdown,
                      tevoledg::INIT, tevoledg::KILL,
                      {FileId::Dept, FileId::NOMCOA, FileId::ImpCoa, FileId::NOMTRAN, FileId::ARNomTrn, FileId::Bank}};
const StandIn kStandIns[] = {
    kLedger,
    {"tevorecv", tevorecv::Library, tevorecv::LibraryStartup, tevorecv::LibraryShutdown, tevorecv::INIT,
     tevorecv::KILL, {FileId::CUSTOMER, FileId::SlPerson, FileId::Types, FileId::Jobs, FileId::Trans, FileId::SubTypes}},
    {"tevobank", tevobank::Library, tevobank::LibraryStartup, tevobank::LibraryShutdown, tevobank::INIT,
     tevobank::KILL, {FileId::Bank, FileId::Dept, FileId::NOMCOA, FileId::ImpCoa, FileId::NOMTRAN, FileId::ARNomTrn},
     &kLedger},
    {"tevotaxs", tevotaxs::Library, tevotaxs::LibraryStartup, tevotaxs::LibraryShutdown, tevotaxs::INIT,
     tevotaxs::KILL, {FileId::TaxRates, FileId::CUSTOMER}},
};

using StandInLibraries = DictionarySession;

TEST_F(StandInLibraries, InitAdoptsOnceAttachesItsFilesAndPassesOnToTevobase)
{
    for (const StandIn &s : kStandIns) {
        SCOPED_TRACE(s.name);
        s.startup();
        if (s.imports)
            s.imports->startup();
        EXPECT_EQ(s.module.ErrorsInUse, &s.module.AppErrors);
        EXPECT_EQ(s.module.IniInUse, &s.module.AppIni);

        ErrorClass program, other;
        INIClass otherIni;
        s.init(&program, nullptr);
        EXPECT_EQ(s.module.ErrorsInUse, &program);
        EXPECT_EQ(s.module.IniInUse, &s.module.AppIni);   // null keeps its own
        for (FileId f : s.files)
            EXPECT_EQ(accessOf(f)->Errors, &program) << dictionaryFile(f).label();
        EXPECT_EQ(Access::Jobs->Errors, &program);   // tevobase's INIT, reached through the stand-in
        EXPECT_EQ(tevobase::ErrorsInUse, &program);
        EXPECT_EQ(tevobase::IniInUse, &tevobase::AppIni);   // the null went on as a null

        s.init(&other, &otherIni);   // too late: nothing changes
        EXPECT_EQ(s.module.ErrorsInUse, &program);
        EXPECT_EQ(s.module.IniInUse, &s.module.AppIni);

        s.kill();
        EXPECT_TRUE(s.module.KillDone);
        EXPECT_TRUE(tevobase::Library.KillDone);

        // The next stand-in starts from a fresh tevobase.
        if (s.imports)
            s.imports->shutdown();
        s.shutdown();
        tevobase::LibraryShutdown();
        DictionaryKill();
        tevobase::LibraryStartup();
    }
}

TEST_F(StandInLibraries, InitAttachesOnlyTheStandInsOwnFiles)
{
    tevobase::INIT(nullptr, nullptr);   // tevobase keeps its own: only the stand-in moves files
    ErrorClass programs[std::size(kStandIns)];
    for (std::size_t i = 0; i < std::size(kStandIns); ++i) {
        const StandIn &s = kStandIns[i];
        SCOPED_TRACE(s.name);
        s.startup();
        if (s.imports)
            s.imports->startup();
        s.init(&programs[i], nullptr);
        for (const FileEntry &e : dictionaryFiles()) {
            const bool own = std::find(s.files.begin(), s.files.end(), e.id) != s.files.end();
            EXPECT_EQ(accessOf(e.id)->Errors == &programs[i], own) << e.label();
        }
        if (s.imports)
            s.imports->shutdown();
        s.shutdown();
    }
}

} // namespace
} // namespace tevo::testing
