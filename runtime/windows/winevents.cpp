// Names of the event numbers of winevents.h and runtime/threads/event.h, from one
// table; numbers not in it are named by their value.
#include "runtime/windows/winevents.h"

#include <cstdio>

#include "runtime/dialogs/dialogs.h"

namespace tevo {

namespace {

// Gives event numbers their names and tells which belong to a field and which are answers.
// eventName and isFieldEvent both look the number up in kEvents through find, while isAnswerEvent
// compares its two numbers directly. The field column alone decides what isFieldEvent answers for
// a row.
struct EventName {
    int code;
    const char *name;
    bool field;
};

constexpr EventName kEvents[] = {
    {event::Accepted, "Accepted", true},
    {event::NewSelection, "NewSelection", true},
    {event::ScrollUp, "ScrollUp", true},
    {event::ScrollDown, "ScrollDown", true},
    {event::PageUp, "PageUp", true},
    {event::PageDown, "PageDown", true},
    {event::ScrollTop, "ScrollTop", true},
    {event::ScrollBottom, "ScrollBottom", true},
    {event::ScrollDrag, "ScrollDrag", true},
    {event::AlertKey, "AlertKey", true},
    {event::PreAlertKey, "PreAlertKey", true},
    {event::Drop, "Drop", true},
    {event::Selected, "Selected", true},
    {event::Rejected, "Rejected", true},
    {event::Completed, "Completed", false},
    {event::CloseWindow, "CloseWindow", false},
    {event::CloseDown, "CloseDown", false},
    {event::OpenWindow, "OpenWindow", false},
    {event::LoseFocus, "LoseFocus", false},
    {event::GainFocus, "GainFocus", false},
    {event::Notify, "Notify", false},
    {event::Timer, "Timer", false},
    {event::Maximized, "Maximized", false},
    {event::Sized, "Sized", false},
    {event::Iconized, "Iconized", false},
    {event::AfterOpen, "AfterOpen", false},
    {event::DialogAnswer, "DialogAnswer", false},
    {event::PopupChosen, "PopupChosen", false},
    {event::DoResize, "DoResize", false},
};

const EventName *find(int code)
{
    for (const EventName &e : kEvents)
        if (e.code == code)
            return &e;
    return nullptr;
}

} // namespace

std::string eventName(int code)
{
    if (const EventName *e = find(code))
        return e->name;
    char buf[32];
    // A number without a row, such as ListMouse, comes out as "Event 0x3F1". The cast gives %X the
    // unsigned value it requires; with a 32-bit int the text has at most 16 characters, which fits
    // buf.
    std::snprintf(buf, sizeof buf, "Event 0x%X", unsigned(code));
    return buf;
}

bool isAnswerEvent(int code) { return code == event::PopupChosen || code == event::DialogAnswer; }

bool isFieldEvent(int code)
{
    const EventName *e = find(code);
    // A number without a row is no field event, so private numbers from event::User up count as
    // the window's own.
    return e && e->field;
}

} // namespace tevo
