// The column bar graph of a payables list reached as a bookkeeper reaches
// it: the purchase documents opened from the menu, a right click on a
// description, "Graph on" it from the popup, one bar per description with
// its count, the list as it was once the graph is closed.
#include "scenarios/support/road_books.h"

#include "listenhance/vantry_graph_window.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/menu.h"

namespace tevo::testing {
namespace {

struct ListGraph : RoadBooks {
    Window &frame() { return drv.window("MainMenu"); }
    ListModel &model(Window &w) { return *w.list(w.feq("?Browse:1")); }
    int columnHeaded(Window &w, std::string_view text)
    {
        for (int n = 1; n <= model(w).columnCount(); ++n)
            if (CLIP(w.prop(w.feq("?Browse:1"), Prop::ColumnHeader, n).text()) == text)
                return n;
        ADD_FAILURE() << "no column headed " << text;
        return 1;
    }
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
    // The answer that chooses the entry beginning with `text` in the last popup.
    int choiceStarting(std::string_view text)
    {
        const std::vector<PopupEntry> &entries = drv.view().lastPopupEntries();
        for (int n = 1; choosableEntry(entries, n) >= 0; ++n)
            if (entries[std::size_t(choosableEntry(entries, n))].text.starts_with(text))
                return n;
        ADD_FAILURE() << "no popup entry " << text;
        return 0;
    }
};

TEST_F(ListGraph, GraphOnADescriptionDrawsABarForEachDescription)
{
    addInvoice(1, "Timber");
    addInvoice(2, "Cement");
    addInvoice(3, "Timber");
    addInvoice(4, "Paint");
    startProgram();

    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    const int description = columnHeaded(list, "Description");
    const std::vector<std::string> before{model(list).cell(1, description), model(list).cell(4, description)};
    drv.view().answerPopups({0});
    drv.rightClick(list, "?Browse:1", 2, description);
    const int graphOn = choiceStarting("Graph on");
    ASSERT_GT(graphOn, 0);
    drv.view().answerPopups({graphOn});
    drv.rightClick(list, "?Browse:1", 2, description);

    Window *graph = topWindow(list.thread());
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->definition().label, kVantryGraphLabel);
    int bars = 0;
    for (const Drawing &d : graph->drawings())
        bars += d.kind == Drawing::Kind::Box ? 1 : 0;
    EXPECT_EQ(bars, 3);
    // Cement, Paint, Timber: in name order, Timber counted twice.
    const std::vector<std::string> counts{graph->prop(kVantryCountText + 1, Prop::Text).text(),
                                          graph->prop(kVantryCountText + 2, Prop::Text).text(),
                                          graph->prop(kVantryCountText + 3, Prop::Text).text()};
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(graph->prop(kVantryNameText + 3, Prop::Text).text(), "Timber ");
    EXPECT_EQ(graph->prop(kVantryPercentText + 3, Prop::Text).text(), "50.0");
    drv.press(*graph, std::string(kVantryGraphOk));

    EXPECT_EQ(topWindow(list.thread()), &list);
    EXPECT_EQ((std::vector<std::string>{model(list).cell(1, description), model(list).cell(4, description)}), before)
        << "the list shows the rows it showed";
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
