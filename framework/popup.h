// PopupClass: a context menu built by name, shown at a point, whose chosen
// entry posts its event to the window that owns the menu.
//
// Entries are kept in menu order, each with a name unique in the menu (a
// name already taken gets 1, 2, ... appended), a text, a level (1 the top,
// 2 and 3 submenus: an entry followed by entries one level deeper heads a
// submenu of them), a check state, an enabled state and the event it
// posts. A text "-" is a separator; a text beginning with "+" is a check
// entry, checked at first, shown without the "+"; "&" marks the access key.
// A submenu's name is its text with everything but letters and digits left
// out ("List&Box" is "ListBox").
//
// Invariants: levels run 1..3 and an entry is added at most one level
// deeper than the entry before it; operations on a name no entry bears,
// and changes to a separator, change nothing. Choosing an entry does not
// toggle its check: the owner decides and sets it (SetItemCheck).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/menu.h"

namespace tevo {

class Window;

class PopupClass {
public:
    static constexpr int kMaxLevel = 3;

    struct Item {
        std::string name;
        std::string text;          // as shown, without a leading "+"
        int level = 1;
        bool separator = false;
        bool checkable = false;
        bool checked = false;
        bool enabled = true;
        int event = 0;             // 0 = posts nothing
        int control = 0;           // the control the event is posted for; 0 = the window
    };

    // The window whose events the entries post; none = the thread's
    // innermost window when the menu is shown.
    void Init();
    void Init(Window &owner);
    void Kill();

    // Inserted right after the entry named position (at the end when none
    // bears that name) at level; the name the entry got.
    std::string AddItem(std::string_view text, std::string_view name, std::string_view position, int level);
    // At the end, at the level of the last entry (1 in an empty menu).
    std::string AddItem(std::string_view text, std::string_view name);
    // At place `index` from 0 (the end when past it), at level; the name
    // the entry got. A list puts its own entries first this way, before
    // any another owner added.
    std::string AddItemAt(std::size_t index, std::string_view text, std::string_view name, int level);
    // A submenu entry right after position at that entry's level (at the
    // end at level 1 when none bears the name), named after its text;
    // selections ("Text|Text") become its entries, one level deeper.
    std::string AddSubMenu(std::string_view text, std::string_view selections, std::string_view position);
    // Choosing the entry posts event for control (0 = the window itself).
    void AddItemEvent(std::string_view name, int event, int control = 0);

    void SetText(std::string_view name, std::string_view text);
    void SetItemCheck(std::string_view name, bool checked);
    void SetItemEnable(std::string_view name, bool enabled);
    bool GetItemChecked(std::string_view name) const;
    bool GetItemEnabled(std::string_view name) const;

    // Shows the menu at screen pixel (x, y), at the pointer for (0, 0);
    // the chosen entry's event is posted to the owner. The chosen entry's
    // name, "" when none was chosen.
    std::string Ask(int x = 0, int y = 0);

    const std::vector<Item> &Items() const { return items_; }
    // The name a submenu with this text gets.
    static std::string SubMenuName(std::string_view text);

private:
    int find(std::string_view name) const;
    std::string uniqueName(std::string_view name) const;
    std::string insert(std::string_view text, std::string_view name, int at, int level);
    Item *item(std::string_view name);

    Window *owner_ = nullptr;
    std::vector<Item> items_;
};

} // namespace tevo
