// The two questions every form asks through a message box: whether to
// delete a record, and what to do with changes when the form is cancelled.
//
// A program close that reaches a waiting question answers it the safe way:
// nothing is deleted, and the form is kept (its close goes on through the
// CloseDown posted again for its loop).
#pragma once

namespace tevo {

// True when the user confirmed the delete; No is the default.
bool confirmDelete();

enum class ChangesChoice {
    Save,     // store the record as OK would
    Discard,  // close without storing
    Keep,     // stay in the form
};
// Yes saves, No discards, Cancel keeps; Yes is the default.
ChangesChoice askAboutChanges();

} // namespace tevo
