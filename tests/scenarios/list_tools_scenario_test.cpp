// The list tools of a payables list driven from the program's menu as a
// bookkeeper drives them, headless: the popup's "Add Filter of" narrowing
// the rows within the list's own range and "Void Filter" bringing them
// back, both exports written and handed to the desktop's program, and a
// column hidden from the popup still hidden when the window opens again.
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "runtime/system/desktop_open.h"

namespace tevo::testing {
namespace {

constexpr const char *kPurchases = "&Payables|&1. Vendor Invoices and Credit Notes";

struct ListTools : RoadBooks {
    std::shared_ptr<RecordingDesktop> desktop = std::make_shared<RecordingDesktop>();

    void SetUp() override
    {
        RoadBooks::SetUp();
        installDesktopService(desktop);
        // The purchase list's range holds payables invoices only: a cash
        // payment and a sales invoice of the same description stay out.
        storeDocument(1, "P", "I", "Timber");
        storeDocument(2, "P", "I", "Cement");
        storeDocument(3, "P", "C", "Cement");
        storeDocument(4, "S", "I", "Cement");
        storeDocument(5, "P", "I", "Paint");
    }
    void TearDown() override
    {
        installDesktopService(nullptr);
        RoadBooks::TearDown();
    }

    Window &purchases()
    {
        drv.chooseMenu(drv.window("MainMenu"), kPurchases);
        return drv.window("BrowsePurchaseInvoices");
    }
    static std::string contents(const std::filesystem::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Whether the desktop was asked to open `name` of the working directory.
    bool opened(const std::string &name) const
    {
        for (const std::string &asked : desktop->asked())
            if (std::filesystem::path(asked).filename() == name
                && std::filesystem::equivalent(asked, std::filesystem::current_path() / name))
                return true;
        return false;
    }
};

TEST_F(ListTools, AddFilterOfNarrowsWithinTheListsRangeAndVoidFilterBringsTheRowsBack)
{
    startProgram();
    Window &list = purchases();
    const int description = columnHeaded(list, "Description");
    ASSERT_NE(description, 0);
    const std::vector<std::string> all{"Timber", "Cement", "Paint"};
    ASSERT_EQ(columnCells(list, description), all) << "the payables invoices only";

    chooseFromPopup(drv, list, 2, description, "Add Filter of (Description=Cement)");
    EXPECT_EQ(columnCells(list, description), std::vector<std::string>{"Cement"})
        << "the invoice only: the cash payment and the sales invoice stay outside the list's range";

    chooseFromPopup(drv, list, 1, description, "Void Filter");
    EXPECT_EQ(columnCells(list, description), all);
    drv.press(list, "?Close");
    EXPECT_TRUE(problems.empty());
}

TEST_F(ListTools, BothExportsWriteTheListsRowsAndTheDesktopIsAskedToOpenThem)
{
    startProgram();
    Window &list = purchases();
    const int description = columnHeaded(list, "Description");
    ASSERT_NE(description, 0);

    chooseFromPopup(drv, list, 1, description, "Export to ASCII (BrowsePurchaseInvoices.CSV)");
    const std::string text = contents("BrowsePurchaseInvoices.CSV");
    EXPECT_EQ(text.rfind("# Records=0000003\r\n", 0), 0u) << text;
    for (const char *shown : {"Timber", "Cement", "Paint"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(opened("BrowsePurchaseInvoices.CSV"));

    // What the list shows at the time: a filter on, one row.
    chooseFromPopup(drv, list, 3, description, "Add Filter of (Description=Paint)");
    chooseFromPopup(drv, list, 1, description, "Export to HTML (BrowsePurchaseInvoices.HTM)");
    const std::string page = contents("BrowsePurchaseInvoices.HTM");
    EXPECT_NE(page.find("Paint"), std::string::npos);
    EXPECT_EQ(page.find("Timber"), std::string::npos) << "filtered out";
    EXPECT_TRUE(opened("BrowsePurchaseInvoices.HTM"));
    EXPECT_EQ(desktop->asked().size(), 2u);
    drv.press(list, "?Close");
    EXPECT_TRUE(problems.empty());
}

TEST_F(ListTools, AColumnHiddenFromThePopupIsStillHiddenWhenTheListOpensAgain)
{
    startProgram();
    Window &list = purchases();
    const int description = columnHeaded(list, "Description");
    ASSERT_NE(description, 0);
    const int columns = listRows(list).columnCount();

    chooseFromPopup(drv, list, 1, description, "Hide Column");
    EXPECT_EQ(columnHeaded(list, "Description"), 0);
    EXPECT_EQ(listRows(list).columnCount(), columns - 1);
    drv.press(list, "?Close");
    ASSERT_FALSE(drv.isOpen("BrowsePurchaseInvoices"));

    Window &again = purchases();
    EXPECT_EQ(columnHeaded(again, "Description"), 0) << "still hidden";
    EXPECT_EQ(listRows(again).columnCount(), columns - 1);
    EXPECT_EQ(listRows(again).rows(), 3);
    drv.press(again, "?Close");
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace tevo::testing
