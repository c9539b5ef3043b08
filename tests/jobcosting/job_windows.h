// The payables windows with job costing loaded beside them (tevorecv and
// tevojobs started and initialised after the others), so that the job
// form is reached both directly and through its exported name.
#pragma once

#include "jobcosting/tevojobs.h"
#include "outside/tevorecv/tevorecv.h"
#include "tests/payables/support/payables_windows.h"

namespace tevo::testing {

struct JobWindows : PayablesWindows {
    void loadMore() override
    {
        tevorecv::LibraryStartup();
        tevojobs::LibraryStartup();
    }
    void initMore() override { tevojobs::INIT(&programErrors, &programIni); }
    void killMore() override
    {
        tevojobs::KILL();
        tevojobs::LibraryShutdown();
        tevorecv::LibraryShutdown();
    }
};

} // namespace tevo::testing
