// Widgets for controls: one table from control type to the function that
// makes the widget and the one that brings it in line with the model.
//
// Every widget gets the same common treatment (position, shown, enabled,
// font, colours, tip) before its type's own. Signals of a widget that mean
// a user's action post the matching event through its QtWindow; the text
// an editing control holds is read with typedText when focus or Enter
// accepts it (the view's event filter does that, for every type alike).
#pragma once

#include <optional>
#include <string>

#include "runtime/windows/control.h"

class QWidget;

namespace tevo {

class QtWindow;
class Window;

// nullptr for a type that has no widget of its own (menus, menu items).
QWidget *makeControlWidget(QtWindow &win, const Control &c, QWidget *parent);
// withText: an editing control takes the model's text too (else it keeps
// what the user is typing).
void syncControlWidget(QtWindow &win, const Window &w, const Control &c, QWidget *widget, bool withText);
// The text the user left in an editing control (entry, text, spin, combo),
// Latin-1; nullopt for other types.
std::optional<std::string> typedText(const Control &c, const QWidget *widget);
// Whether the user has edited the entry's or text's contents since the
// view last showed the model's text or handed the typed text over; the
// question hands it over. Other types answer true.
bool editedSinceShown(const Control &c, QWidget *widget);

} // namespace tevo
