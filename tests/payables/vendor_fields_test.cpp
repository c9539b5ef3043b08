// The vendor field prompts driven headless: the prompts and the samples of
// the pictures as stored, a picture chosen shown at once, OK storing the
// twenty fields; Cancel leaving the settings as they were for every thread;
// OK while another thread moved the current payables period on keeping
// both changes; OK while another program holds the settings told, the
// window left open with what was typed.
#include <gtest/gtest.h>

#include "dictionary/opened_file.h"
#include "payables/procedures.h"
#include "runtime/values/packed.h"
#include "tests/payables/support/payables_windows.h"

namespace tevo::testing {
namespace {

struct VendorFieldsWindow : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        SYSDATARecord r;
        r.VENDORFIELD1 = "Region";
        r.VENDORPICTURE1 = "@s20";
        r.VENDORFIELD2 = "Account manager";
        r.CURRENTAPPERIOD = 3;
        store(FileId::SYSDATA, r);
        CentralRecord c;
        c.USERNAME = "Harbour Books Ltd";
        store(FileId::Central, c);
    }
    std::string shows(const char *label) { return std::string(CLIP(LEFT(drv->shows(window("VendorFields"), label)))); }
    SYSDATARecord storedSettings() { return stored<SYSDATARecord>(FileId::SYSDATA).at(0); }
    // What another logical thread sees of the settings: the shared buffer
    // and the file, read on a thread of its own.
    std::string seenElsewhere()
    {
        std::string seen;
        drv->start([&] {
            seen = SDT->VENDORFIELD1.str() + "/";
            OpenedFile f(Access::SYSDATA);
            f->Set();
            f->Next();
            seen += SDT->VENDORFIELD1.str();
        });
        drv->settle();
        return seen;
    }
};

TEST_F(VendorFieldsWindow, ShowsTheStoredPromptsAndSamplesAndStoresAChosenPictureOnOk)
{
    run(tevopays::VendorFields);
    Window &w = window("VendorFields");
    EXPECT_EQ(caption("VendorFields"), "Vendor Fields");
    EXPECT_EQ(shows("?SDT:VENDORFIELD1"), "Region");
    EXPECT_EQ(shows("?PICTUREFIELD1"), "$$$$$$$$$$$$$$$$$$$$");
    EXPECT_EQ(w.focus(), w.feq("?SDT:VENDORFIELD1"));
    EXPECT_EQ(w.at(w.feq("?SEARCH1:10")).tip, "Change Display Format");

    drv->type(w, "?SDT:VENDORFIELD2", "");   // a prompt cleared is stored blank
    drv->type(w, "?SDT:VENDORFIELD10", "Licence");
    drv->press(w, "?SEARCH1:10");
    Window &list = window("PictureFormat");
    drv->chooseRadio(list, "&Numeric");
    drv->selectRow(list, "?DISPLAYLIST", 2);
    drv->press(list, "?Select");
    EXPECT_EQ(shows("?PICTUREFIELD10"), "###############");
    EXPECT_EQ(storedSettings().VENDORPICTURE10.str(), "");   // nothing stored before OK
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    const SYSDATARecord s = storedSettings();
    EXPECT_EQ(s.VENDORFIELD1.str(), "Region");
    EXPECT_EQ(s.VENDORFIELD2.str(), "");
    EXPECT_EQ(s.VENDORFIELD10.str(), "Licence");
    EXPECT_EQ(s.VENDORPICTURE10.str(), "@n-_15");
    EXPECT_EQ(SDT->VENDORFIELD10.str(), "Licence");
    EXPECT_NE(programIni.TryFetch("VendorFields", "XPos"), "");
}

TEST_F(VendorFieldsWindow, CancelLeavesTheSettingsAsTheyWereForEveryThread)
{
    run(tevopays::VendorFields);
    drv->type(window("VendorFields"), "?SDT:VENDORFIELD1", "Territory");
    EXPECT_EQ(seenElsewhere(), "Region/Region");   // while the window is open
    drv->press(window("VendorFields"), "?Cancel");
    drv->settle();
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(seenElsewhere(), "Region/Region");
    EXPECT_EQ(storedSettings().VENDORFIELD1.str(), "Region");

    run(tevopays::VendorFields);   // opens on what is stored
    EXPECT_EQ(shows("?SDT:VENDORFIELD1"), "Region");
    drv->press(window("VendorFields"), "?Cancel");
    drv->settle();
}

TEST_F(VendorFieldsWindow, OkKeepsThePeriodAnotherThreadStoredMeanwhile)
{
    run(tevopays::VendorFields);
    drv->type(window("VendorFields"), "?SDT:VENDORFIELD1", "Territory");
    drv->start([] { storeCurrentPayablesPeriod(4); });   // another window moves the period on
    drv->settle();
    drv->press(window("VendorFields"), "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    for (const SYSDATARecord &r : {storedSettings(), *SDT}) {
        EXPECT_EQ(byValue(r.CURRENTAPPERIOD), 4);
        EXPECT_EQ(r.VENDORFIELD1.str(), "Territory");
    }
}

TEST_F(VendorFieldsWindow, SettingsHeldElsewhereAreToldAndTheWindowKeepsWhatWasTyped)
{
    SettingsHeldElsewhere other(*this);
    run(tevopays::VendorFields);
    Window &w = window("VendorFields");
    drv->type(w, "?SDT:VENDORFIELD1", "Territory");
    script->expectMessage("in use", button::Ok);
    drv->press(w, "?OK");
    ASSERT_TRUE(drv->waitUntil([&] { return script->shown().size() == 1; }));   // the hold's time-out
    drv->settle();
    EXPECT_TRUE(drv->isOpen("VendorFields"));
    EXPECT_EQ(shows("?SDT:VENDORFIELD1"), "Territory");
    EXPECT_EQ(storedSettings().VENDORFIELD1.str(), "Region");

    EXPECT_EQ(other.letGo(), 0);
    drv->press(w, "?OK");   // let go: stored
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(storedSettings().VENDORFIELD1.str(), "Territory");
}

} // namespace
} // namespace tevo::testing
