// The message window's life and event loop (message_window.h).
#include "windowaddons/messagebox/message_window.h"

#include "runtime/dialogs/message_box.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window_view.h"
#include "runtime/windows/winevents.h"

namespace tevo {

std::string messageButtonLabel(int n) { return std::string(msgwin::ButtonPrefix) + std::to_string(n); }

// Opened before it becomes the target, so the target is an open window.
MessageWindow::MessageWindow()
    : window_(windowDef(kMessageBoxModule, kMessageWindowLabel)), target_((window_.open(), window_))
{
}

MessageWindow::~MessageWindow()
{
    const int thread = window_.thread();
    window_.close();
    // The close this window refused to answer its message goes on to the
    // windows beneath.
    if (closingDown_)
        postEvent(thread, Event{.code = event::CloseDown});
}

int closingControl(const BrillStandardMessageClass &message)
{
    if (message.ButtonsSent != 2)
        return message.FirstButton;
    MessageBox box;
    box.buttons = 0;
    for (int n = 0; n < message.NoOfButtons && n < int(message.ButtonArray.size()); ++n)
        box.buttons |= message.ButtonArray[std::size_t(n)];
    const int answer = closingButtonOf(box);
    for (int n = 0; n < message.NoOfButtons && n < int(message.ButtonArray.size()); ++n)
        if (message.ButtonArray[std::size_t(n)] == answer)
            return message.FirstButton + n;
    return message.FirstButton;
}

void MessageWindow::run(BrillStandardMessageClass &message)
{
    // The window opens with the focus on its first button, which the
    // object moves to the default.
    window_.select(message.FirstButton);
    window_.post(event::Selected, message.FirstButton);
    while (window_.accept()) {
        const Event &e = window_.event();
        if (e.code == event::CloseWindow && e.sender == kFromUser) {
            window_.keepOpen();
        } else if (e.code == event::CloseDown) {
            window_.keepOpen();
            if (!closingDown_) {
                closingDown_ = true;
                window_.post(event::Accepted, closingControl(message));
            }
        }
        message.TakeEvent();
    }
}

} // namespace tevo
