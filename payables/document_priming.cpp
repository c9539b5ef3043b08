// The priming of a payables document form.
#include "payables/document_priming.h"

#include "dictionary/dictionary.h"
#include "framework/requests.h"
#include "runtime/dialogs/message_queries.h"

namespace tevo {

// Settles a delete request on the spot through `remove`, and passes other requests to `prime`,
// turning an insert left without an id into a cancelled form.
int primeDocumentForm(WindowManager &form, const std::function<int()> &prime,
                      const std::function<SaveResult()> &remove)
{
    if (form.Request == Request::Delete) {
        // Cancelled stands unless the delete is stored, so declining the question skips remove()
        // and keeps it.
        form.Response = Response::Cancelled;
        if (confirmDelete() && isStored(remove()))
            form.Response = Response::Completed;
        return Level::Notify;   // no window either way
    }
    const int r = prime();
    if (r == Level::Benign && form.Request == Request::Insert && TRN->SYSID == 0) {
        form.Response = Response::Cancelled;
        return Level::Notify;
    }
    return r;
}

} // namespace tevo
