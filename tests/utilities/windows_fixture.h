// tevoutil's windows driven headless: tevobase, the libraries tevoutil
// imports from and tevoutil loaded over a fresh data set and initialised
// with the program's managers (its INI file keeps the windows' places), a
// scheduler on a manual clock and the headless driver.
//
// run() calls a procedure on a logical thread of its own as the menu or a
// caller does and notes, when it returns, its GlobalResponse.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data_fixture.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "utilities/setup_windows.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {

// A control's text without the blanks around it.
inline std::string trimmed(const std::string &s) { return std::string(CLIP(LEFT(s))); }

struct WindowsFixture : DataFixture {
    ErrorClass programErrors;
    INIClass programIni;
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;
    std::unique_ptr<Headless> drv;
    int response = -1;   // GlobalResponse when the procedure returned; -1 while it runs

    void load() override
    {
        DataFixture::load();
        tevoledg::LibraryStartup();
        tevobank::LibraryStartup();
        tevoutil::LibraryStartup();
    }
    void SetUp() override
    {
        DataFixture::SetUp();
        ASSERT_TRUE(programIni.Init(path("tevomain.INI"), INIClass::kSettingsFile, 0));
        programErrors.Init();
        tevoutil::INIT(&programErrors, &programIni);
        sched = std::make_unique<Scheduler>(&clock);
        drv = std::make_unique<Headless>(*sched);
        *SDT = SYSDATARecord{};
        *CEN = CentralRecord{};
    }
    void TearDown() override
    {
        drv.reset();
        sched.reset();
        tevoutil::KILL();
        *SDT = SYSDATARecord{};
        *CEN = CentralRecord{};
        tevoutil::LibraryShutdown();
        tevobank::LibraryShutdown();
        tevoledg::LibraryShutdown();
        DataFixture::TearDown();
    }

    void run(std::function<void()> procedure, int request = 0)
    {
        response = -1;
        drv->start([this, procedure, request] {
            GlobalRequest = std::uint8_t(request);
            procedure();
            response = GlobalResponse;
        });
    }
    Window &window(const char *procedure) { return drv->window(procedure); }
    // The stored settings record (a default one when there is none).
    SYSDATARecord storedSettings()
    {
        auto all = stored<SYSDATARecord>(FileId::SYSDATA);
        return all.empty() ? SYSDATARecord{} : all.front();
    }
};

} // namespace tevo::testing
