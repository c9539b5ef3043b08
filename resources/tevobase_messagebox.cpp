// The window of the replacement message boxes (windowaddons/messagebox/
// message_window.h), registered under kMessageBoxModule.
//
// The eight buttons come first, numbered 1 to 8, so they are the window's
// first buttons and follow one another; everything but the prompt starts
// hidden, and the message's layout places and shows what it uses.
#include <string>
#include <vector>

#include "runtime/windows/windef.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {

namespace {

using T = ControlType;

WindowDef messageWindowDef()
{
    std::vector<ControlDef> controls;
    for (int i = 1; i <= 8; ++i)
        controls.push_back({.type = T::Button, .feq = messageButtonLabel(i),
                            .at = {0, 0, 50, 14}, .flags = attr::Hidden});
    controls.push_back({.type = T::Image, .feq = std::string(msgwin::Icon), .at = {5, 16, 21, 20},
                        .flags = attr::Hidden});
    controls.push_back({.type = T::Prompt, .feq = std::string(msgwin::Prompt), .at = {6, 5, 150, 40}});
    controls.push_back({.type = T::Check, .feq = std::string(msgwin::DontShow), .at = {6, 0, 150, 10},
                        .flags = attr::Hidden});
    controls.push_back({.type = T::String, .feq = std::string(msgwin::HyperLink), .at = {6, 0, 150, 10},
                        .flags = attr::Hidden});
    controls.push_back({.type = T::String, .feq = std::string(msgwin::TimeOut), .at = {6, 0, 150, 10},
                        .flags = attr::Hidden});
    return WindowDef{.label = std::string(kMessageWindowLabel), .caption = {}, .at = {0, 0, 200, 64},
                     .controls = std::move(controls)};
}

const WindowDefRegistration kMessageWindow(kMessageBoxModule, messageWindowDef());

} // namespace

} // namespace tevo
