// The companions an enhanced list is bound to when no BrowseClass drives it
// (VantryFileClass for a file's list, VantryListClass for a plain queue's),
// and the query-by-example builder of a browse-bound list as far as the
// enhancement's core registers its fields with it.
//
// Invariants: a companion's Popup is made by the enhancement's Init and
// freed by its Kill, never by the companion; AddSortOrder adds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/popup.h"

namespace tevo {

class BrowseClass;
class StepClass;

class VantryFileClass {
public:
    std::unique_ptr<PopupClass> Popup;
    // Writes "VANTRY_FC " and the text without trailing blanks to the trace.
    void Ods(std::string_view text);
    std::uint8_t AddSortOrder(StepClass *step, int key);
};

class VantryListClass {
public:
    std::unique_ptr<PopupClass> Popup;
    // Writes "VANTRY_LC " and the text without trailing blanks to the trace.
    void Ods(std::string_view text);
    std::uint8_t AddSortOrder(StepClass *step, int key);
};

// The filter builder of a browse-bound list: the fields the enhancement
// registers, for the filters the list's popup builds on them.
class VantryQueryClass {
public:
    struct Item {
        std::string name;
        std::string title;
        std::string picture;
        int flag = 0;
        bool operator==(const Item &) const = default;
    };
    void Init(BrowseClass &browse);
    void AddItem(std::string_view name, std::string_view title, std::string_view picture, int flag);
    void Kill();
    const std::vector<Item> &Items() const { return items_; }
    BrowseClass *Browse() const { return browse_; }

private:
    BrowseClass *browse_ = nullptr;
    std::vector<Item> items_;
};

} // namespace tevo
