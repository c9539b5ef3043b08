// What the outside-control host's events and tasks fix between threads and
// callers: the event numbers another thread must match, the window-watch
// messages a PelmorCommonClass object is handed, and the plain rules its
// callbacks apply (a KeyDown's key code).
//
// Invariants: the numbers here are the ones posted and matched everywhere;
// the rules read only their arguments.
#pragma once

#include <cstdint>
#include <string_view>

namespace tevo {

namespace pelmorevent {
// Announces a pending task to the thread it is addressed to; that thread's
// loop hands it to TakeEvent of an object whose ParentThread it is.
constexpr int PendingTask = 0x610;
} // namespace pelmorevent

// The messages TakeSubclassEvent is handed by the window watch of the
// caller's frame.
namespace pelmorwatch {
constexpr std::int32_t ParentNotify = 0x210;   // an MDI child opened or closed; lParam its handle
constexpr std::int32_t SetFocus = 7;           // the client area gained the focus
constexpr std::int32_t KillFocus = 8;          // the client area lost the focus
constexpr std::int32_t ChildCreated = 1;       // wParam of ParentNotify
constexpr std::int32_t ChildDestroyed = 2;
// The names the watch keeps on the client window: the watch that stands
// for the window's procedure, and the object it reports to.
constexpr std::string_view WndProcName = "PELMOR000_WNDPROC";
constexpr std::string_view ClassName = "PELMOR000_CLASS";
} // namespace pelmorwatch

// A KeyDown's key code from its two parameters (key and shift bits 1 Shift,
// 2 Ctrl, 4 Alt, each read as a number; text that is none reads 0): the key
// plus 0x100, 0x200 and 0x400 for the bits set.
std::int32_t pelmorKeyCode(std::string_view key, std::string_view shift);

} // namespace tevo
