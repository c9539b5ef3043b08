// The vendor payments list driven headless: only payables payments and
// refunds on every tab (refunds' figures negated), "&Print Checks" only on
// the unpaid tab, "&Tag" through the toggle, and the tags left from
// earlier runs when the list opens: kept and numbered above, removed under
// the tag file held exclusively, or kept whole when that file is in use or
// the removal stops part-way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "framework/reportmanager.h"
#include "payables/payment_list.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message.h"
#include "support/payment_tags.h"

namespace tevo::testing {
namespace {

constexpr const char *kPaymentList = "BrowseVendorPayments";
constexpr const char *kRemoveTags = "Remove Tags on all Transactions?";
constexpr const char *kKept = "Not all tags were removed, so the tag file was kept.";

void noPaymentForm()
{
    GlobalRequest = Request::None;
    GlobalResponse = Response::Cancelled;
}
void listWithoutForm() { tevopays::browseVendorPayments(&noPaymentForm); }

struct PaymentList : PaymentTags {
    Window &list() { return window(kPaymentList); }
    // Every row of the tab, page by page from the top.
    std::vector<std::string> everyRow(const char *tab)
    {
        drv->chooseTab(list(), tab);
        drv->scroll(list(), "?Browse:1", event::ScrollTop);
        std::vector<std::string> all = rows(kPaymentList);
        for (int pages = 0; pages < 100; ++pages) {
            drv->scroll(list(), "?Browse:1", event::PageDown);
            const std::vector<std::string> page = rows(kPaymentList);
            bool added = false;
            for (const std::string &r : page)
                if (std::find(all.begin(), all.end(), r) == all.end()) {
                    all.push_back(r);
                    added = true;
                }
            if (!added)
                break;
        }
        return all;
    }
    // The row whose first cell is `number`, highlighted.
    void highlight(const char *number)
    {
        drv->scroll(list(), "?Browse:1", event::ScrollTop);
        const std::vector<std::string> shown = rows(kPaymentList);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].rfind(std::string(number) + "|", 0) == 0) {
                drv->selectRow(list(), "?Browse:1", int(i) + 1);
                return;
            }
        ADD_FAILURE() << "no row " << number;
    }
    // The icon in front of each row's number, by the number.
    std::map<std::int32_t, std::string> icons()
    {
        const Queue *q = list().list(list().feq("?Browse:1"))->from();
        std::map<std::int32_t, std::string> out;
        for (std::size_t i = 1; i <= q->records(); ++i) {
            const auto *row = static_cast<const tevopays::PaymentListRow *>(q->entry(i));
            out[byValue(row->INVOICENUMBER)] = row->TagIcon.str();
        }
        return out;
    }
    void closeList()
    {
        drv->press(list(), "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
    }
};

TEST_F(PaymentList, EveryTabShowsPayablesPaymentsAndRefundsOnly)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"},
               {2, 502, "PCP", "V002", "60.00", "0.00", true, false, true},
               {3, 503, "PCR", "V001", "80.00", "80.00"},
               {4, 701, "PII", "V001", "90.00", "90.00"},
               {5, 702, "PIC", "V001", "10.00", "10.00"},
               {6, 703, "PII", "V002", "25.00", "0.00", true},
               {7, 801, "RII", "C001", "20.00", "20.00"},
               {8, 802, "RCP", "C001", "20.00", "20.00"},
               {9, 803, "RCP", "C002", "30.00", "0.00", true}});
    run(listWithoutForm);
    Window &w = list();
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Payments to Vendors");
    const std::string payment = "501|03/02/2026|No|V001|Document 501|Main Account|P|80.00|80.00|";
    const std::string paid = "502|03/03/2026|Yes|V002|Document 502|Main Account|P|60.00||Y";
    const std::string refund = "503|03/04/2026|No|V001|Document 503|Main Account|R|-80.00|-80.00|";
    const struct {
        const char *tab;
        std::vector<std::string> rows;
        bool printChecks;
    } cases[] = {
        {"By Vendor (&Un-Paid)", {payment, refund}, true},
        {"By Source, IC, && Invoice &Number", {payment, paid, refund}, false},
        {"&By Bank Account && Date", {payment, paid, refund}, false},
        {"By &Vendor (Paid)", {paid}, false},
    };
    EXPECT_TRUE(w.effectivelyDisabled(w.feq("?PrintChecks"))) << "the first tab is in front at the start";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(everyRow(c.tab), c.rows);
        EXPECT_EQ(!w.effectivelyDisabled(w.feq("?PrintChecks")), c.printChecks);
    }
    closeList();
}

TEST_F(PaymentList, TagTogglesTheHighlightedPaymentAndRefusesARefund)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}, {3, 503, "PCR", "V001", "80.00", "80.00"}});
    run(listWithoutForm);
    using Icons = std::map<std::int32_t, std::string>;
    EXPECT_EQ(icons(), (Icons{{501, "~UnTagged.ico"}, {503, "~UnTagged.ico"}}));
    highlight("501");
    drv->press(list(), "?Tag");
    EXPECT_EQ(taggedDocs(), std::set<std::int32_t>{1});
    EXPECT_EQ(tagRows(), std::set<std::int32_t>{1});
    EXPECT_EQ(icons(), (Icons{{501, "~Tagged.ico"}, {503, "~UnTagged.ico"}})) << "the list shows it at once";
    highlight("503");
    script->expectMessage("Only payments can be tagged for checks.", button::Ok);
    drv->press(list(), "?Tag");
    EXPECT_EQ(taggedDocs(), std::set<std::int32_t>{1});
    highlight("501");
    drv->press(list(), "?Tag");
    EXPECT_EQ(taggedDocs(), std::set<std::int32_t>{});
    EXPECT_EQ(tagRows(), std::set<std::int32_t>{});
    closeList();
    EXPECT_EQ(script->problems(), "");
}

TEST_F(PaymentList, TheAllocationDisplayShowsTheHighlightedPayment)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00"}, {2, 502, "PCP", "V002", "60.00", "0.00", true}});
    storeAllocation({2, 502, DATE(3, 3, 2026), 40, 1040, DATE(2, 20, 2026), "60.00", "I"});
    run(listWithoutForm);
    highlight("502");
    drv->press(list(), "?DisplayPaymentAllocation");
    Window &display = window("DisplayVendorPaymentAllocation");
    EXPECT_EQ(display.prop(0, Prop::Text).text(), "Allocation for payment of           60.00 on 03/03/2026 from V002");
    EXPECT_EQ(rows("DisplayVendorPaymentAllocation"), std::vector<std::string>{"1040|02/20/2026|60.00||I|"});
    drv->press(display, "?Close");
    drv->settle();
    closeList();
}

// "No" keeps the tags, and the list's next tag is numbered above them.
TEST_F(PaymentList, KeptTagsStayAndTheNextTagIsNumberedAboveThem)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00", false, true},
               {2, 502, "PCP", "V001", "60.00", "60.00", false, true},
               {3, 504, "PCP", "V002", "40.00", "40.00"}});
    script->expectMessage(kRemoveTags, button::No, "Initialize Tags");
    run(listWithoutForm);
    EXPECT_EQ(taggedDocs(), (std::set<std::int32_t>{1, 2}));
    highlight("504");
    drv->press(list(), "?Tag");
    EXPECT_EQ(tagIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(tagRows(), taggedDocs());
    closeList();
    EXPECT_EQ(script->problems(), "");
}

// Answered "Yes": every document of every ledger loses its tag and the tag
// file is emptied, so numbering starts again.
TEST_F(PaymentList, RemovingAllTagsClearsEveryLedgersTagsAndEmptiesTheFile)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00", false, true},
               {2, 801, "RCP", "C001", "20.00", "20.00", false, true},
               {3, 504, "PCP", "V002", "40.00", "40.00"}});
    script->expectMessage(kRemoveTags, button::Yes, "Initialize Tags");
    run(listWithoutForm);
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPaymentList); }));
    EXPECT_EQ(taggedDocs(), std::set<std::int32_t>{});
    EXPECT_EQ(tagRows(), std::set<std::int32_t>{});
    highlight("504");
    drv->press(list(), "?Tag");
    EXPECT_EQ(tagIds(), std::vector<std::int32_t>{1});
    closeList();
    EXPECT_EQ(script->problems(), "");
}

// Another list holds the tag file: the removal needs it alone, so it is
// refused with the stop box and no document loses its tag.
TEST_F(PaymentList, RemovingTagsWhileAnotherWindowHoldsTheTagFileUntagsNothing)
{
    storeDocs({{1, 501, "PCP", "V001", "80.00", "80.00", false, true},
               {2, 502, "PCP", "V001", "60.00", "60.00", false, true}});
    script->expectMessage(kRemoveTags, button::No, "Initialize Tags");
    run(listWithoutForm);
    Window &first = list();
    script->expectMessage(kRemoveTags, button::Yes, "Initialize Tags");
    script->expectMessage("attempting to open Tag2Prnt", button::Ok, "File Open Error");
    script->expectMessage("Exclusive access to Tag File Required", button::No, std::string(kStopCaption));
    run(listWithoutForm);
    ASSERT_TRUE(drv->waitUntil([&] { return &list() != &first; }));
    EXPECT_EQ(taggedDocs(), (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(tagRows(), (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(script->problems(), "");
    closeList();
    drv->press(first, "?Close");
    drv->settle();
}

// The removal stopped part-way, by a failed write or by Cancel: the
// documents it reached lost their tags, the others keep theirs, and the
// tag file keeps every row, so the question comes back next time.
TEST_F(PaymentList, ARemovalStoppedPartWayKeepsTheTagFile)
{
    std::vector<Doc> docs;
    for (int i = 1; i <= 60; ++i)
        docs.push_back({i, 500 + i, "PCP", "V001", "10.00", "10.00", false, true});
    storeDocs(docs);
    const std::set<std::int32_t> rows = tagRows();

    // A failed write: the file layer says so, the run stops there.
    RefuseFrom refuse(FileOp::Update, 2);
    script->expectMessage(kRemoveTags, button::Yes, "Initialize Tags");
    script->expectMessage("changing a record of Trans", button::Ok, "Record Not Changed");
    script->expectMessage(kKept, button::Ok, "Initialize Tags");
    run([&] {
        Access::Trans->UseFile(FileManager::kUseSetUp);
        Access::Trans->Driver()->indexed()->callbacks().add(&refuse);
        listWithoutForm();
        Access::Trans->Driver()->indexed()->callbacks().remove(&refuse);
    });
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPaymentList); }));
    EXPECT_EQ(refuse.attempts, 2);
    EXPECT_EQ(taggedDocs().size(), 59u);
    EXPECT_EQ(tagRows(), rows);
    closeList();

    // Cancel once the first documents are untagged: the run is caught
    // halfway on the manual clock, a record a tick.
    ReportManager::OneRecordPerTickByDefault = true;
    struct Reset {
        ~Reset() { ReportManager::OneRecordPerTickByDefault = false; }
    } reset;
    script->expectMessage(kRemoveTags, button::Yes, "Initialize Tags");
    script->expectMessage(kKept, button::Ok, "Initialize Tags");
    run(listWithoutForm);
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("Processing Records") && taggedDocs().size() < 59u; }));
    drv->press(window("Processing Records"), "?Progress:Cancel");
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPaymentList); }));
    EXPECT_GT(taggedDocs().size(), 0u);
    EXPECT_EQ(tagRows(), rows);
    closeList();
    EXPECT_EQ(script->problems(), "");
}

} // namespace
} // namespace tevo::testing
