// The lists' column sorting and column moves driven through the program's
// menu as a bookkeeper drives them: a setup list (departments) and a
// payables list (purchase documents) sorted by a header, ascending then
// descending with the header marked, a column dragged one place, and the
// window opened again as it was left; the purchase list's range (invoices
// of payables only) and a customer's job list's range (that customer's jobs)
// still holding when sorted by another column.
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"

#include "jobcosting/procedures.h"

namespace tevo::testing {
namespace {

struct ListColumns : RoadBooks {

    std::string header(Window &w, int n) { return w.prop(w.feq("?Browse:1"), Prop::ColumnHeader, n).text(); }
    // Two clicks on column n's header: ascending, then descending, each
    // marked in the header.
    void sortBothWays(Window &w, int n, const std::string &title, const std::vector<std::string> &ascending)
    {
        drv.clickHeader(w, "?Browse:1", n);
        EXPECT_EQ(columnCells(w, n), ascending);
        EXPECT_EQ(header(w, n), ">" + title);
        drv.clickHeader(w, "?Browse:1", n);
        EXPECT_EQ(columnCells(w, n), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
        EXPECT_EQ(header(w, n), "<" + title);
    }
    // The list the menu opens, in its own order (`before`), sorted by its
    // description both ways, then closed and opened again: still sorted
    // descending, and still only the rows of its range.
    void sortedByDescriptionOpensAgainSorted(const char *menu, const char *window, const std::vector<std::string> &before,
                                             const std::vector<std::string> &ascending)
    {
        drv.chooseMenu(frame(), menu);
        Window &list = drv.window(window);
        const int description = columnHeaded(list, "Description");
        EXPECT_EQ(columnCells(list, description), before) << "its own order";

        sortBothWays(list, description, "Description", ascending);
        drv.press(list, "?Close");
        ASSERT_FALSE(drv.isOpen(window));

        drv.chooseMenu(frame(), menu);
        Window &again = drv.window(window);
        EXPECT_EQ(header(again, description), "<Description");
        EXPECT_EQ(columnCells(again, description), std::vector<std::string>(ascending.rbegin(), ascending.rend()))
            << "sorted as it was left, still only the range";
        drv.press(again, "?Close");
    }
    // Each column's header without its sort marker, and its width.
    std::vector<std::string> layout(Window &w)
    {
        std::vector<std::string> out;
        for (int n = 1; n <= listRows(w).columnCount(); ++n)
            out.push_back(columnTitle(w, n) + " " + w.prop(w.feq("?Browse:1"), Prop::ColumnWidth, n).text());
        return out;
    }
};

TEST_F(ListColumns, ASetupListKeepsItsSortDirectionAndColumnOrderWhenOpenedAgain)
{
    DeptRecord workshop;
    workshop.CODE = "BLD";
    workshop.NAME = "Workshop";
    workshop.SYSID = 3;
    store(FileId::Dept, workshop);
    startProgram();

    drv.chooseMenu(frame(), "?BrowseDepartments");
    Window &list = drv.window("BrowseDepartments");
    const int name = columnHeaded(list, "Name");
    EXPECT_EQ(columnCells(list, 1), (std::vector<std::string>{"ADM", "BLD", "OPS"})) << "its own order at first";
    EXPECT_EQ(header(list, name), "Name") << "no marker before a sort";

    sortBothWays(list, name, "Name", {"Administration", "Operations", "Workshop"});

    ASSERT_EQ(name, 2);
    drv.dragHeader(list, "?Browse:1", 2, 2, drv.headerCell(list, "?Browse:1", 2).second);
    EXPECT_EQ(header(list, 1), "<Name") << "dragged one place left";
    drv.press(list, "?Close");
    ASSERT_FALSE(drv.isOpen("BrowseDepartments"));

    drv.chooseMenu(frame(), "?BrowseDepartments");
    Window &again = drv.window("BrowseDepartments");
    EXPECT_EQ(header(again, 1), "<Name");
    EXPECT_EQ(CLIP(header(again, 2)), "Code");
    EXPECT_EQ(columnCells(again, 1), (std::vector<std::string>{"Workshop", "Operations", "Administration"}));
    EXPECT_EQ(columnCells(again, 2), (std::vector<std::string>{"BLD", "OPS", "ADM"}));
    drv.press(again, "?Close");
}

TEST_F(ListColumns, APayablesListSortedByAnotherColumnShowsOnlyItsRangeAndOpensAgainSorted)
{
    storeDocument(1, "P", "I", "Timber");
    storeDocument(2, "P", "I", "Cement");
    storeDocument(3, "P", "C", "A cash payment");   // not an invoice: outside the range
    storeDocument(4, "S", "I", "A sales invoice");  // receivables': outside the range
    storeDocument(5, "P", "I", "Paint");
    startProgram();
    sortedByDescriptionOpensAgainSorted("&Payables|&1. Vendor Invoices and Credit Notes", "BrowsePurchaseInvoices",
                                        {"Timber", "Cement", "Paint"}, {"Cement", "Paint", "Timber"});
}

TEST_F(ListColumns, APayablesColumnDraggedOnePlaceKeepsItsPlaceWhenTheListOpensAgain)
{
    storeDocument(1, "P", "I", "Timber");
    storeDocument(2, "P", "I", "Cement");
    startProgram();

    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    const int description = columnHeaded(list, "Description");
    ASSERT_GT(description, 1);
    std::vector<std::string> expected = layout(list);
    std::swap(expected[std::size_t(description - 2)], expected[std::size_t(description - 1)]);
    const std::vector<std::string> descriptions = columnCells(list, description);

    drv.dragHeader(list, "?Browse:1", description, drv.headerCell(list, "?Browse:1", description - 1).first,
                   drv.headerCell(list, "?Browse:1", description).second);
    EXPECT_EQ(layout(list), expected) << "dragged one place left, widths and all";
    EXPECT_EQ(columnCells(list, description - 1), descriptions) << "the rows follow their column";
    drv.press(list, "?Close");
    ASSERT_FALSE(drv.isOpen("BrowsePurchaseInvoices"));

    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &again = drv.window("BrowsePurchaseInvoices");
    EXPECT_EQ(layout(again), expected);
    EXPECT_EQ(columnCells(again, description - 1), descriptions) << "in its own order still: a move sorts nothing";
    EXPECT_EQ(header(again, description - 1), "Description") << "unmarked";
    drv.press(again, "?Close");
}

TEST_F(ListColumns, ACustomersJobListSortedByAnotherColumnShowsOnlyThatCustomersJobs)
{
    const struct {
        const char *number, *customer, *description;
    } jobs[] = {{"A100", "ACME", "Roofing"}, {"A200", "ACME", "Decking"}, {"A300", "ACME", "Gutters"},
                {"B100", "BIRCH", "Attic"}};   // another customer's: outside the range
    std::int32_t sysid = 100;
    for (const auto &j : jobs) {
        JobsRecord r;
        r.SYSID = ++sysid;
        r.JOBNUMBER = j.number;
        r.CUSTOMER = j.customer;
        r.DESCRIPTION = j.description;
        store(FileId::Jobs, r);
    }
    // The jobs of one customer, as a customer's record opens them.
    replace("BrowseJobs", [] { tevojobs::SelectCustomerJob("ACME"); });
    startProgram();
    sortedByDescriptionOpensAgainSorted("&Jobs|&Jobs", "SelectCustomerJob", {"Roofing", "Decking", "Gutters"},
                                        {"Decking", "Gutters", "Roofing"});
}

} // namespace
} // namespace tevo::testing
