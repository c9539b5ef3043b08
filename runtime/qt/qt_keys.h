// Key codes of Qt's key events: the virtual-key code of the key plus 0x100
// for Shift, 0x200 for Ctrl and 0x400 for Alt (Ctrl+C = 579, Alt+F4 = 1139).
//
// One table maps Qt's keys to virtual-key codes; letters and digits are
// their upper-case characters. A key the table does not know, and a lone
// modifier key, has no code (0): it is left to the widget.
//
// A double-click of a mouse button is that button's key (1 left, 2 right,
// 4 middle) plus key::Double (0x800) and the same modifiers; a button
// without such a key has no code.
#pragma once

#include <Qt>

class QKeyEvent;
class QMouseEvent;

namespace tevo {

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int keyCode(const QKeyEvent &e);
int doubleClickCode(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
int doubleClickCode(const QMouseEvent &e);

} // namespace tevo
