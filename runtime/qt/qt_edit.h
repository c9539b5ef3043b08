// Edit commands (edit_commands.h) on the widget of an editing control: a
// line edit (an entry, a spin's or a combo's) or a plain-text edit. What is
// cut or copied goes to the clipboard service, and paste takes its text
// from there, so the program's clipboard is the one every caller sees. A
// change marks the widget edited, as typing would, so the loop takes it in
// when the control is accepted.
#pragma once

#include "runtime/windows/edit_commands.h"

class QWidget;

namespace tevo {

// False when the widget edits no text (the model then acts).
bool editWidget(QWidget *widget, EditCommand command);

} // namespace tevo
