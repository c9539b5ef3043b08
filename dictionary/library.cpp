// The library protocol (see library.h).
#include "dictionary/library.h"

#include "dictionary/managers.h"

namespace tevo {

// Guards each step of a library's life with a flag, so that repeated calls return early; init()
// and kill() pass on to the imports, and startup() rearms both.
bool LibraryModule::startup(const std::function<void()> &ownStep)
{
    if (started_)
        return false;
    started_ = true;
    InitDone = KillDone = false;
    AppErrors.Init(ThreadErrorStatus);
    AppIni.Init(iniFile_, INIClass::kSettingsFile, 0);
    IniInUse = &AppIni;
    if (!ErrorsInUse)
        ErrorsInUse = &AppErrors;
    if (ownStep)
        ownStep();
    AppFuzzy.Init();
    AppFuzzy.SetOption(FuzzyClass::IgnoreCase, 1);
    AppFuzzy.SetOption(FuzzyClass::WordOrder, 0);
    return true;
}

void LibraryModule::shutdown()
{
    if (!started_)
        return;
    started_ = false;
    AppFuzzy.Kill();
    AppIni.Kill();
    IniInUse = nullptr;
    ErrorsInUse = nullptr;
}

void LibraryModule::init(ErrorClass *errors, INIClass *ini)
{
    if (InitDone)
        return;
    // Set before the imports are called: if library A imports B and B imports A, the second call
    // into A returns at once instead of recursing without end.
    InitDone = true;
    if (errors)
        ErrorsInUse = errors;
    if (ini)
        IniInUse = ini;
    // Follows the adoption above, so the files get the manager just given; files without an access
    // manager are skipped.
    for (FileId f : files_)
        if (DictionaryAccess *a = accessOf(f))
            a->SetErrors(ErrorsInUse);
    for (const LibraryImport &lib : imports_)
        lib.init(errors, ini);
}

void LibraryModule::kill()
{
    if (KillDone)
        return;
    KillDone = true;
    for (const LibraryImport &lib : imports_)
        lib.kill();
}

} // namespace tevo
