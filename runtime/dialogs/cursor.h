// The mouse cursor's shape for the whole process: the wait cursor, turned
// on and off in pairs, and the normal cursor that every open box asks for.
//
// Invariants:
// - The wait depth counts ons minus offs and never goes below zero; an
//   off without an on changes nothing.
// - The shape is Normal while any box holds the normal cursor, else Wait
//   while the depth is above zero, else Normal.
// - The listener (the Qt view's override cursor) hears each change of
//   shape once, in order, on the thread that made it; it must not call
//   back into this file. Everything here is safe from any OS thread.
#pragma once

#include <functional>

namespace tevo {

enum class CursorShape { Normal, Wait };

void waitCursorOn();
void waitCursorOff();
// Back to the normal cursor whatever was turned on (the depth becomes 0).
void normalCursor();
int waitCursorDepth();
CursorShape cursorShape();

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { waitCursorOn(); }
    ~WaitCursor() { waitCursorOff(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The normal cursor over everything for as long as it lives (an open box).
class NormalCursorHold {
public:
    NormalCursorHold();
    ~NormalCursorHold();
    NormalCursorHold(const NormalCursorHold &) = delete;
    NormalCursorHold &operator=(const NormalCursorHold &) = delete;
};

using CursorListener = std::function<void(CursorShape)>;
// Answers the listener it replaced; an empty one hears nothing.
CursorListener setCursorListener(CursorListener listener);

} // namespace tevo
