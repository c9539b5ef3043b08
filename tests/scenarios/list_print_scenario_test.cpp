// A payables list printed from its popup as a bookkeeper prints it: the
// purchase documents opened from the menu, a right click on a row, "Print
// Page", and the program's print preview showing the rows the list shows,
// which its "Print Page" sends to the printer.
#include "scenarios/support/road_books.h"

#include "runtime/values/strfuncs.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/menu.h"
#include "tests/support/caught_prints.h"

namespace tevo::testing {
namespace {

struct ListPrint : RoadBooks, CaughtPrints {
    void addInvoice(std::int32_t sysid, const char *description)
    {
        TransRecord t;
        t.SYSID = sysid;
        t.INVOICENUMBER = sysid;
        t.DATE = 80000 + sysid;
        t.CUSTOMER = "ACME";
        t.SOURCE = "P";
        t.INVOICEORCASH = "I";
        t.TYPE = "I";
        t.DESCRIPTION = description;
        store(FileId::Trans, t);
    }
    // The popup entry's number as a user's choice counts it; 0 when absent.
    int choice(std::string_view text)
    {
        const std::vector<PopupEntry> &entries = drv.view().lastPopupEntries();
        for (int n = 1; choosableEntry(entries, n) >= 0; ++n)
            if (entries[std::size_t(choosableEntry(entries, n))].text == text)
                return n;
        return 0;
    }
};

TEST_F(ListPrint, PrintPageFromThePopupShowsTheListsRowsInThePreview)
{
    addInvoice(1, "Timber");
    addInvoice(2, "Cement");
    addInvoice(3, "Paint");
    startProgram();
    drv.chooseMenu(drv.window("MainMenu"), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    const ListModel &rows = *list.list(list.feq("?Browse:1"));
    ASSERT_EQ(rows.rows(), 3);

    drv.view().answerPopups({0});
    drv.rightClick(list, "?Browse:1", 1, 1);
    const int print = choice("Print Page");
    ASSERT_GT(print, 0) << "the popup offers Print Page";
    drv.view().answerPopups({print});
    drv.rightClick(list, "?Browse:1", 1, 1);

    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
    Window &preview = drv.window("Print Preview");
    EXPECT_EQ(trimBoth(drv.shows(preview, "?PageCount")), "of 1");
    EXPECT_TRUE(printed.empty()) << "nothing goes to the printer unless asked";
    drv.press(preview, "?PrintPage");
    ASSERT_EQ(printed.size(), 1u);
    const Page &page = printed[0].pages.at(0);
    for (const char *description : {"Timber", "Cement", "Paint"})
        EXPECT_NE(page.findText(description), nullptr) << description;
    EXPECT_NE(page.findText("3 Records"), nullptr);
    EXPECT_NE(page.findText("Description"), nullptr) << "the column's title";
    EXPECT_TRUE(printed[0].landscape);
    drv.press(preview, "?Close");
    EXPECT_FALSE(drv.isOpen("Print Preview"));
    EXPECT_EQ(rows.rows(), 3) << "the list shows the rows it showed";
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
