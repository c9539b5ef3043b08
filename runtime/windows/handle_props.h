// Named values that outside code attaches to a window or control through
// its handle (handles.h), as a subclassing class keeps its bookkeeping on
// the window it watches ("PELMOR000_CLASS" -> the object). The window
// itself never reads them.
//
// Invariants:
// - A value lives only while the handle names an open window or control:
//   setting one on a handle that names nothing fails, and reading one after
//   its window closed answers 0 (window ids are never reused, so a value
//   never passes to another window).
// - Names compare without regard to case; a value of 0 is "none".
// - Like the window model, these belong to the scheduler's OS thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace tevo {

// False (nothing kept) when the handle names no open window or control.
bool setHandleProp(long long handle, std::string_view name, std::int64_t value);
// 0 when there is none.
std::int64_t handleProp(long long handle, std::string_view name);
// The value removed; 0 when there was none.
std::int64_t removeHandleProp(long long handle, std::string_view name);

} // namespace tevo
