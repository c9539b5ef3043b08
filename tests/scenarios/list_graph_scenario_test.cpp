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
    void addInvoice(std::int32_t sysid, const char *description, Date date = 0)
    {
        TransRecord t;
        t.SYSID = sysid;
        t.INVOICENUMBER = sysid;
        t.DATE = date ? date : 80000 + sysid;
        t.CUSTOMER = "ACME";
        t.SOURCE = "P";
        t.INVOICEORCASH = "I";
        t.TYPE = "I";
        t.DESCRIPTION = description;
        store(FileId::Trans, t);
    }
    // "Graph on" the list's column headed `header`, from the popup of a
    // right click on its second row; the graph window it opens.
    Window *graphOn(Window &list, std::string_view header)
    {
        const int column = columnHeaded(list, header);
        drv.view().answerPopups({0});
        drv.rightClick(list, "?Browse:1", 2, column);
        const int graphOn = choiceStarting("Graph on");
        drv.view().answerPopups({graphOn});
        drv.rightClick(list, "?Browse:1", 2, column);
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
    EXPECT_EQ((std::vector<std::string>{model(list).cell(1, description), model(list).cell(4, description)}), before)
        << "the list shows the rows it showed";
    drv.press(list, "?Close");
}

TEST_F(ListGraph, GraphOnADateFilesEachDocumentUnderItsMonthInCalendarOrder)
{
    addInvoice(1, "Timber", DATE(11, 3, 2025));
    addInvoice(2, "Cement", DATE(3, 30, 2025));
    addInvoice(3, "Paint", DATE(3, 2, 2025));
    startProgram();

    drv.chooseMenu(frame(), "&Payables|&1. Vendor Invoices and Credit Notes");
    Window &list = drv.window("BrowsePurchaseInvoices");
    Window *graph = graphOn(list, "Date");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(texts(*graph, kVantryNameText, 2), (std::vector<std::string>{"March ", "November "}));
    EXPECT_EQ(texts(*graph, kVantryCountText, 2), (std::vector<std::string>{"2", "1"}));
    drv.press(*graph, std::string(kVantryGraphOk));
    drv.press(list, "?Close");
}

} // namespace
} // namespace tevo::testing
