// The message window the replacement message boxes are shown in, and
// RunBrillMessage, which shows one message in it and answers.
//
// The window (module kMessageBoxModule, label kMessageWindowLabel, in
// resources/tevobase_messagebox.cpp) holds, in this order: eight hidden
// buttons numbered 1 to 8 (the window's first buttons), the icon's image,
// the prompt, a hidden check box, and hidden text lines for a hyperlink and
// a count-down. MS Sans Serif 8, no size box.
//
// RunBrillMessage keeps this order: PreOpen (when the class has one; an
// answer other than 0 is returned without a window), the window opened and
// its controls handed to the object, Open, TakeEvent for every event, then,
// once the window has closed, Close (when the class has one) and Kill.
//
// Invariants:
// - The user cannot close the window without an answer: a close the user
//   asks for (the close box, the window manager's Alt+F4) is refused.
// - A program close (CloseDown) answers the message as the runtime's own
//   boxes answer then (Cancel, else No, Abort, OK; else the first button),
//   through a press of that button, and then reaches the windows beneath.
// - Every operation of the object runs with the message window as the
//   thread's target, so nothing it does reaches another window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/windows/window.h"
#include "windowaddons/messagebox/brill_standard_message.h"

namespace tevo {

inline constexpr std::string_view kMessageBoxModule = "tevobase$messagebox";
inline constexpr std::string_view kMessageWindowLabel = "BrillMessage";

// Labels of the message window's controls.
namespace msgwin {
inline constexpr std::string_view ButtonPrefix = "?MsgButton";   // "?MsgButton1" ... "?MsgButton8"
inline constexpr std::string_view Icon = "?MsgIcon";
inline constexpr std::string_view Prompt = "?MsgPrompt";
inline constexpr std::string_view DontShow = "?MsgDontShow";
inline constexpr std::string_view HyperLink = "?MsgHyperLink";
inline constexpr std::string_view TimeOut = "?MsgTimeOut";
} // namespace msgwin
// The label of button n (from 1).
std::string messageButtonLabel(int n);

// One message window of the current logical thread, open while it lives.
class MessageWindow {
public:
    MessageWindow();
    ~MessageWindow();
    MessageWindow(const MessageWindow &) = delete;
    MessageWindow &operator=(const MessageWindow &) = delete;

    Window &window() { return window_; }
    int icon() const { return window_.feq(msgwin::Icon); }
    int prompt() const { return window_.feq(msgwin::Prompt); }
    int dontShow() const { return window_.feq(msgwin::DontShow); }
    int hyperLink() const { return window_.feq(msgwin::HyperLink); }
    int timeOut() const { return window_.feq(msgwin::TimeOut); }

    // After Open: the focus on the row, TakeEvent for every event until the
    // window closes, a user's close refused and a program close answered.
    void run(BrillStandardMessageClass &message);

private:
    Window window_;
    TargetScope target_;
    bool closingDown_ = false;
};

// The control a program close presses: the button of the answer the
// runtime's boxes give a box closed without one.
int closingControl(const BrillStandardMessageClass &message);

template <class Message>
std::int32_t RunBrillMessage(Message &message, std::string_view text, std::string_view heading,
                             std::string_view icon, std::string_view buttons, std::int32_t defaultButton,
                             std::int32_t style = 0)
{
    if constexpr (requires { message.PreOpen(text, heading); }) {
        if (const std::int32_t answer = message.PreOpen(text, heading); answer != 0)
            return answer;
    }
    MessageWindow w;
    message.IconControl = w.icon();
    message.PromptControl = w.prompt();
    if constexpr (requires { message.DontShowThisAgain = 1; message.HAControl = 1; message.TimeOutPrompt = 1; }) {
        message.DontShowThisAgain = w.dontShow();
        message.HAControl = w.hyperLink();
        message.TimeOutPrompt = w.timeOut();
    }
    message.Open(text, heading, icon, buttons, defaultButton, style);
    w.run(message);
    if constexpr (requires { message.Close(); })
        message.Close();
    message.Kill();
    return message.ReturnValue;
}

} // namespace tevo
