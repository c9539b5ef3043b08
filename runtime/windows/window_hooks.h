// Message hooks: code outside a window's procedure that sees the mouse
// messages of a window or of one of its controls before the widget does,
// as a subclassed window procedure would.
//
// A hook is registered once and named by a number (> 0, never reused), so
// code that installs its own can keep the one it replaced and chain to it.
// A window and each of its controls (by Handle identity, handles.h) hold at
// most one installed hook. The view (and the headless driver) deliver a
// message to the control's own hook, else to its window's; the hook answers
// whether it took the message, and a message taken is not handled by the
// widget (a list does not scroll).
//
// Invariants:
// - Hooks run on the scheduler's OS thread, synchronously inside the
//   view's handling of the input: a hook only reads the model and posts
//   events; changes reach the model through its thread's loop.
// - A hook is installed only on an open window or an existing control; a
//   window's installed hooks go when it closes. A hook unregistered is
//   never called again, though a handle may still name it (it then takes
//   nothing).
// - The table is guarded; a hook is called outside the guard and may
//   install, chain or unregister hooks.
#pragma once

#include <functional>

namespace tevo {

class Window;

struct WindowMessage {
    enum Kind { Wheel, MouseMove };
    Kind kind = MouseMove;
    long long handle = 0;   // the window or control whose hook is called
    int steps = 0;          // Wheel: +1 a notch forward (away from the user), -1 backward
};

// Answers true when it took the message.
using WindowHook = std::function<bool(const WindowMessage &)>;

long registerWindowHook(WindowHook hook);
void unregisterWindowHook(long id);
// Calls hook `id` as a chained call; false when id is 0 or unknown.
bool callWindowHook(long id, const WindowMessage &m);

// The hook installed on a window or control; 0 when none.
long windowHookOf(long long handle);
// Installs hook `id` on a window or control (0 takes the hook away) and
// answers the one it replaced (0: none); a handle that names no open window
// or control installs nothing and answers 0.
long setWindowHook(long long handle, long id);

// A message for control feq of w (0: the window) to its hook, else to the
// window's; false when neither took it.
bool deliverWindowMessage(const Window &w, int feq, WindowMessage::Kind kind, int steps = 0);

// Every hook installed on the window and its controls forgotten (it closed).
void forgetWindowHooks(int windowId);

} // namespace tevo
