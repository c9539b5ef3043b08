// The start-up and INIT/KILL protocol every library of the system follows,
// kept once here so that each library only names its INI file, its files
// and the libraries it imports from.
//
// A library owns its error manager, INI manager and fuzzy matcher (AppErrors,
// AppIni, AppFuzzy) and reaches the managers in use through ErrorsInUse and
// IniInUse. Invariants:
//   - startup() runs the load steps once in a fixed order (errors with the
//     library's per-thread status, the INI file, IniInUse := AppIni,
//     ErrorsInUse := AppErrors when still null, the library's own step,
//     the fuzzy matcher with option 1 on and 2 off); shutdown() undoes them
//     and a later startup() is a fresh load (once-only flags clear);
//   - init() acts on its first call only: it adopts each manager given that
//     is not null, gives ErrorsInUse to the calling thread's access manager
//     of every file the library uses, and calls each import's INIT with the
//     two arguments exactly as given, nulls included;
//   - kill() acts on its first call only and calls each import's KILL, in
//     the same order as init().
// Start-up and shut-down run on the program's first logical thread; the
// once-only flags need no lock.
//
// A library keeps one module and exports its names through the macros at
// the end: `tevoutil::INIT`, `tevoutil::ErrorsInUse`, `tevoutil::Library`
// (the module itself) and so on.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "dictionary/file_ids.h"
#include "framework/errorclass.h"
#include "framework/fuzzy.h"
#include "framework/iniclass.h"
#include "runtime/threads/local.h"

namespace tevo {

struct LibraryImport {
    void (*init)(ErrorClass *errors, INIClass *ini);
    void (*kill)();
};

class LibraryModule {
public:
    LibraryModule(std::string iniFile, std::span<const FileId> files, std::vector<LibraryImport> imports)
        : iniFile_(std::move(iniFile)), files_(files), imports_(std::move(imports))
    {
    }
    LibraryModule(const LibraryModule &) = delete;
    LibraryModule &operator=(const LibraryModule &) = delete;

    ErrorClass AppErrors;
    INIClass AppIni;
    FuzzyClass AppFuzzy;
    ThreadLocal<ErrorStatusClass> ThreadErrorStatus;
    ErrorClass *ErrorsInUse = nullptr;
    INIClass *IniInUse = nullptr;
    bool InitDone = false;
    bool KillDone = false;

    // The load steps; `ownStep` runs between the references and the fuzzy
    // matcher. False when the library was already started.
    bool startup(const std::function<void()> &ownStep = {});
    void shutdown();
    bool started() const { return started_; }

    void init(ErrorClass *errors, INIClass *ini);
    void kill();

private:
    std::string iniFile_;
    std::span<const FileId> files_;
    std::vector<LibraryImport> imports_;
    bool started_ = false;
};

} // namespace tevo

// Declares, in a library's namespace, its module under the name `Library`,
// the module's objects under the names its procedures use, and its four
// entry points.
#define TEVO_LIBRARY_NAMES                                                                         \
    extern ::tevo::LibraryModule &Library;                                                         \
    extern ::tevo::ErrorClass &AppErrors;                                                          \
    extern ::tevo::INIClass &AppIni;                                                               \
    extern ::tevo::FuzzyClass &AppFuzzy;                                                           \
    extern ::tevo::ErrorClass *&ErrorsInUse;                                                       \
    extern ::tevo::INIClass *&IniInUse;                                                            \
    extern ::tevo::ThreadLocal<::tevo::ErrorStatusClass> &ThreadErrorStatus;                       \
    void LibraryStartup();                                                                         \
    void LibraryShutdown();                                                                        \
    void INIT(::tevo::ErrorClass *errors, ::tevo::INIClass *ini);                                  \
    void KILL();

// Defines those names over `module`, in the library's namespace in one of
// its source files: TEVO_LIBRARY all of them, TEVO_LIBRARY_MODULE all but
// LibraryStartup and LibraryShutdown, for a library whose own load and
// unload do more than the module's.
#define TEVO_LIBRARY(module)                                                                       \
    TEVO_LIBRARY_MODULE(module)                                                                    \
    void LibraryStartup() { (module).startup(); }                                                  \
    void LibraryShutdown() { (module).shutdown(); }
#define TEVO_LIBRARY_MODULE(module)                                                                \
    ::tevo::LibraryModule &Library = module;                                                       \
    ::tevo::ErrorClass &AppErrors = (module).AppErrors;                                            \
    ::tevo::INIClass &AppIni = (module).AppIni;                                                    \
    ::tevo::FuzzyClass &AppFuzzy = (module).AppFuzzy;                                              \
    ::tevo::ErrorClass *&ErrorsInUse = (module).ErrorsInUse;                                       \
    ::tevo::INIClass *&IniInUse = (module).IniInUse;                                               \
    ::tevo::ThreadLocal<::tevo::ErrorStatusClass> &ThreadErrorStatus = (module).ThreadErrorStatus; \
    void INIT(::tevo::ErrorClass *errors, ::tevo::INIClass *ini) { (module).init(errors, ini); }   \
    void KILL() { (module).kill(); }
