// VantryBinding: the list enhancement bound to a BrowseClass list without
// code in its procedure: the column definitions derived from the list
// itself (its format, its queue and the browse's field pairs), column sorts
// that read the rows the list's own order reads, the layout kept in the INI
// file under the procedure's name and the list's label, and every event
// taken as a window component.
//
// Invariants: a column sort never shows a row the list's order would not
// (its orders copy that order's range, whose terms lead, and its filter);
// only fields of the view's primary file sort; a sort column is applied at
// open only when one was saved for the list's present design; the user's
// filters narrow the list's own filter and range, never replace them; Kill
// saves the layout once and lets go of the list's mouse.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "framework/windowcomponent.h"
#include "listenhance/vantry.h"

namespace tevo {

class VantryBinding : public VantryClass, public WindowComponent {
public:
    // `iniFile`: the INI manager's file in use; `procedure`: the section.
    VantryBinding(std::string procedure, std::string iniFile);
    ~VantryBinding() override;

    // Binds the list once its sort orders, fields and editors are set and
    // its window is open: the model, the saved layout, the column orders,
    // a restored sort column applied; adds itself to the window manager.
    void Attach(WindowManager &wm, BrowseClass &browse, Queue &rows, Window &w, int list);

    void ListBoxData() override;
    void AddColumnSortOrder(long n) override;
    // Before every read of the list from its start: the list's own filter
    // of the order in use, the user's filters and the query applied from
    // the "Query" window, each in parentheses, joined by AND, so that the
    // user's narrow the list and never widen it.
    void SetFilters() override;
    // The family's entries, then "&Query..." right after the "&Filter"
    // submenu's last entry, posting vantry_query_window::kOpenEvent.
    void AddItemsToPopup() override;
    // Files the row under its column's value as the column's picture shows
    // it (a date column under its month), counting rows per category and
    // keeping the categories in name order.
    void GetStringForGraph(std::int16_t column, std::string &picture) override;
    // The program's print preview of a previewed print, kept in the INI
    // file as reports keep theirs; answers whether the user printed there.
    bool MyPreviewer(const PageModel &pages, Report &report) override;

    // --- the window component
    bool TakeEvent(const Event &e) override;
    void Kill() override;

    int FileOrder() const { return fileOrder_; }

protected:
    void SequenceChosen(bool fileSequence) override;

private:
    void applySortColumn();
    // Whether a press released on a column that does not sort is to be
    // told: the first time for each column while the list is open.
    bool tellsUnsorted();
    // The "Query" window over the list (vantry_query_window.cpp): a query
    // composed, stored or loaded there and applied to the list.
    void QueryWindow();
    // The query's text put on the list ("" takes it off) and the list read
    // again from its start.
    void applyQuery(std::string text);
    std::string id() const;

    std::string procedure_;
    std::string ini_;
    std::string lbf_, sf_, af_;
    std::uint8_t viewOrder_ = 0, restoreHeader_ = 0, sequence_ = 0, fileSeq_ = 0;
    // The whole popup: the column attributes and the list's, "Properties".
    Decimal mask_{0x1F1FAFF}, mask1_{0};
    std::string title_;
    int baseOrder_ = 0;               // the list's order whose rows a column sort reads
    std::string rangeOrder_;
    int fileOrder_ = 0;
    int sheet_ = 0;
    bool attached_ = false;
    bool ascendingNext_ = true;
    // The query applied from the "Query" window, and its rows as the window
    // left them; both last while the list's window is open.
    std::string query_;
    std::vector<std::array<std::string, 4>> queryRows_;
    std::set<std::string> toldUnsorted_;   // the fields of the columns told so
};

} // namespace tevo
