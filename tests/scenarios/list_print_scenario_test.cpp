// A payables list printed from its popup as a bookkeeper prints it: the
// purchase documents opened from the menu, a right click on a row, "Print
// Page", and the program's print preview showing the rows the list shows,
// which its "Print Page" sends to the printer.
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"

#include "runtime/values/strfuncs.h"
#include "tests/support/caught_prints.h"

namespace tevo::testing {
namespace {

struct ListPrint : RoadBooks, CaughtPrints {};

TEST_F(ListPrint, PrintPageFromThePopupShowsTheListsRowsInThePreview)
{
    storeDocument(1, "P", "I", "Timber");
    storeDocument(2, "P", "I", "Cement");
    storeDocument(3, "P", "I", "Paint");
    startProgram();
    drv.chooseMenu(drv.window("MainMenu"), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    const ListModel &rows = listRows(list);
    ASSERT_EQ(rows.rows(), 3);

    ASSERT_TRUE(chooseFromPopup(drv, list, 1, 1, "Print Page"));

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
