// The vendor list, its pick list and the vendor form driven headless as the
// menu and the forms call them: only vendors listed, the two orders and
// their locators, the pick list on the caller's vendor, the settings'
// headings, the list pattern per request, a new vendor's defaults and id,
// and what the form refuses or keeps with nothing else stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/sysid.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "runtime/dialogs/message_box.h"
#include "tests/payables/support/posting_books.h"
#include "tests/payables/support/posting_fixture.h"
#include "tests/payables/support/vendor_fixture.h"

namespace tevo::testing {
namespace {

struct Vendors : VendorWindows {
    void SetUp() override
    {
        VendorWindows::SetUp();
        addPartner("ZED", "Zephyr Tools", "V", 1, "OR", "97201");
        addPartner("acme", "Acme Paper", "V", 2, "WA", "98101");
        addPartner("BOLT", "bolt Fixings", "V", 3);
        addPartner("CUST1", "Able Customer", "C", 4);
        addPartner("X1", "Blank Class", "", 5);
    }
};

TEST_F(Vendors, OnlyVendorsByNameOrCodeLocatedWithoutRegardToCase)
{
    run(tevopays::BrowseVendors);
    Window &w = window("BrowseVendors");
    EXPECT_EQ(rows("BrowseVendors"), (std::vector<std::string>{"acme|Acme Paper|WA|98101||", "BOLT|bolt Fixings||||",
                                                               "ZED|Zephyr Tools|OR|97201||"}));
    drv->type(w, "?CUS:NAME", "ZEP");
    EXPECT_EQ(highlighted("BrowseVendors"), "ZED");

    drv->chooseTab(w, "By &Code");
    EXPECT_EQ(rows("BrowseVendors").size(), 3u) << "the customer and the classless row stay out";
    EXPECT_EQ(rows("BrowseVendors")[0].substr(0, 5), "acme|");
    EXPECT_EQ(highlighted("BrowseVendors"), "ZED") << "the highlight kept across the tab";
    drv->type(w, "?CUS:CODE", "b");
    EXPECT_EQ(highlighted("BrowseVendors"), "BOLT");
    drv->press(w, "?CLOSE");
    drv->settle();
    EXPECT_EQ(response, 1);
}

// The account inquiry opens on the highlighted vendor, and the list is as
// it was when it closes.
TEST_F(Vendors, TheAccountInquiryShowsTheHighlightedVendor)
{
    run(tevopays::BrowseVendors);
    Window &list = window("BrowseVendors");
    drv->selectRow(list, "?BROWSE:1", 2);
    drv->press(list, "?ACCOUNTINQUIRY");
    Window &inquiry = window("VendorInquiry");
    EXPECT_EQ(trimmed(drv->shows(inquiry, "?CUS:NAME")), "bolt Fixings");
    drv->press(inquiry, "?CLOSE");
    EXPECT_EQ(highlighted("BrowseVendors"), "BOLT");
    drv->press(list, "?CLOSE");
    drv->settle();
    EXPECT_EQ(response, 1);
}

// Opened to pick, the list shows the vendor whose name the caller put into
// the buffer; Select leaves the highlighted vendor there and answers 1.
TEST_F(Vendors, ThePickListOpensOnTheCallersVendor)
{
    std::string chosen;
    drv->start([&] {
        CUS->NAME = "bolt fixings";
        GlobalRequest = Request::Select;
        tevopays::SelectVendor();
        response = GlobalResponse;
        chosen = CUS->CODE.str();
    });
    Window &w = window("SelectVendor");
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Select Vendor");
    EXPECT_EQ(highlighted("SelectVendor"), "BOLT");
    drv->selectRow(w, "?BROWSE:1", 3);
    drv->press(w, "?SELECT:2");
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(chosen, "ZED");
}

// The vendor list names and pictures its state and zip columns as the
// settings do; the pick list keeps its own.
TEST_F(Vendors, TheVendorListTakesItsHeadingsFromTheSettings)
{
    SYSDATARecord s;
    s.STATEPROMPT = "County";
    s.ZIPPROMPT = "Postcode";
    s.STATEPICTURE = "@s12";
    store(FileId::SYSDATA, s);
    const struct {
        void (*procedure)();
        const char *name;
        const char *state;
        const char *zip;
        const char *statePicture;
    } cases[] = {{tevopays::BrowseVendors, "BrowseVendors", "County", "Postcode", "@s12"},
                 {tevopays::SelectVendor, "SelectVendor", "State", "Zip", "@s30"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run(c.procedure);
        Window &w = window(c.name);
        auto format = ListFormat::parse(w.prop(w.feq("?BROWSE:1"), Prop::Format).text());
        ASSERT_TRUE(format);
        const auto &columns = format.value->columns;
        EXPECT_EQ(columns[2].header.value_or(""), c.state);
        EXPECT_EQ(columns[3].header.value_or(""), c.zip);
        EXPECT_EQ(columns[2].picture, c.statePicture);
        EXPECT_EQ(columns[3].picture, "@s10");
        drv->press(w, "?CLOSE");
        drv->settle();
    }
}

// The list pattern over both procedures: Select shown only to pick, Close's
// answer, a list opened to view calls no form, a delete confirmed without
// a window and answered 1 only when the vendor went.
TEST_F(Vendors, TheListPatternPerRequest)
{
    const struct {
        void (*procedure)();
        const char *name;
        int request;
        bool selectShown;
        int closeAnswers;
    } cases[] = {
        {tevopays::BrowseVendors, "BrowseVendors", Request::None, false, 1},
        {tevopays::SelectVendor, "SelectVendor", Request::Select, true, 2},
        {tevopays::BrowseVendors, "BrowseVendors", Request::View, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.request));
        run(c.procedure, c.request);
        Window &w = window(c.name);
        const int select = w.feq("?SELECT:2");
        EXPECT_EQ(!w.prop(select, Prop::Hide).number().isZero(), !c.selectShown);
        EXPECT_EQ(w.at(select).has(attr::Default), c.selectShown) << "the default while rows exist";
        if (c.request == Request::View) {
            drv->press(w, "?INSERT:3");
            EXPECT_FALSE(drv->isOpen("UpdateVendor01")) << "no form for a list opened to view";
        }
        drv->press(w, "?CLOSE");
        drv->settle();
        EXPECT_EQ(response, c.closeAnswers);
    }

    run(tevopays::BrowseVendors);
    Window &w = window("BrowseVendors");
    drv->selectRow(w, "?BROWSE:1", 2);
    script->expectMessage("delete the highlighted record", button::No);
    drv->press(w, "?DELETE:3");
    EXPECT_FALSE(drv->isOpen("UpdateVendor01"));
    EXPECT_EQ(rows("BrowseVendors").size(), 3u) << "not confirmed, kept";
    script->expectMessage("delete the highlighted record", button::Yes);
    drv->press(w, "?DELETE:3");
    EXPECT_EQ(rows("BrowseVendors").size(), 2u);
    drv->press(w, "?CLOSE");
    drv->settle();
    EXPECT_EQ(stored<CUSTOMERRecord>(FileId::CUSTOMER).size(), 4u);
}

// The form by request, called as a list calls it: a view shows the vendor
// and its OK writes nothing (answer 2); a change cancelled leaves the
// vendor as stored; a vendor added from the pick list is the one selected.
TEST_F(Vendors, TheFormPerRequestAndAVendorAddedFromThePickList)
{
    const std::vector<CUSTOMERRecord> before = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    for (int request : {Request::View, Request::Change}) {
        SCOPED_TRACE(request);
        drv->start([&, request] {
            OpenedFile customers(Access::CUSTOMER);
            CUS->CODE = "ZED";
            ASSERT_EQ(customers->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
            GlobalRequest = std::uint8_t(request);
            tevopays::UpdateVendor01();
            response = GlobalResponse;
        });
        Window &form = window("UpdateVendor01");
        EXPECT_EQ(form.prop(0, Prop::Text).text(),
                  request == Request::View ? "View Record" : "Changing Vendor Information");
        drv->type(form, "?CUS:NAME", "Zephyr Tooling");
        if (request == Request::View) {
            drv->press(form, "?OK");
        } else {
            script->expectMessage("", button::No);   // the cancel query: the change is dropped
            drv->press(form, "?CANCEL");
        }
        drv->settle();
        EXPECT_EQ(response, 2);
    }
    const std::vector<CUSTOMERRecord> after = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(CUSTOMERRecord)), 0) << after[i].CODE.str();

    std::string chosen;
    drv->start([&] {
        GlobalRequest = Request::Select;
        tevopays::SelectVendor();
        response = GlobalResponse;
        chosen = CUS->CODE.str();
    });
    Window &pick = window("SelectVendor");
    drv->press(pick, "?INSERT:3");
    Window &adding = window("UpdateVendor01");
    drv->type(adding, "?CUS:NAME", "Quarry Stone");
    drv->press(adding, "?OK");
    EXPECT_EQ(highlighted("SelectVendor"), "Quarry S01");
    drv->press(pick, "?SELECT:2");
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(chosen, "Quarry S01");
}

// A new vendor: class "V", the purchase defaults of the settings, a code
// from the name, and an id of its own from the auto-numbered key even when
// two are added in a row.
TEST_F(Vendors, NewVendorsTakeTheDefaultsAndIdsOfTheirOwn)
{
    SYSDATARecord s;
    s.DEFAULTPURCHASETERMS = 30;
    s.DEFAULTPURCHASEINTEREST = 2;
    s.DEFAULTPURCHASETAXPERCENTAGE = Decimal(7);
    s.INVOICEFORMAT = 3;
    s.PURCHASEORDERFORMAT = 4;
    store(FileId::SYSDATA, s);
    *SDT = s;
    run(tevopays::BrowseVendors);
    Window &list = window("BrowseVendors");
    for (const char *name : {"Harbour Joinery", "Kiln"}) {
        drv->press(list, "?INSERT:3");
        Window &form = window("UpdateVendor01");
        EXPECT_EQ(form.prop(0, Prop::Text).text(), "Adding a Vendor");
        drv->type(form, "?CUS:NAME", name);
        drv->press(form, "?OK");
        ASSERT_FALSE(drv->isOpen("UpdateVendor01"));
    }
    drv->press(list, "?CLOSE");
    drv->settle();

    const CUSTOMERRecord harbour = storedVendor("Harbour 01"), kiln = storedVendor("Kiln    01");
    EXPECT_NE(byValue(harbour.SYSID), 0);
    EXPECT_NE(byValue(kiln.SYSID), 0);
    EXPECT_NE(byValue(harbour.SYSID), byValue(kiln.SYSID));
    for (const CUSTOMERRecord &v : {harbour, kiln}) {
        EXPECT_EQ(v.CLASS.str(), "V");
        EXPECT_EQ(v.CREDITTERMS, 30);
        EXPECT_EQ(v.INTEREST, 2);
        EXPECT_EQ(v.TAX, 7);
        EXPECT_EQ(v.INVOICEFORMAT, 3);
        EXPECT_EQ(v.PURCHASEORDERFORMAT, 4);
    }
}

// What the form refuses leaves every file as it was: deleting a vendor
// with a document, a tax rate whose code a vendor cannot hold, a default
// tax code above 255.
TEST_F(Vendors, RefusalsStoreNothing)
{
    TransRecord doc;
    doc.SYSID = 1;
    doc.CUSTOMER = "ZED";
    doc.SOURCE = "P";
    store(FileId::Trans, doc);
    for (auto [code, description] : {std::pair{5, "Standard"}, {300, "Import duty"}}) {
        TaxRatesRecord t;
        t.CODE = code;
        t.DESCRIPTION = description;
        store(FileId::TaxRates, t);
    }
    const std::vector<CUSTOMERRecord> before = [&] {
        OpenedFile customers(Access::CUSTOMER);
        CUS->CODE = "ZED";
        EXPECT_EQ(customers->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
        CUS->TAX = 5;
        EXPECT_EQ(customers->Update(), Level::Benign);
        return stored<CUSTOMERRecord>(FileId::CUSTOMER);
    }();

    run(tevopays::BrowseVendors);
    Window &list = window("BrowseVendors");
    drv->selectRow(list, "?BROWSE:1", 3);
    script->expectMessage("Vendor ZED has documents and cannot be deleted.", button::Ok);
    drv->press(list, "?DELETE:3");
    EXPECT_FALSE(drv->isOpen("UpdateVendor01"));
    EXPECT_EQ(rows("BrowseVendors").size(), 3u);

    drv->press(list, "?CHANGE:3");
    Window &form = window("UpdateVendor01");
    EXPECT_EQ(trimmed(drv->shows(form, "?TAXNAME")), "Standard");
    drv->press(form, "?LOOKUP:TAX");
    Window &rates = window("BrowseTaxRates");
    drv->selectRow(rates, "?Browse:1", 1);
    ASSERT_EQ(trimmed(drv->shows(rates, "?Browse:1")).substr(0, 11), "Import duty");
    script->expectMessage("Tax rate code 300 cannot be chosen here: it must be from 0 to 255.", button::Ok);
    drv->press(rates, "?Select:2");
    EXPECT_EQ(trimmed(drv->shows(form, "?TAXNAME")), "Standard");
    drv->press(form, "?OK");
    EXPECT_FALSE(drv->isOpen("UpdateVendor01"));

    SYSDATARecord s;
    s.DEFAULTPURCHASETAXPERCENTAGE = Decimal(300);
    store(FileId::SYSDATA, s);
    *SDT = s;
    script->expectMessage("The default purchase tax code 300 cannot be a vendor's tax code", button::Ok);
    drv->press(list, "?INSERT:3");
    Window &adding = window("UpdateVendor01");
    drv->press(adding, "?CANCEL");
    EXPECT_FALSE(drv->isOpen("UpdateVendor01"));
    drv->press(list, "?CLOSE");
    drv->settle();

    const std::vector<CUSTOMERRecord> after = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(CUSTOMERRecord)), 0) << after[i].CODE.str();
    EXPECT_EQ(stored<TransRecord>(FileId::Trans).size(), 1u);
}

// A vendor that comes to have a document while its delete waits for the
// confirmation is not deleted: the check is asked again inside the
// delete's frame, and nothing is deleted.
TEST_F(Vendors, AVendorGivenADocumentWhileItsDeleteIsConfirmedStays)
{
    run(tevopays::BrowseVendors);
    Window &list = window("BrowseVendors");
    drv->selectRow(list, "?BROWSE:1", 2);
    ASSERT_EQ(highlighted("BrowseVendors"), "BOLT");
    script->hold({DialogKind::Message, "delete the highlighted record"});
    drv->press(list, "?DELETE:3");
    ASSERT_EQ(script->openBoxes(), 1u);

    TransRecord doc;   // another user's invoice, saved meanwhile
    doc.SYSID = 1;
    doc.CUSTOMER = "BOLT";
    doc.SOURCE = "P";
    store(FileId::Trans, doc);
    script->expectMessage("Vendor BOLT has documents and cannot be deleted.", button::Ok);
    ASSERT_TRUE(script->answerOpen({DialogKind::Message, "delete the highlighted record"}, pressed(button::Yes)));
    drv->settle();
    EXPECT_EQ(rows("BrowseVendors").size(), 3u);
    EXPECT_EQ(stored<CUSTOMERRecord>(FileId::CUSTOMER).size(), 5u);
}

// The vendor form left open while another thread posts an invoice for the
// vendor, then OK with a changed name: the name is the form's, the figures
// the posting's.
TEST_F(VendorWindows, AChangeKeepsWhatAPostingWroteMeanwhile)
{
    std::vector<std::string> seeded;
    seedBooks(*ds, 0, seeded);
    ASSERT_TRUE(seeded.empty()) << seeded.front();
    *SDT = booksSettings();
    const CUSTOMERRecord opening = storedVendor("ACME");

    drv->start([&] {
        OpenedFile customers(Access::CUSTOMER);
        CUS->CODE = "ACME";
        ASSERT_EQ(customers->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
        GlobalRequest = Request::Change;
        tevopays::UpdateVendor01();
        response = GlobalResponse;
    });
    Window &form = window("UpdateVendor01");
    drv->type(form, "?CUS:NAME", "Acme Office Supplies");

    PostingOutcome posted = PostingOutcome::NotPosted;
    drv->start([&] {
        *PostingRecord = paperDocument("I", "I");
        PostingRecord->SYSID = 9001;
        posted = InsertPurchaseInvoice();
        postingFiles().release();
    });
    ASSERT_NE(posted, PostingOutcome::NotPosted);
    const CUSTOMERRecord postedFigures = storedVendor("ACME");
    ASSERT_NE(postedFigures.VALUEOFINVOICES.value(), opening.VALUEOFINVOICES.value()) << "the posting moved them";

    drv->press(form, "?OK");
    drv->settle();
    EXPECT_EQ(response, 1);
    const CUSTOMERRecord after = storedVendor("ACME");
    EXPECT_EQ(after.NAME.str(), "Acme Office Supplies");
    EXPECT_EQ(after.VALUEOFINVOICES.value(), postedFigures.VALUEOFINVOICES.value());
    EXPECT_EQ(after.NOOFINVOICES.value(), postedFigures.NOOFINVOICES.value());
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(after.PERIODSALES[p].value(), postedFigures.PERIODSALES[p].value()) << "period " << p + 1;
}

} // namespace
} // namespace tevo::testing
