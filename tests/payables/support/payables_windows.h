// The payables windows driven headless: tevobase, the libraries payables
// imports from and tevopays loaded over a fresh data set and initialised
// with the program's managers (its INI file keeps the windows' places), a
// scheduler on a manual clock and the headless driver. Job costing is not
// loaded: a fixture that needs it adds it through loadMore, initMore and
// killMore.
//
// run() calls a procedure on a logical thread of its own as the menu
// (request 0), a form's lookup (request 4) or a list (1, 2, 3, 6) calls it:
// `seed` before, on that thread (a list's buffer); `response` is its
// GlobalResponse once it has returned, -1 while it runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/tevopays.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "tests/utilities/data_fixture.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {

struct PayablesWindows : DataFixture {
    ErrorClass programErrors;
    INIClass programIni;
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    int response = -1;

    void load() override
    {
        DataFixture::load();
        tevoledg::LibraryStartup();
        tevobank::LibraryStartup();
        tevotaxs::LibraryStartup();
        tevoutil::LibraryStartup();
        tevopays::LibraryStartup();
        loadMore();
    }
    void SetUp() override
    {
        DataFixture::SetUp();
        ASSERT_TRUE(programIni.Init(path("tevomain.INI"), INIClass::kSettingsFile, 0));
        programErrors.Init();
        tevopays::INIT(&programErrors, &programIni);
        initMore();
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        *SDT = SYSDATARecord{};
        *CEN = CentralRecord{};
    }
    void TearDown() override
    {
        drv.reset();
        sched.reset();
        killMore();
        tevopays::KILL();
        *SDT = SYSDATARecord{};
        *CEN = CentralRecord{};
        tevopays::LibraryShutdown();
        tevoutil::LibraryShutdown();
        tevotaxs::LibraryShutdown();
        tevobank::LibraryShutdown();
        tevoledg::LibraryShutdown();
        DataFixture::TearDown();
    }
    virtual void loadMore() {}
    virtual void initMore() {}
    virtual void killMore() {}

    void run(void (*procedure)(), int request = 0, std::function<void()> seed = {})
    {
        response = -1;
        drv->start([=, this] {
            if (seed)
                seed();
            GlobalRequest = std::uint8_t(request);
            procedure();
            response = GlobalResponse;
        });
    }
    Window &window(const char *procedure) { return drv->window(procedure); }
    std::string caption(const char *procedure) { return window(procedure).prop(0, Prop::Text).text(); }
    // The first cell of the highlighted row.
    std::string highlighted(const char *procedure)
    {
        const std::string row = drv->shows(window(procedure), "?Browse:1");
        return std::string(CLIP(LEFT(row.substr(0, row.find('|')))));
    }
};

} // namespace tevo::testing
