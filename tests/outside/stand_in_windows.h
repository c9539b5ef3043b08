// The stand-ins' windows driven headless: tevobase and the four stand-ins
// loaded over a fresh data set and initialised with the program's managers
// (its INI file keeps the windows' places), a scheduler on a manual clock
// and the headless driver.
//
// call() runs a procedure on a logical thread of its own as the menu
// (request 0) or a form's lookup (request 4) calls it: `seed` before,
// `after` reads the buffers when it has returned, into `chosen`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../utilities/data_fixture.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevorecv/tevorecv.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"

namespace tevo::testing {

inline std::string trimmed(const std::string &s) { return std::string(CLIP(LEFT(s))); }

struct StandInWindows : DataFixture {
    ErrorClass programErrors;
    INIClass programIni;
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    int response = -1;    // GlobalResponse when the procedure returned; -1 while it runs
    std::string chosen;   // what `after` read then

    void load() override
    {
        DataFixture::load();
        tevoledg::LibraryStartup();
        tevorecv::LibraryStartup();
        tevobank::LibraryStartup();
        tevotaxs::LibraryStartup();
    }
    void SetUp() override
    {
        DataFixture::SetUp();
        ASSERT_TRUE(programIni.Init(path("tevomain.INI"), INIClass::kSettingsFile, 0));
        programErrors.Init();
        tevoledg::INIT(&programErrors, &programIni);
        tevorecv::INIT(&programErrors, &programIni);
        tevobank::INIT(&programErrors, &programIni);
        tevotaxs::INIT(&programErrors, &programIni);
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
    }
    void TearDown() override
    {
        drv.reset();
        sched.reset();
        tevotaxs::KILL();
        tevobank::KILL();
        tevorecv::KILL();
        tevoledg::KILL();
        tevotaxs::LibraryShutdown();
        tevobank::LibraryShutdown();
        tevorecv::LibraryShutdown();
        tevoledg::LibraryShutdown();
        DataFixture::TearDown();
    }

    void call(void (*procedure)(), int request, std::function<void()> seed = {},
              std::function<std::string()> after = {})
    {
        response = -1;
        chosen.clear();
        drv->start([=, this] {
            if (seed)
                seed();
            GlobalRequest = std::uint8_t(request);
            procedure();
            response = GlobalResponse;
            if (after)
                chosen = after();
        });
    }
    // The first cell of the highlighted row.
    std::string highlighted(Window &w)
    {
        const std::string row = drv->shows(w, "?Browse:1");
        return trimmed(row.substr(0, row.find('|')));
    }
};

} // namespace tevo::testing
