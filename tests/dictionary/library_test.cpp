// The library protocol: start-up in its order of steps, INIT adopting only
// the managers given and acting once, passing its two arguments on exactly
// as received (nulls included, never the library's own references), KILL
// acting once even before INIT, and shut-down closing every file while the
// managers stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

using Library = DictionarySession;

// An imported library that records what reached it.
struct Imported {
    static inline std::vector<std::string> calls;
    static inline ErrorClass *errors = nullptr;
    static inline INIClass *ini = nullptr;
    static void init(ErrorClass *e, INIClass *i)
    {
        calls.push_back("INIT");
        errors = e;
        ini = i;
    }
    static void kill() { calls.push_back("KILL"); }
};

constexpr FileId kUtilityFiles[] = {FileId::Bank, FileId::Central, FileId::NOMCOA, FileId::SYSDATA, FileId::SYSNUMB,
                                    FileId::TERMS, FileId::TaxRates, FileId::Trans, FileId::Users};

TEST_F(Library, StartUpUsesTheLibrarysOwnManagers)
{
    EXPECT_EQ(tevobase::ErrorsInUse, &tevobase::AppErrors);
    EXPECT_EQ(tevobase::IniInUse, &tevobase::AppIni);
    EXPECT_TRUE(tevobase::AppIni.IsOpen());
    EXPECT_EQ(tevobase::AppFuzzy.Option(FuzzyClass::IgnoreCase), 1);
    EXPECT_EQ(tevobase::AppFuzzy.Option(FuzzyClass::WordOrder), 0);
    EXPECT_EQ(&tevobase::AppErrors.Status(), &tevobase::ThreadErrorStatus.get());
    EXPECT_EQ(Access::ImpCoa->Errors, &tevobase::AppErrors);
}

TEST_F(Library, InitAdoptsWhatItIsGivenOnce)
{
    ErrorClass program, other;
    INIClass programIni, otherIni;
    tevobase::INIT(&program, nullptr);
    EXPECT_EQ(tevobase::ErrorsInUse, &program);
    EXPECT_EQ(tevobase::IniInUse, &tevobase::AppIni);   // null keeps the library's own
    for (const FileEntry &e : dictionaryFiles())
        EXPECT_EQ(accessOf(e.id)->Errors, &program) << e.label();

    tevobase::INIT(&other, &otherIni);   // too late: nothing changes
    EXPECT_EQ(tevobase::ErrorsInUse, &program);
    EXPECT_EQ(tevobase::IniInUse, &tevobase::AppIni);
    EXPECT_EQ(Access::Trans->Errors, &program);
    (void)programIni;
}

TEST_F(Library, InitPassesItsArgumentsOnAsReceived)
{
    Imported::calls.clear();
    LibraryModule util{".\\tevoutil.INI", kUtilityFiles,
                       {{Imported::init, Imported::kill}, {tevobase::INIT, tevobase::KILL}}};
    ASSERT_TRUE(util.startup());
    EXPECT_FALSE(util.startup());

    INIClass programIni;
    util.init(nullptr, &programIni);
    EXPECT_EQ(util.ErrorsInUse, &util.AppErrors);
    EXPECT_EQ(util.IniInUse, &programIni);
    // The null goes on as a null, so the receivers keep their own.
    EXPECT_EQ(Imported::errors, nullptr);
    EXPECT_EQ(Imported::ini, &programIni);
    EXPECT_EQ(tevobase::ErrorsInUse, &tevobase::AppErrors);
    EXPECT_EQ(tevobase::IniInUse, &programIni);

    ErrorClass program;
    util.init(&program, nullptr);
    util.kill();
    util.kill();
    EXPECT_EQ(Imported::calls, (std::vector<std::string>{"INIT", "KILL"}));
    EXPECT_EQ(util.ErrorsInUse, &util.AppErrors);
    util.shutdown();
    EXPECT_EQ(util.ErrorsInUse, nullptr);
    EXPECT_EQ(util.IniInUse, nullptr);
}

TEST_F(Library, KillBeforeInitStillPassesOnOnce)
{
    Imported::calls.clear();
    LibraryModule jobs{".\\tevojobs.INI", kUtilityFiles, {{Imported::init, Imported::kill}}};
    jobs.startup();
    jobs.kill();
    jobs.kill();
    ErrorClass program;
    jobs.init(&program, nullptr);
    EXPECT_EQ(Imported::calls, (std::vector<std::string>{"KILL", "INIT"}));
    EXPECT_EQ(Imported::errors, &program);
    // Its own files report through what it adopted; the others keep theirs.
    EXPECT_EQ(Access::Bank->Errors, &program);
    EXPECT_EQ(Access::Users->Errors, &program);
    EXPECT_EQ(Access::CUSTOMER->Errors, &tevobase::AppErrors);
    jobs.shutdown();
}

TEST_F(Library, ShutDownClosesEveryFileAndKeepsTheManagers)
{
    ASSERT_EQ(Relate::Trans->Open(), Level::Benign);
    ASSERT_EQ(Access::Trans->Open(), Level::Benign);   // opened twice
    Access::Trans->ClearBuffer();
    TRN->SYSID = 3;
    ASSERT_EQ(Access::Trans->Insert(), Level::Benign);
    DictionaryAccess *trans = Access::Trans.get();

    tevobase::LibraryShutdown();
    EXPECT_EQ(tevobase::ErrorsInUse, nullptr);
    EXPECT_EQ(tevobase::IniInUse, nullptr);
    EXPECT_FALSE(tevobase::AppIni.IsOpen());
    EXPECT_EQ(Access::Trans.get(), trans);
    for (const FileEntry &e : dictionaryFiles())
        EXPECT_FALSE(accessOf(e.id)->IsOpen()) << e.label();
    EXPECT_TRUE(nobodyHasOpen(FileId::Trans));

    RecordFile stored(*ds, dictionaryFile(FileId::Trans).decl);
    ASSERT_TRUE(stored.open().ok());
    std::int64_t n = 0;
    ASSERT_TRUE(stored.records(n).ok());
    EXPECT_EQ(n, 1);
}

} // namespace
} // namespace tevo::testing
