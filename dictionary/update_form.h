// The update form's life over one per-thread file, shared by every form
// that a list calls through the update-form protocol (GlobalRequest 1
// insert, 2 change, 3 delete, 6 view; the record in the thread's buffer),
// whatever library it belongs to.
//
// openUpdateForm, after the procedure's own WindowManager::Init: Cancel
// closes with 2, the file is the one the form updates and is opened
// through its relation manager (a failed open is reported by the manager
// and answers Notify), the relation manager is the form's Primary; a view
// has no OK and its cancel closes without asking; any other request has
// OK and is primed (a delete is confirmed and done here, and answers
// Notify, so no window shows). The window is opened only when the answer
// is Benign.
// takeViewOk, from the form's TakeAccepted: in a view OK only closes the
// window, answering 2; true when it did.
// closeUpdateForm, after the procedure's own WindowManager::Kill, closes
// the file when openUpdateForm opened it.
#pragma once

#include "dictionary/file_ids.h"
#include "framework/windowmanager.h"
#include "runtime/windows/window.h"

namespace tevo {

int openUpdateForm(WindowManager &form, Window &w, FileId file, int okControl, int cancelControl);
bool takeViewOk(WindowManager &form, int accepted, int okControl);
void closeUpdateForm(WindowManager &form, FileId file);

} // namespace tevo
