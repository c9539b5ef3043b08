// A copy of a window's menus and menu items, for an outside control that
// offers the same commands and keys.
//
// Control numbers are visited -1 down to -4000, then 1 up to 4000; every
// menu (type 19) and item (type 20) met is listed in that order. An entry
// whose parent is listed before it is one level deeper than that parent and
// takes its parent's disabled and hidden flags where it has not its own; one
// whose parent comes later, or is none, is level 0 with its own flags.
//
// Text: the caption up to its first tab, its first "&" taken out (a caption
// without a tab keeps the whole of it). altKey: Alt (0x400) plus the
// upper-cased character after the first "&" when there is one, it is not
// the last character, and that character is neither a blank nor "&"; else 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevo {

class Window;

struct FrameMenuEntry {
    int feq = 0;
    int parent = 0;
    std::string text{};
    std::string icon{};
    int level = 0;
    bool disabled = false;
    bool hidden = false;
    int stdAction = 0;
    int fillColor = -1, selectedColor = -1, selectedFillColor = -1;
    int fontSize = 0, fontColor = -1, fontStyle = 0, fontCharset = 0;
    int keyCode = 0;   // the item's own key code
    int altKey = 0;    // Alt with its access key
};

// The text and access key of one caption, by the rules above.
std::string frameMenuText(std::string_view caption);
int frameMenuAltKey(std::string_view caption);

std::vector<FrameMenuEntry> readFrameMenu(const Window &w);

} // namespace tevo
