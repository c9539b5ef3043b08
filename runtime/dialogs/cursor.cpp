// The cursor's state and its listener.
#include "runtime/dialogs/cursor.h"

#include <mutex>

namespace tevo {

namespace {

struct State {
    std::mutex mutex;
    int waitDepth = 0;
    int normalHolds = 0;
    CursorShape shape = CursorShape::Normal;
    CursorListener listener;
};

State &state()
{
    static State s;
    return s;
}

// Applies change under the lock and tells the listener when the shape
// moved; the listener runs under the lock so that changes arrive in order.
template <class F>
void change(F &&f)
{
    State &s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    f(s);
    CursorShape now = s.normalHolds > 0 || s.waitDepth == 0 ? CursorShape::Normal : CursorShape::Wait;
    if (now == s.shape)
        return;
    s.shape = now;
    if (s.listener)
        s.listener(now);
}

} // namespace

void waitCursorOn()
{
    change([](State &s) { ++s.waitDepth; });
}

void waitCursorOff()
{
    change([](State &s) {
        if (s.waitDepth > 0)
            --s.waitDepth;
    });
}

void normalCursor()
{
    change([](State &s) { s.waitDepth = 0; });
}

int waitCursorDepth()
{
    State &s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    return s.waitDepth;
}

CursorShape cursorShape()
{
    State &s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    return s.shape;
}

NormalCursorHold::NormalCursorHold()
{
    change([](State &s) { ++s.normalHolds; });
}

NormalCursorHold::~NormalCursorHold()
{
    change([](State &s) { --s.normalHolds; });
}

CursorListener setCursorListener(CursorListener listener)
{
    State &s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.listener.swap(listener);
    return listener;
}

} // namespace tevo
