// The common pattern of the payables lists, one table over the procedures:
// opened plainly (request 0) Select is hidden and Close answers 1; opened to
// pick (4) Select shows, and is enabled and the default only while the
// list has rows, and Close answers 2; opened to view (6) Add, Edit and
// Delete call no form. A list or form of the library is added as a row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dictionary/globals.h"
#include "payables/procedures.h"
#include "support/payables_windows.h"

namespace tevo::testing {
namespace {

struct ListRow {
    const char *procedure;
    std::function<void()> call;
};

const ListRow kLists[] = {
    {"BrowsePurchaseInvoices", tevopays::BrowsePurchaseInvoices},
    {"DisplayVendorPaymentAllocation",
     [] { tevopays::DisplayVendorPaymentAllocation(50, DATE(2, 1, 2026), "V001", 50.0); }},
    {"DisplayVendorInvoicePaymentAllocation",
     [] { tevopays::DisplayVendorInvoicePaymentAllocation(12, 1012, DATE(1, 12, 2026), "V001", 80.0); }},
};

struct ListPattern : PayablesWindows {
    // A row for each list of the table.
    void storeRows()
    {
        storeDocument({12, 1012, DATE(1, 12, 2026), "PII", "V001", "80.00", "0.00"});
        storeAllocation({50, 501, DATE(2, 1, 2026), 12, 1012, DATE(1, 12, 2026), "80.00", "I"});
    }
    Window &open(const ListRow &row, int request)
    {
        run(row.call, request);
        return window(row.procedure);
    }
    void close(Window &w, int answer)
    {
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, answer);
    }
};

TEST_F(ListPattern, OpenedPlainlySelectIsHiddenAndCloseCompletes)
{
    storeRows();
    for (const ListRow &row : kLists) {
        SCOPED_TRACE(row.procedure);
        Window &w = open(row, Request::None);
        const int select = w.feq("?Select:2");
        EXPECT_TRUE(w.effectivelyHidden(select));
        EXPECT_TRUE(w.effectivelyDisabled(select));
        close(w, Response::Completed);
    }
}

TEST_F(ListPattern, OpenedToPickSelectIsTheDefaultOnlyWhileThereAreRows)
{
    for (bool rows : {false, true}) {
        if (rows)
            storeRows();
        for (const ListRow &row : kLists) {
            SCOPED_TRACE(std::string(row.procedure) + (rows ? " with rows" : " empty"));
            Window &w = open(row, Request::Select);
            const int select = w.feq("?Select:2");
            EXPECT_FALSE(w.effectivelyHidden(select));
            EXPECT_EQ(w.effectivelyDisabled(select), !rows);
            EXPECT_EQ(w.prop(select, Prop::Default).number().toInt64(), rows ? 1 : 0);
            close(w, Response::Cancelled);
        }
    }
}

TEST_F(ListPattern, OpenedToViewNoFormIsCalled)
{
    storeRows();
    for (const ListRow &row : kLists) {
        SCOPED_TRACE(row.procedure);
        Window &w = open(row, Request::View);
        ASSERT_GT(w.list(w.feq("?Browse:1"))->rows(), 0);
        for (const char *update : {"?Insert:3", "?Change:3", "?Delete:3"}) {
            const int feq = w.feq(update);
            if (feq == 0 || w.effectivelyDisabled(feq) || w.effectivelyHidden(feq))
                continue;
            drv->press(w, update);
            EXPECT_EQ(openWindows().back(), &w) << update << " opened a window";
        }
        close(w, Response::Completed);
    }
}

} // namespace
} // namespace tevo::testing
