// Where windows and dialogs go on screen, in the Qt view's terms: the free
// area of a screen, a window's outer rectangle (its decoration included),
// and a dialog put in its place as it shows. The arithmetic itself is
// runtime/windows/window_fit.h.
//
// Invariants: rectangles are in global pixels; a window's decoration is
// known once its native window exists (0 on a server that adds none).
#pragma once

#include <QMargins>
#include <QRect>

#include <functional>

#include "runtime/windows/control.h"

class QWidget;

namespace tevo {

inline Rect toRect(const QRect &r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
inline QRect toQRect(const Rect &r) { return QRect(r.x, r.y, r.width, r.height); }

// The free area (without panels) of the screen near is on; the primary
// screen's for nullptr.
QRect screenArea(const QWidget *near);
// What the window manager adds around a top-level window; none for a child.
QMargins decoration(const QWidget *w);
// The whole window, decoration included, in global pixels: a top-level
// window's frame, an MDI child's sub-window.
QRect outerGeometry(const QWidget *w);

// Moves the dialog, once it has taken its size as it shows (before it is
// mapped, so it never appears elsewhere first), to the top-left corner that
// place gives for its outer rectangle.
void placeWhenShown(QWidget *dialog, std::function<QPoint(const QRect &outer)> place);

} // namespace tevo
