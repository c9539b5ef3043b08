// A query composed on a payables list from its popup's "&Query..." as a
// bookkeeper composes one, headless: two rows applied narrow the list
// within its own range and any quick filter, the query saved as "Open
// orders" is loaded after the program was closed and started again and
// gives the same rows, and a query that does not end soundly is refused
// with its reason, the list left as it was.
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"

#include "listenhance/filter_windows.h"
#include "listenhance/vantry_query_window.h"

namespace tevo::testing {
namespace {

constexpr const char *kPurchaseList = "&Payables|&1. Vendor Invoices and Credit Notes";
namespace qw = vantry_query_window;
namespace fw = filter_windows;

struct ListQuery : RoadBooks {
    void SetUp() override
    {
        RoadBooks::SetUp();
        // The purchase list's range holds payables invoices only: the credit
        // note and the sales invoice stay out whatever the query says.
        storeDocument(1, "P", "I", "Timber");
        storeDocument(2, "P", "I", "Cement");
        storeDocument(3, "P", "C", "Cement");
        storeDocument(4, "S", "I", "Cement");
        storeDocument(5, "P", "I", "Paint");
        storeDocument(6, "P", "I", "Cement mixer");
    }

    Window &purchases()
    {
        drv.chooseMenu(drv.window("MainMenu"), kPurchaseList);
        return drv.window("BrowsePurchaseInvoices");
    }
    static int queryRows(Window &q) { return q.list(q.feq(qw::kList))->rows(); }
    std::vector<std::string> descriptions(Window &list)
    {
        return columnCells(list, columnHeaded(list, "Description"));
    }
    Window &queryWindow(Window &list)
    {
        EXPECT_TRUE(chooseFromPopup(drv, list, 1, columnHeaded(list, "Description"), "&Query..."));
        return drv.window("Query");
    }
    // One row through the editor: Insert (or the row the editor went on
    // to), its cells, and its connector, ended with Enter.
    void composeRow(Window &q, const char *column, const char *op, const char *value, const char *connection)
    {
        if (!q.feq("?EIP:1"))
            drv.key(q, qw::kList, key::Insert);
        drv.typeAndLeave(q, "?EIP:1", column);
        drv.typeAndLeave(q, "?EIP:2", op);
        drv.type(q, "?EIP:3", value);
        drv.key(q, "?EIP:3", key::Tab);
        drv.type(q, "?EIP:4", connection);
        drv.key(q, "?EIP:4", key::Enter);
    }
};

TEST_F(ListQuery, AQuerySavedAsOpenOrdersNarrowsTheListAgainAfterTheProgramStartsAgain)
{
    const std::vector<std::string> narrowed{"Cement", "Cement mixer"};
    startProgram();
    {
        Window &list = purchases();
        ASSERT_EQ(descriptions(list), (std::vector<std::string>{"Timber", "Cement", "Paint", "Cement mixer"}));
        Window &q = queryWindow(list);
        composeRow(q, "Description", "Begins With", "cem", "AND");
        composeRow(q, "Description", "Not Equal", "Paint", "DONE");
        drv.press(q, qw::kApply);
        EXPECT_EQ(descriptions(list), narrowed)
            << "the query's rows within the list's own: the credit note and the sales invoice stay out";

        // A quick filter on top narrows further, the query stays beneath it.
        drv.press(q, qw::kClose);
        chooseFromPopup(drv, list, 2, columnHeaded(list, "Description"), "Add Filter of (Description=Cement mixer)");
        EXPECT_EQ(descriptions(list), std::vector<std::string>{"Cement mixer"});
        chooseFromPopup(drv, list, 1, columnHeaded(list, "Description"), "Void Filter");
        EXPECT_EQ(descriptions(list), narrowed) << "the query outlasts its window";

        Window &again = queryWindow(list);
        EXPECT_EQ(queryRows(again), 2) << "the rows that made the query";
        drv.press(again, qw::kSave);
        Window &name = drv.window(fw::kNameProcedure);
        drv.type(name, fw::kNameEntry, "Open orders");
        drv.press(name, fw::kNameOk);
        drv.press(again, qw::kClose);
        drv.press(list, "?Close");
    }
    drv.chooseMenu(drv.window("MainMenu"), "&File|E&xit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));

    startProgram();
    Window &list = purchases();
    EXPECT_EQ(descriptions(list).size(), 4u) << "a new run starts with no query applied";
    Window &q = queryWindow(list);
    EXPECT_EQ(queryRows(q), 0);
    drv.press(q, qw::kLoad);
    Window &stored = drv.window(fw::kListProcedure);
    drv.selectRow(stored, fw::kList, 1);
    EXPECT_EQ(std::string(CLIP(drv.shows(stored, fw::kList))), "Open orders");
    drv.press(stored, fw::kSelect);
    EXPECT_EQ(queryRows(q), 2);
    drv.press(q, qw::kApply);
    EXPECT_EQ(descriptions(list), narrowed);
    drv.press(q, qw::kClose);
    drv.press(list, "?Close");
}

TEST_F(ListQuery, AQueryThatDoesNotEndSoundlyIsRefusedWithItsReasonAndTheListStaysAsItWas)
{
    startProgram();
    Window &list = purchases();
    Window &q = queryWindow(list);
    composeRow(q, "Description", "Begins With", "cem", "DONE");
    drv.press(q, qw::kApply);
    ASSERT_EQ(descriptions(list), (std::vector<std::string>{"Cement", "Cement mixer"}));

    // The row's end closes a group that was never opened.
    drv.selectRow(q, qw::kList, 1);
    drv.key(q, qw::kList, key::MouseLeft2);
    composeRow(q, "Description", "Equal", "Paint", "...) DONE");
    script->expectMessage("Row 1 closes a group that was not opened", button::Ok, "Query");
    drv.press(q, qw::kApply);
    EXPECT_EQ(descriptions(list), (std::vector<std::string>{"Cement", "Cement mixer"})) << "as it was";

    drv.press(q, qw::kClear);
    EXPECT_EQ(queryRows(q), 0);
    EXPECT_EQ(descriptions(list).size(), 4u) << "Clear takes the query off the list";
    drv.press(q, qw::kClose);
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
