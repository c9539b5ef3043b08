// Edit commands on a control's text (cut, copy, paste, undo, redo, select
// all) as a plain rule over the text and its selection, so the window model
// and its tests share one reading.
//
// A selection is characters start to end, counted from 1 (Control::selStart
// and selEnd); end < start selects nothing and puts the caret before start.
// Positions outside the text are brought inside it first. Cut and paste
// leave the caret after what they took out or put in, with nothing
// selected; copy and select all leave the text as it is.
#pragma once

#include "runtime/hosted/edit_command.h"
#include <string>

namespace tevo {

class ClipboardService;

struct EditedText {
    std::string text{};
    int start = 1, end = 0;
};

// Carries out Cut, Copy, Paste or SelectAll on `t` with the clipboard;
// Undo and Redo are the window's (they need its history) and do nothing
// here. True when the text changed.
bool applyEdit(EditCommand command, EditedText &t, ClipboardService &clipboard);

} // namespace tevo
