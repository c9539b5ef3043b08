// The column bar graph of a payables list reached as a bookkeeper reaches
// it: the purchase documents opened from the menu, a right click on a
// description, "Graph on" it from the popup, one bar per description with
// its count, the list as it was once the graph is closed.
#include "scenarios/support/list_popup.h"
#include "scenarios/support/road_books.h"

#include "listenhance/vantry_graph_window.h"

namespace tevo::testing {
namespace {

struct ListGraph : RoadBooks {
    Window &purchases()
    {
        drv.chooseMenu(drv.window("MainMenu"), "&Payables|&1. Vendor Invoices and Credit Notes");
        return drv.window("BrowsePurchaseInvoices");
    }
    // "Graph on" the list's column headed `header`, from the popup of a
    // right click on its second row; the graph window it opens.
    Window *graphOn(Window &list, std::string_view header)
    {
        if (!chooseFromPopup(drv, list, 2, columnHeaded(list, header), "Graph on", true))
            return nullptr;
        Window *graph = topWindow(list.thread());
        return graph && graph->definition().label == kVantryGraphLabel ? graph : nullptr;
    }
    std::vector<std::string> texts(Window &graph, int first, int bars)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= bars; ++i)
            out.push_back(graph.prop(first + i, Prop::Text).text());
        return out;
    }
};

TEST_F(ListGraph, GraphOnADescriptionDrawsABarForEachDescription)
{
    storeDocument(1, "P", "I", "Timber");
    storeDocument(2, "P", "I", "Cement");
    storeDocument(3, "P", "I", "Timber");
    storeDocument(4, "P", "I", "Paint");
    startProgram();

    Window &list = purchases();
    const int description = columnHeaded(list, "Description");
    const std::vector<std::string> before = columnCells(list, description);
    Window *graph = graphOn(list, "Description");
    ASSERT_NE(graph, nullptr);
    int bars = 0;
    for (const Drawing &d : graph->drawings())
        bars += d.kind == Drawing::Kind::Box ? 1 : 0;
    EXPECT_EQ(bars, 3);
    // Cement, Paint, Timber: in name order, Timber counted twice.
    EXPECT_EQ(texts(*graph, kVantryCountText, 3), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(texts(*graph, kVantryNameText, 3), (std::vector<std::string>{"Cement ", "Paint ", "Timber "}));
    EXPECT_EQ(graph->prop(kVantryPercentText + 3, Prop::Text).text(), "50.0");
    drv.press(*graph, std::string(kVantryGraphOk));

    EXPECT_EQ(topWindow(list.thread()), &list);
    EXPECT_EQ(columnCells(list, description), before)
        << "the list shows the rows it showed";
    drv.press(list, "?Close");
}

TEST_F(ListGraph, GraphOnADateFilesEachDocumentUnderItsMonthInCalendarOrder)
{
    storeDocument(1, "P", "I", "Timber", DATE(11, 3, 2025));
    storeDocument(2, "P", "I", "Cement", DATE(3, 30, 2025));
    storeDocument(3, "P", "I", "Paint", DATE(3, 2, 2025));
    startProgram();

    Window &list = purchases();
    Window *graph = graphOn(list, "Date");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(texts(*graph, kVantryNameText, 2), (std::vector<std::string>{"March ", "November "}));
    EXPECT_EQ(texts(*graph, kVantryCountText, 2), (std::vector<std::string>{"2", "1"}));
    drv.press(*graph, std::string(kVantryGraphOk));
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
