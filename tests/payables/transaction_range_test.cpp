// PurchaseTransactionRange driven headless: an unknown vendor code opens
// the vendor pick list (choosing fills the entry, cancelling keeps the
// focus and the typed code), the lookup buttons, a date entry refusing text
// that is not a date, and the values entered shown again by the next
// window, a due-date report's after a log's, with the window's place kept
// under its name. A code typed in small letters selects its vendor's
// documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/transaction_range.h"
#include "tests/payables/support/transaction_reports.h"

namespace tevo::testing {
namespace {

constexpr const char *kPickList = "SelectVendor";

struct TransactionRangeWindow : DatedReports {
    Window &range() { return window(kRangeWindow); }
    std::string shows(std::string_view control) { return trimmed(drv->shows(range(), control)); }
    // Chooses the pick list's highlighted vendor; its code.
    std::string choose()
    {
        EXPECT_TRUE(drv->isOpen(kPickList));
        const std::string chosen = highlighted(kPickList);
        drv->press(window(kPickList), "?SELECT:2");
        drv->settle();
        return chosen;
    }
    void cancelPickList()
    {
        ASSERT_TRUE(drv->isOpen(kPickList));
        drv->press(window(kPickList), "?CLOSE");
        drv->settle();
    }
};

TEST_F(TransactionRangeWindow, AnUnknownCodeOpensThePickListWhoseChoiceFillsTheEntry)
{
    run(tevopays::PurchaseTransactionRange);
    drv->type(range(), transactionrange::FromCode, "ZZZ");
    const std::string chosen = choose();
    EXPECT_FALSE(chosen.empty());
    EXPECT_EQ(shows(transactionrange::FromCode), chosen);

    drv->type(range(), transactionrange::ToCode, "QQQ");
    cancelPickList();
    EXPECT_FALSE(drv->isOpen(kPickList));
    EXPECT_EQ(shows(transactionrange::ToCode), "QQQ");
    EXPECT_EQ(range().focus(), range().feq(transactionrange::ToCode));

    // A code on file, whatever its letters' case, opens nothing.
    drv->type(range(), transactionrange::ToCode, "beta02");
    EXPECT_FALSE(drv->isOpen(kPickList));
    drv->press(range(), "?Continue");
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(FromCustomerCode.str(), chosen);
    EXPECT_EQ(ToCustomerCode.str(), "beta02");
}

TEST_F(TransactionRangeWindow, TheLookupButtonsChooseAVendorAndKeepTheCodeOnCancel)
{
    run(tevopays::PurchaseTransactionRange);
    drv->press(range(), transactionrange::FromLookup);
    const std::string chosen = choose();
    EXPECT_EQ(shows(transactionrange::FromCode), chosen);

    drv->type(range(), transactionrange::ToCode, "DA");
    EXPECT_FALSE(drv->isOpen(kPickList));
    drv->press(range(), transactionrange::ToLookup);
    cancelPickList();
    EXPECT_EQ(shows(transactionrange::ToCode), "DA");
    drv->press(range(), "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
}

TEST_F(TransactionRangeWindow, TextThatIsNotADateIsRefusedAtTheEntry)
{
    FromDate = kToday - 7;
    run(tevopays::PurchaseTransactionRange);
    EXPECT_EQ(shows(transactionrange::FromDate), day(7));
    drv->type(range(), transactionrange::FromDate, "not a date");
    EXPECT_EQ(range().focus(), range().feq(transactionrange::FromDate));
    EXPECT_EQ(FromDate, kToday - 7) << "nothing taken";
    drv->type(range(), transactionrange::FromDate, day(3));
    drv->type(range(), transactionrange::ToDate, day(1));
    drv->press(range(), "?Continue");
    drv->settle();
    EXPECT_EQ(response, 1);
    EXPECT_EQ(FromDate, kToday - 3);
    EXPECT_EQ(ToDate, kToday - 1);
}

TEST_F(TransactionRangeWindow, ALogsValuesAreShownAgainByADueDateReportsWindow)
{
    auto log = datedReports()[0].make();
    bool ended = false;
    start(*log, ended);
    drv->type(range(), transactionrange::FromCode, "acme01");
    drv->type(range(), transactionrange::ToCode, "acme01");
    drv->type(range(), transactionrange::FromDate, day(12));
    drv->type(range(), transactionrange::ToDate, day(0));
    EXPECT_FALSE(drv->isOpen(kPickList)) << "acme01 is ACME01's code";
    drv->press(range(), "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreviewWindow); }));
    drv->press(window(kPreviewWindow), "?Close");
    drv->settle();
    ASSERT_TRUE(ended);
    EXPECT_EQ(column(log->Pages, translog::InvoiceNumber), (std::vector<std::string>{"1010", "1008", "1001"}));
    EXPECT_NE(programIni.TryFetch(kRangeWindow, "XPos"), "") << "the window's place";

    auto dueDates = datedReports()[2].make();
    start(*dueDates, ended);
    ASSERT_TRUE(drv->isOpen(kRangeWindow));
    EXPECT_EQ(shows(transactionrange::FromCode), "acme01");
    EXPECT_EQ(shows(transactionrange::ToCode), "acme01");
    EXPECT_EQ(shows(transactionrange::FromDate), day(12));
    EXPECT_EQ(shows(transactionrange::ToDate), day(0));
    drv->press(range(), "?Cancel");
    drv->settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, 2);
}

} // namespace
} // namespace tevo::testing
