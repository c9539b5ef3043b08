// The update form's shared life (see update_form.h).
#include "dictionary/update_form.h"

#include "dictionary/managers.h"
#include "framework/requests.h"

namespace tevo {

// Opens the file before priming the record, and the window last, so a failure in either step
// returns Notify with no window opened.
int openUpdateForm(WindowManager &form, Window &w, FileId file, int okControl, int cancelControl)
{
    form.AddItem(cancelControl, Response::Cancelled);
    form.AddUpdateFile(*accessOf(file));
    if (relateOf(file)->Open() != Level::Benign)   // reported by the manager
        return Level::Notify;
    form.FilesOpened = true;
    form.Primary = relateOf(file);
    if (form.Request == Request::View) {
        form.CancelAction = CancelMode::Close;
    } else {
        form.OkControl = okControl;
        // The files are already marked open here, so closeUpdateForm must still run after this
        // failure.
        if (form.PrimeUpdate() != Level::Benign)
            return Level::Notify;
    }
    form.Open(w);
    return Level::Benign;
}

// Answers a view's OK as Cancelled; true tells the caller the control was handled.
bool takeViewOk(WindowManager &form, int accepted, int okControl)
{
    if (form.Request != Request::View || accepted != okControl)
        return false;
    form.SetResponse(Response::Cancelled);
    return true;
}

// Clearing the flag makes a second call harmless, as does a failed open.
void closeUpdateForm(WindowManager &form, FileId file)
{
    if (form.FilesOpened)
        relateOf(file)->Close();
    form.FilesOpened = false;
}

} // namespace tevo
