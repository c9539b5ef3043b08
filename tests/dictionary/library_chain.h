// A library of the system loaded over a fresh data set with tevobase and
// every library its INIT and KILL reach, afresh for every case, and the
// checks of the library protocol that every such library must pass:
//   - INIT with two nulls leaves every library reached on its own managers;
//   - INIT adopts the managers given and attaches the error manager to the
//     calling thread's access managers of the library's own files, no
//     others; a second INIT changes nothing and passes nothing on;
//   - KILL passes on once, even before any INIT.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <vector>

#include "dictionary/tevobase.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {

struct LibraryLoad {
    void (*startup)();
    void (*shutdown)();
};

struct LibraryUnderTest {
    LibraryModule &module;
    void (*init)(ErrorClass *, INIClass *);
    void (*kill)();
    std::vector<FileId> files;                          // those INIT attaches
    std::vector<void (*)(ErrorClass *, INIClass *)> imports;   // its imports' INITs
    std::vector<LibraryModule *> reached;               // every module INIT reaches, itself included
    std::vector<LibraryLoad> loads;                     // after tevobase, in start-up order
};

struct LibraryChain : DictionarySession {
    const LibraryUnderTest &lib;

    explicit LibraryChain(const LibraryUnderTest &l) : lib(l) {}

    void load() override
    {
        DictionarySession::load();
        for (const LibraryLoad &l : lib.loads)
            l.startup();
    }
    void TearDown() override
    {
        for (const LibraryLoad &l : std::views::reverse(lib.loads))
            l.shutdown();
        DictionarySession::TearDown();
    }

    void initWithNullsKeepsEveryLibrarysOwnManagers()
    {
        EXPECT_EQ(lib.module.ErrorsInUse, &lib.module.AppErrors);
        EXPECT_EQ(lib.module.IniInUse, &lib.module.AppIni);
        lib.init(nullptr, nullptr);
        for (LibraryModule *m : lib.reached) {
            EXPECT_TRUE(m->InitDone);
            EXPECT_EQ(m->ErrorsInUse, &m->AppErrors);
            EXPECT_EQ(m->IniInUse, &m->AppIni);
        }
    }

    void initAdoptsTheProgramsManagersForItsOwnFilesOnlyAndOnce()
    {
        for (auto init : lib.imports)
            init(nullptr, nullptr);   // already done: only the library's own files move
        ErrorClass program, later;
        INIClass programIni, laterIni;
        lib.init(&program, &programIni);
        EXPECT_EQ(lib.module.ErrorsInUse, &program);
        EXPECT_EQ(lib.module.IniInUse, &programIni);
        expectOnlyItsFilesReportTo(&program);

        tevobase::Library.InitDone = false;   // would show a second pass on
        lib.init(&later, &laterIni);
        EXPECT_EQ(lib.module.ErrorsInUse, &program);
        EXPECT_EQ(lib.module.IniInUse, &programIni);
        EXPECT_FALSE(tevobase::Library.InitDone);
        expectOnlyItsFilesReportTo(&program);
    }

    void killPassesOnOnceEvenBeforeInit()
    {
        lib.kill();
        for (LibraryModule *m : lib.reached)
            EXPECT_TRUE(m->KillDone && !m->InitDone);
        tevobase::Library.KillDone = false;
        lib.kill();
        EXPECT_FALSE(tevobase::Library.KillDone);
    }

    // Every file of the calling thread reports through `errors` exactly
    // when the library attaches it.
    void expectOnlyItsFilesReportTo(const ErrorClass *errors)
    {
        for (const FileEntry &e : dictionaryFiles()) {
            const bool listed = std::find(lib.files.begin(), lib.files.end(), e.id) != lib.files.end();
            EXPECT_EQ(accessOf(e.id)->Errors == errors, listed) << e.label();
        }
    }
};

} // namespace tevo::testing
