// Message boxes and the stop box, as procedures call them. Both go through
// the dialog service (runtime/dialogs/dialogs.h), so a test or a script answers
// them and a logical thread waits for them without stopping the others.
//
// Invariants:
// - MESSAGE answers one of the buttons it showed; a box closed without a
//   button (a program close) answers Cancel, else No, else Abort, else OK.
// - An installed message hook shows MESSAGE on logical threads in place of
//   the presenter; what it answers is still a button of the set asked for.
//   The stop box and the standard dialogs never go to the hook.
// - The stop box never ends the process on the spot: ending asks every
//   logical thread to close in order (a CloseDown each), so no write is
//   cut off, and the caller is told to abandon its work. A box closed by
//   a program close carries on.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/dialogs/message_box.h"

namespace tevo {

// A message box; each '|' in text breaks the line. default is a button's
// bit (0 = the first button); style bits: kMessageSelectable.
int MESSAGE(std::string_view text, std::string_view caption = {}, MessageIcon icon = MessageIcon::None,
            int buttons = button::Ok, int defaultButton = 0, int style = 0);

enum class StopChoice { CarryOn, EndProgram };

// The stop box: the text, and the choice between ending the program and
// carrying on. Line breaks in text are CR LF, CR or LF; '|' stays as it is.
StopChoice STOP(std::string_view text);

// The stop box's own texts.
constexpr std::string_view kStopCaption = "Stop";
constexpr std::string_view kStopQuestion = "End the program?  (Yes ends it, No carries on.)";

// True once a stop box (or anyone) asked the program to end. The close is
// requested from the scheduler at once when the caller is on the
// scheduler's OS thread; start-up code before the scheduler runs, and the
// program's main loop for requests made on a worker, read it here.
bool programEndRequested();
void requestProgramEnd();

// One MESSAGE call as a message hook receives it: the caller's own text
// ('|' and line breaks as given), the caption, the icon, the buttons (never
// empty: an empty set is OK), the default as the caller gave it and the
// style.
struct MessageCall {
    std::string_view text;
    std::string_view caption;
    MessageIcon icon = MessageIcon::None;
    int buttons = button::Ok;
    int defaultButton = 0;
    int style = 0;
};

// Answers the bit of the button pressed.
using MessageHook = std::function<int(const MessageCall &)>;

// Installs the hook that shows MESSAGE on logical threads (an empty one
// puts the presenter back) and answers the one it replaced. Any OS thread
// may install; a call already inside the old hook finishes with it.
MessageHook installMessageHook(MessageHook hook);
bool messageHookInstalled();

} // namespace tevo
