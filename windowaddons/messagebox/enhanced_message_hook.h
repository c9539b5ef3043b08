// The hook that shows the system's own message boxes (MESSAGE) in the
// enhanced replacement box, for programs and outside libraries that want
// them there. It is not installed by default: until it is, the system's
// boxes show through the dialog presenter.
//
// Invariants:
// - Each logical thread has one BrillEnhancedMessageClass of its own,
//   given the settings of the installation (in their order) when the thread
//   first shows a message; a new installation gives every thread's object
//   its settings afresh.
// - The answer is the bit of the button pressed, a button MESSAGE asked
//   for: the buttons go to the box as their mask text and the default as
//   its mask value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/dialogs/message_box.h"
#include "windowaddons/messagebox/brill_enhanced_message.h"

namespace tevo {

using MessageSettings = std::vector<std::pair<std::string, std::string>>;

void installEnhancedMessageHook(MessageSettings settings = {});
void removeEnhancedMessageHook();

// The current thread's box of the hook (made on first use).
BrillEnhancedMessageClass &hookedMessageBox();

// The icon text the message window shows for a MESSAGE icon ("" for none).
std::string messageIconText(MessageIcon icon);

} // namespace tevo
