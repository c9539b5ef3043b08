// The list tools of a payables list driven from the program's menu as a
// bookkeeper drives them, headless: the popup's "Add Filter of" narrowing
// the rows within the list's own range and "Void Filter" bringing them
// back, both exports written and handed to the desktop's program, and a
// column hidden from the popup still hidden when the window opens again.
#include "scenarios/support/road_books.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "runtime/system/desktop_open.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/menu.h"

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
    ListModel &rowsOf(Window &w) { return *w.list(w.feq("?Browse:1")); }
    // The column headed `text` (a sort marker aside); 0 when none is.
    int headed(Window &w, std::string_view text)
    {
        for (int n = 1; n <= rowsOf(w).columnCount(); ++n) {
            std::string h = w.prop(w.feq("?Browse:1"), Prop::ColumnHeader, n).text();
            if (!h.empty() && (h.front() == '>' || h.front() == '<'))
                h.erase(0, 1);
            if (CLIP(h) == text)
                return n;
        }
        return 0;
    }
    std::vector<std::string> cells(Window &w, int column)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= rowsOf(w).rows(); ++r)
            out.emplace_back(CLIP(rowsOf(w).cell(r, column)));
        return out;
    }
    // A right click on a cell, then the popup's entry `text` chosen at a
    // second one (the first shows what the popup holds for that cell).
    void fromPopup(Window &w, int row, int column, std::string_view text)
    {
        drv.view().answerPopups({0});
        drv.rightClick(w, "?Browse:1", row, column);
        const std::vector<PopupEntry> &entries = drv.view().lastPopupEntries();
        int chosen = 0;
        for (int n = 1; chosen == 0 && choosableEntry(entries, n) >= 0; ++n)
            if (entries[std::size_t(choosableEntry(entries, n))].text == text)
                chosen = n;
        ASSERT_NE(chosen, 0) << "no entry \"" << text << "\" in the popup";
        drv.view().answerPopups({chosen});
        drv.rightClick(w, "?Browse:1", row, column);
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
    const int description = headed(list, "Description");
    ASSERT_NE(description, 0);
    const std::vector<std::string> all{"Timber", "Cement", "Paint"};
    ASSERT_EQ(cells(list, description), all) << "the payables invoices only";

    fromPopup(list, 2, description, "Add Filter of (Description=Cement)");
    EXPECT_EQ(cells(list, description), std::vector<std::string>{"Cement"})
        << "the invoice only: the cash payment and the sales invoice stay outside the list's range";

    fromPopup(list, 1, description, "Void Filter");
    EXPECT_EQ(cells(list, description), all);
    drv.press(list, "?Close");
    EXPECT_TRUE(problems.empty());
}

TEST_F(ListTools, BothExportsWriteTheListsRowsAndTheDesktopIsAskedToOpenThem)
{
    startProgram();
    Window &list = purchases();
    const int description = headed(list, "Description");
    ASSERT_NE(description, 0);

    fromPopup(list, 1, description, "Export to ASCII (BrowsePurchaseInvoices.CSV)");
    const std::string text = contents("BrowsePurchaseInvoices.CSV");
    EXPECT_EQ(text.rfind("# Records=0000003\r\n", 0), 0u) << text;
    for (const char *shown : {"Timber", "Cement", "Paint"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(opened("BrowsePurchaseInvoices.CSV"));

    // What the list shows at the time: a filter on, one row.
    fromPopup(list, 3, description, "Add Filter of (Description=Paint)");
    fromPopup(list, 1, description, "Export to HTML (BrowsePurchaseInvoices.HTM)");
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
    const int description = headed(list, "Description");
    ASSERT_NE(description, 0);
    const int columns = rowsOf(list).columnCount();

    fromPopup(list, 1, description, "Hide Column");
    EXPECT_EQ(headed(list, "Description"), 0);
    EXPECT_EQ(rowsOf(list).columnCount(), columns - 1);
    drv.press(list, "?Close");
    ASSERT_FALSE(drv.isOpen("BrowsePurchaseInvoices"));

    Window &again = purchases();
    EXPECT_EQ(headed(again, "Description"), 0) << "still hidden";
    EXPECT_EQ(rowsOf(again).columnCount(), columns - 1);
    EXPECT_EQ(rowsOf(again).rows(), 3);
    drv.press(again, "?Close");
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace tevo::testing
