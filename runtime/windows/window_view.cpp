// The process's window view, and the events a view builds from a user's
// actions.
#include "runtime/windows/window_view.h"

#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// Holds the process's current view, with a static NullView standing in while none is set, and
// builds the events that a view posts for user actions. The builders only fill in an Event and
// return it; posting is left to the caller. List events squeeze row, column and zone into the one
// parameter, and mouse coordinates into key, so each packing function here must stay in step with
// its unpacking partner.
NullView &nullView()
{
    static NullView v;
    return v;
}

WindowView *current = nullptr;

// Every user*() builder ends up here, directly or through another builder, so all their events
// carry kFromUser, the mark by which the window's loop knows there is a payload to take.
Event fromUser(int window, int feq, int code, std::string text = {})
{
    return Event{.code = code, .control = feq, .window = window, .sender = kFromUser, .text = std::move(text)};
}

} // namespace

// Answers at once because the model waits on its thread's queue for this request id; a view that
// shows no menu and posted nothing would leave it waiting.
void WindowView::popup(Window &w, int request, const std::vector<PopupEntry> &, int, int)
{
    postEvent(w.thread(), Event{.code = event::PopupChosen, .window = w.id(), .parameter = request});
}

WindowView &windowView() { return current ? *current : nullView(); }

// Handing the returned pointer back later restores the earlier view, nullptr included, which
// selects the NullView again. Ownership does not change hands.
WindowView *setWindowView(WindowView *view)
{
    WindowView *before = current;
    current = view;
    return before;
}

Event userTyped(int window, int feq, std::string text, bool edited)
{
    Event e = fromUser(window, feq, event::Accepted, std::move(text));
    e.parameter = edited ? 0 : kTextAsShown;
    return e;
}

Event userChanged(int window, int feq, std::string text, bool edited)
{
    Event e = fromUser(window, feq, event::NewSelection, std::move(text));
    e.parameter = edited ? 0 : kTextAsShown;
    return e;
}

// Has the same Accepted code as userTyped; the Tab in key is what tells leaving the field from
// accepting it.
Event userLeft(int window, int feq, std::string text, bool edited)
{
    Event e = userTyped(window, feq, std::move(text), edited);
    e.key = key::Tab;
    return e;
}

Event userPressed(int window, int feq) { return fromUser(window, feq, event::Accepted); }

Event userChecked(int window, int feq, bool on)
{
    Event e = fromUser(window, feq, event::Accepted);
    e.parameter = on ? 1 : 0;
    return e;
}

Event userChoseRadio(int window, int radioFeq) { return fromUser(window, radioFeq, event::Accepted); }

Event userChoseTab(int window, int tabFeq) { return fromUser(window, tabFeq, event::NewSelection); }

Event userListSelect(int window, int feq, int row, std::optional<ListPress> press)
{
    Event e = fromUser(window, feq, event::NewSelection);
    e.parameter = packPress(row, press);
    return e;
}

Event userListActivate(int window, int feq, int row, std::optional<ListPress> press)
{
    Event e = fromUser(window, feq, event::Accepted);
    e.parameter = packPress(row, press);
    return e;
}

Event userListScroll(int window, int feq, int code, int position)
{
    Event e = fromUser(window, feq, code);
    e.parameter = position;
    return e;
}

Event userKey(int window, int feq, int key, bool pre)
{
    Event e = fromUser(window, feq, pre ? event::PreAlertKey : event::AlertKey);
    e.key = key;
    return e;
}

Event userFocus(int window, int feq) { return fromUser(window, feq, event::Selected); }

Event userDropped(int window, int feq, std::string text)
{
    return fromUser(window, feq, event::Drop, std::move(text));
}

Event userClose(int window) { return fromUser(window, 0, event::CloseWindow); }

Event userWindowEvent(int window, int code) { return fromUser(window, 0, code); }

// The row in the low 32 bits; a press: its column in the next 16, its zone
// in the 8 above, then a bit for "there was a press" and one for "on the
// header".
namespace {
// Both flags lie above the zone's bits 48 to 55, so no column or zone value can set them.
constexpr std::uint64_t kHasPress = 1ull << 56;
constexpr std::uint64_t kOnHeader = 1ull << 57;
} // namespace

Event userListMouse(int window, int feq, const ListMouse &m)
{
    Event e = fromUser(window, feq, event::ListMouse);
    e.notifyCode = int(m.kind);
    // Each coordinate keeps 16 bits, x low and y high: x = -1, y = 5 becomes 0x0005FFFF. Values
    // outside -32768 to 32767 would not survive.
    e.key = int(std::uint32_t(std::uint16_t(m.x)) | (std::uint32_t(std::uint16_t(m.y)) << 16));
    // The cell is always passed as a press, so its column and zone are kept even for a plain move.
    e.parameter = packPress(m.at.row, m.at);
    return e;
}

ListMouse unpackListMouse(const Event &e)
{
    ListMouse m;
    m.kind = ListMouse::Kind(e.notifyCode);
    // The cast to int16_t brings the sign back: 0xFFFF reads as -1 again, for a mouse left of the
    // list's corner.
    m.x = std::int16_t(std::uint32_t(e.key) & 0xFFFF);
    m.y = std::int16_t(std::uint32_t(e.key) >> 16);
    m.at = unpackPress(e.parameter).value_or(ListPress{});
    return m;
}

Event userColumnSized(int window, int feq, int column, int dlu)
{
    Event e = fromUser(window, feq, event::ColumnSized);
    e.key = column;
    e.parameter = dlu;
    return e;
}

Event userColumnsScrolled(int window, int feq, int column)
{
    Event e = fromUser(window, feq, event::ColumnsScrolled);
    e.key = column;
    return e;
}

Event userListMenuKey(int window, int feq, int x, int y, ListPress at)
{
    // Borrows the mouse event for its packing of point and cell, then replaces the code. RightUp
    // merely fills the kind.
    Event e = userListMouse(window, feq, ListMouse{ListMouse::RightUp, x, y, at});
    e.code = event::ListMenuKey;
    return e;
}

bool isListMenuKey(int code) { return code == key::MenuKey || code == (key::Shift | key::F10); }

std::int64_t packPress(int row, std::optional<ListPress> press)
{
    // Narrowed to 32 bits first, since a negative row widened directly would fill the upper bits
    // and fake a press. Row 3 pressed at column 2, zone 1 packs to 0x0101000200000003.
    std::uint64_t v = std::uint32_t(row);
    // The header needs its own flag because row may differ from press->row: a header press with
    // row 3 selected keeps 3 in the low bits and still unpacks as a press on row 0.
    if (press)
        v |= (std::uint64_t(std::uint16_t(press->column)) << 32) | (std::uint64_t(std::uint8_t(press->zone)) << 48)
             | kHasPress | (press->row == 0 ? kOnHeader : 0);
    return std::int64_t(v);
}

std::optional<ListPress> unpackPress(std::int64_t parameter)
{
    const auto v = std::uint64_t(parameter);
    if (!(v & kHasPress))
        return std::nullopt;
    // A press row other than 0 is not stored separately; it comes back as the packed row, so
    // callers must pass the two equal or press the header.
    return ListPress{.row = (v & kOnHeader) ? 0 : unpackRow(parameter),
                     .column = int(std::uint16_t(v >> 32)),
                     .zone = int(std::uint8_t(v >> 48))};
}

int unpackRow(std::int64_t parameter) { return int(std::int32_t(std::uint32_t(std::uint64_t(parameter)))); }

} // namespace tevo
