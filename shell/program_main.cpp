// ProgramMain and the program's service objects.
#include "shell/program_main.h"

#include <ranges>

#include "runtime/system/help.h"
#include "runtime/threads/threads.h"
#include "shell/main_menu.h"

namespace tevo::shell {

ErrorClass AppErrors;
INIClass AppIni;
FuzzyClass AppFuzzy;
ThreadLocal<ErrorStatusClass> ThreadErrorStatus;

namespace {

// Procedures still running on threads of their own (a close refused, or a
// thread the frame did not start) end before any library is killed.
void waitForProcedureThreads()
{
    Scheduler *s = Scheduler::instance();
    if (!s || !s->inLogicalThread())
        return;
    waitUntil([s] { return s->liveThreads() <= 1; });
}

} // namespace

void ProgramMain(std::span<const LibraryEntry> libraries)
{
    setHelpFile(kHelpFile);
    AppErrors.Init(ThreadErrorStatus);
    AppFuzzy.Init();
    AppFuzzy.SetOption(FuzzyClass::IgnoreCase, 1);
    AppFuzzy.SetOption(FuzzyClass::WordOrder, 0);
    AppIni.Init(kProgramIniFile, INIClass::kSettingsFile, 0);
    for (const LibraryEntry &l : libraries)
        if (l.init)
            l.init(&AppErrors, &AppIni);
    MainMenu();
    AppIni.Update();
    waitForProcedureThreads();
    for (const LibraryEntry &l : libraries)
        if (l.kill)
            l.kill();
    AppIni.Kill();
    AppFuzzy.Kill();
}

void runProgram(std::span<const LibraryEntry> libraries)
{
    const std::vector<const LibraryEntry *> order = startUpOrder(libraries);
    for (const LibraryEntry *l : order)
        if (l->load)
            l->load();
    ProgramMain(libraries);
    for (const LibraryEntry *l : std::views::reverse(order))
        if (l->unload)
            l->unload();
}

} // namespace tevo::shell
