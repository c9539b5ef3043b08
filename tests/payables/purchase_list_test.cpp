// The purchase document list driven headless: only payables invoices and
// credit notes, credit notes' figures negated, opened at its end, each tab
// in its order with its locator, the update form called by the protocol
// with the highlighted document, and the allocation display of the
// highlighted document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "payables/procedures.h"
#include "payables/purchase_list.h"
#include "support/payables_windows.h"

namespace tevo::testing {
namespace {

// What the list handed its update form.
struct PurchaseFormCall {
    int request;
    std::int32_t sysId;
    std::string sourceAndSide;
};
std::vector<PurchaseFormCall> &purchaseFormCalls()
{
    static std::vector<PurchaseFormCall> calls;
    return calls;
}
void recordingPurchaseForm()
{
    purchaseFormCalls().push_back({GlobalRequest, TRN->SYSID, TRN->SOURCE.str() + TRN->INVOICEORCASH.str()});
    GlobalRequest = Request::None;
    GlobalResponse = Response::Cancelled;
}
void listWithRecordingForm() { tevopays::browsePurchaseInvoices(&recordingPurchaseForm); }

constexpr const char *kList = "BrowsePurchaseInvoices";

struct PurchaseList : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        purchaseFormCalls().clear();
        // Twenty invoices of January, one a day, more than a page; a
        // credit note after them; then documents this list never shows.
        for (int day = 1; day <= 20; ++day)
            storeDocument({day, 1000 + day, DATE(1, day, 2026), "PII", "V001", "100.00", "40.00",
                           day % 2 ? "ODD" : "EVEN"});
        storeDocument({21, 2001, DATE(1, 21, 2026), "PIC", "V002", "100.00", "100.00", "CN"});
        storeDocument({22, 3001, DATE(1, 22, 2026), "PCP", "V001", "60.00", "0.00"});   // a payment
        storeDocument({23, 4001, DATE(1, 23, 2026), "RII", "C001", "75.00", "75.00"});  // receivables
        storeDocument({24, 900, DATE(1, 24, 2026), "PCR", "V002", "5.00", "0.00"});     // a refund
    }
    Window &list() { return window(kList); }
    // Every row of the view, page by page from the top.
    std::vector<std::string> everyRow()
    {
        drv->scroll(list(), "?Browse:1", event::ScrollTop);
        std::vector<std::string> all = rows(kList);
        for (int pages = 0; pages < 10; ++pages) {
            const std::vector<std::string> before = rows(kList);
            drv->scroll(list(), "?Browse:1", event::PageDown);
            const std::vector<std::string> after = rows(kList);
            if (after == before)
                break;
            for (const std::string &r : after)
                if (std::find(all.begin(), all.end(), r) == all.end())
                    all.push_back(r);
        }
        return all;
    }
};

TEST_F(PurchaseList, ShowsPayablesInvoicesAndCreditNotesOnlyFromItsEnd)
{
    run(listWithRecordingForm);
    Window &w = list();
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Vendor Invoices and Credit Notes");
    // Opened at its end: the latest document highlighted, the credit note's
    // figures negated, its sales order number blank.
    EXPECT_EQ(highlighted(kList), "2001|01/21/2026|V002|Document 2001|CN|C|-100.00|-100.00|");
    EXPECT_EQ(rows(kList).back(), highlighted(kList));
    ASSERT_LT(rows(kList).size(), 21u) << "a page holds fewer than the documents";
    EXPECT_NE(rows(kList).front().substr(0, 4), "1001") << "the end shown, not the beginning";
    const std::vector<std::string> all = everyRow();
    ASSERT_EQ(all.size(), 21u) << "the payment, the refund and the receivables invoice are never listed";
    EXPECT_EQ(all.front(), "1001|01/01/2026|V001|Document 1001|ODD|I|100.00|40.00|");
    for (const std::string &r : all)
        EXPECT_TRUE(r.find("|I|") != std::string::npos || r.find("|C|") != std::string::npos) << r;
    // Nothing was written: the stored credit note keeps its positive figures.
    for (const TransRecord &t : stored<TransRecord>(FileId::Trans)) {
        if (t.SYSID == 21) {
            EXPECT_EQ(Decimal(t.TOTAL), *Decimal::parse("100"));
        }
    }
    drv->press(w, "?Close");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
}

TEST_F(PurchaseList, EachTabHasItsOrderAndItsLocator)
{
    run(listWithRecordingForm);
    const struct {
        const char *tab;
        const char *entry;
        const char *typed;
        const char *found;   // the first cell of the row located
    } cases[] = {
        {"By &Invoice Number", "?TRN:INVOICENUMBER", "1005", "1005"},
        {"By &Invoice Number", "?TRN:INVOICENUMBER", "1999", "2001"},   // the next one
        {"By &Vendor Reference", "?TRN:CUSTOMERREFERENCE", "even", "1002"},
        {"By &Vendor Reference", "?TRN:CUSTOMERREFERENCE", "C", "2001"},
        {"&By Date", "?TRN:DATE", "01/07/2026", "1007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry + std::string(" ") + c.typed);
        drv->chooseTab(list(), c.tab);
        drv->type(list(), c.entry, c.typed);
        const std::string row = highlighted(kList);
        EXPECT_EQ(row.substr(0, row.find('|')), c.found);
    }
    // The reference order shows the references together, each by number.
    drv->chooseTab(list(), "By &Vendor Reference");
    drv->scroll(list(), "?Browse:1", event::ScrollTop);
    EXPECT_EQ(rows(kList).front().substr(0, 4), "2001");
    EXPECT_EQ(rows(kList).at(1).substr(0, 4), "1002");
    drv->press(list(), "?Close");
}

TEST_F(PurchaseList, AddEditAndDeleteCallTheFormWithTheHighlightedDocument)
{
    run(listWithRecordingForm);
    drv->type(list(), "?TRN:DATE", "01/04/2026");
    drv->press(list(), "?Change:3");
    drv->press(list(), "?Delete:3");
    drv->press(list(), "?Insert:3");
    const std::vector<PurchaseFormCall> &calls = purchaseFormCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].request, Request::Change);
    EXPECT_EQ(calls[0].sysId, 4);
    EXPECT_EQ(calls[1].request, Request::Delete);
    EXPECT_EQ(calls[1].sysId, 4);
    // A new document is primed on the list's range.
    EXPECT_EQ(calls[2].request, Request::Insert);
    EXPECT_EQ(calls[2].sysId, 0);
    EXPECT_EQ(calls[2].sourceAndSide, "PI");
    drv->press(list(), "?Close");
}

using NoPurchases = PayablesWindows;

TEST_F(NoPurchases, OnlyAddCallsTheForm)
{
    purchaseFormCalls().clear();
    storeDocument({1, 3001, DATE(1, 22, 2026), "PCP", "V001", "60.00", "0.00"});   // only a payment
    run(listWithRecordingForm);
    Window &w = window(kList);
    EXPECT_TRUE(rows(kList).empty());
    for (const char *button : {"?Change:3", "?Delete:3"})
        if (!w.effectivelyDisabled(w.feq(button)))
            drv->press(w, button);
    EXPECT_TRUE(purchaseFormCalls().empty()) << "nothing to change or delete";
    drv->press(w, "?Insert:3");
    ASSERT_EQ(purchaseFormCalls().size(), 1u);
    EXPECT_EQ(purchaseFormCalls()[0].request, Request::Insert);
    drv->press(w, "?Close");
}

TEST_F(PurchaseList, TheAllocationDisplayShowsTheHighlightedDocumentsPayments)
{
    storeAllocation({22, 3001, DATE(1, 22, 2026), 6, 1006, DATE(1, 6, 2026), "60.00", "I"});
    storeAllocation({30, 3002, DATE(2, 2, 2026), 6, 1006, DATE(1, 6, 2026), "0.00", "I"});
    storeAllocation({22, 3001, DATE(1, 22, 2026), 7, 1007, DATE(1, 7, 2026), "10.00", "I"});
    run(listWithRecordingForm);
    drv->type(list(), "?TRN:DATE", "01/06/2026");
    TRN->SYSID = 7;   // the buffer holding another document does not matter
    drv->press(list(), "?DisplayInvoicePaymentAllocation");
    Window &shown = window("DisplayVendorInvoicePaymentAllocation");
    EXPECT_EQ(shown.prop(0, Prop::Text).text(),
              "Allocation for Invoice 1006 for          100.00 on 01/06/2026 from V001");
    EXPECT_EQ(rows("DisplayVendorInvoicePaymentAllocation"),
              (std::vector<std::string>{"3001|01/22/2026|60.00||I|", "3002|02/02/2026|||I|"}));
    drv->press(shown, "?Close");
    EXPECT_FALSE(drv->isOpen("DisplayVendorInvoicePaymentAllocation"));
    EXPECT_EQ(highlighted(kList).substr(0, 4), "1006") << "the list keeps its place";
    drv->press(list(), "?Close");
}

} // namespace
} // namespace tevo::testing
