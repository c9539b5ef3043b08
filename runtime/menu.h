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

// The caption as shown: cut at the tab, the access-key "&" removed,
// "&&" as one "&".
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

} // namespace tevo
