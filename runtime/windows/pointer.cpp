// The pointer's position, the control under it, and clicks there posted as
// a view posts them.
#include "runtime/windows/pointer.h"

#include <mutex>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/units.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// Guards pointer. The position belongs to the whole process while windows run on their own
// threads, so reads and writes both go through the two functions below that take this lock.
std::mutex pointerMutex;
ScreenPoint pointer;

// The client area's corner on the screen where no view says.
ScreenPoint modelOrigin(const Window &w)
{
    const TextMeasurer &m = windowView().measurer();
    const Font f = windowFont(w);
    ScreenPoint p{dluToPixelsX(w.at(0).at.x, m, f), dluToPixelsY(w.at(0).at.y, m, f)};
    // An MDI child's place counts from its frame, so the frame's origin is added. With the frame
    // at pixel (100, 50) and the child at (10, 20), the result is (110, 70). Without a frame the
    // child's own place stands.
    if (w.type() == WindowType::MdiChild)
        if (const Window *frame = appFrame()) {
            const ScreenPoint fp = modelOrigin(*frame);
            p.x += fp.x;
            p.y += fp.y;
        }
    return p;
}

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14. Two controls side by
// side therefore never both hold a pixel, and an empty rectangle holds none.
bool contains(const Rect &r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; }

// The innermost visible control at client pixel (x, y): the last in window
// order, since a control inside another comes after it.
int controlAt(const Window &w, int x, int y)
{
    // Stays 0, meaning the client area itself, when no control holds the point. The loop runs to
    // the end, because a later match must replace an earlier one.
    int found = 0;
    for (int feq : w.controls())
        if (feq > 0 && !w.effectivelyHidden(feq) && contains(controlPixels(w, feq), x, y))
            found = feq;
    return found;
}

// Only queues the event for the window's thread; what is read from the window after this call does
// not yet reflect it.
void send(const Window &w, Event e) { postEvent(w.thread(), std::move(e)); }

// One left press and release on control feq, as the view reports it.
void leftClick(Window &w, int feq, int x, int y)
{
    const Control &c = w.at(feq);
    // The focus event is queued ahead of the press, so the window's thread meets them in the order
    // a user causes them.
    if (takesFocus(c.type) && w.focus() != feq)
        send(w, userFocus(w.id(), feq));
    switch (c.type) {
    case ControlType::Button:
        send(w, userPressed(w.id(), feq));
        break;
    case ControlType::Check:
        // The event carries the state to reach, the opposite of the Checked bit as it stands now.
        send(w, userChecked(w.id(), feq, !c.has(attr::Checked)));
        break;
    case ControlType::Radio:
        send(w, userChoseRadio(w.id(), feq));
        break;
    case ControlType::Tab:
        send(w, userChoseTab(w.id(), feq));
        break;
    case ControlType::List:
        if (c.list) {
            const ListPress at = listPlaceAt(*c.list, windowView().measurer(), resolveFont(c.font, windowFont(w)), x, y);
            send(w, userListMouse(w.id(), feq, ListMouse{ListMouse::LeftDown, x, y, at}));
            send(w, userListMouse(w.id(), feq, ListMouse{ListMouse::LeftUp, x, y, at}));
            // A selection follows only when the press hit a row. Elsewhere the list gets just the
            // two mouse events.
            if (at.row > 0 && at.row != kRowBelowLast)
                send(w, userListSelect(w.id(), feq, at.row, at));
        }
        break;
    default:
        break;
    }
}

} // namespace

ScreenPoint pointerPosition()
{
    std::lock_guard lock(pointerMutex);
    return pointer;
}

void setPointerPosition(ScreenPoint p)
{
    std::lock_guard lock(pointerMutex);
    pointer = p;
}

ScreenPoint clientToScreen(const Window &w, int x, int y)
{
    // The view's answer comes first, as it knows where the window really is; the model's place is
    // used only when it gives none.
    if (const auto p = windowView().screenPixel(w, x, y))
        return {p->first, p->second};
    const ScreenPoint o = modelOrigin(w);
    return {o.x + x, o.y + y};
}

ScreenPoint screenToClient(const Window &w, ScreenPoint p)
{
    // The mapping is a plain shift, so subtracting the client corner undoes it: corner (100, 50)
    // and point (130, 70) give (30, 20).
    const ScreenPoint o = clientToScreen(w, 0, 0);
    return {p.x - o.x, p.y - o.y};
}

void movePointer(const Window &w, int x, int y)
{
    const ScreenPoint p = clientToScreen(w, x, y);
    // Stored before the view is told, so the model already holds the new place when pointerMoved
    // runs.
    setPointerPosition(p);
    windowView().pointerMoved(p.x, p.y);
}

Rect controlPixels(const Window &w, int feq)
{
    const Control *c = w.control(feq);
    if (!c)
        return {};
    const TextMeasurer &m = windowView().measurer();
    const Font f = windowFont(w);
    return {dluToPixelsX(c->at.x, m, f), dluToPixelsY(c->at.y, m, f), dluToPixelsX(c->at.width, m, f),
            dluToPixelsY(c->at.height, m, f)};
}

PointedAt underPointer()
{
    const ScreenPoint p = pointerPosition();
    const std::vector<Window *> windows = openWindows();
    // Walked from the back so that the window opened last wins where two overlap.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window &w = **it;
        if (w.at(0).has(attr::Hidden))
            continue;
        const ScreenPoint in = screenToClient(w, p);
        const Rect client = controlPixels(w, 0);
        // Only the width and height of the window's rectangle are used, since the point already
        // counts from the client corner.
        if (!contains(Rect{0, 0, client.width, client.height}, in.x, in.y))
            continue;
        const int feq = controlAt(w, in.x, in.y);
        const Rect r = feq ? controlPixels(w, feq) : Rect{};
        return {&w, feq, in.x - r.x, in.y - r.y};
    }
    return {};
}

bool clickAtPointer(int button, bool twice)
{
    // The search does not go past a blocked window: it takes the point and the click is dropped,
    // not handed to a window beneath.
    const PointedAt at = underPointer();
    if (!at.window || at.window->blocked())
        return false;
    Window &w = *at.window;
    if (at.feq != 0 && w.effectivelyDisabled(at.feq))
        return false;
    const int key = button == mousebutton::Left ? key::MouseLeft
                    : button == mousebutton::Right ? key::MouseRight
                    : button == mousebutton::Middle ? key::MouseCenter
                                                     : 0;
    if (key == 0)
        return false;
    const int code = twice ? (key | key::Double) : key;
    // A button alerted on the control or the window is its key, as a view
    // hands it on in place of the control's own handling.
    if (w.alerted(at.feq, code)) {
        send(w, userKey(w.id(), at.feq, code));
        return true;
    }
    // Tested after the alert check, so an alerted right or middle button, or one alerted on the
    // bare client area, still gets its key event.
    if (button != mousebutton::Left || at.feq == 0)
        return false;
    const Control &c = w.at(at.feq);
    if (twice && c.type == ControlType::List && c.list) {
        // A double click on a list is one press and release followed by an activation of the row,
        // not two selections.
        const ListPress p = listPlaceAt(*c.list, windowView().measurer(), resolveFont(c.font, windowFont(w)), at.x, at.y);
        leftClick(w, at.feq, at.x, at.y);
        if (p.row > 0 && p.row != kRowBelowLast)
            send(w, userListActivate(w.id(), at.feq, p.row, p));
        return true;
    }
    leftClick(w, at.feq, at.x, at.y);
    // Other controls see a double click as two complete clicks.
    if (twice)
        leftClick(w, at.feq, at.x, at.y);
    return true;
}

} // namespace tevo
