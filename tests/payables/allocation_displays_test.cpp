// The allocation displays driven headless: the SALLOC rows of the one
// payment or document they are called for, in key order, their captions
// made from their arguments, and a row picked from them left in the buffer
// although SALLOC has no unique key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "payables/procedures.h"
#include "support/payables_windows.h"

namespace tevo::testing {
namespace {

struct AllocationDisplays : PayablesWindows {
    void SetUp() override
    {
        PayablesWindows::SetUp();
        // Payment 50 went to a credit note and an invoice by the automatic
        // run; invoice 60 was settled by two payments; payment 70 went to
        // another vendor's invoice.
        storeAllocation({50, 501, DATE(2, 1, 2026), 12, 1012, DATE(1, 12, 2026), "80.00", "I"});
        storeAllocation({50, 501, DATE(2, 1, 2026), 11, 2011, DATE(1, 11, 2026), "-30.00", "C"});
        storeAllocation({51, 502, DATE(2, 3, 2026), 60, 1060, DATE(1, 20, 2026), "25.00", "I"});
        storeAllocation({52, 503, DATE(2, 4, 2026), 60, 1060, DATE(1, 20, 2026), "75.00", "I"});
        storeAllocation({70, 701, DATE(2, 5, 2026), 80, 1080, DATE(1, 25, 2026), "9.00", "I"});
    }
};

struct DisplayCase {
    const char *procedure;
    std::function<void()> call;
    const char *caption;
    std::vector<std::string> headings;   // the first two
    std::vector<std::string> rows;
};

TEST_F(AllocationDisplays, EachListsTheRowsOfItsIdUnderACaptionOfItsArguments)
{
    const DisplayCase cases[] = {
        {"DisplayVendorPaymentAllocation",
         [] { tevopays::DisplayVendorPaymentAllocation(50, DATE(2, 1, 2026), "V001", 50.0); },
         "Allocation for payment of           50.00 on 02/01/2026 from V001",
         {"Invoice Number", "Invoice Date"},
         {"2011|01/11/2026|-30.00||C|", "1012|01/12/2026|80.00||I|"}},
        {"DisplayVendorInvoicePaymentAllocation",
         [] { tevopays::DisplayVendorInvoicePaymentAllocation(60, 1060, DATE(1, 20, 2026), "V003", 100.0); },
         "Allocation for Invoice 1060 for          100.00 on 01/20/2026 from V003",
         {"Payment Number", "Payment Date"},
         {"502|02/03/2026|25.00||I|", "503|02/04/2026|75.00||I|"}},
        // Never allocated: an empty list.
        {"DisplayVendorPaymentAllocation",
         [] { tevopays::DisplayVendorPaymentAllocation(99, DATE(3, 1, 2026), "V009", 12.5); },
         "Allocation for payment of           12.50 on 03/01/2026 from V009",
         {"Invoice Number", "Invoice Date"},
         {}},
    };
    for (const DisplayCase &c : cases) {
        SCOPED_TRACE(c.caption);
        run(c.call);
        Window &w = window(c.procedure);
        EXPECT_EQ(w.prop(0, Prop::Text).text(), c.caption);
        const ListModel *l = w.list(w.feq("?Browse:1"));
        ASSERT_EQ(l->columnCount(), 6);
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_EQ(l->columns().columns[i].header.value_or(""), c.headings[i]);
        EXPECT_EQ(l->columns().columns[5].header.value_or(""), "Customer Reference");
        EXPECT_EQ(rows(c.procedure), c.rows);
        for (const char *update : {"?Insert:3", "?Change:3", "?Delete:3"})
            EXPECT_EQ(w.feq(update), 0) << "a display updates nothing";
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        EXPECT_NE(programIni.TryFetch(c.procedure, "XPos"), "") << "its place kept under its name";
    }
}

TEST_F(AllocationDisplays, ARowPickedIsLeftInTheBufferThoughNoKeyIsUnique)
{
    SALLOCRecord picked;
    drv->start([&] {
        GlobalRequest = Request::Select;
        tevopays::DisplayVendorInvoicePaymentAllocation(60, 1060, DATE(1, 20, 2026), "V003", 100.0);
        response = GlobalResponse;
        picked = *SAL;
    });
    Window &w = window("DisplayVendorInvoicePaymentAllocation");
    drv->selectRow(w, "?Browse:1", 2);
    drv->press(w, "?Select:2");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(picked.PAYMENTSYSID, 52);
    EXPECT_EQ(picked.PAYMENTNUMBER, 503);
    EXPECT_EQ(Decimal(picked.AMOUNT), *Decimal::parse("75"));
}

} // namespace
} // namespace tevo::testing
