// What every library of the system keeps to start and stop by the one
// protocol: its own error manager, settings manager and fuzzy matcher,
// built when the library loads; the references its procedures use, which
// INIT points at the program's managers; and the once-only flags of INIT
// and KILL; and the files whose managers report through the library's
// error manager.
//
// Invariants:
//   - ErrorsInUse and IniInUse are never null between load and unload;
//   - only the first INIT adopts managers (a null one leaves the library's
//     own in use) and only the first INIT and first KILL report "first",
//     so a library acts once however many libraries pass the call on;
//   - INIT and KILL run on the program's first thread; the flags are plain.
// Header-only so that the neighbouring-ledger stand-ins, which tevoutil
// links against, keep frames of their own.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "framework/errorclass.h"
#include "framework/fuzzy.h"
#include "framework/iniclass.h"
#include "runtime/threads_local.h"
#include "utilities/file_access.h"

namespace tevo {

class LibraryFrame {
public:
    // The library's start-up: its own managers ready and in use.
    LibraryFrame(std::string_view iniFile, std::initializer_list<FileId> files) : files_(files)
    {
        AppErrors.Init(ThreadErrorStatus);
        AppIni.Init(iniFile, INIClass::kSettingsFile, 0);
        IniInUse = &AppIni;
        if (!ErrorsInUse)
            ErrorsInUse = &AppErrors;
        AppFuzzy.Init();
        AppFuzzy.SetOption(FuzzyClass::IgnoreCase, 1);
        AppFuzzy.SetOption(FuzzyClass::WordOrder, 0);
    }
    // The library's shut-down.
    ~LibraryFrame()
    {
        AppFuzzy.Kill();
        AppIni.Kill();
        IniInUse = nullptr;
        ErrorsInUse = nullptr;
    }
    LibraryFrame(const LibraryFrame &) = delete;
    LibraryFrame &operator=(const LibraryFrame &) = delete;

    // INIT's own part: on the first call only, adopts each manager given
    // and gives the calling thread's managers of the library's files the
    // error manager in use; true then, and the caller passes the call on
    // with the arguments as it received them.
    bool firstInit(ErrorClass *errors, INIClass *ini)
    {
        if (initDone_)
            return false;
        initDone_ = true;
        if (errors)
            ErrorsInUse = errors;
        if (ini)
            IniInUse = ini;
        util::setFileErrors(files_, ErrorsInUse);
        return true;
    }
    // KILL's first step: true on the first call only.
    bool firstKill()
    {
        if (killDone_)
            return false;
        killDone_ = true;
        return true;
    }
    bool initDone() const { return initDone_; }
    bool killDone() const { return killDone_; }

    ThreadLocal<ErrorStatusClass> ThreadErrorStatus;
    ErrorClass AppErrors;
    INIClass AppIni;
    FuzzyClass AppFuzzy;
    ErrorClass *ErrorsInUse = nullptr;
    INIClass *IniInUse = nullptr;

private:
    std::vector<FileId> files_;
    bool initDone_ = false;
    bool killDone_ = false;
};

} // namespace tevo
