// A form's change written over the record as stored, for records that
// other work writes while the form is open (a vendor's or a job's figures
// that postings move): only what the form edits is the form's, the rest
// is read again as stored at the moment of the write.
//
// rewriteStored, in a frame of its own (`frameSeconds` to begin): the
// record found by `key` from what `locate` puts into the buffer, fetched
// under a hold (`holdSeconds`); `merge(edited)` then makes the buffer (and
// memos) what is to be written, given the buffer and memos as the form
// left them; the update and the commit. Anything not done is told through
// the file's error manager, rolled back, and the buffer and memos hold what
// the form left in them again (so the form stays open with what was typed).
#pragma once

#include <functional>

#include "dictionary/managers.h"

namespace tevo {

bool rewriteStored(DictionaryAccess &file, int key, const std::function<void()> &locate,
                   const std::function<void(const FileManager::Snapshot &edited)> &merge, long frameSeconds,
                   long holdSeconds);

} // namespace tevo
