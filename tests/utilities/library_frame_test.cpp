// tevoutil's INIT and KILL: the managers given are adopted once, nulls
// leave the library's own, the calling thread's file managers report
// through the adopted error manager, and both calls pass on, as received,
// to the general ledger and the cash book, acting once. Each case runs in a
// child process, since the once-only flags hold for the whole process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "utilities/file_access.h"
#include "utilities/tevoutil.h"

namespace tevo {
namespace {

// Runs checks in a child; its answer is the number of the first that
// failed, 0 when none did.
template <class Checks>
int inChild(Checks checks)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(checks());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

ErrorClass *errorsOf(FileId id) { return util::fileAccess(id).Errors; }

TEST(TevoutilFrame, AtLoadEachLibraryUsesItsOwnManagers)
{
    for (LibraryFrame *f : {&tevoutil::frame(), &tevoledg::frame(), &tevobank::frame()}) {
        EXPECT_EQ(f->ErrorsInUse, &f->AppErrors);
        EXPECT_EQ(f->IniInUse, &f->AppIni);
    }
}

TEST(TevoutilFrame, InitWithNullsKeepsOwnManagersAndPassesTheNullsOn)
{
    EXPECT_EQ(inChild([] {
                  ErrorClass programErrors;
                  INIClass programIni;
                  tevoutil::INIT(nullptr, nullptr);
                  LibraryFrame &u = tevoutil::frame(), &l = tevoledg::frame(), &b = tevobank::frame();
                  if (u.ErrorsInUse != &u.AppErrors || u.IniInUse != &u.AppIni)
                      return 1;
                  if (!l.initDone() || l.ErrorsInUse != &l.AppErrors || !b.initDone() ||
                      b.IniInUse != &b.AppIni)
                      return 2;
                  if (errorsOf(FileId::SYSNUMB) != &u.AppErrors || errorsOf(FileId::Users) != &u.AppErrors)
                      return 3;
                  tevoutil::INIT(&programErrors, &programIni);   // too late: ignored
                  if (u.ErrorsInUse != &u.AppErrors || l.ErrorsInUse != &l.AppErrors)
                      return 4;
                  return 0;
              }),
              0);
}

TEST(TevoutilFrame, InitAdoptsTheProgramsManagersAndAttachesThemToItsFiles)
{
    EXPECT_EQ(inChild([] {
                  ErrorClass programErrors;
                  INIClass programIni;
                  tevoutil::INIT(&programErrors, &programIni);
                  LibraryFrame &u = tevoutil::frame(), &l = tevoledg::frame(), &b = tevobank::frame();
                  if (u.ErrorsInUse != &programErrors || u.IniInUse != &programIni)
                      return 1;
                  if (l.ErrorsInUse != &programErrors || b.IniInUse != &programIni)
                      return 2;
                  for (FileId id : {FileId::Bank, FileId::Central, FileId::NOMCOA, FileId::SYSDATA, FileId::SYSNUMB,
                                    FileId::TERMS, FileId::TaxRates, FileId::Trans, FileId::Users})
                      if (errorsOf(id) != &programErrors)
                          return 3;
                  if (errorsOf(FileId::Jobs) != nullptr)   // not one of the library's files
                      return 4;
                  return 0;
              }),
              0);
}

TEST(TevoutilFrame, KillBeforeInitStillPassesOnOnce)
{
    EXPECT_EQ(inChild([] {
                  tevoutil::KILL();
                  if (!tevoutil::frame().killDone() || !tevoledg::frame().killDone() ||
                      !tevobank::frame().killDone())
                      return 1;
                  tevoutil::KILL();
                  return tevoutil::frame().initDone() ? 2 : 0;
              }),
              0);
}

} // namespace
} // namespace tevo
