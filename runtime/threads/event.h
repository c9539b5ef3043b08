// An event on a logical thread's queue, and the event numbers that the
// thread layer itself produces.
//
// The window layer adds its own numbers (accepted, selected, close window,
// ...); every number fits an int. Private events of procedures start at
// event::User. A notify event carries the notifying thread, its code and a
// pointer-sized parameter; other events leave those fields zero.
#pragma once

#include <cstdint>
#include <string>

namespace tevo {

namespace event {
constexpr int CloseDown = 0x202;  // the program is closing: end this thread
constexpr int Notify = 0x20A;     // NOTIFY(code, thread, parameter) arrived
constexpr int Timer = 0x20B;      // a timer of `window` ran out
constexpr int User = 0x400;       // the first number free for procedures
} // namespace event

struct Event {
    int code = 0;
    int control = 0;  // the control it is for; 0 = the window itself
    int window = 0;   // the window it is for; 0 = the thread's active window
    int key = 0;      // key code of a key event
    int notifyCode = 0;
    int sender = 0;   // thread that notified; 0 = a foreign OS thread not attached
    std::int64_t parameter = 0;
    std::string text{};  // an answer or dropped text, when the event has one
};

} // namespace tevo
