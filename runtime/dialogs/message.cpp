// MESSAGE and the stop box over the dialog service, and the program-end
// request.
#include "runtime/dialogs/message.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "runtime/dialogs/dialogs.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

std::atomic<bool> endRequested{false};

std::mutex hookMutex;
std::shared_ptr<const MessageHook> installedHook;

std::shared_ptr<const MessageHook> currentHook()
{
    std::lock_guard<std::mutex> hold(hookMutex);
    return installedHook;
}

// The hook serves logical threads only: elsewhere (start-up, a foreign OS
// thread) there is no window loop for a replacement box to run in.
bool onLogicalThread()
{
    Scheduler *s = Scheduler::instance();
    return s && s->inLogicalThread();
}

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
    if (onLogicalThread()) {
        if (std::shared_ptr<const MessageHook> hook = currentHook()) {
            MessageBox box{{}, icon, effectiveSet(buttons), defaultButton, style};
            int answer = (*hook)(MessageCall{text, caption, icon, box.buttons, defaultButton, style});
            // A hook that answers something not asked for (nothing pressed,
            // a stray bit) gets the answer a box closed without a button
            // gives, so the caller never sees a button it did not offer.
            bool offered = answer > 0 && (answer & (answer - 1)) == 0 && (answer & box.buttons) != 0;
            return offered ? answer : closingButtonOf(box);
        }
    }
    return ask(messageText(text), caption, icon, buttons, defaultButton, style);
}

MessageHook installMessageHook(MessageHook hook)
{
    std::shared_ptr<const MessageHook> next;
    if (hook)
        next = std::make_shared<const MessageHook>(std::move(hook));
    std::lock_guard<std::mutex> hold(hookMutex);
    installedHook.swap(next);
    return next ? *next : MessageHook{};
}

bool messageHookInstalled() { return currentHook() != nullptr; }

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
