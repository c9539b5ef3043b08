// Menus: texts with access keys, finding items, and popup menus.
//
// A window's menu bar is part of its controls: menus (ControlType::Menu)
// and items (ControlType::Item, separators flagged attr::Separator) with
// negative numbers, declared in WindowDef::menu. Choosing an item is
// event::Accepted for the item's number; removing a menu at run time is
// Window::destroy of the menu, which takes its items and submenus with it.
//
// Menu texts mark the access key with "&" before it; "&&" stands for a
// literal "&"; a tab separates the caption from a shortcut text shown at
// the right. Trailing blanks are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevo {

class Window;

// A control's text as shown where it cannot mark an access key (the
// status bar, a label that leads to no control): the access-key "&"
// removed, "&&" as one "&".
std::string withoutAccessKey(std::string_view text);
// The caption as shown: cut at the tab, then withoutAccessKey.
std::string menuCaption(std::string_view text);
// The access key's character, upper-cased; 0 when none.
char accessKey(std::string_view text);
// Alt + the access key's code (0x400 + 'X'); 0 when none.
int altKeyOf(std::string_view text);

// The item of w's menu bar reached by a path of captions ("&File|E&xit" or
// "File|Exit": with or without the "&" marks, case ignored; a step is
// matched as written, then as a caption); 0 when none.
int findMenuItem(const Window &w, std::string_view path);

// The entries of a popup text: "|" separates them, "-" is a separator.
std::vector<std::string> popupEntries(std::string_view text);

// One entry of a popup menu with submenus. An entry followed by one of a
// deeper level heads a submenu of the entries after it down to the next
// entry of its own level or above. Levels run from 1; one entry deeper
// than the one before it by more than one is taken one level deeper.
struct PopupEntry {
    std::string text{};        // "&" marks the access key
    int level = 1;
    bool separator = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    friend bool operator==(const PopupEntry &, const PopupEntry &) = default;
};
// Plain entries of level 1 ("-" a separator).
std::vector<PopupEntry> plainPopup(const std::vector<std::string> &texts);
// Whether entry i heads a submenu.
bool headsSubmenu(const std::vector<PopupEntry> &entries, std::size_t i);
// Entries a user can choose are counted from 1, in order, leaving out
// separators and submenu heads: the index in entries of choosable entry
// n, or -1 when there is none.
int choosableEntry(const std::vector<PopupEntry> &entries, int n);

} // namespace tevo
