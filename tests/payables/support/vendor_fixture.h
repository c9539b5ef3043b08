// The vendor windows driven headless: tevoutil's window fixture (tevobase
// and the libraries tevoutil imports loaded over a fresh data set, a
// manual clock, the headless driver, message boxes scripted) with the tax
// stand-in and payables loaded and initialised too, and a few vendors and
// customers on file.
#pragma once

#include <string>
#include <vector>

#include "outside/tevotaxs/tevotaxs.h"
#include "payables/procedures.h"
#include "payables/tevopays.h"
#include "tests/utilities/list_rows.h"
#include "tests/utilities/windows_fixture.h"

namespace tevo::testing {

struct VendorWindows : WindowsFixture {
    void load() override
    {
        WindowsFixture::load();
        tevotaxs::LibraryStartup();
        tevopays::LibraryStartup();
    }
    void SetUp() override
    {
        WindowsFixture::SetUp();
        tevopays::INIT(&programErrors, &programIni);
    }
    void TearDown() override
    {
        drv->settle();
        tevopays::KILL();
        tevopays::LibraryShutdown();
        tevotaxs::LibraryShutdown();
        WindowsFixture::TearDown();
    }

    // A CUSTOMER row of class "V" (a vendor) or "C" (a customer).
    void addPartner(const char *code, const char *name, const char *cls, std::int32_t sysId,
                    const char *state = "", const char *zip = "")
    {
        CUSTOMERRecord c;
        c.CODE = code;
        c.NAME = name;
        c.CLASS = cls;
        c.SYSID = sysId;
        c.ADDRESS4 = state;
        c.ZIP = zip;
        store(FileId::CUSTOMER, c);
    }
    CUSTOMERRecord storedVendor(const char *code)
    {
        for (const CUSTOMERRecord &c : stored<CUSTOMERRecord>(FileId::CUSTOMER))
            if (c.CODE.str() == code)
                return c;
        ADD_FAILURE() << "no vendor " << code;
        return {};
    }
    std::vector<std::string> rows(const char *procedure) { return listRows(window(procedure), "?BROWSE:1"); }
    // The first cell of the highlighted row.
    std::string highlighted(const char *procedure)
    {
        const std::string row = drv->shows(window(procedure), "?BROWSE:1");
        return trimmed(row.substr(0, row.find('|')));
    }
};

} // namespace tevo::testing
