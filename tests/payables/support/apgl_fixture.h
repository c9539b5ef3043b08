// The posting data set with the ledger posted later, tevobase loaded over it
// (so every logical thread has its managers), a payables module of its own
// whose INI file lies in the data folder, a company name in Central, and a
// headless driver on a manual clock for the procedures' windows. Ledger
// line ids come from SysId, as the library draws them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dictionary/library.h"
#include "dictionary/sysid.h"
#include "dictionary/tevobase.h"
#include "payables/interface_build.h"
#include "payables/posting_files.h"
#include "payables/report_frame.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {

struct APGLData : PostingData {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::unique_ptr<LibraryModule> module;

    void SetUp() override
    {
        PostingData::SetUp();
        if (HasFatalFailure())   // the data set's back end did not start
            return;
        SDT->GLLEDGERIMMEDIATE = 0;
        AllPeriods = 1;
        GLPostingPeriod = 0;
        tevobase::LibraryStartup();
        module = std::make_unique<LibraryModule>(folder + "/tevopays.INI", std::span<const FileId>{},
                                                 std::vector<LibraryImport>{});
        module->startup();
        setPayablesModule(module.get());
        postingServices().sysIds = SysIds;   // as the library has it
        CEN->USERNAME = "Harbour Books Ltd";
    }
    void TearDown() override
    {
        drv.settle();
        setPayablesModule(nullptr);
        module->shutdown();
        tevobase::LibraryShutdown();
        DictionaryKill();
        CEN->USERNAME = "";
        AllPeriods = 0;
        PostingData::TearDown();
    }

    // Runs `procedure` on a thread of its own; `ended` turns true when it
    // returns.
    template <class P>
    void start(P &procedure, int &result, bool &ended)
    {
        ended = false;
        drv.start([&] {
            result = procedure.Run();
            ended = true;
        });
    }

    std::vector<ARNomTrnRecord> interfaceRows()
    {
        return all<ARNomTrnRecord>(FileId::ARNomTrn, ARNomTrnRecord::SysidKey.index);
    }
};

} // namespace tevo::testing
