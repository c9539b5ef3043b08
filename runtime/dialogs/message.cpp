// MESSAGE and the stop box over the dialog service, and the program-end
// request.
#include "runtime/dialogs/message.h"

#include <atomic>
#include <stdexcept>

#include "runtime/dialogs/dialogs.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::atomic<bool> endRequested{false};

int ask(std::string display, std::string_view caption, MessageIcon icon, int buttons, int defaultButton, int style)
{
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.title = caption;
    r.message = MessageBox{std::move(display), icon, buttons, defaultButton, style};
    return askDialog(r).button;
}

} // namespace

int MESSAGE(std::string_view text, std::string_view caption, MessageIcon icon, int buttons, int defaultButton,
            int style)
{
    return ask(messageText(text), caption, icon, buttons, defaultButton, style);
}

StopChoice STOP(std::string_view text)
{
    std::string display = plainText(text) + "\n\n" + std::string(kStopQuestion);
    // No is the default: a stray Enter, or a run with nobody to ask, carries on.
    int b = ask(std::move(display), kStopCaption, MessageIcon::Stop, button::YesNo, button::No, 0);
    if (b != button::Yes)
        return StopChoice::CarryOn;
    requestProgramEnd();
    return StopChoice::EndProgram;
}

bool programEndRequested() { return endRequested.load(); }

void requestProgramEnd()
{
    endRequested = true;
    if (Scheduler *s = Scheduler::instance()) {
        try {
            s->requestClose();
        } catch (const std::logic_error &) {
            // Not the scheduler's OS thread: the flag waits for the main loop.
        }
    }
}

} // namespace tevo
