// The priming of a payables document form (a purchase document, a payment):
// a delete is confirmed and carried out without a window, and a new document
// that could draw no id is not started.
//
// Invariants:
//   - a delete answers 1 only when the document was deleted, else 2, and
//     the form never opens its window for it;
//   - a new document whose TRN:SYSID is still 0 after priming (SysId
//     answered 0, and told why) ends the form with 2.
#pragma once

#include <functional>

#include "framework/windowmanager.h"
#include "payables/document_save.h"

namespace tevo {

// `prime` is the form base's own priming, `remove` the delete's save.
int primeDocumentForm(WindowManager &form, const std::function<int()> &prime,
                      const std::function<SaveResult()> &remove);

} // namespace tevo
