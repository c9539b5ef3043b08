// Menus on screen: a window's menu bar built from its menu controls, and
// popup menus at the mouse.
//
// The menu bar is rebuilt from the model whenever a menu control changes,
// is created or is destroyed, so it never holds an item the model has not.
// Captions keep the model's "&" access keys and "&&" literals (Qt reads
// them the same way); a tab in a caption separates the shortcut text shown
// at the right; an item's status text shows in the status bar while the
// mouse is on it. Choosing an item posts Accepted for it. A menu with an
// item that tiles or cascades windows lists the frame's open MDI windows
// below its items when it opens.
//
// A popup never blocks: it is shown, and its answer (the entry chosen,
// from 1, separators not counted; 0 when it closed without a choice) is
// handed to the callback once, after it has closed.
#pragma once

#include <QPoint>

#include <functional>
#include <string>
#include <vector>

#include "runtime/windows/menu.h"

class QMenuBar;
class QWidget;

namespace tevo {

class QtWindow;
class Window;

// Leaves out the menu control `going` and everything in it (one the model
// is destroying, still there while it says so).
void buildMenuBar(QtWindow &win, const Window &w, QMenuBar &bar, int going = 0);
// Entries with submenus, checks and disabled entries (menu.h); the answer
// counts entries as choosableEntry does.
void showPopup(QWidget *parent, QPoint at, const std::vector<PopupEntry> &entries, std::function<void(int)> answer);

} // namespace tevo
