// The presenter of a run with nobody to ask: each box is answered by its
// defaults (a message box's default button, a dialog cancelled) at once,
// and the box and its answer are written to stderr, so that a headless
// run never hangs and its log says what the user would have been told.
#pragma once

#include "runtime/dialogs/dialogs.h"

namespace tevo {

class HeadlessPresenter : public DialogPresenter {
public:
    void open(const DialogRequest &request, DialogTicket ticket) override;
    void withdraw(DialogTicket) override {}
    DialogAnswer answerNow(const DialogRequest &request) override;
};

} // namespace tevo
