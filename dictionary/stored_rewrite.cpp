// A change written over the record as stored (see stored_rewrite.h).
#include "dictionary/stored_rewrite.h"

#include "dictionary/opened_file.h"
#include "storage/transaction.h"

namespace tevo {

// Snapshots the form's buffer first, since locate and Fetch overwrite it, then does the read,
// merge and update inside one transaction so the hold covers all of it.
bool rewriteStored(DictionaryAccess &file, int key, const std::function<void()> &locate,
                   const std::function<void(const FileManager::Snapshot &edited)> &merge, long frameSeconds,
                   long holdSeconds)
{
    const FileManager::Snapshot edited = file.SaveBuffer();
    const DataSet &ds = dataSetInUse();
    // Nothing has touched the buffer yet, so this exit needs no restore.
    if (Status s = logout(ds, frameSeconds); !s.ok()) {
        file.ErrorManager().ThrowFile(ErrorId::TransactionFailed, file.ShownName(), {}, s);
        return false;
    }
    file.Hold(holdSeconds);
    locate();
    bool written = file.Fetch(key) == Level::Benign;
    if (written) {
        merge(edited);
        written = file.Update() == Level::Benign;
    }
    if (written) {
        if (Status s = commit(ds); !s.ok()) {
            file.ErrorManager().ThrowFile(ErrorId::CommitFailed, file.ShownName(), {}, s);
            written = false;
        }
    }
    // A failed fetch, update or commit all end here; the buffer is restored last, so the form's
    // values replace whatever was fetched or merged.
    if (!written) {
        rollback(ds);
        file.ReleaseHold();
        file.RestoreBuffer(edited);
    }
    return written;
}

} // namespace tevo
