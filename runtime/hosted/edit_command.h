// The edit commands a user gives the control that has the focus: one set
// for the window model's own entries and texts and for hosted controls,
// which act on their own selection.
#pragma once

namespace tevo {

enum class EditCommand { Cut, Copy, Paste, Undo, Redo, SelectAll };

} // namespace tevo
